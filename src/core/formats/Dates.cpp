/*
 * Turns dates into text and works out how a short-date pattern arranges its parts. The pattern and
 * month names are the source: fromShortDate renders sample dates with them through
 * writeDatePattern, then scans the results for the separator and the order of day, month and year.
 * Those two values steer the numbered styles of formatDate, whose text overload first reads the
 * date through DateReader. Order codes are 1 for month-day-year, 2 for day-month-year, 3 for
 * year-month-day and 0 for undetermined.
 */
#include "formats/Formats.h"

#include "formats/DateReader.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace dorvane {

namespace {

std::string twoDigits(int value)
{
    // The sign goes before the remainder is taken, since a negative remainder would produce
    // characters below '0'. 1995 gives "95" and 2005 gives "05".
    value = std::abs(value) % 100;
    return {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
}

std::string fourDigitYear(int year)
{
    std::string text = std::to_string(std::abs(year));
    // Year 95 becomes "0095"; longer years keep all their digits.
    if (text.size() < 4)
        text.insert(0, 4 - text.size(), '0');
    return text;
}

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must be 1..12, because month - 1 indexes the table unchecked.
int daysInMonth(int year, int month)
{
    static constexpr std::array<int, 12> days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : days[static_cast<std::size_t>(month - 1)];
}

// Days since 1970-01-01 (proleptic Gregorian), for the weekday that rarely used conversions need.
long long daysFromCivil(int year, int month, int day)
{
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the end. 1970-01-01 becomes year 1969 with era 4, yearOfEra 369, dayOfYear 306
    // and dayOfEra 135080; 4 * 146097 + 135080 - 719468 is 0.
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
    // days % 7 lies in -6..6, so adding 11 (Thursday's 4 plus a full week) keeps the sum positive
    // for dates before 1970. Day 0 gives 4, day -1 gives 3, a Wednesday.
    tm.tm_wday = static_cast<int>(((days % 7) + 11) % 7); // 1970-01-01 was a Thursday
    tm.tm_yday = static_cast<int>(days - daysFromCivil(date.year, 1, 1));
    return tm;
}

const std::string &monthText(const std::array<std::string, 12> &names, int month)
{
    // An out-of-range month takes the name of January or December instead of indexing past the
    // array.
    return names[static_cast<std::size_t>(std::clamp(month, 1, 12) - 1)];
}

// A strftime-like writer that takes the month names from the conventions, so that injected
// conventions are honoured and the result does not depend on the process locale.
std::string writeDatePattern(std::string_view pattern, const Date &date,
                             const DateConventions &conventions)
{
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // A '%' that ends the pattern has no conversion after it and is copied as it stands.
        if (pattern[i] != '%' || i + 1 >= pattern.size()) {
            out += pattern[i];
            continue;
        }
        ++i;
        char pad = '0';
        while (i < pattern.size() && std::strchr("-_0^#", pattern[i]) != nullptr) {
            // '-' removes padding and '_' pads with a space; the other flags are skipped and leave
            // pad unchanged.
            pad = pattern[i] == '-' ? '\0' : pattern[i] == '_' ? ' ' : pad;
            ++i;
        }
        while (i < pattern.size() && (pattern[i] == 'E' || pattern[i] == 'O'))
            ++i;
        // A pattern that ends within flags or modifiers writes nothing for that last conversion.
        if (i >= pattern.size())
            break;
        const auto padded = [pad](int value, char defaultPad) {
            // A pad still at '0' defers to the conversion's own default. For day 5, %d gives "05",
            // %e gives " 5" and %-d gives "5".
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
        // The nested patterns contain only plain conversions, so the recursion ends after one
        // level.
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
            // strftime returns 0 when the text is empty or does not fit, and the append then adds
            // nothing.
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

// Expects 31 December 1995 already written out and finds each part by its value. In "31.12.95" the
// day is at 0, the month at 3 and the year at 6, which gives order 2.
int detectDateOrder(std::string_view written, const DateConventions &conventions)
{
    const DateReader months(conventions);
    constexpr std::size_t none = std::string_view::npos;
    std::size_t dayAt = none;
    std::size_t monthAt = none;
    std::size_t yearAt = none;
    const auto note = [](std::size_t &slot, std::size_t pos) {
        // The first occurrence of a part fixes its position; repeats are ignored.
        if (slot == none)
            slot = pos;
    };
    for (std::size_t pos = 0; pos < written.size();) {
        if (isDigit(written[pos])) {
            const std::size_t start = pos;
            // Whole digit runs are compared, so the "12" inside "1231" does not count as a month.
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
    // All three parts must be found, and an arrangement such as year-day-month also ends in 0.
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

} // namespace

DateConventions DateConventions::fromShortDate(std::string_view shortDatePattern,
                                               const std::array<std::string, 12> &names,
                                               const std::array<std::string, 12> &abbreviations)
{
    // The pattern and names must be set before either detection, because both render a date from
    // them and the order detection also looks up month names.
    DateConventions conventions;
    conventions.shortDatePattern = std::string(shortDatePattern);
    conventions.monthNames = names;
    conventions.monthAbbreviations = abbreviations;
    conventions.separator = detectDateSeparator(shortDateText(dorvane::today(), conventions));
    // Day 31, month 12 and year 95 are all different, so no number can be mistaken for another
    // part.
    const std::string lastDayOf1995 = shortDateText(Date{1995, 12, 31}, conventions);
    conventions.order = detectDateOrder(lastDayOf1995, conventions);
    return conventions;
}

char detectDateSeparator(std::string_view shortDate)
{
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    for (std::size_t i = 0; i < shortDate.size(); ++i) {
        const char c = shortDate[i];
        // Where char is signed, bytes above 127 would be negative and fail the range test below,
        // hence the conversion.
        const auto code = static_cast<unsigned char>(c);
        if (!((code > 0 && code < '0') || (code > '9' && code < 255)))
            continue;
        // A space that starts a number (" 3/01/27", "03/ 1/27") pads the number's width; a
        // space after a number ("31 Dec 1995") separates.
        const bool startsNumber = i + 1 < shortDate.size() && isDigit(shortDate[i + 1]);
        // In " 3/01/27" the leading space is passed over and '/' is returned; in "31 12 95" the
        // space follows a number and is itself the separator.
        const bool followsNumber = i > 0 && isDigit(shortDate[i - 1]);
        if (c == ' ' && startsNumber && !followsNumber)
            continue;
        return c;
    }
    return '\0';
}

bool isValidDate(const Date &date)
{
    // The month is tested before daysInMonth runs, which relies on it to stay inside its table.
    return date.year >= 1 && date.year <= 9999 && date.month >= 1 && date.month <= 12 &&
           date.day >= 1 && date.day <= daysInMonth(date.year, date.month);
}

std::optional<Date> readDate(std::string_view text, const DateConventions &conventions)
{
    return DateReader(conventions).read(text);
}

std::string formatDate(int style, const Date &date, const DateConventions &conventions)
{
    // An undetermined order falls back to month-day-year here, whereas the text overload leaves
    // its text unchanged.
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
    // With order 1, separator '/' and English names, 5 March 2024 reads "March 5, 2024", "Mar 05
    // 2024", "Mar 5 24", "03/05/2024" and "03/05/24" in styles 1 to 5. Any other style is written
    // like 5.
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
    // Unusable settings return the text before any reader is built. Past this check, the order and
    // style fallbacks of the Date overload cannot apply.
    if (conventions.order < 1 || conventions.order > 3 || style < 1 || style > 5)
        return std::string(text);
    const std::optional<Date> date = readDate(text, conventions);
    if (!date)
        return std::string(text);
    return formatDate(style, *date, conventions);
}

std::string shortDateText(const Date &date, const DateConventions &conventions)
{
    // Only the pattern and month names are used, so fromShortDate can call this while separator
    // and order are still undetected.
    return writeDatePattern(conventions.shortDatePattern, date, conventions);
}

} // namespace dorvane
