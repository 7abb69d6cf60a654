#pragma once

// Today's number texts beside the former ones (reference_number_text.h) for one value: every
// width and decimals count that formatNumber, exponentForm and fixedForm are given, the value
// and its negative.
#include <gtest/gtest.h>

#include "number/number_text.h"
#include "number/reference_number_text.h"

namespace kavren::test {

inline void expectSameTexts(double value) {
    for (const double signedValue : {value, -value}) {
        const Real x = Real::fromDouble(signedValue);
        for (int width = -1; width <= 14; ++width) {
            ASSERT_EQ(formatNumber(x, width), reference::formatNumber(x, width))
                << std::hexfloat << signedValue << " width " << width;
        }
        for (const int width : {0, 7, 8, 12, 16, 17, 20}) {
            ASSERT_EQ(exponentForm(x, width), reference::exponentForm(x, width))
                << std::hexfloat << signedValue << " width " << width;
        }
        for (int decimals = -3; decimals <= 12; ++decimals) {
            ASSERT_EQ(fixedForm(x, 5, decimals), reference::fixedForm(x, 5, decimals))
                << std::hexfloat << signedValue << " decimals " << decimals;
        }
    }
}

}  // namespace kavren::test
