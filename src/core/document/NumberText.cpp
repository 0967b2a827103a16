#include "document/NumberText.h"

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

std::string realToText(float value)
{
    if (!std::isfinite(value))
        value = 0.0f;
    if (value == 0.0f)
        value = 0.0f; // no "-0"
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    std::string digits(buffer, result.ptr);
    const bool negative = !digits.empty() && digits.front() == '-';
    if (negative)
        digits.erase(digits.begin());
    if (digits.find('.') != std::string::npos) {
        while (digits.back() == '0')
            digits.pop_back();
        if (digits.back() == '.')
            digits.pop_back();
    }
    if (digits.size() > 1 && digits[0] == '0' && digits[1] == '.')
        digits.erase(digits.begin());
    return (negative ? "-" : " ") + digits;
}

namespace {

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
        static constexpr std::array<double, 16> powers{
            1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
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
        const double value = static_cast<double>(mantissa) / powers[decimals];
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
// exponents.
double cleanedFieldTextToNumber(std::string_view text, std::size_t pos)
{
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

} // namespace

double fieldTextToNumber(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return 0.0;
    // Field values are short and read often: the number is read straight from the text, every
    // "," skipped as if removed, for the common case of at most 15 digits and no exponent.
    std::size_t pos = first;
    const std::size_t size = text.size();
    char sign = 0;
    if (pos + 1 < size && (text[pos] == '-' || text[pos] == '+') && text[pos + 1] == '$') {
        sign = text[pos];
        pos += 2;
    } else {
        if (text[pos] == '$')
            ++pos;
        // The spaces that textToNumber skips, now that the commas are gone.
        while (pos < size && (text[pos] == ' ' || text[pos] == ','))
            ++pos;
        if (pos < size && (text[pos] == '-' || text[pos] == '+'))
            sign = text[pos++];
    }
    // Digits with every "," skipped, one point among them; c is the character that ends them.
    std::uint64_t mantissa = 0;
    std::size_t digits = 0;
    std::size_t decimals = 0;
    bool afterPoint = false;
    char c = '\0';
    for (; pos < size; ++pos) {
        c = text[pos];
        if (c >= '0' && c <= '9') {
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
            ++digits;
            decimals += afterPoint ? 1 : 0;
        } else if (c == '.' && !afterPoint) {
            afterPoint = true;
        } else if (c != ',') {
            break;
        }
    }
    if (pos == size)
        c = '\0';
    if (digits == 0)
        return 0.0;
    if (digits > 15 || c == 'e' || c == 'E')
        return cleanedFieldTextToNumber(text, first);
    // Up to 15 digits and no exponent: as textToNumber reads them.
    static constexpr std::array<double, 16> powers{1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const double value = static_cast<double>(mantissa) / powers[decimals];
    return sign == '-' ? -value : value;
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
