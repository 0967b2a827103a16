/*
 * Checks how a document is written to its two files, the template (.DNF) and the data file (.DNV),
 * and read back. Most tests work on bytes in memory: templateFileBytes and dataFileBytes write,
 * readDocumentBytes reads. They cover the exact layout, full round trips, escaped line breaks and
 * separators, damaged input and foreign line ends. The DocumentFolder tests use real files for
 * opening, saving and failed saves. In damaged input what counts is that invariantViolation finds
 * nothing, not which values survive.
 */
#include "document/DocumentFile.h"
#include "ScratchFolder.h"
#include "common/Charset.h"
#include "fields/AddField.h"
#include "files/FileSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace dorvane;

namespace {

// Splits at CR LF and returns the lines without it. Bytes after the last CR LF fail the running
// test and are left out of the result.
std::vector<std::string> linesOf(const std::string &bytes)
{
    std::vector<std::string> lines;
    std::size_t begin = 0;
    while (begin < bytes.size()) {
        const auto end = bytes.find("\r\n", begin);
        EXPECT_NE(end, std::string::npos) << "every line ends with CR LF";
        if (end == std::string::npos)
            break;
        lines.push_back(bytes.substr(begin, end - begin));
        begin = end + 2;
    }
    return lines;
}

// Writes and reads in memory, without touching the disk. Reading starts from a new document, so a
// value that was not stored comes back as the default and shows up as a difference.
Document readBack(const Document &doc)
{
    Document back = newDocument();
    readDocumentBytes(back, templateFileBytes(doc), dataFileBytes(doc));
    return back;
}

// As a string, so that it can be joined to values with +. Each value in a record ends with it: a
// record of n fields has n separators.
const std::string kSep(1, FIELD_SEP);

// A document that uses every kind of template object and every kind of value.
Document richDocument()
{
    Document doc = newDocument();
    doc.description = "Clients of the \"north\" office";
    // A new document has one field; five more are added behind it, which makes 1 to 6.
    for (int i = 2; i <= 6; ++i)
        addField(doc, i - 1);
    field(doc, 1).name = "Name";
    field(doc, 1).tabOrder = 4;
    // The tab orders run 4, 3, 2, 1, 5, 6, so that mixing them up with the field order cannot go
    // unnoticed.
    field(doc, 2) = FieldDef{FieldType::Numeric, 20, 5, 3, 100, "Number", "", 3, {}};
    field(doc, 3) =
        FieldDef{FieldType::List, 20, 0, 0, 0, "Colour", "", 2, {"blue", "Red", "green"}};
    // The line break and the quotes in the formula have to survive a file that is made of lines
    // and puts texts in quotes.
    field(doc, 4) = FieldDef{
        FieldType::Formula, 20, 1, 2, 0, "Total", "If <<Number>> > 5\r\nDisplay \"big\"", 1, {}};
    field(doc, 5) = FieldDef{FieldType::DataList, 20, 0, 0, 0, "Calls", "", 5, {}};
    field(doc, 6) = FieldDef{FieldType::Note, 20, 0, 0, 0, "Remarks", "", 6, {}};
    // The sizes written out in this function are sums of powers of two, such as 0.875. A short
    // decimal text gives back exactly the same float, so the tests can compare with ==.
    doc.prompts[2] = Prompt{
        "Number:", FontSpec{"Courier New", 12.0f, true, false, true}, 255, 65280, 0.875f, 0.0625f};
    doc.fieldBoxes[3] = FieldBox{FontSpec{"Arial", 9.75f, false, true, false},
                                 16711680,
                                 16777215,
                                 1.5f,
                                 2.25f,
                                 2.125f,
                                 doc.fieldBoxes[0].height,
                                 2};
    // Labels, boxes and pictures sit in slots counted from 1, and a separate count tells how many
    // are in use; both have to be set.
    doc.labelCount = 2;
    doc.labels[1] = Label{"Total: <<Total>>",
                          FontSpec{"Arial", 14.0f, true, true, true},
                          128,
                          3.0f,
                          0.5f,
                          2.5f,
                          0.375f};
    doc.labels[2].text = "Second, with a comma";
    doc.boxCount = 1;
    doc.boxes[1] = Box{0.25f, 0.125f, 5.5f, 3.0f, 1, 12648447};
    doc.pictureCount = 1;
    doc.pictures[1] = TemplatePicture{"/home/user/pictures/logo.bmp", 4.0f, 4.5f, 1.25f, 1.75f, 0};
    doc.snapToGrid = true;
    doc.gridSize = 0.0625f;
    doc.designLocked = true;
    doc.window = WindowSettings{0, 12000, 9000, 300, 450};
    doc.pageColour = 8421504;
    const std::string item(1, ITEM_SEP);
    // Entry 0 is the query record, followed by one filled and one empty record. The filled one has
    // six values and so six separators, a leading blank before 100 and a line break in the note,
    // which are easily lost in reading.
    doc.records = {emptyRecord(6),
                   "Ada Lovelace" + kSep + " 100" + kSep + "Red" + kSep + "big" + kSep + "call" +
                       item + "visit" + item + kSep + "line one\r\nline two" + kSep,
                   emptyRecord(6)};
    return doc;
}

} // namespace

TEST(DocumentFile, NewDocumentTemplateHas1317Lines)
{
    const auto lines = linesOf(templateFileBytes(newDocument()));
    // The number of lines does not depend on how many labels or boxes are in use; only choice
    // lists add lines at the end.
    ASSERT_EQ(lines.size(), 1317u);
    EXPECT_EQ(lines[0], "\"\"");
    EXPECT_EQ(lines[1], "\"Blank Prompt\"");
    EXPECT_EQ(lines[1301], " 1") << "field count";
    // Numbers have a blank where a minus sign would stand and no zero before the decimal point.
    // Flag and grid size share this line, parted by a slash.
    EXPECT_EQ(lines[1310], " 0/ .125") << "snap flag and grid size";
    EXPECT_EQ(lines[1316], " 0") << "no list slots";
}

TEST(DocumentFile, NewDocumentDataFileIsExact)
{
    // The number of records comes first and the number of fields third. The field has five lines,
    // from its type to its name padded to 20 characters, then one line for its formula and one for
    // its tab order. The last two lines are the query record and record 1, both with one empty
    // value.
    const std::string expected =
        " 1\r\n 0\r\n 1\r\n 1\r\n 20\r\n 1\r\n 2/ 0\r\nField1              \r\n"
        "\"\"\r\n 1\r\n" +
        kSep + "\r\n" + kSep + "\r\n";
    EXPECT_EQ(dataFileBytes(newDocument()), expected);
    EXPECT_EQ(linesOf(expected).size(), 12u);
}

TEST(DocumentFile, RoundTripKeepsEveryValue)
{
    const Document doc = richDocument();
    const Document back = readBack(doc);
    Document expected = doc;
    // Reading makes the query record blank whatever the file holds, so the expected copy gets the
    // same before the records are compared.
    blankQueryRecord(expected);
    EXPECT_EQ(back.description, expected.description);
    EXPECT_EQ(back.fields, expected.fields);
    EXPECT_EQ(back.prompts, expected.prompts);
    EXPECT_EQ(back.fieldBoxes, expected.fieldBoxes);
    EXPECT_EQ(back.labels, expected.labels);
    EXPECT_EQ(back.boxes, expected.boxes);
    EXPECT_EQ(back.pictures, expected.pictures);
    EXPECT_EQ(back.records, expected.records);
    EXPECT_EQ(back.window, expected.window);
    EXPECT_EQ(back.labelCount, 2);
    EXPECT_EQ(back.boxCount, 1);
    EXPECT_EQ(back.pictureCount, 1);
    EXPECT_TRUE(back.snapToGrid);
    EXPECT_FLOAT_EQ(back.gridSize, 0.0625f);
    EXPECT_TRUE(back.designLocked);
    EXPECT_EQ(back.pageColour, 8421504);
    EXPECT_EQ(invariantViolation(back), "");
}

// Comparing bytes also covers stored values that the test above does not name.
TEST(DocumentFile, WritingAReadDocumentGivesTheSameBytes)
{
    Document doc = richDocument();
    blankQueryRecord(doc);
    const Document back = readBack(doc);
    EXPECT_EQ(templateFileBytes(back), templateFileBytes(doc));
    EXPECT_EQ(dataFileBytes(back), dataFileBytes(doc));
}

TEST(DocumentFile, LineBreaksAreEscapedInTheDataFile)
{
    const std::string data = dataFileBytes(richDocument());
    // A raw CR LF inside a value would end the line and shift everything after it. It is written
    // as CR_ESC and LF_ESC, in records as well as in the quoted formulas.
    EXPECT_NE(data.find(std::string("line one") + CR_ESC + LF_ESC + "line two"), std::string::npos);
    EXPECT_NE(data.find(std::string("\"If <<Number>> > 5") + CR_ESC + LF_ESC + "Display"),
              std::string::npos);
}

// The letters ð, ñ, ö and ÷ are held as two-byte stand-ins wherever a user writes text; the
// files keep them as they are, so a record line still holds exactly its separators and an
// older reader sees the stand-in in place of the letter.
TEST(DocumentFile, ReservedLettersRoundTripAsStandIns)
{
    // Contains all four letters whose codes are reserved, so each place it is put in below is
    // tested with every one of them.
    const std::string koeln = utf8ToCp1252("K\xC3\xB6ln \xC3\xB0\xC3\xB1\xC3\xB7").text;
    ASSERT_EQ(koeln, "K\x8Foln \x8F"
                     "d\x8Fn\x8F:");
    Document doc = richDocument();
    blankQueryRecord(doc);
    doc.description = koeln;
    field(doc, 1).name = "Bj\x8Fork";
    field(doc, 3).choices = {"blue", koeln};
    field(doc, 4).formula = "Display \"" + koeln + "\"";
    doc.prompts[1].text = koeln + ":";
    doc.labels[1].text = koeln;
    doc.records.set(1, koeln + kSep + " 100" + kSep + koeln + kSep + "big" + kSep + koeln +
                           std::string(1, ITEM_SEP) + kSep + koeln + "\r\n" + koeln + kSep);

    const std::string data = dataFileBytes(doc);
    const auto lines = linesOf(data);
    // Three records end the file, 0, 1 and 2, so record 1 is the last line but one.
    const std::string &recordLine = lines.at(lines.size() - 2);
    // One separator for each of the six fields, one escaped line break in the note, one item in
    // the data list. A letter written with its own reserved code would raise one of these counts.
    EXPECT_EQ(std::count(recordLine.begin(), recordLine.end(), FIELD_SEP), 6);
    EXPECT_EQ(std::count(recordLine.begin(), recordLine.end(), CR_ESC), 1);
    EXPECT_EQ(std::count(recordLine.begin(), recordLine.end(), ITEM_SEP), 1);

    const Document back = readBack(doc);
    EXPECT_EQ(back.description, koeln);
    EXPECT_EQ(back.fields, doc.fields);
    EXPECT_EQ(back.prompts, doc.prompts);
    EXPECT_EQ(back.labels, doc.labels);
    EXPECT_EQ(back.records, doc.records);
    EXPECT_EQ(invariantViolation(back), "");
    EXPECT_EQ(dataFileBytes(back), data);
    EXPECT_EQ(templateFileBytes(back), templateFileBytes(doc));
}

// "Smith" is written to the query record, but after reading just the separator of its one empty
// value is there.
TEST(DocumentFile, StoredQueryRecordIsNotRestored)
{
    Document doc = newDocument();
    doc.records.set(0, "Smith" + kSep);
    EXPECT_EQ(readBack(doc).records[0], kSep);
}

TEST(DocumentFile, WindowRectangleIsKeptOnlyForNormalWindows)
{
    Document doc = newDocument();
    doc.window = WindowSettings{2, 5000, 4000, 10, 20};
    const Document back = readBack(doc);
    EXPECT_EQ(back.window.state, 2);
    // The rectangle is read; whether it is applied is the window's decision.
    EXPECT_EQ(back.window.width, 5000);
}

TEST(DocumentFile, ChoiceListWithNoEntriesIsOneCountLine)
{
    Document doc = newDocument();
    field(doc, 1).type = FieldType::List;
    // One line more than for a new document: the number of list slots rises from 0 to 1, and the
    // slot adds its number of entries, here 0.
    const auto lines = linesOf(templateFileBytes(doc));
    ASSERT_EQ(lines.size(), 1318u);
    EXPECT_EQ(lines[1316], " 1");
    EXPECT_EQ(lines[1317], " 0");
}

TEST(DocumentFile, SavingQueryRecordsOnlyWritesTheMatches)
{
    Document doc = newDocument();
    // Together with the record a new document already has, this makes five.
    for (int r = 2; r <= 5; ++r)
        newRecord(doc);
    for (int r = 1; r <= 5; ++r)
        setValue(doc, r, 1, "rec" + std::to_string(r));
    doc.query.applied = true;
    // Entry 0 is a filler. The matches are records 4, 2 and 5, and they are saved in this order
    // and not in the order of the document.
    doc.query.matches = {0, 4, 2, 5};
    const auto lines = linesOf(dataFileBytes(doc, RecordSelection::QueryMatches));
    // Three lines of counts, five for the field, its formula, its tab order, and four records: the
    // query record and three matches. The records therefore begin at index 10.
    ASSERT_EQ(lines.size(), 3u + 5u + 1u + 1u + 4u);
    EXPECT_EQ(lines[0], " 3");
    EXPECT_EQ(lines[10], kSep);
    EXPECT_EQ(lines[11], "rec4" + kSep);
    EXPECT_EQ(lines[12], "rec2" + kSep);
    EXPECT_EQ(lines[13], "rec5" + kSep);
}

TEST(DocumentFile, GridLineWithoutSlashKeepsTheGridSize)
{
    auto lines = linesOf(templateFileBytes(newDocument()));
    // Only the flag, without the slash and the size after it. -1 reads as set.
    lines[1310] = "-1";
    std::string bytes;
    for (const auto &line : lines)
        bytes += line + "\r\n";
    Document doc = newDocument();
    // Different from the default of .125, so the check can tell a kept size from a reset one. What
    // the line does not say is left as the document had it.
    doc.gridSize = 0.25f;
    readDocumentBytes(doc, bytes, dataFileBytes(newDocument()));
    EXPECT_TRUE(doc.snapToGrid);
    EXPECT_FLOAT_EQ(doc.gridSize, 0.25f);
}

// A pair of file contents, at least one of them broken, cut short or at odds with itself.
struct DamagedCase
{
    const char *name;
    std::string templateBytes;
    std::string dataBytes;
};

class DamagedFile : public ::testing::TestWithParam<DamagedCase>
{
};

// No particular content is expected. Whatever the bytes are, the document must keep its rules
// afterwards and have at least one record.
TEST_P(DamagedFile, GivesAWholeDocument)
{
    Document doc = newDocument();
    readDocumentBytes(doc, GetParam().templateBytes, GetParam().dataBytes);
    EXPECT_EQ(invariantViolation(doc), "");
    EXPECT_GE(recordCount(doc), 1);
}

namespace {

// Builds a data file with n fields. Names must have at least n entries and records at least one,
// the query record. The values in a record are not checked against n, which lets the cases give
// too many or too few.
std::string dataWithRecords(int n, const std::vector<std::string> &records,
                            const std::vector<std::string> &names)
{
    // The query record is not counted, hence the size less one.
    std::string bytes =
        " " + std::to_string(records.size() - 1) + "\r\n 0\r\n " + std::to_string(n) + "\r\n";
    // The layout goes by kind and not by field: first the five lines of every field, then all
    // formulas, then all tab orders, then the records. A wrong number of fields therefore moves
    // everything behind it.
    for (int i = 0; i < n; ++i)
        bytes += " 1\r\n 20\r\n 1\r\n 2/ 0\r\n" + names[static_cast<std::size_t>(i)] + "\r\n";
    for (int i = 0; i < n; ++i)
        bytes += "\"\"\r\n";
    for (int i = 0; i < n; ++i)
        bytes += " " + std::to_string(i + 1) + "\r\n";
    for (const auto &record : records)
        bytes += record + "\r\n";
    return bytes;
}

// TruncatedData stops after 20 bytes, between the CR and the LF of the fifth line. RecordCountHuge
// promises 99999999 records and has none, so the number in the file cannot be relied on for
// reading or reserving. OnlyLineFeeds announces two records but has the query record and one more.
// BinaryNoise gives its lengths because the texts contain zero bytes.
std::vector<DamagedCase> damagedCases()
{
    const std::string good = templateFileBytes(newDocument());
    const std::string data = dataFileBytes(newDocument());
    const std::string sep = kSep;
    return {
        {"EmptyFiles", "", ""},
        {"EmptyTemplate", "", data},
        {"TruncatedTemplate", good.substr(0, good.size() / 2), data},
        {"TruncatedData", good, data.substr(0, 20)},
        {"FieldCountZero", good, " 1\r\n 0\r\n 0\r\n"},
        {"FieldCountHuge", good, " 1\r\n 0\r\n 999\r\n"},
        {"RecordCountHuge", good, " 99999999\r\n 0\r\n 1\r\n"},
        {"NotNumbers", std::string(2000, 'x') + "\r\n", "abc\r\ndef\r\nghi\r\n"},
        {"TooManyValues", good,
         dataWithRecords(2, {sep + sep, "a" + sep + "b" + sep + "c" + sep}, {"A", "B"})},
        {"TooFewValues", good, dataWithRecords(3, {sep, "only", ""}, {"A", "B", "C"})},
        {"DuplicateNames", good,
         dataWithRecords(3, {sep + sep + sep, sep + sep + sep}, {"A", "A", " A "})},
        {"EmptyAndLongNames", good,
         dataWithRecords(2, {sep + sep, sep + sep}, {"", "abcdefghijklmnopqrstuvwxyz0123456789"})},
        {"ReservedInName", good, dataWithRecords(1, {sep, sep}, {"A" + std::string(1, ITEM_SEP)})},
        {"BinaryNoise", std::string("\0\xF0\xF1\r\n\"", 6), std::string("\xF0\n\xF7\xF6\0", 5)},
        {"OnlyLineFeeds", "\n\n\n", " 2\n 0\n 1\n 1\n 20\n 1\n 2/ 0\nF\n\"\"\n 1\n\xF0\n\xF0\n"},
    };
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Cases, DamagedFile, ::testing::ValuesIn(damagedCases()),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(DocumentFile, TooManyPoolFieldsAreTurnedIntoCharacterFields)
{
    std::string data = " 1\r\n 0\r\n 4\r\n";
    // Type 6 reads as Picture. The first of the four fields keeps it and the second becomes a
    // Character field; the rest is left to invariantViolation.
    for (int i = 1; i <= 4; ++i)
        data += " 6\r\n 20\r\n 1\r\n 0/ 0\r\nPic" + std::to_string(i) + "\r\n";
    data += "\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n 1\r\n 2\r\n 3\r\n 4\r\n";
    data += std::string(4, FIELD_SEP) + "\r\n" + std::string(4, FIELD_SEP) + "\r\n";
    Document doc = newDocument();
    readDocumentBytes(doc, "", data);
    EXPECT_EQ(field(doc, 1).type, FieldType::Picture);
    EXPECT_EQ(field(doc, 2).type, FieldType::Character);
    EXPECT_EQ(invariantViolation(doc), "");
}

TEST(DocumentFile, MoreThanFiftyStoredFieldsKeepTheRecordsInPlace)
{
    // Two more than a document may have.
    constexpr int kStored = kMaxFields + 2;
    std::vector<std::string> names;
    std::string record;
    for (int i = 1; i <= kStored; ++i) {
        names.push_back("F" + std::to_string(i));
        record += "v" + std::to_string(i) + kSep;
    }
    Document doc = newDocument();
    // The lines of fields 51 and 52 have to be read past, as formulas, tab orders and records
    // follow them. Stopping after 50 would take field lines for formulas. "v50" in record 2 proves
    // that the place was kept and the surplus values were cut off the end.
    readDocumentBytes(doc, "", dataWithRecords(kStored, {record, record, record}, names));
    EXPECT_EQ(invariantViolation(doc), "");
    ASSERT_EQ(fieldCount(doc), kMaxFields);
    EXPECT_EQ(field(doc, kMaxFields).name, "F50");
    ASSERT_EQ(recordCount(doc), 2);
    EXPECT_EQ(value(doc, 2, 1), "v1");
    EXPECT_EQ(value(doc, 2, kMaxFields), "v50");
}

struct LineEndCase
{
    const char *name;
    std::string lineEnd;
};

class DocumentLineEnds : public ::testing::TestWithParam<LineEndCase>
{
};

// Files that passed through other programs may come back with other line ends.
TEST_P(DocumentLineEnds, ReadTheSameDocument)
{
    Document doc = richDocument();
    blankQueryRecord(doc);
    // Line breaks inside values are escaped in both files, so each CR LF found here is the end of
    // a line and can be exchanged.
    const auto withLineEnd = [](const std::string &bytes, const std::string &lineEnd) {
        std::string converted;
        for (const auto &line : linesOf(bytes))
            converted += line + lineEnd;
        return converted;
    };
    Document back = newDocument();
    readDocumentBytes(back, withLineEnd(templateFileBytes(doc), GetParam().lineEnd),
                      withLineEnd(dataFileBytes(doc), GetParam().lineEnd));
    EXPECT_EQ(templateFileBytes(back), templateFileBytes(doc));
    EXPECT_EQ(dataFileBytes(back), dataFileBytes(doc));
}

INSTANTIATE_TEST_SUITE_P(Cases, DocumentLineEnds,
                         ::testing::Values(LineEndCase{"CrLf", "\r\n"},
                                           LineEndCase{"LineFeed", "\n"},
                                           LineEndCase{"CarriageReturn", "\r"}),
                         [](const auto &info) { return std::string(info.param.name); });

// Gives each test an empty folder of its own and removes it afterwards.
class DocumentFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = dorvane::testing::scratchFolder("dorvane-test");
        // An earlier run that was broken off may have left files behind.
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override
    {
        // A test may have taken away the right to write, and without it the folder could not be
        // emptied. The calls with an error code do not throw, so cleaning up cannot end the run.
        std::error_code ec;
        std::filesystem::permissions(m_folder, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(m_folder, ec);
    }
    std::string path(const std::string &name) const { return (m_folder / name).string(); }

    std::filesystem::path m_folder;
};

TEST_F(DocumentFolder, SaveAndOpenThroughFiles)
{
    const Document doc = richDocument();
    ASSERT_TRUE(writeDocument(doc, path("CLIENTS")));
    Document back = newDocument();
    const ReadResult result = readDocument(back, path("CLIENTS"));
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(back.records[1], doc.records[1]);
    // The path is held without an extension; displayName adds ".DNF".
    EXPECT_EQ(back.path, path("CLIENTS"));
    EXPECT_EQ(displayName(back), "CLIENTS.DNF");
}

TEST_F(DocumentFolder, OpenFindsFilesThatDifferInLetterCase)
{
    ASSERT_TRUE(writeDocument(richDocument(), path("clients")));
    // Now the two files differ in the case of their extensions, and the name asked for below
    // differs from both in its letters.
    std::filesystem::rename(path("clients.DNV"), path("clients.dnv"));
    Document back = newDocument();
    EXPECT_TRUE(readDocument(back, path("CLIENTS")).ok);
    EXPECT_EQ(field(back, 1).name, "Name");
}

TEST_F(DocumentFolder, MissingDataFileIsAFailureAndLeavesTheDocument)
{
    ASSERT_TRUE(writeDocument(richDocument(), path("ONLYTEMPLATE")));
    std::filesystem::remove(path("ONLYTEMPLATE.DNV"));
    Document doc = newDocument();
    // Marks the open document. The template is still there and readable, but nothing of it may be
    // taken over when the data file is missing.
    doc.description = "current";
    EXPECT_FALSE(readDocument(doc, path("ONLYTEMPLATE")).ok);
    EXPECT_EQ(doc.description, "current");
}

TEST_F(DocumentFolder, FailedSaveKeepsThePreviousFiles)
{
    ASSERT_TRUE(writeDocument(richDocument(), path("KEEP")));
    const auto before = readFileBytes(path("KEEP.DNV"));
    // Without the right to write, no new file can be made in the folder and none replaced, so the
    // save has to fail.
    std::filesystem::permissions(m_folder, std::filesystem::perms::owner_read |
                                               std::filesystem::perms::owner_exec);
    // Some accounts, root for one, may write regardless, and the save would then succeed. The test
    // is skipped in that case, and TearDown gives the rights back.
    if (writeFileAtomically(path("probe"), "x"))
        GTEST_SKIP() << "running with rights that ignore folder permissions";
    EXPECT_FALSE(writeDocument(newDocument(), path("KEEP")));
    std::filesystem::permissions(m_folder, std::filesystem::perms::owner_all);
    EXPECT_EQ(readFileBytes(path("KEEP.DNV")), before);
}

TEST_F(DocumentFolder, SaveIntoMissingFolderFails)
{
    EXPECT_FALSE(writeDocument(newDocument(), path("no/such/folder/DOC")));
}

TEST_F(DocumentFolder, DescriptionPreviewSkipsVersionLine)
{
    std::ofstream(path("OLD.DNF"), std::ios::binary) << "Version 2.0\r\n\"Old clients\"\r\n";
    std::ofstream(path("NEW.DNF"), std::ios::binary) << "\"New \"quoted\" clients\"\r\n";
    // The version line is passed over and the description taken from the next one. Of the quotes
    // only the outer pair is removed. A file that is not there gives an empty text.
    EXPECT_EQ(readDescription(path("OLD.DNF")), "Old clients");
    EXPECT_EQ(readDescription(path("NEW.DNF")), "New \"quoted\" clients");
    EXPECT_EQ(readDescription(path("MISSING.DNF")), "");
}

TEST_F(DocumentFolder, FailedSecondFileRestoresTheFirst)
{
    ASSERT_TRUE(writeFileAtomically(path("first"), "old first"));
    // A folder with something in it cannot be replaced by a file, so writing "second" fails
    // whatever the rights are, and "first" has to hold its old content in the end.
    std::filesystem::create_directories(path("second/occupied"));
    EXPECT_FALSE(writeFilesAtomically({{path("first"), "new first"}, {path("second"), "new"}}));
    EXPECT_EQ(readFileBytes(path("first")), "old first");
    // Counts the file "first" and the folder "second"; what lies inside "second" is not visited.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_folder),
                            std::filesystem::directory_iterator()),
              2)
        << "no temporary or backup file is left behind";
}

// A damaged file could put a line break into a one-line text (an LF inside a file whose lines end
// with CR alone), which then split its line when the document was saved again.
TEST(DocumentFile, LineBreaksInsideOneLineTextsAreDropped)
{
    // The lines end with CR: an empty description, the first prompt and its font name. The LF
    // inside a text is removed without a blank in its place, which gives "Nameand more".
    const std::string templateBytes = "\"\"\r\"Name\nand more\"\r\"Arial\nBold\"\r";
    Document doc = newDocument();
    readDocumentBytes(doc, templateBytes, dataFileBytes(newDocument()));
    EXPECT_EQ(doc.prompts[1].text, "Nameand more");
    EXPECT_EQ(doc.prompts[1].font.name, "ArialBold");
    const Document back = readBack(doc);
    EXPECT_EQ(templateFileBytes(back), templateFileBytes(doc));
}

// A picture name is read as plain text (leading spaces skipped); a stray line break before the
// spaces used to leave them in the name, which then read back differently.
TEST(DocumentFile, PictureNameAfterAStrayLineBreakHasNoLeadingSpaces)
{
    auto lines = linesOf(templateFileBytes(newDocument()));
    // This line holds the file name of picture 1. The CR has to go before leading spaces are
    // skipped; in the other order the two spaces would stay.
    lines[1161] = "\r  /home/ann/logo.bmp";
    std::string bytes;
    for (const auto &line : lines)
        bytes += line + "\r\n";
    Document doc = newDocument();
    readDocumentBytes(doc, bytes, dataFileBytes(newDocument()));
    EXPECT_EQ(doc.pictures[1].fileName, "/home/ann/logo.bmp");
    // Saving, reading and saving again must not change the file any more.
    EXPECT_EQ(templateFileBytes(readBack(doc)), templateFileBytes(doc));
}

// The separators of a record line are counted eight bytes at a time: at every offset within
// such a block, beside bytes that differ from a separator in one bit, each must count once.
TEST(DocumentFile, RecordValuesAreCountedWhereverTheSeparatorsFall)
{
    const std::string sep = kSep;
    const std::string nearSeparators = "\x70\xF1\xE0\xF8";
    // The first entry is the query record with three empty values.
    std::vector<std::string> records{sep + sep + sep};
    // Each of these 17 records has three separators, as many as there are fields. The offsets 0 to
    // 16 move the first one through two blocks of eight and onto the start of a third, while the
    // length stays at 23 bytes.
    for (std::size_t offset = 0; offset < 17; ++offset)
        records.push_back(std::string(offset, 'x') + sep + nearSeparators + sep +
                          std::string(16 - offset, 'y') + sep);
    const std::size_t wellFormed = records.size();
    // These have four separators for three fields, so the reader must notice the surplus and cut
    // it.
    for (std::size_t offset = 0; offset < 9; ++offset)
        records.push_back(std::string(offset, 'z') + sep + sep + nearSeparators + sep + sep);
    Document doc = newDocument();
    readDocumentBytes(doc, templateFileBytes(newDocument()),
                      dataWithRecords(3, records, {"A", "B", "C"}));
    ASSERT_EQ(doc.records.size(), records.size());
    EXPECT_EQ(invariantViolation(doc), "");
    // Starts at 1, as the query record is not restored from the file. Records with the right
    // number of values have to come back unchanged.
    for (std::size_t r = 1; r < wellFormed; ++r)
        EXPECT_EQ(doc.records[r], records[r]) << r;
    for (std::size_t r = wellFormed; r < records.size(); ++r)
        EXPECT_EQ(std::count(doc.records[r].begin(), doc.records[r].end(), kSep[0]), 3) << r;
}
