/*
 * Runs the two sort methods on small in-memory documents and compares the resulting column order.
 * The fast method compares one joined text key by character code, while the slow one compares key
 * by key with values read according to the field type. Both are checked with equal keys, which
 * must keep their earlier order. With an applied query the sort rearranges the match list and
 * leaves the records alone. The last tests cover the settings behind the sort dialog, where
 * descending order and the slow method exclude each other.
 */
#include "query/Sort.h"
#include "QueryTestDocument.h"

#include <gtest/gtest.h>

using namespace dorvane;
using dorvane::testing::columnOf;
using dorvane::testing::makeDocument;

namespace {

// One sort on a single field: values gives the key of each record in its starting order, and
// sorted the same column as it must read afterwards.
struct SortCase
{
    const char *name;
    FieldType type;
    std::vector<std::string> values;
    SortMethod method;
    bool descending;
    std::vector<std::string> sorted;
};

class SortOrderTest : public ::testing::TestWithParam<SortCase>
{
};

TEST_P(SortOrderTest, OrdersTheRecords)
{
    const SortCase &c = GetParam();
    std::vector<std::vector<std::string>> records;
    for (std::size_t k = 0; k < c.values.size(); ++k)
        records.push_back({c.values[k], std::to_string(k + 1)});
    Document doc = makeDocument({{"Key", c.type}, {"Order", FieldType::Character}}, records);
    // Keys are field numbers counted from 1 and a 0 leaves a slot unused, so the first field alone
    // decides the order here.
    SortSettings settings{{1, 0, 0}, c.descending, c.method};
    ASSERT_TRUE(sortDocument(doc, settings, DateConventions{}).sorted);
    EXPECT_EQ(columnOf(doc, 1), c.sorted);
    EXPECT_TRUE(doc.changed);
}

using S = std::vector<std::string>;
// The same values can order differently by method. Fast treats numbers as text, so "10" and "100"
// come before "9", while Slow gives 9, 10, 100 and reads "$1,200" as more than 950. Fast ignores
// outer blanks when comparing: " b" would otherwise come before "a ", yet the stored values keep
// their blanks. Slow puts an empty or unreadable date before the real ones, in their given order,
// and treats formula values as equal, so "$9.00" stays ahead of "$1.00".
INSTANTIATE_TEST_SUITE_P(
    Sort, SortOrderTest,
    ::testing::Values(
        SortCase{"FastByCharacterCode", FieldType::Character, S{"b", "A", "a"}, SortMethod::Fast,
                 false, S{"A", "a", "b"}},
        SortCase{"FastDescending", FieldType::Character, S{"b", "A", "a"}, SortMethod::Fast, true,
                 S{"b", "a", "A"}},
        SortCase{"FastTrimsValues", FieldType::Character, S{" b", "a "}, SortMethod::Fast, false,
                 S{"a ", " b"}},
        SortCase{"FastNumbersAsText", FieldType::Numeric, S{"9", "10", "100"}, SortMethod::Fast,
                 false, S{"10", "100", "9"}},
        SortCase{"SlowNumbersNumerically", FieldType::Numeric, S{"100", "9", "10"},
                 SortMethod::Slow, false, S{"9", "10", "100"}},
        SortCase{"SlowMoneyNumerically", FieldType::Numeric, S{"$1,200", "950"}, SortMethod::Slow,
                 false, S{"950", "$1,200"}},
        // Equal keys keep their order: A before a here and a before A below.
        SortCase{"SlowTextIgnoresCaseStably", FieldType::Character, S{"b", "A", "a"},
                 SortMethod::Slow, false, S{"A", "a", "b"}},
        SortCase{"SlowTextIgnoresCaseStablyReversed", FieldType::Character, S{"a", "b", "A"},
                 SortMethod::Slow, false, S{"a", "A", "b"}},
        SortCase{"SlowDatesInvalidFirst", FieldType::Date,
                 S{"02/01/1995", "", "01/15/1995", "soon"}, SortMethod::Slow, false,
                 S{"", "soon", "01/15/1995", "02/01/1995"}},
        SortCase{"SlowDatesChronological", FieldType::Date, S{"1/1/2000", "12/31/1999"},
                 SortMethod::Slow, false, S{"12/31/1999", "1/1/2000"}},
        // Keys that share their first 8 or 16 bytes, and one that starts another.
        SortCase{"FastLongKeysSharingTheirStart", FieldType::Character,
                 S{"AndersenAnna$12,9", "AndersenAnna$12,345", "AndersenAnnaBeth", "AndersenAnn",
                   "Andersen"},
                 SortMethod::Fast, false,
                 S{"Andersen", "AndersenAnn", "AndersenAnna$12,345", "AndersenAnna$12,9",
                   "AndersenAnnaBeth"}},
        SortCase{"FastLongKeysDescending", FieldType::Character,
                 S{"AndersenAnna$12,345", "Andersen", "AndersenAnna$12,9"}, SortMethod::Fast, true,
                 S{"AndersenAnna$12,9", "AndersenAnna$12,345", "Andersen"}},
        SortCase{"FastBytesAboveAsciiLast", FieldType::Character, S{"\xE9t\xE9", "zoo"},
                 SortMethod::Fast, false, S{"zoo", "\xE9t\xE9"}},
        SortCase{"SlowLongTextKeysIgnoreCase", FieldType::Character,
                 S{"ANDERSENANNA$12,9", "andersenanna$12,345", "AndersenAnn"}, SortMethod::Slow,
                 false, S{"AndersenAnn", "andersenanna$12,345", "ANDERSENANNA$12,9"}},
        SortCase{"SlowFormulaValuesAllEqual", FieldType::Formula, S{"$9.00", "$1.00"},
                 SortMethod::Slow, false, S{"$9.00", "$1.00"}}),
    [](const auto &info) { return std::string(info.param.name); });

// Each test gets a new copy of these five records, so a sort in one test can't affect the next.
// Tests read the Amount column back because its values are all different and therefore identify
// the records.
class SortDocumentTest : public ::testing::Test
{
protected:
    // Name, City, Amount; ties on the first key decided by the others.
    Document doc = makeDocument({{"Name", FieldType::Character},
                                 {"City", FieldType::Character},
                                 {"Amount", FieldType::Numeric}},
                                {{"Lee", "Rome", "5"},
                                 {"Kim", "Oslo", "20"},
                                 {"Lee", "Oslo", "100"},
                                 {"Kim", "Oslo", "3"},
                                 {"Ann", "Rome", "7"}});
};

TEST_F(SortDocumentTest, FastKeyJoinsTheFieldsWithoutSeparator)
{
    // The unused second slot is skipped and the third still counts, so record 1 gives Lee plus
    // Rome. The slow method differs here, since it ignores key three once key two is unused.
    EXPECT_EQ(fastSortKey(doc, 1, {1, 0, 2}), "LeeRome");
    SortSettings settings{{1, 2, 3}, false, SortMethod::Fast};
    sortDocument(doc, settings, DateConventions{});
    // Keys: AnnRome7, KimOslo20, KimOslo3, LeeOslo100, LeeRome5 (text order of the amounts).
    EXPECT_EQ(columnOf(doc, 3), (S{"7", "20", "3", "100", "5"}));
    // After a sort without a query the document stands on its first record.
    EXPECT_EQ(doc.currentRecord, 1);
}

// The two Kim records in Oslo tie on name and city, so the amount decides as a number and 3 comes
// before 20. The fast method puts 20 first because it compares the same amounts as text.
TEST_F(SortDocumentTest, SlowComparesKeyByKeyWithTypedValues)
{
    SortSettings settings{{1, 2, 3}, false, SortMethod::Slow};
    sortDocument(doc, settings, DateConventions{});
    EXPECT_EQ(columnOf(doc, 3), (S{"7", "3", "20", "100", "5"}));
}

TEST_F(SortDocumentTest, SlowIgnoresKeyThreeWhenKeyTwoIsUnused)
{
    SortSettings settings{{1, 0, 3}, false, SortMethod::Slow};
    sortDocument(doc, settings, DateConventions{});
    // Only the name counts, so ties keep their starting order: Kim stays 20 then 3, and Lee stays
    // 5 then 100. If the amount were used, Kim would read 3 then 20.
    EXPECT_EQ(columnOf(doc, 3), (S{"7", "20", "3", "5", "100"}));
}

// Keys two and three do not stand in for a missing first key: the sort reports that it did not run
// and the document stays equal to its copy.
TEST_F(SortDocumentTest, SlowWithoutFirstKeyDoesNothing)
{
    const Document before = doc;
    SortSettings settings{{0, 1, 2}, false, SortMethod::Slow};
    EXPECT_FALSE(sortDocument(doc, settings, DateConventions{}).sorted);
    EXPECT_EQ(doc, before);
}

// Without any key all records tie, and a stable sort then leaves them where they were.
TEST_F(SortDocumentTest, FastWithoutKeysKeepsTheOrder)
{
    SortSettings settings{{0, 0, 0}, false, SortMethod::Fast};
    sortDocument(doc, settings, DateConventions{});
    EXPECT_EQ(columnOf(doc, 3), (S{"5", "20", "100", "3", "7"}));
}

// One sort of an applied query's match list; matches is the whole expected list, including its
// leading 0.
struct QuerySortCase
{
    const char *name;
    SortMethod method;
    bool descending;
    std::vector<int> matches;
};

class SortWithQueryTest : public SortDocumentTest,
                          public ::testing::WithParamInterface<QuerySortCase>
{
};

TEST_P(SortWithQueryTest, ReordersOnlyTheMatchList)
{
    const QuerySortCase &c = GetParam();
    doc.query.applied = true;
    // Slot 0 is a placeholder that must stay in front, and the record numbers begin at slot 1.
    // Record 3, with the amount 100, is left out of the matches and must not appear after the
    // sort.
    doc.query.matches = {0, 1, 2, 4, 5};
    const auto recordsBefore = doc.records;
    SortSettings settings{{3, 0, 0}, c.descending, c.method};
    sortDocument(doc, settings, DateConventions{});
    EXPECT_EQ(doc.records, recordsBefore);
    EXPECT_FALSE(doc.changed);
    EXPECT_EQ(doc.query.matches, c.matches);
    // The sort moves to the first match in the new order, so the current record and the query
    // position must agree. In the ascending fast case that is record 2 at position 1.
    EXPECT_EQ(doc.currentRecord, c.matches[1]);
    EXPECT_EQ(doc.query.position, 1);
}

// The matching records 1, 2, 4 and 5 hold the amounts 5, 20, 3 and 7. As text they run 20, 3, 5,
// 7, which gives records 2, 4, 1, 5. As numbers they run 3, 5, 7, 20, which gives 4, 1, 5, 2.
INSTANTIATE_TEST_SUITE_P(
    Sort, SortWithQueryTest,
    ::testing::Values(QuerySortCase{"FastAscending", SortMethod::Fast, false, {0, 2, 4, 1, 5}},
                      QuerySortCase{"FastDescending", SortMethod::Fast, true, {0, 5, 1, 4, 2}},
                      QuerySortCase{"SlowAscending", SortMethod::Slow, false, {0, 4, 1, 5, 2}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SortDialog, DescendingIsRefusedWhileTheSlowMethodIsChosen)
{
    SortSettings settings{{2, 0, 0}, false, SortMethod::Fast};
    chooseDescending(settings);
    EXPECT_TRUE(settings.descending);
    // Choosing the slow method clears a descending choice already made, and a later attempt to
    // choose it has no effect until the fast method is back.
    chooseSlowMethod(settings);
    EXPECT_FALSE(settings.descending);
    chooseDescending(settings);
    EXPECT_FALSE(settings.descending);
    chooseFastMethod(settings);
    chooseDescending(settings);
    EXPECT_TRUE(settings.descending);
    chooseSlowMethod(settings);
    openSortDialog(settings);
    // Opening the dialog returns to the fast method in ascending order but keeps the chosen keys.
    EXPECT_EQ(settings, (SortSettings{{2, 0, 0}, false, SortMethod::Fast}));
}

// "Don't Use" comes first, so an entry's position in the list equals the key number: 0 for unused,
// 1 for the first field.
TEST(SortDialog, KeyListsOfferDontUseAndTheFields)
{
    const Document doc =
        makeDocument({{"Name", FieldType::Character}, {"City", FieldType::Character}}, {});
    EXPECT_EQ(sortKeyEntries(doc), (S{"Don't Use", "Name", "City"}));
}

// With 2000 records and only seven different keys, each key has a long run of ties. The sort is
// descending, and ties must still rise by Seq, which simply reversing an ascending result would
// break.
TEST(SortStability, LargeSortKeepsEqualKeysInOrder)
{
    std::vector<std::vector<std::string>> records;
    for (int k = 0; k < 2000; ++k)
        records.push_back({std::to_string(k % 7), std::to_string(k)});
    Document doc =
        makeDocument({{"Key", FieldType::Numeric}, {"Seq", FieldType::Numeric}}, records);
    sortDocument(doc, SortSettings{{1, 0, 0}, true, SortMethod::Fast}, DateConventions{});
    // Comparing neighbours is enough to prove the whole order. The keys are single digits, so the
    // fast method's text order agrees with the numeric check.
    for (int r = 2; r <= recordCount(doc); ++r) {
        const double previousKey = std::stod(std::string(value(doc, r - 1, 1)));
        const double key = std::stod(std::string(value(doc, r, 1)));
        ASSERT_GE(previousKey, key);
        if (previousKey == key) {
            ASSERT_LT(std::stoi(std::string(value(doc, r - 1, 2))),
                      std::stoi(std::string(value(doc, r, 2))));
        }
    }
}

} // namespace
