/*
 * Checks the text log that applied queries leave behind, from writing an entry to reading its
 * totals back. Most fixture tests put criteria in record 0 of a small document, apply them with a
 * fixed stamp and compare session.history.text, often byte for byte. The summary tests then go the
 * other way: match counts and totals are parsed out of that text and added up, so the wording and
 * spacing of the entries are also an input format. The rest covers number styles, copying, the
 * clock and the history's file.
 */
#include "query/QueryHistory.h"
#include "../query/QueryTestDocument.h"
#include "MessageAssert.h"
#include "ScratchFolder.h"
#include "common/Charset.h"
#include "files/FileSystem.h"
#include "query/QueryRecordMode.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace dorvane;
using dorvane::testing::makeDocument;

namespace {

// A fixed stamp keeps the expected text independent of the real date and time.
const HistoryStamp kStamp{"12/19/1995", "03:45 PM"};
const std::string kStars(76, '*');

class QueryHistoryTest : public ::testing::Test
{
protected:
    // Record 0 is the empty query record that makeDocument puts first, so these three rows are
    // records 1 to 3. Fields are numbered from 1: City is 1, Amount 2, QueryDate 3.
    Document doc = makeDocument(
        {{"City", FieldType::Character},
         {"Amount", FieldType::Numeric, 1, 2},
         {"QueryDate", FieldType::Date}},
        {{"Boston", "$150.00", ""}, {"Boston", "$1,100.00", ""}, {"Denver", "$300.00", ""}});
    QuerySession session;

    // Leaves exactly one match. Record 1 (Boston, $150.00) passes both tests, record 2 fails
    // because 1,100 is not below 500, and record 3 has a fitting 300 but the wrong city.
    void applyAmountBetween()
    {
        setValue(doc, 0, 1, "Boston");
        // This marker in the query record sends the query to the conditions stored in the session
        // for field 2, instead of comparing the text itself.
        setValue(doc, 0, 2, "<<Condition>>");
        FieldConditions &amount = session.conditions.of(2);
        amount.conditions[0] = {ConditionOperator::IsGreaterThan, "100"};
        amount.conditions[1] = {ConditionOperator::IsLessThan, "500"};
        ASSERT_TRUE(applyQueryRecord(doc, session, DateConventions{}, kStamp).applied);
    }
};

TEST_F(QueryHistoryTest, FirstQueryWritesHeaderAndEntryByteForByte)
{
    applyAmountBetween();
    // The 30 spaces come from the document's name: "SALES.DNF" has 9 characters and is made up to
    // 39. The name itself does not appear in the header.
    const std::string expected = "Dorvane Query History " + std::string(30, ' ') +
                                 "Initiated On: 12/19/1995\r\n" + kStars +
                                 "\r\n"
                                 ".Query 1. SALES.DNF  12/19/1995: 03:45 PM\r\n"
                                 "        .City.:  Boston\r\n"
                                 "        .Amount.:  .<<Condition>>.\r\n"
                                 "             Is Greater Than: 100\r\n"
                                 "            And Is Less Than: 500\r\n"
                                 "    .Matching Records.: 1\r\n"
                                 "\r\n";
    EXPECT_EQ(session.history.text, expected);
    // The match list starts with the query record, 0, and the matching data records follow.
    EXPECT_EQ(doc.query.matches, (std::vector<int>{0, 1}));
}

TEST_F(QueryHistoryTest, HeaderPadsTheNameTo39Columns)
{
    // 75 characters reach just past the line end to the first star: 22 for the title, 30 of
    // padding, 14 for "Initiated On: ", 6 for the date, 2 for the line end and 1 star.
    EXPECT_EQ(historyHeader("SALES.DNF", "1/2/95").substr(0, 75),
              "Dorvane Query History " + std::string(30, ' ') + "Initiated On: 1/2/95\r\n" + "*");
    // A name of 45 characters is already over 39, so the padding is nothing rather than a negative
    // count.
    EXPECT_EQ(historyHeader(std::string(45, 'N'), "d").substr(0, 37),
              "Dorvane Query History Initiated On: d");
}

TEST_F(QueryHistoryTest, TotalLinesFillTo37Columns)
{
    session.totals.on = true;
    // A slot holding 0 is skipped without renumbering the rest, so the lines read Total 1 and
    // Total 3.
    session.totals.fields.fields = {2, 0, 1};
    field(doc, 1).format = 0; // no number style: the total is shown as plain number text
    applyAmountBetween();
    const std::string text = session.history.text;
    // Name, fill and value together take 37 columns: "Amount" (6) and "$150.00" (7) leave 24
    // spaces. City holds no numbers and totals zero, whose plain form " 0" has a leading space and
    // so counts as 2.
    const std::string tail = "    .Matching Records.: 1\r\n"
                             "                        .Total 1. Amount: " +
                             std::string(37 - 6 - 7, ' ') +
                             "$150.00\r\n"
                             "                        .Total 3. City: " +
                             std::string(37 - 4 - 2, ' ') + " 0\r\n\r\n";
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

// The name (20) and the shown total (19) make 39, over the 37 columns, so no fill is added and
// neither is cut. Only the city is asked for, so both Boston records count: 123,456,789,012 +
// 1,100 = 123,456,790,112.
TEST_F(QueryHistoryTest, TooLongNameAndTotalGetNoFillButStay)
{
    field(doc, 2).name = "AVeryLongAmountField";
    doc.records.set(1, joinRecord({"Boston", "$123,456,789,012.00", ""}));
    session.totals.on = true;
    session.totals.fields.fields = {2, 0, 0};
    setValue(doc, 0, 1, "Boston");
    ASSERT_TRUE(applyQueryRecord(doc, session, DateConventions{}, kStamp).applied);
    EXPECT_NE(
        session.history.text.find(
            "\r\n                        .Total 1. AVeryLongAmountField: $123,456,790,112.00\r\n"),
        std::string::npos)
        << session.history.text;
    // The summary must still find the total when only the single space after the colon stands
    // before it.
    const HistorySummary summary = historySummary(session.history.text, session.history.formats);
    EXPECT_DOUBLE_EQ(summary.grandTotals[0], 123456790112.0);
}

TEST_F(QueryHistoryTest, TotalBeyondTheRangeOfNumbersShowsOverflow)
{
    // 1e400 is beyond what a double can hold, so this value has no finite reading.
    doc.records.set(1, joinRecord({"Boston", "1e400", ""}));
    doc.records.set(2, joinRecord({"Boston", "1e400", ""}));
    session.totals.on = true;
    session.totals.fields.fields = {2, 0, 0};
    setValue(doc, 0, 1, "Boston");
    ASSERT_TRUE(applyQueryRecord(doc, session, DateConventions{}, kStamp).applied);
    EXPECT_NE(session.history.text.find("\r\n                        .Total 1. Amount: " +
                                        std::string(37 - 6 - 8, ' ') + "Overflow\r\n"),
              std::string::npos)
        << session.history.text;
    // The grand total of an overflowing total overflows too, rather than leaving it out.
    const std::string summary = historySummary(session.history.text, session.history.formats).text;
    EXPECT_NE(summary.find(".Grand Total 1.: " + std::string(33 - 8, ' ') + "Overflow\r\n"),
              std::string::npos)
        << summary;
}

TEST_F(QueryHistoryTest, NumberingCountsEveryQueryText)
{
    // The field line ".QueryDate" counts as an occurrence, so the next number skips one.
    setValue(doc, 0, 3, "1/1/95");
    applyQueryRecord(doc, session, DateConventions{}, kStamp);
    // The count is of the text ".Query" wherever it stands: once in ".Query 1." and once in
    // ".QueryDate", which makes the next number 3. "Query History" in the header has no dot before
    // it and does not count.
    EXPECT_EQ(nextQueryNumber(session.history.text), 3);
    applyQueryRecord(doc, session, DateConventions{}, kStamp);
    EXPECT_NE(session.history.text.find(".Query 3. SALES.DNF"), std::string::npos);
}

TEST_F(QueryHistoryTest, NewHistoryRestartsTheNumbering)
{
    applyAmountBetween();
    session.totals.on = true;
    session.history.formats[1] = {3, 2};
    // Starting anew also switches the query totals off and puts the grand total formats back to
    // their defaults, so nothing of the old log shapes the new one.
    const HistoryView view = newHistory(session.history, session.totals, "SALES.DNF", "1/1/96");
    EXPECT_EQ(view.logText, historyHeader("SALES.DNF", "1/1/96") + historyTrailer());
    EXPECT_FALSE(session.totals.on);
    EXPECT_EQ(session.history.formats[1], GrandTotalFormat{});
    applyAmountBetween();
    EXPECT_NE(session.history.text.find(".Query 1. "), std::string::npos);
}

TEST_F(QueryHistoryTest, TooLargeHistoryRefusesTheQuery)
{
    session.history.started = true;
    // The limit is tested on the text as it stands before the new entry: one byte over is refused,
    // and exactly kHistoryLimit, tried below, is still accepted.
    session.history.text = std::string(kHistoryLimit + 1, 'x');
    setValue(doc, 0, 1, "Boston");
    doc.query.matches = {0, 3};
    const ApplyOutcome outcome = applyQueryRecord(doc, session, DateConventions{}, kStamp);
    EXPECT_TRUE(dorvane::testing::isMessage(outcome.message,
                                            "Query History is too large!  Start a new History."));
    // A refused query must leave the earlier matches and the log untouched.
    EXPECT_EQ(doc.query.matches, (std::vector<int>{0, 3}));
    EXPECT_EQ(session.history.text.size(), kHistoryLimit + 1);
    session.history.text.resize(kHistoryLimit);
    EXPECT_FALSE(applyQueryRecord(doc, session, DateConventions{}, kStamp).message);
}

// The view is the stored text plus a summary made on the spot; the summary is not part of the
// history itself. With no total lines to find, the totals switch stays off.
TEST(HistorySummary, WithoutQueriesShowsZeroMatchesAndTheTrailer)
{
    const QueryHistory history{historyHeader("A.DNF", "1/1/95"), true, {}};
    QueryTotals totals;
    const HistoryView view = refreshHistoryView(history, totals);
    EXPECT_EQ(view.logText,
              history.text + ".Total Matches All Queries.: 0\r\n" + kStars + "\r\nEnd History");
    EXPECT_FALSE(totals.on);
}

TEST(HistorySummary, GrandTotalsByStyleByteForByte)
{
    // Matches add up to 7 + 3 = 10. Total 1 stands in one entry only, and Total 3 in both, giving
    // 2.5 + 1,000.26 = 1,002.76. There is no Total 2, so no line for it is expected.
    const std::string text = "    .Matching Records.: 7\r\n"
                             "                        .Total 1. Amount:       $1,250.00\r\n"
                             "                        .Total 3. Hours: 2.5\r\n"
                             "    .Matching Records.: 3\r\n"
                             "                        .Total 3. Hours: 1,000.26\r\n";
    std::array<GrandTotalFormat, 3> formats{};
    // Style 3 with one digit shows 1,002.76 as "1,002.8"; slot 1 keeps the default format and
    // shows as currency.
    formats[2] = {3, 1};
    const HistorySummary summary = historySummary(text, formats);
    const std::string expected = ".Total Matches All Queries.: 10\r\n" + std::string(76, '-') +
                                 "\r\n" + std::string(24, ' ') +
                                 ".Grand Total 1.: " + std::string(33 - 9, ' ') + "$1,250.00\r\n" +
                                 "\r\n" + std::string(24, ' ') +
                                 ".Grand Total 3.: " + std::string(33 - 7, ' ') + "1,002.8\r\n";
    EXPECT_EQ(summary.text, expected);
    EXPECT_TRUE(summary.totalsFound);
    QueryTotals totals;
    // Finding totals in the text turns the switch on, even though this QueryTotals started out
    // fresh.
    refreshHistoryView(QueryHistory{text, true, formats}, totals);
    EXPECT_TRUE(totals.on);
}

struct StyleCase
{
    const char *name;
    int style;
    int digits;
    const char *shown;
};

class GrandTotalStyleTest : public ::testing::TestWithParam<StyleCase>
{
};

TEST_P(GrandTotalStyleTest, FormatsByStyle)
{
    // The leading "x" shows that a total is recognised inside a line, not just at its start.
    const std::string text = "x.Total 2. F: $1,234.56\r\n";
    std::array<GrandTotalFormat, 3> formats{};
    formats[1] = {GetParam().style, GetParam().digits};
    const std::string line = historySummary(text, formats).text;
    const std::string shown = GetParam().shown;
    // The 2 is for the line end. The space at the front of each expected text makes sure that no
    // further digit or sign stands before the number.
    EXPECT_EQ(line.substr(line.size() - shown.size() - 2), shown + "\r\n");
}

// Currency shows two decimals although its digits are 0. For LeadingZeros the digits are the least
// width: 1,234.56 rounds to 1235 and is filled to "001235".
INSTANTIATE_TEST_SUITE_P(History, GrandTotalStyleTest,
                         ::testing::Values(StyleCase{"Currency", 1, 0, " $1,234.56"},
                                           StyleCase{"Fixed", 2, 2, " 1234.56"},
                                           StyleCase{"Commas", 3, 0, " 1,235"},
                                           StyleCase{"LeadingZeros", 4, 6, " 001235"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(HistoryFormatMenu, StylesAndDigitsDialogs)
{
    QueryHistory history;
    history.formats[0].style = 9;
    // A style outside the menu's range, such as 9, is reported as style 1.
    EXPECT_EQ(checkedGrandTotalStyle(history, 1), 1);
    // The arguments are the grand total's number, from 1, and then the style. The style decides
    // which dialog follows: decimals for 2 and 3, zeros for 4, none for 1.
    EXPECT_EQ(chooseGrandTotalStyle(history, 2, 2), DigitsDialogMode::Decimals);
    EXPECT_EQ(chooseGrandTotalStyle(history, 2, 3), DigitsDialogMode::Decimals);
    EXPECT_EQ(chooseGrandTotalStyle(history, 3, 4), DigitsDialogMode::Zeros);
    EXPECT_EQ(chooseGrandTotalStyle(history, 1, 1), DigitsDialogMode::None);
    setGrandTotalDigits(history, 3, 6);
    // Grand total 3 is kept at index 2, with style 4 from the choice above and the 6 digits just
    // set.
    EXPECT_EQ(history.formats[2], (GrandTotalFormat{4, 6}));
}

TEST(HistoryWindow, OpeningWithoutHistoryResetsStylesAndShowsNoLog)
{
    QueryHistory history;
    history.formats[1].style = 3;
    QueryTotals totals;
    // The history was never started, so the style 3 set above is put back to 1 on opening.
    const HistoryView view = openHistoryWindow(history, totals);
    EXPECT_FALSE(view.logShown);
    EXPECT_FALSE(view.saveAndPrintOffered);
    EXPECT_EQ(history.formats[1].style, 1);
}

TEST(HistoryCopy, WholeTextOrSelectedPart)
{
    const std::string log = "abcdef";
    EXPECT_FALSE(canCopy(TextSelection{2, 0}));
    EXPECT_EQ(copiedText(log, selectAllText(log)), "abcdef");
    // A selection is a start counted from 0 and a length, so {1, 3} takes "bcd".
    EXPECT_EQ(copiedText(log, TextSelection{1, 3}), "bcd");
    EXPECT_EQ(afterCopy(TextSelection{1, 3}).length, 0u);
}

TEST(HistoryClock, TwelveHourPattern)
{
    EXPECT_EQ(clockText(15, 45), "03:45 PM");
    // Hour 0 shows as 12 AM and hour 12 as 12 PM; neither may come out as 00.
    EXPECT_EQ(clockText(0, 5), "12:05 AM");
    EXPECT_EQ(clockText(12, 0), "12:00 PM");
}

TEST(HistoryClock, StampReadsTheProgramsClock)
{
    const ScopedClock clock(LocalTime{Date{2027, 1, 3}, 21, 7});
    const HistoryStamp stamp = currentHistoryStamp(DateConventions{});
    EXPECT_EQ(stamp.date, "01/03/2027");
    EXPECT_EQ(stamp.time, "09:07 PM");
}

class HistoryFileTest : public ::testing::Test
{
protected:
    std::filesystem::path folder = dorvane::testing::scratchFolder("dorvane-history");
    void SetUp() override { std::filesystem::create_directories(folder); }
    void TearDown() override { std::filesystem::remove_all(folder); }
    // Gives a path without an extension, as a user would type it; historyFilePath adds ".DHF".
    std::string chosen(const char *name) const { return (folder / name).string(); }
};

TEST_F(HistoryFileTest, SaveAndLoadKeepTheTextByteForByte)
{
    // The byte E9 is outside ASCII and the text ends in an empty line, so any recoding, line-end
    // change or trimming on the way to disk would show.
    QueryHistory history{historyHeader("A.DNF", "1/1/95") + "x\xE9\r\n\r\n", true, {}};
    EXPECT_FALSE(historyOverwriteQuestion(chosen("log")));
    ASSERT_TRUE(saveHistory(history, historyFilePath(chosen("log"))));
    EXPECT_EQ(readFileBytes(chosen("log") + ".DHF"), history.text);

    const auto question = historyOverwriteQuestion(chosen("log"));
    ASSERT_TRUE(question);
    EXPECT_EQ(question->text, toUpperCp1252(chosen("log")) + ".DHF already exists.  Overwrite it?");
    EXPECT_EQ(question->title, "File Exists");
    EXPECT_EQ(question->buttons, MessageButtons::OkCancel);
    // Button 2 of OK and Cancel is Cancel, so just pressing Enter does not overwrite.
    EXPECT_EQ(question->defaultButton, 2);

    QueryHistory loaded;
    QueryTotals totals;
    const HistoryView view = loadHistory(loaded, totals, historyFilePath(chosen("log")));
    EXPECT_EQ(loaded.text, history.text);
    EXPECT_TRUE(loaded.started);
    EXPECT_EQ(view.logText.substr(view.logText.size() - 11), "End History");
}

// Choosing "log" finds the existing "LOG.DHF" whatever its letter case, and saving must write to
// that same file. Otherwise the user would agree to replace one file and get a second beside it.
// The last check needs a file system that tells letter case apart.
TEST_F(HistoryFileTest, SaveReplacesTheFileTheQuestionFound)
{
    ASSERT_TRUE(saveHistory(QueryHistory{"old\r\n", true, {}}, historyFilePath(chosen("LOG"))));
    const auto question = historyOverwriteQuestion(chosen("log"));
    ASSERT_TRUE(question);
    ASSERT_TRUE(saveHistory(QueryHistory{"new\r\n", true, {}}, historyFilePath(chosen("log"))));
    EXPECT_EQ(readFileBytes(chosen("LOG.DHF")), "new\r\n");
    EXPECT_FALSE(std::filesystem::exists(chosen("log.DHF")));
}

TEST_F(HistoryFileTest, MissingOrEmptyFileLoadsAsEmptyHistory)
{
    QueryHistory history{"old", true, {}};
    QueryTotals totals;
    // Loading a file that does not exist clears the old text rather than keeping it.
    const HistoryView view = loadHistory(history, totals, historyFilePath(chosen("none")));
    EXPECT_EQ(history.text, "");
    EXPECT_EQ(view.logText, ".Total Matches All Queries.: 0\r\n" + kStars + "\r\nEnd History");
}

} // namespace
