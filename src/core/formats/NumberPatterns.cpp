/*
 * Writes numbers in the styles of the format codes by two routes that have to agree. The quick one
 * takes a pattern's settings and a value found as a short decimal, and lets writeNumberQuickly lay
 * it out. When that declines, the value is expanded into digit strings, rounded there and laid out
 * by the pattern parsed from its text. Codes without a pattern end in the general form.
 * NumberFormatter keeps the settings ready so that many values can share them.
 */
#include "formats/Formats.h"

#include "formats/DigitWriting.h"
#include "formats/NumberText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace dorvane {

namespace {

// Reads "$###,###,###,###.00" as prefix "$", grouping, a point and two required decimals. A "#"
// before the point changes nothing, and a comma counts only there. The prefix and suffix are views
// into the argument, so its characters must outlive the result.
NumberPattern parseNumberPattern(std::string_view pattern)
{
    NumberPattern result;
    const auto isPlaceholder = [](char c) { return c == '#' || c == '0' || c == ',' || c == '.'; };
    // The patterns hold their literals in one run in front of the digits and one after them.
    const auto first = std::find_if(pattern.begin(), pattern.end(), isPlaceholder);
    // base() of the reverse iterator points one past the last placeholder, which is where the
    // suffix starts.
    const auto last = std::find_if(pattern.rbegin(), pattern.rend(), isPlaceholder).base();
    result.prefix = pattern.substr(0, static_cast<std::size_t>(first - pattern.begin()));
    // Without any placeholder the whole pattern is already the prefix; taking a suffix too would
    // write it twice.
    if (first != pattern.end())
        result.suffix = pattern.substr(static_cast<std::size_t>(last - pattern.begin()));
    for (const char c : pattern) {
        if (!isPlaceholder(c))
            continue;
        if (c == '.')
            result.point = true;
        else if (c == ',')
            result.grouping = result.grouping || !result.point;
        else if (!result.point)
            result.minimumIntegerDigits += c == '0' ? 1 : 0;
        else
            (c == '0' ? result.requiredDecimals : result.optionalDecimals) += 1;
    }
    return result;
}

// The magnitude of a value as decimal digits: integer part (no leading zeros) and fraction.
// The shortest text that reads back to the same double is used, so that a typed 2.675 is
// rounded as the decimal 2.675 and not as its binary neighbour 2.67499999...
struct DecimalDigits
{
    std::string integer;
    std::string fraction;
};

// Places the point by the exponent: 1234.5 has mantissa "12345" and exponent 3, giving "1234" and
// "5"; 0.05 has "5" and -2, giving an empty integer part and "05"; 1200 has "12" and 3, and is
// filled up to "1200".
DecimalDigits decimalDigits(double magnitude)
{
    const SignificantDigits significant = shortestDigits(magnitude);
    const std::string &mantissa = significant.digits;
    const int exponent = significant.exponent;
    // The value is 0.mantissa * 10^(exponent + 1).
    const int integerDigits = exponent + 1;
    DecimalDigits digits;
    if (integerDigits <= 0) {
        digits.fraction = std::string(static_cast<std::size_t>(-integerDigits), '0') + mantissa;
    } else if (static_cast<std::size_t>(integerDigits) >= mantissa.size()) {
        digits.integer = mantissa + std::string(integerDigits - mantissa.size(), '0');
    } else {
        digits.integer = mantissa.substr(0, static_cast<std::size_t>(integerDigits));
        digits.fraction = mantissa.substr(static_cast<std::size_t>(integerDigits));
    }
    // Zero arrives as mantissa "0" with exponent 0; clearing it keeps the rule that the integer
    // part has no leading zeros.
    if (digits.integer == "0")
        digits.integer.clear();
    return digits;
}

// Rounds to the given number of decimals, halves away from zero (on the magnitude).
void roundDecimals(DecimalDigits &digits, int decimals)
{
    const auto keep = static_cast<std::size_t>(decimals);
    // A fraction this short is already exact; the caller pads it.
    if (digits.fraction.size() <= keep)
        return;
    const bool up = digits.fraction[keep] >= '5';
    digits.fraction.resize(keep);
    if (!up)
        return;
    // The carry runs left through the nines: 9.995 at two decimals cuts to "99", turns to "00",
    // then the integer "9" turns to "0" and a "1" goes in front, giving 10.00.
    for (auto it = digits.fraction.rbegin(); it != digits.fraction.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    for (auto it = digits.integer.rbegin(); it != digits.integer.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    // Reached when each integer digit was a nine, or when there was none, as for 0.995 at two
    // decimals.
    digits.integer.insert(digits.integer.begin(), '1');
}

std::string groupThousands(const std::string &integer)
{
    std::string out;
    for (std::size_t i = 0; i < integer.size(); ++i) {
        // A comma goes in where the digits still to come are a multiple of three: "1234567" gets
        // them before "2" and "5".
        if (i > 0 && (integer.size() - i) % 3 == 0)
            out += ',';
        out += integer[i];
    }
    return out;
}

std::string applyNumberPattern(const NumberPattern &pattern, double value)
{
    DecimalDigits digits = decimalDigits(std::fabs(value));
    roundDecimals(digits, pattern.requiredDecimals + pattern.optionalDecimals);
    // Optional decimals lose their trailing zeros, but required ones stay. This has to follow the
    // rounding, which can create new zeros.
    while (static_cast<int>(digits.fraction.size()) > pattern.requiredDecimals &&
           digits.fraction.back() == '0')
        digits.fraction.pop_back();
    if (static_cast<int>(digits.fraction.size()) < pattern.requiredDecimals)
        digits.fraction.resize(static_cast<std::size_t>(pattern.requiredDecimals), '0');
    const auto minimum = static_cast<std::size_t>(pattern.minimumIntegerDigits);
    if (digits.integer.size() < minimum)
        digits.integer.insert(0, minimum - digits.integer.size(), '0');
    // A zero in a pattern without decimals would otherwise show as nothing at all.
    if (digits.integer.empty() && !pattern.point)
        digits.integer = "0";
    const auto nonZero = [](const std::string &s) {
        return s.find_first_not_of('0') != std::string::npos;
    };
    // The sign is decided on the rounded digits, so -0.001 at two decimals shows ".00" and not
    // "-.00".
    const bool negative = value < 0 && (nonZero(digits.integer) || nonZero(digits.fraction));
    std::string out = negative ? "-" : "";
    out += pattern.prefix;
    out += pattern.grouping ? groupThousands(digits.integer) : digits.integer;
    if (pattern.point)
        out += "." + digits.fraction;
    out += pattern.suffix;
    return out;
}

// The general form of a number without the sign place.
std::string generalNumberText(double value)
{
    // The check comes before the cast because a double beyond the float range cannot be converted
    // to float with a defined result.
    if (std::fabs(value) <= std::numeric_limits<float>::max()) {
        std::string text = realToText(static_cast<float>(value));
        if (!text.empty() && text.front() == ' ')
            text.erase(text.begin());
        return text;
    }
    // Beyond single precision: the digits of the double, as many as it needs.
    DecimalDigits digits = decimalDigits(std::fabs(value));
    return (value < 0 ? "-" : "") + digits.integer;
}

// An empty result stands for the general form; codes 3 and 5 give it for zero digits. Code 1
// ignores the digit count.
std::string numberPatternFor(int formatCode, int digits)
{
    const std::string zeros(static_cast<std::size_t>(std::clamp(digits, 0, 10)), '0');
    switch (formatCode) {
    case 1: return "$###,###,###,###.00";
    case 2: return zeros.empty() ? "############" : "############." + zeros;
    case 3:
    case 5: return zeros;
    case 4: return zeros.empty() ? "###,###,###,###" : "###,###,###,###." + zeros;
    default: return {};
    }
}

// The settings the pattern of a format code stands for, worked out without writing the
// pattern; nullopt for the codes written in the general form.
std::optional<NumberPattern> numberPatternSettings(int formatCode, int digits)
{
    // Same clamp as in numberPatternFor. The two functions must change together, or a value would
    // look different depending on the route it takes.
    const int zeros = std::clamp(digits, 0, 10);
    NumberPattern pattern;
    switch (formatCode) {
    case 1:
        pattern.prefix = "$";
        pattern.grouping = true;
        pattern.point = true;
        pattern.requiredDecimals = 2;
        return pattern;
    case 2:
    case 4:
        pattern.grouping = formatCode == 4;
        pattern.point = zeros > 0;
        pattern.requiredDecimals = zeros;
        return pattern;
    case 3:
    case 5:
        if (zeros == 0)
            return std::nullopt;
        pattern.minimumIntegerDigits = zeros;
        return pattern;
    default: return std::nullopt;
    }
}

constexpr std::array<double, 16> kPowersOfTen{1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
constexpr std::uint64_t kFifteenDigits = 1'000'000'000'000'000ULL;

std::optional<ShortDecimal> shortDecimal(double magnitude)
{
    // The fewest decimals are tried first, so the digits carry no needless trailing zeros: 0.25
    // fails as 0 and as 3/10, then matches as 25/100. A tiny value such as 1e-20 rounds to 0 at
    // each step and ends without a result.
    for (int decimals = 0; decimals < static_cast<int>(kPowersOfTen.size()); ++decimals) {
        const double scaled = magnitude * kPowersOfTen[static_cast<std::size_t>(decimals)];
        // The bound keeps digits at no more than 10^15, which a double holds exactly; the negated
        // comparison would turn away a NaN as well.
        if (!(scaled < static_cast<double>(kFifteenDigits)))
            return std::nullopt;
        // Rounded half away from zero, as llround does: scaled is not negative, and its
        // fraction is exact.
        auto digits = static_cast<std::uint64_t>(scaled);
        if (scaled - static_cast<double>(digits) >= 0.5)
            ++digits;
        // Both operands are exact, so the quotient is the double nearest the decimal.
        if (static_cast<double>(digits) / kPowersOfTen[static_cast<std::size_t>(decimals)] ==
            magnitude)
            return ShortDecimal{digits, decimals};
    }
    return std::nullopt;
}

std::optional<std::string> applyNumberPatternQuickly(const NumberPattern &pattern, double value)
{
    const auto decimal = shortDecimal(std::fabs(value));
    std::string text;
    if (!decimal || !writeNumberQuickly(text, pattern, value < 0, *decimal))
        return std::nullopt;
    return text;
}

} // namespace

std::string formatNumber(int formatCode, int digits, std::string_view text)
{
    if (formatCode < 1 || formatCode > 5)
        return std::string(text);
    return formatNumberValue(formatCode, digits, fieldTextToNumber(text));
}

std::string formatNumberValue(int formatCode, int digits, double value)
{
    // Done first, since neither route has digits for an infinity or a NaN.
    if (!std::isfinite(value))
        value = 0.0;
    if (const auto settings = numberPatternSettings(formatCode, digits)) {
        if (auto text = applyNumberPatternQuickly(*settings, value))
            return std::move(*text);
    }
    // Kept in a named local because the parsed settings hold views into it until the text is
    // built.
    const std::string pattern = numberPatternFor(formatCode, digits);
    if (pattern.empty())
        return generalNumberText(value);
    return applyNumberPattern(parseNumberPattern(pattern), value);
}

std::string formatDecimalNumber(int formatCode, int digits, bool negative,
                                std::uint64_t significand, int decimals)
{
    std::string text;
    NumberFormatter(formatCode, digits).writeDecimal(text, negative, significand, decimals);
    return text;
}

NumberFormatter::NumberFormatter(int formatCode, int digits)
    : m_formatCode(formatCode)
    , m_digits(digits)
    , m_pattern(numberPatternSettings(formatCode, digits))
{
}

void NumberFormatter::writeDecimal(std::string &text, bool negative, std::uint64_t significand,
                                   int decimals) const
{
    if (m_pattern &&
        writeNumberQuickly(text, *m_pattern, negative, ShortDecimal{significand, decimals}))
        return;
    // Significands below 10^15 and these powers are exact doubles, so the one division gives the
    // double nearest the decimal. The clamp keeps the table index in range.
    const double magnitude = static_cast<double>(significand) /
                             kPowersOfTen[static_cast<std::size_t>(std::clamp(decimals, 0, 15))];
    // Starts again from the code and digit count and replaces whatever text held. Formatters
    // without a pattern come here for each value.
    text = formatNumberValue(m_formatCode, m_digits, negative ? -magnitude : magnitude);
}

} // namespace dorvane
