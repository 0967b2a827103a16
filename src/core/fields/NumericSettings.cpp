/*
 * Handles the format code, digit count and increment start of a field. chooseFieldFormat stores
 * the code and names the dialogs to run; for each, openDigitsDialog builds the opening state and
 * applyDigitsDialog writes the answer to the field. incrementalValue then derives a record's
 * number from the stored start.
 */
#include "fields/NumericSettings.h"

#include "formats/Formats.h"
#include "formats/NumberText.h"

#include <cmath>

namespace dorvane {
namespace {

bool isNumberStyled(FieldType type)
{
    return type == FieldType::Numeric || type == FieldType::Formula;
}

} // namespace

bool hasFieldFormats(FieldType type)
{
    return isNumberStyled(type) || type == FieldType::Date || type == FieldType::Picture;
}

std::vector<FormatMenuItem> numberFormatMenu(const FieldDef &def)
{
    std::vector<FormatMenuItem> items;
    for (int k = 1; k <= 5; ++k)
        items.push_back({std::string(numberFormatCaption(k)), def.format == k});
    return items;
}

FormatChoice chooseFieldFormat(Document &doc, int i, int k)
{
    FormatChoice choice;
    FieldDef &def = field(doc, i);
    if (k < 1 || k > 5 || !hasFieldFormats(def.type))
        return choice;
    // Refused before the code is stored, so the field keeps its format and the document is not
    // marked changed.
    if (k == 5 && def.type == FieldType::Formula) {
        choice.refusal = notice("A Formula Field cannot be made incremental.");
        return choice;
    }
    def.format = k;
    doc.changed = true;
    if (!isNumberStyled(def.type))
        return choice;
    switch (k) {
    case 2:
    case 4: choice.dialogs = {DigitsMode::Decimals}; break;
    case 3: choice.dialogs = {DigitsMode::Zeros}; break;
    // Two dialogs run for this format, the start value before the leading zeros.
    case 5: choice.dialogs = {DigitsMode::Start, DigitsMode::Zeros}; break;
    default: break;
    }
    return choice;
}

DigitsChoice openDigitsDialog(DigitsMode mode, int digits, std::int32_t incrementStart)
{
    DigitsChoice dialog;
    dialog.mode = mode;
    if (mode == DigitsMode::Start) {
        dialog.question = "\r\nStart Increment at what value?";
        dialog.optionCaptions = {" 0 digits."};
        dialog.option0Enabled = false;
        dialog.selected = -1;
        dialog.incrementEnabled = true;
        dialog.incrementText = std::to_string(incrementStart);
        // A start of 0 opens with "1" proposed and Cancel disabled.
        if (incrementStart == 0) {
            dialog.incrementText = "1";
            dialog.cancelEnabled = false;
        }
        return dialog;
    }
    const bool decimals = mode == DigitsMode::Decimals;
    dialog.question =
        decimals ? "How many digits to the right of the decimal?" : "\r\nHow Many Leading Zeros?";
    dialog.optionCaptions.push_back(decimals ? " 0 digits." : " 0 zeros.");
    for (int k = 1; k <= 10; ++k)
        dialog.optionCaptions.push_back(" " + std::to_string(k));
    // A count outside 0..10 opens with no option selected; if it stays so, applyDigitsDialog keeps
    // the field's digits.
    dialog.selected = digits >= 0 && digits <= 10 ? digits : -1;
    dialog.extraHeight = 1500;
    return dialog;
}

void applyDigitsDialog(Document &doc, int i, const DigitsChoice &dialog)
{
    FieldDef &def = field(doc, i);
    if (dialog.mode == DigitsMode::Start) {
        const double start = textToNumber(dialog.incrementText);
        // A number that is not finite is stored as 0 and never reaches the rounding.
        def.incrementStart = std::isfinite(start) ? roundToInt32(start) : 0;
    } else if (dialog.selected >= 0 && dialog.selected <= 10) {
        def.digits = dialog.selected;
    }
    doc.changed = true;
}

std::string incrementalValue(const FieldDef &def, int r)
{
    // Widened before adding, so a start near the 32-bit limit does not overflow. Record 1 gets the
    // start itself: a start of 100 gives 102 in record 3.
    return integerToText(static_cast<long long>(def.incrementStart) + r - 1);
}

} // namespace dorvane
