/*
 * Turns the cells of a screen into strings and vectors that a test can compare with written-out
 * expectations. Columns and rows count from 1, and both ends of a range are included. Text comes
 * out either as the raw code page bytes or, for whole pages, as UTF-8 glyphs; colours come out as
 * one letter per cell. The expected pictures are built with the same row separators, so the two
 * sides compare as plain strings.
 */
#include "support/screen_text.h"

#include "base/code_page_437.h"

namespace kavren::test {

std::string rowText(const Screen& screen, int row) {
    return textAt(screen, 1, row, Screen::Columns);
}

std::string textAt(const Screen& screen, int column, int row, int length) {
    std::string text;
    // The second condition clips at the right edge: ten characters asked for from column 78 of 80
    // give three.
    for (int c = column; c < column + length && c <= Screen::Columns; ++c) {
        text.push_back(static_cast<char>(screen.at(c, row).character));
    }
    return text;
}

std::vector<std::string> rectangleText(const Screen& screen, int left, int top, int right,
                                       int bottom) {
    std::vector<std::string> rows;
    for (int row = top; row <= bottom; ++row) {
        // Both edges count, so left 5 and right 7 ask for 3 characters.
        rows.push_back(textAt(screen, left, row, right - left + 1));
    }
    return rows;
}

std::uint8_t attributeAt(const Screen& screen, int column, int row) {
    return screen.at(column, row).attribute;
}

bool allAttributes(const Screen& screen, int left, int top, int right, int bottom,
                   std::uint8_t attribute) {
    // An empty rectangle, such as one with `bottom` above `top`, has no cell to differ and gives
    // true.
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) {
            if (screen.at(column, row).attribute != attribute) {
                return false;
            }
        }
    }
    return true;
}

namespace {

// Three bytes reach U+FFFF, which covers code page 437. U+2588 becomes E2 96 88.
void appendUtf8(std::string& text, char32_t c) {
    if (c < 0x80) {
        text.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        text.push_back(static_cast<char>(0xC0 | (c >> 6)));
        text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        text.push_back(static_cast<char>(0xE0 | (c >> 12)));
        text.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

char attributeLetter(std::uint8_t attribute) {
    switch (attribute) {
        case 0x0F:
            return '.';
        case 0x70:
            return '#';
        case 0xF0:
            return '*';
        case 0x07:
            return '-';
        default:
            return '?';
    }
}

}  // namespace

std::string screenText(const Screen& screen, int top, int bottom) {
    std::string text;
    for (int row = top; row <= bottom; ++row) {
        int last = Screen::Columns;
        // The bound is tested first, so a blank row stops at 0 without reading a cell there. Only
        // code 32 is trimmed; a trailing code 0 stays, though its glyph is a space too.
        while (last >= 1 && screen.at(last, row).character == ' ') {
            --last;
        }
        for (int column = 1; column <= last; ++column) {
            appendUtf8(text, glyphOf(screen.at(column, row).character));
        }
        if (row < bottom) {
            text.push_back('\n');
        }
    }
    return text;
}

std::string attributePicture(const Screen& screen, int top, int bottom) {
    std::string picture;
    for (int row = top; row <= bottom; ++row) {
        for (int column = 1; column <= Screen::Columns; ++column) {
            picture.push_back(attributeLetter(screen.at(column, row).attribute));
        }
        if (row < bottom) {
            picture.push_back('\n');
        }
    }
    return picture;
}

std::string rowsOf(std::initializer_list<std::pair<int, std::string>> blocks) {
    std::string picture;
    // A flag rather than a test for an empty picture, because blank rows add no characters: {{2,
    // ""}} must give one line end.
    bool first = true;
    for (const auto& [count, row] : blocks) {
        for (int k = 0; k < count; ++k) {
            if (!first) {
                picture.push_back('\n');
            }
            first = false;
            picture += row;
        }
    }
    return picture;
}

}  // namespace kavren::test
