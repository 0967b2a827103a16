#include "Cli.h"
#include "document/DocumentFile.h"
#include "document/FileSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

using namespace dorvane;

namespace {

class QueryCommandsTest : public ::testing::Test
{
protected:
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("dorvane-query-cli-" +
         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::string path = (folder / "SALES").string();

    void SetUp() override
    {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        Document doc = newDocument();
        doc.fields.clear();
        const auto add = [&](const char *name, FieldType type, int format, int digits) {
            FieldDef def;
            def.name = name;
            def.type = type;
            def.format = format;
            def.digits = digits;
            def.tabOrder = static_cast<int>(doc.fields.size()) + 1;
            doc.fields.push_back(def);
        };
        add("Name", FieldType::Character, 0, 0);
        add("City", FieldType::Character, 0, 0);
        add("Amount", FieldType::Numeric, 1, 2);
        doc.records = {emptyRecord(3), joinRecord({"Johnson", "Boston", "$150.00"}),
                       joinRecord({"Jensen", "Denver", "$1,100.00"}),
                       joinRecord({"Smith", "Boston", "$300.00"}),
                       joinRecord({"Adams", "Boston", "$20.00"})};
        doc.path = path;
        ASSERT_TRUE(writeDocument(doc, path));
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    int run(std::vector<std::string> args)
    {
        out.str("");
        err.str("");
        return cli::run(args, out, err);
    }

    Document reopened() const
    {
        Document doc = newDocument();
        EXPECT_TRUE(readDocument(doc, path).ok);
        return doc;
    }

    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(QueryCommandsTest, QueryPrintsMatchesAndLogsTheHistoryWithTotals)
{
    const std::string history = (folder / "log").string();
    ASSERT_EQ(run({"query", path, "--where", "City=boston", "--condition", "Amount",
                   "Is Greater Than", "100", "--totals", "Amount", "--history", history}),
              0)
        << err.str();
    EXPECT_EQ(out.str(), "1\n3\n");
    ASSERT_EQ(run({"query", path, "--condition", "Name", "Contains", "son", "--or-condition",
                   "Name", "Contains", "sen", "--history", history + ".DHF"}),
              0)
        << err.str();
    EXPECT_EQ(out.str(), "1\n2\n");
    const std::string text = readFileBytes(history + ".DHF").value_or("");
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

    ASSERT_EQ(run({"history", history, "--grand-format", "1", "3", "1"}), 0) << err.str();
    const std::string shown = out.str();
    EXPECT_NE(shown.find(".Total Matches All Queries.: 4\n" + std::string(76, '-') + "\n" +
                         std::string(24, ' ') + ".Grand Total 1.: " + std::string(33 - 5, ' ') +
                         "450.0\n\n" + std::string(76, '*') + "\nEnd History\n"),
              std::string::npos)
        << shown;
}

TEST_F(QueryCommandsTest, QuerySavesTheMatchesAsANewDocument)
{
    const std::string copy = (folder / "BOSTON").string();
    ASSERT_EQ(run({"query", path, "--where", "City=Boston", "--save-matches", copy + ".dnf"}), 0)
        << err.str();
    Document doc = newDocument();
    ASSERT_TRUE(readDocument(doc, copy).ok);
    EXPECT_EQ(recordCount(doc), 3);
    EXPECT_EQ(value(doc, 3, 1), "Adams");
}

TEST_F(QueryCommandsTest, QueryOptionErrorsAreReported)
{
    EXPECT_EQ(run({"query", path, "--condition", "Amount", "Equals", ""}), 1);
    EXPECT_EQ(err.str(), "Condition 1 Requires a search string!\n");
    EXPECT_EQ(run({"query", path, "--condition", "Amount", "equals", "5"}), 2);
    EXPECT_NE(err.str().find("unknown operator \"equals\""), std::string::npos);
    EXPECT_EQ(run({"query", path, "--where", "Colour=red"}), 2);
    EXPECT_NE(err.str().find("no field named \"Colour\""), std::string::npos);
    EXPECT_EQ(run({"query", path, "--condition", "Name"}), 2);
}

TEST_F(QueryCommandsTest, SortWithoutQuerySavesWithQueryPrintsMatches)
{
    ASSERT_EQ(run({"sort", path, "--key", "Amount", "--numeric", "--where", "City=Boston"}), 0)
        << err.str();
    EXPECT_EQ(out.str(), "4\n1\n3\n");
    EXPECT_EQ(value(reopened(), 1, 1), "Johnson");

    ASSERT_EQ(run({"sort", path, "--key", "Amount", "--descending"}), 0) << err.str();
    const Document doc = reopened();
    // Fast sort compares the text: "$300.00" > "$20.00" > "$150.00" > "$1,100.00".
    EXPECT_EQ(value(doc, 1, 1), "Smith");
    EXPECT_EQ(value(doc, 4, 1), "Jensen");
    EXPECT_EQ(run({"sort", path, "--key", "Amount", "--descending", "--numeric"}), 2);
}

TEST_F(QueryCommandsTest, SumPrintsTotalsAsTheResultDisplayShowsThem)
{
    ASSERT_EQ(run({"sum", path, "Amount", "Name", "--where", "City=Boston"}), 0) << err.str();
    EXPECT_EQ(out.str(), "Amount\t$470.00\nName\t 0\nTotal All Fields\t$470.00\n");
    ASSERT_EQ(run({"sum", path, "Amount", "--where", "City=Paris"}), 0) << err.str();
    EXPECT_EQ(out.str(), "Amount\t$.00\nTotal All Fields\t$.00\n");
}

TEST_F(QueryCommandsTest, SearchAndReplace)
{
    ASSERT_EQ(run({"search", path, "bos", "--match-case"}), 0);
    EXPECT_EQ(out.str(), "Search Complete: 0 Occurances Found.\n");
    ASSERT_EQ(run({"search", path, "boston", "--whole-word"}), 0);
    EXPECT_EQ(out.str(), "1\tCity\n3\tCity\n4\tCity\nSearch Complete: 3 Occurances Found.\n");
    ASSERT_EQ(run({"replace", path, "Boston", "Bath", "--field", "City"}), 0) << err.str();
    EXPECT_EQ(out.str(), "Search Complete: 3 Occurances Found.\n");
    EXPECT_EQ(value(reopened(), 3, 2), "Bath");
    EXPECT_EQ(run({"search", path, "   "}), 2);
}

} // namespace
