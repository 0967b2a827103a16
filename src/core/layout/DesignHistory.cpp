/*
 * Keeps a linear undo stack of design changes, each holding the template before and after it plus
 * what happened to the record values. The count m_done splits the stack: changes below it are
 * done, those from it on can be redone. m_saved is a position in the same count, so code that cuts
 * or shifts the stack must adjust it too. Undo and redo move m_done by one and then compare the
 * two to set the document's changed flag.
 */
#include "layout/DesignHistory.h"

#include "common/Charset.h"

#include <algorithm>

namespace dorvane {

namespace {

// Stands for a saved state the stack cannot reach; m_done stays within kMaxChanges, so it cannot
// equal this.
constexpr std::size_t kNoPlace = static_cast<std::size_t>(-1);

// Puts a value back as value i of a record text that lacks it.
void insertFieldValue(std::string &record, int i, std::string_view value)
{
    std::size_t at = 0;
    for (int k = 1; k < i; ++k) {
        const std::size_t sep = record.find(FIELD_SEP, at);
        if (sep == std::string::npos) {
            at = record.size();
            break;
        }
        at = sep + 1;
    }
    // The value brings its own separator: with i = 2 it lands after the first separator, and the
    // old value 2 becomes value 3.
    std::string inserted(value);
    inserted += FIELD_SEP;
    record.insert(at, inserted);
}

void applyEdits(Document &doc, int i, const std::vector<ValueEdit> &edits, bool undoing)
{
    for (const ValueEdit &edit : edits) {
        if (edit.record >= 0 && edit.record < static_cast<int>(doc.records.size()))
            setValue(doc, edit.record, i, undoing ? edit.before : edit.after);
    }
}

} // namespace

// Copies by value, so later edits leave the snapshot alone. A member added to TemplateState must
// be copied here and in applyTemplateState, or undo will not restore it.
TemplateState templateState(const Document &doc)
{
    TemplateState state;
    state.fields = doc.fields;
    state.prompts = doc.prompts;
    state.fieldBoxes = doc.fieldBoxes;
    state.labels = doc.labels;
    state.boxes = doc.boxes;
    state.pictures = doc.pictures;
    state.labelCount = doc.labelCount;
    state.boxCount = doc.boxCount;
    state.pictureCount = doc.pictureCount;
    state.snapToGrid = doc.snapToGrid;
    state.gridSize = doc.gridSize;
    state.pageColour = doc.pageColour;
    return state;
}

void applyTemplateState(Document &doc, const TemplateState &state)
{
    doc.fields = state.fields;
    doc.prompts = state.prompts;
    doc.fieldBoxes = state.fieldBoxes;
    doc.labels = state.labels;
    doc.boxes = state.boxes;
    doc.pictures = state.pictures;
    doc.labelCount = state.labelCount;
    doc.boxCount = state.boxCount;
    doc.pictureCount = state.pictureCount;
    doc.snapToGrid = state.snapToGrid;
    doc.gridSize = state.gridSize;
    doc.pageColour = state.pageColour;
}

std::vector<std::string> fieldColumn(const Document &doc, int i)
{
    std::vector<std::string> column;
    column.reserve(doc.records.size());
    for (const std::string_view record : doc.records)
        column.emplace_back(fieldValue(record, i));
    return column;
}

std::vector<ValueEdit> columnEdits(const std::vector<std::string> &before, const Document &doc,
                                   int i)
{
    std::vector<ValueEdit> edits;
    // Records that only one side has are not compared.
    const std::size_t records = std::min(before.size(), doc.records.size());
    for (std::size_t r = 0; r < records; ++r) {
        const std::string_view now = fieldValue(doc.records[r], i);
        if (now != before[r])
            edits.push_back({static_cast<int>(r), before[r], std::string(now)});
    }
    return edits;
}

void DesignChange::undo(Document &doc) const
{
    switch (column) {
    case Column::None: applyEdits(doc, field, edits, true); break;
    // The added value is the last one, so its number, counted from 1, is the field count after the
    // change.
    case Column::Added: removeFieldValue(doc, int(after.fields.size())); break;
    case Column::Removed:
        // Records beyond the stored column get an empty value, so that every record gains one.
        for (std::size_t r = 0; r < doc.records.size(); ++r)
            insertFieldValue(doc.records.edit(r), field, r < removed.size() ? removed[r] : "");
        break;
    }
    applyTemplateState(doc, before);
}

void DesignChange::redo(Document &doc) const
{
    switch (column) {
    case Column::None: applyEdits(doc, field, edits, false); break;
    case Column::Added: appendFieldValue(doc); break;
    case Column::Removed: removeFieldValue(doc, field); break;
    }
    applyTemplateState(doc, after);
}

void DesignHistory::clear(bool documentChanged)
{
    m_changes.clear();
    m_done = 0;
    m_saved = documentChanged ? kNoPlace : 0;
    m_mergeable = false;
}

void DesignHistory::record(DesignChange change)
{
    // Leaving before the resize keeps the undone changes available when nothing was altered.
    if (change.before == change.after && change.column == DesignChange::Column::None &&
        change.edits.empty())
        return;
    m_changes.resize(m_done);
    // The saved state lay among the changes just dropped: saved at 5 and undone to 3, a new change
    // makes place 5 unreachable.
    if (m_saved != kNoPlace && m_saved > m_done)
        m_saved = kNoPlace;
    // Merging keeps the first "before" and takes the newest "after", so one undo reverts the whole
    // run. It must not happen at the saved place, where it would alter the state that m_saved
    // stands for.
    const bool merge = m_mergeable && !m_changes.empty() && !change.mergeKey.empty() &&
                       change.column == DesignChange::Column::None &&
                       m_changes.back().column == DesignChange::Column::None &&
                       change.edits.empty() && m_changes.back().edits.empty() &&
                       m_changes.back().mergeKey == change.mergeKey && m_saved != m_done;
    if (merge) {
        m_changes.back().after = std::move(change.after);
    } else {
        m_changes.push_back(std::move(change));
        if (m_changes.size() > kMaxChanges) {
            m_changes.erase(m_changes.begin());
            // Dropping the oldest change moves every place down by one, so 200 becomes 199; place
            // 0, the state before that change, is lost.
            m_saved = (m_saved == kNoPlace || m_saved == 0) ? kNoPlace : m_saved - 1;
        }
        m_done = m_changes.size();
    }
    m_mergeable = true;
}

void DesignHistory::markSaved()
{
    m_saved = m_done;
    // The next change must start its own entry, so that undoing it leads back to the saved state.
    m_mergeable = false;
}

std::string_view DesignHistory::undoName() const
{
    return canUndo() ? std::string_view(m_changes[m_done - 1].name) : std::string_view();
}

std::string_view DesignHistory::redoName() const
{
    return canRedo() ? std::string_view(m_changes[m_done].name) : std::string_view();
}

bool DesignHistory::undo(Document &doc)
{
    if (!canUndo())
        return false;
    --m_done;
    m_changes[m_done].undo(doc);
    m_mergeable = false;
    followChangedFlag(doc);
    return true;
}

bool DesignHistory::redo(Document &doc)
{
    if (!canRedo())
        return false;
    m_changes[m_done].redo(doc);
    ++m_done;
    m_mergeable = false;
    followChangedFlag(doc);
    return true;
}

void DesignHistory::followChangedFlag(Document &doc) const
{
    doc.changed = m_done != m_saved;
}

} // namespace dorvane
