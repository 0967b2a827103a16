/*
 * Checks deleting several records at once on a document of five, A to E, and adding up chosen
 * records. deleteRecords is called first without an answer, to get its question, and then again
 * with the answer; the tests follow what this does to the current record and the match list.
 */
#include "../query/QueryTestDocument.h"
#include "editing/RecordEditing.h"
#include "query/QuickSum.h"

#include <gtest/gtest.h>

using namespace dorvane;
using dorvane::testing::columnOf;
using dorvane::testing::makeDocument;

namespace {

class DeleteRecordsTest : public ::testing::Test
{
protected:
    Document doc =
        makeDocument({{"Name"}, {"Amount", FieldType::Numeric, 2, 2}},
                     {{"A", "1.00"}, {"B", "2.00"}, {"C", "3.00"}, {"D", "4.00"}, {"E", "5.00"}});
};

TEST_F(DeleteRecordsTest, AsksOnceNamingHowManyAndDeletesThem)
{
    doc.currentRecord = 2;
    // Without an answer the call only asks. The record numbers may come in any order.
    const Outcome asked = deleteRecords(doc, {4, 2});
    ASSERT_EQ(asked.status, Outcome::Status::Ask);
    EXPECT_EQ(asked.messages.back().text,
              "Delete These 2 Records From The Database?  Are you sure?");
    EXPECT_EQ(deleteRecords(doc, {4, 2}, {MessageAnswer::Cancel}).status,
              Outcome::Status::Cancelled);
    EXPECT_EQ(recordCount(doc), 5);

    EXPECT_TRUE(deleteRecords(doc, {4, 2}, {MessageAnswer::Ok}).isDone());
    EXPECT_EQ(columnOf(doc, 1), (std::vector<std::string>{"A", "C", "E"}));
    EXPECT_EQ(doc.currentRecord, 2); // C, the record after the first one deleted
    EXPECT_TRUE(doc.changed);
}

TEST_F(DeleteRecordsTest, KeepsTheMatchListInStep)
{
    doc.query.applied = true;
    // Entry 0 is a filler, so the matches are records 1, 3, 4 and 5. After 3 and 4 are gone,
    // record 5 has moved up to number 3, and the list becomes 1 and 3. Position 2 stays and now
    // means E.
    doc.query.matches = {0, 1, 3, 4, 5};
    doc.query.position = 2;
    doc.currentRecord = 3;
    ASSERT_TRUE(deleteRecords(doc, {3, 4}, {MessageAnswer::Ok}).isDone());
    EXPECT_EQ(doc.query.matches, (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(doc.query.position, 2);
    EXPECT_EQ(doc.currentRecord, 3);
    EXPECT_EQ(value(doc, 3, 1), "E");
}

TEST_F(DeleteRecordsTest, NeverDeletesEveryRecordOrEveryMatch)
{
    const Outcome all = deleteRecords(doc, {1, 2, 3, 4, 5}, {MessageAnswer::Ok});
    EXPECT_EQ(all.status, Outcome::Status::Beep);
    EXPECT_EQ(all.messages.at(0).text, "You cannot delete the last Record!");
    doc.query.applied = true;
    // Records 2 and 4 are all the matches there are. Deleting them is refused although three other
    // records would remain.
    doc.query.matches = {0, 2, 4};
    const Outcome matches = deleteRecords(doc, {2, 4}, {MessageAnswer::Ok});
    EXPECT_EQ(matches.status, Outcome::Status::Beep);
    EXPECT_EQ(recordCount(doc), 5);
}

TEST_F(DeleteRecordsTest, QuickSumAddsUpTheGivenRecordsOnly)
{
    SumFields fields;
    fields.fields[0] = 2;
    const auto totals = quickSum(doc, fields, std::vector<int>{2, 5});
    // The second field of records 2 and 5 holds 2.00 and 5.00.
    ASSERT_TRUE(totals);
    EXPECT_DOUBLE_EQ((*totals)[0], 7.0);
}

} // namespace
