/*
 * Checks the rules that enable, disable and tick menu items when a menu opens, and the functions
 * that supply what those rules need. The facts travel in a MenuContext: the rule rows fill one by
 * hand and pass it to applyMenuRules(), while the document tests have menuContext() read one from
 * a small three-field document and look at its members. Other tests cover the item states at
 * startup, the recognition of a copied record on the clipboard, and the captions for the field
 * formats. Tables of named rows feed the parameterized tests, and each row's name becomes part of
 * its test's name.
 */
#include "menus/MenuRules.h"

#include "../query/QueryTestDocument.h"
#include "common/Charset.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace dorvane {
namespace {

using Commands = std::vector<Command>;

// Names the item in a failure message. The checks run in loops, so the failing source line alone
// would not tell which item of a row was wrong.
std::string commandName(Command command)
{
    return "command " + std::to_string(int(command));
}

// Every item in one state, so that a row run from both extremes shows which items a rule sets
// and which it leaves as they were.
CommandStates allStates(bool on)
{
    CommandStates states;
    // Writes every index below kCommandCount, so no item is left at a default that could pass for
    // the result of a rule.
    for (std::size_t k = 0; k < kCommandCount; ++k)
        states[Command(k)] = CommandState{on, on};
    return states;
}

// One row of the rule table: the menu to open, the facts it opens with and the outcome. An item
// that stands in none of the lists is not checked at all. The enabled state and the tick are
// separate, so one item may stand in both enabled and checked, as EditLock does in data mode, and
// a disabled item may still be expected to carry a tick.
struct RuleCase
{
    // GoogleTest accepts only letters, digits and underscores in a test name and wants each name
    // in a suite to be unique, so the row names contain no spaces.
    const char *name;
    Menu menu;
    MenuContext context;
    Commands enabled;
    Commands disabled;
    Commands checked;
    Commands unchecked;
    // Covers both the enabled state and the tick, so an item belongs here only if the rule touches
    // neither. The empty default lets a row end after its unchecked list.
    Commands kept = {}; ///< items whose state the rule leaves as it was
};

class MenuRule : public ::testing::TestWithParam<RuleCase>
{
};

TEST_P(MenuRule, SetsTheItemsOfTheMenuItOpens)
{
    const RuleCase &row = GetParam();
    // Both starts are needed. An item expected to be enabled would pass from the all-enabled start
    // even if no rule set it, and one expected to be disabled would pass from the other start in
    // the same way.
    for (const bool start : {false, true}) {
        // Adds the start to every failure reported during this pass, since the same checks run
        // twice.
        SCOPED_TRACE(start ? "from all enabled and checked" : "from all disabled and unchecked");
        CommandStates states = allStates(start);
        // Changes the states in place, so each pass needs the fresh set built just above.
        applyMenuRules(row.menu, row.context, states);
        for (Command c : row.enabled)
            EXPECT_TRUE(states[c].enabled) << commandName(c);
        for (Command c : row.disabled)
            EXPECT_FALSE(states[c].enabled) << commandName(c);
        for (Command c : row.checked)
            EXPECT_TRUE(states[c].checked) << commandName(c);
        for (Command c : row.unchecked)
            EXPECT_FALSE(states[c].checked) << commandName(c);
        // A rule that forces an item on fails here in the pass that starts from false, and one
        // that forces it off fails in the pass that starts from true.
        for (Command c : row.kept)
            EXPECT_EQ(states[c], (CommandState{start, start})) << commandName(c);
    }
}

// Lets a row name only the facts that differ from a default MenuContext and still state its mode
// first. The mode is written last, so one given inside the context would be overwritten.
MenuContext inMode(WindowMode mode, MenuContext context = {})
{
    context.mode = mode;
    return context;
}

constexpr WindowMode Design = WindowMode::Design;
constexpr WindowMode Data = WindowMode::Data;
constexpr WindowMode Query = WindowMode::QueryRecord;

// These go together: the View rows expect them enabled in query record mode and disabled in design
// and data mode.
const Commands kQueryItems = {Command::ViewApply, Command::ViewConditions, Command::ViewHistory,
                              Command::ViewClear, Command::ViewExitQuery};
// These also go together: enabled in design mode, disabled in data mode or once a selection
// rectangle exists. DesignDraw is left out because it goes the other way, being enabled by the
// rectangle, and DesignShowGrid because its row expects it to stay as it was.
const Commands kDesignItems = {
    Command::DesignAddPicture, Command::DesignAddLabel,   Command::DesignDeleteObject,
    Command::DesignColor,      Command::DesignBackground, Command::DesignFieldBack,
    Command::DesignFieldFore,  Command::DesignCenter,     Command::DesignToFront,
    Command::DesignToBack,     Command::DesignGrid,       Command::DesignGridSizeMenu};
// Enabled for a label or a prompt and disabled for a box. Their ticks are listed apart in each
// row, since they follow the font attributes and not the kind of object.
const Commands kTextItems = {Command::TextFonts, Command::TextBold, Command::TextItalic,
                             Command::TextUnderline, Command::TextNormal};

// Joins a shared list with the extra items of one row. The left side is taken by value, so the
// shared constants are not changed by the append.
Commands operator+(Commands a, const Commands &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The design rows for Edit and View set facts that enable items in data mode, so it is the mode
// alone that disables them. For grid sizes, 0.25 ticks item 1, 0.0625 ticks item 3 and 0.5 ticks
// none. Format numbers count from 1: format 4 ticks FieldFormat4 and unticks the other four.
// TextNormal is ticked only when bold, italic and underline are all off; the box row shows that
// the tick for underline is set even while the item is disabled.
INSTANTIATE_TEST_SUITE_P(
    Menus, MenuRule,
    ::testing::Values(
        RuleCase{"FileInDesign",
                 Menu::File,
                 inMode(Design),
                 {Command::FileTemplate},
                 {Command::FilePrint},
                 {},
                 {},
                 {Command::FileSave, Command::FileExit}},
        RuleCase{"FileInQueryRecordMode",
                 Menu::File,
                 inMode(Query),
                 {Command::FilePrint},
                 {Command::FileTemplate},
                 {},
                 {}},
        RuleCase{"EditInDesignLeavesOnlyTheLock",
                 Menu::Edit,
                 inMode(Design, {.hasFormulaField = true,
                                 .hasPictureField = true,
                                 .clipboardHoldsRecord = true}),
                 {},
                 {Command::EditRecalc, Command::EditPicture, Command::EditCopyRecord,
                  Command::EditPaste, Command::EditSearch, Command::EditSum, Command::EditReplace,
                  Command::EditSort, Command::EditAddRecord, Command::EditDeleteRecord},
                 {},
                 {Command::EditLock},
                 {Command::EditDate, Command::EditCopyPicture, Command::EditUndoField}},
        RuleCase{"EditInDataWithoutFormulasPicturesOrACopiedRecord",
                 Menu::Edit,
                 inMode(Data, {.currentFieldType = FieldType::Numeric}),
                 {Command::EditCopyRecord, Command::EditSearch, Command::EditSum,
                  Command::EditReplace, Command::EditSort, Command::EditLock,
                  Command::EditAddRecord, Command::EditDeleteRecord},
                 {Command::EditRecalc, Command::EditPaste, Command::EditPicture,
                  Command::EditCopyPicture},
                 {Command::EditLock},
                 {},
                 // Insert Date is only ever turned on here, by a character or date field.
                 {Command::EditDate}},
        RuleCase{"EditInDataOnADateFieldWithEverything",
                 Menu::Edit,
                 inMode(Data, {.currentFieldType = FieldType::Date,
                               .hasFormulaField = true,
                               .hasPictureField = true,
                               .clipboardHoldsRecord = true}),
                 {Command::EditRecalc, Command::EditPaste, Command::EditPicture,
                  Command::EditCopyPicture, Command::EditDate},
                 {},
                 {Command::EditLock},
                 {}},
        RuleCase{"EditInDataOnACharacterField",
                 Menu::Edit,
                 inMode(Data),
                 {Command::EditDate},
                 {},
                 {},
                 {}},
        RuleCase{"ViewInDesign",
                 Menu::View,
                 inMode(Design, {.hasPictureField = true,
                                 .midiPlaying = true,
                                 .soundPlayable = true,
                                 .tableShown = true,
                                 .queryApplied = true}),
                 {},
                 kQueryItems + Commands{Command::ViewQueryEdit, Command::ViewPicture,
                                        Command::ViewFilterSelection, Command::ViewFilterExcluding,
                                        Command::ViewShowAll},
                 {},
                 {},
                 {Command::ViewPlay, Command::ViewStop, Command::ViewTable}},
        RuleCase{"ViewInDataWithAPlayableSoundAndAFilteredTable",
                 Menu::View,
                 inMode(Data, {.hasPictureField = true,
                               .midiPlaying = true,
                               .soundPlayable = true,
                               .tableShown = true,
                               .queryApplied = true}),
                 Commands{Command::ViewQueryEdit, Command::ViewPicture, Command::ViewPlay,
                          Command::ViewStop, Command::ViewFilterSelection,
                          Command::ViewFilterExcluding, Command::ViewShowAll},
                 kQueryItems,
                 {},
                 {}},
        RuleCase{"ViewInDataWithTheFormShown",
                 Menu::View,
                 inMode(Data),
                 {Command::ViewQueryEdit},
                 kQueryItems + Commands{Command::ViewPicture, Command::ViewPlay, Command::ViewStop,
                                        Command::ViewFilterSelection, Command::ViewFilterExcluding,
                                        Command::ViewShowAll},
                 {},
                 {}},
        RuleCase{"PlayWantsASoundInThePictureField",
                 Menu::View,
                 inMode(Data, {.hasPictureField = true, .soundPlayable = false}),
                 {Command::ViewPicture},
                 {Command::ViewPlay},
                 {},
                 {}},
        RuleCase{"ViewInQueryRecordMode",
                 Menu::View,
                 inMode(Query, {.hasPictureField = true,
                                .soundPlayable = true,
                                .tableShown = true,
                                .queryApplied = true}),
                 kQueryItems,
                 {Command::ViewQueryEdit, Command::ViewPicture, Command::ViewPlay,
                  Command::ViewFilterSelection, Command::ViewFilterExcluding, Command::ViewShowAll},
                 {},
                 {}},
        RuleCase{"DesignInDesignMode",
                 Menu::Design,
                 inMode(Design, {.snapToGrid = true}),
                 kDesignItems + Commands{Command::EditLock},
                 {Command::DesignDraw},
                 {Command::DesignGrid},
                 {},
                 {Command::DesignShowGrid}},
        RuleCase{"DesignWithoutSnapping",
                 Menu::Design,
                 inMode(Design),
                 {},
                 {},
                 {},
                 {Command::DesignGrid}},
        RuleCase{"DesignWithASelectionRectangleOnlyDraws",
                 Menu::Design,
                 inMode(Design, {.selectionRectangle = true, .snapToGrid = true}),
                 {Command::DesignDraw, Command::EditLock},
                 kDesignItems,
                 {},
                 {}},
        RuleCase{"DesignInDataMode",
                 Menu::Design,
                 inMode(Data),
                 {Command::EditLock},
                 kDesignItems + Commands{Command::DesignDraw},
                 {},
                 {}},
        RuleCase{"GridSizeQuarterInch",
                 Menu::GridSize,
                 inMode(Design, {.gridSize = 0.25f}),
                 {},
                 {},
                 {Command::DesignGridSize1},
                 {Command::DesignGridSize2, Command::DesignGridSize3}},
        RuleCase{"GridSizeSixteenthInch",
                 Menu::GridSize,
                 inMode(Design, {.gridSize = 0.0625f}),
                 {},
                 {},
                 {Command::DesignGridSize3},
                 {Command::DesignGridSize1, Command::DesignGridSize2}},
        RuleCase{"GridSizeNoneOfTheThree",
                 Menu::GridSize,
                 inMode(Design, {.gridSize = 0.5f}),
                 {},
                 {},
                 {},
                 {Command::DesignGridSize1, Command::DesignGridSize2, Command::DesignGridSize3}},
        RuleCase{"FieldOnACharacterPrompt",
                 Menu::Field,
                 inMode(Design),
                 {Command::FieldSettings, Command::FieldAdd, Command::FieldDelete},
                 {Command::FieldFormatMenu},
                 {},
                 {}},
        RuleCase{"FieldOnAPicturePromptHasFormats",
                 Menu::Field,
                 inMode(Design, {.currentFieldType = FieldType::Picture}),
                 {Command::FieldFormatMenu},
                 {},
                 {},
                 {}},
        RuleCase{"FieldWithALabelSelected",
                 Menu::Field,
                 inMode(Design, {.currentObjectKind = ObjectKind::Label,
                                 .currentFieldType = FieldType::Numeric}),
                 {},
                 {Command::FieldSettings, Command::FieldAdd, Command::FieldDelete,
                  Command::FieldFormatMenu},
                 {},
                 {}},
        RuleCase{"FieldFormatChecksTheFieldsFormat",
                 Menu::FieldFormat,
                 inMode(Design, {.currentFormat = 4}),
                 {},
                 {},
                 {Command::FieldFormat4},
                 {Command::FieldFormat1, Command::FieldFormat2, Command::FieldFormat3,
                  Command::FieldFormat5}},
        RuleCase{
            "TextOnABoldItalicLabel",
            Menu::Text,
            inMode(Design, {.currentObjectKind = ObjectKind::Label, .bold = true, .italic = true}),
            kTextItems,
            {},
            {Command::TextBold, Command::TextItalic},
            {Command::TextUnderline, Command::TextNormal}},
        RuleCase{"TextOnAPlainPrompt",
                 Menu::Text,
                 inMode(Design),
                 kTextItems,
                 {},
                 {Command::TextNormal},
                 {Command::TextBold, Command::TextItalic, Command::TextUnderline}},
        RuleCase{"TextOnABoxHasNoText",
                 Menu::Text,
                 inMode(Design, {.currentObjectKind = ObjectKind::Box, .underline = true}),
                 {},
                 kTextItems,
                 {Command::TextUnderline},
                 {Command::TextNormal}},
        RuleCase{"HelpSetsNothing",
                 Menu::Help,
                 inMode(Data),
                 {},
                 {},
                 {},
                 {},
                 {Command::HelpContents, Command::HelpAbout}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(MenuStartup, DisablesTheItemsThatWantSomethingToActOn)
{
    const CommandStates states = startupCommandStates();
    // The complete list of items that start disabled, so a command added with a disabled start
    // must be added here too. EditDate has to be among them: with a numeric field or in design
    // mode the Edit rules leave it as it was, so this first state is what the user would see.
    const Commands disabled = {
        Command::EditDate,   Command::EditCopyPicture,     Command::ViewPlay,
        Command::ViewStop,   Command::ViewFilterSelection, Command::ViewFilterExcluding,
        Command::ViewShowAll};
    // Goes through all commands and not just the list, so an item disabled by mistake fails as
    // well as one left enabled.
    for (std::size_t k = 0; k < kCommandCount; ++k) {
        const Command c = Command(k);
        const bool off = std::find(disabled.begin(), disabled.end(), c) != disabled.end();
        EXPECT_EQ(states[c].enabled, !off) << commandName(c);
        // Exactly one item starts ticked. Opening the grid size menu later sets all three grid
        // ticks again from the grid size in the context.
        EXPECT_EQ(states[c].checked, c == Command::DesignGridSize2) << commandName(c);
    }
}

struct CopiedRecordCase
{
    const char *name;
    std::string clipboard;
    bool copied;
};

class CopiedRecord : public ::testing::TestWithParam<CopiedRecordCase>
{
};

TEST_P(CopiedRecord, IsTextThatPasteTakes)
{
    EXPECT_EQ(isCopiedRecord(GetParam().clipboard), GetParam().copied);
}

// A string and not a bare character, because adding a character to a literal such as "Dor" would
// move a pointer instead of joining text.
const std::string kSep(1, FIELD_SEP);

// A copied record begins with the mark "Dor", holds a separator and is shorter than 32000
// characters. The last two rows sit on either side of that limit: 3 + 1 + 31995 = 31999 is taken,
// 3 + 1 + 31996 = 32000 is not. "OtherMark" has separators but the wrong beginning, and
// "MarkAlone" has the right beginning but no separator.
INSTANTIATE_TEST_SUITE_P(
    Clipboard, CopiedRecord,
    ::testing::Values(CopiedRecordCase{"Record", "Dor" + kSep + "Ann" + kSep + "12", true},
                      CopiedRecordCase{"OtherMark", "Dog" + kSep + "Ann" + kSep, false},
                      CopiedRecordCase{"NoSeparator", "Dor Ann", false},
                      CopiedRecordCase{"MarkAlone", "Dor", false},
                      CopiedRecordCase{"Empty", "", false},
                      CopiedRecordCase{"JustShortEnough", "Dor" + kSep + std::string(31995, 'x'),
                                       true},
                      CopiedRecordCase{"ThirtyTwoThousandCharacters",
                                       "Dor" + kSep + std::string(31996, 'x'), false}),
    [](const auto &info) { return std::string(info.param.name); });

// A document of a character, a numeric and a picture field with two records.
Document threeFieldDocument()
{
    using testing::TestField;
    // The number after a field's type is its format, which is how the context test gets 3 back for
    // Amount. Each record lists its values in field order, so record 1 has a sound in Photo and
    // record 2 a bitmap.
    Document doc =
        testing::makeDocument({TestField{"Name"}, TestField{"Amount", FieldType::Numeric, 3},
                               TestField{"Photo", FieldType::Picture, 2}},
                              {{"Ann", "12", "BIRD.mid"}, {"Bob", "3", "TREE.BMP"}});
    // Records count from 1. Without a current record no sound would be playable, whatever Photo
    // holds.
    doc.currentRecord = 1;
    return doc;
}

TEST(MenuContextOfADocument, ReadsTheCurrentFieldAndTheDocument)
{
    Document doc = threeFieldDocument();
    doc.snapToGrid = true;
    doc.gridSize = 0.25f;
    doc.query.applied = true;
    // The last two arguments are the current field and the current label. Field 2 is Amount, and 0
    // names no label.
    const MenuContext context = menuContext(doc, WindowMode::Data, ObjectKind::Prompt, 2, 0);
    EXPECT_EQ(context.mode, WindowMode::Data);
    EXPECT_EQ(context.currentFieldType, FieldType::Numeric);
    EXPECT_EQ(context.currentFormat, 3);
    EXPECT_FALSE(context.hasFormulaField);
    // True although the current field is Amount: the whole document is searched for a picture
    // field, not just the field in use.
    EXPECT_TRUE(context.hasPictureField);
    EXPECT_TRUE(context.snapToGrid);
    EXPECT_EQ(context.gridSize, 0.25f);
    EXPECT_TRUE(context.queryApplied);
    EXPECT_FALSE(context.clipboardHoldsRecord); // the window reads the clipboard itself
}

TEST(MenuContextOfADocument, CurrentFieldOutsideTheFieldsIsTheNearestField)
{
    const Document doc = threeFieldDocument();
    // Field 9 is past the three fields, so the last one, Photo, is used.
    EXPECT_EQ(menuContext(doc, WindowMode::Design, ObjectKind::Prompt, 9, 0).currentFieldType,
              FieldType::Picture);
    // Field 0 lies before the first, so Name is used; it is given no type in the fixture and
    // counts as a character field.
    EXPECT_EQ(menuContext(doc, WindowMode::Design, ObjectKind::Prompt, 0, 0).currentFieldType,
              FieldType::Character);
}

TEST(MenuContextOfADocument, TextAttributesAreTheLabelsWhenALabelIsCurrent)
{
    Document doc = threeFieldDocument();
    // Bold on the prompt and italic on the label show which of the two fonts was read. The label's
    // number, 2, differs from the field's, 1, so mixing up the two indexes would show as well.
    doc.prompts[1].font.bold = true;
    doc.labels[2].font.italic = true;
    const MenuContext label = menuContext(doc, WindowMode::Design, ObjectKind::Label, 1, 2);
    EXPECT_FALSE(label.bold);
    EXPECT_TRUE(label.italic);
    // Passes the same field and label numbers as the call before; only the kind of object changes
    // which font is read.
    const MenuContext prompt = menuContext(doc, WindowMode::Design, ObjectKind::Prompt, 1, 2);
    EXPECT_TRUE(prompt.bold);
    EXPECT_FALSE(prompt.italic);
    // A label number that names no label falls back to the current prompt.
    const MenuContext none = menuContext(doc, WindowMode::Design, ObjectKind::Label, 1, 0);
    EXPECT_TRUE(none.bold);
}

struct SoundCase
{
    const char *name;
    // Stored in the picture field of the current record before the context is read.
    std::string pictureValue;
    WindowMode mode;
    bool playable;
};

class PlayableSound : public ::testing::TestWithParam<SoundCase>
{
};

TEST_P(PlayableSound, FollowsThePictureFieldOfTheCurrentRecord)
{
    Document doc = threeFieldDocument();
    // Replaces the value of field 3, Photo, in record 1, which the fixture made the current
    // record.
    setValue(doc, 1, 3, GetParam().pictureValue);
    // The current field is 1, Name, so a playable sound is found through the picture field even
    // while another field is in use.
    EXPECT_EQ(menuContext(doc, GetParam().mode, ObjectKind::Prompt, 1, 0).soundPlayable,
              GetParam().playable);
}

// The extension decides, in upper or lower case, and only at the end of the name: "BIRD.MID.BMP"
// counts as a bitmap. The two rows for other modes use a name that ends in a sound extension, so
// their false result comes from the mode alone.
INSTANTIATE_TEST_SUITE_P(
    PictureValues, PlayableSound,
    ::testing::Values(SoundCase{"MidiInLowerCase", "BIRD.mid", WindowMode::Data, true},
                      SoundCase{"Wave", "C:\\SOUNDS\\RAIN.WAV", WindowMode::Data, true},
                      SoundCase{"Bitmap", "TREE.BMP", WindowMode::Data, false},
                      SoundCase{"ExtensionInTheMiddle", "BIRD.MID.BMP", WindowMode::Data, false},
                      SoundCase{"Empty", "", WindowMode::Data, false},
                      SoundCase{"NotInDesign", "BIRD.MID", WindowMode::Design, false},
                      SoundCase{"NotInQueryRecordMode", "BIRD.MID", WindowMode::QueryRecord,
                                false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(MenuContextOfADocument, NoRecordShownHasNoSound)
{
    Document doc = threeFieldDocument();
    // Record 1 holds a playable sound, so false here can come only from the record number. 0 means
    // that no record is current, and 7 further down is past the two records of the document.
    doc.currentRecord = 0;
    EXPECT_FALSE(menuContext(doc, WindowMode::Data, ObjectKind::Prompt, 1, 0).soundPlayable);
    doc.currentRecord = 7;
    EXPECT_FALSE(menuContext(doc, WindowMode::Data, ObjectKind::Prompt, 1, 0).soundPlayable);
}

struct CaptionCase
{
    const char *name;
    FieldType type;
    // One caption for each of the five FieldFormat items.
    std::array<std::string, 5> captions;
};

class FieldFormatCaption : public ::testing::TestWithParam<CaptionCase>
{
};

TEST_P(FieldFormatCaption, FollowsTheFieldType)
{
    // The date texts are handed in ready made, so the result does not depend on the day the test
    // runs. Every row passes them, but only the date row expects them back; the other types have
    // fixed captions.
    const std::array<std::string, 5> today = {"1/4/27", "Jan 4, 1927", "04-Jan-27", "January", "4"};
    EXPECT_EQ(fieldFormatCaptions(GetParam().type, today), GetParam().captions);
}

// Shared by the numeric and formula rows, which expect the same captions. The spaces after
// "Currency" are part of the expected text, because whole strings are compared.
const std::array<std::string, 5> kNumberStyles = {"Currency     ", "Fixed", "Leading Zeros",
                                                  "Commas", "Incremental"};

// The date row repeats the texts passed in by the test, in the same order, so they must come back
// unchanged. The picture captions are padded to one common width of 13 characters, and losing a
// trailing space would fail the row.
INSTANTIATE_TEST_SUITE_P(
    Types, FieldFormatCaption,
    ::testing::Values(CaptionCase{"Date",
                                  FieldType::Date,
                                  {"1/4/27", "Jan 4, 1927", "04-Jan-27", "January", "4"}},
                      CaptionCase{"Picture",
                                  FieldType::Picture,
                                  {"Small Size   ", "Medium-Small ", "Medium       ",
                                   "Medium-Large ", "Large        "}},
                      CaptionCase{"Numeric", FieldType::Numeric, kNumberStyles},
                      CaptionCase{"Formula", FieldType::Formula, kNumberStyles}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace dorvane
