/*
 * Checks the table view of a document: the text a cell shows, the record a row stands for, and
 * what typing into a cell does. Every test builds its own document of two records and seven
 * fields, so the tests share no state. Record 0 is the query record, so data records count from 1
 * while table rows count from 0. Reading through tableText or a TableTextReader leaves the
 * document alone, while typeIntoCell writes to it and hands back recalculated formulas or a
 * message.
 */
#include "document/RecordTable.h"
#include "document/Charset.h"

#include "../query/QueryTestDocument.h"

#include <gtest/gtest.h>

using namespace dorvane;
using namespace dorvane::testing;

namespace {

// Used as field numbers, which start at 1, so the order here must match the field list in
// tableDocument.
enum Column { Name = 1, Amount, Born, Notes, Picture, Items, Twice };

Document tableDocument()
{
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
    // The stored value of Twice stays empty, so a test can tell a value worked out on reading from
    // a stored one.
    field(doc, Twice).formula = "<<Amount>> x 2";
    return doc;
}

TEST(RecordTable, CellsShowWhatTheFormShows)
{
    const Document doc = tableDocument();
    const DateConventions conventions;
    EXPECT_EQ(tableText(doc, 1, Name, conventions), "Ann");
    EXPECT_EQ(tableText(doc, 1, Amount, conventions), "$1,234.50");
    EXPECT_EQ(tableText(doc, 1, Born, conventions), "");
    EXPECT_EQ(tableText(doc, 1, Notes, conventions), "first");
    // A picture path followed by a sound name shows the picture's file name, not the last part; a
    // sound alone shows its own.
    EXPECT_EQ(tableText(doc, 1, Picture, conventions), "CAT.BMP");
    EXPECT_EQ(tableText(doc, 2, Picture, conventions), "BARK.WAV");
    EXPECT_EQ(tableText(doc, 1, Items, conventions), "one");
    EXPECT_EQ(tableText(doc, 2, Items, conventions), "");
}

TEST(RecordTable, FormulasShowTheirValueWithoutChangingTheDocument)
{
    const Document doc = tableDocument();
    Document recalculated = doc;
    // The expected text comes from recalculating a copy; the check that it is not empty keeps the
    // comparison below from passing on two empty strings.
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
    field(doc, Name).tabOrder = 3;
    field(doc, Born).tabOrder = 1;
    EXPECT_EQ(tableFields(doc),
              (std::vector<int>{Born, Amount, Name, Notes, Picture, Items, Twice}));
    EXPECT_EQ(tableRowCount(doc), 2);
    EXPECT_EQ(recordOfRow(doc, 1), 2);
    // Row 2 lies past the two records, and 0 stands for no record.
    EXPECT_EQ(recordOfRow(doc, 2), 0);
    doc.query.applied = true;
    // Entry 0 of the matches is no row: {0, 2} makes a single row for record 2, and position 1 is
    // row 0.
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

    typeIntoCell(doc, 1, Name, std::string("A") + FIELD_SEP + "nn", context);
    EXPECT_EQ(value(doc, 1, Name), "Ann") << "a record cannot hold the separator";
    // A separator kept in the name would split the record into eight values instead of seven.
    EXPECT_EQ(recordValues(doc.records[1]).size(), 7u);
}

TEST(RecordTable, ComputedChosenAndLongValuesAreNotTypedInTheTable)
{
    Document doc = tableDocument();
    doc.changed = false;
    const DateConventions conventions;
    const EditContext context{conventions, Date{1995, 12, 31}};
    // Notes is refused here because record 1 holds a note of two lines.
    for (const int i : {int(Twice), int(Picture), int(Items), int(Notes)}) {
        EXPECT_FALSE(tableCellEditable(doc, 1, i)) << i;
        const std::string before(value(doc, 1, i));
        typeIntoCell(doc, 1, i, "typed", context);
        EXPECT_EQ(value(doc, 1, i), before) << i;
    }
    EXPECT_TRUE(tableCellEditable(doc, 2, Notes)) << "a note of one line";
    EXPECT_FALSE(tableCellEditable(doc, 0, Name)) << "never the query record";
    typeIntoCell(doc, 1, Name, "Ann", context);
    EXPECT_FALSE(doc.changed) << "the same text changes nothing";
}

} // namespace
