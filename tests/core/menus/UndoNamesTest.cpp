/*
 * Checks the name that designChangeName gives to the change a command makes, one table row per
 * test. A single test body passes the row's command and object kind and compares the result with
 * the expected text. Deleting, colouring and centring are tried with several kinds and expect the
 * kind in the name, while other rows pass a kind that has nothing to do with the command and
 * expect it to be ignored. Commands that record no change expect an empty string.
 */
#include "menus/UndoNames.h"

#include <gtest/gtest.h>

#include <string>

namespace dorvane {
namespace {

struct NameCase
{
    // Becomes the last part of the test's name, so GoogleTest needs it to be unique in the table
    // and free of spaces and punctuation.
    const char *name;
    Command command;
    // Passed even where it should not matter: DesignDraw with Label still has to give "Draw Box".
    ObjectKind kind;
    // Compared exactly, so spaces and capitals count. Empty means that there is no change to name.
    std::string changeName;
};

class DesignChangeName : public ::testing::TestWithParam<NameCase>
{
};

TEST_P(DesignChangeName, NamesWhatTheCommandChanges)
{
    EXPECT_EQ(designChangeName(GetParam().command, GetParam().kind), GetParam().changeName);
}

// DesignDeleteObject shows the kind at work: Prompt gives "Delete Prompt" and Box gives "Delete
// Box". The grid sizes go the other way, with three commands sharing "Grid Size". The field
// formats are tried at FieldFormat1 and FieldFormat5, and both give "Field Format".
INSTANTIATE_TEST_SUITE_P(
    Commands, DesignChangeName,
    ::testing::Values(
        NameCase{"AddPicture", Command::DesignAddPicture, ObjectKind::Prompt, "Add Picture"},
        NameCase{"AddLabel", Command::DesignAddLabel, ObjectKind::Box, "Add Label"},
        NameCase{"DrawBox", Command::DesignDraw, ObjectKind::Label, "Draw Box"},
        NameCase{"DeletePrompt", Command::DesignDeleteObject, ObjectKind::Prompt, "Delete Prompt"},
        NameCase{"DeletePicture", Command::DesignDeleteObject, ObjectKind::Picture,
                 "Delete Picture"},
        NameCase{"DeleteBox", Command::DesignDeleteObject, ObjectKind::Box, "Delete Box"},
        NameCase{"DeleteLabel", Command::DesignDeleteObject, ObjectKind::Label, "Delete Label"},
        NameCase{"LabelColor", Command::DesignColor, ObjectKind::Label, "Label Color"},
        NameCase{"PromptColor", Command::DesignColor, ObjectKind::Prompt, "Prompt Color"},
        NameCase{"BackgroundColor", Command::DesignBackground, ObjectKind::Box, "Background Color"},
        NameCase{"FieldBackground", Command::DesignFieldBack, ObjectKind::Prompt,
                 "Field Background"},
        NameCase{"FieldForeground", Command::DesignFieldFore, ObjectKind::Prompt,
                 "Field Foreground"},
        NameCase{"CenterPicture", Command::DesignCenter, ObjectKind::Picture, "Center Picture"},
        NameCase{"CenterBox", Command::DesignCenter, ObjectKind::Box, "Center Box"},
        NameCase{"ToFront", Command::DesignToFront, ObjectKind::Box, "To Front"},
        NameCase{"ToBack", Command::DesignToBack, ObjectKind::Label, "To Back"},
        NameCase{"SnapToGrid", Command::DesignGrid, ObjectKind::Prompt, "Snap To Grid"},
        NameCase{"QuarterInchGrid", Command::DesignGridSize1, ObjectKind::Prompt, "Grid Size"},
        NameCase{"EighthInchGrid", Command::DesignGridSize2, ObjectKind::Prompt, "Grid Size"},
        NameCase{"SixteenthInchGrid", Command::DesignGridSize3, ObjectKind::Prompt, "Grid Size"},
        NameCase{"AddField", Command::FieldAdd, ObjectKind::Prompt, "Add Field"},
        NameCase{"FieldSettings", Command::FieldSettings, ObjectKind::Prompt, "Field Settings"},
        NameCase{"FirstFieldFormat", Command::FieldFormat1, ObjectKind::Prompt, "Field Format"},
        NameCase{"LastFieldFormat", Command::FieldFormat5, ObjectKind::Prompt, "Field Format"},
        NameCase{"DeleteField", Command::FieldDelete, ObjectKind::Prompt, "Delete Field"},
        NameCase{"Font", Command::TextFonts, ObjectKind::Label, "Font"},
        NameCase{"Bold", Command::TextBold, ObjectKind::Prompt, "Bold"},
        NameCase{"Italic", Command::TextItalic, ObjectKind::Prompt, "Italic"},
        // Spelled as the menu of the program has always shown it.
        NameCase{"Underline", Command::TextUnderline, ObjectKind::Prompt, "UnderLine"},
        NameCase{"Normal", Command::TextNormal, ObjectKind::Label, "Normal"},
        // Commands that change no template record nothing.
        NameCase{"ShowGrid", Command::DesignShowGrid, ObjectKind::Prompt, ""},
        NameCase{"GridSizeSubmenu", Command::DesignGridSizeMenu, ObjectKind::Prompt, ""},
        NameCase{"FieldFormatSubmenu", Command::FieldFormatMenu, ObjectKind::Prompt, ""},
        NameCase{"Save", Command::FileSave, ObjectKind::Prompt, ""},
        NameCase{"Undo", Command::EditUndo, ObjectKind::Prompt, ""},
        NameCase{"Lock", Command::EditLock, ObjectKind::Label, ""},
        NameCase{"ZoomIn", Command::ViewZoomIn, ObjectKind::Prompt, ""}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace dorvane
