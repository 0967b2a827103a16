/*
 * Checks that a document's records stay views into the buffers its file was read into until their
 * text really changes, and that copies are untouched by later edits. The OpenedRecordsTest cases
 * build a document, write it, read it back and then edit, sort, undo or recalculate it, counting
 * the views left. The RecordList cases do the same on hand-made lists without a file. Index 0 of a
 * document's records is the query record, so data record r is at index r.
 */
#include "document/RecordList.h"
#include "common/Charset.h"
#include "document/DocumentFile.h"
#include "editing/RecordEditing.h"
#include "fields/AddField.h"
#include "fields/FormulaEvaluation.h"
#include "formats/Formats.h"
#include "query/Sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

using namespace dorvane;
namespace fs = std::filesystem;

namespace {

// Copies the texts out, index 0 included, so the result stays as it is when the list is changed or
// replaced later.
std::vector<std::string> textsOf(const RecordList &records)
{
    return {records.begin(), records.end()};
}

// How many data records (1..R) are still views into the buffers the file was read into.
int viewedRecords(const Document &doc)
{
    // The query record is left out, so a document with nothing but views gives exactly
    // recordCount.
    int viewed = 0;
    for (int r = 1; r <= recordCount(doc); ++r)
        viewed += doc.records.isView(static_cast<std::size_t>(r)) ? 1 : 0;
    return viewed;
}

// A document saved to a folder of its own and opened again, as the program opens documents.
class OpenedRecordsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The test's name keeps the folders of different tests apart. A folder left by an earlier
        // run can have the same name, so it is emptied before use.
        folder = fs::temp_directory_path() /
                 ("dorvane-records-" +
                  std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        path = (folder / "CLIENTS").string();
    }
    void TearDown() override { fs::remove_all(folder); }

    // Three fields: a name, an amount and a note; the note of record 2 holds a line break,
    // which the data file holds escaped.
    Document written() const
    {
        Document doc = newDocument();
        addField(doc, 1);
        addField(doc, 2);
        field(doc, 1).name = "Name";
        field(doc, 2).name = "City";
        field(doc, 3).name = "Note";
        const std::vector<std::vector<std::string>> rows{
            {"Smith", "Boston", "first"},
            {"Jones", "Rome", "two\r\nlines"},
            {"Adams", "Oslo", ""},
            {"Brown", "Lima", "last"},
        };
        // The list is started again with an empty query record of three values, so that the rows
        // pushed after it become data records 1 to 4.
        doc.records = {emptyRecord(3)};
        for (const auto &row : rows)
            doc.records.push_back(joinRecord(row));
        return doc;
    }

    // Writes the document and reads it into a new one. Each call in a test uses the same path and
    // overwrites the file before. The checks are EXPECT because gtest's ASSERT macros can't be
    // used in a function that returns a value.
    Document opened(const Document &doc) const
    {
        EXPECT_TRUE(writeDocument(doc, path));
        Document back = newDocument();
        const ReadResult read = readDocument(back, path);
        EXPECT_TRUE(read.ok) << read.error;
        return back;
    }

    fs::path folder;
    std::string path;
};

TEST_F(OpenedRecordsTest, RecordsViewTheFileUntilOneIsChangedAndACopyKeepsItsText)
{
    const Document original = written();
    Document doc = opened(original);
    ASSERT_EQ(textsOf(doc.records), textsOf(original.records));
    EXPECT_EQ(viewedRecords(doc), 4) << "the escaped line break was undone where it was read";
    EXPECT_EQ(value(doc, 2, 3), "two\r\nlines");

    // The copy shares the read buffers with the document, so the edit below must give record 3 a
    // text of its own and leave the buffer alone.
    const Document copy = doc;
    EXPECT_EQ(copy.records.bufferCount(), doc.records.bufferCount()) << "shared, not copied";
    setValue(doc, 3, 2, "Paris");
    EXPECT_FALSE(doc.records.isView(3));
    EXPECT_EQ(viewedRecords(doc), 3);
    EXPECT_EQ(value(doc, 3, 2), "Paris");
    EXPECT_EQ(value(doc, 2, 1), "Jones");
    EXPECT_EQ(value(copy, 3, 2), "Oslo") << "the copy is not changed with the document";
    EXPECT_EQ(viewedRecords(copy), 4);
    EXPECT_NE(doc.records, copy.records);

    // Putting the old text back makes the lists equal again, but the record doesn't become a view
    // again.
    setValue(doc, 3, 2, "Oslo");
    EXPECT_EQ(doc.records, copy.records) << "records compare by their texts";
    EXPECT_FALSE(doc.records.isView(3));
}

TEST_F(OpenedRecordsTest, ShowingRecordsWhoseValuesAreFormattedLeavesThemWhereTheyWereRead)
{
    const DateConventions conventions;
    Document doc = written();
    addField(doc, 3);
    field(doc, 4).name = "Amount";
    field(doc, 4).type = FieldType::Numeric;
    field(doc, 4).format = 1;
    // Each amount is stored already formatted before the file is written. Showing the records
    // after reading then finds nothing to change, so no view is lost.
    for (int r = 1; r <= recordCount(doc); ++r) {
        setValue(doc, r, 4, std::to_string(r) + ".5");
        showRecord(doc, r, conventions);
    }
    ASSERT_NE(value(doc, 1, 4), "1.5") << "shown in the field's format";
    doc = opened(doc);
    for (int r = 1; r <= recordCount(doc); ++r)
        showRecord(doc, r, conventions);
    // Storing the value a record already has must keep its view; storing "7" below changes the
    // text and costs one view, leaving 3.
    setValue(doc, 1, 1, "Smith");
    EXPECT_EQ(viewedRecords(doc), 4);
    setValue(doc, 1, 4, "7");
    showRecord(doc, 1, conventions);
    EXPECT_EQ(viewedRecords(doc), 3);
    EXPECT_EQ(value(doc, 1, 4), formatNumber(1, field(doc, 4).digits, "7"));
}

TEST_F(OpenedRecordsTest, SavingAfterEditsWritesChangedAndViewedRecords)
{
    Document doc = opened(written());
    setValue(doc, 1, 3, "changed\r\nnote");
    newRecord(doc);
    setValue(doc, 5, 1, "Clark");
    // Index 3 is data record 3, "Adams". Of the four left, "Smith" was edited and "Clark" is new,
    // so only "Jones" and "Brown" are still views, and "Clark" moves from record 5 to 4.
    doc.records.erase(doc.records.begin() + 3);
    const std::vector<std::string> expected = textsOf(doc.records);
    ASSERT_EQ(viewedRecords(doc), 2);

    const Document back = opened(doc);
    EXPECT_EQ(textsOf(back.records), expected);
    EXPECT_EQ(value(back, 1, 3), "changed\r\nnote");
    EXPECT_EQ(value(back, 4, 1), "Clark");
    EXPECT_EQ(viewedRecords(back), recordCount(back));
}

TEST_F(OpenedRecordsTest, ASortMovesRecordsAndCopiesNoText)
{
    Document doc = opened(written());
    std::vector<std::string> expected = textsOf(doc.records);
    // The query record keeps its place, so sorting starts after it. Comparing whole texts gives
    // the same order as key field 1 because the names differ: Adams, Brown, Jones, Smith.
    std::sort(expected.begin() + 1, expected.end());
    SortSettings settings;
    settings.keys = {1, 0, 0};
    ASSERT_TRUE(sortDocument(doc, settings, DateConventions{}).sorted);
    EXPECT_EQ(textsOf(doc.records), expected);
    EXPECT_EQ(viewedRecords(doc), 4);
}

TEST_F(OpenedRecordsTest, UndoingTypedChangesGivesTheRecordsTextBack)
{
    Document doc = opened(written());
    // undoRecordChanges is given the snapshot but no record number, so the record being shown and
    // typed in is made the current one first.
    doc.currentRecord = 2;
    // A string of its own, so the later comparison doesn't depend on the list that is edited in
    // between.
    const std::string before(doc.records[2]);
    const ShownRecord shown = showRecord(doc, 2, DateConventions{});
    storeTypedValue(doc, 2, 1, "Typed");
    ASSERT_EQ(value(doc, 2, 1), "Typed");
    undoRecordChanges(doc, shown.snapshot);
    EXPECT_EQ(doc.records[2], before);
    EXPECT_EQ(value(doc, 2, 3), "two\r\nlines");
}

TEST_F(OpenedRecordsTest, RecalculatingLeavesRecordsWhoseResultsAreStored)
{
    Document doc = written();
    addField(doc, 3);
    field(doc, 4).name = "Initial";
    field(doc, 4).type = FieldType::Formula;
    field(doc, 4).formula = "If <<Name>> = \"Jones\" Display \"J\"";
    recalculateAll(doc, DateConventions{});
    ASSERT_EQ(value(doc, 2, 4), "J");
    doc = opened(doc);
    // The results were saved with the records, so working them out again gives equal texts and
    // must not turn a view into an owned text.
    recalculateAll(doc, DateConventions{}, {}, 1);
    EXPECT_EQ(viewedRecords(doc), 4) << "every stored result was already right";

    // Records 2 and 3 get other results, 1 and 4 keep theirs.
    field(doc, 4).formula = "If <<Name>> = \"Adams\" Display \"A\"";
    const Document before = doc;
    recalculateAll(doc, DateConventions{}, {}, 1);
    // Record 1 never meets either condition, so its value is what a formula without a result
    // stores; record 2 must now have the same instead of its old "J".
    EXPECT_EQ(value(doc, 2, 4), value(doc, 1, 4));
    EXPECT_EQ(value(doc, 3, 4), "A");
    EXPECT_FALSE(doc.records.isView(2));
    EXPECT_FALSE(doc.records.isView(3));
    EXPECT_EQ(viewedRecords(doc), 2);
    EXPECT_EQ(value(before, 2, 4), "J") << "a copy is not recalculated with the document";
}

TEST_F(OpenedRecordsTest, ALineWithAnotherCountOfValuesGetsATextOfItsOwn)
{
    const std::string sep(1, FIELD_SEP);
    Document doc = written();
    std::string data = dataFileBytes(doc);
    // An empty note still has its separator, so the full line ends in two. Cutting both leaves two
    // values, the second unterminated, where the template has three fields.
    const std::string line = "Adams" + sep + "Oslo" + sep + sep;
    const std::size_t at = data.find(line);
    ASSERT_NE(at, std::string::npos);
    data.replace(at, line.size(), "Adams" + sep + "Oslo");
    Document back = newDocument();
    readDocumentBytes(back, templateFileBytes(doc), data);
    // The reader fills the record up to three terminated values. Those separators aren't in the
    // file's bytes, so this record can't be a view, while its neighbours still are.
    EXPECT_EQ(back.records[3], "Adams" + sep + "Oslo" + sep + sep);
    EXPECT_FALSE(back.records.isView(3));
    EXPECT_EQ(viewedRecords(back), 3);
    EXPECT_EQ(value(back, 4, 1), "Brown");
}

// Records of many lengths over about three blocks of the reader: the lines that a block ends
// in the middle of are read whole, and still as views.
TEST_F(OpenedRecordsTest, RecordsAcrossTheEndsOfReadBlocksStayViews)
{
    Document doc = written();
    doc.records.resize(1);
    std::vector<std::string> expected{std::string(doc.records[0])};
    // Name lengths run from 0 to 1998 and start over, about 12 million characters in all, so block
    // ends fall at varied places in a line. Every fifth note has a line break, which is escaped in
    // the file.
    for (int r = 1; r <= 12000; ++r) {
        const std::string name(static_cast<std::size_t>(r % 1999), static_cast<char>('a' + r % 26));
        doc.records.push_back(joinRecord({name, std::to_string(r), r % 5 == 0 ? "a\nb" : ""}));
        expected.emplace_back(doc.records.back());
    }
    const Document back = opened(doc);
    ASSERT_EQ(back.records.size(), expected.size());
    for (std::size_t r = 1; r < expected.size(); ++r)
        ASSERT_EQ(back.records[r], expected[r]) << r;
    EXPECT_EQ(viewedRecords(back), recordCount(back));
    EXPECT_GE(back.records.bufferCount(), 3u);
}

// Equality goes by count and text, not by where a text is stored. A differing letter, a missing
// record and an extra empty record each make the lists unequal.
TEST(RecordList, EqualListsHoldEqualTextsWhereverTheyAre)
{
    const auto buffer = std::make_shared<const std::string>("onetwothree");
    RecordList viewed;
    viewed.pushView(buffer, std::string_view(*buffer).substr(0, 3));
    viewed.pushView(buffer, std::string_view(*buffer).substr(3, 3));
    const RecordList owned{"one", "two"};
    EXPECT_EQ(viewed, owned);
    EXPECT_NE(viewed, (RecordList{"one", "twx"}));
    EXPECT_NE(viewed, (RecordList{"one"}));
    EXPECT_NE(viewed, (RecordList{"one", "two", ""}));
}

// Freezing gathers the owned texts, the empty one too, in one new buffer and keeps sharing the
// read one. The edits afterwards cover a viewed record, owned ones and clearing the whole list,
// and none may reach the frozen copy.
TEST(RecordList, AFrozenCopyIsAllViewsAndKeepsItsTextsWhenTheListChanges)
{
    const auto buffer = std::make_shared<const std::string>("read");
    RecordList records;
    records.pushView(buffer, *buffer);
    records.push_back("typed");
    records.push_back("");
    records.push_back("more");
    const RecordList frozen = records.frozen();
    ASSERT_EQ(frozen, records);
    for (std::size_t r = 0; r < frozen.size(); ++r)
        EXPECT_TRUE(frozen.isView(r)) << r;
    EXPECT_EQ(frozen.bufferCount(), 2u) << "the read buffer and one for the typed texts";

    records.edit(1) += " on";
    records.set(3, "changed");
    records.edit(0).assign("edited");
    records.clear();
    EXPECT_EQ(textsOf(frozen), (std::vector<std::string>{"read", "typed", "", "more"}));
}

// An owned text is exchanged with the caller's string. A viewed record takes the new text and
// leaves the caller's string empty, since the shared buffer must not be changed or moved from.
TEST(RecordList, SwappingTextsHandsBackOnlyATextOfTheRecordsOwn)
{
    const auto buffer = std::make_shared<const std::string>("viewed");
    RecordList records;
    records.pushView(buffer, *buffer);
    records.push_back("owned");
    std::string text = "first";
    records.swapText(0, text);
    EXPECT_EQ(records[0], "first");
    EXPECT_EQ(text, "") << "a view has no text to hand back";
    text = "second";
    records.swapText(1, text);
    EXPECT_EQ(records[1], "second");
    EXPECT_EQ(text, "owned");
    EXPECT_EQ(*buffer, "viewed");
}

TEST(RecordList, PermutingMovesEntriesAndDropsThoseLeftOut)
{
    const auto buffer = std::make_shared<const std::string>("abc");
    RecordList records;
    for (std::size_t k = 0; k < 3; ++k)
        records.pushView(buffer, std::string_view(*buffer).substr(k, 1));
    records.push_back("d");
    // Each number is the old index of the entry for that place: 0, 3, 1 gives "a", "d", "b", and
    // "c" at index 2 is dropped. Whether an entry is a view moves along with it.
    records.permute({0, 3, 1});
    EXPECT_EQ(textsOf(records), (std::vector<std::string>{"a", "d", "b"}));
    EXPECT_TRUE(records.isView(0));
    EXPECT_FALSE(records.isView(1));
    EXPECT_TRUE(records.isView(2));
}

} // namespace
