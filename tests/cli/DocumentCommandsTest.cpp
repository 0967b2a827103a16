/*
 * Runs whole commands through the fixture's cli() and compares exit status, printed text and
 * stored bytes. Documents are made either by the commands themselves or directly through the
 * document functions and writeDocument, which allows contents that are awkward to pass as
 * arguments. Each cli() call empties both output streams first, so every check of out() or err()
 * concerns the latest command only.
 */
#include "CliFixture.h"

#include "common/Charset.h"
#include "document/DocumentFile.h"
#include "fields/AddField.h"

using dorvane::testing::CliFixture;

class DocumentCommands : public CliFixture
{
};

TEST_F(DocumentCommands, NewWritesBothFiles)
{
    // The lower-case extension is taken off and the files get upper-case ones: "clients.dnf" gives
    // clients.DNF and clients.DNV.
    EXPECT_EQ(cli({"new", path("clients.dnf")}), 0);
    EXPECT_TRUE(std::filesystem::exists(path("clients.DNF")));
    EXPECT_TRUE(std::filesystem::exists(path("clients.DNV")));
    EXPECT_EQ(cli({"info", path("clients")}), 0);
    // A new document already has one field and one record, which is why the records added in later
    // tests start at number 2.
    EXPECT_EQ(out(), "Description: \nRecords: 1\n1\tField1\tCharacter\t1\t2\t0\t1\n");
}

TEST_F(DocumentCommands, ShowEscapesValuesAndPicksOneRecord)
{
    dorvane::Document doc = dorvane::newDocument();
    dorvane::addField(doc, 1);
    dorvane::field(doc, 2).type = dorvane::FieldType::Formula;
    dorvane::field(doc, 2).formula = "<<Field1>> + 1\r\nDisplay 2";
    // Values are held in a single-byte character set, here \xE9 for é, while show prints UTF-8,
    // \xC3\xA9. Tab, carriage return, line feed and backslash come out as escapes, so a record
    // stays on one line and a bare tab always separates values.
    dorvane::setValue(doc, 1, 1, "caf\xE9\ttab\r\nnext\\");
    dorvane::newRecord(doc);
    dorvane::setValue(doc, 2, 2, "two");
    ASSERT_TRUE(dorvane::writeDocument(doc, path("DOC")));

    EXPECT_EQ(cli({"show", path("DOC")}), 0);
    // Empty values keep their place: record 1 ends in a tab for its empty second field, and record
    // 2 has two tabs in a row for its empty first.
    EXPECT_EQ(out(), "1\tcaf\xC3\xA9\\ttab\\r\\nnext\\\\\t\n2\t\ttwo\n");
    EXPECT_EQ(cli({"show", path("DOC.DNF"), "--record", "2"}), 0);
    EXPECT_EQ(out(), "2\t\ttwo\n");
    EXPECT_EQ(cli({"info", path("DOC")}), 0);
    // The formula follows its field on an indented line of its own, with its line break escaped.
    EXPECT_NE(out().find("2\tField2\tFormula\t1\t2\t0\t2\n\t<<Field1>> + 1\\r\\nDisplay 2\n"),
              std::string::npos)
        << out();
}

// The letters whose codes the document reserves used to be dropped on the way in.
TEST_F(DocumentCommands, ReservedLettersGoInAndComeOutAsThemselves)
{
    ASSERT_EQ(cli({"new", path("DOC")}), 0);
    // The literal is split because a hex escape takes in every hex digit after it: "\xB1a" would
    // be read as one escape.
    ASSERT_EQ(cli({"add-record", path("DOC"),
                   "Field1=K\xC3\xB6ln Espa\xC3\xB1"
                   "a \xC3\xB0\xC3\xB7"}),
              0)
        << err();
    EXPECT_EQ(err(), "");
    dorvane::Document doc = dorvane::newDocument();
    ASSERT_TRUE(dorvane::readDocument(doc, path("DOC")).ok);
    // Each reserved letter is stored as two bytes, \x8F and a plain character: ö as \x8F and "o",
    // ð as \x8F and "d", ÷ as \x8F and ":".
    EXPECT_EQ(std::string(dorvane::value(doc, 2, 1)), "K\x8Foln Espa\x8Fna \x8F"
                                                      "d\x8F:");
    EXPECT_EQ(cli({"show", path("DOC"), "--record", "2"}), 0);
    EXPECT_EQ(out(), "2\tK\xC3\xB6ln Espa\xC3\xB1"
                     "a \xC3\xB0\xC3\xB7\n");
}

TEST_F(DocumentCommands, ShowWritesEveryValueWhereverItFallsInTheRecord)
{
    // Values of plain text around eight-byte boundaries, beside ones that need escapes.
    dorvane::Document doc = dorvane::newDocument();
    dorvane::addField(doc, 1);
    dorvane::addField(doc, 1);
    // Seven, eight and twenty-four characters put the ends of values at, or one byte before, a
    // multiple of eight. \x80 is the stored code of the euro sign, and \x7F is printed unescaped.
    const std::vector<std::vector<std::string>> rows{
        {"abcdefg", "h", ""}, {"12345678", "x\\y", "z"}, {"\x7F~ ", "", "a value of twenty-four b"},
        {"", "", ""},         {"1234567", "\x80", "\r"},
    };
    // Record 1 comes with the new document, so only the later rows add one.
    for (std::size_t r = 1; r <= rows.size(); ++r) {
        if (r > 1)
            dorvane::newRecord(doc);
        for (int i = 1; i <= 3; ++i)
            dorvane::setValue(doc, static_cast<int>(r), i,
                              rows[r - 1][static_cast<std::size_t>(i - 1)]);
    }
    // A record that lacks its last value shows it empty.
    doc.records.push_back("short\xF0");
    ASSERT_TRUE(dorvane::writeDocument(doc, path("DOC")));
    ASSERT_EQ(cli({"show", path("DOC")}), 0);
    EXPECT_EQ(out(), "1\tabcdefg\th\t\n"
                     "2\t12345678\tx\\\\y\tz\n"
                     "3\t\x7F~ \t\ta value of twenty-four b\n"
                     "4\t\t\t\n"
                     "5\t1234567\t\xE2\x82\xAC\t\\r\n"
                     "6\tshort\t\t\n");
}

struct FailureCase
{
    const char *name;
    // The word "MISSING" stands for a path in the test's folder, filled in when the test runs.
    std::vector<std::string> args;
    // 2 for a command line that makes no sense, 1 for a document that cannot be read or written.
    int status;
};

class DocumentCommandFailures : public CliFixture, public ::testing::WithParamInterface<FailureCase>
{
};

TEST_P(DocumentCommandFailures, ExitWithTheirStatus)
{
    // Works on a copy, since the parameter is const and was built before the fixture had a folder
    // to name.
    std::vector<std::string> args = GetParam().args;
    for (auto &arg : args)
        if (arg == "MISSING")
            arg = path("missing");
    EXPECT_EQ(cli(args), GetParam().status);
    EXPECT_FALSE(err().empty());
}

// ShowBadRecordNumber also names a missing document, yet expects 2: the arguments are checked
// before the document is opened.
INSTANTIATE_TEST_SUITE_P(
    Cases, DocumentCommandFailures,
    ::testing::Values(FailureCase{"NoCommand", {}, 2},
                      FailureCase{"UnknownCommand", {"frobnicate"}, 2},
                      FailureCase{"NewWithoutDocument", {"new"}, 2},
                      FailureCase{"ShowBadRecordNumber", {"show", "MISSING", "--record", "x"}, 2},
                      FailureCase{"InfoOfMissingDocument", {"info", "MISSING"}, 1},
                      FailureCase{"NewInMissingFolder", {"new", "/nonexistent/folder/doc"}, 1}),
    [](const auto &info) { return std::string(info.param.name); });
