/*
 * Holds the behaviour of the conditions dialog apart from its window. Opening copies the stored
 * conditions into a state, the edits change that state, and Okay checks it and writes it back
 * along with the marker in record 0. The exception is choosing "Don't Use", which changes the
 * stored condition and the query value at once, before Okay.
 */
#include "query/ConditionsDialogModel.h"

#include "common/Charset.h"

namespace dorvane {
namespace {

bool hasListEditor(const Document &doc, int i)
{
    return isListType(field(doc, i).type);
}

} // namespace

ConditionsDialogState openConditionsDialog(const Document &doc, const QueryConditions &conditions,
                                           int i)
{
    ConditionsDialogState state;
    state.field = i;
    state.fieldName = std::string(trimSpaces(field(doc, i).name));
    const FieldConditions &stored = conditions.of(i);
    for (std::size_t row = 0; row < 3; ++row) {
        state.operatorPositions[row] = positionOfOperator(stored.conditions[row].op);
        state.searchTexts[row] = stored.conditions[row].search;
    }
    state.connectors = stored.connectors;
    return state;
}

FieldBoxChange chooseOperator(ConditionsDialogState &state, int row, int position, Document &doc,
                              QueryConditions &conditions)
{
    const auto r = static_cast<std::size_t>(row);
    // at() throws for a row outside 0..2, which also covers the unchecked accesses below.
    state.operatorPositions.at(r) = position;
    if (position != 0) {
        state.changed = true;
        return FieldBoxChange::None;
    }
    // The row is emptied in the state and in the stored conditions together, so closing the dialog
    // without Okay does not bring it back. The other rows keep their contents, and Okay writes the
    // marker again if one of them is in use.
    state.searchTexts[r].clear();
    conditions.of(state.field).conditions[r] = {};
    setValue(doc, 0, state.field, "");
    return hasListEditor(doc, state.field) ? FieldBoxChange::Disable : FieldBoxChange::None;
}

void editSearchText(ConditionsDialogState &state, int row, std::string text)
{
    state.searchTexts.at(static_cast<std::size_t>(row)) = std::move(text);
    state.changed = true;
}

void toggleConnector(ConditionsDialogState &state, int k)
{
    Connector &connector = state.connectors.at(static_cast<std::size_t>(k));
    connector = connector == Connector::And ? Connector::Or : Connector::And;
    state.changed = true;
}

ConditionsOkayResult pressConditionsOkay(ConditionsDialogState &state, Document &doc,
                                         QueryConditions &conditions)
{
    ConditionsOkayResult result;
    int missing = 0;
    for (int row = 0; row < 3; ++row) {
        const auto r = static_cast<std::size_t>(row);
        // A later row overwrites an earlier one: if rows 1 and 3 both lack their text, the message
        // names Condition 3 and that row is reset.
        if (needsSearchString(operatorAtPosition(state.operatorPositions[r])) &&
            state.searchTexts[r].empty())
            missing = row + 1;
    }
    // Returning here keeps the rows from being stored until the check passes; the other rows
    // remain in the state as typed.
    if (missing > 0) {
        result.message =
            keyedNotice("Condition %1 Requires a search string!", {std::to_string(missing)});
        // Resetting the list to "Don't Use" runs its change handler, as choosing it would.
        result.fieldBox = chooseOperator(state, missing - 1, 0, doc, conditions);
        return result;
    }
    FieldConditions &stored = conditions.of(state.field);
    bool anyUsed = false;
    for (std::size_t r = 0; r < 3; ++r) {
        const ConditionOperator op = operatorAtPosition(state.operatorPositions[r]);
        // An unused row is stored as a default Condition, so text left in its box is not kept.
        stored.conditions[r] =
            op == ConditionOperator::NotUsed ? Condition{} : Condition{op, state.searchTexts[r]};
        anyUsed = anyUsed || op != ConditionOperator::NotUsed;
    }
    stored.connectors = state.connectors;
    // Without a used row the query value is left as it is, and may be a plain value typed by the
    // user.
    if (anyUsed) {
        setValue(doc, 0, state.field, kConditionMarker);
        if (hasListEditor(doc, state.field))
            result.fieldBox = FieldBoxChange::Enable;
    }
    return result;
}

} // namespace dorvane
