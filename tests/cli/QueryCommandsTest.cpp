/*
 * Runs the command line's record commands against a small sales document and checks the exit
 * status, the printed text and what is left on disk. The fixture saves a fresh document before a
 * test runs, and the tests hand its name to the commands, so data passes through real files
 * between one step and the next. Where a command changes the document, the result is checked by
 * reading the files again. Several tests run commands in sequence, with later expectations resting
 * on the history or the record values that earlier commands left behind. Status 2 marks a wrongly
 * formed command line, status 1 a request that was understood but failed.
 */
#include "CliFixture.h"
#include "document/DocumentFile.h"
#include "files/FileSystem.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace dorvane;

namespace {

// Saves a document with the fields Name, City and Amount and four records. The record numbers
// expected in the tests follow the order in which SetUp lists them.
class QueryCommandsTest : public dorvane::testing::CliFixture
{
protected:
    std::string doc;

    void SetUp() override
    {
        // The inherited set-up runs first, before path() is asked for a name.
        CliFixture::SetUp();
        doc = path("SALES");
        Document sales = newDocument();
        sales.fields.clear();
        const auto add = [&](const char *name, FieldType type, int format, int digits) {
            FieldDef def;
            def.name = name;
            def.type = type;
            def.format = format;
            def.digits = digits;
            // Read before the push, so the size counts the fields already there: the first field
            // gets 0 + 1 = 1, the third gets 3.
            def.tabOrder = static_cast<int>(sales.fields.size()) + 1;
            sales.fields.push_back(def);
        };
        add("Name", FieldType::Character, 0, 0);
        add("City", FieldType::Character, 0, 0);
        add("Amount", FieldType::Numeric, 1, 2);
        // Entry 0 is the query record, so the printed numbers start with Johnson as 1 and end with
        // Adams as 4. Three of the four are in Boston, with amounts of 150, 300 and 20.
        sales.records = {emptyRecord(3), joinRecord({"Johnson", "Boston", "$150.00"}),
                         joinRecord({"Jensen", "Denver", "$1,100.00"}),
                         joinRecord({"Smith", "Boston", "$300.00"}),
                         joinRecord({"Adams", "Boston", "$20.00"})};
        sales.path = doc;
        ASSERT_TRUE(writeDocument(sales, doc));
    }

    // Reads the document from disk, so a check on it proves that a command saved its change. It
    // uses EXPECT because a function that returns a value cannot contain a fatal ASSERT.
    Document reopened() const
    {
        Document reread = newDocument();
        EXPECT_TRUE(readDocument(reread, doc).ok);
        return reread;
    }
};

TEST_F(QueryCommandsTest, QueryPrintsMatchesAndLogsTheHistoryWithTotals)
{
    const std::string history = path("log");
    ASSERT_EQ(cli({"query", doc, "--where", "City=boston", "--condition", "Amount",
                   "Is Greater Than", "100", "--totals", "Amount", "--history", history}),
              0)
        << err();
    // "boston" matches records 1, 3 and 4 whatever the letter case. The condition is joined to it
    // by "and", and 20 is not above 100, so record 4 drops out.
    EXPECT_EQ(out(), "1\n3\n");
    // The extension is spelled out here and was left off above. Both name the same file, which is
    // why this query is logged as number 2.
    ASSERT_EQ(cli({"query", doc, "--condition", "Name", "Contains", "son", "--or-condition", "Name",
                   "Contains", "sen", "--history", history + ".DHF"}),
              0)
        << err();
    // "son" is found in Johnson and "sen" in Jensen, so the two alternatives together give two
    // records.
    EXPECT_EQ(out(), "1\n2\n");
    const std::string text = readFileBytes(history + ".DHF").value_or("");
    // The total covers the matches alone: 150 + 300 = 450. The condition is logged on a line of
    // its own under the field, after the plain value of the other field.
    EXPECT_NE(
        text.find(
            "        .City.:  boston\r\n"
            "        .Amount.:  .<<Condition>>.\r\n"
            "             Is Greater Than: 100\r\n"
            "    .Matching Records.: 2\r\n"
            "                        .Total 1. Amount:                         $450.00\r\n\r\n"),
        std::string::npos)
        << text;
    EXPECT_NE(text.find("        .Name.:  .<<Condition>>.\r\n"
                        "             Contains: son\r\n"
                        "            Or Contains: sen\r\n"
                        "    .Matching Records.: 2\r\n\r\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(".Query 2. SALES.DNF  "), std::string::npos);

    ASSERT_EQ(cli({"history", history, "--grand-format", "1", "3", "1"}), 0) << err();
    // The two queries matched 2 records each, hence 4. Only the first asked for totals, so the
    // grand total stays 450, now in the format given on the command line. The amount is
    // right-aligned in 33 columns, and "450.0" takes 5 of them.
    const std::string shown = out();
    EXPECT_NE(shown.find(".Total Matches All Queries.: 4\n" + std::string(76, '-') + "\n" +
                         std::string(24, ' ') + ".Grand Total 1.: " + std::string(33 - 5, ' ') +
                         "450.0\n\n" + std::string(76, '*') + "\nEnd History\n"),
              std::string::npos)
        << shown;
}

TEST_F(QueryCommandsTest, QueryLogsIntoTheHistoryFileItRead)
{
    ASSERT_EQ(cli({"query", doc, "--where", "City=Boston", "--history", path("LOG")}), 0) << err();
    // The name differs from the first in letter case alone. The existing LOG.DHF must be found and
    // extended, so its second entry is numbered 2 and no log.DHF appears.
    ASSERT_EQ(cli({"query", doc, "--where", "City=Denver", "--history", path("log")}), 0) << err();
    EXPECT_FALSE(std::filesystem::exists(path("log.DHF")));
    const std::string text = readFileBytes(path("LOG.DHF")).value_or("");
    EXPECT_NE(text.find(".Query 2. SALES.DNF  "), std::string::npos) << text;

    // A history that exists but cannot be read is reported, not replaced by a new one.
    std::filesystem::create_directory(path("FOLDER.DHF"));
    // A folder occupies the history's name, so the name exists but cannot be read as a file.
    EXPECT_EQ(cli({"query", doc, "--where", "City=Boston", "--history", path("FOLDER")}), 1);
    EXPECT_EQ(err(), "dorvane-cli: cannot read " + path("FOLDER.DHF") + "\n");
    // The matches are held back too, so a script does not take the output for a completed query.
    EXPECT_EQ(out(), "");
}

TEST_F(QueryCommandsTest, QuerySavesTheMatchesAsANewDocument)
{
    const std::string copy = path("BOSTON");
    ASSERT_EQ(cli({"query", doc, "--where", "City=Boston", "--save-matches", copy + ".dnf"}), 0)
        << err();
    // Read back without the extension, which shows that the ".dnf" given above was not added to a
    // second time.
    Document matches = newDocument();
    ASSERT_TRUE(readDocument(matches, copy).ok);
    EXPECT_EQ(recordCount(matches), 3);
    // Adams was record 4 of the source. The copy numbers its records afresh, so the third Boston
    // match becomes record 3.
    EXPECT_EQ(value(matches, 3, 1), "Adams");
}

TEST_F(QueryCommandsTest, QueryOptionErrorsAreReported)
{
    // An operator that needs a search text got an empty one. The command line itself is well
    // formed, so the status is 1, unlike the cases below.
    EXPECT_EQ(cli({"query", doc, "--condition", "Amount", "Equals", ""}), 1);
    EXPECT_EQ(err(), "Condition 1 Requires a search string!\n");
    // Operator names are compared with their letter case, so "equals" is not "Equals".
    EXPECT_EQ(cli({"query", doc, "--condition", "Amount", "equals", "5"}), 2);
    EXPECT_NE(err().find("unknown operator \"equals\""), std::string::npos);
    EXPECT_EQ(cli({"query", doc, "--where", "Colour=red"}), 2);
    EXPECT_NE(err().find("no field named \"Colour\""), std::string::npos);
    // A condition takes a field, an operator and a text, and two of them are absent.
    EXPECT_EQ(cli({"query", doc, "--condition", "Name"}), 2);
}

TEST_F(QueryCommandsTest, SortWithoutQuerySavesWithQueryPrintsMatches)
{
    // With a query, the matches are printed in sorted order, 20 < 150 < 300, which gives 4, 1, 3.
    // The stored order is untouched, so record 1 is still Johnson.
    ASSERT_EQ(cli({"sort", doc, "--key", "Amount", "--numeric", "--where", "City=Boston"}), 0)
        << err();
    EXPECT_EQ(out(), "4\n1\n3\n");
    EXPECT_EQ(value(reopened(), 1, 1), "Johnson");

    // Without a query, the document itself is reordered and saved.
    ASSERT_EQ(cli({"sort", doc, "--key", "Amount", "--descending"}), 0) << err();
    const Document sorted = reopened();
    // Fast sort compares the text: "$300.00" > "$20.00" > "$150.00" > "$1,100.00".
    EXPECT_EQ(value(sorted, 1, 1), "Smith");
    EXPECT_EQ(value(sorted, 4, 1), "Jensen");
    // Descending order and numeric comparison cannot be combined.
    EXPECT_EQ(cli({"sort", doc, "--key", "Amount", "--descending", "--numeric"}), 2);
}

TEST_F(QueryCommandsTest, SumPrintsTotalsAsTheResultDisplayShowsThem)
{
    ASSERT_EQ(cli({"sum", doc, "Amount", "Name", "--where", "City=Boston"}), 0) << err();
    // 150 + 300 + 20 = 470. The names hold no numbers and add nothing, and a character field's
    // total is printed without the currency format.
    EXPECT_EQ(out(), "Amount\t$470.00\nName\t 0\nTotal All Fields\t$470.00\n");
    ASSERT_EQ(cli({"sum", doc, "Amount", "--where", "City=Paris"}), 0) << err();
    // No match is still a success. The zero total keeps the field's format, which writes no digit
    // before the point.
    EXPECT_EQ(out(), "Amount\t$.00\nTotal All Fields\t$.00\n");
}

TEST_F(QueryCommandsTest, SearchAndReplace)
{
    // The stored text is "Boston", so a lower-case "bos" finds nothing once letter case counts.
    ASSERT_EQ(cli({"search", doc, "bos", "--match-case"}), 0);
    EXPECT_EQ(out(), "Search Complete: 0 Occurances Found.\n");
    ASSERT_EQ(cli({"search", doc, "boston", "--whole-word"}), 0);
    EXPECT_EQ(out(), "1\tCity\n3\tCity\n4\tCity\nSearch Complete: 3 Occurances Found.\n");
    ASSERT_EQ(cli({"replace", doc, "Boston", "Bath", "--field", "City"}), 0) << err();
    // For a replacement, the count tells how many places were changed.
    EXPECT_EQ(out(), "Search Complete: 3 Occurances Found.\n");
    EXPECT_EQ(value(reopened(), 3, 2), "Bath");
    // A search text made up of blanks alone is refused as a usage error.
    EXPECT_EQ(cli({"search", doc, "   "}), 2);
}

TEST_F(QueryCommandsTest, DoubleDashEndsTheOptions)
{
    // Behind "--", the new text may begin with two dashes without being taken for an option. The
    // steps below rely on the city being "--Boston" from here on.
    ASSERT_EQ(cli({"replace", doc, "--field", "City", "--", "Boston", "--Boston"}), 0) << err();
    EXPECT_EQ(out(), "Search Complete: 3 Occurances Found.\n");
    EXPECT_EQ(value(reopened(), 1, 2), "--Boston");
    ASSERT_EQ(cli({"search", doc, "--match-case", "--", "--Bos"}), 0) << err();
    EXPECT_EQ(out(), "1\tCity\n3\tCity\n4\tCity\nSearch Complete: 3 Occurances Found.\n");
    // Options after "--" are texts like any other: here one too many.
    EXPECT_EQ(cli({"search", doc, "--", "--Bos", "--whole-word"}), 2);
    // The value of --where belongs to its option, so its leading dashes need no "--" in front. The
    // three changed records still add up to 470.
    ASSERT_EQ(cli({"sum", doc, "--where", "City=--Boston", "--", "Amount"}), 0) << err();
    EXPECT_EQ(out(), "Amount\t$470.00\nTotal All Fields\t$470.00\n");
    ASSERT_EQ(cli({"add-record", doc, "--", "Name=--x"}), 0) << err();
    // The number of the new record is printed; it follows the four saved by SetUp.
    EXPECT_EQ(out(), "5\n");
    ASSERT_EQ(cli({"help"}), 0);
    EXPECT_NE(out().find("\"--\" ends the options"), std::string::npos);
}

TEST_F(QueryCommandsTest, EmptyPlainValueIsAUsageError)
{
    // A field name followed by "=" and nothing else must stop these four commands before they
    // print or write something.
    for (const std::vector<std::string> &args :
         {std::vector<std::string>{"sort", doc, "--key", "Amount", "--where", "City="},
          std::vector<std::string>{"query", doc, "--where", "Name="},
          std::vector<std::string>{"sum", doc, "Amount", "--where", "City="},
          std::vector<std::string>{"export", doc, path("out"), "--fields", "Name", "--where",
                                   "City="}}) {
        EXPECT_EQ(cli(args), 2) << args[0];
        EXPECT_NE(err().find("has no value"), std::string::npos) << err();
        EXPECT_EQ(out(), "") << args[0];
    }
    // The sort neither reordered nor saved the document.
    EXPECT_EQ(value(reopened(), 1, 1), "Johnson");
    EXPECT_FALSE(std::filesystem::exists(path("out.TXT")));
}

TEST_F(QueryCommandsTest, NegativeAmountsMatchAndOverflowingTotalsSayOverflow)
{
    ASSERT_EQ(cli({"add-record", doc, "Name=Owed", "Amount=-5"}), 0) << err();
    // The value typed as -5 is stored in the format of the Amount field, so the queries below have
    // to bridge the two spellings.
    ASSERT_EQ(value(reopened(), 5, 3), "-$5.00");
    // A second record with a different amount, which the queries for minus five must not return.
    ASSERT_EQ(cli({"add-record", doc, "Name=Nothing", "Amount=0"}), 0) << err();
    for (const char *plain : {"Amount=-5", "Amount=-$5.00"}) {
        ASSERT_EQ(cli({"query", doc, "--where", plain}), 0) << err();
        EXPECT_EQ(out(), "5\n") << plain;
    }
    // 1e400 lies beyond the largest double, about 1.8e308. The records are accepted all the same,
    // and the sum has to report the overflow in words instead of printing a number.
    ASSERT_EQ(cli({"add-record", doc, "Name=Huge", "Amount=1e400"}), 0) << err();
    ASSERT_EQ(cli({"add-record", doc, "Name=Huge", "Amount=1e400"}), 0) << err();
    ASSERT_EQ(cli({"sum", doc, "Amount", "--where", "Name=Huge"}), 0) << err();
    EXPECT_EQ(out(), "Amount\tOverflow\nTotal All Fields\tOverflow\n");
}

} // namespace
