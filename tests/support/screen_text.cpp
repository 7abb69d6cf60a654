#include "support/screen_text.h"

namespace kavren::test {

std::string rowText(const Screen& screen, int row) {
    return textAt(screen, 1, row, Screen::Columns);
}

std::string textAt(const Screen& screen, int column, int row, int length) {
    std::string text;
    for (int c = column; c < column + length && c <= Screen::Columns; ++c) {
        text.push_back(static_cast<char>(screen.at(c, row).character));
    }
    return text;
}

std::vector<std::string> rectangleText(const Screen& screen, int left, int top, int right,
                                       int bottom) {
    std::vector<std::string> rows;
    for (int row = top; row <= bottom; ++row) {
        rows.push_back(textAt(screen, left, row, right - left + 1));
    }
    return rows;
}

std::uint8_t attributeAt(const Screen& screen, int column, int row) {
    return screen.at(column, row).attribute;
}

bool allAttributes(const Screen& screen, int left, int top, int right, int bottom,
                   std::uint8_t attribute) {
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) {
            if (screen.at(column, row).attribute != attribute) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace kavren::test
