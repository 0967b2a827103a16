/*
 * Follows a query from typing values into record 0, through applying it, to leaving the query
 * record or clearing the query. Applying fills the match list and the history in the session, but
 * the query takes effect on the document only when the mode is left, so the order apply, then
 * leave matters throughout.
 */
#include "query/QueryRecordMode.h"
#include "QueryTestDocument.h"

#include <gtest/gtest.h>

using namespace dorvane;
using dorvane::testing::makeDocument;

namespace {

// A fixed stamp keeps the history text independent of the clock.
const HistoryStamp kStamp{"1/2/95", "09:00 AM"};

class QueryRecordModeTest : public ::testing::Test
{
protected:
    Document doc =
        makeDocument({{"Name", FieldType::Character}, {"Amount", FieldType::Numeric, 1, 2}},
                     {{"Ann", "$5.00"}, {"Bob", "$7.00"}, {"Ann", "$9.00"}});
    QuerySession session;

    ApplyOutcome apply() { return applyQueryRecord(doc, session, DateConventions{}, kStamp); }
};

TEST_F(QueryRecordModeTest, ApplyingStaysOnTheQueryRecordAndLeavingShowsTheFirstMatch)
{
    enterQueryRecordMode(doc);
    ASSERT_TRUE(typeQueryValue(doc, 1, "ann"));
    EXPECT_FALSE(doc.changed);
    const ApplyOutcome outcome = apply();
    EXPECT_EQ(outcome.counterText, " 2 Rec.");
    EXPECT_EQ(doc.currentRecord, 0);
    EXPECT_FALSE(doc.query.applied);
    leaveQueryRecordMode(doc);
    EXPECT_TRUE(doc.query.applied);
    // Entry 0 of the list is a filler, so positions count from 1 and position 1 holds the first
    // match. The matches proper are records 1 and 3, hence the count of 2.
    EXPECT_EQ(doc.query.matches, (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(doc.currentRecord, 1);
    EXPECT_EQ(doc.query.position, 1);
}

TEST_F(QueryRecordModeTest, NoMatchesLeavesWithoutAQuery)
{
    typeQueryValue(doc, 1, "Cy");
    EXPECT_EQ(apply().counterText, " 0 Rec.");
    leaveQueryRecordMode(doc);
    EXPECT_FALSE(doc.query.applied);
    EXPECT_EQ(doc.currentRecord, 1);
}

TEST_F(QueryRecordModeTest, EmptyQueryRecordKeepsTheCounterAndAppliesNothing)
{
    const ApplyOutcome outcome = apply();
    EXPECT_FALSE(outcome.applied);
    // No counter text means that the caller leaves the counter as it is, which differs from " 0
    // Rec." for a query without matches.
    EXPECT_FALSE(outcome.counterText);
    EXPECT_EQ(doc.query.matchCount(), 0);
    EXPECT_EQ(session.history.text.find(".Query"), std::string::npos);
}

TEST_F(QueryRecordModeTest, ApplyingTwiceStartsFromAnEmptyMatchListAndLogsTwice)
{
    typeQueryValue(doc, 1, "Ann");
    apply();
    apply();
    // Appending to the old list would give 1, 3, 1, 3. The history does grow, with an entry
    // numbered for each run.
    EXPECT_EQ(doc.query.matches, (std::vector<int>{0, 1, 3}));
    EXPECT_NE(session.history.text.find(".Query 2. "), std::string::npos);
}

TEST_F(QueryRecordModeTest, NumericQueryValuesAreFormattedAndMarkersTakeNoTyping)
{
    // The typed text takes the field's display form, while empty text stays empty and doesn't turn
    // into a zero amount.
    EXPECT_EQ(queryValueAsTyped(doc, 2, "7"), "$7.00");
    EXPECT_EQ(queryValueAsTyped(doc, 2, ""), "");
    setValue(doc, 0, 1, "<<Condition>>");
    EXPECT_FALSE(typeQueryValue(doc, 1, "x"));
    EXPECT_EQ(value(doc, 0, 1), "<<Condition>>");
}

TEST_F(QueryRecordModeTest, ClearInQueryRecordModeDropsValuesAndConditions)
{
    typeQueryValue(doc, 2, "5");
    session.conditions.of(1).conditions[0] = {ConditionOperator::IsBlank, ""};
    apply();
    // Marks follow the values in the query record. Field 1 has a stored condition but no marker,
    // so it is not marked.
    EXPECT_EQ(promptMarks(doc), (std::vector<bool>{false, true}));
    clearQueryInQueryRecordMode(doc, session);
    EXPECT_EQ(promptMarks(doc), (std::vector<bool>{false, false}));
    EXPECT_EQ(session.conditions, QueryConditions{});
    leaveQueryRecordMode(doc);
    EXPECT_FALSE(doc.query.applied);
}

// Clearing here ends the applied query and keeps what was typed, so "Bob" and its mark are still
// there for another run.
TEST_F(QueryRecordModeTest, ClearInDataModeKeepsTheQueryRecord)
{
    typeQueryValue(doc, 1, "Bob");
    apply();
    leaveQueryRecordMode(doc);
    ASSERT_TRUE(doc.query.applied);
    clearQueryInDataMode(doc);
    EXPECT_FALSE(doc.query.applied);
    EXPECT_EQ(doc.currentRecord, 1);
    EXPECT_EQ(value(doc, 0, 1), "Bob");
    EXPECT_EQ(promptMarks(doc), (std::vector<bool>{true, false}));
}

} // namespace
