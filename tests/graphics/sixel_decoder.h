#pragma once

// A small sixel decoder for the tests, after the format of DEC's sixel graphics: the
// device control string ESC P ... q, raster attributes ("), colour introducers (#),
// repeats (!), graphics carriage return ($) and new line (-), sixel data characters ?
// to ~ (six pixels, least significant bit on top), and the string terminator ESC \.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kavren::test {

struct SixelColour {
    int system = 0;  // 1 HLS, 2 RGB
    int x = 0, y = 0, z = 0;
    friend bool operator==(const SixelColour&, const SixelColour&) = default;
};

struct DecodedSixel {
    std::vector<int> parameters;  // before the 'q'
    int aspectNumerator = 0, aspectDenominator = 0;
    int width = 0, height = 0;  // from the raster attributes
    std::map<int, SixelColour> colours;
    std::vector<int> pixels;  // width x height register numbers, -1 where nothing painted
    std::string error;        // empty when the bytes were a well-formed image

    int at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

inline DecodedSixel decodeSixel(std::string_view bytes) {
    DecodedSixel image;
    std::size_t i = 0;
    auto fail = [&](const std::string& why) {
        if (image.error.empty()) {
            image.error = why + " at byte " + std::to_string(i);
        }
    };
    auto number = [&]() -> std::optional<int> {
        if (i >= bytes.size() || bytes[i] < '0' || bytes[i] > '9') {
            return std::nullopt;
        }
        long value = 0;
        while (i < bytes.size() && bytes[i] >= '0' && bytes[i] <= '9') {
            value = value * 10 + (bytes[i] - '0');
            if (value > 1'000'000) {
                fail("number too large");
                return std::nullopt;
            }
            ++i;
        }
        return static_cast<int>(value);
    };
    auto numbers = [&]() {
        std::vector<int> values;
        for (;;) {
            values.push_back(number().value_or(0));
            if (i < bytes.size() && bytes[i] == ';') {
                ++i;
                continue;
            }
            return values;
        }
    };

    if (bytes.substr(0, 2) != "\x1bP") {
        fail("no device control string");
        return image;
    }
    i = 2;
    image.parameters = numbers();
    if (i >= bytes.size() || bytes[i] != 'q') {
        fail("no sixel introducer");
        return image;
    }
    ++i;
    bool sizeKnown = false;
    int x = 0, band = 0, colour = 0;
    bool terminated = false;
    auto paint = [&](int sixel, int count) {
        if (!sizeKnown) {
            fail("sixels before the raster attributes");
            return;
        }
        for (int k = 0; k < count; ++k, ++x) {
            for (int bit = 0; bit < 6; ++bit) {
                if ((sixel >> bit & 1) == 0) {
                    continue;
                }
                const int y = band * 6 + bit;
                if (x >= image.width || y >= image.height) {
                    fail("a pixel outside the raster");
                    return;
                }
                image.pixels[static_cast<std::size_t>(y * image.width + x)] = colour;
            }
        }
    };
    while (i < bytes.size() && !terminated) {
        const char c = bytes[i];
        if (c == '\x1b') {
            terminated = i + 1 < bytes.size() && bytes[i + 1] == '\\';
            if (!terminated) {
                fail("an escape that is no string terminator");
            }
            i += 2;
        } else if (c == '"') {
            ++i;
            const std::vector<int> values = numbers();
            if (values.size() != 4 || sizeKnown) {
                fail("raster attributes");
                return image;
            }
            image.aspectNumerator = values[0];
            image.aspectDenominator = values[1];
            image.width = values[2];
            image.height = values[3];
            image.pixels.assign(static_cast<std::size_t>(image.width * image.height), -1);
            sizeKnown = true;
        } else if (c == '#') {
            ++i;
            const std::vector<int> values = numbers();
            colour = values[0];
            if (values.size() == 5) {
                image.colours[colour] = SixelColour{values[1], values[2], values[3], values[4]};
            } else if (values.size() != 1) {
                fail("colour introducer");
            }
        } else if (c == '!') {
            ++i;
            const int count = number().value_or(1);
            if (i >= bytes.size() || bytes[i] < '?' || bytes[i] > '~') {
                fail("repeat without a sixel");
                return image;
            }
            paint(bytes[i] - '?', count);
            ++i;
        } else if (c == '$') {
            x = 0;
            ++i;
        } else if (c == '-') {
            // A new band must start inside the raster: a band-new-line after the last band
            // would make the terminal scroll by a band.
            x = 0;
            ++band;
            ++i;
            if (!sizeKnown || band * 6 >= image.height) {
                fail("a band-new-line past the raster's height");
            }
        } else if (c >= '?' && c <= '~') {
            paint(c - '?', 1);
            ++i;
        } else {
            fail(std::string("an unexpected byte ") + std::to_string(static_cast<int>(c)));
            ++i;
        }
    }
    if (!terminated) {
        fail("no string terminator");
    } else if (i != bytes.size()) {
        fail("bytes after the string terminator");
    }
    return image;
}

}  // namespace kavren::test
