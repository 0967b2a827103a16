#pragma once

#include "document/Document.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace dorvane {

/// Everything of a document the designer changes: the template objects, the field
/// definitions, the grid and the page colour. The records are not part of it.
struct TemplateState
{
    std::vector<FieldDef> fields;
    std::array<Prompt, kMaxFields + 1> prompts{};
    std::array<FieldBox, kMaxFields + 1> fieldBoxes{};
    std::array<Label, kMaxLabels + 1> labels{};
    std::array<Box, kMaxBoxes + 1> boxes{};
    std::array<TemplatePicture, kMaxPictures + 1> pictures{};
    int labelCount = 0;
    int boxCount = 0;
    int pictureCount = 0;
    bool snapToGrid = false;
    float gridSize = 0.125f;
    Colour pageColour = kLightGrey;

    bool operator==(const TemplateState &) const = default;
};

/// The template state of a document.
TemplateState templateState(const Document &doc);
/// Gives a document a template state; the records are left as they are.
void applyTemplateState(Document &doc, const TemplateState &state);

/// A value of one record that a design change altered (a type change clears it).
struct ValueEdit
{
    int record = 0;
    std::string before;
    std::string after;

    bool operator==(const ValueEdit &) const = default;
};

/// One design change that can be undone and done again: the template before and after it,
/// for Add Field and Delete Field the column of values it added to or removed from every
/// record, the query record included, and the values of field `field` it altered.
struct DesignChange
{
    enum class Column {
        None,    ///< the records are untouched
        Added,   ///< an empty value was appended to every record (Add Field)
        Removed, ///< value `field` was removed from every record (Delete Field)
    };

    std::string name; ///< what the change did, as the Edit menu names it: "Move Prompt"
    TemplateState before;
    TemplateState after;
    Column column = Column::None;
    int field = 0;                    ///< the field whose column was removed
    std::vector<std::string> removed; ///< its values, record 0 first
    std::vector<ValueEdit> edits;     ///< values of field `field` altered (Column::None)
    std::string mergeKey;             ///< changes with one non-empty key in a row become one

    /// Puts the document back as it was before the change.
    void undo(Document &doc) const;
    /// Makes the change again on a document as it was before it.
    void redo(Document &doc) const;
};

/// The values of field i in every record, the query record first: what Delete Field removes.
std::vector<std::string> fieldColumn(const Document &doc, int i);

/// The values of field i that differ from a column taken before (fieldColumn), record by
/// record: what a change of the field's settings altered.
std::vector<ValueEdit> columnEdits(const std::vector<std::string> &before, const Document &doc,
                                   int i);

/// The designer's undo stack: changes done, in order, and the ones undone that can be done
/// again. The document's changed flag follows it: undoing or redoing back to where the
/// document was saved clears the flag, anywhere else sets it.
class DesignHistory
{
public:
    /// The most changes kept; the oldest go first.
    static constexpr std::size_t kMaxChanges = 500;

    /// Forgets every change (a switch to data mode, another document). documentChanged says
    /// whether the document holds unsaved changes at this point, so that undoing can never
    /// reach a state that counts as saved.
    void clear(bool documentChanged);
    /// Records a change that has just been made; the changes undone before can no longer be
    /// done again. A change with the same non-empty merge key as the last one, made right
    /// after it, extends it (typing in one text).
    void record(DesignChange change);
    /// The document has just been saved: the current place is its saved state. The changes
    /// stay.
    void markSaved();

    bool canUndo() const { return m_done > 0; }
    bool canRedo() const { return m_done < m_changes.size(); }
    /// The name of the change Undo would undo ("" when none).
    std::string_view undoName() const;
    /// The name of the change Redo would do again ("" when none).
    std::string_view redoName() const;
    /// Number of changes that can be undone.
    std::size_t undoDepth() const { return m_done; }

    /// Undoes the last change done; false when there is none.
    bool undo(Document &doc);
    /// Does the last change undone again; false when there is none.
    bool redo(Document &doc);

private:
    void followChangedFlag(Document &doc) const;

    std::vector<DesignChange> m_changes;
    std::size_t m_done = 0;
    /// The number of changes done when the document was last saved; npos when no place of
    /// the stack matches the saved files.
    std::size_t m_saved = 0;
    bool m_mergeable = false;
};

} // namespace dorvane
