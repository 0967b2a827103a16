#pragma once

#include "common/Message.h"
#include "document/Document.h"
#include "formats/Formats.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dorvane {

/// The run's list clipboard, filled by "C&opy This List" and read by "&Paste List".
struct ListClipboard
{
    std::vector<std::string> items;
};

/// A wall-clock moment for the insert buttons.
struct ClockTime
{
    Date date;
    int hour = 0;   ///< 0..23
    int minute = 0; ///< 0..59
};

/// The items of a Data List value (each item is followed by ITEM_SEP).
std::vector<std::string> dataListItems(std::string_view value);

/// A Data List value made of items, each followed by ITEM_SEP.
std::string dataListValue(const std::vector<std::string> &items);

/// "&Date" insert text: mm/dd/yyyy and one space.
std::string dateInsertText(const ClockTime &now);
/// "&Time" insert text: hh:mm AM or PM, and one space.
std::string timeInsertText(const ClockTime &now);
/// "Date/Ti&me" insert text: the date, ";  ", the time and two spaces.
std::string dateTimeInsertText(const ClockTime &now);

/// The list editor of a List or Data List field: the items being edited and what happened to
/// them, written back by close().
class ListEditor
{
public:
    /// Opens the editor for field i of record r (the current record).
    ListEditor(const Document &doc, int i, int r);

    /// The items of "Current List:", in the order they were added.
    const std::vector<std::string> &items() const { return items_; }
    /// The selected item, -1 for none.
    int selected() const { return selected_; }
    void select(int index);
    bool isDataList() const { return dataList_; }
    /// Whether the blank-item hint is shown (List fields) and the insert buttons work
    /// (Data List fields).
    bool showsBlankHint() const { return !dataList_; }
    bool insertButtonsEnabled() const { return dataList_; }

    /// "&Add": adds the trimmed text (<<blank>> in any case adds one space to a List field).
    /// False when the text is blank: the caller beeps.
    bool add(std::string_view text);
    /// "D&elete": removes the selected item. False when none is selected: the caller beeps.
    bool deleteSelected();
    /// "C&opy This List": the notice "List Has Been Copied.", or nullopt for a beep when the
    /// list is empty.
    std::optional<Message> copyTo(ListClipboard &clipboard) const;
    /// "&Paste List": appends every clipboard text; the first pasted one is selected.
    void pasteFrom(const ListClipboard &clipboard);

    /// "&Close": writes the list back. A List field's choices are replaced only when items
    /// were added, deleted or pasted; the choice to select in the field's drop-down comes back,
    /// and the record view picks it with pickListChoice as a click on it would.
    std::optional<std::string> close(Document &doc) const;

private:
    int field_;
    int record_;
    bool dataList_;
    std::vector<std::string> items_;
    int selected_ = -1;
    std::string earlierSelection_;
    std::string lastItem_;
};

/// Picking an entry of a List field's drop-down: the entry becomes field i's value in record
/// r, and a data record marks the document changed. The caller recalculates the formulas.
void pickListChoice(Document &doc, int r, int i, std::string_view choice);

/// What a list field's drop-down shows for a record.
struct DropDown
{
    std::vector<std::string> entries;
    int selected = -1;
};

/// The drop-down of field i for a stored value: a List field's choices sorted ignoring case
/// with the stored choice selected; a Data List field's items last first, each prefixed with
/// its position ("000. ", "001. ", ...), the first selected.
DropDown listDropDown(const Document &doc, int i, std::string_view value);

/// Choices in the drop-down's order: ascending, letter case ignored, ties in their order.
std::vector<std::string> sortedChoices(std::vector<std::string> choices);

} // namespace dorvane
