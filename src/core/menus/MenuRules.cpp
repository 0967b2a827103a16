/*
 * Works out which menu items are enabled and which carry a check mark. menuContext reads a
 * document and the window's mode into a MenuContext, and applyMenuRules hands that context to the
 * one rule function of the menu being opened. The caller fills in the clipboard, selection
 * rectangle, MIDI and table flags itself, since menuContext leaves them at false. A rule function
 * writes just the items it names into CommandStates, so the same object has to be kept from one
 * opening to the next, beginning with the one from startupCommandStates.
 */
#include "menus/MenuRules.h"

#include "common/Charset.h"
#include "editing/RecordEditing.h"

#include <algorithm>
#include <initializer_list>

namespace dorvane {

namespace {

// DesignGridSizeMenu stands for its whole submenu, so the three sizes are not listed.
// DesignShowGrid is not listed either, and the Design rules leave its state alone.
constexpr std::initializer_list<Command> kDesignItems = {
    Command::DesignAddPicture,   Command::DesignAddLabel,  Command::DesignDraw,
    Command::DesignDeleteObject, Command::DesignColor,     Command::DesignBackground,
    Command::DesignFieldBack,    Command::DesignFieldFore, Command::DesignCenter,
    Command::DesignToFront,      Command::DesignToBack,    Command::DesignGrid,
    Command::DesignGridSizeMenu};

// These follow the query record: off in design and data mode, on while the query record is shown.
constexpr std::initializer_list<Command> kQueryItems = {Command::ViewApply, Command::ViewConditions,
                                                        Command::ViewHistory, Command::ViewClear,
                                                        Command::ViewExitQuery};

void setAll(CommandStates &states, std::initializer_list<Command> commands, bool enabled)
{
    for (Command c : commands)
        states.setEnabled(c, enabled);
}

void applyFileRules(const MenuContext &context, CommandStates &states)
{
    const bool design = context.mode == WindowMode::Design;
    states.setEnabled(Command::FileTemplate, design);
    states.setEnabled(Command::FilePrint, !design);
}

void applyEditRules(const MenuContext &context, CommandStates &states)
{
    if (context.mode == WindowMode::Design) {
        setAll(states,
               {Command::EditRecalc, Command::EditPicture, Command::EditCopyRecord,
                Command::EditPaste, Command::EditSearch, Command::EditSum, Command::EditReplace,
                Command::EditSort, Command::EditAddRecord, Command::EditDeleteRecord},
               false);
        states.setChecked(Command::EditLock, false);
        return;
    }
    states.setEnabled(Command::EditRecalc, context.hasFormulaField);
    states.setEnabled(Command::EditPaste, context.clipboardHoldsRecord);
    setAll(states,
           {Command::EditCopyRecord, Command::EditSearch, Command::EditSum, Command::EditReplace,
            Command::EditSort, Command::EditLock, Command::EditAddRecord,
            Command::EditDeleteRecord},
           true);
    states.setChecked(Command::EditLock, true);
    if (context.currentFieldType == FieldType::Character ||
        context.currentFieldType == FieldType::Date)
        states.setEnabled(Command::EditDate, true);
    states.setEnabled(Command::EditPicture, context.hasPictureField);
    states.setEnabled(Command::EditCopyPicture, context.hasPictureField);
}

void applyViewRules(const MenuContext &context, CommandStates &states)
{
    if (context.mode == WindowMode::Design) {
        setAll(states, kQueryItems, false);
        setAll(states, {Command::ViewQueryEdit, Command::ViewPicture}, false);
        setAll(states,
               {Command::ViewFilterSelection, Command::ViewFilterExcluding, Command::ViewShowAll},
               false);
        return;
    }
    const bool queryShown = context.mode == WindowMode::QueryRecord;
    states.setEnabled(Command::ViewStop, context.midiPlaying);
    states.setEnabled(Command::ViewPlay,
                      context.hasPictureField && !queryShown && context.soundPlayable);
    states.setEnabled(Command::ViewQueryEdit, !queryShown);
    setAll(states, kQueryItems, queryShown);
    states.setEnabled(Command::ViewPicture, context.hasPictureField && !queryShown);
    // The two filters compare rows with the current cell, so they need the table and not the form.
    setAll(states, {Command::ViewFilterSelection, Command::ViewFilterExcluding},
           context.tableShown && !queryShown);
    states.setEnabled(Command::ViewShowAll, context.queryApplied && !queryShown);
}

void applyDesignRules(const MenuContext &context, CommandStates &states)
{
    // An Edit item set by the Design rules: this runs before the mode test, so EditLock becomes
    // enabled in each mode.
    states.setEnabled(Command::EditLock, true);
    if (context.mode != WindowMode::Design) {
        setAll(states, kDesignItems, false);
        return;
    }
    // The order matters: DesignDraw is in the list, and the next call gives it the opposite state.
    // With a selection rectangle DesignDraw is the one enabled item of the list, and without one
    // it is the one disabled item.
    setAll(states, kDesignItems, !context.selectionRectangle);
    states.setEnabled(Command::DesignDraw, context.selectionRectangle);
    if (!context.selectionRectangle)
        states.setChecked(Command::DesignGrid, context.snapToGrid);
}

void applyGridSizeRules(const MenuContext &context, CommandStates &states)
{
    // Comparing floats for equality holds here because the three sizes are powers of two, which a
    // float stores exactly. A size other than these leaves the three items unchecked.
    states.setChecked(Command::DesignGridSize1, context.gridSize == 0.25f);
    states.setChecked(Command::DesignGridSize2, context.gridSize == 0.125f);
    states.setChecked(Command::DesignGridSize3, context.gridSize == 0.0625f);
}

bool hasFormats(FieldType type)
{
    return traitsOf(type).hasFormats;
}

void applyFieldRules(const MenuContext &context, CommandStates &states)
{
    // A field is taken as selected when its prompt is the current object; a label, box or picture
    // turns the field items off.
    const bool fieldSelected = context.currentObjectKind == ObjectKind::Prompt;
    setAll(states, {Command::FieldSettings, Command::FieldAdd, Command::FieldDelete},
           fieldSelected);
    states.setEnabled(Command::FieldFormatMenu,
                      fieldSelected && hasFormats(context.currentFieldType));
}

void applyFieldFormatRules(const MenuContext &context, CommandStates &states)
{
    constexpr std::array items = {Command::FieldFormat1, Command::FieldFormat2,
                                  Command::FieldFormat3, Command::FieldFormat4,
                                  Command::FieldFormat5};
    // Formats count from 1 and the array from 0: format 3 checks items[2], which is FieldFormat3,
    // and clears the other four. A format outside 1 to 5 clears them all.
    for (std::size_t k = 0; k < items.size(); ++k)
        states.setChecked(items[k], context.currentFormat == int(k) + 1);
}

void applyTextRules(const MenuContext &context, CommandStates &states)
{
    const bool hasText = context.currentObjectKind == ObjectKind::Prompt ||
                         context.currentObjectKind == ObjectKind::Label;
    setAll(states,
           {Command::TextFonts, Command::TextBold, Command::TextItalic, Command::TextUnderline,
            Command::TextNormal},
           hasText);
    states.setChecked(Command::TextBold, context.bold);
    states.setChecked(Command::TextItalic, context.italic);
    states.setChecked(Command::TextUnderline, context.underline);
    states.setChecked(Command::TextNormal, !context.bold && !context.italic && !context.underline);
}

bool endsWithSound(std::string_view value)
{
    // Upper case first, so "song.mid" matches as "SONG.MID". The extension has to be the very end
    // of the value.
    const std::string upper = toUpperCp1252(value);
    return upper.ends_with(".MID") || upper.ends_with(".WAV");
}

} // namespace

CommandStates startupCommandStates()
{
    CommandStates states;
    setAll(states,
           {Command::EditDate, Command::EditCopyPicture, Command::ViewPlay, Command::ViewStop,
            Command::ViewFilterSelection, Command::ViewFilterExcluding, Command::ViewShowAll},
           false);
    states.setChecked(Command::DesignGridSize2, true);
    return states;
}

bool isCopiedRecord(std::string_view clipboardText)
{
    return canPasteRecord(clipboardText);
}

MenuContext menuContext(const Document &doc, WindowMode mode, ObjectKind currentObjectKind,
                        int currentField, int currentLabel)
{
    MenuContext context;
    context.mode = mode;
    context.currentObjectKind = currentObjectKind;
    // The inner max keeps the upper bound at 1 or more, because std::clamp is undefined when it
    // lies below the lower bound. With 4 fields, 0 becomes 1 and 9 becomes 4; with no fields the
    // number is 1 and the test below skips the field's type and format.
    const int fieldNumber = std::clamp(currentField, 1, std::max(1, fieldCount(doc)));
    if (fieldCount(doc) > 0) {
        context.currentFieldType = field(doc, fieldNumber).type;
        context.currentFormat = field(doc, fieldNumber).format;
    }
    context.hasFormulaField = formulaCount(doc) > 0;
    context.queryApplied = doc.query.applied;
    context.hasPictureField = poolUsed(doc, EditorPool::Picture) > 0;
    context.snapToGrid = doc.snapToGrid;
    context.gridSize = doc.gridSize;
    // Labels are numbered from 1. A label number out of range, and an object of another kind, fall
    // back to the prompt of the current field.
    const FontSpec &font =
        (currentObjectKind == ObjectKind::Label && currentLabel >= 1 && currentLabel <= kMaxLabels)
            ? doc.labels[std::size_t(currentLabel)].font
            : doc.prompts[std::size_t(fieldNumber)].font;
    context.bold = font.bold;
    context.italic = font.italic;
    context.underline = font.underline;
    if (context.hasPictureField && mode == WindowMode::Data) {
        const int pictureField = fieldOfSlot(doc, EditorPool::Picture, 1);
        // The value is asked for just when the record number is within the document; otherwise
        // soundPlayable stays false and Play is disabled.
        if (pictureField > 0 && doc.currentRecord >= 1 && doc.currentRecord <= recordCount(doc))
            context.soundPlayable = endsWithSound(value(doc, doc.currentRecord, pictureField));
    }
    return context;
}

void applyMenuRules(Menu menu, const MenuContext &context, CommandStates &states)
{
    switch (menu) {
    case Menu::File: applyFileRules(context, states); break;
    case Menu::Edit: applyEditRules(context, states); break;
    case Menu::View: applyViewRules(context, states); break;
    case Menu::Design: applyDesignRules(context, states); break;
    case Menu::GridSize: applyGridSizeRules(context, states); break;
    case Menu::Field: applyFieldRules(context, states); break;
    case Menu::FieldFormat: applyFieldFormatRules(context, states); break;
    case Menu::Text: applyTextRules(context, states); break;
    // No rule touches the Help items, so they keep their start-up state.
    case Menu::Help: break;
    }
}

std::array<std::string, 5> fieldFormatCaptions(FieldType type,
                                               const std::array<std::string, 5> &dateCaptions)
{
    switch (type) {
    case FieldType::Date: return dateCaptions;
    case FieldType::Picture:
        return {"Small Size   ", "Medium-Small ", "Medium       ", "Medium-Large ",
                "Large        "};
    // Every type but Date and Picture gets these, whether it has formats or not; applyFieldRules
    // decides if the submenu is enabled.
    default: return {"Currency     ", "Fixed", "Leading Zeros", "Commas", "Incremental"};
    }
}

} // namespace dorvane
