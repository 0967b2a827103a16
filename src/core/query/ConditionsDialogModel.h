#pragma once

#include "common/Message.h"
#include "document/Document.h"
#include "query/Conditions.h"

#include <array>
#include <optional>
#include <string>

namespace dorvane {

/// What the query conditions dialog shows for one field: three rows and two connectors.
struct ConditionsDialogState
{
    int field = 0;                          ///< the field whose conditions are edited
    std::string fieldName;                  ///< shown in the three name labels
    std::array<int, 3> operatorPositions{}; ///< selected entry of each operator list, 0..8
    std::array<std::string, 3> searchTexts; ///< the three text boxes
    std::array<Connector, 2> connectors{Connector::And, Connector::And};
    bool changed = false;
};

/// What the window does with the field's box after a dialog action (List and Data List
/// fields show the condition marker in their box over the list editor).
enum class FieldBoxChange { None, Disable, Enable };

/// Result of "&Okay".
struct ConditionsOkayResult
{
    std::optional<Message> message; ///< set when a row lacks its search string; dialog stays open
    FieldBoxChange fieldBox = FieldBoxChange::None;
};

/// Opening the dialog for field i: the stored conditions as the rows show them.
ConditionsDialogState openConditionsDialog(const Document &doc, const QueryConditions &conditions,
                                           int i);

/// Choosing an operator list entry in a row (0..2). "Don't Use" takes effect at once: the row,
/// the stored condition and the field's query value are cleared.
FieldBoxChange chooseOperator(ConditionsDialogState &state, int row, int position, Document &doc,
                              QueryConditions &conditions);

/// Typing into a row's text box.
void editSearchText(ConditionsDialogState &state, int row, std::string text);

/// Clicking connector k (0 or 1) toggles it between "And" and "Or".
void toggleConnector(ConditionsDialogState &state, int k);

/// "&Okay": checks the search strings, stores the rows and writes the condition marker.
ConditionsOkayResult pressConditionsOkay(ConditionsDialogState &state, Document &doc,
                                         QueryConditions &conditions);

} // namespace dorvane
