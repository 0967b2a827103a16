/*
 * Keeps the undo and redo history of the template by comparing snapshots: m_known holds the
 * template as last recorded, and a new change runs from it to the document's present state. A
 * command is bracketed by begin(), which notes its name, field count and any values at risk, and
 * end(), which picks the matching record function. Those functions pass their change through
 * push(), which moves m_known on and updates the two menu items. Undo and redo first record any
 * unrecorded difference, then step the history and take the snapshot again. Outside design mode
 * nothing is recorded.
 */
#include "DesignUndo.h"

#include "menus/UndoNames.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace dorvane {

namespace {

// "&Undo" alone, or "&Undo Add Label" with the change's name, in the interface's language.
QString itemCaption(const char *verb, std::string_view name)
{
    if (name.empty())
        return QCoreApplication::translate("Menu", verb);
    // The verb and "%1" are looked up as one pattern, so a translation can place the name freely:
    // "&Undo" with "Add Label" looks up "&Undo %1" and "Add Label" separately, then joins them.
    const QString pattern = QString::fromLatin1(verb) + QStringLiteral(" %1");
    const QString change = QString::fromLatin1(name.data(), qsizetype(name.size()));
    return QCoreApplication::translate("DesignUndo", pattern.toLatin1().constData())
        .arg(QCoreApplication::translate("DesignUndo", change.toLatin1().constData()));
}

} // namespace

DesignUndo::DesignUndo(Document &doc, QAction *undoItem, QAction *redoItem, QLineEdit *lineText,
                       QObject *parent)
    : QObject(parent)
    , m_doc(doc)
    , m_undoItem(undoItem)
    , m_redoItem(redoItem)
    , m_lineText(lineText)
{
    // The line text has undo keys of its own, which would take Ctrl+Z and Ctrl+Y from the
    // menu items while it has the focus.
    m_lineText->installEventFilter(this);
    // Takes the first snapshot and sets the menu items, so both actions must already exist.
    reset(true);
}

void DesignUndo::reset(bool designMode)
{
    m_designMode = designMode;
    m_history.clear(m_doc.changed);
    m_known = templateState(m_doc);
    refreshItems();
}

void DesignUndo::push(DesignChange change)
{
    m_history.record(std::move(change));
    // Must follow every recorded change: this snapshot is the "before" of the next one.
    m_known = templateState(m_doc);
    refreshItems();
}

void DesignUndo::record(const std::string &name, const std::string &mergeKey)
{
    if (!m_designMode)
        return;
    TemplateState now = templateState(m_doc);
    // An unchanged template adds no entry, which lets undo() and redo() call this unconditionally.
    if (now == m_known)
        return;
    DesignChange change;
    change.name = name;
    change.mergeKey = mergeKey;
    // The document has already changed by now, so the earlier state can only come from m_known.
    change.before = m_known;
    change.after = std::move(now);
    push(std::move(change));
}

void DesignUndo::recordAddedField()
{
    if (!m_designMode)
        return;
    DesignChange change;
    change.name = "Add Field";
    change.before = m_known;
    change.after = templateState(m_doc);
    change.column = DesignChange::Column::Added;
    push(std::move(change));
}

void DesignUndo::recordDeletedField(int i, std::vector<std::string> values)
{
    if (!m_designMode)
        return;
    DesignChange change;
    change.name = "Delete Field";
    change.before = m_known;
    change.after = templateState(m_doc);
    change.column = DesignChange::Column::Removed;
    change.field = i;
    change.removed = std::move(values);
    push(std::move(change));
}

void DesignUndo::recordChangedValues(const std::string &name, int i, std::vector<ValueEdit> edits)
{
    if (!m_designMode)
        return;
    // With no values to put back this is a plain template change, dropped if the template is the
    // same too.
    if (edits.empty()) {
        record(name);
        return;
    }
    DesignChange change;
    change.name = name;
    change.before = m_known;
    change.after = templateState(m_doc);
    change.field = i;
    change.edits = std::move(edits);
    push(std::move(change));
}

DesignUndo::Step DesignUndo::begin(Command command, ObjectKind currentObjectKind,
                                   int currentField) const
{
    Step step;
    if (!m_designMode)
        return step;
    step.name = designChangeName(command, currentObjectKind);
    step.fields = fieldCount(m_doc);
    step.field = currentField;
    const bool takesValues = command == Command::FieldDelete || command == Command::FieldSettings;
    // Fields count from 1. With no valid current field the column stays empty, and end() falls
    // back to a plain record.
    if (takesValues && currentField >= 1 && currentField <= step.fields)
        step.column = fieldColumn(m_doc, currentField);
    return step;
}

void DesignUndo::end(const Step &step)
{
    if (step.name.empty() || !m_designMode)
        return;
    // The field count tells what happened: from 5 fields, 6 means one was added, 4 with a saved
    // column means a deletion, and 5 with a saved column means values may have been altered.
    const int fields = fieldCount(m_doc);
    if (fields == step.fields + 1)
        recordAddedField();
    else if (fields == step.fields - 1 && !step.column.empty())
        recordDeletedField(step.field, step.column);
    else if (fields == step.fields && !step.column.empty())
        recordChangedValues(step.name, step.field, columnEdits(step.column, m_doc, step.field));
    else
        record(step.name);
}

void DesignUndo::saved()
{
    m_history.markSaved();
}

bool DesignUndo::undo()
{
    if (!m_designMode)
        return false;
    // A change no command recorded (none is known) is kept as a change of its own first.
    record("Change");
    if (!m_history.undo(m_doc))
        return false;
    // Without this the next record() would take the undo itself for a new change.
    m_known = templateState(m_doc);
    refreshItems();
    return true;
}

bool DesignUndo::redo()
{
    if (!m_designMode)
        return false;
    record("Change");
    if (!m_history.redo(m_doc))
        return false;
    m_known = templateState(m_doc);
    refreshItems();
    return true;
}

void DesignUndo::refreshItems()
{
    m_undoItem->setVisible(m_designMode);
    m_redoItem->setVisible(m_designMode);
    m_undoItem->setEnabled(m_designMode && m_history.canUndo());
    m_redoItem->setEnabled(m_designMode && m_history.canRedo());
    m_undoItem->setText(itemCaption("&Undo", m_history.undoName()));
    m_redoItem->setText(itemCaption("&Redo", m_history.redoName()));
}

bool DesignUndo::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_lineText && m_designMode &&
        (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // The modifiers must be exactly Ctrl, so Ctrl+Shift+Z still goes to the line text.
        const bool undoKey = key->modifiers() == Qt::ControlModifier &&
                             (key->key() == Qt::Key_Z || key->key() == Qt::Key_Y);
        // Left unclaimed, the keys reach the menu items; the line text's own undo would
        // change its text behind the design history's back.
        if (undoKey)
            return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace dorvane
