/*
 * Drives the commands that edit fields, records and choices by calling dorvane::cli::run in the
 * test's own process, with string streams for its output. The constructor makes a scratch folder
 * and a new document in it; tests change that document by commands and read it back from disk with
 * load(). Tests of refusals compare the document loaded before with the one loaded after, so a
 * partial change would show. The folder is removed with the fixture.
 */
#include "Cli.h"
#include "ScratchFolder.h"
#include "document/DocumentFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace {

class FieldCommands : public ::testing::Test
{
protected:
    FieldCommands()
    {
        dir = dorvane::testing::scratchFolder("dorvane-fields");
        std::filesystem::create_directories(dir);
        path = (dir / "DOC").string();
        // EXPECT rather than ASSERT, because GoogleTest's fatal assertions return from the
        // function and cannot be used in a constructor.
        EXPECT_EQ(run({"new", path}), 0);
    }
    ~FieldCommands() override { std::filesystem::remove_all(dir); }

    int run(std::vector<std::string> args)
    {
        // Emptying both streams first means that out and err hold only what the latest command
        // printed.
        out.str("");
        err.str("");
        return dorvane::cli::run(args, out, err);
    }

    dorvane::Document load()
    {
        dorvane::Document doc = dorvane::newDocument();
        // Reads the file anew on each call, so checks see what was saved. A fatal assertion cannot
        // be used in a function that returns a value, so a failed read is recorded and the test
        // goes on.
        EXPECT_TRUE(dorvane::readDocument(doc, path).ok);
        return doc;
    }

    std::filesystem::path dir;
    std::string path;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(FieldCommands, FormulaFieldsFollowTheValuesEntered)
{
    // The new document already has Field1 and one blank record, so Qty is field 2, Total is field
    // 3 and the record added below is number 2.
    ASSERT_EQ(run({"add-field", path, "--name", "Qty", "--type", "Numeric", "--format", "2",
                   "--digits", "0"}),
              0);
    // 12 satisfies both conditions, and the expected "Big" shows that the first line that holds
    // decides the value.
    ASSERT_EQ(run({"add-field", path, "--name", "Total", "--type", "Formula", "--formula",
                   "If <<Qty>> > 10 Display \"Big\"\nIf <<Qty>> > 0 Display \"Small\""}),
              0);
    ASSERT_EQ(run({"add-record", path, "Qty=12"}), 0) << err.str();
    EXPECT_EQ(out.str(), "2\n");
    const dorvane::Document doc = load();
    // The line break given as LF is stored as CR LF.
    EXPECT_EQ(dorvane::field(doc, 3).formula,
              "If <<Qty>> > 10 Display \"Big\"\r\nIf <<Qty>> > 0 Display \"Small\"");
    EXPECT_EQ(dorvane::value(doc, 2, 2), "12");
    EXPECT_EQ(dorvane::value(doc, 2, 3), "Big");
}

TEST_F(FieldCommands, RefusedRuleShowsTheMessageAndKeepsTheDocument)
{
    const dorvane::Document before = load();
    EXPECT_EQ(
        run({"add-field", path, "--name", "Bad", "--type", "Formula", "--formula", "<<Nope>> + 1"}),
        1);
    EXPECT_EQ(err.str(), "~<<Nope>>~ Is An Invalid Field For Formula!\n");
    EXPECT_EQ(run({"field", path, "Field1", "--name", "Bad-Name"}), 1);
    EXPECT_EQ(run({"delete-record", path, "1"}), 1);
    EXPECT_EQ(err.str(), "You cannot delete the last Record!\n");
    // One comparison covers the three refusals above: an unknown field in a formula, a hyphen in a
    // field name and the deletion of the only record.
    EXPECT_EQ(load(), before);
}

// A value a record cannot hold exactly is refused whole, as the window beeps and refuses the
// key: "\xC5\x81\xC3\xB3d\xC5\xBA" used to be stored as "?\xF3d?" with exit status 0.
struct RefusedArgument
{
    const char *name;
    std::vector<std::string> args; ///< after the command's document
    const char *command;
    const char *refused; ///< the characters named, as the message names them
};

class FieldCommandsRefusingText : public FieldCommands,
                                  public ::testing::WithParamInterface<RefusedArgument>
{
};

TEST_P(FieldCommandsRefusingText, ChangeNothingAndNameTheCharacters)
{
    const RefusedArgument &c = GetParam();
    // The choice and replacement cases need a List field that already offers "red". The snapshot
    // is taken after this preparation, so that only the refused command could make a difference.
    ASSERT_EQ(run({"add-field", path, "--name", "Colour", "--type", "List"}), 0);
    ASSERT_EQ(run({"choices", path, "Colour", "--add", "red"}), 0);
    const dorvane::Document before = load();
    std::vector<std::string> args{c.command, path};
    args.insert(args.end(), c.args.begin(), c.args.end());
    EXPECT_EQ(run(args), 1);
    const std::string message = err.str();
    // The text includes the separator and the end of the message, so an extra character in the
    // list of refused ones would fail the test.
    EXPECT_NE(message.find("has characters a record cannot hold: " + std::string(c.refused) +
                           "; nothing was changed\n"),
              std::string::npos)
        << message;
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // message begins with the command's name.
    EXPECT_EQ(message.rfind("dorvane-cli " + std::string(c.command) + ": ", 0), 0u) << message;
    EXPECT_EQ(load(), before);
}

// The accented letters \xC3\xB3 and \xC3\xBC have Windows-1252 forms, so they are not named in the
// messages. A character that occurs twice is named once, and a byte that is not UTF-8 is shown as
// the text \xFF.
INSTANTIATE_TEST_SUITE_P(
    Arguments, FieldCommandsRefusingText,
    ::testing::Values(RefusedArgument{"outsideWindows1252",
                                      {"Field1=\xC5\x81\xC3\xB3"
                                       "d\xC5\xBA"},
                                      "add-record",
                                      "\"\xC5\x81\" \"\xC5\xBA\""},
                      RefusedArgument{"eachCharacterOnce",
                                      {"Field1=\xE2\x9C\x93-\xE2\x9C\x93"},
                                      "add-record",
                                      "\"\xE2\x9C\x93\""},
                      RefusedArgument{"notUtf8", {"Field1=a\xFF"}, "add-record", "\"\\xFF\""},
                      RefusedArgument{"choice",
                                      {"Colour", "--add", "gr\xC3\xBCn\xE4\xB8\xAD"},
                                      "choices",
                                      "\"\xE4\xB8\xAD\""},
                      RefusedArgument{"fieldName",
                                      {"Field1", "--name", "N\xF0\x9F\x98\x80"},
                                      "field",
                                      "\"\xF0\x9F\x98\x80\""},
                      RefusedArgument{
                          "replacement", {"red", "r\xE2\x9C\x93"}, "replace", "\"\xE2\x9C\x93\""}),
    [](const auto &info) { return std::string(info.param.name); });

// The Western letters a record holds are stored as given, with nothing said: "J\xC3\xB6rg"
// used to be stored as "Jrg".
TEST_F(FieldCommands, WesternLettersAreStoredAsGiven)
{
    // The letters \xF6, \xF0, \xF1 and \xF7 have codes that the document reserves, so this also
    // checks that they survive storage and display.
    ASSERT_EQ(run({"add-record", path, "Field1=J\xC3\xB6rg \xC3\xB0\xC3\xB1\xC3\xB7"}), 0);
    EXPECT_EQ(err.str(), "");
    ASSERT_EQ(run({"show", path}), 0);
    EXPECT_NE(out.str().find("2\tJ\xC3\xB6rg \xC3\xB0\xC3\xB1\xC3\xB7\n"), std::string::npos)
        << out.str();
}

TEST_F(FieldCommands, ChoicesAndDeleteField)
{
    ASSERT_EQ(run({"add-field", path, "--name", "Colour", "--type", "List"}), 0);
    // The options of one command work together: red is added and deleted again, and "<<blank>>"
    // becomes a choice of a single space. The list is printed with the blank first, not in the
    // order of adding.
    ASSERT_EQ(run({"choices", path, "Colour", "--add", "red", "--add", "Blue", "--add", "<<blank>>",
                   "--delete", "red"}),
              0);
    EXPECT_EQ(out.str(), " \nBlue\n");
    // A List field takes only its own choices, and Green is not one of them.
    EXPECT_EQ(run({"add-record", path, "Colour=Green"}), 1);
    ASSERT_EQ(run({"delete-field", path, "Field1"}), 0);
    const dorvane::Document doc = load();
    ASSERT_EQ(dorvane::fieldCount(doc), 1);
    EXPECT_EQ(dorvane::field(doc, 1).name, "Colour");
    // Colour was the second field; deleting Field1 moves it up to tab order 1.
    EXPECT_EQ(dorvane::field(doc, 1).tabOrder, 1);
}

TEST_F(FieldCommands, FormatOptionsThatNoDialogTakesAreRefused)
{
    const dorvane::Document before = load();
    EXPECT_EQ(run({"field", path, "Field1", "--format", "3"}), 2) << "a Character field";
    ASSERT_EQ(run({"field", path, "Field1", "--type", "Numeric"}), 0);
    // Taken after the change to Numeric, because the next two refusals must leave that change in
    // place.
    const dorvane::Document numeric = load();
    // Which options fit depends on the format: 1 takes no --digits and 2 takes no --start, while 5
    // takes both, as the accepted command below shows.
    EXPECT_EQ(run({"field", path, "Field1", "--format", "1", "--digits", "4"}), 2);
    EXPECT_EQ(run({"field", path, "Field1", "--format", "2", "--start", "5"}), 2);
    EXPECT_EQ(load(), numeric);
    ASSERT_EQ(run({"field", path, "Field1", "--format", "5", "--start", "100", "--digits", "4"}),
              0);
    const dorvane::Document doc = load();
    EXPECT_EQ(dorvane::field(doc, 1).incrementStart, 100);
    EXPECT_EQ(dorvane::field(doc, 1).digits, 4);
    EXPECT_NE(before, doc);
}

TEST_F(FieldCommands, InvalidDateIsReportedAndReplacedByToday)
{
    ASSERT_EQ(run({"add-field", path, "--name", "When", "--type", "Date"}), 0);
    // Neither day-first nor month-first order makes this a date. The command nevertheless
    // succeeds, with the complaint on the error stream.
    ASSERT_EQ(run({"set", path, "1", "When=31/31/95"}), 0);
    EXPECT_EQ(err.str(), "31/31/95 Is An Invalid Date!\n");
    // The stored date depends on the day of the run, so only its presence can be checked.
    EXPECT_FALSE(dorvane::value(load(), 1, 2).empty());
}

} // namespace
