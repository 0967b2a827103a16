#pragma once

#include "common/Message.h"
#include "common/Outcome.h"
#include "document/Document.h"

#include <optional>
#include <string>
#include <vector>

namespace dorvane {

/// Why the change-type check runs.
enum class ChangeTypeMode {
    Deletion = 0,   ///< the field is being deleted
    TypeChange = 1, ///< the field description dialog changes the type
};

/// The text the field box shows in design view: trimmed name, ": " and the type word.
std::string fieldBoxText(const FieldDef &def);

/// The question the change-type check asks before data of the old type is erased, if any
/// (List, Note, Formula and Data List fields); none in TypeChange mode when the type stays.
std::optional<Message> changeTypeQuestion(FieldType oldType, FieldType newType,
                                          ChangeTypeMode mode);

/// How many records' values of field i a change from its type to newType clears or alters:
/// the value of the current record, when the old type's data is cleared and it holds any.
int valuesChangedByType(const Document &doc, int i, FieldType newType);

/// The question asked before a type change clears or alters stored values that no question of
/// the old type asks about: names the field and how many records' values change. None when no
/// value changes.
std::optional<Message> changedValuesQuestion(const Document &doc, int i, FieldType newType);

/// Carries out the change-type check's effects for field i leaving its old type: the value in
/// the current record cleared (Numeric, List, Note, Picture, Data List), the choice list
/// dropped (List, Data List), the formula erased (Formula), the format code reset (Character,
/// Date, Picture). Slots need no work: they follow field order. Marks the document changed
/// when data was cleared.
void applyChangeType(Document &doc, int i, FieldType oldType);

/// The pool refusal for choosing a type for field i: the other fields already fill the pool.
std::optional<Message> poolRefusal(const Document &doc, int i, FieldType type);

/// Working state of the field description dialog: copies of the definition that "&Okay"
/// stores and "&Cancel" drops.
struct FieldDescription
{
    int field = 0; ///< the current field
    FieldType oldType = FieldType::Character;
    FieldType type = FieldType::Character; ///< the selected option
    int format = 0;
    int digits = 0;
    std::string name;                   ///< TextFieldName as typed
    std::string tabText;                ///< LabelFieldLength: decimal text with a leading space
    std::string formula;                ///< TextFormula
    std::vector<std::string> fieldList; ///< Combo1 entries
    int fieldListSelection = -1;        ///< selected Combo1 entry, -1 for none
    bool formulaEditorEnabled = false;
};

/// Opens the dialog for field i.
FieldDescription openFieldDescription(const Document &doc, int i);

/// An option button of the type group was clicked. On a refusal the Character option is
/// selected and the pool message comes back.
std::optional<Message> chooseFieldType(const Document &doc, FieldDescription &dialog,
                                       FieldType type);

/// The tab-order spin button: down (-1) lowers the number while above 1, up (+1) raises it
/// while below N.
void spinTabOrder(const Document &doc, FieldDescription &dialog, int direction);

/// "&Okay" with the answers given so far to its question. Done: the definition is stored and
/// the dialog closes. Refused: the notices to show, the dialog stays open (a refused name is
/// reset in dialog.name). Ask: the change-type question, or when the old type has none and
/// values would change, the question of changedValuesQuestion. Cancelled: the type change was
/// not confirmed; the old type is selected again and the dialog stays open.
Outcome okayFieldDescription(Document &doc, FieldDescription &dialog,
                             const std::vector<MessageAnswer> &answers = {});

/// Delete Field with the answers given so far to its questions (the deletion question, then
/// the change-type question of the field's type). Done: the field is gone, the following
/// fields moved down with everything they have, its value removed from every record, and
/// currentField names the field now current. Beep: the document has one field only.
Outcome deleteField(Document &doc, int i, int &currentField,
                    const std::vector<MessageAnswer> &answers = {});

} // namespace dorvane
