#include "formats/Formats.h"

#include "common/Charset.h"
#include "formats/DateReader.h"
#include "formats/NumberText.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <limits>
#include <vector>

#if __has_include(<langinfo.h>)
#include <langinfo.h>
#define DORVANE_HAVE_LANGINFO 1
#endif

namespace dorvane {

namespace {

// ---------------------------------------------------------------------------------------------
// Writing dates

std::string twoDigits(int value)
{
    value = std::abs(value) % 100;
    return {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
}

std::string fourDigitYear(int year)
{
    std::string text = std::to_string(std::abs(year));
    if (text.size() < 4)
        text.insert(0, 4 - text.size(), '0');
    return text;
}

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month)
{
    static constexpr std::array<int, 12> days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : days[static_cast<std::size_t>(month - 1)];
}

// Days since 1970-01-01 (proleptic Gregorian), for the weekday that rarely used conversions need.
long long daysFromCivil(int year, int month, int day)
{
    year -= month <= 2 ? 1 : 0;
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const long long yearOfEra = year - era * 400;
    const long long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

std::tm toTm(const Date &date)
{
    std::tm tm{};
    tm.tm_year = date.year - 1900;
    tm.tm_mon = date.month - 1;
    tm.tm_mday = date.day;
    const long long days = daysFromCivil(date.year, date.month, date.day);
    tm.tm_wday = static_cast<int>(((days % 7) + 11) % 7); // 1970-01-01 was a Thursday
    tm.tm_yday = static_cast<int>(days - daysFromCivil(date.year, 1, 1));
    return tm;
}

const std::string &monthText(const std::array<std::string, 12> &names, int month)
{
    return names[static_cast<std::size_t>(std::clamp(month, 1, 12) - 1)];
}

// A strftime-like writer that takes the month names from the conventions, so that injected
// conventions are honoured and the result does not depend on the process locale.
std::string writeDatePattern(std::string_view pattern, const Date &date,
                             const DateConventions &conventions)
{
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%' || i + 1 >= pattern.size()) {
            out += pattern[i];
            continue;
        }
        ++i;
        char pad = '0';
        while (i < pattern.size() && std::strchr("-_0^#", pattern[i]) != nullptr) {
            pad = pattern[i] == '-' ? '\0' : pattern[i] == '_' ? ' ' : pad;
            ++i;
        }
        while (i < pattern.size() && (pattern[i] == 'E' || pattern[i] == 'O'))
            ++i;
        if (i >= pattern.size())
            break;
        const auto padded = [pad](int value, char defaultPad) {
            const char fill = pad == '0' ? defaultPad : pad;
            std::string text = std::to_string(value);
            if (text.size() < 2 && fill != '\0')
                text.insert(text.begin(), fill);
            return text;
        };
        switch (pattern[i]) {
        case 'd': out += padded(date.day, '0'); break;
        case 'e': out += padded(date.day, ' '); break;
        case 'm': out += padded(date.month, '0'); break;
        case 'y': out += twoDigits(date.year); break;
        case 'Y': out += fourDigitYear(date.year); break;
        case 'C': out += twoDigits(date.year / 100); break;
        case 'b':
        case 'h': out += monthText(conventions.monthAbbreviations, date.month); break;
        case 'B': out += monthText(conventions.monthNames, date.month); break;
        case 'D':
        case 'x': out += writeDatePattern("%m/%d/%y", date, conventions); break;
        case 'F': out += writeDatePattern("%Y-%m-%d", date, conventions); break;
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case '%': out += '%'; break;
        default: {
            // Weekdays, day of the year and the like: the C library writes them.
            const std::tm tm = toTm(date);
            const char single[3] = {'%', pattern[i], '\0'};
            char buffer[128];
            const std::size_t length = std::strftime(buffer, sizeof buffer, single, &tm);
            out.append(buffer, length);
            break;
        }
        }
    }
    return out;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// ---------------------------------------------------------------------------------------------
// Conventions

int detectDateOrder(std::string_view written, const DateConventions &conventions)
{
    const DateReader months(conventions);
    constexpr std::size_t none = std::string_view::npos;
    std::size_t dayAt = none;
    std::size_t monthAt = none;
    std::size_t yearAt = none;
    const auto note = [](std::size_t &slot, std::size_t pos) {
        if (slot == none)
            slot = pos;
    };
    for (std::size_t pos = 0; pos < written.size();) {
        if (isDigit(written[pos])) {
            const std::size_t start = pos;
            while (pos < written.size() && isDigit(written[pos]))
                ++pos;
            const std::string_view number = written.substr(start, pos - start);
            if (number == "31")
                note(dayAt, start);
            else if (number == "12")
                note(monthAt, start);
            else if (number == "1995" || number == "95")
                note(yearAt, start);
            continue;
        }
        const DateReader::MonthName name = months.monthNameAt(written.substr(pos));
        if (name.length > 0 && name.month == 12) {
            note(monthAt, pos);
            pos += name.length;
        } else {
            ++pos;
        }
    }
    if (dayAt == none || monthAt == none || yearAt == none)
        return 0;
    if (monthAt < dayAt && dayAt < yearAt)
        return 1;
    if (dayAt < monthAt && monthAt < yearAt)
        return 2;
    if (yearAt < monthAt && monthAt < dayAt)
        return 3;
    return 0;
}

#ifdef DORVANE_HAVE_LANGINFO
// Locale texts arrive in the locale's character set; the program works in Windows-1252.
std::string localeText(nl_item item, bool utf8)
{
    const char *text = nl_langinfo(item);
    if (text == nullptr)
        return {};
    return utf8 ? utf8ToCp1252(text).text : std::string(text);
}
#endif

// ---------------------------------------------------------------------------------------------
// Numbers

NumberPattern parseNumberPattern(std::string_view pattern)
{
    NumberPattern result;
    const auto isPlaceholder = [](char c) { return c == '#' || c == '0' || c == ',' || c == '.'; };
    // The patterns hold their literals in one run in front of the digits and one after them.
    const auto first = std::find_if(pattern.begin(), pattern.end(), isPlaceholder);
    const auto last = std::find_if(pattern.rbegin(), pattern.rend(), isPlaceholder).base();
    result.prefix = pattern.substr(0, static_cast<std::size_t>(first - pattern.begin()));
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

DecimalDigits decimalDigits(double magnitude)
{
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t e = text.find('e');
    std::string mantissa;
    for (const char c : text.substr(0, e)) {
        if (c != '.')
            mantissa += c;
    }
    int exponent = 0;
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(),
                    exponent);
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
    if (digits.integer == "0")
        digits.integer.clear();
    return digits;
}

// Rounds to the given number of decimals, halves away from zero (on the magnitude).
void roundDecimals(DecimalDigits &digits, int decimals)
{
    const auto keep = static_cast<std::size_t>(decimals);
    if (digits.fraction.size() <= keep)
        return;
    const bool up = digits.fraction[keep] >= '5';
    digits.fraction.resize(keep);
    if (!up)
        return;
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
    digits.integer.insert(digits.integer.begin(), '1');
}

std::string groupThousands(const std::string &integer)
{
    std::string out;
    for (std::size_t i = 0; i < integer.size(); ++i) {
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

// The shortest decimal form of a magnitude as digits / 10^decimals, found only when it has
// fewer than 16 digits: then it is exactly what the shortest round-trip text spells, because
// decimals that close together are never both within half a unit of the same double.
struct ShortDecimal
{
    std::uint64_t digits = 0;
    int decimals = 0;
};

std::optional<ShortDecimal> shortDecimal(double magnitude)
{
    for (int decimals = 0; decimals < static_cast<int>(kPowersOfTen.size()); ++decimals) {
        const double scaled = magnitude * kPowersOfTen[static_cast<std::size_t>(decimals)];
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

std::optional<std::string> applyNumberPatternQuickly(const NumberPattern &pattern, double value)
{
    const auto decimal = shortDecimal(std::fabs(value));
    std::string text;
    if (!decimal || !writeNumberQuickly(text, pattern, value < 0, *decimal))
        return std::nullopt;
    return text;
}

} // namespace

// ---------------------------------------------------------------------------------------------

DateConventions DateConventions::fromSystem()
{
    DateConventions conventions;
#ifdef DORVANE_HAVE_LANGINFO
    const char *codeset = nl_langinfo(CODESET);
    const bool utf8 = codeset != nullptr &&
                      (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
    std::string pattern = localeText(D_FMT, utf8);
    if (pattern.empty())
        pattern = "%m/%d/%y";
    static constexpr std::array<nl_item, 12> fullItems{MON_1, MON_2, MON_3, MON_4,  MON_5,  MON_6,
                                                       MON_7, MON_8, MON_9, MON_10, MON_11, MON_12};
    static constexpr std::array<nl_item, 12> shortItems{ABMON_1, ABMON_2,  ABMON_3,  ABMON_4,
                                                        ABMON_5, ABMON_6,  ABMON_7,  ABMON_8,
                                                        ABMON_9, ABMON_10, ABMON_11, ABMON_12};
    std::array<std::string, 12> names = conventions.monthNames;
    std::array<std::string, 12> abbreviations = conventions.monthAbbreviations;
    for (std::size_t i = 0; i < 12; ++i) {
        if (std::string name = localeText(fullItems[i], utf8); !name.empty())
            names[i] = std::move(name);
        if (std::string name = localeText(shortItems[i], utf8); !name.empty())
            abbreviations[i] = std::move(name);
    }
    return fromShortDate(pattern, names, abbreviations);
#else
    return fromShortDate("%m/%d/%y", conventions.monthNames, conventions.monthAbbreviations);
#endif
}

DateConventions DateConventions::fromShortDate(std::string_view shortDatePattern,
                                               const std::array<std::string, 12> &names,
                                               const std::array<std::string, 12> &abbreviations)
{
    DateConventions conventions;
    conventions.shortDatePattern = std::string(shortDatePattern);
    conventions.monthNames = names;
    conventions.monthAbbreviations = abbreviations;
    conventions.separator = detectDateSeparator(shortDateText(dorvane::today(), conventions));
    const std::string lastDayOf1995 = shortDateText(Date{1995, 12, 31}, conventions);
    conventions.order = detectDateOrder(lastDayOf1995, conventions);
    return conventions;
}

char detectDateSeparator(std::string_view shortDate)
{
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    for (std::size_t i = 0; i < shortDate.size(); ++i) {
        const char c = shortDate[i];
        const auto code = static_cast<unsigned char>(c);
        if (!((code > 0 && code < '0') || (code > '9' && code < 255)))
            continue;
        // A space that starts a number (" 3/01/27", "03/ 1/27") pads the number's width; a
        // space after a number ("31 Dec 1995") separates.
        const bool startsNumber = i + 1 < shortDate.size() && isDigit(shortDate[i + 1]);
        const bool followsNumber = i > 0 && isDigit(shortDate[i - 1]);
        if (c == ' ' && startsNumber && !followsNumber)
            continue;
        return c;
    }
    return '\0';
}

namespace {

thread_local std::optional<LocalTime> fixedClock;

} // namespace

LocalTime localNow()
{
    if (fixedClock)
        return *fixedClock;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#if defined(_WIN32)
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    return LocalTime{Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday}, local.tm_hour,
                     local.tm_min};
}

Date today()
{
    return localNow().date;
}

ScopedClock::ScopedClock(LocalTime moment)
    : m_previous(fixedClock)
{
    fixedClock = moment;
}

ScopedClock::~ScopedClock()
{
    fixedClock = m_previous;
}

bool isValidDate(const Date &date)
{
    return date.year >= 1 && date.year <= 9999 && date.month >= 1 && date.month <= 12 &&
           date.day >= 1 && date.day <= daysInMonth(date.year, date.month);
}

std::optional<Date> readDate(std::string_view text, const DateConventions &conventions)
{
    return DateReader(conventions).read(text);
}

std::string formatDate(int style, const Date &date, const DateConventions &conventions)
{
    const int order = conventions.order >= 1 && conventions.order <= 3 ? conventions.order : 1;
    // Without a separator the numeric styles would run the numbers together unreadably.
    const std::string sep(1, conventions.separator != '\0' ? conventions.separator : '/');
    const std::string &name = monthText(conventions.monthNames, date.month);
    const std::string &abbreviation = monthText(conventions.monthAbbreviations, date.month);
    const std::string d = std::to_string(date.day);
    const std::string dd = twoDigits(date.day);
    const std::string mm = twoDigits(date.month);
    const std::string yyyy = fourDigitYear(date.year);
    const std::string yy = twoDigits(date.year);
    switch (style) {
    case 1:
        return order == 1   ? name + " " + d + ", " + yyyy
               : order == 2 ? d + " " + name + ", " + yyyy
                            : yyyy + " " + name + " " + d;
    case 2:
        return order == 1   ? abbreviation + " " + dd + " " + yyyy
               : order == 2 ? dd + " " + abbreviation + " " + yyyy
                            : yyyy + " " + abbreviation + " " + dd;
    case 3:
        return order == 1   ? abbreviation + " " + d + " " + yy
               : order == 2 ? d + " " + abbreviation + " " + yy
                            : yy + " " + abbreviation + " " + d;
    case 4:
        return order == 1   ? mm + sep + dd + sep + yyyy
               : order == 2 ? dd + sep + mm + sep + yyyy
                            : yyyy + sep + mm + sep + dd;
    default:
        return order == 1   ? mm + sep + dd + sep + yy
               : order == 2 ? dd + sep + mm + sep + yy
                            : yy + sep + mm + sep + dd;
    }
}

std::string formatDate(int style, std::string_view text, const DateConventions &conventions)
{
    if (conventions.order < 1 || conventions.order > 3 || style < 1 || style > 5)
        return std::string(text);
    const std::optional<Date> date = readDate(text, conventions);
    if (!date)
        return std::string(text);
    return formatDate(style, *date, conventions);
}

std::string shortDateText(const Date &date, const DateConventions &conventions)
{
    return writeDatePattern(conventions.shortDatePattern, date, conventions);
}

std::string formatNumber(int formatCode, int digits, std::string_view text)
{
    if (formatCode < 1 || formatCode > 5)
        return std::string(text);
    return formatNumberValue(formatCode, digits, fieldTextToNumber(text));
}

std::string formatNumberValue(int formatCode, int digits, double value)
{
    if (!std::isfinite(value))
        value = 0.0;
    if (const auto settings = numberPatternSettings(formatCode, digits)) {
        if (auto text = applyNumberPatternQuickly(*settings, value))
            return std::move(*text);
    }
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
    const double magnitude = static_cast<double>(significand) /
                             kPowersOfTen[static_cast<std::size_t>(std::clamp(decimals, 0, 15))];
    text = formatNumberValue(m_formatCode, m_digits, negative ? -magnitude : magnitude);
}

std::string_view numberFormatCaption(int formatCode)
{
    switch (formatCode) {
    case 1: return "Currency     ";
    case 2: return "Fixed";
    case 3: return "Leading Zeros";
    case 4: return "Commas";
    case 5: return "Incremental";
    default: return {};
    }
}

std::string_view pictureFormatCaption(int formatCode)
{
    switch (formatCode) {
    case 1: return "Small Size   ";
    case 2: return "Medium-Small ";
    case 3: return "Medium       ";
    case 4: return "Medium-Large ";
    case 5: return "Large        ";
    default: return {};
    }
}

double pictureHeight(int formatCode)
{
    switch (formatCode) {
    case 1: return 0.5;
    case 2: return 1.25;
    case 3: return 2.0;
    case 4: return 3.0;
    case 5: return 4.0;
    default: return 2.0;
    }
}

} // namespace dorvane
