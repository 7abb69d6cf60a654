// The shortest text's search takes each step by exact integer arithmetic on the real's own
// digits; it must settle on the very digits that writing and reading back each candidate
// gave (kept in reference_shortest_text.h): on random reals of the whole range, on the
// powers of two and of ten and their neighbours, on the ends of the range, and on values as
// they are typed and as arithmetic makes them; and the texts of both exponent forms with them.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "number/parse_real.h"
#include "number/real_oracle.h"
#include "number/shortest_text_comparison.h"

namespace kavren::test {
namespace {

TEST(ShortestTextAgainstReference, RandomRealsOfTheWholeRange) {
    std::mt19937_64 random(97);
    for (int i = 0; i < 200000; ++i) {
        expectSameDigits(Real::fromDouble(randomReal(random, -128, 126)));
    }
}

TEST(ShortestTextAgainstReference, PowersOfTwoAndTenAndTheEndsOfTheRange) {
    std::vector<double> values = {Smallest, Largest, 0x1.000000002p-128, 0x1.fffffffffcp126};
    for (int exponent = -128; exponent <= 126; ++exponent) {
        const double power = std::ldexp(1.0, exponent);
        for (const double step : {-2.0, -1.0, 0.0, 1.0, 2.0}) {
            values.push_back(power + step * std::ldexp(power, -39));
        }
    }
    for (int exponent = -38; exponent <= 38; ++exponent) {
        const double ten = std::pow(10.0, exponent);
        for (const double factor : {1.0, 5.0, 9.5, 9.99999999999, 1.25, 3.0}) {
            values.push_back(ten * factor);
        }
    }
    for (const double value : values) {
        if (std::fabs(value) >= Smallest && std::fabs(value) <= Largest) {
            expectSameDigits(Real::fromDouble(value));
            expectSameDigits(Real::fromDouble(-value));
        }
    }
}

// Reals whose rounding to some number of digits lands exactly on an end of their interval:
// half a unit of the 40th bit from them (where the program's conversion decides), or that
// and half a unit of the 53rd bit more or less (where the reading as a double decides).
// Such a real m * 2^j lies at an offset from a multiple of 10^t; both signs of the offset,
// significands odd and even (the ends belong to the interval only for even ones).
TEST(ShortestTextAgainstReference, CandidatesOnTheEndsOfTheInterval) {
    using Wide = unsigned __int128;
    int checked = 0;
    for (int j = 14; j <= 80; ++j) {
        const Wide unit = Wide{1} << j;  // the real's last bit
        const Wide offsets[] = {unit / 2, unit / 2 + (unit >> 14), unit / 2 - (unit >> 14)};
        Wide ten = 1;
        for (int t = 1; t <= 17 && t <= j - 14; ++t) {
            ten *= 10;
            const Wide five = ten >> t;
            // The inverse of 5^t modulo 2^(j-t), by Newton's steps.
            const Wide modulus = Wide{1} << (j - t);
            Wide inverse = five;
            for (int step = 0; step < 7; ++step) {
                inverse = inverse * (2 - five * inverse);
            }
            inverse &= modulus - 1;
            for (const Wide offset : offsets) {
                for (const int sign : {1, -1}) {
                    // c = ten * n with c + sign * offset a multiple of 2^j, c near 2^(j+39.5).
                    const Wide wanted = (sign > 0 ? (unit - offset % unit) : offset % unit) % unit;
                    const Wide n0 = ((wanted >> t) * inverse) & (modulus - 1);
                    const Wide target = (Wide{3} << (j + 38)) / ten;
                    const Wide n = n0 + (target - target % modulus);
                    const Wide c = ten * n;
                    const Wide v = sign > 0 ? c + offset : c - offset;
                    if (v % unit != 0 || v < (Wide{1} << (j + 39)) || v >= (Wide{1} << (j + 40))) {
                        continue;
                    }
                    const double value = static_cast<double>(v);
                    if (static_cast<Wide>(value) != v || value > Largest) {
                        continue;
                    }
                    for (const double neighbour : {value, value + static_cast<double>(unit)}) {
                        if (neighbour <= Largest) {
                            expectSameDigits(Real::fromDouble(neighbour));
                            expectSameDigits(Real::fromDouble(-neighbour));
                            ++checked;
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(checked, 1000);
}

TEST(ShortestTextAgainstReference, TypedValuesAndWhatArithmeticMakesOfThem) {
    std::mt19937_64 random(5);
    for (int i = 0; i < 50000; ++i) {
        // A typed value: up to 12 digits with the point anywhere, times a power of ten.
        const int digits = std::uniform_int_distribution<int>(1, 12)(random);
        const int point = std::uniform_int_distribution<int>(1, digits)(random);
        std::string text;
        for (int d = 0; d < digits; ++d) {
            text.push_back(static_cast<char>('0' + random() % 10));
            if (d + 1 == point) {
                text.push_back('.');
            }
        }
        if (point == digits) {
            text.push_back('0');
        }
        text.push_back('e');
        text.append(std::to_string(std::uniform_int_distribution<int>(-12, 12)(random)));
        const ParsedReal typed = parseReal(text);
        ASSERT_TRUE(typed.ok) << text;
        expectSameDigits(typed.value);
        expectSameDigits(typed.value / Real::fromInteger(3));
        expectSameDigits(squareRoot(typed.value));
        expectSameDigits(typed.value * Real::fromDouble(0.95) + Real::fromDouble(0.05));
    }
}

}  // namespace
}  // namespace kavren::test
