/*
 * Checks the summing of up to three chosen fields over a document's records and the way the sums
 * are shown. Values are stored as text, so quickSum first reads each one as a number;
 * quickSumTexts then turns the raw totals into text by each field's format and adds a grand total.
 * Values too large for a double are carried through as non-finite numbers, so that they come out
 * as "Overflow" in the end. The last tests cover the plain decimal form and the captions of the
 * dialog that picks the fields.
 */
#include "query/QuickSum.h"
#include "QueryTestDocument.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace dorvane;
using dorvane::testing::makeDocument;

namespace {

class QuickSumTest : public ::testing::Test
{
protected:
    // Fields are numbered from 1 in SumFields, and 0 marks an unused slot. The rows mix blanks,
    // "abc" and "x" among the numbers because text that is no number must add nothing.
    Document doc = makeDocument(
        {{"Amount", FieldType::Numeric, 1, 2},
         {"Name", FieldType::Character},
         {"Count", FieldType::Numeric, 4, 0},
         {"Total", FieldType::Formula, 2, 1}},
        {{"$1,200.50", "Ann", "1,000", "$2.26"}, {"300", "Bob", "5", "abc"}, {"", "Cy", "x", "1"}});
};

TEST_F(QuickSumTest, AddsNumericAndFormulaFieldsAndShowsThemByTheirFormats)
{
    const auto totals = quickSum(doc, SumFields{{1, 3, 4}});
    ASSERT_TRUE(totals);
    EXPECT_DOUBLE_EQ((*totals)[0], 1500.5);
    EXPECT_DOUBLE_EQ((*totals)[1], 1005.0);
    // 2.26 + 0 for "abc" + 1 = 3.26.
    EXPECT_DOUBLE_EQ((*totals)[2], 3.26);
    const QuickSumTexts texts = quickSumTexts(doc, SumFields{{1, 3, 4}}, *totals);
    EXPECT_EQ(texts.totals[0], "$1,500.50");
    EXPECT_EQ(texts.totals[1], "1,005");
    EXPECT_EQ(texts.totals[2], "3.3");
    // The grand total adds the raw totals, not the shown ones: 1,500.50 + 1,005 + 3.26 = 2,508.76,
    // whereas the rounded "3.3" would give 2,508.80.
    EXPECT_EQ(texts.grandTotal, "$2,508.76");
    EXPECT_EQ(texts.grandTotalLabel, "Total All Fields");
}

TEST_F(QuickSumTest, CharacterFieldTotalsZero)
{
    const auto totals = quickSum(doc, SumFields{{2, 0, 0}});
    ASSERT_TRUE(totals);
    EXPECT_EQ(*totals, (std::array<double, 3>{0.0, 0.0, 0.0}));
    // An unused slot shows as empty text, not as a zero.
    EXPECT_EQ(quickSumTexts(doc, SumFields{{2, 0, 0}}, *totals).totals[1], "");
}

TEST_F(QuickSumTest, NothingWithoutTheFirstField)
{
    // The first slot decides: with 0 there, no sum is made although the other two slots are
    // filled.
    EXPECT_FALSE(quickSum(doc, SumFields{{0, 1, 3}}));
}

TEST_F(QuickSumTest, WithAnAppliedQueryOnlyTheMatchesCount)
{
    doc.query.applied = true;
    // The 0 in front is the query record and adds nothing. Record 2 gives 300 and record 3 is
    // blank; record 1, with 1,200.50, is left out.
    doc.query.matches = {0, 2, 3};
    EXPECT_DOUBLE_EQ((*quickSum(doc, SumFields{{1, 0, 0}}))[0], 300.0);
}

TEST(QuickSumPrecision, MoneyStaysRightToTheCent)
{
    // Single-precision totals are off by dollars here; the totals are kept in double precision.
    std::vector<std::vector<std::string>> records(32767, {"$1,234.56"});
    const Document doc = makeDocument({{"Amount", FieldType::Numeric, 1, 2}}, records);
    const auto totals = quickSum(doc, SumFields{{1, 0, 0}});
    // 32,767 times 1,234.56 is exactly 40,452,827.52.
    EXPECT_EQ(formattedTotal(doc, 1, (*totals)[0]), "$40,452,827.52");
}

// A tenth has no exact binary form, so ten thousand of them may add up to a hair off 1,000;
// rounding to the format's two decimals has to hide that.
TEST(QuickSumPrecision, TenThousandTenthsShowAsAThousand)
{
    const Document doc = makeDocument({{"Amount", FieldType::Numeric, 1, 2}},
                                      std::vector<std::vector<std::string>>(10000, {".1"}));
    EXPECT_EQ(formattedTotal(doc, 1, (*quickSum(doc, SumFields{{1, 0, 0}}))[0]), "$1,000.00");
}

TEST(QuickSumGeneralForm, EmptyPatternShowsTheShortestSinglePrecisionForm)
{
    const Document doc =
        makeDocument({{"Serial", FieldType::Numeric, 3, 0}, {"Count", FieldType::Numeric, 5, 0}},
                     {{"123456789", "10000000000"}, {"", "20000000000"}});
    const auto totals = quickSum(doc, SumFields{{1, 2, 0}});
    ASSERT_TRUE(totals);
    const QuickSumTexts texts = quickSumTexts(doc, SumFields{{1, 2, 0}}, *totals);
    // The nearest single-precision number to 123456789 is 123456792, and 123456790 is the shortest
    // decimal that reads back as it. The missing digits are lost in the display, not in the double
    // total.
    EXPECT_EQ(texts.totals[0], "123456790");
    EXPECT_EQ(texts.totals[1], "30000000000");
    EXPECT_EQ(texts.grandTotal, "30123457000");
}

// A total beyond the range of numbers shows as an overflow, never as zero: in a number style,
// unformatted, and in the grand total of finite totals.
TEST(QuickSumOverflow, ATotalThatIsNotFiniteShowsOverflow)
{
    const Document doc = makeDocument(
        {{"Amount", FieldType::Numeric, 1, 2},
         {"Plain", FieldType::Numeric, 0, 0},
         {"Serial", FieldType::Numeric, 3, 0},
         {"Big", FieldType::Numeric, 2, 2}},
        {{"1e400", "1e400", "1e400", "1e308"}, {"1e300", "1e300", "1e300", ""}, {"", "", "", ""}});
    const auto totals = quickSum(doc, SumFields{{1, 2, 3}});
    ASSERT_TRUE(totals);
    const QuickSumTexts texts = quickSumTexts(doc, SumFields{{1, 2, 3}}, *totals);
    EXPECT_EQ(texts.totals, (std::array<std::string, 3>{"Overflow", "Overflow", "Overflow"}));
    EXPECT_EQ(texts.grandTotal, "Overflow");

    // One field may fill two slots and counts in both. Each total is a finite 1e308, but together
    // they make 2e308, above the largest double of about 1.8e308.
    const auto big = quickSum(doc, SumFields{{4, 4, 0}});
    ASSERT_TRUE(big);
    const QuickSumTexts bigTexts = quickSumTexts(doc, SumFields{{4, 4, 0}}, *big);
    EXPECT_EQ(bigTexts.totals[0].substr(0, 4), "1000");
    EXPECT_EQ(bigTexts.grandTotal, "Overflow");
    // Not-a-number is shown as an overflow too, since it is not finite either.
    EXPECT_EQ(formattedTotal(doc, 1, std::nan("")), "Overflow");
}

// One value beyond the range of numbers, kept as text from a Character field, used to sum
// to "$.00" (and "00" unformatted): it reads as no number, and its total is an overflow.
TEST(QuickSumOverflow, AValueBeyondTheRangeMakesItsTotalOverflow)
{
    // Owed runs over on the negative side. Adding infinities of opposite sign gives not-a-number,
    // so the grand total must show "Overflow" for that as well.
    const Document doc = makeDocument({{"Amount", FieldType::Numeric, 1, 2},
                                       {"Plain", FieldType::Numeric, 0, 0},
                                       {"Owed", FieldType::Numeric, 1, 2}},
                                      {{"1e400", "1e400", "-1e400"}, {"$2.00", "2", "$1.00"}});
    const auto totals = quickSum(doc, SumFields{{1, 2, 3}});
    ASSERT_TRUE(totals);
    const QuickSumTexts texts = quickSumTexts(doc, SumFields{{1, 2, 3}}, *totals);
    EXPECT_EQ(texts.totals, (std::array<std::string, 3>{"Overflow", "Overflow", "Overflow"}));
    EXPECT_EQ(texts.grandTotal, "Overflow");
    EXPECT_TRUE(std::isinf(summedNumber("1e400")));
    EXPECT_LT(summedNumber("-1e400"), 0.0);
    // A value that is large but within range stays an ordinary number, also with a currency sign.
    EXPECT_EQ(summedNumber("$1e300"), 1e300);
}

// A formula field stores its result as text, so an earlier overflow arrives here as the word
// "Overflow". It counts as infinite, unlike other text such as "abc", which adds nothing.
TEST(QuickSumOverflow, AFormulaResultThatOverflowedMakesItsTotalOverflow)
{
    Document doc =
        makeDocument({{"Result", FieldType::Formula, 1, 2}}, {{"$5.00"}, {"Overflow"}, {"$1.00"}});
    const auto totals = quickSum(doc, SumFields{{1, 0, 0}});
    ASSERT_TRUE(totals);
    EXPECT_EQ(quickSumTexts(doc, SumFields{{1, 0, 0}}, *totals).totals[0], "Overflow");
    // The arguments are the record and then the field, so this is the second row.
    EXPECT_TRUE(std::isinf(contribution(doc, 2, 1)));
    EXPECT_EQ(contribution(doc, 3, 1), 1.0);
}

struct DecimalCase
{
    const char *name;
    double value;
    const char *text;
};

class DecimalTextTest : public ::testing::TestWithParam<DecimalCase>
{
};

TEST_P(DecimalTextTest, WritesLikeNumberToText)
{
    EXPECT_EQ(decimalText(GetParam().value), GetParam().text);
}

// A number that is not negative has a space where the minus sign would stand, and no zero is
// written before the point. 0.1 + 0.2 is really 0.30000000000000004; rounding to fifteen digits
// makes it " .3". Large values are written out in full, without an exponent.
INSTANTIATE_TEST_SUITE_P(Sums, DecimalTextTest,
                         ::testing::Values(DecimalCase{"Whole", 1500, " 1500"},
                                           DecimalCase{"Fraction", 1500.5, " 1500.5"},
                                           DecimalCase{"BelowOne", 0.5, " .5"},
                                           DecimalCase{"Negative", -2.25, "-2.25"},
                                           DecimalCase{"Zero", 0.0, " 0"},
                                           DecimalCase{"RoundedToFifteenDigits", 0.1 + 0.2, " .3"},
                                           DecimalCase{"Large", 1e17, " 100000000000000000"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(SumDialog, LabelsCaptionsAndQueryTotalsSwitch)
{
    EXPECT_EQ(sumFieldLabels(SumSetupMode::QuickSum)[2], "Sum Field Three");
    EXPECT_EQ(sumFieldLabels(SumSetupMode::QueryTotals)[0], "Total Field One");
    EXPECT_EQ(sumDialogCaption(SumSetupMode::QuickSum), "Set Quick Sum Fields");
    EXPECT_EQ(sumDialogCaption(SumSetupMode::QueryTotals), "Query Totals");
    QueryTotals totals;
    // A field in any slot turns query totals on, here the second, whereas quickSum needs the first
    // slot filled. Clearing all slots turns them off.
    setQueryTotalFields(totals, SumFields{{0, 2, 0}});
    EXPECT_TRUE(totals.on);
    setQueryTotalFields(totals, SumFields{});
    EXPECT_FALSE(totals.on);
}

} // namespace
