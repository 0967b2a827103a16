/*
 * Reads a date text by the given conventions: order, separator and month names. read() cuts the
 * text into three tokens, each a number or a month name along with the delimiters before it, then
 * hands them to namedDate if a month name occurred and to numericDate otherwise. Both decide which
 * token is the year, month and day and finish in makeDate, which checks the result. The
 * constructor prepares the lower-case names and lookup tables that matchMonth uses; text that does
 * not fit gives nullopt.
 */
#include "query/DateReader.h"

#include "document/Charset.h"
#include "query/TextMatch.h"

namespace dorvane {
namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Two-digit years fall in 1930-2029; four-digit years are taken as written.
std::optional<int> yearOf(int value, int digits)
{
    // 29 becomes 2029 and 30 becomes 1930. Three-digit years are refused below.
    if (digits == 1 || digits == 2)
        return value + (value < 30 ? 2000 : 1900);
    if (digits == 4)
        return value;
    return std::nullopt;
}

} // namespace

DateReader::DateReader(const DateConventions &conventions)
    : m_order(conventions.order)
    , m_separator(conventions.separator)
{
    // Full names take indices 0 to 11 and abbreviations 12 to 23, so matchMonth gets the month
    // from either as i % 12 + 1: index 13 is month 2.
    for (std::size_t i = 0; i < 12; ++i) {
        m_names[i] = toLowerCp1252(trimSpaces(conventions.monthNames[i]));
        m_names[i + 12] = toLowerCp1252(trimSpaces(conventions.monthAbbreviations[i]));
    }
    for (int b = 0; b < 256; ++b)
        m_lower[static_cast<std::size_t>(b)] = lowerByte(static_cast<char>(b));
    for (const std::string &name : m_names) {
        if (!name.empty())
            m_startsName[static_cast<unsigned char>(name.front())] = true;
    }
}

bool DateReader::isDelimiter(char c) const
{
    // A digit set as separator is ignored, since it would break up the numbers themselves.
    const bool conventionSeparator = m_separator != '\0' && c == m_separator && !isDigit(c);
    return c == ' ' || c == ',' || c == '/' || c == '-' || c == '.' || conventionSeparator;
}

// The longest month name at pos ignoring case (the first of equally long ones), looking at no
// more than 64 characters; {0, 0} when none matches.
std::pair<std::size_t, int> DateReader::matchMonth(std::string_view text, std::size_t pos) const
{
    const auto lower = [this](char c) { return m_lower[static_cast<unsigned char>(c)]; };
    // pos must lie inside the text; read() checks this before each call.
    const char first = lower(text[pos]);
    if (!m_startsName[static_cast<unsigned char>(first)])
        return {0, 0};
    const std::size_t available = std::min<std::size_t>(64, text.size() - pos);
    std::pair<std::size_t, int> best{0, 0};
    for (std::size_t i = 0; i < m_names.size(); ++i) {
        const std::string &name = m_names[i];
        // Only a strictly longer name replaces the best one, so "March" wins over "Mar". The test
        // against available keeps text[pos + k] within the text.
        if (name.empty() || name.front() != first || name.size() <= best.first ||
            name.size() > available)
            continue;
        std::size_t k = 1;
        while (k < name.size() && lower(text[pos + k]) == name[k])
            ++k;
        if (k == name.size())
            best = {name.size(), static_cast<int>(i % 12) + 1};
    }
    return best;
}

std::optional<Date> DateReader::read(std::string_view raw) const
{
    // Numbers and month names, delimiters between them and nowhere else, exactly three tokens.
    const std::string_view text = trimSpaces(raw);
    std::array<Token, 3> tokens;
    std::size_t count = 0;
    std::size_t pos = 0;
    bool named = false;
    while (pos < text.size()) {
        Token token;
        const std::size_t start = pos;
        while (pos < text.size() && isDelimiter(text[pos])) {
            if (matchMonth(text, pos).first > 0)
                break; // a month name may begin with a delimiter character
            ++pos;
        }
        token.before = text.substr(start, pos - start);
        // Delimiters at the end belong to no token, so "1.2.2020." is refused.
        if (pos >= text.size())
            return std::nullopt;
        // The first token must have no delimiter before it and each later one at least one:
        // "/1/2/2020" and "12March2020" both fail.
        if ((count == 0) != token.before.empty())
            return std::nullopt;
        // Refuses a fourth token before it could be written past the end of tokens.
        if (count == 3)
            return std::nullopt;
        const auto [length, month] = matchMonth(text, pos);
        if (length > 0) {
            // digits is not counted up for a name; namedDate recognises the month by digits being
            // 0.
            token.value = month;
            pos += length;
            named = true;
        } else if (isDigit(text[pos])) {
            while (pos < text.size() && isDigit(text[pos])) {
                // Stopping at four digits also keeps value at 9999 or below.
                if (++token.digits > 4)
                    return std::nullopt;
                token.value = token.value * 10 + (text[pos++] - '0');
            }
        } else {
            return std::nullopt;
        }
        tokens[count++] = token;
    }
    if (count != 3)
        return std::nullopt;
    return named ? namedDate(tokens) : numericDate(tokens);
}

namespace {

std::optional<Date> makeDate(std::optional<int> year, int month, int monthDigits, int day,
                             int dayDigits)
{
    // monthDigits has no lower limit because a month given by name arrives with 0 digits.
    if (!year || dayDigits < 1 || dayDigits > 2 || monthDigits > 2)
        return std::nullopt;
    const Date date{*year, month, day};
    if (!isValidDate(date))
        return std::nullopt;
    return date;
}

} // namespace

std::optional<Date> DateReader::numericDate(const std::array<Token, 3> &tokens) const
{
    const std::string_view firstSeparator = tokens[1].before;
    // Both separators must be the same single character, so "1/2-2020" and "1. 2. 2020" are
    // refused.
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
    // "3/4/21" is 3 April 2021 with order 2, 21 April 2003 with order 3, and 4 March 2021 with any
    // other order.
    if (m_order == 2)
        return makeDate(yearOf(c.value, c.digits), b.value, b.digits, a.value, a.digits);
    return makeDate(yearOf(c.value, c.digits), a.value, a.digits, b.value, b.digits);
}

std::optional<Date> DateReader::namedDate(const std::array<Token, 3> &tokens) const
{
    std::array<const Token *, 2> numbers{};
    std::size_t numberCount = 0;
    const Token *month = nullptr;
    for (const Token &token : tokens) {
        if (token.digits == 0) {
            // A second month name makes the text unreadable as a date.
            if (month != nullptr)
                return std::nullopt;
            month = &token;
        } else if (numberCount < 2) {
            numbers[numberCount++] = &token;
        }
    }
    if (month == nullptr || numberCount != 2)
        return std::nullopt;
    // The month may stand anywhere, as only the sequence of the two numbers counts. "4 March 21"
    // gives year 2021 and day 4, but with order 3 year 2004 and day 21. A three-digit number also
    // counts as long and is then refused by yearOf.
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
