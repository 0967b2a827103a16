#pragma once

#include "common/Message.h"
#include "document/Document.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace dorvane {

/// The three modes of the digits dialog.
enum class DigitsMode {
    Decimals, ///< "How many digits to the right of the decimal?"
    Zeros,    ///< "How Many Leading Zeros?"
    Start,    ///< "Start Increment at what value?"
};

/// One entry of the Field Format submenu.
struct FormatMenuItem
{
    std::string caption;
    bool checked = false;
};

/// The Field Format submenu for a Numeric or Formula field: the five captions, the item of the
/// field's format code checked.
std::vector<FormatMenuItem> numberFormatMenu(const FieldDef &def);

/// What choosing Field Format item k leads to.
struct FormatChoice
{
    std::optional<Message> refusal;  ///< "A Formula Field cannot be made incremental."
    std::vector<DigitsMode> dialogs; ///< the digits dialogs to run, in order
};

/// True for the types whose Field Format submenu is enabled: Numeric, Formula, Date, Picture.
bool hasFieldFormats(FieldType type);

/// Chooses Field Format item k (1..5) for field i: sets the format code (not for an
/// Incremental Formula field, which is refused) and names the digits dialogs to run. Date and
/// Picture fields only take the code; other types have no such items and stay as they are.
/// Marks the document changed.
FormatChoice chooseFieldFormat(Document &doc, int i, int k);

/// The digits dialog as it opens.
struct DigitsChoice
{
    DigitsMode mode = DigitsMode::Decimals;
    std::string question;
    std::vector<std::string> optionCaptions; ///< option 0, then 1..10 in the digit modes
    bool option0Enabled = true;
    int selected = 0;              ///< the option of the current digit count
    bool incrementEnabled = false; ///< TextIncrement
    std::string incrementText;
    bool cancelEnabled = true;
    int extraHeight = 0; ///< twips the dialog and its buttons move down by
};

/// Opens the digits dialog in a mode for a digit count and an increment start.
DigitsChoice openDigitsDialog(DigitsMode mode, int digits, std::int32_t incrementStart);

/// "&Okay" of the digits dialog for field i: the chosen option becomes the digit count in the
/// digit modes, the number read from the text box the increment start in start mode.
void applyDigitsDialog(Document &doc, int i, const DigitsChoice &dialog);

/// Incremental numbering: the value an Incremental field gets in record r ("increment start +
/// r - 1" as integer text with its sign place).
std::string incrementalValue(const FieldDef &def, int r);

} // namespace dorvane
