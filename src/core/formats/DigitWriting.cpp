#include "formats/DigitWriting.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstring>
#include <limits>
#include <optional>

namespace dorvane {

namespace {

constexpr std::array<std::uint64_t, 20> kIntegerPowersOfTen = [] {
    std::array<std::uint64_t, 20> powers{};
    std::uint64_t power = 1;
    for (auto &entry : powers) {
        entry = power;
        power *= 10;
    }
    return powers;
}();

std::uint64_t integerPowerOfTen(int exponent)
{
    return kIntegerPowersOfTen[static_cast<std::size_t>(exponent)];
}

// Quotient and remainder of a division by 10^exponent. Each branch divides by a constant, which
// the compiler turns into a multiplication.
struct Division
{
    std::uint64_t quotient = 0;
    std::uint64_t remainder = 0;
};

template<std::size_t Exponent>
Division divideByConstantPowerOfTen(std::uint64_t value)
{
    constexpr std::uint64_t divisor = kIntegerPowersOfTen[Exponent];
    return {value / divisor, value % divisor};
}

[[gnu::always_inline]] inline Division divideByPowerOfTen(std::uint64_t value, int exponent)
{
    switch (exponent) {
    case 0: return {value, 0};
    case 1: return divideByConstantPowerOfTen<1>(value);
    case 2: return divideByConstantPowerOfTen<2>(value);
    case 3: return divideByConstantPowerOfTen<3>(value);
    case 4: return divideByConstantPowerOfTen<4>(value);
    case 5: return divideByConstantPowerOfTen<5>(value);
    case 6: return divideByConstantPowerOfTen<6>(value);
    case 7: return divideByConstantPowerOfTen<7>(value);
    case 8: return divideByConstantPowerOfTen<8>(value);
    case 9: return divideByConstantPowerOfTen<9>(value);
    case 10: return divideByConstantPowerOfTen<10>(value);
    case 11: return divideByConstantPowerOfTen<11>(value);
    case 12: return divideByConstantPowerOfTen<12>(value);
    case 13: return divideByConstantPowerOfTen<13>(value);
    case 14: return divideByConstantPowerOfTen<14>(value);
    case 15: return divideByConstantPowerOfTen<15>(value);
    default: {
        const std::uint64_t divisor = integerPowerOfTen(exponent);
        return {value / divisor, value % divisor};
    }
    }
}

// How many decimal digits value has (1 for zero): the bit width estimates the count, one table
// comparison corrects it.
int decimalDigitCount(std::uint64_t value)
{
    const std::uint64_t nonZero = value | 1; // as many digits as value
    const int estimate = static_cast<int>(std::bit_width(nonZero) * 1233) >> 12;
    return estimate + (nonZero >= integerPowerOfTen(estimate) ? 1 : 0);
}

// The short texts are written with byte copies: two digits at a time from a table of pairs.
constexpr char kDigitPairs[] = "00010203040506070809101112131415161718192021222324"
                               "25262728293031323334353637383940414243444546474849"
                               "50515253545556575859606162636465666768697071727374"
                               "75767778798081828384858687888990919293949596979899";

// Writes the two digits of value (below 100) at out.
void writeTwoDigits(char *out, unsigned value)
{
    std::memcpy(out, &kDigitPairs[value * 2], 2);
}

template<typename Unsigned>
inline char *writeDigitsOf(char *out, Unsigned value, int count)
{
    char *first = out + count;
    while (first - out >= 2) {
        first -= 2;
        writeTwoDigits(first, static_cast<unsigned>(value % 100));
        value /= 100;
    }
    if (first != out)
        *out = static_cast<char>('0' + value % 10);
    return out + count;
}

// Writes the last count decimal digits of value, zero-padded, at out; returns their end. Values
// that fit 32 bits, nearly all of them, take the cheaper 32-bit arithmetic.
inline char *writeDigits(char *out, std::uint64_t value, int count)
{
    if (value <= std::numeric_limits<std::uint32_t>::max())
        return writeDigitsOf(out, static_cast<std::uint32_t>(value), count);
    return writeDigitsOf(out, value, count);
}

// Writes the last count decimal digits of value, zero-padded and grouped in thousands with ",",
// at out; returns their end. The first group holds one to three digits, every later one three.
char *writeGroupedDigits(char *out, std::uint64_t value, int count)
{
    char *const end = out + count + (count - 1) / 3;
    char *first = end;
    for (; count > 3; count -= 3) {
        const auto group = static_cast<unsigned>(value % 1000);
        value /= 1000;
        first -= 4;
        first[0] = ',';
        first[1] = static_cast<char>('0' + group / 100);
        writeTwoDigits(first + 2, group % 100);
    }
    writeDigits(out, value, count);
    return end;
}

// An ordinary value rounded for a pattern, with the length of its text worked out before it is
// written, so that it goes straight into its string.
struct QuickNumber
{
    std::uint64_t integer = 0;
    std::uint64_t fraction = 0; ///< the pattern's required decimals, as an integer
    int integerDigits = 0;      ///< digits written for the integer part, padding included
    bool sign = false;
    std::size_t length = 0;
};

// The pattern applied to an ordinary value with integer arithmetic: the same text as
// applyNumberPattern, without its digit strings. nullopt when the value is not ordinary.
std::optional<QuickNumber> layOutQuickly(const NumberPattern &pattern, bool negative,
                                         const ShortDecimal &decimal)
{
    const int required = pattern.requiredDecimals;
    constexpr auto powers = static_cast<unsigned>(kIntegerPowersOfTen.size());
    if (static_cast<unsigned>(decimal.decimals) >= powers ||
        static_cast<unsigned>(required) >= powers)
        return std::nullopt;
    QuickNumber number;
    if (decimal.decimals > required) {
        // Halves away from zero, judged on the first dropped digit as the text is.
        const int dropped = decimal.decimals - required;
        Division kept = divideByPowerOfTen(decimal.digits, dropped);
        if (kept.remainder >= 5 * integerPowerOfTen(dropped - 1))
            ++kept.quotient;
        const Division split = divideByPowerOfTen(kept.quotient, required);
        number.integer = split.quotient;
        number.fraction = split.remainder;
    } else {
        const Division split = divideByPowerOfTen(decimal.digits, decimal.decimals);
        number.integer = split.quotient;
        number.fraction = split.remainder * integerPowerOfTen(required - decimal.decimals);
    }
    number.sign = negative && (number.integer != 0 || number.fraction != 0);
    // Zero has no integer digits unless the pattern asks for some, or has no point at all.
    const int width = pattern.minimumIntegerDigits;
    if (number.integer != 0 || width > 0 || !pattern.point)
        number.integerDigits = std::max(decimalDigitCount(number.integer), width);
    const int integerLength =
        number.integerDigits +
        (pattern.grouping && number.integerDigits > 0 ? (number.integerDigits - 1) / 3 : 0);
    number.length =
        (number.sign ? 1 : 0) + pattern.prefix.size() + static_cast<std::size_t>(integerLength) +
        (pattern.point ? 1 + static_cast<std::size_t>(required) : 0) + pattern.suffix.size();
    return number;
}

// Writes a laid-out value in its pattern at out, which has room for number.length characters.
void writeQuickly(char *out, const NumberPattern &pattern, const QuickNumber &number)
{
    if (number.sign)
        *out++ = '-';
    for (const char c : pattern.prefix)
        *out++ = c;
    if (number.integerDigits > 0) {
        out = pattern.grouping ? writeGroupedDigits(out, number.integer, number.integerDigits)
                               : writeDigits(out, number.integer, number.integerDigits);
    }
    if (pattern.point) {
        *out++ = '.';
        out = writeDigits(out, number.fraction, pattern.requiredDecimals);
    }
    for (const char c : pattern.suffix)
        *out++ = c;
}

} // namespace

// Replaces text with an ordinary value in its pattern, keeping its storage; false when the value
// is not ordinary.
bool writeNumberQuickly(std::string &text, const NumberPattern &pattern, bool negative,
                        const ShortDecimal &decimal)
{
    const auto number = layOutQuickly(pattern, negative, decimal);
    if (!number)
        return false;
    text.resize(number->length);
    writeQuickly(text.data(), pattern, *number);
    return true;
}

} // namespace dorvane
