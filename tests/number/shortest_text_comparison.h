#pragma once

// The shortest text of one real beside the former search's (reference_shortest_text.h): the
// same digits, and written in the same form (the shorter, with or without an exponent), with
// either form of the exponent.
#include <gtest/gtest.h>

#include "number/reference_shortest_text.h"
#include "number/shortest_real_text.h"

namespace kavren::test {

inline void expectSameDigits(Real value) {
    const ShortestDigits found = shortestRealDigits(value);
    const reference::RoundedDigits expected = reference::shortestDigits(value);
    ASSERT_EQ(found.digits, expected.digits) << std::hexfloat << value.toDouble();
    ASSERT_EQ(found.exponent, expected.exponent) << std::hexfloat << value.toDouble();
    ASSERT_EQ(found.negative, expected.negative) << std::hexfloat << value.toDouble();
    ASSERT_EQ(shortestRealText(value), reference::shortestRealText(value))
        << std::hexfloat << value.toDouble();
    ASSERT_EQ(shortestText(value, ExponentDigits::Fewest).view(), reference::exportedText(value))
        << std::hexfloat << value.toDouble();
}

}  // namespace kavren::test
