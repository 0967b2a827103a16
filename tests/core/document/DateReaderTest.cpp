/*
 * Checks which texts are read as dates, and as which dates, under several sets of conventions. One
 * table of texts is shared by the cases, and a case lists just those that should read; a text it
 * does not list must read as no date. The month-day-year list is the base, and the other lists are
 * edits of it, so a change to the base carries over to them. Adding a text to the table therefore
 * tests it under all conventions at once.
 */
#include "document/DateReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

using namespace dorvane;

namespace {

// The orders tried are 1 for month first, 2 for day first and 3 for year first. The month names
// stay at their defaults.
DateConventions withOrder(int order, char separator)
{
    DateConventions conventions;
    conventions.order = order;
    conventions.separator = separator;
    return conventions;
}

// Month names that begin with a delimiter, that are empty, that share their start with each
// other or begin with a digit, and one with an accented letter.
DateConventions oddMonthNames()
{
    DateConventions conventions = withOrder(2, '.');
    // The arrays count from 0, so this is January. Its abbreviation is unchanged, which is why
    // "Jan 5 1990" style texts still read while "January" no longer does.
    conventions.monthNames[0] = " -Jan Uar ";
    // February is now "Ma", the beginning of May's abbreviation "Mai" below. A reader that stops
    // at the first name that fits would take "Mai 3 2001" for February.
    conventions.monthNames[1] = "Ma";
    conventions.monthNames[2] = "M\xC4rz";
    // With the name replaced and the abbreviation empty, "Feb" means nothing any more. The empty
    // string must not match either, as it is the start of every text.
    conventions.monthAbbreviations[1] = "";
    conventions.monthAbbreviations[4] = "Mai";
    // June begins with a digit, so a month name has to be tried before the text is taken for a
    // number.
    conventions.monthAbbreviations[5] = "1st";
    return conventions;
}

const std::vector<std::string> &dateTexts()
{
    // The near misses matter as much as the dates: mixed or doubled separators, three-digit years,
    // leading or trailing separators, and days the month lacks. The literal with 0xF0 is split so
    // that the digits after it do not join the hex escape.
    static const std::vector<std::string> texts = {
        "",
        " ",
        "January 5, 1990",
        "  january 05 1990 ",
        "5 January 1990",
        "1990 January 5",
        "JAN 5 90",
        "Jan 5 29",
        "Jan 5 30",
        "Jan 5 123",
        "Jan 123 5",
        "Jan 1990 5",
        "5 1990 Jan",
        "Jan Feb 1990",
        "January",
        "1/2/1990",
        "1-2-1990",
        "1.2.1990",
        "1/2-1990",
        "1//2//1990",
        "1 2 1990",
        "1990/2/28",
        "1990/2/29",
        "2000/2/29",
        "1900/2/29",
        "31/12/95",
        "12/31/95",
        "2/30/2000",
        "13/1/2000",
        "0/1/2000",
        "1/2/12345",
        "1/2/123",
        "001/2/2000",
        "1/2/2000/3",
        "/1/2/2000",
        "1/2/2000/",
        "1/2",
        "Jan5 1990",
        "5Jan 1990",
        "-Jan Uar 3, 2001",
        " -jan uar 3 2001",
        "Ma 3 2001",
        "Mai 3 2001",
        "m\xE4rz 3 2001",
        "M\xC4RZ 3 2001",
        "1st 2 2001",
        "2 1st 2001",
        "Dec 31, 9999",
        "Jan 1, 0",
        "Jan 1, 0001",
        "Feb 29 1996",
        "Feb 29 1997",
        "July 4 1776x",
        "x July 4 1776",
        "7#4#1776",
        "7\xF0"
        "4\xF0"
        "1776",
        "September 9, 2024",
        "Sept 9, 2024",
        "Sep 9, 2024",
    };
    return texts;
}

// The texts of dateTexts() that read under a set of conventions, and the dates they read as;
// every other text of the table reads as no date.
using Reads = std::map<std::string, Date>;

// Another set of reads: edits with a date add or replace one, edits without remove one.
Reads edited(Reads reads, const std::vector<std::pair<std::string, std::optional<Date>>> &edits)
{
    for (const auto &[text, date] : edits) {
        // An entry without a date drops the text from the list, which makes the test expect that
        // it does not read.
        if (date)
            reads[text] = *date;
        else
            reads.erase(text);
    }
    return reads;
}

Reads monthDayYearReads()
{
    // Short years turn at 30: 29 is 2029 but 30 is 1930, and 0 is 2000. Written as "0001", the
    // year is taken literally as 1. A four-digit number is recognised as the year wherever it
    // stands beside a month name, and in front of two numbers. February 29 reads for 1996 and 2000
    // but is absent for 1990, 1997 and 1900.
    return {
        {"January 5, 1990", {1990, 1, 5}}, {"  january 05 1990 ", {1990, 1, 5}},
        {"5 January 1990", {1990, 1, 5}},  {"1990 January 5", {1990, 1, 5}},
        {"JAN 5 90", {1990, 1, 5}},        {"Jan 5 29", {2029, 1, 5}},
        {"Jan 5 30", {1930, 1, 5}},        {"Jan 1990 5", {1990, 1, 5}},
        {"5 1990 Jan", {1990, 1, 5}},      {"1/2/1990", {1990, 1, 2}},
        {"1-2-1990", {1990, 1, 2}},        {"1.2.1990", {1990, 1, 2}},
        {"1990/2/28", {1990, 2, 28}},      {"2000/2/29", {2000, 2, 29}},
        {"12/31/95", {1995, 12, 31}},      {"Dec 31, 9999", {9999, 12, 31}},
        {"Jan 1, 0", {2000, 1, 1}},        {"Jan 1, 0001", {1, 1, 1}},
        {"Feb 29 1996", {1996, 2, 29}},    {"September 9, 2024", {2024, 9, 9}},
        {"Sep 9, 2024", {2024, 9, 9}},
    };
}

Reads dayMonthYearReads()
{
    // 1/2/1990 turns into February 1. 12/31/95 would need a month 31 and stops reading, while
    // 31/12/95 and 13/1/2000 start to.
    return edited(monthDayYearReads(), {{"1/2/1990", Date{1990, 2, 1}},
                                        {"1-2-1990", Date{1990, 2, 1}},
                                        {"1.2.1990", Date{1990, 2, 1}},
                                        {"12/31/95", std::nullopt},
                                        {"31/12/95", Date{1995, 12, 31}},
                                        {"13/1/2000", Date{2000, 1, 13}}});
}

Reads yearMonthDayReads()
{
    // With a month name, the first number is now the year: "Jan 5 29" is January 29, 2005. "JAN 5
    // 90" would need a day 90 and "Jan 1, 0" a day 0, so both stop reading. "Jan 1, 0001" keeps
    // its meaning because of its four digits.
    return edited(monthDayYearReads(), {{"JAN 5 90", std::nullopt},
                                        {"Jan 5 29", Date{2005, 1, 29}},
                                        {"Jan 5 30", Date{2005, 1, 30}},
                                        {"1/2/1990", std::nullopt},
                                        {"1-2-1990", std::nullopt},
                                        {"1.2.1990", std::nullopt},
                                        {"12/31/95", std::nullopt},
                                        {"Jan 1, 0", std::nullopt}});
}

Reads oddMonthNameReads()
{
    // Starts from the day-first list because oddMonthNames() uses order 2. Names are compared
    // without regard to letter case, accented letters included: 0xE4 matches 0xC4.
    return edited(dayMonthYearReads(), {{"January 5, 1990", std::nullopt},
                                        {"  january 05 1990 ", std::nullopt},
                                        {"5 January 1990", std::nullopt},
                                        {"1990 January 5", std::nullopt},
                                        {"Feb 29 1996", std::nullopt},
                                        {"-Jan Uar 3, 2001", Date{2001, 1, 3}},
                                        {" -jan uar 3 2001", Date{2001, 1, 3}},
                                        {"Ma 3 2001", Date{2001, 2, 3}},
                                        {"Mai 3 2001", Date{2001, 5, 3}},
                                        {"m\xE4rz 3 2001", Date{2001, 3, 3}},
                                        {"M\xC4RZ 3 2001", Date{2001, 3, 3}},
                                        {"1st 2 2001", Date{2001, 6, 2}},
                                        {"2 1st 2001", Date{2001, 6, 2}}});
}

// The conventions a date may be read under: each order, other separators, and odd month names.
struct ConventionsCase
{
    const char *name;
    DateConventions conventions;
    Reads reads;
};

class DateReaderTest : public ::testing::TestWithParam<ConventionsCase>
{
};

TEST_P(DateReaderTest, ReadsExactlyTheExpectedDates)
{
    const ConventionsCase &c = GetParam();
    // One reader goes through the whole table, so a read that left something behind would upset
    // the texts after it. The free function is held to the same answers.
    const DateReader reader(c.conventions);
    for (const std::string &text : dateTexts()) {
        SCOPED_TRACE(text);
        const auto found = c.reads.find(text);
        const std::optional<Date> expected =
            found == c.reads.end() ? std::nullopt : std::optional<Date>(found->second);
        EXPECT_EQ(reader.read(text), expected);
        EXPECT_EQ(readDate(text, c.conventions), expected);
    }
    // Every expected text is one of the table, so none is left unchecked.
    for (const auto &[text, date] : c.reads) {
        EXPECT_NE(std::find(dateTexts().begin(), dateTexts().end(), text), dateTexts().end())
            << text;
    }
}

// An order of 0 reads like month first. A further separator adds to the usual ones and does not
// replace them: "#" makes one more text read and the slashed dates stay. A digit as separator
// changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Conventions, DateReaderTest,
    ::testing::Values(ConventionsCase{"MonthDayYear", withOrder(1, '/'), monthDayYearReads()},
                      ConventionsCase{"DayMonthYear", withOrder(2, '.'), dayMonthYearReads()},
                      ConventionsCase{"YearMonthDay", withOrder(3, '-'), yearMonthDayReads()},
                      ConventionsCase{"UnknownOrder", withOrder(0, '\0'), monthDayYearReads()},
                      ConventionsCase{
                          "HashSeparator", withOrder(1, '#'),
                          edited(monthDayYearReads(), {{"7#4#1776", Date{1776, 7, 4}}})},
                      ConventionsCase{"DigitSeparator", withOrder(1, '1'), monthDayYearReads()},
                      ConventionsCase{"OddMonthNames", oddMonthNames(), oddMonthNameReads()}),
    [](const ::testing::TestParamInfo<ConventionsCase> &info) { return info.param.name; });

} // namespace
