#include "fields/FormulaArithmetic.h"

#include "formats/NumberText.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>

namespace dorvane {
namespace {

std::string numberText(double value)
{
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return buffer;
}

constexpr std::array<long double, 21> kLongPowersOfTen{
    1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L, 1e10L,
    1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L, 1e20L};
constexpr std::array<double, 21> kPowersOfTen{1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,
                                              1e7,  1e8,  1e9,  1e10, 1e11, 1e12, 1e13,
                                              1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20};

// The 15 significant digits an arithmetic result shows: the value is magnitude / 10^decimals
// with the trailing zeros dropped.
struct ShownDigits
{
    bool negative = false;
    std::uint64_t significand = 0;
    int decimals = 0;
};

// The digits of a value that is the double nearest to a decimal of at most four decimals and
// fifteen digits, as sums and products of money amounts mostly are: that decimal. The value is
// within half a unit in its last place of it, far less than half a unit of the fifteenth digit,
// so it is what fifteen significant digits show. nullopt for other values.
std::optional<ShownDigits> shortDecimalDigits(double magnitude, bool negative)
{
    constexpr std::size_t kMostDecimals = 4;
    const double scaled = magnitude * kPowersOfTen[kMostDecimals];
    if (!(scaled < 1e15))
        return std::nullopt;
    const auto nearest = static_cast<std::uint64_t>(scaled + 0.5);
    // Such a decimal, scaled, is within a few units in the last place of a whole number; most
    // other values are told apart here, without a division.
    if (std::fabs(scaled - static_cast<double>(nearest)) > scaled * 0x1p-50)
        return std::nullopt;
    // The fewest decimals that spell it, its trailing zeros dropped; then the one division that
    // tells whether the value is the double nearest to that decimal.
    std::uint64_t digits = nearest;
    std::size_t decimals = kMostDecimals;
    while (decimals > 0 && digits % 10 == 0) {
        digits /= 10;
        --decimals;
    }
    if (static_cast<double>(digits) / kPowersOfTen[decimals] != magnitude)
        return std::nullopt;
    return ShownDigits{negative, digits, static_cast<int>(decimals)};
}

// The digits of the value written with 15 significant digits, rounded in extended precision
// rather than through the text; nullopt for values near a tie, near a power of ten or outside
// the usual range, which take the text route.
std::optional<ShownDigits> shownDigits(double value)
{
    const double magnitude = std::fabs(value);
    if (const auto digits = shortDecimalDigits(magnitude, value < 0))
        return digits;
    if (std::numeric_limits<long double>::digits < 64 || !(magnitude >= 1e-5 && magnitude < 1e15))
        return std::nullopt;
    // The search starts a little below the shift the binary exponent points to; the product
    // grows with the shift, so the first one that reaches 10^14 is found all the same.
    const int binaryExponent =
        static_cast<int>((std::bit_cast<std::uint64_t>(magnitude) >> 52) & 0x7FF) - 1023;
    int shift = std::clamp(
        12 - (binaryExponent + 1) * 30103 / 100000 - (binaryExponent < 0 ? 1 : 0), 0, 19);
    while (shift < 19 && magnitude * kPowersOfTen[static_cast<std::size_t>(shift)] < 1e14)
        ++shift;
    const long double scaled =
        static_cast<long double>(magnitude) * kLongPowersOfTen[static_cast<std::size_t>(shift)];
    const long double whole = std::floor(scaled);
    const long double fraction = scaled - whole;
    const bool clearRounding = std::fabs(fraction - 0.5L) > 1e-3L;
    if (!(scaled > 1e14L + 1 && scaled < 1e15L - 1 && clearRounding))
        return std::nullopt;
    ShownDigits digits{value < 0, static_cast<std::uint64_t>(whole) + (fraction > 0.5L ? 1 : 0),
                       shift};
    // At most fourteen trailing zeros: eight, four, two and one at a time cover them all.
    const auto dropZeros = [&digits](int count, std::uint64_t power) {
        if (digits.decimals >= count && digits.significand % power == 0) {
            digits.significand /= power;
            digits.decimals -= count;
        }
    };
    dropZeros(8, 100'000'000);
    dropZeros(4, 10'000);
    dropZeros(2, 100);
    dropZeros(1, 10);
    return digits;
}

// The number an arithmetic result shows as: the value written with 15 significant digits and
// read back.
double shownValue(double value)
{
    if (value == 0.0)
        return value;
    if (const auto digits = shownDigits(value)) {
        // Both operands are exact, so the quotient is the double nearest the decimal.
        const double rounded = static_cast<double>(digits->significand) /
                               kPowersOfTen[static_cast<std::size_t>(digits->decimals)];
        return digits->negative ? -rounded : rounded;
    }
    return fieldTextToNumber(numberText(value));
}

// What writeArithmeticText writes for a result that is not finite or a field without a number
// style; kept out of line, away from the common route.
[[gnu::noinline]] void writeUnusualArithmeticText(std::string &text, int format, int digits,
                                                  double value)
{
    if (!std::isfinite(value))
        text = kOverflowText;
    else
        text = formatNumber(format, digits, numberText(value));
}

} // namespace

// Writes into text what an arithmetic result shows in a field's format; formatter is that
// format prepared.
void writeArithmeticText(std::string &text, const NumberFormatter &formatter, int format,
                         int digits, double value)
{
    if (format >= 1 && format <= 5 && std::isfinite(value)) {
        // Fifteen digits without trailing zeros are the shortest form of the value they round
        // to, as no two such decimals read as one double.
        if (const auto shown = value == 0.0 ? std::nullopt : shownDigits(value);
            shown && shown->decimals <= 15) {
            formatter.writeDecimal(text, shown->negative, shown->significand, shown->decimals);
            return;
        }
        text = formatNumberValue(format, digits, shownValue(value));
        return;
    }
    writeUnusualArithmeticText(text, format, digits, value);
}
} // namespace dorvane
