#include "shell/plot_svg.h"

#include <cmath>
#include <cstdio>

#include "base/code_page_437.h"
#include "base/locale_text.h"
#include "number/number_text.h"
#include "shell/drivers_screen.h"

namespace kavren {

namespace {

// The curve's picture at twice the graphics screen's size, below a caption of two lines;
// the drivers below it, as wide as a name of 35 characters, its share, its standard
// deviation and a bar need.
constexpr int Scale = 2;
constexpr int Width = 800;
constexpr int CaptionHeight = 40;
constexpr int CurveHeight = 200 * Scale;
constexpr int DriverRowHeight = 20;
constexpr int DriversTop = CaptionHeight + CurveHeight + 30;
constexpr int NameX = 40;
constexpr int ShareX = 400;
constexpr int SdX = 500;
constexpr int BarX = 510;
constexpr int BarWidth = 280;

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

void text(std::string& svg, double x, double y, const std::string& content,
          const char* anchor = "start") {
    svg += "<text x=\"" + number(x) + "\" y=\"" + number(y) + "\" text-anchor=\"" + anchor + "\">" +
           svgText(content) + "</text>\n";
}

void line(std::string& svg, double x1, double y1, double x2, double y2, bool dashed = false) {
    svg += "<line x1=\"" + number(x1) + "\" y1=\"" + number(y1) + "\" x2=\"" + number(x2) +
           "\" y2=\"" + number(y2) + "\"" + (dashed ? " stroke-dasharray=\"6 4\"" : "") + "/>\n";
}

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

void curvePart(std::string& svg, const TotalPicture& picture) {
    const CurveFrame frame = curveFrameOf(picture);
    auto x = [&](double value) { return frame.xOf(value) * Scale; };
    auto y = [&](double probability) { return frame.yOf(probability) * Scale; };
    const double left = CurveFrame::Left * Scale, right = CurveFrame::Right * Scale;
    const double top = CurveFrame::Top * Scale, bottom = CurveFrame::Bottom * Scale;

    std::string subcaption = picture.assessmentName;
    if (!picture.units.empty()) {
        subcaption += " (" + picture.units + ")";
    }
    text(svg, 4, 16, picture.projectName);
    text(svg, 4, 34, subcaption);
    svg += "<g transform=\"translate(0," + std::to_string(CaptionHeight) + ")\">\n";
    svg += "<g stroke=\"black\" stroke-width=\"1.5\" fill=\"none\">\n";
    line(svg, left, top, left, bottom);
    line(svg, left, bottom, right, bottom);
    line(svg, left, y(0.5), right, y(0.5), true);
    const double mean = x(picture.aggregate.mean.toDouble());
    if (mean >= left && mean <= right) {
        line(svg, mean, bottom, mean, top, true);
    }
    svg += "</g>\n";
    for (const auto& [probability, label] :
         {std::pair{0.0, "0%"}, std::pair{0.5, "50%"}, std::pair{1.0, "100%"}}) {
        text(svg, left - 8, y(probability) + 5, label, "end");
    }
    text(svg, x(frame.low), bottom + 22, trimmed(formatNumber(picture.aggregate.fractiles[0], 8)),
         "middle");
    if (frame.high > frame.low) {
        text(svg, right, bottom + 22, trimmed(formatNumber(picture.aggregate.fractiles[6], 8)),
             "end");
    }

    svg +=
        "<polyline id=\"curve\" clip-path=\"url(#frame)\" fill=\"none\" stroke=\"#0000c0\" "
        "stroke-width=\"2\" points=\"";
    for (std::size_t i = 0; i < picture.curve.size(); ++i) {
        const double cx = std::clamp(x(picture.curve[i].value), -1e7, 1e7);
        if (i > 0) {
            svg += ' ';
        }
        svg += number(cx);
        svg += ',';
        svg += number(y(picture.curve[i].probability));
    }
    svg += "\"/>\n";

    for (int i = 0; i < 7; ++i) {
        const double mx = x(picture.aggregate.fractiles[i].toDouble());
        if (mx < left || mx > right) {
            continue;
        }
        const double my = y(FractileNotExceeding[i]);
        svg += "<circle cx=\"" + number(mx) + "\" cy=\"" + number(my) +
               "\" r=\"3\" fill=\"#c00000\"/>\n";
        // As on the graphics screen: below and to the right of the point where the curve
        // leaves room, above its start, and to the left at the right-hand edge.
        if (i == 0) {
            text(svg, mx + 8, my - 8, FractileNames[i]);
        } else if (mx + 50 <= right) {
            text(svg, mx + 8, my + 16, FractileNames[i]);
        } else {
            text(svg, mx - 8, my - 6, FractileNames[i], "end");
        }
    }
    for (int i = 0; i < 8; ++i) {
        const std::string name = i < 7 ? FractileNames[i] : "Mean";
        const Real value = i < 7 ? picture.aggregate.fractiles[i] : picture.aggregate.mean;
        const int column = i % 3, row = i / 3;  // three numbers to a line
        text(svg, column * 208 + 4, 350 + row * 18, name + " " + trimmed(formatNumber(value, 12)));
    }
    svg += "</g>\n";
}

void driversPart(std::string& svg, const std::string& assessmentName,
                 const DriverSummary& drivers) {
    text(svg, 4, DriversTop, "What drives the spread of the total: " + assessmentName);
    double y = DriversTop + 26;
    text(svg, 4, y, "Row");
    text(svg, NameX, y, "Component");
    text(svg, ShareX, y, "Share", "end");
    text(svg, SdX, y, "S. D.", "end");
    const double largest = drivers.shown.empty() ? 0 : drivers.shown.front().share;
    for (const SpreadDriver& driver : drivers.shown) {
        y += DriverRowHeight;
        text(svg, 4, y, std::to_string(driver.row));
        text(svg, NameX, y, driver.name);
        text(svg, ShareX, y, trimmed(shareText(driver.share)), "end");
        text(svg, SdX, y, trimmed(formatNumber(Real::fromDouble(driver.standardDeviation), 10)),
             "end");
        const double width = largest > 0 ? driver.share / largest * BarWidth : 0;
        svg += "<rect class=\"bar\" x=\"" + std::to_string(BarX) + "\" y=\"" + number(y - 12) +
               "\" width=\"" + number(width) + "\" height=\"14\" fill=\"#0000c0\"/>\n";
    }
    if (drivers.restCount > 0) {
        y += DriverRowHeight;
        text(svg, NameX, y,
             "The other " + std::to_string(drivers.restCount) +
                 (drivers.restCount == 1 ? " component" : " components"));
        text(svg, ShareX, y, trimmed(shareText(drivers.restShare)), "end");
    }
}

}  // namespace

std::string svgText(const std::string& programText) {
    std::string out;
    for (unsigned char byte : programText) {
        switch (byte) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                appendUtf8(out, glyphOf(byte));
        }
    }
    return out;
}

std::string plotSvg(const TotalPicture& picture, const DriverSummary& drivers) {
    const int rows = static_cast<int>(drivers.shown.size()) + (drivers.restCount > 0 ? 1 : 0);
    const int height = DriversTop + 26 + rows * DriverRowHeight + 20;
    std::string svg;
    svg += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
           std::to_string(Width) + "\" height=\"" + std::to_string(height) + "\" viewBox=\"0 0 " +
           std::to_string(Width) + " " + std::to_string(height) + "\">\n";
    // The frame's clip is used inside the curve's group, so it is in the group's coordinates.
    svg += "<defs><clipPath id=\"frame\"><rect x=\"" + std::to_string(CurveFrame::Left * Scale) +
           "\" y=\"" + std::to_string(CurveFrame::Top * Scale) + "\" width=\"" +
           std::to_string((CurveFrame::Right - CurveFrame::Left) * Scale) + "\" height=\"" +
           std::to_string((CurveFrame::Bottom - CurveFrame::Top) * Scale) +
           "\"/></clipPath></defs>\n";
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    svg += "<g font-family=\"DejaVu Sans Mono, monospace\" font-size=\"14\" fill=\"black\">\n";
    curvePart(svg, picture);
    driversPart(svg, picture.assessmentName, drivers);
    svg += "</g>\n</svg>\n";
    return svg;
}

}  // namespace kavren
