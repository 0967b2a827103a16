/*
 * Checks a date reader in two ways. First, a fixed table of texts is read under several sets of
 * conventions and compared with hand-written dates, where each set's expected dates are a copy of
 * the month-day-year ones with a few edits. Second, the same conventions and a few harder ones go
 * through the reader's normal path and its path without shortcuts, which must agree on the table
 * and on a long run of generated texts. The second check needs no expected dates, since the slower
 * path supplies them.
 */
#include "formats/DateReader.h"

#include "common/Charset.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

using namespace dorvane;

namespace {

// Orders 1, 2 and 3 are month-day-year, day-month-year and year-month-day, as the expected dates
// below show. Month names keep their defaults, which the tables rely on for texts such as "January
// 5, 1990".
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
    // The first month keeps its default abbreviation, so "JAN 5 90" still reads although the full
    // name is replaced. The second loses both its default names, so "Feb 29 1996" no longer does.
    DateConventions conventions = withOrder(2, '.');
    conventions.monthNames[0] = " -Jan Uar ";
    conventions.monthNames[1] = "Ma";
    conventions.monthNames[2] = "M\xC4rz";
    conventions.monthAbbreviations[1] = "";
    conventions.monthAbbreviations[4] = "Mai";
    conventions.monthAbbreviations[5] = "1st";
    return conventions;
}

// Each set of conventions is checked against the whole table, so a text added here is expected to
// read as no date until the expected reads name it.
const std::vector<std::string> &dateTexts()
{
    // The literal with \xF0 is split because a hex escape takes in every hex digit after it, and
    // the 4 and the 1 would otherwise become part of the escape. The vector is static so that
    // repeated calls return the same object, whose iterators can be compared with each other.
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
    // Edits apply in order to the by-value copy, so the caller's map is unchanged. Removing a text
    // that is not there does nothing, so a misspelt removal goes unnoticed.
    for (const auto &[text, date] : edits) {
        if (date)
            reads[text] = *date;
        else
            reads.erase(text);
    }
    return reads;
}

Reads monthDayYearReads()
{
    // Short years split at 30: "Jan 5 29" is 2029 and "Jan 5 30" is 1930. A lone 0 gives 2000,
    // while the four digits of 0001 mean year 1. Three-digit years such as 123 are absent because
    // they read as no date. A four-digit number beside a month name is the year wherever it
    // stands, so "Jan 1990 5" is January 5.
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
    // Swapping day and month affects just the numeric texts: "1/2/1990" becomes February 1,
    // "12/31/95" would need a month 31 and drops out, and "31/12/95" and "13/1/2000" become valid.
    // "1990/2/28" starts with its year and stays as it was.
    return edited(monthDayYearReads(), {{"1/2/1990", Date{1990, 2, 1}},
                                        {"1-2-1990", Date{1990, 2, 1}},
                                        {"1.2.1990", Date{1990, 2, 1}},
                                        {"12/31/95", std::nullopt},
                                        {"31/12/95", Date{1995, 12, 31}},
                                        {"13/1/2000", Date{2000, 1, 13}}});
}

Reads yearMonthDayReads()
{
    // With the year first, the two short numbers beside a month name change roles: "Jan 5 29" is
    // day 29 of 2005, "JAN 5 90" would need day 90 and "Jan 1, 0" day 0, so both drop out.
    // Four-digit years beside a name are still recognised, which leaves "January 5, 1990"
    // unedited.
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
    // "Ma" is February and "Mai" is May, so a name must not be cut short at another name it starts
    // with. "1st" is June, so "1st 2 2001" is June 2 even though the text starts with a digit.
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
    // Also becomes the suffix of the test's name, so it must be unique and hold nothing but
    // letters, digits and underscores, as GoogleTest requires.
    const char *name;
    DateConventions conventions;
    Reads reads;
};

// GoogleTest finds this through the parameter's namespace and prints the short name instead of
// dumping the bytes of the struct.
void PrintTo(const ConventionsCase &c, std::ostream *out)
{
    *out << c.name;
}

class DateReaderTest : public ::testing::TestWithParam<ConventionsCase>
{
};

TEST_P(DateReaderTest, ReadsExactlyTheExpectedDates)
{
    const ConventionsCase &c = GetParam();
    const DateReader reader(c.conventions);
    for (const std::string &text : dateTexts()) {
        // The expectations below do not stop the loop, so the trace tells which text a failure
        // belongs to.
        SCOPED_TRACE(text);
        const auto found = c.reads.find(text);
        // A text missing from the expected reads must give no date, which tests rejection as
        // strictly as reading.
        const std::optional<Date> expected =
            found == c.reads.end() ? std::nullopt : std::optional<Date>(found->second);
        EXPECT_EQ(reader.read(text), expected);
        // The free function gets the conventions anew for each text and must agree with the reader
        // that was built once.
        EXPECT_EQ(readDate(text, c.conventions), expected);
    }
    // Every expected text is one of the table, so none is left unchecked.
    for (const auto &[text, date] : c.reads) {
        EXPECT_NE(std::find(dateTexts().begin(), dateTexts().end(), text), dateTexts().end())
            << text;
    }
}

const std::vector<ConventionsCase> &conventionsCases()
{
    // An order of 0 is expected to read like order 1. The '#' case is the one where "7#4#1776" is
    // a date, and a digit as separator is expected to change nothing in the table.
    static const std::vector<ConventionsCase> cases = {
        {"MonthDayYear", withOrder(1, '/'), monthDayYearReads()},
        {"DayMonthYear", withOrder(2, '.'), dayMonthYearReads()},
        {"YearMonthDay", withOrder(3, '-'), yearMonthDayReads()},
        {"UnknownOrder", withOrder(0, '\0'), monthDayYearReads()},
        {"HashSeparator", withOrder(1, '#'),
         edited(monthDayYearReads(), {{"7#4#1776", Date{1776, 7, 4}}})},
        {"DigitSeparator", withOrder(1, '1'), monthDayYearReads()},
        {"OddMonthNames", oddMonthNames(), oddMonthNameReads()},
    };
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Conventions, DateReaderTest, ::testing::ValuesIn(conventionsCases()),
                         [](const ::testing::TestParamInfo<ConventionsCase> &info) {
                             return info.param.name;
                         });

// Month names without digits or delimiters, so that the reader's shortcuts apply, but with
// accented letters, trimmed spaces, equal names, one name the start of another, and names too
// long to match and just short enough.
DateConventions accentedMonthNames()
{
    DateConventions conventions = withOrder(2, '#');
    conventions.monthNames[0] = "J\xC4nner";
    // In Windows-1252 the two cases of a letter are not a fixed distance apart: \x8A pairs with
    // \x9A and \x9F with \xFF, while \xDF has no capital there. Matching that merely flips the
    // ASCII case bit would miss these names.
    conventions.monthNames[1] = "\x8A"
                                "ubat";
    conventions.monthNames[2] = "\xDF\xE4rz";
    conventions.monthNames[3] = "\x9Fpril";
    conventions.monthNames[9] = " Okt ";
    // 64 characters is the length that is just short enough, and 65 is the one too long to match.
    conventions.monthNames[10] = std::string(64, 'n');
    conventions.monthNames[11] = std::string(65, 'd');
    conventions.monthAbbreviations[0] = "J\xE4n";
    conventions.monthAbbreviations[1] = "Ma";
    conventions.monthAbbreviations[4] = "Mai";
    // Two months now share an abbreviation, so both reading paths must settle on the same one.
    conventions.monthAbbreviations[5] = "Mai";
    conventions.monthAbbreviations[7] = "July";
    return conventions;
}

// A small deterministic source of date-like texts: month names in mixed case and near misses,
// runs of digits, and the delimiters with their doubles and look-alikes, joined in every way.
class DateTextGenerator
{
public:
    explicit DateTextGenerator(const DateConventions &conventions)
    {
        for (std::size_t i = 0; i < 12; ++i) {
            m_names.push_back(conventions.monthNames[i]);
            m_names.push_back(conventions.monthAbbreviations[i]);
        }
        // A zero separator becomes an empty string rather than a string holding a zero byte, so
        // numeric texts may then have their numbers run together.
        const std::string separator =
            conventions.separator == '\0' ? std::string() : std::string(1, conventions.separator);
        // The first four are the ones numeric dates are written with.
        m_delimiters = {separator,
                        "/",
                        "-",
                        ".",
                        " ",
                        ",",
                        ", ",
                        "  ",
                        "//",
                        "--",
                        "..",
                        ",,",
                        "#",
                        "\xF0",
                        "",
                        "x",
                        "/-",
                        " /",
                        separator + separator,
                        separator + " "};
    }

    std::string text()
    {
        // A quarter of the texts start with one or two spaces, and the last append does the same
        // at the end.
        std::string out(below(4) == 0 ? 1 + below(2) : 0, ' ');
        const std::size_t shape = below(3);
        if (shape == 0) {
            // Numbers with one delimiter twice, as numeric dates are written.
            const std::string between = below(4) == 0 ? delimiter() : m_delimiters[below(4)];
            out += number() + between + number() + between + number();
        } else {
            // One month name among numbers, or any mixture of names and numbers.
            const std::size_t named = below(3);
            // The middle shape always has three tokens. The free mixture has three in two of three
            // draws, and otherwise 1 + 0 or 2 + 0 or 1, which is one to four, so that texts with
            // too few or too many parts occur as well.
            const std::size_t tokens = shape == 1 || below(3) > 0 ? 3 : 1 + 2 * below(2) + below(2);
            for (std::size_t t = 0; t < tokens; ++t) {
                if (t > 0)
                    out += delimiter();
                out += (shape == 1 ? t == named : below(5) < 2) ? word() : number();
            }
        }
        if (below(8) == 0)
            out += delimiter();
        out.append(below(4) == 0 ? 1 + below(2) : 0, ' ');
        return out;
    }

private:
    // Steps a linear congruential generator that wraps at 64 bits and returns a value from 0 to n
    // - 1, so n must not be zero. The low bits of such a generator repeat after short periods,
    // hence the shift that keeps the upper 31.
    std::size_t below(std::size_t n)
    {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::size_t>(m_state >> 33) % n;
    }

    std::string delimiter()
    {
        // Mostly the ones dates are written with, so that many texts read as dates.
        return below(2) == 0 ? std::string(below(2) == 0 ? " " : ", ")
                             : m_delimiters[below(m_delimiters.size())];
    }

    std::string mixedCase(std::string_view text)
    {
        std::string out;
        // Windows-1252 has one byte per character, so each can change case by itself. About a
        // third become capitals and the rest small letters, whatever the case in the conventions.
        for (const char c : text)
            out += below(3) == 0 ? toUpperCp1252({&c, 1}) : toLowerCp1252({&c, 1});
        return out;
    }

    std::string word()
    {
        std::string name = mixedCase(m_names[below(m_names.size())]);
        // Half of the draws keep the name whole. The others drop its last character, add a letter,
        // join digits to either end, or replace it with a single character.
        switch (below(10)) {
        case 0: return name.empty() ? name : name.substr(0, name.size() - 1);
        case 1: return name + "e";
        case 2: return name + number();
        case 3: return number() + name;
        case 4:
            // The literal is split so that the 1 is a character of its own and not a further digit
            // of the hex escape.
            return std::string(1, "xS\xE4"
                                  "1"[below(4)]);
        default: return name;
        }
    }

    std::string number()
    {
        // Values at the limits the reader has to get right: the 29 and 30 where short years change
        // century, months 12 and 13, leap and common years, and numbers with leading zeros.
        static const std::vector<std::string> edges = {"0",    "00",   "29",   "30",   "31",
                                                       "12",   "13",   "1900", "2000", "1996",
                                                       "0000", "9999", "0001", "02",   "99"};
        switch (below(4)) {
        case 0: return edges[below(edges.size())];
        case 1: return (below(4) == 0 ? "0" : "") + std::to_string(1 + below(31));
        case 2: return std::to_string(below(2) == 0 ? below(100) : 1000 + below(2000));
        default: {
            std::string digits;
            // Draws zero to five digits. Zero digits give an empty number, which puts two
            // delimiters side by side or one at the end of the text.
            for (std::size_t n = below(6); n > 0; --n)
                digits += static_cast<char>('0' + below(10));
            return digits;
        }
        }
    }

    // The fixed start gives every generator the same sequence of draws, so a failing text turns up
    // again when the same build is rerun.
    std::uint64_t m_state = 0x2545F4914F6CDD1DULL;
    std::vector<std::string> m_names;
    std::vector<std::string> m_delimiters;
};

struct ShortcutCase
{
    const char *name;
    DateConventions conventions;
};

std::vector<ShortcutCase> shortcutCases()
{
    std::vector<ShortcutCase> cases;
    // Reuses the conventions of the table test without their expected dates, so a case added there
    // is compared here too.
    for (const ConventionsCase &c : conventionsCases())
        cases.push_back({c.name, c.conventions});
    cases.push_back({"AccentedMonthNames", accentedMonthNames()});
    // A separator that some names hold ignoring case, and one that is a space.
    cases.push_back({"CapitalSeparator", withOrder(1, 'A')});
    cases.push_back({"SpaceSeparator", withOrder(3, ' ')});
    return cases;
}

void PrintTo(const ShortcutCase &c, std::ostream *out)
{
    *out << c.name;
}

class DateReaderShortcutTest : public ::testing::TestWithParam<ShortcutCase>
{
};

TEST_P(DateReaderShortcutTest, ReadLikeTheReaderWithoutShortcuts)
{
    const DateReader reader(GetParam().conventions);
    // Quotes around the text make leading and trailing spaces visible in a failure message.
    for (const std::string &text : dateTexts())
        ASSERT_EQ(reader.read(text), reader.readWithoutShortcuts(text)) << '"' << text << '"';
    // Built from the same conventions as the reader, so the generated names and separators are
    // ones it can match.
    DateTextGenerator generator(GetParam().conventions);
    // More than 40000 / 20 = 2000 of the texts must read as dates. Otherwise the two paths could
    // agree merely by both finding nothing.
    constexpr int kTexts = 40000;
    int dates = 0;
    for (int i = 0; i < kTexts; ++i) {
        const std::string text = generator.text();
        const std::optional<Date> date = reader.readWithoutShortcuts(text);
        ASSERT_EQ(reader.read(text), date) << '"' << text << '"';
        dates += date ? 1 : 0;
    }
    // Texts that read as dates must be common enough for the comparison to mean something.
    EXPECT_GT(dates, kTexts / 20) << dates;
}

INSTANTIATE_TEST_SUITE_P(Conventions, DateReaderShortcutTest, ::testing::ValuesIn(shortcutCases()),
                         [](const ::testing::TestParamInfo<ShortcutCase> &info) {
                             return info.param.name;
                         });

} // namespace
