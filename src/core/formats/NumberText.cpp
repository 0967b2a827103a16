#include "formats/NumberText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace dorvane {

std::string integerToText(long long value)
{
    std::string text = std::to_string(value);
    if (value >= 0)
        text.insert(text.begin(), ' ');
    return text;
}

namespace {

template<typename Real>
SignificantDigits shortestDigitsOf(Real value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                      std::chars_format::scientific);
    const std::string_view scientific(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t e = scientific.find('e');
    SignificantDigits significant;
    for (const char c : scientific.substr(0, e)) {
        if (c != '.')
            significant.digits += c;
    }
    std::string_view exponentText = scientific.substr(e + 1);
    if (!exponentText.empty() && exponentText.front() == '+')
        exponentText.remove_prefix(1);
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(),
                    significant.exponent);
    return significant;
}

} // namespace

SignificantDigits shortestDigits(float value)
{
    return shortestDigitsOf(value);
}

SignificantDigits shortestDigits(double value)
{
    return shortestDigitsOf(value);
}

std::string realToText(float value)
{
    if (!std::isfinite(value))
        value = 0.0f;
    if (value == 0.0f)
        value = 0.0f; // no "-0"
    // The shortest significant digits that read back as the value, then written out without
    // the exponent: the fixed form would spell every digit of the float instead (123456789
    // would become 123456792 rather than 123456790).
    const SignificantDigits significant = shortestDigits(value);
    const std::string &digits = significant.digits;
    const int exponent = significant.exponent;
    // The value is digits[0].digits[1..] x 10^exponent.
    std::string text;
    if (exponent < 0) {
        text = "." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else {
        const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= integerDigits)
            text = digits + std::string(integerDigits - digits.size(), '0');
        else
            text = digits.substr(0, integerDigits) + "." + digits.substr(integerDigits);
    }
    return (value < 0.0f ? "-" : " ") + text;
}

namespace {

// The powers of ten a double holds exactly, for the short-number routes below.
constexpr std::array<double, 16> kExactPowersOfTen{1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// The decimal exponent of the leading significant digit plus one, for an unsigned number text
// (digits, optional point, optional exponent): positive when the value is at least 1. Tells an
// overflow from an underflow, which the conversion reports alike.
long long decimalMagnitude(std::string_view number)
{
    const std::size_t e = number.find_first_of("eE");
    const std::string_view mantissa = number.substr(0, e);
    long long exponent = 0;
    if (e != std::string_view::npos) {
        std::string_view digits = number.substr(e + 1);
        const bool negative = !digits.empty() && digits.front() == '-';
        if (!digits.empty() && (digits.front() == '-' || digits.front() == '+'))
            digits.remove_prefix(1);
        for (const char c : digits)
            exponent = std::min(exponent * 10 + (c - '0'), 1'000'000'000LL);
        if (negative)
            exponent = -exponent;
    }
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t first = mantissa.find_first_not_of("0.");
    if (first == std::string_view::npos)
        return std::numeric_limits<long long>::min(); // zero
    const auto leading = first < point ? static_cast<long long>(point - first)
                                       : -static_cast<long long>(first - point - 1);
    return leading + exponent;
}

} // namespace

NumberExtent numberExtent(std::string_view text)
{
    const auto isDigit = [&](std::size_t i) {
        return i < text.size() && text[i] >= '0' && text[i] <= '9';
    };
    NumberExtent extent;
    std::size_t pos = 0;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        ++pos;
    while (isDigit(pos)) {
        ++pos;
        ++extent.digits;
    }
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        while (isDigit(pos)) {
            ++pos;
            ++extent.digits;
        }
    }
    if (extent.digits == 0)
        return {};
    extent.length = pos;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        std::size_t exp = pos + 1;
        if (exp < text.size() && (text[exp] == '+' || text[exp] == '-'))
            ++exp;
        if (isDigit(exp)) {
            while (isDigit(exp))
                ++exp;
            extent.length = exp;
            extent.exponent = true;
        }
    }
    return extent;
}

bool readsAsWholeNumber(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return false;
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    return numberExtent(text).length == text.size();
}

double textToNumber(std::string_view text)
{
    std::size_t start = 0;
    while (start < text.size() && text[start] == ' ')
        ++start;
    const NumberExtent extent = numberExtent(text.substr(start));
    if (extent.length == 0)
        return 0.0;
    const std::size_t end = start + extent.length;
    const std::size_t digits = extent.digits;
    std::string_view number = text.substr(start, end - start);
    const bool negative = number.front() == '-';
    if (number.front() == '+' || number.front() == '-')
        number.remove_prefix(1);
    if (!extent.exponent && digits <= 15) {
        // Up to 15 digits and no exponent: the digits as an integer and a power of ten are
        // both exact, so one division gives the nearest double, as the full conversion does.
        std::uint64_t mantissa = 0;
        std::size_t decimals = 0;
        bool afterPoint = false;
        for (const char c : number) {
            if (c == '.') {
                afterPoint = true;
                continue;
            }
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
            decimals += afterPoint ? 1 : 0;
        }
        const double value = static_cast<double>(mantissa) / kExactPowersOfTen[decimals];
        return negative ? -value : value;
    }
    double value = 0.0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec == std::errc::result_out_of_range)
        value = decimalMagnitude(number) > 0 ? std::numeric_limits<double>::max() : 0.0;
    else if (result.ec != std::errc())
        value = 0.0;
    return negative ? -value : value;
}

namespace {

// The cleaned text of fieldTextToNumber, written out: the one route for long numbers and
// exponents. Kept out of line, so that its buffers do not weigh on the common route.
[[gnu::noinline]] double cleanedFieldTextToNumber(std::string_view text)
{
    std::size_t pos = text.find_first_not_of(' ');
    if (pos == std::string_view::npos)
        return 0.0;
    char buffer[128];
    std::string longText;
    char *cleaned = buffer;
    if (text.size() > sizeof buffer) {
        longText.resize(text.size());
        cleaned = longText.data();
    }
    std::size_t length = 0;
    // A sign may stand before the "$", as negative currency values are shown ("-$1,234.56").
    if (pos + 1 < text.size() && (text[pos] == '-' || text[pos] == '+') && text[pos + 1] == '$') {
        cleaned[length++] = text[pos];
        pos += 2;
    } else if (text[pos] == '$') {
        ++pos;
    }
    for (; pos < text.size(); ++pos) {
        if (text[pos] != ',')
            cleaned[length++] = text[pos];
    }
    return textToNumber(std::string_view(cleaned, length));
}

bool isSign(char c)
{
    return c == '-' || c == '+';
}

// Skips what may stand in front of the digits of a field text: spaces, one "$" and a sign in
// either order, and the commas and spaces that the cleaned text would drop or skip. Returns
// where the digits (or the point) should start; negative tells the sign.
const char *skipNumberStart(const char *pos, const char *end, bool &negative)
{
    while (pos != end && *pos == ' ')
        ++pos;
    if (pos == end)
        return end;
    if (isSign(*pos) && end - pos > 1 && pos[1] == '$') {
        negative = *pos == '-';
        return pos + 2;
    }
    if (*pos == '$')
        ++pos;
    // The spaces that textToNumber skips, now that the commas are gone.
    while (pos != end && (*pos == ' ' || *pos == ','))
        ++pos;
    if (pos != end && isSign(*pos))
        negative = *pos++ == '-';
    return pos;
}

// Digits with every "," skipped as if removed, up to the first other character: their value
// (wrapping when there are more than 19, which the caller reads another way), where they end and
// how many there are.
struct DigitRun
{
    std::uint64_t value;
    const char *end;
    int count;
};

DigitRun readDigits(const char *pos, const char *end, std::uint64_t value)
{
    const char *const start = pos;
    int commas = 0;
    for (; pos != end; ++pos) {
        const unsigned digit = static_cast<unsigned char>(*pos) - unsigned{'0'};
        if (digit < 10)
            value = value * 10 + digit;
        else if (digit == unsigned{','} - unsigned{'0'})
            ++commas;
        else
            break;
    }
    return {value, pos, static_cast<int>(pos - start) - commas};
}

} // namespace

double fieldTextToNumber(std::string_view text)
{
    bool wholeText = false;
    return fieldTextToNumber(text, wholeText);
}

double fieldTextToNumber(std::string_view text, bool &wholeText)
{
    const char *pos = text.data();
    const char *const end = pos + text.size();
    wholeText = pos == end;
    if (pos == end)
        return 0.0;
    // Field values are short and read often: the number is read straight from the text, every
    // "," skipped as if removed, for the common case of at most 15 digits and no exponent.
    bool negative = false;
    if (static_cast<unsigned char>(*pos) - unsigned{'0'} >= 10)
        pos = skipNumberStart(pos, end, negative);
    const DigitRun integer = readDigits(pos, end, 0);
    DigitRun all = integer;
    if (integer.end != end && *integer.end == '.')
        all = readDigits(integer.end + 1, end, integer.value);
    const int digits = integer.count + (all.end == integer.end ? 0 : all.count);
    if (digits == 0)
        return 0.0;
    if (digits > 15 || (all.end != end && (*all.end == 'e' || *all.end == 'E')))
        return cleanedFieldTextToNumber(text);
    // Up to 15 digits and no exponent: as textToNumber reads them. The mantissa is below 2^63,
    // so the signed conversion, one instruction, is exact.
    double value = static_cast<double>(static_cast<std::int64_t>(all.value));
    if (all.end != integer.end)
        value /= kExactPowersOfTen[static_cast<std::size_t>(all.count)];
    wholeText = all.end == end;
    return negative ? -value : value;
}

std::int32_t roundToInt32(double value)
{
    if (std::isnan(value))
        return 0;
    const double rounded = std::round(value);
    if (rounded >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (rounded <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(rounded);
}

} // namespace dorvane
