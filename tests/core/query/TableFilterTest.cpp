/*
 * Checks that filtering a table column, by typed text or by a chosen value, leaves the expected
 * records and keeps the query state in step. A filter is built from a document, a column and some
 * text, then handed to applyTableFilter, which puts the matching record numbers into doc.query and
 * the query itself into record 0 and the session's conditions. Each test starts from its own five
 * records built by filterDocument, so filters pile up only within one test.
 */
#include "query/TableFilter.h"
#include "QueryTestDocument.h"
#include "query/QueryMatch.h"

#include <gtest/gtest.h>

using namespace dorvane;
using dorvane::testing::makeDocument;

namespace {

const HistoryStamp kStamp{"1/2/95", "09:00 AM"};

// The values are the column positions in filterDocument counted from 1 and are passed as plain
// ints, so a column added or moved there must be added or moved here as well.
enum Field { Name = 1, Amount, Born, Photo };

// The records are numbered 1 to 5 in this order. They differ in what the cases need: letter case
// (1 and 2), a longer name with the same start (3), a blank name and an unreadable date (4), and
// blanks in every column but the name (5). Changing a value can shift the expected lists of
// several tests.
Document filterDocument()
{
    return makeDocument({{"Name", FieldType::Character},
                         {"Amount", FieldType::Numeric, 1, 2},
                         {"Born", FieldType::Date},
                         {"Photo", FieldType::Picture}},
                        {{"Smith", "$50.00", "03/04/1990", "a.bmp"},
                         {"SMITH", "$100.00", "01/01/1995", ""},
                         {"Smithers", "$1,000.00", "12/31/1999", "b.bmp"},
                         {"", "$100.50", "not a date", ""},
                         {"Jensen", "", "", ""}});
}

struct TypedCase
{
    const char *name;
    int field;
    const char *typed;
    // Record numbers in ascending order, without the leading 0 that doc.query.matches carries;
    // empty when no record matches.
    std::vector<int> matches;
};

class TypedFilterTest : public ::testing::TestWithParam<TypedCase>
{
};

// A filter typed under a column leaves exactly the records its query leaves when it is typed
// into query record mode: the plain value or the conditions it maps to.
TEST_P(TypedFilterTest, LeavesTheMatchesOfItsQuery)
{
    const TypedCase &c = GetParam();
    Document doc = filterDocument();
    QuerySession session;
    const std::optional<FieldFilter> filter = typedFilter(doc, c.field, c.typed, {});
    ASSERT_TRUE(filter);
    const FilterOutcome outcome =
        applyTableFilter(doc, session, c.field, filter, DateConventions{}, kStamp);
    // Stays empty when nothing matched, which is what the case with "abc" under a numeric column
    // expects. The first element of doc.query.matches is a 0 ahead of the record numbers, hence
    // the + 1.
    std::vector<int> shown;
    if (outcome.applied)
        shown.assign(doc.query.matches.begin() + 1, doc.query.matches.end());
    EXPECT_EQ(shown, c.matches);

    // The same query through query record mode.
    Document byHand = filterDocument();
    QuerySession handSession;
    setValue(byHand, 0, c.field, filter->queryValue);
    handSession.conditions.of(c.field) = filter->conditions;
    const QueryMatchResult result =
        matchRecords(byHand, handSession.conditions, handSession.totals, DateConventions{});
    EXPECT_EQ(result.matches, c.matches);
}

// Blank and unreadable values decide several cases: a blank name counts as not equal to smith (4),
// a blank amount passes <=100 (5), but neither a blank nor an unreadable date passes <1995-01-01.
// Numbers are compared by value, so 1000 finds $1,000.00, and >100 takes $100.50 but not $100.00.
INSTANTIATE_TEST_SUITE_P(
    Columns, TypedFilterTest,
    ::testing::Values(TypedCase{"TextContainsIgnoringCase", Name, "mith", {1, 2, 3}},
                      TypedCase{"TextEqualsWithOperator", Name, "=smith", {1, 2}},
                      TypedCase{"TextNotEqual", Name, "<>smith", {3, 4, 5}},
                      TypedCase{"NumberGreaterThan", Amount, ">100", {3, 4}},
                      TypedCase{"NumberAtLeast", Amount, ">= 100", {2, 3, 4}},
                      TypedCase{"NumberAtMost", Amount, "<=100", {1, 2, 5}},
                      TypedCase{"NumberEqualsWithoutOperator", Amount, "1000", {3}},
                      TypedCase{"NumberColumnWithText", Amount, "abc", {}},
                      TypedCase{"DateBeforeIsoDate", Born, "<1995-01-01", {1}},
                      TypedCase{"DateFromIsoDate", Born, ">=1995-01-01", {2, 3}},
                      TypedCase{"DateEqualsWithoutOperator", Born, "1/1/95", {2}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(TableFilter, TypedTextThatIsEmptyOrOnlyAnOperatorFiltersNothing)
{
    const Document doc = filterDocument();
    EXPECT_FALSE(typedFilter(doc, Name, "   ", {}));
    EXPECT_FALSE(typedFilter(doc, Amount, ">=", {}));
    EXPECT_FALSE(typedFilter(doc, Photo, "a", {}));
}

struct SelectionCase
{
    const char *name;
    int field;
    const char *value;
    bool excluding;
    std::vector<int> matches;
};

class SelectionFilterTest : public ::testing::TestWithParam<SelectionCase>
{
};

TEST_P(SelectionFilterTest, LeavesTheRecordsEqualToTheValueOrTheOthers)
{
    const SelectionCase &c = GetParam();
    Document doc = filterDocument();
    QuerySession session;
    const FilterOutcome outcome = applyTableFilter(
        doc, session, c.field, selectionFilter(doc, c.field, c.value, c.excluding), {}, kStamp);
    ASSERT_TRUE(outcome.applied);
    EXPECT_EQ(std::vector<int>(doc.query.matches.begin() + 1, doc.query.matches.end()), c.matches);
    // The first match becomes the current record, at position 1 because position 0 is the leading
    // 0.
    EXPECT_EQ(doc.currentRecord, c.matches.front());
    EXPECT_EQ(doc.query.position, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Values, SelectionFilterTest,
    ::testing::Values(SelectionCase{"TextIgnoringCase", Name, "Smith", false, {1, 2}},
                      SelectionCase{"TextExcluded", Name, "Smith", true, {3, 4, 5}},
                      SelectionCase{"NumberAsNumber", Amount, "$100.00", false, {2}},
                      SelectionCase{"NumberExcluded", Amount, "$100.00", true, {1, 3, 4, 5}},
                      SelectionCase{"DateAsDate", Born, "01/01/1995", false, {2}},
                      SelectionCase{"Blank", Name, "", false, {4}},
                      SelectionCase{"BlankExcluded", Name, "", true, {1, 2, 3, 5}}),
    [](const auto &info) { return std::string(info.param.name); });

class TableFilterTest : public ::testing::Test
{
protected:
    Document doc = filterDocument();
    QuerySession session;

    // Works on the fixture's own doc and session, so calls made one after another narrow each
    // other. Empty text makes no filter, and applying that clears the column.
    FilterOutcome filter(int i, std::string_view typed)
    {
        return applyTableFilter(doc, session, i, typedFilter(doc, i, typed, {}), {}, kStamp);
    }
};

TEST_F(TableFilterTest, ASecondColumnNarrowsTheFilterAndIsLoggedAsAQuery)
{
    ASSERT_TRUE(filter(Name, "smith").applied);
    const FilterOutcome narrowed = filter(Amount, ">60");
    ASSERT_TRUE(narrowed.applied);
    // smith leaves records 1, 2 and 3 with 50, 100 and 1,000; >60 then drops record 1.
    EXPECT_EQ(doc.query.matches, (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(narrowed.counterText, " 2 Rec.");
    EXPECT_NE(session.history.text.find(".Query 2. SALES.DNF"), std::string::npos);
    EXPECT_NE(session.history.text.find("        .Name.:  .<<Condition>>.\r\n"
                                        "             Contains: smith\r\n"
                                        "        .Amount.:  .<<Condition>>.\r\n"
                                        "             Is Greater Than: 60"),
              std::string::npos)
        << session.history.text;
}

TEST_F(TableFilterTest, ClearingTheLastFilteredColumnShowsEveryRecord)
{
    filter(Name, "smith");
    filter(Amount, ">60");
    filter(Name, "");
    // Only the amount filter is left, so record 4 with $100.50 comes back though its name is
    // blank.
    EXPECT_EQ(doc.query.matches, (std::vector<int>{0, 2, 3, 4}));
    filter(Amount, "");
    EXPECT_FALSE(doc.query.applied);
    EXPECT_EQ(doc.currentRecord, 1);
}

TEST_F(TableFilterTest, NothingMatchingKeepsTheRowsAndTheQueryRecordAsTheyWere)
{
    filter(Name, "smith");
    // These are not the values a newly applied filter sets (first match, position 1), so a reset
    // would show in the comparison below.
    doc.currentRecord = 3;
    doc.query.position = 2;
    const Document before = doc;
    const QueryConditions conditions = session.conditions;
    const FilterOutcome outcome = filter(Amount, ">5000");
    EXPECT_FALSE(outcome.applied);
    EXPECT_EQ(outcome.message, noFilterMatchesMessage());
    EXPECT_EQ(doc, before);
    EXPECT_EQ(session.conditions, conditions);
}

TEST_F(TableFilterTest, AFilterWithoutAQueryStartsFromAnEmptyQueryRecord)
{
    setValue(doc, 0, Born, "1/1/95"); // a query typed once and cleared since
    // Either leftover would change the result: the date would leave only record 2 of the Smiths,
    // and the blank amount none of them.
    session.conditions.of(Amount).conditions[0] = {ConditionOperator::IsBlank, ""};
    ASSERT_TRUE(filter(Name, "smith").applied);
    EXPECT_EQ(doc.query.matches, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(value(doc, 0, Born), "");
    EXPECT_FALSE(session.conditions.of(Amount).anyUsed());
}

TEST_F(TableFilterTest, ShowAllRecordsEndsTheFilterAndKeepsTheQueryRecord)
{
    filter(Name, "smith");
    showAllRecords(doc);
    EXPECT_FALSE(doc.query.applied);
    EXPECT_EQ(value(doc, 0, Name), kConditionMarker);
    EXPECT_EQ(session.conditions.of(Name).conditions[0].search, "smith");
}

} // namespace
