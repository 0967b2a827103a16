/*
 * Names a design change for the undo history. The name depends on the command, and for deleting,
 * colouring and centring also on the kind of the current object: DesignColor on a label gives
 * "Label Color".
 */
#include "menus/UndoNames.h"

namespace dorvane {

namespace {

const char *kindWord(ObjectKind kind)
{
    switch (kind) {
    // Prompt leaves the switch for the last return, which also gives a result for a value outside
    // the enumeration.
    case ObjectKind::Prompt: break;
    case ObjectKind::Picture: return "Picture";
    case ObjectKind::Box: return "Box";
    case ObjectKind::Label: return "Label";
    }
    return "Prompt";
}

} // namespace

std::string designChangeName(Command command, ObjectKind currentObjectKind)
{
    const std::string kind = kindWord(currentObjectKind);
    switch (command) {
    case Command::DesignAddPicture: return "Add Picture";
    case Command::DesignAddLabel: return "Add Label";
    case Command::DesignDraw: return "Draw Box";
    case Command::DesignDeleteObject: return "Delete " + kind;
    case Command::DesignColor: return kind + " Color";
    case Command::DesignBackground: return "Background Color";
    case Command::DesignFieldBack: return "Field Background";
    case Command::DesignFieldFore: return "Field Foreground";
    case Command::DesignCenter: return "Center " + kind;
    case Command::DesignToFront: return "To Front";
    case Command::DesignToBack: return "To Back";
    case Command::DesignGrid: return "Snap To Grid";
    // The sizes share one name, so the name does not tell which was chosen.
    case Command::DesignGridSize1:
    case Command::DesignGridSize2:
    case Command::DesignGridSize3: return "Grid Size";
    case Command::FieldAdd: return "Add Field";
    case Command::FieldSettings: return "Field Settings";
    case Command::FieldFormat1:
    case Command::FieldFormat2:
    case Command::FieldFormat3:
    case Command::FieldFormat4:
    case Command::FieldFormat5: return "Field Format";
    case Command::FieldDelete: return "Delete Field";
    case Command::TextFonts: return "Font";
    case Command::TextBold: return "Bold";
    case Command::TextItalic: return "Italic";
    case Command::TextUnderline: return "UnderLine";
    case Command::TextNormal: return "Normal";
    // Commands without a name end here, among them DesignShowGrid and the two submenu items, which
    // change no template themselves.
    default: return {};
    }
}

} // namespace dorvane
