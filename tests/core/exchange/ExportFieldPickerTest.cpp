/*
 * Checks how the picker turns a document's fields and stored export settings into <<name>>
 * entries, how clicks and buttons change them, and how okay turns the result back into settings.
 * The comma delimited tests share a fixture that is built anew for each test; the remove and label
 * style tests build their own picker. Add and remove act on the current selection, so a click on a
 * list comes before them.
 */
#include "exchange/ExportFieldPicker.h"
#include "ExchangeTestSupport.h"

#include <gtest/gtest.h>

using namespace dorvane;
using dorvane::testing::documentWith;
using Names = std::vector<std::string>;

namespace {

class CommaDelimitedPicker : public ::testing::Test
{
protected:
    // Members are initialised in declaration order, so doc has to stand before picker, which is
    // built from it.
    const Document doc = documentWith({"Name", "City", "Zip"}, {{"", "", ""}});
    // No field is called Gone, so the fixture also covers an export name without a match in the
    // document.
    ExportFieldPicker picker{doc, ExportStyle::CommaDelimited,
                             ExportSettings{{"Zip", "Gone"}, "keep"}};
};

TEST_F(CommaDelimitedPicker, OpensWithTheFieldsAndTheExportFields)
{
    EXPECT_EQ(picker.caption(), "Select Fields For Ascii File");
    EXPECT_EQ(picker.sourceEntries(), (Names{"<<Name>>", "<<City>>", "<<Zip>>"}));
    EXPECT_EQ(picker.destinationEntries(), (Names{"<<Zip>>", "<<Gone>>"}));
    EXPECT_EQ(picker.sourceSelection(), 0);
    EXPECT_EQ(picker.destinationSelection(), -1);
    EXPECT_TRUE(picker.addEnabled());
    EXPECT_TRUE(picker.addAllEnabled());
    EXPECT_FALSE(picker.removeEnabled());
    EXPECT_FALSE(picker.clearEnabled());
}

TEST_F(CommaDelimitedPicker, ClickingAListTakesTheSelectionFromTheOther)
{
    picker.clickDestination(1);
    EXPECT_EQ(picker.sourceSelection(), -1);
    EXPECT_EQ(picker.destinationSelection(), 1);
    EXPECT_FALSE(picker.addEnabled());
    EXPECT_TRUE(picker.removeEnabled());
    EXPECT_TRUE(picker.clearEnabled());
    // The click above took the selection from the source list, so add has nothing to append.
    picker.add();
    EXPECT_EQ(picker.destinationEntries().size(), 2u);

    picker.clickSource(2);
    EXPECT_EQ(picker.destinationSelection(), -1);
    EXPECT_TRUE(picker.addEnabled());
    EXPECT_FALSE(picker.removeEnabled());
    picker.remove();
    EXPECT_EQ(picker.destinationEntries().size(), 2u);
}

TEST_F(CommaDelimitedPicker, AddAppendsAndAddAllReplaces)
{
    picker.clickSource(1);
    picker.add();
    // The source selection survives an add, so the second call appends City again; duplicates are
    // kept.
    picker.add();
    EXPECT_EQ(picker.destinationEntries(), (Names{"<<Zip>>", "<<Gone>>", "<<City>>", "<<City>>"}));
    picker.addAll();
    EXPECT_EQ(picker.destinationEntries(), picker.sourceEntries());
}

struct RemoveCase
{
    const char *name;
    int clicked;
    Names remaining;
    int selectionAfter;
};

class PickerRemove : public ::testing::TestWithParam<RemoveCase>
{
};

// When Middle removes B at index 1, C moves up to index 1 and is selected. When Last removes index
// 2, nothing stands there any more and the selection becomes -1.
TEST_P(PickerRemove, SelectsTheEntryNowAtTheSamePlace)
{
    const Document doc = documentWith({"A", "B", "C"}, {{"", "", ""}});
    ExportFieldPicker picker(doc, ExportStyle::CommaDelimited, ExportSettings{{"A", "B", "C"}, ""});
    picker.clickDestination(GetParam().clicked);
    picker.remove();
    EXPECT_EQ(picker.destinationEntries(), GetParam().remaining);
    EXPECT_EQ(picker.destinationSelection(), GetParam().selectionAfter);
    // Removing again takes the newly selected entry, or nothing when none is selected.
    picker.remove();
    EXPECT_EQ(picker.destinationEntries().size(), GetParam().selectionAfter < 0 ? 2u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Picker, PickerRemove,
                         ::testing::Values(RemoveCase{"First", 0, {"<<B>>", "<<C>>"}, 0},
                                           RemoveCase{"Middle", 1, {"<<A>>", "<<C>>"}, 1},
                                           RemoveCase{"Last", 2, {"<<A>>", "<<B>>"}, -1}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(CommaDelimitedPicker, OkayTurnsEntriesBackIntoNamesAndKeepsTheTemplate)
{
    picker.clickSource(0);
    picker.add();
    const ExportSettings settings = picker.okay(ExportSettings{{"Zip", "Gone"}, "keep"});
    EXPECT_EQ(settings.exportFields, (Names{"Zip", "Gone", "Name"}));
    EXPECT_EQ(settings.labelTemplate, "keep");
}

TEST_F(CommaDelimitedPicker, ClearEmptiesTheExportFields)
{
    picker.clickDestination(0);
    picker.clear();
    EXPECT_TRUE(picker.destinationEntries().empty());
    // The Zip handed to okay does not come back: the export fields are taken from the picker's own
    // list.
    EXPECT_TRUE(picker.okay(ExportSettings{{"Zip"}, ""}).exportFields.empty());
}

TEST(LabelStylePicker, InsertsChosenReferencesAtTheCaret)
{
    const Document doc = documentWith({" Name", "City"}, {{"", ""}});
    ExportFieldPicker picker(doc, ExportStyle::LabelStyle, ExportSettings{{"City"}, "To:\r\n"});
    EXPECT_EQ(picker.caption(), "Create Label Style Ascii File");
    EXPECT_EQ(picker.referenceEntries(), (Names{"<<Name>>", "<<City>>"}));
    EXPECT_EQ(picker.referenceSelection(), 0);
    EXPECT_EQ(picker.templateText(), "To:\r\n");

    // The reference and a space, 9 characters, go in at caret 3. The result is the length of the
    // whole new text, 3 + 9 + 2 for the line end = 14, not the end of the insertion at 12.
    EXPECT_EQ(picker.chooseReference(0, 3), 14u);
    EXPECT_EQ(picker.templateText(), "To:<<Name>> \r\n");
    // Caret 99 lies past the end, so the text is appended at 14, giving 14 + 9 = 23.
    EXPECT_EQ(picker.chooseReference(1, 99), 23u);
    EXPECT_EQ(picker.templateText(), "To:<<Name>> \r\n<<City>> ");

    picker.setTemplateText("A\nB\n");
    const ExportSettings settings = picker.okay(ExportSettings{{"City"}, "old"});
    EXPECT_EQ(settings.labelTemplate, "A\r\nB\r\n");
    EXPECT_EQ(settings.exportFields, (Names{"City"}));
}

} // namespace
