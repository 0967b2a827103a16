/*
 * Checks the table view of a document, where rows stand for records or for the matches of an
 * applied query and columns for fields in tab order. Reading a cell gives the short text to
 * display, without storing anything in the document. Writing goes through typeIntoCell or
 * chooseInCell, which apply the rules of the field type, recalculate the formulas of the record
 * and mark the document changed only if the value really differs. The last tests cover which UTF-8
 * characters a record can hold.
 */
#include "editing/RecordTable.h"
#include "common/Charset.h"
#include "fields/ListEditor.h"

#include "../query/QueryTestDocument.h"

#include <gtest/gtest.h>

using namespace dorvane;
using namespace dorvane::testing;

namespace {

// These are field numbers counted from 1 and must follow the order of the field list in
// tableDocument. A field added there needs its name here at the same place.
enum Column { Name = 1, Amount, Born, Notes, Picture, Items, Twice };

Document tableDocument()
{
    // Each item ends with the separator, the last one too, so the first record holds exactly two
    // items.
    const std::string item(1, ITEM_SEP);
    Document doc = makeDocument({{"Name"},
                                 {"Amount", FieldType::Numeric, 1, 2},
                                 {"Born", FieldType::Date, 1, 2},
                                 {"Notes", FieldType::Note},
                                 {"Picture", FieldType::Picture},
                                 {"Items", FieldType::DataList},
                                 {"Twice", FieldType::Formula}},
                                {{"Ann", "1234.5", "", "first\r\nsecond", "/pics/CAT.BMP/meow.wav",
                                  "one" + item + "two" + item, ""},
                                 {"Bob", "7", "not a date", "", "/snd/BARK.WAV", "", ""}});
    // The formula values are left blank in both records, so a test can tell a recalculated value
    // from a stored one.
    field(doc, Twice).formula = "<<Amount>> x 2";
    return doc;
}

TEST(RecordTable, ANoteOfSeveralLinesIsMarkedAndNumbersAlignRight)
{
    Document doc = tableDocument();
    EXPECT_TRUE(tableTextHasMoreLines(doc, 1, Notes));
    setValue(doc, 2, Notes, "one line\r\n"); // a last line break adds no line
    EXPECT_FALSE(tableTextHasMoreLines(doc, 2, Notes));
    EXPECT_FALSE(tableTextHasMoreLines(doc, 1, Name));

    EXPECT_TRUE(tableCellIsNumber(doc, 2, Amount, "7"));
    EXPECT_TRUE(tableCellIsNumber(doc, 1, Twice, "$2,469.00"));
    // For a formula the text decides, since its result may be a word. For the Name field the type
    // decides, so "12" there is still text.
    EXPECT_FALSE(tableCellIsNumber(doc, 1, Twice, "Overflow"));
    EXPECT_FALSE(tableCellIsNumber(doc, 1, Name, "12"));
}

TEST(RecordTable, CellsShowWhatTheFormShows)
{
    // The document is const, so the formatted amount is made for display while the stored value
    // remains 1234.5.
    const Document doc = tableDocument();
    const DateConventions conventions;
    EXPECT_EQ(tableText(doc, 1, Name, conventions), "Ann");
    EXPECT_EQ(tableText(doc, 1, Amount, conventions), "$1,234.50");
    EXPECT_EQ(tableText(doc, 1, Born, conventions), "");
    EXPECT_EQ(tableText(doc, 1, Notes, conventions), "first");
    // The value joins a picture and a sound path; the cell shows the file name of the picture, or
    // that of the sound when there is no picture as in record 2.
    EXPECT_EQ(tableText(doc, 1, Picture, conventions), "CAT.BMP");
    EXPECT_EQ(tableText(doc, 2, Picture, conventions), "BARK.WAV");
    EXPECT_EQ(tableText(doc, 1, Items, conventions), "one");
    EXPECT_EQ(tableText(doc, 2, Items, conventions), "");
}

TEST(RecordTable, FormulasShowTheirValueWithoutChangingTheDocument)
{
    const Document doc = tableDocument();
    // The expected text comes from recalculating a copy. The reader must give the same text while
    // the original keeps its blank value.
    Document recalculated = doc;
    recalculate(recalculated, 2, DateConventions{});
    ASSERT_NE(value(recalculated, 2, Twice), "");
    const TableTextReader reader(doc, DateConventions{});
    EXPECT_EQ(reader.text(doc, 2, Twice), value(recalculated, 2, Twice));
    EXPECT_EQ(reader.text(doc, 1, Amount), "$1,234.50");
    EXPECT_EQ(value(doc, 2, Twice), "");
}

TEST(RecordTable, ColumnsFollowTheTabOrderAndRowsTheMatches)
{
    Document doc = tableDocument();
    // Name and Born exchange their places 1 and 3, and Amount stays second between them.
    field(doc, Name).tabOrder = 3;
    field(doc, Born).tabOrder = 1;
    EXPECT_EQ(tableFields(doc),
              (std::vector<int>{Born, Amount, Name, Notes, Picture, Items, Twice}));
    EXPECT_EQ(tableRowCount(doc), 2);
    // Rows count from 0 and records from 1, so row 1 is record 2. A row past the end gives 0,
    // which is no data record.
    EXPECT_EQ(recordOfRow(doc, 1), 2);
    EXPECT_EQ(recordOfRow(doc, 2), 0);
    doc.query.applied = true;
    // Under a query row 0 is the first entry after the filler, here record 2, and the current row
    // is the match position less one.
    doc.query.matches = {0, 2};
    doc.query.position = 1;
    EXPECT_EQ(tableRowCount(doc), 1);
    EXPECT_EQ(recordOfRow(doc, 0), 2);
    EXPECT_EQ(currentRow(doc), 0);
}

TEST(RecordTable, TypingIntoACellFollowsTheRulesOfTheForm)
{
    Document doc = tableDocument();
    const DateConventions conventions;
    const EditContext context{conventions, Date{1995, 12, 31}};

    LeftField left = typeIntoCell(doc, 2, Amount, "99.5", context);
    EXPECT_EQ(value(doc, 2, Amount), "$99.50") << "formatted on leaving";
    EXPECT_TRUE(doc.changed);
    ASSERT_EQ(left.formulas.size(), 1u);
    EXPECT_EQ(value(doc, 2, Twice), left.formulas[0].text) << "formulas recalculated";

    left = typeIntoCell(doc, 1, Born, "31/31/95", context);
    ASSERT_TRUE(left.message);
    EXPECT_EQ(left.message->text, "31/31/95 Is An Invalid Date!");

    // The separator is dropped before storing. Kept, it would split the name in two and leave the
    // record with eight values for seven fields.
    typeIntoCell(doc, 1, Name, std::string("A") + FIELD_SEP + "nn", context);
    EXPECT_EQ(value(doc, 1, Name), "Ann") << "a record cannot hold the separator";
    EXPECT_EQ(recordValues(doc.records[1]).size(), 7u);
}

TEST(RecordTable, ComputedAndPictureValuesAreNotTypedInTheTable)
{
    Document doc = tableDocument();
    doc.changed = false;
    const DateConventions conventions;
    const EditContext context{conventions, Date{1995, 12, 31}};
    // Items counts as editable because its list can be opened, yet typed text is ignored there
    // just as in the other two.
    for (const int i : {int(Twice), int(Picture), int(Items)}) {
        EXPECT_EQ(tableCellEditable(doc, 1, i), i == Items) << i;
        const std::string before(value(doc, 1, i));
        typeIntoCell(doc, 1, i, "typed", context);
        EXPECT_EQ(value(doc, 1, i), before) << i << ": computed, chosen in the form or picked";
    }
    EXPECT_TRUE(tableCellEditable(doc, 1, Notes)) << "a note of several lines";
    EXPECT_FALSE(tableCellEditable(doc, 0, Name)) << "never the query record";
    // Ann is the value already held, so the flag cleared above has to stay clear through all these
    // calls.
    typeIntoCell(doc, 1, Name, "Ann", context);
    EXPECT_FALSE(doc.changed) << "the same text changes nothing";
}

TEST(RecordTable, NoteLinesTypedInTheTableEndInCrLf)
{
    Document doc = tableDocument();
    const EditContext context{DateConventions{}, Date{1995, 12, 31}};
    // Mixes bare line feeds with a CR LF pair: the bare ones gain a CR and the existing pair is
    // not doubled.
    typeIntoCell(doc, 2, Notes, "one\ntwo\r\nthree\n", context);
    EXPECT_EQ(value(doc, 2, Notes), "one\r\ntwo\r\nthree\r\n");
    EXPECT_TRUE(doc.changed);
    doc.changed = false;
    // The line ends are brought to CR LF before the comparison with the stored note, otherwise
    // this text would count as a change.
    typeIntoCell(doc, 2, Notes, "one\ntwo\nthree\n", context);
    EXPECT_FALSE(doc.changed) << "the lines held already, whatever their ends";
}

TEST(RecordTable, ChoosingInAListCellStoresWhatTheFormsDropDownStores)
{
    Document doc = tableDocument();
    field(doc, Name).type = FieldType::List;
    // The choices hold both "ann" and "Ann", as well as Bob, the value of record 2 at the start.
    field(doc, Name).choices = {"Bob", "ann", "Ann", "Cy"};
    doc.changed = false;
    const DateConventions conventions;
    const EditContext context{conventions, Date{1995, 12, 31}};

    EXPECT_TRUE(tableCellEditable(doc, 2, Name));
    typeIntoCell(doc, 2, Name, "Cy", context);
    EXPECT_EQ(value(doc, 2, Name), "Bob") << "a list is chosen, not typed";
    EXPECT_FALSE(chooseInCell(doc, 2, Name, "Zed", conventions)) << "no such choice";
    EXPECT_FALSE(chooseInCell(doc, 2, Name, "Bob", conventions)) << "the value held";
    EXPECT_FALSE(doc.changed);

    ASSERT_TRUE(chooseInCell(doc, 2, Name, "Cy", conventions));
    EXPECT_EQ(value(doc, 2, Name), "Cy");
    EXPECT_TRUE(doc.changed);
    EXPECT_NE(value(doc, 2, Twice), "") << "the formulas of the record recalculated";

    // A data list's drop-down shows its items: choosing one stores nothing.
    doc.changed = false;
    const std::string items(value(doc, 1, Items));
    // Takes the entries from the drop-down itself, so the text passed on is one that the list
    // really offers and the refusal is not for an unknown choice.
    const DropDown shown = listDropDown(doc, Items, items);
    ASSERT_EQ(shown.entries.size(), 2u);
    EXPECT_FALSE(chooseInCell(doc, 1, Items, shown.entries[1], conventions));
    EXPECT_EQ(value(doc, 1, Items), items);
    EXPECT_FALSE(doc.changed);
}

TEST(RecordTable, ARecordHoldsWindows1252ButNotItsReservedCharacters)
{
    const struct
    {
        const char *utf8;
        bool held;
    } cases[] = {
        {"a", true},
        {"\xc3\xa9", true},          // e acute
        {"\xe2\x82\xac", true},      // the euro sign, 0x80
        {"\xc3\xb0", true},          // eth, held as its stand-in (its code ends values)
        {"\xc3\xb1", true},          // n tilde, as its stand-in
        {"\xc3\xb6", true},          // o umlaut, as its stand-in
        {"\xc3\xb7", true},          // the division sign, as its stand-in
        {"\xe4\xb8\xad", false},     // a CJK ideograph
        {"\xf0\x9f\x98\x80", false}, // an emoji, outside the basic plane
        {"\xff", false},             // not UTF-8
    };
    for (const auto &c : cases)
        EXPECT_EQ(recordCanHold(c.utf8), c.held) << c.utf8;
}

// The characters a command cannot store, named once each in their order.
TEST(RecordTable, UnholdableCharactersAreNamedOnceInTheirOrder)
{
    EXPECT_TRUE(unholdableCharacters("Z\xc3\xbcrich \xe2\x82\xac 5").empty());
    // The literal is split before the d because a hex escape takes in every hex digit that
    // follows, and d is one. The text has two characters that cannot be held, the first of them
    // twice, and an o acute that can.
    EXPECT_EQ(unholdableCharacters("\xc5\x81\xc3\xb3"
                                   "d\xc5\xba\xc5\x81"),
              (std::vector<std::string>{"\xc5\x81", "\xc5\xba"}));
    EXPECT_TRUE(unholdableCharacters("J\xc3\xb6rg \xc3\xb0\xc3\xb1\xc3\xb7").empty());
    EXPECT_EQ(unholdableCharacters("ok \xe2\x9c\x93 \xe4\xb8\xad \xe2\x9c\x93"),
              (std::vector<std::string>{"\xe2\x9c\x93", "\xe4\xb8\xad"}));
    // Bytes that are not valid UTF-8 are named one by one as a backslash, an x and two hex digits.
    EXPECT_EQ(unholdableCharacters("a\xff\xc3"), (std::vector<std::string>{"\\xFF", "\\xC3"}));
}

} // namespace
