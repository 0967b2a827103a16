/*
 * Runs the export and import commands through CliFixture and compares exit status, both output
 * streams and the exact bytes of the files written. SetUp saves a small document as LIST, which
 * the export tests read; the round-trip tests feed an exported file to import and look at the
 * result with show. A table of failure cases runs on the same fixture, with "@" in an argument
 * standing for the test's folder. Steps that later commands depend on use ASSERT, so a missing
 * file stops the test there.
 */
#include "CliFixture.h"

#include "common/Charset.h"
#include "document/DocumentFile.h"
#include "files/FileSystem.h"

using dorvane::testing::CliFixture;

class ExchangeCommands : public CliFixture
{
protected:
    void SetUp() override
    {
        CliFixture::SetUp();
        dorvane::Document doc = dorvane::newDocument();
        // A new document already has a field, Field1. It is cleared so that the document has
        // exactly Name and City, matching the two values in each record below.
        doc.fields.clear();
        for (const char *name : {"Name", "City"}) {
            dorvane::FieldDef def;
            def.name = name;
            // The size is read before push_back, so Name gets tab order 1 and City gets 2.
            def.tabOrder = static_cast<int>(doc.fields.size()) + 1;
            doc.fields.push_back(def);
        }
        // The first record is blank on purpose: the exports expected below hold no line for it.
        // Bob's empty City shows how an empty value inside a filled record is written.
        doc.records = {dorvane::emptyRecord(2), dorvane::joinRecord({"Ann", "Rome"}),
                       dorvane::joinRecord({"Z\xFC"
                                            "rich Bob",
                                            ""})};
        ASSERT_TRUE(dorvane::writeDocument(doc, path("LIST")));
    }

    std::string fileText(const std::string &name) const
    {
        // A file that cannot be read gives "<missing>", so a test can tell it from a file that
        // exists but is empty.
        return dorvane::readFileBytes(path(name)).value_or("<missing>");
    }
};

TEST_F(ExchangeCommands, ExportWritesCommaDelimitedFileAndReportsIt)
{
    // The columns follow the order of the option, not of the document, and the space before Name
    // is ignored. An unknown field only causes a warning: the status stays 0.
    EXPECT_EQ(cli({"export", path("LIST.DNF"), path("out"), "--fields", "City, Name,Gone"}), 0);
    EXPECT_EQ(out(), "File: " + path("out") + ".TXT Has Been Created.\n");
    EXPECT_EQ(err(), "dorvane-cli: no field is named \"Gone\"; it gives no value\n");
    // The unknown field still takes up a column, hence the comma at the end of each line with
    // nothing after it. Bob's empty City, a real field, is written as a pair of quotes instead.
    EXPECT_EQ(fileText("out.TXT"), "\"Rome\",\"Ann\",\r\n\"\",\"Z\xFC"
                                   "rich Bob\",\r\n");
}

TEST_F(ExchangeCommands, ExportWithAQueryWritesOnlyTheMatches)
{
    EXPECT_EQ(cli({"export", path("LIST"), path("rome"), "--fields", "Name", "--condition", "City",
                   "Equals", "Rome"}),
              0);
    EXPECT_EQ(fileText("rome.TXT"), "\"Ann\"\r\n");
    EXPECT_EQ(
        cli({"export", path("LIST"), path("none"), "--fields", "Name", "--where", "City=Paris"}),
        0);
    // A query without matches still succeeds and creates the file; a file that was never written
    // would read as "<missing>" here.
    EXPECT_EQ(fileText("none.TXT"), "");
}

TEST_F(ExchangeCommands, ExportKeepsAGivenExtension)
{
    EXPECT_EQ(cli({"export", path("LIST"), path("out.csv"), "--fields", "Name"}), 0);
    EXPECT_EQ(fileText("out.csv"), "\"Ann\"\r\n\"Z\xFC"
                                   "rich Bob\"\r\n");
}

TEST_F(ExchangeCommands, ExportInLabelStyleReadsAUtf8Template)
{
    // The template begins with an arrow, which Windows-1252 lacks, and names both fields on lines
    // of their own.
    ASSERT_TRUE(
        dorvane::writeFileAtomically(path("label.txt"), "\xE2\x86\x92 <<Name>>\n<<City>>\n"));
    EXPECT_EQ(cli({"export", path("LIST"), path("labels"), "--label-template", path("label.txt")}),
              0);
    EXPECT_EQ(out(), "");
    // The count is of characters in the template, not in the output: the arrow is reported once
    // although it becomes "?" in both labels.
    EXPECT_EQ(err(), "dorvane-cli: 1 character(s) have no Windows-1252 form and became \"?\"\n");
    // A line with text ends in CR CR LF, while the line left by Bob's empty City is a bare CR LF.
    // The blank first record gives no label.
    EXPECT_EQ(fileText("labels.TXT"), "? Ann\r\r\nRome\r\r\n? Z\xFC"
                                      "rich Bob\r\r\n\r\n");
}

TEST_F(ExchangeCommands, ExportedFileImportsBack)
{
    ASSERT_EQ(cli({"export", path("LIST"), path("out"), "--fields", "Name,City"}), 0);
    EXPECT_EQ(cli({"import", path("out"), path("COPY.DNF")}), 0);
    EXPECT_EQ(out(), "Operation complete.\n");
    EXPECT_EQ(cli({"show", path("COPY")}), 0);
    // The blank record was not exported, so Ann is now record 1. The document's \xFC is printed as
    // UTF-8, \xC3\xBC.
    EXPECT_EQ(out(), "1\tAnn\tRome\n2\tZ\xC3\xBCrich Bob\t\n");
    EXPECT_EQ(cli({"info", path("COPY")}), 0);
    // The export file carries no field names, so the imported fields are called Field1 and Field2
    // rather than Name and City.
    EXPECT_EQ(out(), "Description: \nRecords: 2\n1\tField1\tCharacter\t1\t2\t0\t1\n"
                     "2\tField2\tCharacter\t1\t2\t0\t2\n");
}

// An export file holds the letters whose codes the document reserves as themselves, and the
// import turns them back into the stand-ins the document holds.
TEST_F(ExchangeCommands, ReservedLettersAreExportedAsThemselvesAndImportBack)
{
    dorvane::Document doc = dorvane::newDocument();
    dorvane::setValue(doc, 1, 1,
                      "K\x8Foln Espa\x8Fna \x8F"
                      "d\x8F:");
    ASSERT_TRUE(dorvane::writeDocument(doc, path("CITIES")));
    ASSERT_EQ(cli({"export", path("CITIES"), path("out"), "--fields", "Field1"}), 0);
    EXPECT_EQ(fileText("out.TXT"), "\"K\xF6ln Espa\xF1"
                                   "a \xF0\xF7\"\r\n");
    ASSERT_EQ(cli({"import", path("out"), path("BACK")}), 0);
    EXPECT_EQ(err(), "");
    EXPECT_EQ(cli({"show", path("BACK")}), 0);
    EXPECT_EQ(out(), "1\tK\xC3\xB6ln Espa\xC3\xB1"
                     "a \xC3\xB0\xC3\xB7\n");
}

TEST_F(ExchangeCommands, ExportOfOneFieldWithQuotesImportsBack)
{
    dorvane::Document doc = dorvane::newDocument();
    dorvane::setValue(doc, 1, 1, "He said \"hi, there\" and left the shop at once");
    dorvane::newRecord(doc);
    // A value made only of two quotes must not come back as an empty one, which is how an export
    // writes an empty field. The first record tests quotes around a comma, which must not split
    // the value.
    dorvane::setValue(doc, 2, 1, "\"\"");
    ASSERT_TRUE(dorvane::writeDocument(doc, path("QUOTES")));
    ASSERT_EQ(cli({"export", path("QUOTES"), path("q"), "--fields", "Field1"}), 0);
    EXPECT_EQ(cli({"import", path("q"), path("BACK")}), 0);
    EXPECT_EQ(err(), "");
    EXPECT_EQ(cli({"show", path("BACK")}), 0);
    EXPECT_EQ(out(), "1\tHe said \"hi, there\" and left the shop at once\n2\t\"\"\n");
}

TEST_F(ExchangeCommands, ImportReportsLinesOfOtherLengths)
{
    ASSERT_TRUE(dorvane::writeFileAtomically(path("in.TXT"), "a,b\r\nc,d,e\r\nf,g\r\n"));
    EXPECT_EQ(cli({"import", path("in"), path("NEW")}), 0);
    EXPECT_EQ(err(), "1 line(s) hold more or fewer values than the first line (2), the first of "
                     "them line 2. The values were read in order, so from there on records may "
                     "hold values in other fields.\n");
}

TEST_F(ExchangeCommands, ImportPrintsItsNotes)
{
    // The \xC3\xB1 has a Windows-1252 form and passes without a note; only the three-byte
    // character after the comma is counted.
    ASSERT_TRUE(dorvane::writeFileAtomically(path("in.TXT"), "Espa\xC3\xB1"
                                                             "a,\xE4\xB8\xAD\r\n"));
    EXPECT_EQ(cli({"import", path("in"), path("NEW")}), 0);
    EXPECT_EQ(err(), "The file is UTF-8 text: 1 character(s) without a Windows-1252 form were "
                     "imported as \"?\".\n");
    EXPECT_EQ(out(), "Operation complete.\n");
}

struct ExchangeFailureCase
{
    // Becomes the last part of the test's name, so it must be unique in the table and use only
    // letters, digits or underscores.
    const char *name;
    std::vector<std::string> args;
    int status;
    std::string err; // "" checks only that something was said
};

class ExchangeCommandFailures : public ExchangeCommands,
                                public ::testing::WithParamInterface<ExchangeFailureCase>
{
};

TEST_P(ExchangeCommandFailures, ExitWithTheirStatus)
{
    ASSERT_TRUE(dorvane::writeFileAtomically(path("single.TXT"), "one\r\ntwo\r\n"));
    std::vector<std::string> args = GetParam().args;
    const std::string &expected = GetParam().err;
    for (auto &arg : args) {
        // "@no/out" becomes path("no/out"). The arguments were copied first because the parameter
        // is const.
        if (arg.starts_with("@"))
            arg = path(arg.substr(1));
    }
    EXPECT_EQ(cli(args), GetParam().status);
    if (expected.empty())
        EXPECT_FALSE(err().empty());
    else
        EXPECT_EQ(err(), expected);
}

// Status 2 stands for a command line that is itself wrong, such as no style or two styles; status
// 1 for a well-formed command that fails on its files. The single column is refused here without
// quotes, whereas a quoted one-field export does import.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExchangeCommandFailures,
    ::testing::Values(
        ExchangeFailureCase{"ExportWithoutStyle", {"export", "@LIST", "@out"}, 2, ""},
        ExchangeFailureCase{
            "ExportWithBothStyles",
            {"export", "@LIST", "@out", "--fields", "Name", "--label-template", "@x"},
            2,
            ""},
        ExchangeFailureCase{
            "ExportUnknownOption", {"export", "@LIST", "@out", "--bogus", "x"}, 2, ""},
        ExchangeFailureCase{"ExportMissingTemplate",
                            {"export", "@LIST", "@out", "--label-template", "@none.txt"},
                            1,
                            ""},
        ExchangeFailureCase{"ExportIntoMissingFolder",
                            {"export", "@LIST", "@no/out", "--fields", "Name"},
                            1,
                            "File Error! Check To Make Sure You Have A Disk In The Specified "
                            "Drive.\n\nNo such file or directory\n"},
        ExchangeFailureCase{
            "ExportOfMissingDocument", {"export", "@NONE", "@out", "--fields", "A"}, 1, ""},
        ExchangeFailureCase{"ImportWithoutDocument", {"import", "@single"}, 2, ""},
        ExchangeFailureCase{"ImportOfMissingFile", {"import", "@none", "@NEW"}, 1, ""},
        ExchangeFailureCase{"ImportOfSingleColumn", {"import", "@single", "@NEW"}, 1, ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ExchangeCommands, ImportRefusalMessagesNameTheFileInUpperCase)
{
    ASSERT_TRUE(dorvane::writeFileAtomically(path("single.TXT"), "one\r\ntwo\r\n"));
    EXPECT_EQ(cli({"import", path("single"), path("NEW")}), 1);
    EXPECT_EQ(err(), "Import file is of incorrect type. " + dorvane::toUpperCp1252(path("single")) +
                         ".TXT\n");
    EXPECT_FALSE(std::filesystem::exists(path("NEW.DNV")));
    EXPECT_EQ(cli({"import", path("none"), path("NEW")}), 1);
    EXPECT_EQ(err(), "File not found. " + dorvane::toUpperCp1252(path("none")) + ".TXT\n");
}

TEST_F(ExchangeCommands, ImportRefusalMessagesKeepANonAsciiFileNameReadable)
{
    // "été" and "日本" in UTF-8: the first has upper-case forms, the second none.
    ASSERT_TRUE(dorvane::writeFileAtomically(path("\xC3\xA9t\xC3\xA9.TXT"), "one\r\n"));
    EXPECT_EQ(cli({"import", path("\xC3\xA9t\xC3\xA9"), path("NEW")}), 1);
    EXPECT_EQ(err(), "Import file is of incorrect type. " + dorvane::toUpperCp1252(path("")) +
                         "\xC3\x89T\xC3\x89.TXT\n");
    // No such file was written, so this is the "not found" message. Each of the two characters
    // without a Windows-1252 form becomes one "?".
    EXPECT_EQ(cli({"import", path("\xE6\x97\xA5\xE6\x9C\xAC"), path("NEW")}), 1);
    EXPECT_EQ(err(), "File not found. " + dorvane::toUpperCp1252(path("")) + "??.TXT\n");
}
