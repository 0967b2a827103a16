/*
 * Checks the export of records as text in two styles: comma-delimited lines with quoted values,
 * and label blocks filled from a template. The tests go from the inside out, from a single line or
 * block, through the choice of records and the bytes of a whole export, to writeExport, which puts
 * these bytes in a file and reports the result. The query state of the document decides which
 * records are exported, and its option to save query records only is switched off again by each
 * export.
 */
#include "exchange/AsciiExport.h"
#include "ExchangeTestSupport.h"
#include "MessageAssert.h"
#include "common/Charset.h"
#include "files/FileSystem.h"

#include <gtest/gtest.h>

#include <utility>

using namespace dorvane;
using dorvane::testing::documentWith;
using dorvane::testing::isMessage;
using dorvane::testing::TemporaryFolder;

namespace {

struct LineCase
{
    const char *name;
    std::vector<std::string> exportFields;
    std::string expected;
};

class CommaDelimitedLine : public ::testing::TestWithParam<LineCase>
{
protected:
    const Document doc = documentWith({"Name", "Qty", "Note"}, {{"Ann", "12", ""}});
};

TEST_P(CommaDelimitedLine, WritesQuotedValuesOfTheExportFields)
{
    EXPECT_EQ(commaDelimitedLine(doc, 1, GetParam().exportFields), GetParam().expected);
}

// The comma is written after a known field unless it is last in the list, and an unknown field
// writes nothing. So {Name, Gone} ends in a comma because Name is not last, while {Name, Gone,
// Qty} looks as if Gone had not been listed.
INSTANTIATE_TEST_SUITE_P(
    Export, CommaDelimitedLine,
    ::testing::Values(
        LineCase{"OneField", {"Qty"}, "\"12\"\r\n"}, LineCase{"EmptyValue", {"Note"}, "\"\"\r\n"},
        LineCase{"TwoFields", {"Name", "Qty"}, "\"Ann\",\"12\"\r\n"},
        LineCase{"FieldChosenTwice", {"Qty", "Qty"}, "\"12\",\"12\"\r\n"},
        LineCase{"UnknownLastFieldLeavesComma", {"Name", "Gone"}, "\"Ann\",\r\n"},
        LineCase{"UnknownMiddleFieldLeavesNothing", {"Name", "Gone", "Qty"}, "\"Ann\",\"12\"\r\n"},
        LineCase{"NoExportFields", {}, "\r\n"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(CommaDelimitedExport, WritesQuotesInsideValuesTwiceAndCommasUnchanged)
{
    // Commas and line breaks need no change inside quotes. In the second record a value of one
    // quote becomes four characters, the doubled quote and the pair around it, and a value of two
    // quotes becomes six.
    const Document doc = documentWith({"A", "B"}, {{"say \"hi\", ok", "x\r\ny"}, {"\"", "\"\""}});
    EXPECT_EQ(commaDelimitedLine(doc, 1, {"A", "B"}), "\"say \"\"hi\"\", ok\",\"x\r\ny\"\r\n");
    EXPECT_EQ(commaDelimitedLine(doc, 2, {"A", "B"}), "\"\"\"\",\"\"\"\"\"\"\r\n");
}

// Values are copied eight bytes at a time up to a block that holds a double quote: a quote at
// every place in and around such blocks is still written twice, and every other byte once.
TEST(CommaDelimitedExport, QuotesAreDoubledWhereverTheyFallInALongValue)
{
    // Twenty bytes make two whole blocks of eight and a rest of four, so the quote visits every
    // place in both and in the rest. The second value is a run of 0 to 19 quotes, which must come
    // out twice as long.
    for (std::size_t at = 0; at < 20; ++at) {
        std::string value(20, 'v');
        value[at] = '"';
        std::string doubled = value;
        doubled.insert(at, 1, '"');
        const Document doc = documentWith({"A", "B"}, {{value, std::string(at, '"')}});
        EXPECT_EQ(commaDelimitedLine(doc, 1, {"A", "B"}),
                  "\"" + doubled + "\",\"" + std::string(2 * at, '"') + "\"\r\n")
            << at;
    }
    // Several values end in one block of eight bytes.
    const Document shortValues =
        documentWith({"A", "B", "C", "D", "E", "F"}, {{"a", "", "b", "cd", "", "e"}});
    // The fields are asked for in another order than they are stored, so each short value has to
    // be found by its own place in the record.
    EXPECT_EQ(commaDelimitedLine(shortValues, 1, {"F", "A", "B", "C", "D", "E"}),
              "\"e\",\"a\",\"\",\"b\",\"cd\",\"\"\r\n");
}

struct SelectionCase
{
    const char *name;
    bool applied;
    bool saveQueryRecordsOnly;
    std::vector<int> expected;
};

class ExportedRecords : public ::testing::TestWithParam<SelectionCase>
{
};

TEST_P(ExportedRecords, FollowTheQueryOnlyWhenAskedTo)
{
    Document doc = documentWith({"A"}, {{"1"}, {"2"}, {"3"}, {"4"}});
    doc.query.applied = GetParam().applied;
    // The matches are deliberately out of order: the export keeps the order of the match list, 4
    // before 2, and leaves out the filler in slot 0.
    doc.query.matches = {0, 4, 2};
    doc.query.saveQueryRecordsOnly = GetParam().saveQueryRecordsOnly;
    EXPECT_EQ(exportedRecords(doc), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Export, ExportedRecords,
    ::testing::Values(SelectionCase{"NoQuery", false, false, {1, 2, 3, 4}},
                      SelectionCase{"QueryNotTicked", true, false, {1, 2, 3, 4}},
                      SelectionCase{"TickedWithoutQuery", false, true, {1, 2, 3, 4}},
                      SelectionCase{"QueryTicked", true, true, {4, 2}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(CommaDelimitedExport, ReportsProgressForTheFirstAndEveryFifthRecord)
{
    std::vector<std::vector<std::string>> rows(12, {"v"});
    const Document doc = documentWith({"A"}, rows);
    std::vector<std::pair<int, int>> calls;
    const std::string bytes = commaDelimitedBytes(
        doc, {"A"}, [&](int done, int total) { calls.emplace_back(done, total); });
    // Calls come at 1, 5 and 10 of 12. There is none at the end, so a caller cannot wait for done
    // to reach total.
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{1, 12}, {5, 12}, {10, 12}}));
    // Each line is a quote, v, a quote, CR and LF, five bytes.
    EXPECT_EQ(bytes.size(), 12u * 5u);
}

struct LabelCase
{
    const char *name;
    std::string labelTemplate;
    std::vector<std::string> values; // Name, Street, City
    std::string expected;
};

class LabelBlock : public ::testing::TestWithParam<LabelCase>
{
};

TEST_P(LabelBlock, WritesLinesWithCrCrLfPaddedToTheTemplateLines)
{
    const Document doc = documentWith({"Name", "Street", "City"}, {GetParam().values});
    EXPECT_EQ(labelBlock(doc, 1, GetParam().labelTemplate), GetParam().expected);
}

// A filled line ends in CR CR LF. Lines that come out empty are dropped, and a plain CR LF is
// added at the end for each, so that a block has as many lines as its template. With an empty
// street, three template lines give Ann, Rome and one padding line. A value with line breaks may
// make the block longer, as nothing is cut. An empty reference inside a line also takes one space
// with it, so "Ann", nothing and "in" are not left with two spaces between them.
INSTANTIATE_TEST_SUITE_P(Export, LabelBlock,
                         ::testing::Values(LabelCase{"AllLinesFilled",
                                                     "<<Name>>\r\n<<Street>>\r\n<<City>>\r\n",
                                                     {"Ann", "Via 1", "Rome"},
                                                     "Ann\r\r\nVia 1\r\r\nRome\r\r\n"},
                                           LabelCase{"EmptyMiddleLinePaddedAtTheEnd",
                                                     "<<Name>>\r\n<<Street>>\r\n<<City>>\r\n",
                                                     {"Ann", "", "Rome"},
                                                     "Ann\r\r\nRome\r\r\n\r\n"},
                                           LabelCase{"EmptyTemplateLineSkippedAndPadded",
                                                     "<<Name>>\r\n\r\n<<City>>\r\n",
                                                     {"Ann", "", "Rome"},
                                                     "Ann\r\r\nRome\r\r\n\r\n"},
                                           LabelCase{"LastLineWithoutBreakIsLost",
                                                     "<<Name>>\r\n<<City>>",
                                                     {"Ann", "", "Rome"},
                                                     "Ann\r\r\n"},
                                           LabelCase{"ValueWithLineBreaksAddsLines",
                                                     "<<Name>>\r\n<<Street>>\r\n<<City>>\r\n",
                                                     {"Ann", "Via 1\r\nFloor 2", "Rome"},
                                                     "Ann\r\r\nVia 1\r\r\nFloor 2\r\r\nRome\r\r\n"},
                                           LabelCase{"TextAroundReferences",
                                                     "To: <<Name>> <<Street>> in <<City>>\r\n",
                                                     {"Ann", "", "Rome"},
                                                     "To: Ann in Rome\r\r\n"},
                                           LabelCase{"EmptyTemplate", "", {"Ann", "", "Rome"}, ""}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(LabelStyleExport, WritesOneBlockPerExportedRecord)
{
    Document doc = documentWith({"Name"}, {{"Ann"}, {""}, {"Bob"}});
    // The second record has no name, so its block is the dashes followed by one padding line, and
    // all blocks keep to two lines.
    EXPECT_EQ(labelStyleBytes(doc, "<<Name>>\r\n--\r\n"),
              "Ann\r\r\n--\r\r\n--\r\r\n\r\nBob\r\r\n--\r\r\n");
    // Applied, with record 3 as the only match and the option to save query records only switched
    // on.
    doc.query = QueryState{true, {0, 3}, 1, true};
    EXPECT_EQ(labelStyleBytes(doc, "<<Name>>\r\n"), "Bob\r\r\n");
}

TEST(LabelTemplateText, TypedLineBreaksBecomeCrLf)
{
    // LF, CR LF and a lone CR each count as one break, and two breaks in a row keep their empty
    // line.
    EXPECT_EQ(labelTemplateText("a\nb\r\nc\rd\n\n"), "a\r\nb\r\nc\r\nd\r\n\r\n");
    EXPECT_EQ(labelLineCount(labelTemplateText("a\nb\n")), 2);
}

// Gives each test its own temporary folder and two records to write there.
class ExportFile : public ::testing::Test
{
protected:
    TemporaryFolder folder;
    Document doc = documentWith({"Name", "Qty"}, {{"Ann", "1"}, {"Bob", "2"}});
};

TEST_F(ExportFile, CommaDelimitedWritesTheFileAndReportsIt)
{
    doc.query = QueryState{true, {0, 2}, 1, true};
    // The chosen name has no extension; asciiFilePath adds the .TXT that the message shows.
    const std::string path = asciiFilePath(folder.file("out"));
    const ExportOutcome outcome =
        writeExport(doc, path, ExportStyle::CommaDelimited, ExportSettings{{"Qty", "Name"}, ""});
    EXPECT_TRUE(outcome.written);
    EXPECT_TRUE(
        isMessage(outcome.message, "File: " + folder.file("out") + ".TXT Has Been Created."));
    EXPECT_EQ(readFileBytes(path), "\"2\",\"Bob\"\r\n");
    // The option holds for one export, while the query itself stays applied.
    EXPECT_FALSE(doc.query.saveQueryRecordsOnly);
    EXPECT_TRUE(doc.query.applied);
}

TEST_F(ExportFile, LabelStyleReplacesTheFileWithoutMessage)
{
    const std::string path = folder.file("labels.TXT");
    // The old text is longer than the twelve bytes written next, so any rest of it would show up
    // in the comparison.
    ASSERT_TRUE(writeFileAtomically(path, "old contents that are longer"));
    const ExportOutcome outcome =
        writeExport(doc, path, ExportStyle::LabelStyle, ExportSettings{{}, "<<Name>>\r\n"});
    EXPECT_TRUE(outcome.written);
    EXPECT_FALSE(outcome.message);
    EXPECT_EQ(readFileBytes(path), "Ann\r\r\nBob\r\r\n");
}

// A write that fails used to be reported as a created file.
TEST_F(ExportFile, FailedWriteIsReportedAsFileError)
{
    doc.query.saveQueryRecordsOnly = true;
    for (const ExportStyle style : {ExportStyle::CommaDelimited, ExportStyle::LabelStyle}) {
        // The folder named missing does not exist, so the file cannot be created in either style.
        // The message ends with the reason given by the system.
        const ExportOutcome outcome = writeExport(doc, folder.file("missing/out.TXT"), style,
                                                  ExportSettings{{"Name"}, "<<Name>>\r\n"});
        EXPECT_FALSE(outcome.written);
        EXPECT_TRUE(
            isMessage(outcome.message,
                      "File Error! Check To Make Sure You Have A Disk In The Specified Drive."
                      "\n\nNo such file or directory"));
        // The option is cleared after a failed export as well.
        EXPECT_FALSE(doc.query.saveQueryRecordsOnly);
    }
}

TEST_F(ExportFile, AsksBeforeOverwritingAFileThatIsNotEmpty)
{
    const std::string chosen = folder.file("out");
    EXPECT_FALSE(exportOverwriteQuestion(chosen));
    // The question looks at the path with .TXT added, not at the name as chosen. An empty file has
    // nothing to lose and is replaced without asking.
    ASSERT_TRUE(writeFileAtomically(asciiFilePath(chosen), ""));
    EXPECT_FALSE(exportOverwriteQuestion(chosen));
    ASSERT_TRUE(writeFileAtomically(asciiFilePath(chosen), "x"));
    const auto asked = exportOverwriteQuestion(chosen);
    ASSERT_TRUE(isMessage(asked, toUpperCp1252(chosen) + " already exists.  Overwrite it?",
                          MessageIcon::Question));
    EXPECT_EQ(asked->title, "File Exists");
    EXPECT_EQ(asked->buttons, MessageButtons::OkCancel);
    // The second button is Cancel, so confirming without reading keeps the existing file.
    EXPECT_EQ(asked->defaultButton, 2);
}

} // namespace
