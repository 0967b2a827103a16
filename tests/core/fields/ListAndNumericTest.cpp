/*
 * Checks list fields, the texts inserted for dates and times, and numeric formats, working on
 * in-memory documents. List tests share a fixture with one choice list and one data list; an
 * editor is opened on a field, changed, and then closed, which writes the items back and may
 * return the value to select. Format tests pick a numbered item and compare the resulting code and
 * the dialogs it asks for. The last test runs that whole chain: choose the format, apply both
 * dialogs, add records, read the value.
 */
#include "MessageAssert.h"
#include "common/Charset.h"
#include "fields/AddField.h"
#include "fields/ListEditor.h"
#include "fields/NumericSettings.h"

#include <gtest/gtest.h>

using namespace dorvane;
using dorvane::testing::isMessage;

namespace {

class Lists : public ::testing::Test
{
protected:
    // Field 1 starts as a choice list holding Blue and Red, and a second field becomes the data
    // list. The body can already use doc because member initialisers run before it.
    Lists()
    {
        field(doc, 1).type = FieldType::List;
        field(doc, 1).choices = {"Blue", "Red"};
        data = addField(doc, 1);
        field(doc, data).type = FieldType::DataList;
    }
    Document doc = newDocument();
    int data = 0;
};

TEST_F(Lists, BlankMarkerAddsASpaceOnlyToListFields)
{
    // The editor takes the field before the record, while value and setValue take the record
    // before the field.
    ListEditor list(doc, 1, 1);
    EXPECT_FALSE(list.add("   "));
    EXPECT_TRUE(list.add("<<BLANK>>"));
    EXPECT_EQ(list.items().back(), " ");
    ListEditor dataList(doc, data, 1);
    EXPECT_TRUE(dataList.add("<<blank>>"));
    // A data list keeps the marker as plain text, whereas the choice list above turned it into a
    // single space.
    EXPECT_EQ(dataList.items().back(), "<<blank>>");
}

TEST_F(Lists, DataListDropDownShowsTheLastItemFirst)
{
    setValue(doc, 1, data, dataListValue({"A", "B", "C"}));
    const DropDown dropDown = listDropDown(doc, data, value(doc, 1, data));
    // Numbering follows the display order, not the stored one: C is stored third but is shown as
    // 000.
    EXPECT_EQ(dropDown.entries, (std::vector<std::string>{"000. C", "001. B", "002. A"}));
    EXPECT_EQ(dropDown.selected, 0);
}

TEST_F(Lists, ListDropDownSortsIgnoringCase)
{
    field(doc, 1).choices = {"red", "Blue", "apple"};
    const DropDown dropDown = listDropDown(doc, 1, "Blue");
    EXPECT_EQ(dropDown.entries, (std::vector<std::string>{"apple", "Blue", "red"}));
    EXPECT_EQ(dropDown.selected, 1);
    // A value that matches no entry gives -1, so nothing is selected.
    EXPECT_EQ(listDropDown(doc, 1, "none").selected, -1);
}

TEST_F(Lists, DeletingTheSelectedChoiceSelectsTheFirstRemaining)
{
    setValue(doc, 1, 1, "Red");
    ListEditor list(doc, 1, 1);
    // Index 1 is Red, which is also the record's value, so deleting it forces close to offer
    // another choice.
    list.select(1);
    ASSERT_TRUE(list.deleteSelected());
    EXPECT_EQ(list.close(doc), std::optional<std::string>("Blue"));
    EXPECT_EQ(field(doc, 1).choices, (std::vector<std::string>{"Blue"}));
}

TEST_F(Lists, AddedChoiceIsSelectedUnlessTheEarlierOneRemains)
{
    ListEditor list(doc, 1, 1);
    list.add("Green");
    EXPECT_EQ(list.close(doc), std::optional<std::string>("Green"));
    setValue(doc, 1, 1, "Blue");
    // Blue is now the record's value and is still in the list, so it wins over the newly added
    // Amber. In the first round no value had been set, so the added Green was returned.
    ListEditor again(doc, 1, 1);
    again.add("Amber");
    EXPECT_EQ(again.close(doc), std::optional<std::string>("Blue"));
    EXPECT_EQ(field(doc, 1).choices, (std::vector<std::string>{"Amber", "Blue", "Green", "Red"}));
}

TEST_F(Lists, CloseWithoutChangesLeavesTheChoices)
{
    // The choices are deliberately out of alphabetical order, so a close that sorted or rewrote an
    // untouched list would show up here.
    field(doc, 1).choices = {"Red", "Blue"};
    doc.changed = false;
    ListEditor list(doc, 1, 1);
    EXPECT_FALSE(list.close(doc));
    EXPECT_EQ(field(doc, 1).choices, (std::vector<std::string>{"Red", "Blue"}));
    EXPECT_FALSE(doc.changed);
}

TEST_F(Lists, CopyAndPasteThroughTheListClipboard)
{
    ListClipboard clipboard;
    ListEditor empty(doc, data, 1);
    EXPECT_FALSE(empty.copyTo(clipboard)) << "an empty list only beeps";
    field(doc, 1).choices = {"a", "b", "c"};
    ListEditor list(doc, 1, 1);
    EXPECT_TRUE(isMessage(list.copyTo(clipboard), "List Has Been Copied."));
    empty.pasteFrom(clipboard);
    EXPECT_EQ(empty.items().size(), 3u);
    empty.pasteFrom(clipboard);
    EXPECT_EQ(empty.items().size(), 6u);
    // Pasting appends, and the selection moves to the first pasted item: after three old items
    // that is index 3.
    EXPECT_EQ(empty.selected(), 3);
    empty.close(doc);
    EXPECT_EQ(dataListItems(value(doc, 1, data)).size(), 6u);
    // The separator also follows the last item, so it ends an item rather than only standing
    // between two.
    EXPECT_EQ(value(doc, 1, data).back(), ITEM_SEP);
}

TEST(InsertTexts, DateTimeAndBoth)
{
    // Hour 15 must come out as 03 PM, and hour 0 further down as 12 AM. The trailing spaces are
    // part of the inserted text.
    const ClockTime now{{1995, 12, 5}, 15, 7};
    EXPECT_EQ(dateInsertText(now), "12/05/1995 ");
    EXPECT_EQ(timeInsertText(now), "03:07 PM ");
    EXPECT_EQ(dateTimeInsertText(now), "12/05/1995;  03:07 PM  ");
    EXPECT_EQ(timeInsertText({{1995, 1, 1}, 0, 5}), "12:05 AM ");
}

struct FormatCase
{
    const char *name;
    FieldType type;
    int item;
    std::vector<DigitsMode> dialogs;
    int formatAfter;
};

class FieldFormat : public ::testing::TestWithParam<FormatCase>
{
};

TEST_P(FieldFormat, SetsTheCodeAndNamesTheDialogs)
{
    Document doc = newDocument();
    field(doc, 1).type = GetParam().type;
    // Starting from 1 makes a refused choice visible, since the code then stays at 1 instead of
    // taking the item number.
    field(doc, 1).format = 1;
    const FormatChoice choice = chooseFieldFormat(doc, 1, GetParam().item);
    EXPECT_EQ(choice.dialogs, GetParam().dialogs);
    EXPECT_EQ(field(doc, 1).format, GetParam().formatAfter);
}

// Item 5 asks for the start and then the zeros on a numeric field, but leaves a formula field at 1
// with no dialogs. The names become test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Items, FieldFormat,
    ::testing::Values(
        FormatCase{"Currency", FieldType::Numeric, 1, {}, 1},
        FormatCase{"Fixed", FieldType::Numeric, 2, {DigitsMode::Decimals}, 2},
        FormatCase{"LeadingZeros", FieldType::Formula, 3, {DigitsMode::Zeros}, 3},
        FormatCase{"Commas", FieldType::Formula, 4, {DigitsMode::Decimals}, 4},
        FormatCase{"Incremental", FieldType::Numeric, 5, {DigitsMode::Start, DigitsMode::Zeros}, 5},
        FormatCase{"IncrementalFormula", FieldType::Formula, 5, {}, 1},
        FormatCase{"DateStyle", FieldType::Date, 3, {}, 3},
        FormatCase{"PictureSize", FieldType::Picture, 4, {}, 4},
        FormatCase{"CharacterHasNoStyles", FieldType::Character, 3, {}, 1},
        FormatCase{"NoteHasNoStyles", FieldType::Note, 2, {}, 1}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(FieldFormat, IncrementalFormulaFieldIsRefusedWithAMessage)
{
    Document doc = newDocument();
    field(doc, 1).type = FieldType::Formula;
    EXPECT_TRUE(isMessage(chooseFieldFormat(doc, 1, 5).refusal,
                          "A Formula Field cannot be made incremental."));
}

TEST(DigitsChoice, ThreeModes)
{
    const DigitsChoice decimals = openDigitsDialog(DigitsMode::Decimals, 2, 0);
    EXPECT_EQ(decimals.question, "How many digits to the right of the decimal?");
    EXPECT_EQ(decimals.optionCaptions.front(), " 0 digits.");
    EXPECT_EQ(decimals.optionCaptions.back(), " 10");
    EXPECT_EQ(decimals.selected, 2);
    EXPECT_EQ(openDigitsDialog(DigitsMode::Zeros, 0, 0).optionCaptions.front(), " 0 zeros.");

    // With no start set yet, the dialog proposes 1 and cannot be cancelled; an existing start of
    // 100 is shown and allows cancelling.
    const DigitsChoice fresh = openDigitsDialog(DigitsMode::Start, 0, 0);
    EXPECT_EQ(fresh.incrementText, "1");
    EXPECT_FALSE(fresh.cancelEnabled);
    EXPECT_FALSE(fresh.option0Enabled);
    const DigitsChoice set = openDigitsDialog(DigitsMode::Start, 0, 100);
    EXPECT_EQ(set.incrementText, "100");
    EXPECT_TRUE(set.cancelEnabled);
}

TEST(Incremental, RecordSevenOfStartHundredGetsOneHundredSix)
{
    Document doc = newDocument();
    field(doc, 1).type = FieldType::Numeric;
    chooseFieldFormat(doc, 1, 5);
    DigitsChoice start = openDigitsDialog(DigitsMode::Start, 2, 0);
    start.incrementText = "100";
    applyDigitsDialog(doc, 1, start);
    DigitsChoice zeros = openDigitsDialog(DigitsMode::Zeros, 2, 100);
    zeros.selected = 4;
    applyDigitsDialog(doc, 1, zeros);
    // No value is set by hand, so record 7 gets its number from the format: 100 + 7 - 1 = 106,
    // with a leading space.
    while (recordCount(doc) < 7)
        newRecord(doc);
    EXPECT_EQ(value(doc, 7, 1), " 106");
    EXPECT_EQ(incrementalValue(field(doc, 1), 7), " 106");
    EXPECT_EQ(field(doc, 1).digits, 4);
}

} // namespace
