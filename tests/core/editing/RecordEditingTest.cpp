/*
 * Exercises the editing of single records in an in-memory document: deleting, pasting, undoing,
 * leaving a field, adding, and combining values into labels and picture fields. A test builds a
 * small document, calls an operation and compares both the returned outcome and the document left
 * behind. Deleting and pasting take a list of answers: without one they return the question with
 * status Ask, and with one they go ahead or stop. Records and matches count from 1, because slot 0
 * of the records is the query record and slot 0 of the match list is a filler.
 */
#include "editing/RecordEditing.h"
#include "MessageAssert.h"
#include "common/Charset.h"
#include "fields/AddField.h"

#include <gtest/gtest.h>

using namespace dorvane;
using dorvane::testing::isMessage;

namespace {

// Builds a document whose field 1 holds the original record number as text. The value stays with
// its record when a deletion shifts the numbers, so after deleting record 2 of 5 the new record 2
// is recognised by its "3". The loops top up whatever newDocument starts with, so the counts are
// minimums.
Document documentWithRecords(int records, int fields = 1)
{
    Document doc = newDocument();
    while (fieldCount(doc) < fields)
        addField(doc, 1);
    while (recordCount(doc) < records)
        newRecord(doc);
    for (int r = 1; r <= records; ++r)
        setValue(doc, r, 1, std::to_string(r));
    return doc;
}

struct DeleteCase
{
    const char *name;
    int records;
    std::vector<int> matches; ///< empty: no query applied
    int position;             ///< match position, or the current record without a query
    // Listed without the filler in slot 0, and with the numbers above the deleted record already
    // lowered by one.
    std::vector<int> matchesAfter;
    int currentAfter;  ///< record number after the deletion
    const char *shown; ///< value of the record then current
};

class DeleteRecord : public ::testing::TestWithParam<DeleteCase>
{
};

TEST_P(DeleteRecord, KeepsTheMatchListInStep)
{
    const auto &row = GetParam();
    Document doc = documentWithRecords(row.records);
    if (row.matches.empty()) {
        doc.currentRecord = row.position;
    } else {
        // The query state is written by hand instead of running a query, so applied, matches,
        // position and currentRecord must be set to agree with each other.
        doc.query.applied = true;
        // The filler makes position 1 mean matches[1]. The list in the case has no filler, hence
        // the position - 1 when the current record is looked up below.
        doc.query.matches = {0};
        doc.query.matches.insert(doc.query.matches.end(), row.matches.begin(), row.matches.end());
        doc.query.position = row.position;
        doc.currentRecord = row.matches[static_cast<std::size_t>(row.position - 1)];
    }
    // The call without an answer may only ask. Had it deleted already, the count after the
    // confirmed call would be two lower instead of one.
    const Outcome asked = deleteRecord(doc);
    ASSERT_EQ(asked.status, Outcome::Status::Ask);
    EXPECT_TRUE(isMessage(asked.messages.back(),
                          "Delete This Record From The Database?  Are you sure?",
                          MessageIcon::Question));
    EXPECT_EQ(asked.messages.back().title, "Delete Dorvane Record");
    ASSERT_TRUE(deleteRecord(doc, {MessageAnswer::Ok}).isDone());
    EXPECT_EQ(recordCount(doc), row.records - 1);
    EXPECT_EQ(doc.currentRecord, row.currentAfter);
    EXPECT_EQ(value(doc, doc.currentRecord, 1), row.shown);
    // Skips the filler, so the match list must hold at least that entry even in the cases without
    // a query.
    std::vector<int> after(doc.query.matches.begin() + 1, doc.query.matches.end());
    EXPECT_EQ(after, row.matchesAfter);
}

// In MiddleMatch record 5 goes, so match 9 becomes 8 and position 2 now means record 8, which
// still shows "9". In LastMatch record 9 goes and the position falls back to the match before it,
// record 5. In FirstMatch record 2 goes, 5 and 9 become 4 and 8, and record 4 shows "5". Without a
// query the next record moves up into the gap, or the one before becomes current when the last was
// deleted.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeleteRecord,
    ::testing::Values(DeleteCase{"MiddleRecord", 5, {}, 2, {}, 2, "3"},
                      DeleteCase{"LastRecord", 5, {}, 5, {}, 4, "4"},
                      DeleteCase{"MiddleMatch", 10, {2, 5, 9}, 2, {2, 8}, 8, "9"},
                      DeleteCase{"LastMatch", 10, {2, 5, 9}, 3, {2, 5}, 5, "5"},
                      DeleteCase{"FirstMatch", 10, {2, 5, 9}, 1, {4, 8}, 4, "5"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(DeleteRecord, RefusesTheLastRecordAndTheLastMatch)
{
    Document single = documentWithRecords(1);
    const Outcome last = deleteRecord(single, {MessageAnswer::Ok});
    EXPECT_EQ(last.status, Outcome::Status::Beep);
    EXPECT_TRUE(isMessage(last.messages.front(), "You cannot delete the last Record!"));

    Document doc = documentWithRecords(3);
    doc.query.applied = true;
    // One match is left although the document has three records, so the refusal comes from the
    // match list and not from the record count.
    doc.query.matches = {0, 2};
    doc.currentRecord = 2;
    const Outcome lastMatch = deleteRecord(doc, {MessageAnswer::Ok});
    EXPECT_TRUE(isMessage(lastMatch.messages.front(),
                          "You cannot delete the last Query Record while a Query is applied! Clear "
                          "the Query, then delete this record."));
    EXPECT_EQ(recordCount(doc), 3);
    // Beep and not Cancelled: the refusal is decided before the answer counts.
    EXPECT_EQ(deleteRecord(doc, {MessageAnswer::Cancel}).status, Outcome::Status::Beep);
}

TEST(DeleteRecord, TheQueryRecordIsNeverDeleted)
{
    // Three records, so the rule about the last record cannot be what refuses the deletion.
    Document doc = documentWithRecords(3);
    doc.records.set(0, joinRecord({"query"}));
    doc.currentRecord = 0;
    const Document before = doc;
    EXPECT_EQ(deleteRecord(doc, {MessageAnswer::Ok}).status, Outcome::Status::Beep);
    EXPECT_EQ(doc, before);
}

TEST(DeleteRecord, AnAddedRecordOutsideTheMatchesTakesNoMatchWithIt)
{
    Document doc = documentWithRecords(4);
    doc.query.applied = true;
    doc.query.matches = {0, 1, 3};
    // Position 2 is the match for record 3, while the record added next is number 5 and no match.
    // Deletion has to go by the current record: going by the position would remove record 3 and
    // its entry from the list.
    doc.query.position = 2;
    newRecord(doc);
    ASSERT_TRUE(deleteRecord(doc, {MessageAnswer::Ok}).isDone());
    EXPECT_EQ(doc.query.matches, (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(doc.currentRecord, 4);
}

struct PasteCase
{
    const char *name;
    std::string clipboard;
    std::string record;
};

class Paste : public ::testing::TestWithParam<PasteCase>
{
};

TEST_P(Paste, KeepsExactlyNValues)
{
    Document doc = documentWithRecords(1, 3);
    // Building the document is itself an edit, so the flag is cleared to show that asking and
    // cancelling leave it alone and that only the confirmed paste sets it.
    doc.changed = false;
    EXPECT_EQ(pasteRecord(doc, GetParam().clipboard).status, Outcome::Status::Ask);
    EXPECT_EQ(pasteRecord(doc, GetParam().clipboard, {MessageAnswer::Cancel}).status,
              Outcome::Status::Cancelled);
    EXPECT_FALSE(doc.changed);
    ASSERT_TRUE(pasteRecord(doc, GetParam().clipboard, {MessageAnswer::Ok}).isDone());
    EXPECT_EQ(doc.records[1], GetParam().record);
    EXPECT_TRUE(doc.changed);
    EXPECT_EQ(invariantViolation(doc), "");
}

// The document has three fields, so five pasted values are cut to the first three and a single one
// is filled up with two blanks. The bytes F6 and F7 inside values are dropped, as they are
// reserved in record text.
INSTANTIATE_TEST_SUITE_P(
    Counts, Paste,
    ::testing::Values(PasteCase{"Exact", "Dor" + joinRecord({"a", "b", "c"}),
                                joinRecord({"a", "b", "c"})},
                      PasteCase{"More", "Dor" + joinRecord({"a", "b", "c", "d", "e"}),
                                joinRecord({"a", "b", "c"})},
                      PasteCase{"Fewer", "Dor" + joinRecord({"a"}), joinRecord({"a", "", ""})},
                      PasteCase{"EscapesDropped", "Dor" + joinRecord({"a\xF6", "b\xF7", "c"}),
                                joinRecord({"a", "b", "c"})}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Paste, OnlyRecordTextCanBePasted)
{
    EXPECT_FALSE(canPasteRecord("Hello"));
    // The right beginning is not enough: these 32003 bytes hold no field separator.
    EXPECT_FALSE(canPasteRecord("Dor" + std::string(32000, 'x')));
    EXPECT_TRUE(canPasteRecord("Dor" + joinRecord({"a"})));
    // A copied query history also begins with "Dor" but holds no field separator.
    EXPECT_FALSE(canPasteRecord("Dorvane Query History\r\n  Query 1\r\n"));
    EXPECT_TRUE(canPasteRecord("Dor" + joinRecord({""})));
}

TEST(UndoRecordChanges, RestoresTheShownRecord)
{
    Document doc = documentWithRecords(1, 2);
    const DateConventions conventions;
    // The snapshot has to be taken before anything is typed, since it is the text that
    // undoRecordChanges puts back.
    const ShownRecord shown = showRecord(doc, 1, conventions);
    storeTypedValue(doc, 1, 1, "changed");
    storeTypedValue(doc, 1, 2, "also");
    // Cleared after typing so that the flag seen at the end can only come from the undo.
    doc.changed = false;
    undoRecordChanges(doc, shown.snapshot);
    EXPECT_EQ(value(doc, 1, 1), "1");
    EXPECT_EQ(value(doc, 1, 2), "");
    EXPECT_TRUE(doc.changed);
    EXPECT_EQ(copyRecordText(doc), shown.snapshot);
}

// Gives each test a date field, a numeric field and a formula that doubles the numeric one. The
// numbers returned by addField are kept because the tests address fields by number.
class LeaveField : public ::testing::Test
{
protected:
    LeaveField()
    {
        field(doc, 1).type = FieldType::Date;
        field(doc, 1).format = 4;
        numeric = addField(doc, 1);
        field(doc, numeric).type = FieldType::Numeric;
        field(doc, numeric).format = 1;
        field(doc, numeric).digits = 2;
        formula = addField(doc, 1);
        field(doc, formula).type = FieldType::Formula;
        // Uses the name the numeric field has at this moment, so the formula does not depend on
        // how addField names new fields.
        field(doc, formula).formula = "<<" + field(doc, numeric).name + ">> x 2";
    }
    Document doc = newDocument();
    // Must stay above context: members are initialised in the order of declaration, and context is
    // built from this one. The fixed date stands for today, so results do not depend on the clock.
    DateConventions conventions;
    EditContext context{conventions, Date{1996, 3, 4}};
    int numeric = 0;
    int formula = 0;
};

TEST_F(LeaveField, InvalidDateGivesTheMessageAndToday)
{
    // Typing stores the text unchecked; the date is judged when the field is left.
    storeTypedValue(doc, 1, 1, "31/31/95");
    const LeftField left = leaveField(doc, 1, 1, true, context);
    EXPECT_TRUE(isMessage(left.message, "31/31/95 Is An Invalid Date!"));
    EXPECT_EQ(value(doc, 1, 1), shortDateText(Date{1996, 3, 4}, conventions));
}

TEST_F(LeaveField, BlankDateIsAcceptedBlank)
{
    // Two spaces count as blank, so there is no message, and they are kept as typed and not
    // trimmed.
    storeTypedValue(doc, 1, 1, "  ");
    EXPECT_FALSE(leaveField(doc, 1, 1, true, context).message);
    EXPECT_EQ(value(doc, 1, 1), "  ");
}

TEST_F(LeaveField, NumericIsFormattedAndFormulasRecalculated)
{
    // With two digits 1234.5 becomes $1,234.50, and the formula gives 2 x 1234.5 in the same
    // format. The returned list carries the one recalculated formula.
    storeTypedValue(doc, 1, numeric, "1234.5");
    const LeftField left = leaveField(doc, 1, numeric, true, context);
    EXPECT_EQ(value(doc, 1, numeric), "$1,234.50");
    EXPECT_EQ(value(doc, 1, formula), "$2,469.00");
    ASSERT_EQ(left.formulas.size(), 1u);
}

TEST_F(LeaveField, BlankNumericQueryValueStaysBlank)
{
    storeTypedValue(doc, 0, numeric, "");
    leaveField(doc, 0, numeric, true, context);
    EXPECT_EQ(value(doc, 0, numeric), "") << "blank matches any value; $.00 would match zero";
    storeTypedValue(doc, 0, numeric, "7");
    leaveField(doc, 0, numeric, true, context);
    EXPECT_EQ(value(doc, 0, numeric), "$7.00");
}

TEST_F(LeaveField, FormulaBoxOfADataRecordTakesNoTyping)
{
    // In a data record the formula box is computed, so typing is refused. In record 0, the query
    // record, the same box accepts text.
    EXPECT_FALSE(storeTypedValue(doc, 1, formula, "typed"));
    EXPECT_TRUE(storeTypedValue(doc, 0, formula, "typed"));
    // The reserved byte F0 is dropped from typed text and the rest is stored.
    EXPECT_TRUE(storeTypedValue(doc, 1, numeric, std::string("5\xF0")));
    EXPECT_EQ(value(doc, 1, numeric), "5");
}

TEST(ShowRecord, QueryRecordKeepsBlankValuesAndConditionMarkers)
{
    Document doc = documentWithRecords(1, 3);
    for (int i = 1; i <= 3; ++i)
        field(doc, i).type = FieldType::Numeric;
    // One blank, one condition marker and one plain number: only the number may be formatted when
    // the query record is shown.
    doc.records.set(0, joinRecord({"", "<<Condition>>", "5"}));
    showRecord(doc, 0, DateConventions{});
    EXPECT_EQ(doc.records[0], joinRecord({"", "<<Condition>>", "$5.00"}));
}

TEST(AddRecord, RefusedAtTheRecordLimit)
{
    Document doc = newDocument();
    // The extra slot is the query record, so this is exactly kMaxRecords data records. Resizing
    // fills the document without calling addRecord thousands of times.
    doc.records.resize(kMaxRecords + 1, emptyRecord(1));
    const Outcome outcome = addRecord(doc);
    EXPECT_TRUE(
        isMessage(outcome.messages.front(), "The database cannot hold more than 32767 records."));
    EXPECT_EQ(recordCount(doc), kMaxRecords);
    // Frees one place, so the next record gets the highest number allowed and becomes the current
    // one.
    doc.records.pop_back();
    EXPECT_TRUE(addRecord(doc).isDone());
    EXPECT_EQ(doc.currentRecord, kMaxRecords);
}

TEST(LabelReferences, ReplacesExistingFieldsOnce)
{
    Document doc = documentWithRecords(1, 2);
    field(doc, 2).name = "Amount";
    // The value looks like a reference to its own field. Inserted text is not searched again;
    // otherwise this replacement would never end.
    setValue(doc, 1, 2, "<<Amount>> $5");
    EXPECT_EQ(replaceFieldReferences("Total: <<Amount>>", doc, 1), "Total: <<Amount>> $5");
    // Names are compared with case, and an unknown name or an unclosed "<<" stays in the text as
    // it is.
    EXPECT_EQ(replaceFieldReferences("Total: <<amount>>", doc, 1), "Total: <<amount>>");
    EXPECT_EQ(replaceFieldReferences("<<Nope>> <<Field1>> <<", doc, 1), "<<Nope>> 1 <<");
}

struct PictureCase
{
    const char *name;
    const char *value;
    const char *chosen;
    const char *result;
};

class PictureValue : public ::testing::TestWithParam<PictureCase>
{
};

TEST_P(PictureValue, ChosenFileReplacesItsPart)
{
    EXPECT_EQ(combinePictureValue(GetParam().value, GetParam().chosen), GetParam().result);
}

// The value is a picture path, then a slash, then a sound path, so two absolute paths meet in a
// double slash. The picture comes first whichever was chosen first, and a chosen file replaces
// only the part of its own kind, which the extension tells in either case. The bytes F0, F1 and F6
// are removed from a chosen path.
INSTANTIATE_TEST_SUITE_P(
    Values, PictureValue,
    ::testing::Values(
        PictureCase{"Empty", "", "/p/a.bmp", "/p/a.bmp"},
        PictureCase{"PictureReplacesPicture", "/p/a.bmp", "/p/b.wmf", "/p/b.wmf"},
        PictureCase{"SoundJoinsPicture", "/p/a.BMP", "/s/x.wav", "/p/a.BMP//s/x.wav"},
        PictureCase{"PictureJoinsSound", "/s/x.wav", "/p/a.bmp", "/p/a.bmp//s/x.wav"},
        PictureCase{"SoundReplacesSound", "/s/x.wav", "/s/y.mid", "/s/y.mid"},
        PictureCase{"BothPicture", "/p/a.bmp//s/x.wav", "/p/c.wmf", "/p/c.wmf//s/x.wav"},
        PictureCase{"BothSound", "/p/a.bmp//s/x.wav", "/s/y.mid", "/p/a.bmp//s/y.mid"},
        PictureCase{"OlderPlatform", "C:\\P\\A.BMP/C:\\S\\X.WAV", "C:\\S\\Y.MID",
                    "C:\\P\\A.BMP/C:\\S\\Y.MID"},
        PictureCase{"ReservedCharactersInAPath", "/p/a.bmp", "/s/\xF0x\xF1y\xF6.wav",
                    "/p/a.bmp//s/xy.wav"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(RecordView, FirstFieldAndCounter)
{
    Document doc = documentWithRecords(12, 3);
    // The tab orders of fields 1 and 2 are swapped, so the first field is found by tab order and
    // not by field number.
    field(doc, 1).tabOrder = 2;
    field(doc, 2).tabOrder = 1;
    EXPECT_EQ(firstField(doc), 2);
    doc.currentRecord = 3;
    EXPECT_EQ(recordCounterText(doc), "3 of 12");
}

} // namespace
