/*
 * Checks that a DateReader, built once from a set of conventions, reads each text exactly as the
 * free function readDate does under the same conventions. readDate is the reference and no
 * expected dates are listed, so the tests show that the two agree, not which date a text stands
 * for. Each set of conventions runs over one shared list of texts.
 */
#include "query/DateReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace dorvane;

namespace {

// The conventions a date may be read under: each order, other separators, and month names
// that begin with a delimiter or share their start with each other.
struct ConventionsCase
{
    const char *name;
    DateConventions conventions;
};

// Changes just the order and the separator; the month names stay at their defaults.
DateConventions withOrder(int order, char separator)
{
    DateConventions conventions;
    conventions.order = order;
    conventions.separator = separator;
    return conventions;
}

DateConventions oddMonthNames()
{
    DateConventions conventions = withOrder(2, '.');
    conventions.monthNames[0] = " -Jan Uar ";
    conventions.monthNames[1] = "Ma";
    // "Ma" is also the start of "Mai" below, so the texts with "Ma 3" and "Mai 3" show which name
    // a reader settles on.
    conventions.monthNames[2] = "M\xC4rz";
    // An empty name is a prefix of every text, so a lookup has to deal with it specially or it
    // would match anywhere.
    conventions.monthAbbreviations[1] = "";
    conventions.monthAbbreviations[4] = "Mai";
    conventions.monthAbbreviations[5] = "1st";
    return conventions;
}

const std::vector<std::string> &dateTexts()
{
    // Built once and shared by all cases. One text is split into several literals because a hex
    // escape takes in every hex digit that follows, and the 4 and the 1 would become part of it.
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

class DateReaderTest : public ::testing::TestWithParam<ConventionsCase>
{
};

TEST_P(DateReaderTest, ReadsWhatReadDateReads)
{
    const DateConventions &conventions = GetParam().conventions;
    const DateReader reader(conventions);
    // One reader serves all texts, so anything it wrongly kept from one text would show up in a
    // later one.
    for (const std::string &text : dateTexts()) {
        SCOPED_TRACE(text);
        EXPECT_EQ(reader.read(text), readDate(text, conventions));
    }
}

// The digit separator is the hard case: '1' then also occurs inside the days, months and years
// themselves.
INSTANTIATE_TEST_SUITE_P(Conventions, DateReaderTest,
                         ::testing::Values(ConventionsCase{"MonthDayYear", withOrder(1, '/')},
                                           ConventionsCase{"DayMonthYear", withOrder(2, '.')},
                                           ConventionsCase{"YearMonthDay", withOrder(3, '-')},
                                           ConventionsCase{"UnknownOrder", withOrder(0, '\0')},
                                           ConventionsCase{"HashSeparator", withOrder(1, '#')},
                                           ConventionsCase{"DigitSeparator", withOrder(1, '1')},
                                           ConventionsCase{"OddMonthNames", oddMonthNames()}),
                         [](const ::testing::TestParamInfo<ConventionsCase> &info) {
                             return info.param.name;
                         });

} // namespace
