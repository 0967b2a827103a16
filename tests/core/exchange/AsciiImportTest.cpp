/*
 * Runs byte strings through the comma-delimited import and compares the resulting document,
 * status, closing message and notes with expected ones. The two case tables go down two paths,
 * importAsciiBytes on the whole string and importAsciiFileInBlocks on a temporary file cut into
 * blocks, and both paths have to agree. Accepted input must fill a new document, while refused
 * input must leave it equal to a copy taken beforehand. Single tests then cover the field and
 * record limits, line counting over many blocks, page layout, progress calls, dialog texts and
 * file lookup. The last table exports documents with commaDelimitedBytes and expects import to
 * return the same values.
 */
#include "exchange/AsciiImport.h"
#include "ExchangeTestSupport.h"
#include "MessageAssert.h"
#include "common/Charset.h"
#include "exchange/AsciiExport.h"
#include "files/FileSystem.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace dorvane;
using dorvane::testing::dataValues;
using dorvane::testing::documentWith;
using dorvane::testing::isMessage;
using dorvane::testing::TemporaryFolder;
using Rows = std::vector<std::vector<std::string>>;

namespace {

// Serves only as the path shown in messages, since the content comes as bytes or from a temporary
// file. Refusals therefore name /DATA/LIST.TXT, its upper-case form, even when blocks were read
// from another path.
constexpr const char *kPath = "/data/list.txt";

// Puts "|" after every text, so a single string comparison checks the number, order and wording of
// the notes: no notes give "", one note gives "text|".
std::string messageTexts(const std::vector<Message> &messages)
{
    std::string texts;
    for (const Message &message : messages)
        texts += message.text + "|";
    return texts;
}

// Holds what a successful import must leave behind whatever the values are, so the tests only add
// their own check of the data. The fields get generated names and the type Character, and tab in
// the order of their numbers.
void expectImportedDocument(const Document &doc, int fields)
{
    EXPECT_EQ(invariantViolation(doc), "");
    // Stops here on a wrong count, because the loop below would ask for fields that don't exist.
    // ASSERT leaves only this helper; the calling test goes on to its next line.
    ASSERT_EQ(fieldCount(doc), fields);
    for (int i = 1; i <= fields; ++i) {
        EXPECT_EQ(field(doc, i).name, "Field" + std::to_string(i));
        EXPECT_EQ(field(doc, i).type, FieldType::Character);
        EXPECT_EQ(field(doc, i).tabOrder, i);
    }
    // Entry 0 is no data record: data records count from 1, and import has to leave this entry
    // empty.
    EXPECT_EQ(doc.records[0], emptyRecord(fields));
    EXPECT_EQ(doc.currentRecord, 1);
    // The result counts as a new document with unsaved changes, and it doesn't take over the path
    // of the imported file.
    EXPECT_TRUE(doc.changed);
    EXPECT_EQ(doc.path, "UNTITLED");
}

// One input and the records it must give. The size of the first expected row is also taken as the
// field count, so a case needs at least one row, and its first row must be complete.
struct ImportCase
{
    const char *name;
    // A std::string rather than a char pointer, because the UTF-16 cases contain NUL bytes and are
    // built with an explicit length; without that length the text would end at its first NUL.
    std::string bytes;
    Rows expected;
    std::string notes = ""; // the notes' texts, each followed by "|"
};

// Both tests below run on every row of the table, so a case added there is checked from memory and
// from blocks alike.
class ImportReader : public ::testing::TestWithParam<ImportCase>
{
};

TEST_P(ImportReader, BuildsRecordsByCountingValues)
{
    Document doc = newDocument();
    const ImportOutcome outcome = importAsciiBytes(doc, GetParam().bytes, kPath);
    EXPECT_EQ(outcome.status, ImportStatus::Imported);
    EXPECT_TRUE(isMessage(outcome.message, "Operation complete."));
    EXPECT_EQ(outcome.message.title, "Import ASCII File");
    EXPECT_EQ(messageTexts(outcome.notes), GetParam().notes);
    expectImportedDocument(doc, static_cast<int>(GetParam().expected.front().size()));
    EXPECT_EQ(dataValues(doc), GetParam().expected);
}

// A big file is read a block at a time: a value, a quoted line break, a CR LF or a run of
// blank lines cut by the end of a block reads as though the file were read whole.
TEST_P(ImportReader, ReadsTheSameFromBlocksOfAnySize)
{
    TemporaryFolder folder;
    const std::string path = folder.file("list.TXT");
    // Size 1 puts a block end after every byte, so each CR LF, doubled quote and UTF-8 sequence is
    // cut once; 2, 3 and 7 move the cuts around, and at 64 every case in the table fits in one
    // block.
    for (const std::size_t block : {1, 2, 3, 7, 64}) {
        SCOPED_TRACE("blocks of " + std::to_string(block));
        ASSERT_TRUE(writeFileAtomically(path, GetParam().bytes));
        Document doc = newDocument();
        // The file to read and the path to show are separate arguments here, so messages can be
        // compared without knowing the temporary folder's name.
        const ImportOutcome outcome = importAsciiFileInBlocks(doc, path, block, {}, kPath);
        EXPECT_EQ(outcome.status, ImportStatus::Imported);
        EXPECT_TRUE(isMessage(outcome.message, "Operation complete."));
        EXPECT_EQ(messageTexts(outcome.notes), GetParam().notes);
        expectImportedDocument(doc, static_cast<int>(GetParam().expected.front().size()));
        EXPECT_EQ(dataValues(doc), GetParam().expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Import, ImportReader,
    ::testing::Values(
        ImportCase{"ExportedFile", "\"a\",\"b\"\r\n\"c\",\"\"\r\n", {{"a", "b"}, {"c", ""}}},
        ImportCase{"QuotedCommasAndNumber", "\"x,y\",12,\"p,q\"\r\n", {{"x,y", "12", "p,q"}}},
        ImportCase{"ShortLineTakesValuesFromTheNext",
                   "a,b,c\r\nd\r\ne,f\r\n",
                   {{"a", "b", "c"}, {"d", "e", "f"}},
                   "2 line(s) hold more or fewer values than the first line (3), the first of them "
                   "line 2. The values were read in order, so from there on records may hold "
                   "values in other fields.|"},
        ImportCase{"LongLinePassesValuesOn",
                   "a,b\r\nc,d,e\r\nf\r\n",
                   {{"a", "b"}, {"c", "d"}, {"e", "f"}},
                   "2 line(s) hold more or fewer values than the first line (2), the first of them "
                   "line 2. The values were read in order, so from there on records may hold "
                   "values in other fields.|"},
        ImportCase{"ShortLastRecordCompleted",
                   "a,b,c\r\nd\r\n",
                   {{"a", "b", "c"}, {"d", "", ""}},
                   "1 line(s) hold more or fewer values than the first line (3), the first of them "
                   "line 2. The values were read in order, so from there on records may hold "
                   "values in other fields.|"},
        ImportCase{"DifferingLineFoundAfterQuotedLineBreaks",
                   "\"1\r\n2\",b\r\n\"3\r\n4\",c\r\ne\r\n",
                   {{"1\r\n2", "b"}, {"3\r\n4", "c"}, {"e", ""}},
                   "1 line(s) hold more or fewer values than the first line (2), the first of them "
                   "line 5. The values were read in order, so from there on records may hold "
                   "values in other fields.|"},
        ImportCase{"TrailingCommaAtEndOfFile", "a,b,", {{"a", "b", ""}}},
        ImportCase{
            "SpacesAndTabsBeforeValuesSkipped", "  a,\t b\t,\t\"c\" \r\n", {{"a", "b", "c"}}},
        ImportCase{"TrailingSpacesOfUnquotedValueKept", "a ,b\r\n", {{"a ", "b"}}},
        ImportCase{"SpacesInsideQuotesKept", "\" a \",b\r\n", {{" a ", "b"}}},
        ImportCase{"TextAfterClosingQuoteSkipped", "\"a\"xyz,b\r\n", {{"a", "b"}}},
        ImportCase{
            "QuoteInsideUnquotedValueIsText", "ab\"c,d\r\ne,f\r\n", {{"ab\"c", "d"}, {"e", "f"}}},
        ImportCase{
            "LineBreakInsideQuotes", "\"l1\r\nl2\",b\r\nc,d\r\n", {{"l1\r\nl2", "b"}, {"c", "d"}}},
        ImportCase{"UnclosedQuoteRunsToTheEnd", "\"abc,d\r\ne", {{"abc,d\r\ne"}}},
        ImportCase{"LineFeedBreaks", "a,b\nc,d\n", {{"a", "b"}, {"c", "d"}}},
        ImportCase{"NoFinalLineBreak", "a,b\r\nc,d", {{"a", "b"}, {"c", "d"}}},
        ImportCase{"TrailingBlankLinesMakeNoRecords", "a,b\r\n\r\n  \r\n\x1A", {{"a", "b"}}},
        ImportCase{"BlankLineInsideIsAnEmptyValue",
                   "a,b\r\n\r\nc,d\r\n",
                   {{"a", "b"}, {"", "c"}, {"d", ""}},
                   "1 line(s) hold more or fewer values than the first line (2), the first of them "
                   "line 2. The values were read in order, so from there on records may hold "
                   "values in other fields.|"},
        ImportCase{"CommaAsByteThirty", std::string(29, 'x') + ",y", {{std::string(29, 'x'), "y"}}},
        ImportCase{
            "CommaAfterByteThirty", std::string(40, 'x') + ",y\r\n", {{std::string(40, 'x'), "y"}}},
        ImportCase{"LongQuotedFirstValue",
                   "\"" + std::string(40, 'x') + "\",\"y\"\r\n",
                   {{std::string(40, 'x'), "y"}}},
        ImportCase{"OneQuotedValuePerLine",
                   "\"" + std::string(40, 'x') + "\" \r\n\"b\"\r\n",
                   {{std::string(40, 'x')}, {"b"}}},
        ImportCase{"DoubledQuotesAreOneQuote",
                   "\"a\"\"b\",\"\"\"\"\r\n\"\"\"x,y\"\"\",z\r\n",
                   {{"a\"b", "\""}, {"\"x,y\"", "z"}}},
        ImportCase{"LoneQuoteInsideQuotedValueEndsItAsBefore",
                   "\"say \"hi\" there\",x\r\n",
                   {{"say ", "x"}}},
        ImportCase{"Utf16LittleEndian",
                   std::string("\xFF\xFE"
                               "a\0,\0\xE9\0\r\0\n\0",
                               12),
                   {{"a", "\xE9"}}},
        ImportCase{
            "Utf16BigEndian", std::string("\xFE\xFF\0a\0,\x20\xAC\0\r\0\n", 12), {{"a", "\x80"}}},
        ImportCase{"Utf16WithoutWindows1252Form",
                   std::string("\xFF\xFE"
                               "a\0,\0\x3D\xD8\x00\xDE\x00\xD8,\0b\0",
                               16),
                   {{"a", "??", "b"}},
                   "The file is UTF-16 text: 2 character(s) without a Windows-1252 form were "
                   "imported as \"?\".|"},
        ImportCase{"MixedUtf8AndWindows1252ReadAsWindows1252",
                   "caf\xC3\xA9,\xE9t\xE9\r\n",
                   {{"caf\xC3\xA9", "\xE9t\xE9"}},
                   "The file mixes UTF-8 and Windows-1252 text. It was read as Windows-1252: its "
                   "UTF-8 characters show as two or three other characters each.|"},
        ImportCase{"Cp1252TextKept", "caf\xE9,\x80\r\n", {{"caf\xE9", "\x80"}}},
        ImportCase{"Utf8WithByteOrderMark",
                   "\xEF\xBB\xBF"
                   "caf\xC3\xA9,b\r\n",
                   {{"caf\xE9", "b"}}},
        ImportCase{"Utf8WithoutByteOrderMark",
                   "\xE2\x82\xAC"
                   "5,\xC3\xBC\r\n",
                   {{"\x80"
                     "5",
                     "\xFC"}}},
        ImportCase{"Utf8WithoutWindows1252Form",
                   "\xE4\xB8\xAD,\xF0\x9F\x98\x80x\r\n",
                   {{"?", "?x"}},
                   "The file is UTF-8 text: 2 character(s) without a Windows-1252 form were "
                   "imported as \"?\".|"},
        // The letters whose codes the document reserves are kept as their stand-ins.
        ImportCase{"ReservedLettersKept",
                   "a\xF0"
                   "b,\xF6\xF7\r\n\xF1,x\r\n",
                   {{"a\x8F"
                     "db",
                     "\x8Fo\x8F:"},
                    {"\x8Fn", "x"}}},
        ImportCase{"Utf8LetterThatIsReserved",
                   "Espa\xC3\xB1"
                   "a,x\r\n",
                   {{"Espa\x8Fna", "x"}}},
        // Their UTF-8 takes two bytes, as the stand-ins do; the file still reads as mixed.
        ImportCase{"ReservedLetterInMixedText",
                   "K\xC3\xB6ln,\xE9\r\n",
                   {{"K\xC3\xB6ln", "\xE9"}},
                   "The file mixes UTF-8 and Windows-1252 text. It was read as Windows-1252: its "
                   "UTF-8 characters show as two or three other characters each.|"}),
    [](const auto &info) { return std::string(info.param.name); });

// An input that import must turn down, with the status and the message expected for it. The path
// inside the message is already in upper case.
struct RefusalCase
{
    const char *name;
    std::string bytes;
    ImportStatus status;
    std::string message;
};

// Like the accepted cases, each refusal is tried from memory and from blocks; only the empty input
// is left out of the block test.
class ImportRefusal : public ::testing::TestWithParam<RefusalCase>
{
};

// Compares the whole document with a copy made before the call, so the input has to be judged
// before any field or record is written.
TEST_P(ImportRefusal, LeavesTheResetDocumentAsItWas)
{
    Document doc = newDocument();
    const Document before = doc;
    const ImportOutcome outcome = importAsciiBytes(doc, GetParam().bytes, kPath);
    EXPECT_EQ(outcome.status, GetParam().status);
    EXPECT_TRUE(isMessage(outcome.message, GetParam().message));
    EXPECT_EQ(outcome.message.title, "Import ASCII File");
    // A refusal speaks through its one message; notes belong to imports that went through.
    EXPECT_TRUE(outcome.notes.empty());
    EXPECT_EQ(doc, before);
}

TEST_P(ImportRefusal, RefusesTheSameFromBlocks)
{
    if (GetParam().bytes.empty())
        GTEST_SKIP() << "an empty file is deleted, as ImportFile tests";
    TemporaryFolder folder;
    const std::string path = folder.file("list.TXT");
    // Written once for all three sizes, so the later passes need the file still in place after a
    // refusal to get WrongType again.
    ASSERT_TRUE(writeFileAtomically(path, GetParam().bytes));
    // The type must not be decided from the first block alone. In CommaOnlyOnALaterLine the first
    // line is 30 bytes plus CR LF, which fills two blocks of 16; the comma that must not count
    // comes in the third.
    for (const std::size_t block : {1, 3, 16}) {
        SCOPED_TRACE("blocks of " + std::to_string(block));
        Document doc = newDocument();
        const Document before = doc;
        const ImportOutcome outcome = importAsciiFileInBlocks(doc, path, block, {}, kPath);
        EXPECT_EQ(outcome.status, GetParam().status);
        EXPECT_TRUE(isMessage(outcome.message, GetParam().message));
        EXPECT_TRUE(outcome.notes.empty());
        EXPECT_EQ(doc, before);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Import, ImportRefusal,
    ::testing::Values(
        RefusalCase{"EmptyFile", "", ImportStatus::NotFound, "File not found. /DATA/LIST.TXT"},
        RefusalCase{"SingleColumn", "abc\r\ndef\r\n", ImportStatus::WrongType,
                    "Import file is of incorrect type. /DATA/LIST.TXT"},
        RefusalCase{"CommaOnlyOnALaterLine", std::string(30, 'x') + "\r\n,y\r\n",
                    ImportStatus::WrongType, "Import file is of incorrect type. /DATA/LIST.TXT"},
        RefusalCase{"QuotedValueFollowedByText", "\"" + std::string(30, 'x') + "\" y\r\n",
                    ImportStatus::WrongType, "Import file is of incorrect type. /DATA/LIST.TXT"},
        RefusalCase{"Utf8WithoutComma", "\xEF\xBB\xBF\xE4\xB8\xAD\r\n", ImportStatus::WrongType,
                    "Import file is of incorrect type. /DATA/LIST.TXT"},
        // NUL bytes near the start: not the 8-bit text import reads.
        RefusalCase{"Utf16WithoutByteOrderMark",
                    std::string("a\0,\0b\0\r\0\n\0c\0,\0d\0\r\0\n\0", 20), ImportStatus::WrongType,
                    "Import file is of incorrect type. /DATA/LIST.TXT"},
        RefusalCase{"BinaryWithAnEarlyComma",
                    std::string("\x7f"
                                "ELF,\x02\x01\0\0\0\0\r\n",
                                14) +
                        std::string(100, 'x') + ",y\r\n",
                    ImportStatus::WrongType, "Import file is of incorrect type. /DATA/LIST.TXT"}),
    [](const auto &info) { return std::string(info.param.name); });

// Values past the 50th must be dropped from each record, not handed on to the next one, which is
// what happens to surplus values when a later line is longer than the first.
TEST(ImportLimits, KeepsTheFirstFiftyValuesOfEveryRecord)
{
    std::string bytes;
    for (int line = 0; line < 2; ++line) {
        // The first line holds 1 to 60 and the second 101 to 160, so a value shows which line and
        // position it came from.
        for (int k = 1; k <= 60; ++k)
            bytes += (k > 1 ? "," : "") + std::to_string(line * 100 + k);
        bytes += "\r\n";
    }
    Document doc = newDocument();
    const ImportOutcome outcome = importAsciiBytes(doc, bytes, kPath);
    EXPECT_EQ(messageTexts(outcome.notes),
              "The first line holds 60 values, but a document has at most 50 fields: the values "
              "after the 50th of every record were left out.|");
    expectImportedDocument(doc, 50);
    ASSERT_EQ(recordCount(doc), 2);
    EXPECT_EQ(value(doc, 1, 50), "50");
    // This would be "51" if the ten values left out of record 1 ran on into record 2.
    EXPECT_EQ(value(doc, 2, 1), "101");
    EXPECT_EQ(value(doc, 2, 50), "150");
}

TEST(ImportLimits, KeepsTheFirst32767Records)
{
    std::string bytes;
    // Three records more than the limit, each beginning with its own number, so the last record
    // kept must begin with 32767.
    for (int r = 1; r <= kMaxRecords + 3; ++r)
        bytes += std::to_string(r) + ",x\r\n";
    Document doc = newDocument();
    const ImportOutcome outcome = importAsciiBytes(doc, bytes, kPath);
    EXPECT_EQ(messageTexts(outcome.notes),
              "The file holds more than 32767 records: only the first 32767 were imported.|");
    expectImportedDocument(doc, 2);
    ASSERT_EQ(recordCount(doc), kMaxRecords);
    EXPECT_EQ(value(doc, kMaxRecords, 1), std::to_string(kMaxRecords));
}

// Read in blocks, a big file keeps its first 32767 records, and a differing line is named by
// its number in the whole file though the blocks before it were let go.
TEST(ImportInBlocks, CountsLinesAcrossBlocksAndStopsAtTheRecordLimit)
{
    std::string bytes;
    for (int r = 1; r <= kMaxRecords + 3; ++r)
        bytes += r == 20000 ? "short\r\n" : std::to_string(r) + ",\"x\r\ny\"\r\n";
    TemporaryFolder folder;
    const std::string path = folder.file("big.TXT");
    ASSERT_TRUE(writeFileAtomically(path, bytes));
    Document doc = newDocument();
    // The file is far longer than 4096 bytes, so both the line count and the place within a record
    // must carry over from block to block.
    const ImportOutcome outcome = importAsciiFileInBlocks(doc, path, 4096, {}, kPath);
    EXPECT_EQ(messageTexts(outcome.notes),
              "1 line(s) hold more or fewer values than the first line (2), the first of them "
              "line 39999. The values were read in order, so from there on records may hold "
              "values in other fields.|"
              "The file holds more than 32767 records: only the first 32767 were imported.|");
    expectImportedDocument(doc, 2);
    ASSERT_EQ(recordCount(doc), kMaxRecords);
    EXPECT_EQ(value(doc, 1, 2), "x\r\ny");
    EXPECT_EQ(value(doc, 19999, 1), "19999");
    // The line "short" gives one value, so record 20000 takes its second value from the following
    // line and all later values stand one field further on.
    EXPECT_EQ(value(doc, 20000, 1), "short");
}

// A file whose first block is plain ASCII and a later one UTF-8 is read whole after all, and
// converted as any UTF-8 file.
TEST(ImportInBlocks, UnicodeAfterTheFirstBlockIsConverted)
{
    std::string bytes;
    for (int r = 1; r <= 100; ++r)
        bytes += std::to_string(r) + ",plain\r\n";
    bytes += "101,caf\xC3\xA9\r\n";
    TemporaryFolder folder;
    const std::string path = folder.file("mixed.TXT");
    ASSERT_TRUE(writeFileAtomically(path, bytes));
    Document doc = newDocument();
    const ImportOutcome outcome = importAsciiFileInBlocks(doc, path, 64, {}, kPath);
    EXPECT_EQ(outcome.status, ImportStatus::Imported);
    EXPECT_TRUE(outcome.notes.empty());
    ASSERT_EQ(recordCount(doc), 101);
    EXPECT_EQ(value(doc, 101, 2), "caf\xE9");
    // A record from before the UTF-8 letter must come out once and unharmed, although the file is
    // taken up again from its start.
    EXPECT_EQ(value(doc, 100, 2), "plain");
}

TEST(ImportLimits, ExactlyTheRecordLimitNeedsNoNote)
{
    std::string bytes;
    for (int r = 1; r <= kMaxRecords; ++r)
        bytes += "a,b\r\n";
    Document doc = newDocument();
    // The extra blank line at the end makes no record, so it must not count as one beyond the
    // limit and bring up the note.
    EXPECT_TRUE(importAsciiBytes(doc, bytes + "\r\n", kPath).notes.empty());
    EXPECT_EQ(recordCount(doc), kMaxRecords);
}

TEST(ImportLayout, FieldsStandInColumnsDownThePage)
{
    std::string bytes;
    for (int k = 1; k <= kMaxFields; ++k)
        bytes += (k > 1 ? "," : "") + std::to_string(k);
    Document doc = newDocument();
    ASSERT_EQ(importAsciiBytes(doc, bytes, kPath).status, ImportStatus::Imported);
    ASSERT_EQ(fieldCount(doc), kMaxFields);
    // Prompts and boxes are indexed by field number, so field 1 is at index 1.
    const auto prompt = [&](int i) { return doc.prompts[static_cast<std::size_t>(i)]; };
    const auto box = [&](int i) { return doc.fieldBoxes[static_cast<std::size_t>(i)]; };
    EXPECT_FLOAT_EQ(prompt(1).top, 0.05f);
    EXPECT_FLOAT_EQ(prompt(1).left, 0.05f);
    // Starts at 1 for the column of field 1, which the loop passes over because it has no field
    // before it to compare with.
    int columns = 1;
    for (int i = 1; i <= kMaxFields; ++i) {
        EXPECT_FLOAT_EQ(box(i).top, prompt(i).top) << i;
        EXPECT_GT(box(i).left, prompt(i).left) << i;
        // No box may reach below 10.5, so a column that is full has to end and the next one begin.
        EXPECT_LE(box(i).top + box(i).height, 10.5f) << i;
        if (i == 1)
            continue;
        // An equal left edge means the same column. The comparison is exact, so all prompts of a
        // column must get the very same float.
        if (prompt(i).left == prompt(i - 1).left) {
            // The step down to the next prompt is at least a box's height, which keeps boxes in
            // one column from overlapping.
            EXPECT_GE(prompt(i).top - prompt(i - 1).top, box(i).height) << i;
        } else {
            ++columns;
            EXPECT_FLOAT_EQ(prompt(i).top, 0.05f) << i;
            // A new column begins at the top again and to the right of the box before it, so
            // columns can't overlap either.
            EXPECT_GT(prompt(i).left, box(i - 1).left + box(i - 1).width) << i;
        }
    }
    EXPECT_EQ(columns, 2);
    // The last field stands in the rightmost column, so checking its box shows that both columns
    // fit the width.
    EXPECT_LE(box(kMaxFields).left + box(kMaxFields).width, 6.5f);
}

// The total is known before the first record is reported: the calls are (1,3), (2,3), (3,3), with
// done counting from 1. The last line has no line break and counts all the same.
TEST(ImportProgressReport, ReportsEveryRecordAndTheFieldStep)
{
    Document doc = newDocument();
    std::vector<std::pair<int, int>> records;
    int fieldSteps = 0;
    ImportProgress progress{[&](int done, int total) { records.emplace_back(done, total); },
                            [&] { ++fieldSteps; }};
    importAsciiBytes(doc, "a,b\r\nc,d\r\ne,f", kPath, progress);
    EXPECT_EQ(records, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
    EXPECT_EQ(fieldSteps, 1);
}

TEST(ImportDialogTexts, NameTheFileInUpperCase)
{
    EXPECT_EQ(importReadyText("/home/ann/list.TXT"), "Ready To Import /HOME/ANN/LIST.TXT");
    EXPECT_EQ(convertingRecordText(12), "Converting Record: 12");
    EXPECT_EQ(kCreatingFieldsText, "Creating Fields...");
}

// The folder's name is known only at run time, so the expected message is built from it with the
// same upper-casing that the message shows.
TEST(ImportFile, MissingFileIsNotFound)
{
    TemporaryFolder folder;
    Document doc = newDocument();
    const ImportOutcome outcome = importAsciiFile(doc, folder.file("none.TXT"));
    EXPECT_EQ(outcome.status, ImportStatus::NotFound);
    EXPECT_TRUE(
        isMessage(outcome.message, "File not found. " + toUpperCp1252(folder.file("none.TXT"))));
}

// An empty file gets the status of a missing one and is removed from disk, so a caller must not
// expect the path to exist after this result.
TEST(ImportFile, EmptyFileIsNotFoundAndDeleted)
{
    TemporaryFolder folder;
    const std::string path = folder.file("empty.TXT");
    ASSERT_TRUE(writeFileAtomically(path, ""));
    Document doc = newDocument();
    EXPECT_EQ(importAsciiFile(doc, path).status, ImportStatus::NotFound);
    EXPECT_FALSE(std::filesystem::exists(path));
}

// The file is stored as list.txt and asked for as list.TXT. Where the file system tells the cases
// apart, import has to look for the matching name itself.
TEST(ImportFile, FindsTheFileWhatEverItsLetterCase)
{
    TemporaryFolder folder;
    ASSERT_TRUE(writeFileAtomically(folder.file("list.txt"), "a,b\r\n"));
    Document doc = newDocument();
    EXPECT_EQ(importAsciiFile(doc, folder.file("list.TXT")).status, ImportStatus::Imported);
    EXPECT_EQ(dataValues(doc), (Rows{{"a", "b"}}));
}

// The first row sets the number of fields, so all rows of a case must have its length.
struct RoundTripCase
{
    const char *name;
    Rows rows;
};

// Holds for every document, whatever its values hold.
class ExportImportRoundTrip : public ::testing::TestWithParam<RoundTripCase>
{
};

// Only values are compared, not field names: the original's F1, F2 come back as Field1, Field2.
TEST_P(ExportImportRoundTrip, CommaDelimitedExportImportsBackToTheSameValues)
{
    const Rows &rows = GetParam().rows;
    std::vector<std::string> names;
    for (std::size_t i = 1; i <= rows.front().size(); ++i)
        names.push_back("F" + std::to_string(i));
    const Document original = documentWith(names, rows);
    const std::string bytes = commaDelimitedBytes(original, names);
    Document imported = newDocument();
    const ImportOutcome outcome = importAsciiBytes(imported, bytes, kPath);
    ASSERT_EQ(outcome.status, ImportStatus::Imported);
    // No note may appear: every exported line must hold as many values as the first, even where
    // quotes enclose line breaks.
    EXPECT_EQ(messageTexts(outcome.notes), "");
    expectImportedDocument(imported, static_cast<int>(names.size()));
    EXPECT_EQ(dataValues(imported), rows);
}

// Three rows of the full 50 fields. Fields 7, 14 and so on up to 49 are empty, the others hold row
// times field: row 0 is all "0", and field 50 of row 2 is "100".
Rows wideRows()
{
    Rows rows(3);
    for (int r = 0; r < 3; ++r)
        for (int i = 1; i <= kMaxFields; ++i)
            rows[static_cast<std::size_t>(r)].push_back(i % 7 == 0 ? "" : std::to_string(r * i));
    return rows;
}

// A last record of empty values has to survive, though import drops blank lines at the end, so the
// export must write its quotes. The one-field cases have no comma between values and are accepted
// only because their first value is quoted.
INSTANTIATE_TEST_SUITE_P(
    Import, ExportImportRoundTrip,
    ::testing::Values(
        RoundTripCase{"TwoFields", {{"a", "b"}}},
        RoundTripCase{"EmptyValues", {{"", ""}, {"", "x"}, {"", ""}}},
        RoundTripCase{"CommasAndSpaces", {{" lead", "a, b", "trail "}, {"1,234.50", " ", "\t"}}},
        RoundTripCase{"NoteWithLineBreaks", {{"Line 1\r\nLine 2", "x"}, {"\r\n", ""}}},
        RoundTripCase{"Windows1252Letters", {{"caf\xE9", "\x80 12"}, {"\xC0\xFF", "-"}}},
        RoundTripCase{"FiftyFields", wideRows()},
        RoundTripCase{"EmptyLastRecord", {{"a", "b"}, {"", ""}}},
        RoundTripCase{"Quotes", {{"say \"hi\"", "\""}, {"\"\"", "a\"\"\"b"}, {"x\"", "\"y"}}},
        RoundTripCase{"QuotesCommasAndLineBreaks",
                      {{"\"a\",\r\n\"b\"", ",\",\""}, {"\r\n\"", "\",\r\n"}}},
        RoundTripCase{"LongFirstValue", {{std::string(200, 'L') + ", \"q\"", "b"}, {"c", "d"}}},
        RoundTripCase{"OneLongField", {{std::string(100, 'x')}, {"y, \"z\""}, {""}}},
        RoundTripCase{"OneFieldOfQuotes", {{"\""}, {"\"\r\n\""}}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
