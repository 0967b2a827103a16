#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dorvane {

/// A calendar date.
struct Date
{
    int year = 1900;
    int month = 1; ///< 1..12
    int day = 1;   ///< 1..31

    auto operator<=>(const Date &) const = default;
};

/// How the system writes dates: the order of day, month and year, the separator of the short
/// date, and the month names. Detected once at start-up; tests inject their own.
struct DateConventions
{
    int order = 1;        ///< 1 month-day-year, 2 day-month-year, 3 year-month-day, 0 unknown
    char separator = '/'; ///< separator of the short date ('\0' when there is none)
    std::string shortDatePattern = "%m/%d/%Y"; ///< strftime pattern of the system short date
    std::array<std::string, 12> monthNames{"January",   "February", "March",    "April",
                                           "May",       "June",     "July",     "August",
                                           "September", "October",  "November", "December"};
    std::array<std::string, 12> monthAbbreviations{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

    /// The conventions of the C library's LC_TIME locale (short date format and month names).
    static DateConventions fromSystem();
    /// Conventions built from a strftime pattern of the short date (the separator detected
    /// from today's date and the order from 31 December 1995 written with it) and the month
    /// names.
    static DateConventions fromShortDate(std::string_view shortDatePattern,
                                         const std::array<std::string, 12> &names,
                                         const std::array<std::string, 12> &abbreviations);
};

/// Separator detection: the first character of a short-date text whose code is 1..47 or
/// 58..254 and that is not a padding space (a space at the start of a number, as a
/// space-padded day " 3" writes it); '\0' when there is none.
char detectDateSeparator(std::string_view shortDate);

/// A moment of the local clock, to the minute.
struct LocalTime
{
    Date date;
    int hour = 0;   ///< 0..23
    int minute = 0; ///< 0..59
};

/// The local time now: the system clock, or the moment a ScopedClock fixed.
LocalTime localNow();

/// Today's date (local time), from localNow().
Date today();

/// Fixes the clock that localNow() and today() read, on the calling thread, for as long as it
/// lives; every rule that needs the date asks those two, so a test can run on any day.
class ScopedClock
{
public:
    explicit ScopedClock(LocalTime moment);
    explicit ScopedClock(Date date)
        : ScopedClock(LocalTime{date, 12, 0})
    {
    }
    ~ScopedClock();
    ScopedClock(const ScopedClock &) = delete;
    ScopedClock &operator=(const ScopedClock &) = delete;

private:
    std::optional<LocalTime> m_previous;
};

/// True for a real calendar date (month 1..12, day within the month, year 1..9999).
bool isValidDate(const Date &date);

/// "Reads as a date": numeric dates in the conventions' order separated by its separator, "/",
/// "-" or "."; two-digit years 00-29 as 2000-2029 and 30-99 as 1930-1999; four-digit years;
/// dates with full or abbreviated month names in every form the five styles produce. With
/// order 0, numeric dates read month-day-year; a leading four-digit year always reads
/// year-month-day. Impossible dates do not read.
std::optional<Date> readDate(std::string_view text, const DateConventions &conventions);

/// A date written in date style 1..5 for the conventions' order (month-day-year when the
/// order is 0, "/" when there is no separator); any other style gives style 5.
std::string formatDate(int style, const Date &date, const DateConventions &conventions);

/// Format date: the text read as a date and written in style 1..5. The text comes back
/// unchanged when the order is 0, the style is not 1..5, or it does not read as a date.
std::string formatDate(int style, std::string_view text, const DateConventions &conventions);

/// A date as the system writes a short date (the conventions' shortDatePattern).
std::string shortDateText(const Date &date, const DateConventions &conventions);

/// Format number: the text read with fieldTextToNumber (so that text already shown in a style
/// reads back as its number) and written in the style of format code 1..5 with n digits
/// (0..10). Other codes give the text unchanged; text that is not a number formats as 0.
std::string formatNumber(int formatCode, int digits, std::string_view text);

/// What a computed number shows in place of a value beyond the range of numbers (a total or a
/// formula result that is infinite or not a number), whatever the field's format.
inline constexpr std::string_view kOverflowText = "Overflow";

/// Format number for a value already read. Negative numbers get a leading "-", halves round
/// away from zero, NaN and infinities format as 0; other codes give the general form.
std::string formatNumberValue(int formatCode, int digits, double value);

/// Format number for a value given as significand / 10^decimals (significand below 10^15,
/// decimals 0..15, no shorter decimal form reads as the same double), negative when asked:
/// the text formatNumberValue writes for that double, without searching for its digits.
std::string formatDecimalNumber(int formatCode, int digits, bool negative,
                                std::uint64_t significand, int decimals);

/// A number pattern of "$", "#", "0", "," and "." as its settings. Its literal texts are views,
/// as the patterns are fixed texts of this program or outlive the settings read from them.
struct NumberPattern
{
    std::string_view prefix; ///< literal characters in front of the digits
    int minimumIntegerDigits = 0;
    bool grouping = false;
    bool point = false;
    int requiredDecimals = 0; ///< "0" after the point
    int optionalDecimals = 0; ///< "#" after the point
    std::string_view suffix;  ///< literal characters after the digits
};

/// Format number for one format code and digit count, prepared once for many values.
class NumberFormatter
{
public:
    NumberFormatter(int formatCode, int digits);

    /// Writes into text (replacing it, its storage kept) what formatDecimalNumber returns.
    void writeDecimal(std::string &text, bool negative, std::uint64_t significand,
                      int decimals) const;

private:
    int m_formatCode;
    int m_digits;
    std::optional<NumberPattern> m_pattern; ///< none for the codes of the general form
};

/// Caption of Field Format item k (1..5) for Numeric and Formula fields, with its trailing
/// spaces ("Currency     ", "Fixed", "Leading Zeros", "Commas", "Incremental").
std::string_view numberFormatCaption(int formatCode);

/// Caption of Field Format item k (1..5) for Picture fields ("Small Size   ", ...).
std::string_view pictureFormatCaption(int formatCode);

/// Picture height in inches for a Picture field's format code.
double pictureHeight(int formatCode);

} // namespace dorvane
