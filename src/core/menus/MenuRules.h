#pragma once

#include "document/Document.h"
#include "layout/Layout.h"
#include "menus/MenuCommand.h"

#include <array>
#include <string>
#include <string_view>

namespace dorvane {

/// Enabled state and check mark of one menu item.
struct CommandState
{
    bool enabled = true;
    bool checked = false;
    bool operator==(const CommandState &) const = default;
};

/// The states of all menu items, indexed by Command.
class CommandStates
{
public:
    CommandState &operator[](Command c) { return m_states[std::size_t(c)]; }
    const CommandState &operator[](Command c) const { return m_states[std::size_t(c)]; }
    void setEnabled(Command c, bool enabled) { (*this)[c].enabled = enabled; }
    void setChecked(Command c, bool checked) { (*this)[c].checked = checked; }

private:
    std::array<CommandState, kCommandCount> m_states{};
};

/// What the enabling rules look at when a menu opens.
struct MenuContext
{
    WindowMode mode = WindowMode::Design;
    ObjectKind currentObjectKind = ObjectKind::Prompt;
    FieldType currentFieldType = FieldType::Character;
    int currentFormat = 1;
    bool hasFormulaField = false;
    bool hasPictureField = false;
    bool clipboardHoldsRecord = false;
    bool selectionRectangle = false;
    bool snapToGrid = false;
    float gridSize = 0.125f;
    bool bold = false; ///< attributes of the current prompt, or else of the current label
    bool italic = false;
    bool underline = false;
    bool midiPlaying = false;
    bool soundPlayable = false; ///< the current record's Picture value has a ".MID" or ".WAV" part
    bool tableShown = false;    ///< the table of records stands in for the form
    bool queryApplied = false;  ///< the records shown are a query's or a filter's matches
};

/// The menu item states right after start-up.
CommandStates startupCommandStates();

/// True when clipboard text is a copied record, as Paste takes it (see canPasteRecord).
bool isCopiedRecord(std::string_view clipboardText);

/// The context of a document and the window's run-time values.
MenuContext menuContext(const Document &doc, WindowMode mode, ObjectKind currentObjectKind,
                        int currentField, int currentLabel);

/// Recomputes the items of a menu as it opens; items the rules do not mention keep their state.
void applyMenuRules(Menu menu, const MenuContext &context, CommandStates &states);

/// The captions of the five Field Format items for a field type; dateCaptions are today's date
/// in the five date styles.
std::array<std::string, 5> fieldFormatCaptions(FieldType type,
                                               const std::array<std::string, 5> &dateCaptions);

} // namespace dorvane
