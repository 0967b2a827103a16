/*
 * Checks the functions that find, set, remove and add values inside a record's text, and the
 * Document functions built on them. A record is one string in which a separator ends every value,
 * the last included, so its separators count its fields. The query record, number 0, must keep as
 * many values as the data records whenever fields are added or removed.
 */
#include "common/Charset.h"
#include "document/Document.h"
#include "fields/AddField.h"

#include <gtest/gtest.h>

using namespace dorvane;

namespace {

const char S = FIELD_SEP;

// Builds a record with a separator after each value: "a" and "b" give a, S, b, S. A single empty
// value is therefore one separator, not an empty string.
std::string rec(std::initializer_list<const char *> values)
{
    std::string record;
    for (const char *v : values) {
        record += v;
        record += S;
    }
    return record;
}

} // namespace

TEST(RecordPrimitives, FieldBoundsOfTheOnlyField)
{
    const std::string record(1, S);
    const FieldBounds bounds = fieldBounds(record, 1);
    // The end is the position of the separator, not one past it, so an empty value has equal
    // bounds.
    EXPECT_EQ(bounds.begin, 0u);
    EXPECT_EQ(bounds.end, 0u);
    EXPECT_EQ(fieldValue(record, 1), "");
}

TEST(RecordPrimitives, FieldValueOutsideTheRecordIsEmpty)
{
    const std::string record = rec({"a", "b"});
    EXPECT_EQ(fieldValue(record, 2), "b");
    EXPECT_EQ(fieldValue(record, 3), "");
    EXPECT_EQ(fieldValue(record, 0), "");
    // Text that no separator ends isn't found as a value, even for field 1.
    EXPECT_EQ(fieldValue("no separator", 1), "");
}

TEST(RecordPrimitives, SetValueKeepsTheNeighbours)
{
    std::string record = rec({"a", "b", "c"});
    setFieldValue(record, 2, "");
    EXPECT_EQ(record, rec({"a", "", "c"}));
    setFieldValue(record, 1, "");
    EXPECT_EQ(record, rec({"", "", "c"}));
    setFieldValue(record, 3, "long value");
    EXPECT_EQ(record, rec({"", "", "long value"}));
    // A field number past the last is ignored; the record isn't extended to reach it.
    setFieldValue(record, 4, "ignored");
    EXPECT_EQ(record, rec({"", "", "long value"}));
}

struct RemoveCase
{
    const char *name;
    int field;
    std::string expected;
};

class RemoveField : public ::testing::TestWithParam<RemoveCase>
{
};

TEST_P(RemoveField, RemovesTheValueWithItsSeparator)
{
    Document doc = newDocument();
    addField(doc, 1);
    addField(doc, 2);
    doc.records = {rec({"q1", "q2", "q3"}), rec({"a", "b", "c"})};
    removeFieldValue(doc, GetParam().field);
    EXPECT_EQ(doc.records[1], GetParam().expected);
    // Three values had three separators, so two are left whichever field is removed.
    EXPECT_EQ(std::count(doc.records[0].begin(), doc.records[0].end(), S), 2)
        << "the query record loses the value too";
}

INSTANTIATE_TEST_SUITE_P(Cases, RemoveField,
                         ::testing::Values(RemoveCase{"First", 1, rec({"b", "c"})},
                                           RemoveCase{"Middle", 2, rec({"a", "c"})},
                                           RemoveCase{"Last", 3, rec({"a", "b"})}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(RecordPrimitives, AppendFieldKeepsTheQueryRecordAligned)
{
    Document doc = newDocument();
    for (int i = 2; i <= 4; ++i)
        addField(doc, i - 1);
    // The condition stands in the last field, where a value added at the wrong place in the query
    // record would show.
    setValue(doc, 0, 4, "<<Condition>>");
    addField(doc, 4);
    EXPECT_EQ(value(doc, 0, 4), "<<Condition>>");
    EXPECT_EQ(value(doc, 0, 5), "");
    EXPECT_EQ(invariantViolation(doc), "");
}

TEST(RecordPrimitives, NewRecordNumbersIncrementalFields)
{
    Document doc = newDocument();
    field(doc, 1).type = FieldType::Numeric;
    field(doc, 1).format = 5;
    field(doc, 1).incrementStart = 0;
    // Cleared so that the check below proves newRecord sets it.
    doc.changed = false;
    newRecord(doc);
    EXPECT_EQ(doc.currentRecord, 2);
    // The number is the start plus the records before the new one: 0 + 1 for record 2, and -5 + 2
    // = -3 for record 3 below. A positive number has a blank where the minus sign would be.
    EXPECT_EQ(value(doc, 2, 1), " 1");
    EXPECT_TRUE(doc.changed);
    field(doc, 1).incrementStart = -5;
    newRecord(doc);
    EXPECT_EQ(value(doc, 3, 1), "-3");
}

TEST(RecordPrimitives, NoteLineBreaksStayInMemory)
{
    Document doc = newDocument();
    setValue(doc, 1, 1, "a\r\nb");
    EXPECT_EQ(value(doc, 1, 1), "a\r\nb");
}

struct NormaliseCase
{
    const char *name;
    std::string record;
    int n;
    std::string expected;
};

class Normalise : public ::testing::TestWithParam<NormaliseCase>
{
};

// Extra values are cut and missing ones added empty. In "UnterminatedKept" the final "b" has no
// separator but is kept as value 2 and ended, and an empty value 3 follows. An empty record with n
// = 2 becomes two separators.
TEST_P(Normalise, GivesExactlyNValues)
{
    std::string record = GetParam().record;
    normaliseRecord(record, GetParam().n);
    EXPECT_EQ(record, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Normalise,
    ::testing::Values(NormaliseCase{"Exact", rec({"a", "b"}), 2, rec({"a", "b"})},
                      NormaliseCase{"ExtraCut", rec({"a", "b", "c"}), 2, rec({"a", "b"})},
                      NormaliseCase{"MissingEmpty", rec({"a"}), 3, rec({"a", "", ""})},
                      NormaliseCase{"UnterminatedKept", "a" + std::string(1, S) + "b", 3,
                                    rec({"a", "b", ""})},
                      NormaliseCase{"Empty", "", 2, rec({"", ""})}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Document, DisplayNameAndCaption)
{
    Document doc = newDocument();
    doc.path = "/home/ann/Clients";
    // The folder is dropped, the name put in capitals and the extension added, as the path has
    // none.
    EXPECT_EQ(displayName(doc), "CLIENTS.DNF");
    EXPECT_EQ(windowCaption(doc), "Dorvane: CLIENTS.DNF");
    // "\\" is a character of a file name here, not a folder separator.
    doc.path = "/home/ann/my\\report";
    EXPECT_EQ(displayName(doc), "MY\\REPORT.DNF");
}

TEST(Document, SlotsFollowFieldOrder)
{
    Document doc = newDocument();
    for (int i = 2; i <= 5; ++i)
        addField(doc, i - 1);
    field(doc, 2).type = FieldType::List;
    field(doc, 4).type = FieldType::DataList;
    field(doc, 5).type = FieldType::Numeric;
    // Slots count from 1 within a pool, in field order. Fields 2 and 4 share the List pool despite
    // their different types, so they get 1 and 2; numeric field 5 starts again at 1 in another
    // pool, and field 1 gives 0. fieldOfSlot goes the other way, from List slot 2 to field 4.
    EXPECT_EQ(editorSlot(doc, 2), 1);
    EXPECT_EQ(editorSlot(doc, 4), 2);
    EXPECT_EQ(editorSlot(doc, 5), 1);
    EXPECT_EQ(editorSlot(doc, 1), 0);
    EXPECT_EQ(fieldOfSlot(doc, EditorPool::List, 2), 4);
    EXPECT_EQ(poolUsed(doc, EditorPool::List), 2);
}
