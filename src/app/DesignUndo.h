#pragma once

#include "layout/DesignHistory.h"
#include "layout/Layout.h"
#include "menus/MenuCommand.h"

#include <QObject>

#include <string>
#include <vector>

class QAction;
class QLineEdit;

namespace dorvane {

/// "&Undo" and "&Redo" of design mode: every change of the template made by a command, the
/// mouse, the keyboard or typing in the line text is recorded on the design history, as the
/// template before and after it. The history lives from entering design mode (or opening a
/// document) to leaving it; saving keeps it.
class DesignUndo : public QObject
{
    Q_OBJECT

public:
    /// The document, the menu items it names and the line text whose own undo keys it takes
    /// over in design mode.
    DesignUndo(Document &doc, QAction *undoItem, QAction *redoItem, QLineEdit *lineText,
               QObject *parent = nullptr);

    /// Forgets every change: design mode begins or ends, or another document is open.
    void reset(bool designMode);
    /// Records what changed since the last record as one change of that name; nothing when
    /// nothing changed. Changes with one non-empty merge key in a row become one (typing).
    void record(const std::string &name, const std::string &mergeKey = {});
    /// Records Add Field: the new field's column was appended to every record.
    void recordAddedField();
    /// Records Delete Field of field i, whose values (record 0 first) were taken before.
    void recordDeletedField(int i, std::vector<std::string> values);
    /// Records a change of field i's settings that altered some of its values (a type change
    /// clears one): Undo puts them back.
    void recordChangedValues(const std::string &name, int i, std::vector<ValueEdit> edits);
    /// The document was saved: its changed flag is clear at this place of the history.
    void saved();

    /// What a command is about to change, taken before it runs.
    struct Step
    {
        std::string name;                ///< "" for a command that changes no template
        int fields = 0;                  ///< the field count before
        int field = 0;                   ///< the current field before
        std::vector<std::string> column; ///< Delete Field, Field Settings: the field's values
    };
    /// Starts a command's step: its name and, for Delete Field and Field Settings, the values
    /// it may remove or alter.
    Step begin(Command command, ObjectKind currentObjectKind, int currentField) const;
    /// Records what the command changed.
    void end(const Step &step);
    /// The document as it now stands is the one the history knows (after a refresh that only
    /// measured it again).
    void resync() { m_known = templateState(m_doc); }

    /// Undo and Redo; false when there is nothing to undo or redo.
    bool undo();
    bool redo();

    const DesignHistory &history() const { return m_history; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void push(DesignChange change);
    void refreshItems();

    Document &m_doc;
    QAction *m_undoItem;
    QAction *m_redoItem;
    QLineEdit *m_lineText;
    DesignHistory m_history;
    TemplateState m_known; ///< the template as the last record or undo left it
    bool m_designMode = true;
};

} // namespace dorvane
