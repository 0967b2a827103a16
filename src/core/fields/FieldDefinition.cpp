/*
 * Edits or deletes one field of a document, asking before data is lost. openFieldDescription
 * copies the field into a dialog value, which chooseFieldType and spinTabOrder alter; the document
 * changes only when okayFieldDescription has accepted everything. A question is returned as the
 * outcome, and the caller repeats the same call with the answers so far, so each call runs its
 * checks from the start and writes only after the last answer. Tab numbers are held both in the
 * field definition and in its box, and the two must be changed together.
 */
#include "fields/FieldDefinition.h"

#include "common/Charset.h"
#include "fields/FormulaLanguage.h"
#include "formats/NumberText.h"

#include <cmath>

namespace dorvane {
namespace {

// Compares ASCII ranges instead of using isalnum, so the locale has no influence and accented
// letters are refused.
bool isNameCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The noun and the data word of the confirmations, by the old type.
struct ErasedData
{
    std::string_view noun;
    std::string_view data;
};

// An empty noun in the traits marks a type that can be left without this question.
std::optional<ErasedData> erasedDataOf(FieldType type)
{
    const FieldTypeTraits &traits = traitsOf(type);
    if (traits.changeNoun.empty())
        return std::nullopt;
    return ErasedData{traits.changeNoun, traits.changeErases};
}

std::string_view poolMessage(EditorPool pool)
{
    switch (pool) {
    case EditorPool::Numeric: return "Only 15 Numeric Fields are allowed in Dorvane.";
    case EditorPool::List: return "Only 10 List and Data List Fields are allowed in Dorvane.";
    case EditorPool::Note: return "Only 3 Note Fields are allowed in Dorvane.";
    case EditorPool::Picture: return "Only 1 Picture Field is allowed in Dorvane.";
    case EditorPool::None: break;
    }
    return {};
}

// Format and digits go to the type's defaults even when the type is the one already chosen, so the
// field's own settings drop out of the dialog. The field list is rebuilt only for a formula; for
// other types the old list stays behind the disabled editor.
void selectType(const Document &doc, FieldDescription &dialog, FieldType type)
{
    dialog.type = type;
    dialog.format = traitsOf(type).defaultFormat;
    dialog.digits = traitsOf(type).defaultDigits;
    dialog.formulaEditorEnabled = type == FieldType::Formula;
    if (type == FieldType::Formula) {
        dialog.fieldList = formulaFieldList(doc, dialog.field);
        dialog.fieldListSelection = dialog.fieldList.empty() ? -1 : 0;
    }
}

Message nameMessage(std::string text)
{
    return notice(std::move(text));
}

// Whether leaving the type clears the field's value in the current record.
bool clearsValue(FieldType oldType)
{
    return traitsOf(oldType).changeClearsValue;
}

// Text that gives no finite number counts as 0, which lies below the first tab number and so is
// never taken as a wish. The test comes before the rounding, so infinity and NaN don't reach the
// integer conversion.
int tabNumberOf(std::string_view text)
{
    const double number = textToNumber(text);
    return std::isfinite(number) ? roundToInt32(number) : 0;
}

} // namespace

std::string fieldBoxText(const FieldDef &def)
{
    return std::string(trimSpaces(def.name)) + ": " + std::string(typeWord(def.type));
}

std::optional<Message> changeTypeQuestion(FieldType oldType, FieldType newType, ChangeTypeMode mode)
{
    // A deletion passes the same type twice, so equal types end the matter only for a type change.
    if (mode == ChangeTypeMode::TypeChange && oldType == newType)
        return std::nullopt;
    const auto erased = erasedDataOf(oldType);
    if (!erased)
        return std::nullopt;
    const bool deleting = mode == ChangeTypeMode::Deletion;
    std::string text = std::string(deleting ? "Deleting a " : "Changing a ") +
                       std::string(erased->noun) + " will " + std::string(erased->data) +
                       ".  Are you sure you want to " +
                       (deleting ? "delete this field?" : "change this field type?");
    return question(std::move(text), MessageButtons::OkCancel, 2,
                    deleting ? "Delete Field" : "Field Description");
}

// Counts what applyChangeType would erase, which is the value in the current record alone, so the
// result is 0 or 1. A field number or current record out of range gives 0, and so does an
// unchanged type.
int valuesChangedByType(const Document &doc, int i, FieldType newType)
{
    if (i < 1 || i > fieldCount(doc) || field(doc, i).type == newType)
        return 0;
    const int r = doc.currentRecord;
    if (!clearsValue(field(doc, i).type) || r < 0 || r >= static_cast<int>(doc.records.size()))
        return 0;
    return value(doc, r, i).empty() ? 0 : 1;
}

std::optional<Message> changedValuesQuestion(const Document &doc, int i, FieldType newType)
{
    const int count = valuesChangedByType(doc, i, newType);
    if (count == 0)
        return std::nullopt;
    // The new type's word is part of the key, so that a translation can name the type in its
    // own words; the field's name and the count are put in.
    std::string key = "Changing the type of the field %1 to " + std::string(typeWord(newType)) +
                      " will erase its value in %2" + (count == 1 ? " record" : " records") +
                      ".  Are you sure you want to change this field type?";
    return keyedQuestion(std::move(key),
                         {std::string(trimSpaces(field(doc, i).name)), std::to_string(count)},
                         MessageButtons::OkCancel, 2);
}

// Drops what belonged to the old type. It goes by oldType and leaves def.type alone, so the caller
// stores the new type itself, or removes the field.
void applyChangeType(Document &doc, int i, FieldType oldType)
{
    FieldDef &def = field(doc, i);
    const bool clearValue = clearsValue(oldType);
    switch (oldType) {
    case FieldType::Character:
    case FieldType::Date: def.format = 0; break;
    case FieldType::Numeric:
    case FieldType::Note: break;
    case FieldType::List:
    case FieldType::DataList: def.choices.clear(); break;
    case FieldType::Picture: def.format = 0; break;
    case FieldType::Formula: def.formula.clear(); break;
    }
    if (clearValue) {
        // Only the current record's value is emptied; the other records are not touched here.
        setValue(doc, doc.currentRecord, i, "");
        doc.changed = true;
    }
}

std::optional<Message> poolRefusal(const Document &doc, int i, FieldType type)
{
    const EditorPool pool = poolOf(type);
    if (pool == EditorPool::None)
        return std::nullopt;
    int others = 0;
    for (int k = 1; k <= fieldCount(doc); ++k) {
        // The field itself isn't counted, so it can keep or choose again a type whose pool is
        // full. With a capacity of 15, 14 others let it through and 15 refuse it.
        if (k != i && poolOf(field(doc, k).type) == pool)
            ++others;
    }
    if (others < poolCapacity(pool))
        return std::nullopt;
    return notice(std::string(poolMessage(pool)));
}

FieldDescription openFieldDescription(const Document &doc, int i)
{
    const FieldDef &def = field(doc, i);
    FieldDescription dialog;
    dialog.field = i;
    dialog.oldType = def.type;
    dialog.type = def.type;
    dialog.format = def.format;
    dialog.digits = def.digits;
    dialog.name = std::string(trimSpaces(def.name));
    dialog.tabText = integerToText(def.tabOrder);
    if (def.type == FieldType::Formula) {
        // The space added after the formula is trimmed off again in okayFieldDescription; an empty
        // formula gets none.
        if (!def.formula.empty())
            dialog.formula = def.formula + " ";
        dialog.fieldList = formulaFieldList(doc, i);
        dialog.fieldListSelection = dialog.fieldList.empty() ? -1 : 0;
        dialog.formulaEditorEnabled = true;
    }
    return dialog;
}

std::optional<Message> chooseFieldType(const Document &doc, FieldDescription &dialog,
                                       FieldType type)
{
    // A refused type leaves the dialog on Character with that type's defaults, not on the type
    // chosen before.
    if (auto refusal = poolRefusal(doc, dialog.field, type)) {
        selectType(doc, dialog, FieldType::Character);
        return refusal;
    }
    selectType(doc, dialog, type);
    return std::nullopt;
}

// Steps stop at 1 and at the number of fields, but a typed number outside that range is not pulled
// in at once. With 5 fields, 9 steps down to 8 and doesn't step up; unreadable text counts as 0
// and steps up to 1.
void spinTabOrder(const Document &doc, FieldDescription &dialog, int direction)
{
    const int number = tabNumberOf(dialog.tabText);
    if (direction < 0 && number > 1)
        dialog.tabText = integerToText(number - 1);
    else if (direction > 0 && number < fieldCount(doc))
        dialog.tabText = integerToText(number + 1);
}

Outcome okayFieldDescription(Document &doc, FieldDescription &dialog,
                             const std::vector<MessageAnswer> &answers)
{
    const int i = dialog.field;
    FieldDef &def = field(doc, i);
    const std::string_view trimmed = trimSpaces(dialog.name);
    // Puts the stored name back into the dialog. That overwrites the text the view trimmed points
    // into, so the outcome has to be returned straight away.
    const auto refuseName = [&](std::string text) {
        dialog.name = std::string(trimSpaces(def.name));
        return Outcome::refused({nameMessage(std::move(text))});
    };
    if (trimmed.empty() || trimmed.size() > static_cast<std::size_t>(kMaxNameLength))
        return refuseName("Invalid Name.  Name Must Be Between 1 And 20 Characters In Length.");
    for (std::size_t k = 0; k < trimmed.size(); ++k) {
        if (!isNameCharacter(dialog.name[k]))
            return refuseName("Invalid Name.  You Can Only Use Upper And Lower Case Alphebetic "
                              "Characters, Numbers And The Underscore For Your Field Name.");
    }
    for (int k = 1; k <= fieldCount(doc); ++k) {
        // The field's own number is skipped, so an unchanged name passes. The comparison is exact,
        // so names that differ only in case count as different.
        if (k != i && trimSpaces(field(doc, k).name) == trimmed)
            return refuseName("That Field Name Already Exists!");
    }

    // A declined question restores the type, format and digits from the field but leaves the typed
    // name, tab number and formula in the dialog.
    const auto keepOldType = [&] {
        dialog.type = dialog.oldType;
        dialog.format = def.format;
        dialog.digits = def.digits;
        dialog.formulaEditorEnabled = dialog.oldType == FieldType::Formula;
        if (dialog.formulaEditorEnabled) {
            dialog.fieldList = formulaFieldList(doc, i);
            dialog.fieldListSelection = dialog.fieldList.empty() ? -1 : 0;
        }
        return Outcome::cancelled();
    };
    // This question and the one about changed values exclude each other, so a run asks at most one
    // and answers.front() can serve both.
    const bool typeQuestion =
        changeTypeQuestion(dialog.oldType, dialog.type, ChangeTypeMode::TypeChange).has_value();
    if (typeQuestion) {
        if (answers.empty())
            return Outcome::ask(
                *changeTypeQuestion(dialog.oldType, dialog.type, ChangeTypeMode::TypeChange));
        if (answers.front() != MessageAnswer::Ok)
            return keepOldType();
    }

    // The formula is checked before anything is erased, so that a refused formula leaves the
    // field exactly as it was.
    std::string formula;
    std::vector<Message> notices;
    if (dialog.type == FieldType::Formula) {
        std::string typed = dialog.formula;
        dropReserved(typed);
        formula = std::string(trimSpaces(typed));
        FormulaValidation validation = validateFormula(doc, i, formula);
        if (!validation.accepted())
            return Outcome::refused(std::move(validation.messages));
        // An accepted formula can still bring messages, which go out with the final outcome. If
        // the question below is asked first, they are dropped, and the repeated call gathers them
        // anew.
        notices = std::move(validation.messages);
    }

    // Values the old type's question did not speak of are erased only once the user agrees,
    // after the formula was accepted.
    if (!typeQuestion) {
        if (auto confirm = changedValuesQuestion(doc, i, dialog.type)) {
            if (answers.empty())
                return Outcome::ask(std::move(*confirm));
            if (answers.front() != MessageAnswer::Ok)
                return keepOldType();
        }
    }
    // Has to run before the new values are stored: for an old Character, Date or Picture field it
    // sets def.format to 0, which would wipe out the format chosen in the dialog.
    if (dialog.type != dialog.oldType)
        applyChangeType(doc, i, dialog.oldType);
    def.name = std::string(trimmed);
    def.type = dialog.type;
    def.format = dialog.format;
    def.digits = dialog.digits;
    if (dialog.type == FieldType::Formula)
        def.formula = formula;
    else
        def.formula.clear();
    if (poolOf(def.type) != EditorPool::List)
        def.choices.clear();

    const int wanted = tabNumberOf(dialog.tabText);
    // The field that holds the wanted number gets this field's old one, so no number is used
    // twice: going from 2 to 4 gives the holder of 4 the 2. A number outside 1..N is ignored
    // without a message.
    if (wanted != def.tabOrder && wanted >= 1 && wanted <= fieldCount(doc)) {
        for (int k = 1; k <= fieldCount(doc); ++k) {
            if (k != i && field(doc, k).tabOrder == wanted) {
                field(doc, k).tabOrder = def.tabOrder;
                doc.fieldBoxes[static_cast<std::size_t>(k)].tabOrder = def.tabOrder;
            }
        }
        // Set after the loop, which still needs the old number to hand it on.
        def.tabOrder = wanted;
        doc.fieldBoxes[static_cast<std::size_t>(i)].tabOrder = wanted;
    }
    doc.changed = true;
    Outcome outcome;
    outcome.messages = std::move(notices);
    return outcome;
}

Outcome deleteField(Document &doc, int i, int &currentField,
                    const std::vector<MessageAnswer> &answers)
{
    const int n = fieldCount(doc);
    // A document keeps at least one field, so deleting the only one just beeps.
    if (n <= 1 || i < 1 || i > n)
        return Outcome::beep();
    if (answers.empty())
        return Outcome::ask(question("Delete This Field From The Database?  Are you sure?",
                                     MessageButtons::OkCancel, 2, "Delete Field"));
    if (answers[0] != MessageAnswer::Ok)
        return Outcome::cancelled();
    const FieldType type = field(doc, i).type;
    // The second question comes only for types whose traits name data to lose, so a caller may
    // need one answer or two. With one answer given, the call ends here and nothing has been
    // changed yet.
    if (auto confirm = changeTypeQuestion(type, type, ChangeTypeMode::Deletion)) {
        if (answers.size() < 2)
            return Outcome::ask(std::move(*confirm));
        if (answers[1] != MessageAnswer::Ok)
            return Outcome::cancelled();
    }
    applyChangeType(doc, i, type);

    // Read now, because the erase below moves another field to number i or leaves none there.
    const int deletedTab = field(doc, i).tabOrder;
    // Prompts and boxes above i move down one place. With n = 5 and i = 2, entries 3, 4 and 5 go
    // to 2, 3 and 4, and entry 5 is left over as the freed slot.
    for (int k = i; k < n; ++k) {
        doc.prompts[static_cast<std::size_t>(k)] = doc.prompts[static_cast<std::size_t>(k + 1)];
        doc.fieldBoxes[static_cast<std::size_t>(k)] =
            doc.fieldBoxes[static_cast<std::size_t>(k + 1)];
    }
    Prompt &freedPrompt = doc.prompts[static_cast<std::size_t>(n)];
    FieldBox &freedBox = doc.fieldBoxes[static_cast<std::size_t>(n)];
    // After a shift the freed slot still has the look of the last field. When the last field
    // itself goes, nothing was shifted, so font and colours are taken from prompt 0 instead of
    // staying those of the deleted field.
    if (i == n) {
        const Prompt &model = doc.prompts[0];
        freedPrompt.font = model.font;
        freedPrompt.textColour = model.textColour;
        freedPrompt.backColour = model.backColour;
        freedBox.font = model.font;
        freedBox.textColour = model.textColour;
        freedBox.backColour = model.backColour;
    }
    freedPrompt.text = "Blank Prompt";
    freedBox.tabOrder = n;
    // doc.fields counts from 0, unlike prompts and fieldBoxes, hence i - 1.
    doc.fields.erase(doc.fields.begin() + (i - 1));

    // Tab numbers close the gap the field leaves, so that they stay the numbers 1..N that the
    // document files require (a gap would make the file reader reset the whole tab order).
    for (int k = 1; k < n; ++k) {
        FieldDef &def = field(doc, k);
        // Deleting tab 2 from 1, 2, 3, 4 leaves 1, 3, 4, which becomes 1, 2, 3.
        if (def.tabOrder > deletedTab)
            --def.tabOrder;
        doc.fieldBoxes[static_cast<std::size_t>(k)].tabOrder = def.tabOrder;
    }
    removeFieldValue(doc, i);
    // The number stays at i, which is now the field that followed; after deleting 5 of 5 it
    // becomes 4.
    currentField = i == n ? i - 1 : i;
    doc.changed = true;
    return Outcome::done();
}

} // namespace dorvane
