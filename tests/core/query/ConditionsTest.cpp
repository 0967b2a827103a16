/*
 * Checks how data records are matched against the query record, from single values up to whole
 * documents. Two table-driven suites compare plain values and single operators by field type, and
 * the expression tests join three conditions from left to right. The record tests write plain
 * values or a condition marker into record 0, set the conditions that belong to the marker, and
 * let matchRecords walk the data records. The dialog tests open a state, choose operators and
 * press Okay, then look at what reached the document and the QueryConditions that both share.
 */
#include "query/Conditions.h"
#include "MessageAssert.h"
#include "QueryTestDocument.h"
#include "query/ConditionsDialogModel.h"
#include "query/QueryMatch.h"

#include <gtest/gtest.h>

using namespace dorvane;
using dorvane::testing::makeDocument;

namespace {

// One row of the plain value table. The name becomes the suffix of the generated test's name, so
// it has to be unique and hold nothing but letters and digits.
struct PlainCase
{
    const char *name;
    FieldType type;
    const char *recordValue;
    const char *queryValue;
    bool matches;
};

class PlainValueTest : public ::testing::TestWithParam<PlainCase>
{
};

// The date rows need a two-digit 95 to read as 1995. They give the same answer whether the month
// or the day comes first, because both sides are read under the same conventions.
TEST_P(PlainValueTest, ComparesByFieldType)
{
    const PlainCase &c = GetParam();
    EXPECT_EQ(plainValueMatches(c.type, c.recordValue, c.queryValue, DateConventions{}), c.matches);
}

// Number fields compare as numbers where both sides read as one: "$1000.00" and "1,000" are both
// 1000. Text in a number field is compared as text instead of counting as zero, so "n/a" matches
// "N/A" but not "0". Dates work alike: "soon" is no date, yet it matches the same text. Picture
// and DataList rows pass with unequal values, so a plain value in such a field doesn't restrict
// the query.
INSTANTIATE_TEST_SUITE_P(
    Query, PlainValueTest,
    ::testing::Values(
        PlainCase{"TextIgnoresCase", FieldType::Character, "SMITH", "smith", true},
        PlainCase{"TextIsWholeValue", FieldType::Character, "Smithers", "smith", false},
        PlainCase{"ListIgnoresCase", FieldType::List, "Boston", "BOSTON", true},
        PlainCase{"NoteIgnoresCase", FieldType::Note, "a\r\nB", "A\r\nb", true},
        PlainCase{"NumberWithDollarAndCommas", FieldType::Numeric, "$1000.00", "1,000", true},
        PlainCase{"NumberNotPrefix", FieldType::Numeric, "5.5", "5", false},
        PlainCase{"FormulaNumbers", FieldType::Formula, "$6.00", "6", true},
        // A negative amount shows its sign before the "$" and still reads as its number.
        PlainCase{"NegativeCurrencyRecordValue", FieldType::Numeric, "-$5.00", "-5", true},
        PlainCase{"NegativeCurrencyQueryValue", FieldType::Formula, "-5", "-$5.00", true},
        PlainCase{"NegativeCurrencyBothSides", FieldType::Numeric, "-$1,205.00", "-$1205", true},
        PlainCase{"NegativeCurrencyIsNotZero", FieldType::Numeric, "$.00", "-$5.00", false},
        PlainCase{"NegativeCurrencyIsNotPositive", FieldType::Numeric, "$5.00", "-$5.00", false},
        PlainCase{"NumberFieldHoldingTextIgnoresCase", FieldType::Numeric, "n/a", "N/A", true},
        PlainCase{"NumberFieldHoldingTextDiffers", FieldType::Numeric, "n/a", "0", false},
        PlainCase{"DateInAnotherForm", FieldType::Date, "01/02/1995", "1/2/95", true},
        PlainCase{"DateDiffers", FieldType::Date, "01/03/1995", "1/2/95", false},
        PlainCase{"InvalidDateNeverMatches", FieldType::Date, "13/45/1995", "1/2/95", false},
        PlainCase{"InvalidDateEqualTextStillMatches", FieldType::Date, "soon", "soon", true},
        PlainCase{"PictureAlwaysPasses", FieldType::Picture, "a.bmp", "b.bmp", true},
        PlainCase{"DataListAlwaysPasses", FieldType::DataList, "x\xF1", "y", true}),
    [](const auto &info) { return std::string(info.param.name); });

// One row of the operator table. The record's value is the left operand and search the right one,
// so IsGreaterThan holds when the record's value is the greater.
struct ConditionCase
{
    const char *name;
    FieldType type;
    const char *recordValue;
    ConditionOperator op;
    const char *search;
    bool holds;
};

class ConditionTest : public ::testing::TestWithParam<ConditionCase>
{
};

TEST_P(ConditionTest, HoldsByOperatorAndType)
{
    const ConditionCase &c = GetParam();
    EXPECT_EQ(conditionHolds(c.type, c.recordValue, Condition{c.op, c.search}, DateConventions{}),
              c.holds);
}

using Op = ConditionOperator;
// Conditions treat unreadable numbers differently from plain values: "abc" counts as zero here and
// equals "0". An unreadable date is neither less nor greater than a real one, but DoesntEqual
// holds for it. Contains works on the text as shown, so "1,2" is found in "$1,200.00" although it
// is no part of the number 1200. IsBlank wants an empty value; a single space is not blank.
INSTANTIATE_TEST_SUITE_P(
    Query, ConditionTest,
    ::testing::Values(
        ConditionCase{"TextEqualsIgnoresCase", FieldType::Character, "abc", Op::Equals, "ABC",
                      true},
        ConditionCase{"TextOrderAfterUpperCase", FieldType::Character, "b", Op::IsGreaterThan, "A",
                      true},
        // Upper-cased, "_" (95) sorts after "A".."Z" (65..90) although it precedes "a".
        ConditionCase{"TextOrderByCodeAfterUpperCase", FieldType::Character, "_", Op::IsGreaterThan,
                      "a", true},
        ConditionCase{"TextDoesntEqual", FieldType::List, "Red", Op::DoesntEqual, "red", false},
        ConditionCase{"NumberGreater", FieldType::Numeric, "$1,200.00", Op::IsGreaterThan, "950",
                      true},
        ConditionCase{"NumberNotTextOrder", FieldType::Numeric, "9", Op::IsLessThan, "10", true},
        ConditionCase{"NumberTextReadsAsZero", FieldType::Numeric, "abc", Op::Equals, "0", true},
        ConditionCase{"FormulaLess", FieldType::Formula, "$6.00", Op::IsLessThan, "$6.01", true},
        ConditionCase{"DateChronological", FieldType::Date, "12/31/1994", Op::IsLessThan, "1/1/95",
                      true},
        ConditionCase{"DateEqualsOtherForm", FieldType::Date, "01/02/1995", Op::Equals, "1/2/95",
                      true},
        ConditionCase{"InvalidDateIsNotLess", FieldType::Date, "", Op::IsLessThan, "1/1/95", false},
        ConditionCase{"InvalidDateIsNotGreater", FieldType::Date, "later", Op::IsGreaterThan,
                      "1/1/95", false},
        ConditionCase{"InvalidDateDoesntEqual", FieldType::Date, "later", Op::DoesntEqual, "1/1/95",
                      true},
        ConditionCase{"PictureValuesAllEqual", FieldType::Picture, "a.bmp", Op::Equals, "b.wav",
                      true},
        ConditionCase{"PictureNeverGreater", FieldType::Picture, "b", Op::IsGreaterThan, "a",
                      false},
        ConditionCase{"ContainsIgnoresCase", FieldType::Character, "Johnson", Op::Contains, "SON",
                      true},
        ConditionCase{"ContainsOnNumbersIsText", FieldType::Numeric, "$1,200.00", Op::Contains,
                      "1,2", true},
        ConditionCase{"DoesntContain", FieldType::Note, "Jensen", Op::DoesntContain, "son", true},
        ConditionCase{"ContainsNeverMatchesItemSeparator", FieldType::DataList, "a\xF1",
                      Op::Contains, "\xD1", false},
        ConditionCase{"IsBlankOnEmpty", FieldType::Date, "", Op::IsBlank, "", true},
        ConditionCase{"IsBlankNotOnSpace", FieldType::Character, " ", Op::IsBlank, "", false},
        ConditionCase{"IsNotBlank", FieldType::Picture, "a.bmp", Op::IsNotBlank, "", true}),
    [](const auto &info) { return std::string(info.param.name); });

// Builds the full set for one field. The connector first stands between a and b, second between b
// and c; a default Condition leaves its slot unused.
FieldConditions threeConditions(Condition a, Connector first, Condition b, Connector second,
                                Condition c)
{
    FieldConditions conditions;
    conditions.conditions = {a, b, c};
    conditions.connectors = {first, second};
    return conditions;
}

TEST(ConditionExpression, IsEvaluatedStrictlyLeftToRight)
{
    // 1 Or 2 And 3 is (1 Or 2) And 3: "b" satisfies 1 but not 3, so the whole fails, although
    // 1 Or (2 And 3) would hold.
    const auto conditions = threeConditions({Op::Equals, "b"}, Connector::Or, {Op::Equals, "z"},
                                            Connector::And, {Op::Equals, "z"});
    EXPECT_FALSE(conditionsHold(FieldType::Character, "b", conditions, DateConventions{}));
    // "z" fails condition 1 but satisfies 2 and 3: (false Or true) And true.
    EXPECT_TRUE(conditionsHold(FieldType::Character, "z", conditions, DateConventions{}));
}

TEST(ConditionExpression, SkipsUnusedConditionsAndUsesTheConnectorBeforeEach)
{
    // Condition 2 is unused; condition 3 joins condition 1 with connector 2.
    const auto conditions = threeConditions({Op::Contains, "son"}, Connector::And, {},
                                            Connector::Or, {Op::Contains, "sen"});
    // "Jensen" lacks "son" and has "sen", so it passes by the Or of connector 2. Had the And of
    // connector 1 been used for condition 3, it would fail.
    EXPECT_TRUE(conditionsHold(FieldType::Character, "Jensen", conditions, DateConventions{}));
    EXPECT_TRUE(conditionsHold(FieldType::Character, "Johnson", conditions, DateConventions{}));
    EXPECT_FALSE(conditionsHold(FieldType::Character, "Smith", conditions, DateConventions{}));
    // With no condition in use there is nothing to fail, so the value passes.
    EXPECT_TRUE(conditionsHold(FieldType::Character, "x", FieldConditions{}, DateConventions{}));
}

// Operator names must match exactly, including case: "equals" gives no operator, and neither does
// "Don't Use", which stands for an unused row. Connector text has no such failure result; "OR" and
// empty text both come back as And.
TEST(ConditionNames, OperatorsAndConnectorsReadAsListed)
{
    EXPECT_EQ(operatorFromName("Doesn't Contain"), Op::DoesntContain);
    EXPECT_EQ(operatorFromName("Don't Use"), std::nullopt);
    EXPECT_EQ(operatorFromName("equals"), std::nullopt);
    EXPECT_EQ(operatorName(Op::IsNotBlank), "Is Not Blank");
    EXPECT_EQ(connectorFromText("Or"), Connector::Or);
    EXPECT_EQ(connectorFromText("OR"), Connector::And);
    EXPECT_EQ(connectorFromText(""), Connector::And);
}

// Record 0 is the query record, which makeDocument leaves empty, and the data records are numbered
// from 1. Fields count from 1 too, so Amount is field 2 with 5, 15, 12.5 and a blank. Each test
// gets its own document and conditions.
class ApplyQueryTest : public ::testing::Test
{
protected:
    Document doc = makeDocument({{"Name", FieldType::Character},
                                 {"Amount", FieldType::Numeric},
                                 {"Photo", FieldType::Picture}},
                                {{"Johnson", "$5.00", "a.bmp"},
                                 {"Jensen", "$15.00", ""},
                                 {"Smith", "$12.50", ""},
                                 {"Jones", "", "b.bmp"}});
    QueryConditions conditions;

    // Runs the query with default totals and returns the numbers of the matching records in record
    // order.
    std::vector<int> matches()
    {
        return matchRecords(doc, conditions, QueryTotals{}, DateConventions{}).matches;
    }
};

TEST_F(ApplyQueryTest, NumericConditionsSelectValuesStrictlyBetween)
{
    // The marker in the query record is what sends the field to its conditions instead of a plain
    // comparison, so both have to be set.
    setValue(doc, 0, 2, kConditionMarker);
    // 15 and 12.5 lie between 10 and 20. Johnson's 5 and the blank amount of Jones fail the first
    // condition, and the unused third slot leaves its And without effect.
    conditions.of(2) = threeConditions({Op::IsGreaterThan, "10"}, Connector::And,
                                       {Op::IsLessThan, "20"}, Connector::And, {});
    EXPECT_EQ(matches(), (std::vector<int>{2, 3}));
}

TEST_F(ApplyQueryTest, PlainValueFailureIsNotRescuedByAnotherFieldsOr)
{
    setValue(doc, 0, 1, "Smith");
    // The marker counts in lower case as well. Taken as a plain value it would equal no amount,
    // and the result would be empty.
    setValue(doc, 0, 2, "<<condition>>");
    // Taken alone, these conditions let all four records through: three amounts exceed 1 and the
    // fourth is blank. The plain "Smith" in field 1 still cuts the result to record 3, because
    // fields are joined by And whatever connectors one of them uses inside.
    conditions.of(2) = threeConditions({Op::IsBlank, ""}, Connector::Or, {Op::IsGreaterThan, "1"},
                                       Connector::And, {});
    EXPECT_EQ(matches(), (std::vector<int>{3}));
}

// No record holds this picture name, yet all four match. The value still makes the query record
// non-empty, so the query is applied, unlike the empty one in the next test.
TEST_F(ApplyQueryTest, PictureValueDoesNotRestrict)
{
    setValue(doc, 0, 3, "nothing.bmp");
    EXPECT_EQ(matches(), (std::vector<int>{1, 2, 3, 4}));
}

// An empty query is reported as not applied with an empty match list, not as a query that matches
// every record. Callers have to look at applied to tell it from a query without matches.
TEST_F(ApplyQueryTest, EmptyQueryRecordTestsNothing)
{
    const QueryMatchResult result = matchRecords(doc, conditions, QueryTotals{}, DateConventions{});
    EXPECT_FALSE(result.applied);
    EXPECT_TRUE(result.matches.empty());
}

TEST_F(ApplyQueryTest, QueryTotalsAddEachMatchOnce)
{
    setValue(doc, 0, 1, "<<Condition>>");
    // Johnson satisfies both conditions, Jensen and Jones just the first. Adding a record once per
    // satisfied condition would count Johnson's 5 twice and give 25 instead of 20.
    conditions.of(1) = threeConditions({Op::Contains, "J"}, Connector::Or, {Op::Contains, "son"},
                                       Connector::And, {});
    QueryTotals totals;
    totals.on = true;
    // Slot 1 sums Amount (5 + 15 + blank = 20), slot 2 is unused, and slot 3 names a Character
    // field, which adds nothing.
    totals.fields.fields = {2, 0, 1};
    const QueryMatchResult result = matchRecords(doc, conditions, totals, DateConventions{});
    EXPECT_EQ(result.matches, (std::vector<int>{1, 2, 4}));
    EXPECT_DOUBLE_EQ(result.totals[0], 20.0);
    EXPECT_DOUBLE_EQ(result.totals[2], 0.0);
}

TEST_F(ApplyQueryTest, ProgressReportsFirstAndEveryFifthRecord)
{
    // Brings the data records to 4 + 7 = 11, one past a multiple of five.
    for (int k = 0; k < 7; ++k)
        doc.records.push_back(joinRecord({"x", "", ""}));
    setValue(doc, 0, 1, "x");
    std::vector<int> reported;
    matchRecords(doc, conditions, QueryTotals{}, DateConventions{}, [&](int done, int total) {
        EXPECT_EQ(total, 11);
        reported.push_back(done);
    });
    // Record 11 is the last and gets no report of its own, so a caller can't take the final
    // progress call as the sign that the scan is done.
    EXPECT_EQ(reported, (std::vector<int>{1, 5, 10}));
}

TEST(MatchCountText, HasLeadingSpaceAndRec)
{
    EXPECT_EQ(matchCountText(5), " 5 Rec.");
    EXPECT_EQ(matchCountText(0), " 0 Rec.");
}

// Field 1 is plain text and field 2 a List, the type for which the dialog results below ask to
// enable or disable a box.
class ConditionsDialogTest : public ::testing::Test
{
protected:
    Document doc =
        makeDocument({{"Name", FieldType::Character}, {"Colour", FieldType::List}}, {{"a", "Red"}});
    QueryConditions conditions;
};

// Rows are counted from 0 in the state and from 1 in the message, so "Condition 2" is row 1. Both
// rows lack a search string, but the last one is named and reset while row 0 keeps its operator. A
// refused Okay stores nothing, so the field's conditions are still the default.
TEST_F(ConditionsDialogTest, OkayWithoutSearchStringNamesTheLastRowAndResetsIt)
{
    ConditionsDialogState state = openConditionsDialog(doc, conditions, 1);
    chooseOperator(state, 0, 1, doc, conditions);
    chooseOperator(state, 1, 1, doc, conditions);
    const ConditionsOkayResult result = pressConditionsOkay(state, doc, conditions);
    EXPECT_TRUE(
        dorvane::testing::isMessage(result.message, "Condition 2 Requires a search string!"));
    EXPECT_EQ(state.operatorPositions[1], 0);
    EXPECT_EQ(state.operatorPositions[0], 1);
    EXPECT_EQ(conditions.of(1), FieldConditions{});
}

TEST_F(ConditionsDialogTest, BlankTestsNeedNoSearchString)
{
    ConditionsDialogState state = openConditionsDialog(doc, conditions, 1);
    // The operator is given by its position in the list. As the stored conditions show further
    // down, position 7 becomes IsBlank and position 5 Contains.
    chooseOperator(state, 0, 7, doc, conditions);
    // A connector starts as And, so one toggle makes it Or.
    toggleConnector(state, 0);
    chooseOperator(state, 1, 5, doc, conditions);
    editSearchText(state, 1, "x");
    const ConditionsOkayResult result = pressConditionsOkay(state, doc, conditions);
    EXPECT_FALSE(result.message);
    EXPECT_EQ(value(doc, 0, 1), "<<Condition>>");
    EXPECT_EQ(conditions.of(1).conditions[0], (Condition{Op::IsBlank, ""}));
    EXPECT_EQ(conditions.of(1).conditions[1], (Condition{Op::Contains, "x"}));
    EXPECT_EQ(conditions.of(1).connectors[0], Connector::Or);
    // Setting conditions touches the query record alone and doesn't mark the document as changed.
    EXPECT_FALSE(doc.changed);
}

// Position 0 acts at once, without Okay: the stored condition, the row's search text and the
// marker in the query record all go together. A marker left behind would still point the field at
// conditions that no longer exist.
TEST_F(ConditionsDialogTest, DontUseClearsAtOnceAndDisablesListBox)
{
    setValue(doc, 0, 2, "<<Condition>>");
    conditions.of(2).conditions[0] = {Op::Equals, "Red"};
    ConditionsDialogState state = openConditionsDialog(doc, conditions, 2);
    EXPECT_EQ(state.operatorPositions[0], 1);
    EXPECT_EQ(state.searchTexts[0], "Red");
    EXPECT_EQ(chooseOperator(state, 0, 0, doc, conditions), FieldBoxChange::Disable);
    // Cancelling now keeps the clearing.
    EXPECT_EQ(state.searchTexts[0], "");
    EXPECT_EQ(conditions.of(2).conditions[0], Condition{});
    EXPECT_EQ(value(doc, 0, 2), "");
}

TEST_F(ConditionsDialogTest, OkayWithListFieldEnablesItsBox)
{
    ConditionsDialogState state = openConditionsDialog(doc, conditions, 2);
    // Uses the third row alone; the empty rows before it are no obstacle, and this operator is
    // accepted without a search string.
    chooseOperator(state, 2, 8, doc, conditions);
    EXPECT_EQ(pressConditionsOkay(state, doc, conditions).fieldBox, FieldBoxChange::Enable);
    EXPECT_EQ(value(doc, 0, 2), "<<Condition>>");
}

// Okay with all rows unused is no error. It leaves the query value empty, since a marker would
// make the query record count as filled.
TEST_F(ConditionsDialogTest, OkayWithNoRowUsedWritesNoMarker)
{
    ConditionsDialogState state = openConditionsDialog(doc, conditions, 1);
    EXPECT_FALSE(pressConditionsOkay(state, doc, conditions).message);
    EXPECT_EQ(value(doc, 0, 1), "");
}

} // namespace
