// The SVG of --plot as a report takes it: every text box, reckoned from the font's own
// metrics, clear of every other and inside the picture; the axes' titles, round values and
// grid; arrows at the edge for fractiles beyond the sums; a point-value total as one step;
// no negative size for any degree of dependency.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <sstream>

#include "number/number_text.h"
#include "shell/plot_fixture.h"
#include "shell/plot_svg.h"

namespace kavren::test {
namespace {

// DejaVu Sans Mono, the font the SVG names: 2048 units an em, each character 1233 wide, 1901
// above the baseline and 483 below.
constexpr double Advance = 1233.0 / 2048;
constexpr double Ascender = 1901.0 / 2048;
constexpr double Descender = 483.0 / 2048;

struct SvgText {
    std::string text;
    double left, top, right, bottom;
};

std::string unescaped(std::string text) {
    for (const auto& [entity, character] :
         {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}}) {
        for (std::size_t at = text.find(entity); at != std::string::npos;
             at = text.find(entity, at + 1)) {
            text.replace(at, std::string(entity).size(), character);
        }
    }
    return text;
}

std::size_t characters(const std::string& utf8) {
    std::size_t count = 0;
    for (const unsigned char c : utf8) {
        count += (c & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

double attribute(const std::string& attributes, const std::string& name, double otherwise = 0) {
    std::smatch match;
    if (std::regex_search(attributes, match, std::regex("\\b" + name + "=\"([-0-9.]+)\""))) {
        return std::stod(match[1]);
    }
    return otherwise;
}

// Every <text> of the SVG with its box: anchored at its start, middle or end, from the
// ascender above its baseline to the descender below; turned upright by rotate(-90) about
// its point.
std::vector<SvgText> textsOf(const std::string& svg) {
    std::smatch size;
    EXPECT_TRUE(std::regex_search(svg, size, std::regex("font-size=\"([0-9.]+)\"")));
    const double em = std::stod(size[1]);
    std::vector<SvgText> texts;
    const std::regex element("<text ([^>]*)>([^<]*)</text>");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), element);
         it != std::sregex_iterator(); ++it) {
        const std::string attributes = (*it)[1];
        const std::string text = unescaped((*it)[2]);
        const double width = static_cast<double>(characters(text)) * Advance * em;
        double start = 0;
        if (attributes.find("text-anchor=\"middle\"") != std::string::npos) {
            start = -width / 2;
        } else if (attributes.find("text-anchor=\"end\"") != std::string::npos) {
            start = -width;
        }
        const double x = attribute(attributes, "x"), y = attribute(attributes, "y");
        std::smatch turned;
        if (std::regex_search(attributes, turned,
                              std::regex("rotate\\(-90 ([-0-9.]+) ([-0-9.]+)\\)"))) {
            EXPECT_EQ(std::stod(turned[1]), x);  // about the text's own point
            EXPECT_EQ(std::stod(turned[2]), y);
            texts.push_back(
                {text, x - Ascender * em, y - start - width, x + Descender * em, y - start});
        } else {
            texts.push_back(
                {text, x + start, y - Ascender * em, x + start + width, y + Descender * em});
        }
    }
    return texts;
}

const SvgText* find(const std::vector<SvgText>& texts, const std::string& text) {
    for (const SvgText& t : texts) {
        if (t.text == text) {
            return &t;
        }
    }
    return nullptr;
}

std::string svgOf(const Triples& components, double dependency) {
    EstimateTable table;
    const TotalPicture picture = pictureOf(components, dependency, &table);
    return plotSvg(picture, summariseDrivers(rankSpreadDrivers(table, dependency), 20));
}

std::string reportText(Real value) {
    std::string text = formatNumber(value, 7);
    return text.substr(text.find_first_not_of(' '));
}

TEST(PlotSvg, NoTwoTextsOverlapAndAllAreInside) {
    for (const PictureCase& c : pictureCases()) {
        SCOPED_TRACE(c.what);
        const std::string svg = svgOf(c.components, c.dependency);
        const double width = attribute(svg, "width"), height = attribute(svg, "height");
        const std::vector<SvgText> texts = textsOf(svg);
        ASSERT_GT(texts.size(), 30u);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const SvgText& a = texts[i];
            EXPECT_TRUE(a.left >= 0 && a.top >= 0 && a.right <= width && a.bottom <= height)
                << "'" << a.text << "' at " << a.left << "," << a.top;
            for (std::size_t j = 0; j < i; ++j) {
                const SvgText& b = texts[j];
                const bool overlap =
                    a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
                EXPECT_FALSE(overlap) << "'" << a.text << "' and '" << b.text << "'";
            }
        }
        // No negative size, whatever the degree of dependency.
        EXPECT_FALSE(std::regex_search(svg, std::regex("\\b(width|height|r)=\"-")));
    }
}

// The titles, the probabilities and their grid, round values under the axis, the caption's
// degree of dependency and S.D., and the legend with the report's digits.
TEST(PlotSvg, AxesCaptionAndLegend) {
    EstimateTable table;
    const TotalPicture picture = pictureOf({{0, 5, 10}, {0, 2, 10}, {3, 4, 12}}, 0.5, &table);
    const std::string svg = plotSvg(picture, summariseDrivers(rankSpreadDrivers(table, 0.5), 20));
    const std::vector<SvgText> texts = textsOf(svg);
    const std::vector<std::string> titles = {
        "Probability of not exceeding", "Total (k\u00a3)",
        "Degree of dependency 0.500, S.D. " + reportText(picture.aggregate.standardDeviation),
        "Share: share of the spread (variance at d = 0, S.D. at d = 1)"};
    for (const std::string& title : titles) {
        EXPECT_NE(find(texts, title), nullptr) << title;
    }
    for (const char* percent : {"0%", "10%", "25%", "50%", "75%", "90%", "100%"}) {
        EXPECT_NE(find(texts, percent), nullptr) << percent;
    }
    // The grid's lines at 10, 25, 50, 75 and 90 % across the frame (80 to 622, 328 up to 80).
    for (const double p : {0.1, 0.25, 0.5, 0.75, 0.9}) {
        char y[16];
        std::snprintf(y, sizeof y, "%.2f", 328 - p * 248);
        EXPECT_NE(svg.find(std::string("x1=\"80.00\" y1=\"") + y + "\" x2=\"622.00\" y2=\"" + y),
                  std::string::npos)
            << p;
    }
    // The sums 3 and 32: 5, 10, ... 30, each centred under its value.
    double previous = 0;
    for (const int value : {5, 10, 15, 20, 25, 30}) {
        const SvgText* tick = find(texts, std::to_string(value));
        ASSERT_NE(tick, nullptr) << value;
        EXPECT_NEAR((tick->left + tick->right) / 2, 80 + (value - 3) / 29.0 * 542, 0.01);
        EXPECT_GT(tick->top, 328);
        EXPECT_GT(tick->left, previous);
        previous = tick->right;
    }
    // The legend: the exact total's values, which the marks show, and the key of the curves.
    EXPECT_NE(find(texts, "Exact total"), nullptr);
    for (int i = 0; i < FractileCount; ++i) {
        EXPECT_NE(find(texts, reportText(picture.exactFractiles[i])), nullptr) << FractileNames[i];
    }
    EXPECT_NE(find(texts, reportText(picture.aggregate.mean)), nullptr);
    const SvgText* mean = find(texts, "Mean");
    ASSERT_NE(mean, nullptr);
    for (const char* key : {"exact", "approximation"}) {
        EXPECT_NE(find(texts, key), nullptr) << key;
    }
    EXPECT_NE(find(texts, unescaped(svgText(differenceCaption(picture, true)))), nullptr);
}

// The curves by their ids: the exact one solid through the exact values, the approximation
// dashed through the computation's own blend, each point at its value and probability in the
// frame (80 to 622 across the sums, 328 up to 80 for 0 to 1).
TEST(PlotSvg, TheTwoCurvesByTheirIds) {
    for (double d : {0.0, 0.5, 1.0}) {
        SCOPED_TRACE(d);
        const TotalPicture picture = pictureOf({{0, 0, 10}, {0, 2, 10}, {3, 4, 12}}, d);
        const std::string svg = plotSvg(
            picture, summariseDrivers(rankSpreadDrivers(runOf({{0, 0, 10}}, d).table, d), 20));
        const double low = picture.aggregate.fractiles[0].toDouble();
        const double high = picture.aggregate.fractiles[6].toDouble();
        const std::pair<const char*, const std::vector<CurvePoint>*> curves[] = {
            {"exact-curve", &picture.exactCurve}, {"approximation-curve", &picture.curve}};
        for (const auto& [id, curve] : curves) {
            SCOPED_TRACE(id);
            std::smatch element;
            ASSERT_TRUE(std::regex_search(
                svg, element, std::regex(std::string("<polyline id=\"") + id + "\"([^>]*)/>")));
            const std::string attributes = element[1];
            EXPECT_EQ(attributes.find("stroke-dasharray") != std::string::npos,
                      std::string(id) == "approximation-curve");
            std::smatch points;
            ASSERT_TRUE(std::regex_search(attributes, points, std::regex("points=\"([^\"]*)\"")));
            std::istringstream list(points[1]);
            std::size_t i = 0;
            for (std::string point; list >> point; ++i) {
                ASSERT_LT(i, curve->size());
                const double x = std::stod(point.substr(0, point.find(',')));
                const double y = std::stod(point.substr(point.find(',') + 1));
                const CurvePoint& expected = (*curve)[i];
                EXPECT_NEAR(x, 80 + (expected.value - low) / (high - low) * 542, 0.006);
                EXPECT_NEAR(y, 328 - expected.probability * 248, 0.006);
            }
            EXPECT_EQ(i, curve->size());
        }
    }
}

// Fractiles beyond the sums: an arrow at the edge, pointing out, named inside.
TEST(PlotSvg, FractilesBeyondTheSumsAreArrowsAtTheEdge) {
    // The exact total's fractiles lie within the sums; marks beyond them come from a blend
    // that extrapolates. Here the report's normal fractiles stand in for such marks, on one
    // curve.
    const auto svgOf = [](const Triples& components, double d) {
        EstimateTable table;
        TotalPicture picture = pictureOf(components, d, &table);
        picture.exactFractiles = picture.aggregate.fractiles;
        picture.exactCurve = picture.curve;
        return plotSvg(picture, summariseDrivers(rankSpreadDrivers(table, d), 20));
    };
    // clang-format off
    struct Case { Triples components; const char* name; const char* arrowTip; double x, y; };
    const Case cases[] = {
        {{{0, 0, 100}, {0, 0, 1}}, "F95", "80.00,315.60 ", 80, 315.6},      // at 5 %
        {{{0, 100, 100}, {0, 1, 1}}, "F5", "622.00,92.40 ", 622, 92.4},     // at 95 %
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string svg = svgOf(c.components, 0);
        std::vector<std::string> arrows;
        const std::regex polygon("<polygon class=\"beyond\" points=\"([^\"]*)\"");
        for (auto it = std::sregex_iterator(svg.begin(), svg.end(), polygon);
             it != std::sregex_iterator(); ++it) {
            arrows.push_back((*it)[1]);
        }
        ASSERT_EQ(arrows.size(), 1u);
        EXPECT_EQ(arrows[0].substr(0, std::string(c.arrowTip).size()), c.arrowTip);
        const std::vector<SvgText> texts = textsOf(svg);
        const SvgText* name = find(texts, c.name);
        ASSERT_NE(name, nullptr);
        // Inside the frame, beside the arrow's shaft, on its line.
        EXPECT_LT(std::min(std::fabs(name->left - c.x), std::fabs(name->right - c.x)), 30);
        EXPECT_TRUE(name->left > 80 && name->right < 622);
        EXPECT_TRUE(name->top < c.y && name->bottom > c.y);
    }
}

// Point values only: the curve is one step, up at the value, named once.
TEST(PlotSvg, PointValuesGiveOneLabelledStep) {
    const std::string svg = svgOf({{2, 2, 2}, {3, 3, 3}}, 0.5);
    EXPECT_NE(svg.find("points=\"80.00,328.00 351.00,328.00 351.00,80.00 622.00,80.00\""),
              std::string::npos);
    const std::vector<SvgText> texts = textsOf(svg);
    const SvgText* label = find(texts, PointValueLabel);
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->left > 351 || label->right < 351);
    EXPECT_NEAR((label->top + label->bottom) / 2, 204, 20);
    // The names stand only in the legend, right of the frame.
    for (const char* name : FractileNames) {
        const SvgText* text = find(texts, name);
        ASSERT_NE(text, nullptr) << name;
        EXPECT_GT(text->left, 622) << name;
    }
    const SvgText* value = find(texts, "5.00000");
    ASSERT_NE(value, nullptr);
    EXPECT_NEAR((value->left + value->right) / 2, 351, 0.01);
}

}  // namespace
}  // namespace kavren::test
