#include "formats/DateReader.h"

#include "common/Charset.h"

#include <algorithm>

namespace dorvane {
namespace {

// The lower-case form of every Windows-1252 character, as toLowerCp1252 writes it.
constexpr std::array<char, 256> kLowerCp1252 = [] {
    std::array<char, 256> table{};
    for (int b = 0; b < 256; ++b) {
        int lower = b;
        if ((b >= 'A' && b <= 'Z') || (b >= 0xC0 && b <= 0xDE && b != 0xD7))
            lower = b + 0x20;
        else if (b == 0x8A || b == 0x8C || b == 0x8E)
            lower = b + 0x10;
        else if (b == 0x9F)
            lower = 0xFF;
        table[static_cast<std::size_t>(b)] = static_cast<char>(lower);
    }
    return table;
}();

char lowerCp1252(char c)
{
    return kLowerCp1252[static_cast<unsigned char>(c)];
}

// Names rarely have spaces at either end; those that have are trimmed as usual.
std::string_view trimmedName(std::string_view name)
{
    if (name.empty() || (name.front() != ' ' && name.back() != ' '))
        return name;
    return trimSpaces(name);
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Two-digit years fall in 1930-2029; four-digit years are taken as written.
std::optional<int> yearOf(int value, int digits)
{
    if (digits == 1 || digits == 2)
        return value + (value < 30 ? 2000 : 1900);
    if (digits == 4)
        return value;
    return std::nullopt;
}

std::optional<Date> makeDate(std::optional<int> year, int month, int monthDigits, int day,
                             int dayDigits)
{
    if (!year || dayDigits < 1 || dayDigits > 2 || monthDigits > 2)
        return std::nullopt;
    const Date date{*year, month, day};
    if (!isValidDate(date))
        return std::nullopt;
    return date;
}

// A number (digits > 0) or a month name (digits 0) of a date read in one pass.
struct QuickToken
{
    int value = 0;
    int digits = 0;
};

// yearOf for a number read in one pass; 0, which no valid date has, when it is no year.
int quickYear(QuickToken year)
{
    if (year.digits <= 2)
        return year.value + (year.value < 30 ? 2000 : 1900);
    return year.digits == 4 ? year.value : 0;
}

// makeDate for a year from quickYear, a month 1..12 and a day of one or two digits, with the
// calendar checked here rather than by a call.
std::optional<Date> quickDate(int year, int month, int day)
{
    static constexpr std::array<int, 13> kDays{0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1 || day < 1)
        return std::nullopt;
    if (day > kDays[static_cast<std::size_t>(month)]) {
        const bool leapDay =
            month == 2 && day == 29 && (year % 4 == 0 && (year % 100 != 0 || year % 400 == 0));
        if (!leapDay)
            return std::nullopt;
    }
    return Date{year, month, day};
}

} // namespace

DateReader::DateReader(const DateConventions &conventions)
    : m_order(conventions.order)
    , m_separator(conventions.separator)
{
    // The lower-case forms of the delimiters and of the digits: a name holding one is not plain.
    std::array<bool, 256> notPlain{};
    for (int b = 0; b < 256; ++b) {
        const auto c = static_cast<char>(b);
        const bool conventionSeparator = m_separator != '\0' && c == m_separator && !isDigit(c);
        const bool delimiter =
            c == ' ' || c == ',' || c == '/' || c == '-' || c == '.' || conventionSeparator;
        m_delimiter[static_cast<std::size_t>(b)] = delimiter;
        if (delimiter || isDigit(c))
            notPlain[static_cast<unsigned char>(lowerCp1252(c))] = true;
    }
    m_firstName.fill(kNoName);
    m_nextName.fill(kNoName);
    std::array<std::uint8_t, 256> lastName;
    std::size_t used = 0;
    for (std::size_t i = 0; i < kNames; ++i) {
        const std::string_view name = trimmedName(i < 12 ? conventions.monthNames[i]
                                                         : conventions.monthAbbreviations[i - 12]);
        if (name.empty() || name.size() > kLongestName)
            continue;
        m_start[i] = static_cast<std::uint16_t>(used);
        m_size[i] = static_cast<std::uint8_t>(name.size());
        for (const char c : name) {
            const char lower = lowerCp1252(c);
            m_text[used++] = lower;
            m_plainNames = m_plainNames && !notPlain[static_cast<unsigned char>(lower)];
        }
        // Appended to the chain of its first character, which keeps the chain in index order.
        const auto first = static_cast<unsigned char>(lowerCp1252(name[0]));
        if (m_firstName[first] == kNoName)
            m_firstName[first] = static_cast<std::uint8_t>(i);
        else
            m_nextName[lastName[first]] = static_cast<std::uint8_t>(i);
        lastName[first] = static_cast<std::uint8_t>(i);
    }
}

std::string_view DateReader::name(std::size_t i) const
{
    return {m_text.data() + m_start[i], m_size[i]};
}

bool DateReader::isDelimiter(char c) const
{
    return m_delimiter[static_cast<unsigned char>(c)];
}

bool DateReader::mayStartName(char c) const
{
    return m_firstName[static_cast<unsigned char>(lowerCp1252(c))] != kNoName;
}

DateReader::MonthName DateReader::monthNameAt(std::string_view text) const
{
    MonthName best;
    if (text.empty())
        return best;
    const std::size_t available = std::min(kLongestName, text.size());
    // Only the names that begin with the text's first character, in index order.
    for (std::uint8_t i = m_firstName[static_cast<unsigned char>(lowerCp1252(text[0]))];
         i != kNoName; i = m_nextName[i]) {
        const std::size_t size = m_size[i];
        if (size <= best.length || size > available)
            continue;
        const std::string_view candidate = name(i);
        std::size_t k = 1;
        while (k < size && lowerCp1252(text[k]) == lowerCp1252(candidate[k]))
            ++k;
        if (k == size)
            best = {size, static_cast<int>(i % 12) + 1};
    }
    return best;
}

std::optional<Date> DateReader::read(std::string_view text) const
{
    return m_plainNames ? readPlainly(text) : readWithoutShortcuts(text);
}

std::optional<Date> DateReader::readPlainly(std::string_view text) const
{
    const char *pos = text.data();
    const char *end = pos + text.size();
    while (pos != end && *pos == ' ')
        ++pos;
    while (end != pos && end[-1] == ' ')
        --end;
    // The end of the number or month name at pos (not at the end), or nullptr when there is
    // neither. A name is the whole run of non-delimiters or none; a number has up to 4 digits.
    const auto readToken = [this, end](const char *at, QuickToken &token) -> const char * {
        if (isDigit(*at)) {
            // Unsigned, so that a long run of digits wraps harmlessly before it is refused.
            const char *start = at;
            unsigned value = static_cast<unsigned char>(*at++) - '0';
            unsigned digit = 0;
            while (at != end && (digit = static_cast<unsigned char>(*at) - '0') < 10) {
                value = value * 10 + digit;
                ++at;
            }
            token = {static_cast<int>(value), static_cast<int>(at - start)};
            return at - start > 4 ? nullptr : at;
        }
        const auto left = static_cast<std::size_t>(end - at);
        for (std::uint8_t i = m_firstName[static_cast<unsigned char>(lowerCp1252(*at))];
             i != kNoName; i = m_nextName[i]) {
            const std::size_t size = m_size[i];
            if (size > left || (size < left && !isDelimiter(at[size])))
                continue;
            const char *candidate = m_text.data() + m_start[i];
            std::size_t k = 1;
            while (k < size && lowerCp1252(at[k]) == candidate[k])
                ++k;
            if (k == size) {
                token = {i < 12 ? i + 1 : i - 11, 0};
                return at + size;
            }
        }
        return nullptr;
    };
    // The end of the delimiters at pos, or nullptr when there are none or nothing follows them.
    const auto readDelimiters = [this, end](const char *at) -> const char * {
        const char *start = at;
        while (at != end && isDelimiter(*at))
            ++at;
        return at == start || at == end ? nullptr : at;
    };
    QuickToken a;
    QuickToken b;
    QuickToken c;
    const char *firstStart = nullptr;
    const char *secondStart = nullptr;
    if (pos == end || (firstStart = readToken(pos, a)) == nullptr ||
        (pos = readDelimiters(firstStart)) == nullptr ||
        (secondStart = readToken(pos, b)) == nullptr)
        return std::nullopt;
    const std::string_view first(firstStart, static_cast<std::size_t>(pos - firstStart));
    if ((pos = readDelimiters(secondStart)) == nullptr)
        return std::nullopt;
    const std::string_view second(secondStart, static_cast<std::size_t>(pos - secondStart));
    if (readToken(pos, c) != end)
        return std::nullopt;
    if (a.digits != 0 && b.digits != 0 && c.digits != 0) {
        const char separator = first[0];
        if (first.size() != 1 || second != first ||
            (separator != m_separator && separator != '/' && separator != '-' && separator != '.'))
            return std::nullopt;
        // A leading four-digit year is unmistakable.
        const bool yearFirst = a.digits == 4 || m_order == 3;
        const QuickToken &year = yearFirst ? a : c;
        const QuickToken &month = yearFirst || m_order == 2 ? b : a;
        const QuickToken &day = yearFirst ? c : m_order == 2 ? a : b;
        if (month.digits > 2 || month.value < 1 || month.value > 12 || day.digits > 2)
            return std::nullopt;
        return quickDate(quickYear(year), month.value, day.value);
    }
    if ((a.digits == 0) + (b.digits == 0) + (c.digits == 0) != 1)
        return std::nullopt;
    const QuickToken &month = a.digits == 0 ? a : b.digits == 0 ? b : c;
    const QuickToken &early = a.digits == 0 ? b : a;
    const QuickToken &late = c.digits == 0 ? b : c;
    const bool earlyLong = early.digits > 2;
    const bool lateLong = late.digits > 2;
    // A four-digit number is the year; otherwise the order decides which number it is.
    const bool yearFirst = earlyLong || (!lateLong && m_order == 3);
    const QuickToken &day = yearFirst ? late : early;
    if (day.digits > 2)
        return std::nullopt;
    return quickDate(quickYear(yearFirst ? early : late), month.value, day.value);
}

std::optional<Date> DateReader::readWithoutShortcuts(std::string_view raw) const
{
    // Numbers and month names, delimiters between them and nowhere else, exactly three tokens.
    const std::string_view text = trimSpaces(raw);
    // A date starts with a digit or a month name; most other texts end here.
    if (text.empty() || (!isDigit(text[0]) &&
                         m_firstName[static_cast<unsigned char>(lowerCp1252(text[0]))] == kNoName))
        return std::nullopt;
    Tokens tokens;
    std::size_t count = 0;
    std::size_t pos = 0;
    bool named = false;
    while (pos < text.size()) {
        Token token;
        const std::size_t start = pos;
        while (pos < text.size() && isDelimiter(text[pos])) {
            if (mayStartName(text[pos]) && monthNameAt(text.substr(pos)).length > 0)
                break; // a month name may begin with a delimiter character
            ++pos;
        }
        token.before = text.substr(start, pos - start);
        if (pos >= text.size() || (count == 0) != token.before.empty() || count == tokens.size())
            return std::nullopt;
        if (const MonthName name =
                mayStartName(text[pos]) ? monthNameAt(text.substr(pos)) : MonthName{};
            name.length > 0) {
            token.value = name.month;
            pos += name.length;
            named = true;
        } else if (isDigit(text[pos])) {
            while (pos < text.size() && isDigit(text[pos])) {
                if (++token.digits > 4)
                    return std::nullopt;
                token.value = token.value * 10 + (text[pos++] - '0');
            }
        } else {
            return std::nullopt;
        }
        tokens[count++] = token;
    }
    if (count != tokens.size())
        return std::nullopt;
    return named ? namedDate(tokens) : numericDate(tokens);
}

std::optional<Date> DateReader::numericDate(const Tokens &tokens) const
{
    const std::string_view firstSeparator = tokens[1].before;
    if (firstSeparator.size() != 1 || tokens[2].before != firstSeparator)
        return std::nullopt;
    const char separator = firstSeparator[0];
    if (separator != m_separator && separator != '/' && separator != '-' && separator != '.')
        return std::nullopt;
    const Token &a = tokens[0];
    const Token &b = tokens[1];
    const Token &c = tokens[2];
    if (a.digits == 4 || m_order == 3) // a leading four-digit year is unmistakable
        return makeDate(yearOf(a.value, a.digits), b.value, b.digits, c.value, c.digits);
    if (m_order == 2)
        return makeDate(yearOf(c.value, c.digits), b.value, b.digits, a.value, a.digits);
    return makeDate(yearOf(c.value, c.digits), a.value, a.digits, b.value, b.digits);
}

std::optional<Date> DateReader::namedDate(const Tokens &tokens) const
{
    std::array<const Token *, 2> numbers{};
    std::size_t numberCount = 0;
    const Token *month = nullptr;
    for (const Token &token : tokens) {
        if (token.digits == 0) {
            if (month != nullptr)
                return std::nullopt;
            month = &token;
        } else if (numberCount < numbers.size()) {
            numbers[numberCount++] = &token;
        }
    }
    if (month == nullptr || numberCount != 2)
        return std::nullopt;
    const bool firstLong = numbers[0]->digits > 2;
    const bool secondLong = numbers[1]->digits > 2;
    if (firstLong && secondLong)
        return std::nullopt;
    // A four-digit number is the year; otherwise the order decides which number it is.
    const bool yearFirst = firstLong || (!secondLong && m_order == 3);
    const Token &year = *numbers[yearFirst ? 0 : 1];
    const Token &day = *numbers[yearFirst ? 1 : 0];
    return makeDate(yearOf(year.value, year.digits), month->value, month->digits, day.value,
                    day.digits);
}

} // namespace dorvane
