/*
 * Checks that sorting by a field orders records by the rule for the field's type, and that an
 * applied query changes what is reordered. Without a query the records themselves move and the
 * document counts as changed. With one, just the list of matches is rearranged and the stored
 * records stay put. In both cases the first entry of the new order becomes the current record.
 */
#include "query/ColumnSort.h"

#include "QueryTestDocument.h"

#include <gtest/gtest.h>

using namespace dorvane;
using namespace dorvane::testing;

namespace {

// One column of values in stored order, and the same column as it must read after sorting.
struct ColumnSortCase
{
    const char *name;
    FieldType type;
    std::vector<std::string> values;
    bool descending;
    std::vector<std::string> expected;
};

class ColumnSortTest : public ::testing::TestWithParam<ColumnSortCase>
{
};

TEST_P(ColumnSortTest, SortsByTheFieldWithItsTypesMethod)
{
    const ColumnSortCase &c = GetParam();
    std::vector<std::vector<std::string>> records;
    // Each value becomes a record of its own with a single field, so the column read back shows
    // the record order directly.
    for (const std::string &v : c.values)
        records.push_back({v});
    Document doc = makeDocument({{"Key", c.type}}, records);
    ASSERT_TRUE(sortByField(doc, 1, c.descending, DateConventions{}).sorted);
    EXPECT_EQ(columnOf(doc, 1), c.expected);
    // Moving records alters the document, so it must be marked as changed, and the current record
    // goes to the top.
    EXPECT_TRUE(doc.changed);
    EXPECT_EQ(doc.currentRecord, 1);
}

// As text, "10" and "100" would come before "9"; by value the order is 9, 10, 100, 1200, with the
// dollar sign and comma ignored. A blank date counts as earlier than any other, so it comes first
// ascending and last descending.
INSTANTIATE_TEST_SUITE_P(Types, ColumnSortTest,
                         ::testing::Values(ColumnSortCase{"CharacterFastByCharacterCode",
                                                          FieldType::Character,
                                                          {"b", "A", "a"},
                                                          false,
                                                          {"A", "a", "b"}},
                                           ColumnSortCase{"CharacterFastDescending",
                                                          FieldType::Character,
                                                          {"b", "A", "a"},
                                                          true,
                                                          {"b", "a", "A"}},
                                           ColumnSortCase{"NumericByValue",
                                                          FieldType::Numeric,
                                                          {"100", "9", "$1,200", "10"},
                                                          false,
                                                          {"9", "10", "100", "$1,200"}},
                                           ColumnSortCase{"NumericDescendingByValue",
                                                          FieldType::Numeric,
                                                          {"100", "9", "$1,200", "10"},
                                                          true,
                                                          {"$1,200", "100", "10", "9"}},
                                           ColumnSortCase{"DateChronologically",
                                                          FieldType::Date,
                                                          {"3/1/95", "", "12/25/94"},
                                                          false,
                                                          {"", "12/25/94", "3/1/95"}},
                                           ColumnSortCase{"DateDescendingPutsBlankLast",
                                                          FieldType::Date,
                                                          {"3/1/95", "", "12/25/94"},
                                                          true,
                                                          {"3/1/95", "12/25/94", ""}}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(ColumnSort, WithAQueryOnlyTheMatchesAreReordered)
{
    Document doc = makeDocument({{"Amount", FieldType::Numeric}}, {{"5"}, {"30"}, {"7"}, {"200"}});
    // Cleared first, so that the check at the end shows whether the sort itself set it.
    doc.changed = false;
    doc.query.applied = true;
    // Slot 0 is a filler. The matches are records 1, 2 and 4 with the amounts 5, 30 and 200, so
    // descending order is 4, 2, 1. Record 3 isn't a match and must not appear.
    doc.query.matches = {0, 1, 2, 4};
    const std::vector<std::string> stored = columnOf(doc, 1);
    ASSERT_TRUE(sortByField(doc, 1, true, DateConventions{}).sorted);
    EXPECT_EQ(doc.query.matches, (std::vector<int>{0, 4, 2, 1}));
    // The current record is the first match after sorting, record 4, so its position in the query
    // is 1.
    EXPECT_EQ(doc.currentRecord, 4);
    EXPECT_EQ(doc.query.position, 1);
    // The sort must leave the stored order alone, or the record numbers in the list of matches
    // would point to other records.
    EXPECT_EQ(columnOf(doc, 1), stored);
    EXPECT_FALSE(doc.changed);
}

TEST(ColumnSort, MethodFollowsTheFieldType)
{
    EXPECT_EQ(sortMethodFor(FieldType::Character), SortMethod::Fast);
    EXPECT_EQ(sortMethodFor(FieldType::List), SortMethod::Fast);
    EXPECT_EQ(sortMethodFor(FieldType::Note), SortMethod::Fast);
    EXPECT_EQ(sortMethodFor(FieldType::Numeric), SortMethod::Slow);
    EXPECT_EQ(sortMethodFor(FieldType::Date), SortMethod::Slow);
    EXPECT_EQ(sortMethodFor(FieldType::Formula), SortMethod::Slow);
    Document doc = makeDocument({{"Key"}}, {{"b"}, {"a"}});
    // The document has just one field, so field 2 doesn't exist. The sort reports failure and
    // leaves the records as they were.
    EXPECT_FALSE(sortByField(doc, 2, false, DateConventions{}).sorted);
    EXPECT_EQ(columnOf(doc, 1), (std::vector<std::string>{"b", "a"}));
}

} // namespace
