/*
 * Checks how table cells travel to and from other programs as tab-separated text. tabSeparatedText
 * turns Windows-1252 cells into UTF-8 text, and readTabSeparated splits such text into rows whose
 * cells stay in UTF-8. A paste takes two steps: checkCellPaste holds all the cells against the
 * rules of their fields, then pasteCells writes them and returns what undoPastedCells needs. A
 * single refused cell stops the whole paste and leaves the document as it was.
 */
#include "editing/CellClipboard.h"
#include "../query/QueryTestDocument.h"
#include "common/Charset.h"

#include <gtest/gtest.h>

using namespace dorvane;
using dorvane::testing::makeDocument;

namespace {

struct TabCase
{
    const char *name;
    CellRows cells;   ///< Windows-1252 cells
    const char *text; ///< the UTF-8 text
};

class TabSeparatedTest : public ::testing::TestWithParam<TabCase>
{
};

// Cells written out read back as they were, and the text is what a spreadsheet writes.
TEST_P(TabSeparatedTest, WritesAndReadsBack)
{
    const TabCase &c = GetParam();
    EXPECT_EQ(tabSeparatedText(c.cells), c.text);
    // Reading does not go back to Windows-1252, so the cells are converted to UTF-8 before they
    // are compared.
    CellRows utf8;
    for (const auto &row : c.cells) {
        utf8.emplace_back();
        for (const std::string &cell : row)
            utf8.back().push_back(cp1252ToUtf8(cell));
    }
    EXPECT_EQ(readTabSeparated(c.text), utf8);
}

// A cell is put in quotes when it holds a tab or a line break or starts with a quote, and its
// inner quotes are then doubled. A quote further in, as in say "x", is written as it is. One empty
// cell gives a lone line break, which reads back as one row and not as none.
INSTANTIATE_TEST_SUITE_P(Cells, TabSeparatedTest,
                         ::testing::Values(TabCase{"rows", {{"a", "b"}, {"c", ""}}, "a\tb\nc\t\n"},
                                           TabCase{"windows1252chars",
                                                   {{"caf\xE9", "\x80 5"}},
                                                   "caf\xC3\xA9\t\xE2\x82\xAC 5\n"},
                                           TabCase{"tabsandlinebreaksquoted",
                                                   {{"x\ty", "two\r\nlines"}},
                                                   "\"x\ty\"\t\"two\r\nlines\"\n"},
                                           TabCase{"leadingquotedoubled",
                                                   {{"\"hi\" there", "say \"x\""}},
                                                   "\"\"\"hi\"\" there\"\tsay \"x\"\n"},
                                           TabCase{"oneemptycell", {{""}}, "\n"}),
                         [](const auto &info) { return std::string(info.param.name); });

struct ReadCase
{
    const char *name;
    const char *text;
    CellRows cells;
};

class ReadTabSeparatedTest : public ::testing::TestWithParam<ReadCase>
{
};

TEST_P(ReadTabSeparatedTest, ReadsWhatOtherProgramsWrite)
{
    EXPECT_EQ(readTabSeparated(GetParam().text), GetParam().cells);
}

// Both kinds of line break end a row, but a carriage return alone stays in the cell. A missing
// last line break or closing quote loses no text. A trailing tab adds an empty cell, while empty
// text gives no rows at all.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadTabSeparatedTest,
    ::testing::Values(ReadCase{"windowslinebreaks", "a\tb\r\nc\td\r\n", {{"a", "b"}, {"c", "d"}}},
                      ReadCase{"nolastlinebreak", "a\nb", {{"a"}, {"b"}}},
                      ReadCase{"emptylinekept", "a\n\nb\n", {{"a"}, {""}, {"b"}}},
                      ReadCase{"lonecarriagereturnischaracter", "a\rb", {{"a\rb"}}},
                      ReadCase{"unendedquote", "\"abc", {{"abc"}}},
                      ReadCase{"trailingtab", "a\t", {{"a", ""}}}, ReadCase{"empty", "", {}}),
    [](const auto &info) { return std::string(info.param.name); });

// Field numbers from 1 in the order of the field list below; 0 stands for the column of record
// numbers.
enum Field { Name = 1, Amount, Born, Colour, Twice, Notes };

class CellPasteTest : public ::testing::Test
{
protected:
    // googletest makes a new fixture object for each test, so a paste in one test does not reach
    // the next.
    Document doc = [] {
        Document d = makeDocument({{"Name", FieldType::Character},
                                   {"Amount", FieldType::Numeric, 1, 2},
                                   {"Born", FieldType::Date},
                                   {"Colour", FieldType::List},
                                   {"Twice", FieldType::Formula},
                                   {"Notes", FieldType::Note}},
                                  {{"Ann", "$1.00", "", "red", "$2.00", ""},
                                   {"Bob", "$2.00", "", "Blue", "$4.00", ""},
                                   {"Cy", "$3.00", "", "red", "$6.00", ""}});
        field(d, Colour).choices = {"Blue", "red"};
        field(d, Twice).formula = "<<Amount>> x 2";
        return d;
    }();
    DateConventions conventions;
    // Built from conventions, which must stay declared above it because members are initialised in
    // the order of their declaration.
    EditContext context{conventions, Date{1995, 1, 2}};

    // The records and fields are the rows and columns the cells land on, in that order. There may
    // be fewer rows of cells than records, but not more.
    CellPaste check(std::vector<int> records, std::vector<int> fields, const CellRows &rows)
    {
        return checkCellPaste(doc, records, fields, rows, conventions);
    }
};

TEST_F(CellPasteTest, FillsARangeThroughTheFieldsRulesAndUndoesAsOne)
{
    const Document before = doc;
    // The empty cells clear their fields: record 3 loses "red", although an empty text is not
    // among the choices.
    const CellPaste paste =
        check({2, 3}, {Amount, Born, Colour}, {{"1,500", "1995-03-04", "red"}, {"7", "", ""}});
    ASSERT_FALSE(paste.refusal);
    const PastedCells pasted = pasteCells(doc, paste, context);
    EXPECT_TRUE(doc.changed);
    EXPECT_EQ(value(doc, 2, Amount), "$1,500.00");
    EXPECT_EQ(value(doc, 2, Born), "March 4, 1995"); // formatted as leaving the cell does
    EXPECT_EQ(value(doc, 2, Colour), "red");
    // The formula follows the pasted amount: 1,500 times 2 is $3,000.00.
    EXPECT_EQ(value(doc, 2, Twice), "$3,000.00");
    EXPECT_EQ(value(doc, 3, Amount), "$7.00");
    EXPECT_EQ(value(doc, 3, Colour), "");
    EXPECT_EQ(value(doc, 1, Amount), "$1.00");

    EXPECT_TRUE(undoPastedCells(doc, pasted));
    // The undo also brings back the formula values that the paste recalculated.
    EXPECT_EQ(doc, before);
}

TEST_F(CellPasteTest, AChangeAfterThePasteIsNeverUndoneByIt)
{
    const PastedCells pasted = pasteCells(doc, check({1}, {Name}, {{"Dee"}}), context);
    // The change is in another field than the paste, yet it is enough to make the undo give up and
    // return false.
    setValue(doc, 1, Notes, "typed since");
    EXPECT_FALSE(undoPastedCells(doc, pasted));
    EXPECT_EQ(value(doc, 1, Name), "Dee");
    EXPECT_EQ(value(doc, 1, Notes), "typed since");
}

TEST_F(CellPasteTest, ANoteTakesLineBreaksKeptAsCrLf)
{
    // The clipboard text has a bare line feed, which is stored as a carriage return and line feed,
    // the form that notes use.
    const CellPaste paste = check({1}, {Notes}, {{"one\ntwo"}});
    ASSERT_FALSE(paste.refusal);
    pasteCells(doc, paste, context);
    EXPECT_EQ(value(doc, 1, Notes), "one\r\ntwo");
}

struct RefusedCase
{
    const char *name;
    std::vector<int> fields;
    CellRows rows;
    const char *message;
};

class RefusedPasteTest : public CellPasteTest, public ::testing::WithParamInterface<RefusedCase>
{
};

TEST_P(RefusedPasteTest, RefusesTheWholePasteNamingTheField)
{
    const RefusedCase &c = GetParam();
    const Document before = doc;
    // There are two target records, so the case with three rows of cells runs past the last one.
    const CellPaste paste = check({1, 2}, c.fields, c.rows);
    ASSERT_TRUE(paste.refusal);
    EXPECT_EQ(paste.refusal->text, c.message);
    // Pasting a refused paste does nothing, and its empty list of earlier values shows that no
    // cell was written.
    EXPECT_TRUE(pasteCells(doc, paste, context).before.empty());
    EXPECT_EQ(doc, before);
}

// In the first case "$5" is a good number and only "five" fails, yet "$5" is not pasted either.
// The message quotes the cell as it came, in UTF-8, which matters for the character that
// Windows-1252 lacks. The last two cases are refused for their shape, before any value is named.
INSTANTIATE_TEST_SUITE_P(
    Values, RefusedPasteTest,
    ::testing::Values(
        RefusedCase{"notanumber",
                    {Name, Amount},
                    {{"Ann", "$5"}, {"Bob", "five"}},
                    "Cannot paste \"five\" into Amount: it is not a number."},
        RefusedCase{"notadate",
                    {Born},
                    {{"32/13/95"}},
                    "Cannot paste \"32/13/95\" into Born: it is not a date."},
        RefusedCase{"notachoice",
                    {Colour},
                    {{"green"}},
                    "Cannot paste \"green\" into Colour: it is not one of the field's choices."},
        RefusedCase{"computed",
                    {Twice},
                    {{"9"}},
                    "Cannot paste \"9\" into Twice: its values are not typed in the table."},
        RefusedCase{"unheldcharacter",
                    {Name},
                    {{"\xE2\x98\x83"}},
                    "Cannot paste \"\xE2\x98\x83\" into Name: it holds characters a record "
                    "cannot hold."},
        RefusedCase{"linebreakoutsideanote",
                    {Name},
                    {{"a\nb"}},
                    "Cannot paste \"a\nb\" into Name: only a Note holds line breaks."},
        RefusedCase{"recordnumbers", {0}, {{"5"}}, "Cannot paste \"5\" into the record numbers."},
        RefusedCase{"beyondthecolumns",
                    {Notes},
                    {{"a", "b"}},
                    "The pasted cells reach beyond the last column of the table."},
        RefusedCase{"beyondtherows",
                    {Name},
                    {{"a"}, {"b"}, {"c"}},
                    "The pasted cells reach beyond the last row of the table."}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
