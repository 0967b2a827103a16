#include "document/NumberText.h"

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

double textToNumber(std::string_view text)
{
    std::size_t pos = 0;
    while (pos < text.size() && text[pos] == ' ')
        ++pos;
    const std::size_t start = pos;
    const auto isDigit = [&](std::size_t i) {
        return i < text.size() && text[i] >= '0' && text[i] <= '9';
    };
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        ++pos;
    std::size_t digits = 0;
    while (isDigit(pos)) {
        ++pos;
        ++digits;
    }
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        while (isDigit(pos)) {
            ++pos;
            ++digits;
        }
    }
    if (digits == 0)
        return 0.0;
    std::size_t end = pos;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        std::size_t exp = pos + 1;
        if (exp < text.size() && (text[exp] == '+' || text[exp] == '-'))
            ++exp;
        if (isDigit(exp)) {
            while (isDigit(exp))
                ++exp;
            end = exp;
        }
    }
    std::string_view number = text.substr(start, end - start);
    const bool negative = number.front() == '-';
    if (number.front() == '+' || number.front() == '-')
        number.remove_prefix(1);
    double value = 0.0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec == std::errc::result_out_of_range)
        value = std::numeric_limits<double>::max();
    else if (result.ec != std::errc())
        value = 0.0;
    return negative ? -value : value;
}

double fieldTextToNumber(std::string_view text)
{
    std::string cleaned;
    cleaned.reserve(text.size());
    std::size_t pos = text.find_first_not_of(' ');
    if (pos == std::string_view::npos)
        return 0.0;
    if (text[pos] == '$')
        ++pos;
    for (; pos < text.size(); ++pos) {
        if (text[pos] != ',')
            cleaned += text[pos];
    }
    return textToNumber(cleaned);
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
