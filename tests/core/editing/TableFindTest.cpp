/*
 * Checks the text search over the cells of the table view. A search runs from a start cell along
 * the row, then on through the rows in either direction, and wraps round at the end until it is
 * back at the start. Cells are given as row and column from 0, where the column is an index into
 * the list of shown fields and not a field number.
 */
#include "editing/TableFind.h"
#include "../query/QueryTestDocument.h"

#include <gtest/gtest.h>

using namespace dorvane;
using dorvane::testing::makeDocument;

namespace {

Document findDocument()
{
    return makeDocument(
        {{"Name"}, {"Town"}, {"Notes"}},
        {{"Ann", "Bath", "likes tea"}, {"Bob", "Leeds", ""}, {"Tess", "Ely", "TEA at four"}});
}

struct FindCase
{
    const char *name;
    std::vector<int> fields; ///< the columns in view order
    TableCell start;
    const char *pattern;
    bool backwards;
    // True lets the start cell itself match first; false tries it last, after a full round.
    bool includeStart;
    std::optional<TableCell> found;
};

class TableFindTest : public ::testing::TestWithParam<FindCase>
{
};

TEST_P(TableFindTest, FindsTheNextCellHoldingTheText)
{
    const FindCase &c = GetParam();
    EXPECT_EQ(
        findInTable(findDocument(), c.fields, c.start, c.pattern, c.backwards, c.includeStart),
        c.found);
}

// With fields {3, 1} column 0 is Notes and column 1 is Name, so searching "a" after {0, 0} finds
// Ann at {0, 1}. An entry of 0 is the record number column, which is passed over.
INSTANTIATE_TEST_SUITE_P(
    Cells, TableFindTest,
    ::testing::Values(
        FindCase{"asTypedStaysOnTheCurrentCell", {1, 2, 3}, {0, 2}, "tea", false, true, {{0, 2}}},
        FindCase{"nextIgnoresCase", {1, 2, 3}, {0, 2}, "tea", false, false, {{2, 2}}},
        FindCase{"alongTheRowFirst", {1, 2, 3}, {2, 0}, "e", false, false, {{2, 1}}},
        FindCase{"roundPastTheEnd", {1, 2, 3}, {2, 2}, "bob", false, false, {{1, 0}}},
        FindCase{"previous", {1, 2, 3}, {2, 2}, "tea", true, false, {{0, 2}}},
        FindCase{"previousRoundPastTheTop", {1, 2, 3}, {0, 0}, "ely", true, false, {{2, 1}}},
        FindCase{"theOnlyMatchFoundAgain", {1, 2, 3}, {1, 0}, "bob", false, false, {{1, 0}}},
        FindCase{"inViewOrder", {3, 1}, {0, 0}, "a", false, false, {{0, 1}}},
        FindCase{"hiddenColumnsNotSearched", {1, 2}, {0, 0}, "four", false, false, std::nullopt},
        FindCase{"recordNumberColumnSkipped", {0, 1}, {0, 0}, "ann", false, true, {{0, 1}}},
        FindCase{"empty", {1, 2, 3}, {0, 0}, "", false, true, std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(TableFind, GoesThroughTheMatchesOfAnAppliedQuery)
{
    Document doc = findDocument();
    doc.query.applied = true;
    // Record 3 is the only row, so its note is found at row 0 and Bob is not found at all.
    doc.query.matches = {0, 3};
    EXPECT_EQ(findInTable(doc, {1, 2, 3}, {0, 0}, "tea", false, true), (TableCell{0, 2}));
    EXPECT_EQ(findInTable(doc, {1, 2, 3}, {0, 0}, "bob", false, true), std::nullopt);
}

} // namespace
