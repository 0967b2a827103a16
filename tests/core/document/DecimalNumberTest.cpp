/*
 * Compares two ways of writing a number: one from a whole significand, a count of decimals and a
 * sign, the other from a double. The pairs of values are run through five formats, six digit
 * counts and both signs, and the texts must be equal.
 */
#include "document/Formats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

using namespace dorvane;

namespace {

// Multiplies whole numbers, so the powers needed here, up to 10^15, are exact; they are exact as
// doubles too.
std::uint64_t powerOfTen(int n)
{
    std::uint64_t p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

} // namespace

// The shortcut for formula results must write exactly what the general formatter writes for the
// same value, in every style and digit count, halves and large values included.
TEST(DecimalNumber, WritesWhatTheGeneralFormatterWrites)
{
    struct Value
    {
        std::uint64_t significand;
        int decimals;
    };
    // A pair stands for significand / 10^decimals, so {2675, 3} is 2.675, a half when two digits
    // are kept. {999995, 4} is 99.9995, where rounding up at three digits carries through all the
    // nines.
    const Value values[] = {{0, 0},
                            {5, 1},
                            {125, 3},
                            {2675, 3},
                            {1234565, 3},
                            {999995, 4},
                            {123456789, 2},
                            {7, 0},
                            {12345, 0},
                            {1, 15},
                            {999999999999999, 0},
                            {5, 3},
                            {105, 2},
                            {314159265358979, 14}};
    for (const Value &v : values) {
        // Both operands are exact in a double, so a single division gives the double nearest to
        // the decimal value.
        const double magnitude =
            static_cast<double>(v.significand) / static_cast<double>(powerOfTen(v.decimals));
        // For zero, the negative round passes -0.0 to one side and a set sign flag to the other.
        for (const bool negative : {false, true}) {
            const double value = negative ? -magnitude : magnitude;
            for (int format = 1; format <= 5; ++format) {
                for (const int digits : {0, 1, 2, 3, 5, 10}) {
                    EXPECT_EQ(
                        formatDecimalNumber(format, digits, negative, v.significand, v.decimals),
                        formatNumberValue(format, digits, value))
                        << "value " << value << " format " << format << " digits " << digits;
                }
            }
        }
    }
}
