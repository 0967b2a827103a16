/*
 * Checks searching and replacing across the records of a document. A scan finds one occurrence at
 * a time, hands it to a callback and goes on, stops or replaces according to the answer; without a
 * callback it runs through by itself. The counting and replacing tables cover the matching rules,
 * and the later tests fix where the scan resumes when a replacement, or a change made during the
 * question, alters the text beneath it.
 */
#include "query/SearchReplace.h"
#include "MessageAssert.h"
#include "QueryTestDocument.h"

#include <gtest/gtest.h>

using namespace dorvane;
using dorvane::testing::columnOf;
using dorvane::testing::makeDocument;

namespace {

// Each value becomes field 1 of its own record. Field 2 is always "other", which shows whether a
// scan strays into the neighbouring field.
Document oneColumn(const std::vector<std::string> &values)
{
    std::vector<std::vector<std::string>> records;
    for (const auto &v : values)
        records.push_back({v, "other"});
    return makeDocument({{"Text", FieldType::Character}, {"More", FieldType::Character}}, records);
}

// Leaves the replacement and the replace-all switch at their defaults; the replace tests set them
// afterwards.
SearchSettings settingsFor(std::string search, bool wholeWord, bool matchCase, bool allFields)
{
    SearchSettings settings;
    settings.searchText = std::move(search);
    settings.wholeWord = wholeWord;
    settings.matchCase = matchCase;
    settings.allFields = allFields;
    return settings;
}

struct CountCase
{
    const char *name;
    const char *text;
    const char *search;
    bool wholeWord;
    bool matchCase;
    int count;
};

class SearchCountTest : public ::testing::TestWithParam<CountCase>
{
};

TEST_P(SearchCountTest, CountsOccurrences)
{
    const CountCase &c = GetParam();
    Document doc = oneColumn({c.text});
    // The empty callback means that no one is asked, so the scan counts to the end and leaves the
    // document unchanged.
    const ScanResult result =
        runSearch(doc, settingsFor(c.search, c.wholeWord, c.matchCase, false), 1, {});
    EXPECT_EQ(result.count, c.count);
    EXPECT_FALSE(doc.changed);
}

// Only a plain letter next to the occurrence stops it from being a whole word; digits, punctuation
// and accented letters do not. The scan moves on by one character after a hit, so "aaa" holds "aa"
// at 0 and at 1. The blank marker finds an empty value, and in a filled value it is ordinary text.
INSTANTIATE_TEST_SUITE_P(
    Search, SearchCountTest,
    ::testing::Values(
        CountCase{"WholeWordBetweenSpaces", "the cat sat", "cat", true, false, 1},
        CountCase{"WholeWordBeforePunctuation", "in cat.", "cat", true, false, 1},
        CountCase{"WholeWordBeforeDigit", "cat5", "cat", true, false, 1},
        CountCase{"WholeWordNotAtWordStart", "catalog", "cat", true, false, 0},
        CountCase{"WholeWordNotAtWordEnd", "bobcat", "cat", true, false, 0},
        CountCase{"WholeWordAccentedLetterSeparates",
                  "\xE9"
                  "cat",
                  "cat", true, false, 1},
        CountCase{"AnyPartWithoutWholeWord", "catalog bobcat cat5", "cat", false, false, 3},
        CountCase{"IgnoresCase", "Cat CAT", "cat", false, false, 2},
        CountCase{"MatchCase", "Cat CAT", "cat", false, true, 0},
        CountCase{"OverlappingOccurrences", "aaa", "aa", false, false, 2},
        CountCase{"BlankCountsEmptyValue", "", "<<BLANK>>", false, false, 1},
        CountCase{"BlankIsLiteralInFilledValue", "x <<blank>>", "<<blank>>", false, false, 1}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Search, BlankThroughAllFieldsLooksForTheLiteralText)
{
    Document doc = oneColumn({"", "", "<<blank>>"});
    // Two of the three values are empty, but only the third record holds the marker as text, so
    // the count is 1.
    const ScanResult result = runSearch(doc, settingsFor("<<blank>>", false, false, true), 1, {});
    EXPECT_EQ(result.count, 1);
}

TEST(Search, ReportsRecordFieldAndPositionAndStops)
{
    Document doc = oneColumn({"x", "a dog", "dog"});
    std::vector<Occurrence> seen;
    const ScanResult result =
        runSearch(doc, settingsFor("DOG", false, false, true), 1, [&](const Occurrence &o) {
            // Copies the occurrence, since the reference is only used during the call.
            seen.push_back(o);
            return seen.size() == 2 ? SearchAnswer::Stop : SearchAnswer::Continue;
        });
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].record, 2);
    EXPECT_EQ(seen[0].field, 1);
    // Positions count from 0 within the field's own value: in "a dog" the "d" is at 2. Records and
    // fields count from 1.
    EXPECT_EQ(seen[0].position, 2u);
    EXPECT_EQ(seen[1].record, 3);
    // The scan leaves the document on the record of the last occurrence, and the occurrence
    // answered with Stop is part of the count.
    EXPECT_EQ(doc.currentRecord, 3);
    EXPECT_TRUE(
        dorvane::testing::isMessage(result.message, "Search Complete: 2 Occurances Found."));
}

TEST(Search, FindsTheFieldOfAnOccurrenceInAllFields)
{
    Document doc = oneColumn({"plain"});
    std::vector<int> fields;
    runSearch(doc, settingsFor("other", false, false, true), 1, [&](const Occurrence &o) {
        fields.push_back(o.field);
        return SearchAnswer::Continue;
    });
    EXPECT_EQ(fields, (std::vector<int>{2}));
}

TEST(Search, FoldedLetterNeverMatchesASeparator)
{
    // The lower case of capital eth has the field separator's code.
    Document doc = oneColumn({"a"});
    // Folded to lower case, the search text would be "a" followed by the separator, which is how
    // field 1 and its boundary look in the joined record. A match there would span two fields.
    const ScanResult result = runSearch(doc, settingsFor("a\xD0", false, false, true), 1, {});
    EXPECT_EQ(result.count, 0);
}

TEST(SearchSettings, SpacesOnlyStartNoScanAndStringsAreTrimmed)
{
    SearchSettings settings = replaceDefaults();
    EXPECT_FALSE(settings.allFields);
    // Trimming leaves nothing to look for, so the settings are refused and no scan may start.
    EXPECT_FALSE(acceptSearchSettings(settings, "   ", "x"));
    // The replacement loses the field separator's code along with the spaces. Written into a
    // value, that character would split it into two fields.
    EXPECT_TRUE(acceptSearchSettings(settings, "  cat ", " dog\xF0 "));
    EXPECT_EQ(settings.searchText, "cat");
    EXPECT_EQ(settings.replacement, "dog");
    // Searching starts with all fields, replacing with the current field only.
    EXPECT_TRUE(searchDefaults().allFields);
}

struct ReplaceCase
{
    const char *name;
    const char *text;
    const char *search;
    const char *replacement;
    bool allFields;
    const char *result;
    int count;
};

class ReplaceAllTest : public ::testing::TestWithParam<ReplaceCase>
{
};

TEST_P(ReplaceAllTest, ReplacesEveryOccurrence)
{
    const ReplaceCase &c = GetParam();
    Document doc = oneColumn({c.text});
    SearchSettings settings = settingsFor(c.search, false, false, c.allFields);
    settings.replacement = c.replacement;
    settings.replaceAll = true;
    const ScanResult result = runReplace(doc, settings, 1, {});
    EXPECT_EQ(value(doc, 1, 1), c.result);
    // The neighbour must survive while field 1 grows or shrinks in front of it. None of the search
    // texts occurs in "other", so it has to stay as it is.
    EXPECT_EQ(value(doc, 1, 2), "other");
    EXPECT_EQ(result.count, c.count);
    EXPECT_TRUE(doc.changed);
}

// The scan resumes behind the inserted text. Replacing "a" by "aa" in "aa" therefore gives "aaaa"
// with 2 hits; looking into the replacement would find new hits forever. For the same reason a
// value emptied by removing the literal marker is not found again as a blank one.
INSTANTIATE_TEST_SUITE_P(
    Replace, ReplaceAllTest,
    ::testing::Values(ReplaceCase{"LongerInAllFields", "aXaYa", "a", "bb", true, "bbXbbYbb", 3},
                      ReplaceCase{"ReplacementHoldsSearch", "aa", "a", "aa", false, "aaaa", 2},
                      ReplaceCase{"EmptyReplacementRemoves", "a-b-c", "-", "", false, "abc", 2},
                      ReplaceCase{"BlankFillsEmptyValue", "", "<<blank>>", "n/a", false, "n/a", 1},
                      ReplaceCase{"RemovedLiteralBlankCountsOnce", "<<blank>>", "<<blank>>", "",
                                  false, "", 1},
                      ReplaceCase{"ShorterIgnoringCase", "Cat cAT", "cat", "c", true, "c c", 2}),
    [](const auto &info) { return std::string(info.param.name); });

// The occurrence is counted before the question is put, so a cancelled scan still reports 1. The
// second "a" and record 2 are never asked about.
TEST(Replace, CancelAtTheFirstQuestionChangesNothingAndCountsOne)
{
    Document doc = oneColumn({"a a", "a"});
    SearchSettings settings = settingsFor("a", false, false, false);
    settings.replacement = "b";
    int asked = 0;
    const ScanResult result = runReplace(doc, settings, 1, [&](const Occurrence &) {
        ++asked;
        return ReplaceAnswer::Cancel;
    });
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(columnOf(doc, 1), (std::vector<std::string>{"a a", "a"}));
    EXPECT_FALSE(doc.changed);
    EXPECT_TRUE(
        dorvane::testing::isMessage(result.message, "Search Complete: 1 Occurances Found."));
}

TEST(Replace, SkipAfterAReplacementStillFindsTheNextOccurrence)
{
    // Replace, skip, replace: each answer applies to the occurrence it was asked for, and the
    // one right after a skipped occurrence is still found.
    Document doc = oneColumn({"aXaa"});
    SearchSettings settings = settingsFor("a", false, false, false);
    settings.replacement = "bbb";
    std::vector<ReplaceAnswer> answers{ReplaceAnswer::Replace, ReplaceAnswer::Skip,
                                       ReplaceAnswer::Replace};
    std::vector<std::size_t> positions;
    const ScanResult result = runReplace(doc, settings, 1, [&](const Occurrence &o) {
        positions.push_back(o.position);
        // The position was pushed just before, so size() - 1 is the index of the current question.
        // A fourth question would read past the three answers.
        const ReplaceAnswer a = answers[positions.size() - 1];
        return a;
    });
    EXPECT_EQ(value(doc, 1, 1), "bbbXabbb");
    // Replacing at 0 turns "aXaa" into "bbbXaa", which moves the next "a" from 2 to 4. Skipping it
    // advances by a single character, to the last one at 5.
    EXPECT_EQ(positions, (std::vector<std::size_t>{0, 4, 5}));
    EXPECT_EQ(result.count, 3);
    EXPECT_EQ(result.replaced, 2);
}

TEST(Replace, WholeWordReplacesOnlyWords)
{
    Document doc = oneColumn({"cat catalog cat5 bobcat"});
    SearchSettings settings = settingsFor("cat", true, false, false);
    settings.replacement = "dog";
    settings.replaceAll = true;
    runReplace(doc, settings, 1, {});
    // "cat5" counts as a word because a digit doesn't join it, whereas "catalog" and "bobcat" have
    // a letter right beside the match.
    EXPECT_EQ(value(doc, 1, 1), "dog catalog dog5 bobcat");
}

// The window shows each occurrence's record before it answers, and showing formats the record
// (a Numeric value takes its display form) or the user types into it while the question
// waits. The scan must read the record again after every answer and build a replacement from
// what the record then holds.
struct ChangedWhileAskedCase
{
    const char *name;
    bool allFields;
    std::vector<std::string> before; ///< the fields of record 1; record 2 is "a", "other"
    int changedField;                ///< written at the first answer
    const char *changedTo;
    std::vector<std::string> after; ///< record 1 once the scan is done
    int count;
};

class ChangedWhileAskedTest : public ::testing::TestWithParam<ChangedWhileAskedCase>
{
};

// The change is made inside the first callback, before its answer is returned, so the scan's
// knowledge of the record is out of date when it replaces. Record 2 shows that the scan still goes
// on normally afterwards.
TEST_P(ChangedWhileAskedTest, ReplacesInTheRecordAsItIsAfterTheAnswer)
{
    const ChangedWhileAskedCase &c = GetParam();
    std::vector<std::vector<std::string>> records{c.before, {"a", "other"}};
    Document doc =
        makeDocument({{"Text", FieldType::Character}, {"More", FieldType::Character}}, records);
    SearchSettings settings = settingsFor("a", false, false, c.allFields);
    settings.replacement = "<A>";
    int asked = 0;
    const ScanResult result = runReplace(doc, settings, 1, [&](const Occurrence &) {
        // Longer than any small-string buffer, so the record's text moves in memory.
        if (++asked == 1)
            setValue(doc, 1, c.changedField, c.changedTo);
        return ReplaceAnswer::Replace;
    });
    EXPECT_EQ(value(doc, 1, 1), c.after[0]);
    EXPECT_EQ(value(doc, 1, 2), c.after[1]);
    EXPECT_EQ(value(doc, 2, 1), "<A>");
    EXPECT_EQ(result.count, c.count);
}

// The first count is 6: two in field 1, three in the new text of field 2 and one in record 2. In
// the last case the first occurrence is counted although nothing is left to replace, and record 2
// adds the second.
INSTANTIATE_TEST_SUITE_P(
    Replace, ChangedWhileAskedTest,
    ::testing::Values(
        // Field 2 changes behind both occurrences of field 1: both are replaced where they are.
        ChangedWhileAskedCase{"ChangeAfterTheOccurrence",
                              true,
                              {"a-a", "x"},
                              2,
                              "a long value typed while the question waited",
                              {"<A>-<A>", "<A> long v<A>lue typed while the question w<A>ited"},
                              6},
        // Field 1 is formatted in front of the occurrence in field 2: it moves with the text.
        ChangedWhileAskedCase{"ChangeBeforeTheOccurrence",
                              true,
                              {"5", "xa"},
                              1,
                              "5.000000000000000000000000000000",
                              {"5.000000000000000000000000000000", "x<A>"},
                              2},
        // The user retyped the value holding the occurrence: what they typed is kept.
        ChangedWhileAskedCase{"ChangeOfTheOccurrence",
                              false,
                              {"xay", "x"},
                              1,
                              "typed over by the user, who kept no such letter",
                              {"typed over by the user, who kept no such letter", "x"},
                              2}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Search, RecordRemovedWhileAskedEndsItsScanCleanly)
{
    Document doc = oneColumn({"a a", "a"});
    int asked = 0;
    const ScanResult result =
        runSearch(doc, settingsFor("a", false, false, false), 1, [&](const Occurrence &) {
            // Drops all data records and keeps only record 0. The second "a" of the first value
            // and the whole of record 2 are gone, so the count stays at 1 and the scan must not
            // touch the removed record again.
            if (++asked == 1)
                doc.records.resize(1);
            return SearchAnswer::Continue;
        });
    EXPECT_EQ(result.count, 1);
}

TEST(SearchDialog, CurrentFieldLabelShowsTrimmedName)
{
    const Document doc = oneColumn({"x"});
    EXPECT_EQ(currentFieldLabel(doc, 2), "[More]");
}

} // namespace
