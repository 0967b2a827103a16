/*
 * Holds the editing state behind a list field and turns it into stored values and drop-down
 * entries. The constructor loads the items from the record's value or from the field's choices,
 * and the editing methods then work on that copy alone, so the document stays as it was until
 * close() writes back. Every edit also notes its latest item, from which close() decides whether a
 * List field's choices are replaced and which one to select.
 */
#include "fields/ListEditor.h"

#include "common/Charset.h"

#include <algorithm>
#include <cstdio>

namespace dorvane {
namespace {

constexpr std::string_view kDeletedMarker = "xxx";

std::string twoDigits(int value)
{
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02d", value);
    return buffer;
}

int indexOf(const std::vector<std::string> &items, std::string_view text)
{
    const auto it = std::find(items.begin(), items.end(), text);
    return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

} // namespace

// Each separator ends an item, so a trailing one adds no empty item, while two in a row give an
// empty one. Text after the last separator still counts as an item.
std::vector<std::string> dataListItems(std::string_view value)
{
    std::vector<std::string> items;
    std::size_t start = 0;
    while (start < value.size()) {
        const auto sep = value.find(ITEM_SEP, start);
        if (sep == std::string_view::npos) {
            items.emplace_back(value.substr(start));
            break;
        }
        items.emplace_back(value.substr(start, sep - start));
        start = sep + 1;
    }
    return items;
}

std::string dataListValue(const std::vector<std::string> &items)
{
    std::string value;
    for (const auto &item : items) {
        value += item;
        value += ITEM_SEP;
    }
    return value;
}

std::string dateInsertText(const ClockTime &now)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d", now.date.month % 100, now.date.day % 100,
                  now.date.year % 10000);
    return std::string(buffer) + " ";
}

std::string timeInsertText(const ClockTime &now)
{
    // Hours 0 and 12 both show as 12: 00:05 gives "12:05 AM " and 13:05 gives "01:05 PM ".
    const int hour12 = now.hour % 12 == 0 ? 12 : now.hour % 12;
    return twoDigits(hour12) + ":" + twoDigits(now.minute % 60) + (now.hour < 12 ? " AM" : " PM") +
           " ";
}

std::string dateTimeInsertText(const ClockTime &now)
{
    std::string date = dateInsertText(now);
    date.pop_back();
    std::string time = timeInsertText(now);
    time.pop_back();
    return date + ";  " + time + "  ";
}

ListEditor::ListEditor(const Document &doc, int i, int r)
    : field_(i)
    , record_(r)
    , dataList_(field(doc, i).type == FieldType::DataList)
{
    const std::string_view stored = value(doc, r, i);
    if (dataList_) {
        items_ = dataListItems(stored);
    } else {
        items_ = field(doc, i).choices;
        // Only a stored value that exactly matches a choice, letter case included, is remembered
        // for close() to select again.
        if (indexOf(items_, stored) >= 0)
            earlierSelection_ = std::string(stored);
    }
}

void ListEditor::select(int index)
{
    selected_ = index >= 0 && index < static_cast<int>(items_.size()) ? index : -1;
}

bool ListEditor::add(std::string_view text)
{
    std::string typed(text);
    dropReserved(typed);
    const std::string_view trimmed = trimSpaces(typed);
    if (trimmed.empty())
        return false;
    std::string item(trimmed);
    // Replaced after the empty check, which would otherwise turn the single space away. A Data
    // List keeps the typed text.
    if (!dataList_ && toLowerCp1252(item) == "<<blank>>")
        item = " ";
    items_.push_back(item);
    lastItem_ = item;
    selected_ = static_cast<int>(items_.size()) - 1;
    return true;
}

bool ListEditor::deleteSelected()
{
    if (selected_ < 0)
        return false;
    items_.erase(items_.begin() + selected_);
    // The old index would now point at the following item or past the end.
    selected_ = -1;
    // Keeps lastItem_ non-empty, so close() sees a change, and tells it that the latest edit was a
    // deletion.
    lastItem_ = std::string(kDeletedMarker);
    return true;
}

std::optional<Message> ListEditor::copyTo(ListClipboard &clipboard) const
{
    if (items_.empty())
        return std::nullopt;
    clipboard.items = items_;
    return notice("List Has Been Copied.");
}

void ListEditor::pasteFrom(const ListClipboard &clipboard)
{
    if (clipboard.items.empty())
        return;
    // Taken before the insertion: with 3 items present, the first pasted one gets index 3.
    const auto first = static_cast<int>(items_.size());
    items_.insert(items_.end(), clipboard.items.begin(), clipboard.items.end());
    lastItem_ = clipboard.items.front();
    selected_ = first;
}

std::optional<std::string> ListEditor::close(Document &doc) const
{
    FieldDef &def = field(doc, field_);
    if (dataList_) {
        setValue(doc, record_, field_, dataListValue(items_));
        doc.changed = true;
        return std::nullopt;
    }
    // No edit has set an item, so the choices and the changed flag stay untouched.
    if (lastItem_.empty())
        return std::nullopt;
    def.choices = sortedChoices(items_);
    doc.changed = true;
    std::optional<std::string> selection;
    if (!earlierSelection_.empty() && indexOf(def.choices, earlierSelection_) >= 0)
        selection = earlierSelection_;
    else if (indexOf(def.choices, lastItem_) >= 0)
        selection = lastItem_;
    // A deletion as the latest edit overrides the earlier selection with the first sorted choice.
    // A later add or paste replaces the marker, and then the order above applies.
    if (lastItem_ == kDeletedMarker && !def.choices.empty())
        selection = def.choices.front();
    return selection;
}

void pickListChoice(Document &doc, int r, int i, std::string_view choice)
{
    setValue(doc, r, i, choice);
    if (r != 0)
        doc.changed = true;
}

std::vector<std::string> sortedChoices(std::vector<std::string> choices)
{
    // Stability keeps "apple" and "Apple" in their given order, since they compare equal.
    std::stable_sort(choices.begin(), choices.end(),
                     [](const std::string &a, const std::string &b) {
                         return toLowerCp1252(a) < toLowerCp1252(b);
                     });
    return choices;
}

DropDown listDropDown(const Document &doc, int i, std::string_view value)
{
    DropDown dropDown;
    const FieldDef &def = field(doc, i);
    if (def.type == FieldType::DataList) {
        const auto items = dataListItems(value);
        for (std::size_t k = 0; k < items.size(); ++k) {
            char prefix[16];
            // The remainder keeps the number at three digits, so the entry at position 1000 starts
            // again at "000. ". Items A, B become "000. B", "001. A".
            std::snprintf(prefix, sizeof prefix, "%03zu. ", k % 1000);
            dropDown.entries.push_back(prefix + items[items.size() - 1 - k]);
        }
        dropDown.selected = dropDown.entries.empty() ? -1 : 0;
    } else {
        dropDown.entries = sortedChoices(def.choices);
        dropDown.selected = indexOf(dropDown.entries, value);
    }
    return dropDown;
}

} // namespace dorvane
