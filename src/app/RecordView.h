#pragma once

#include "PictureLabel.h"
#include "Platform.h"
#include "ScreenUnits.h"
#include "common/Outcome.h"
#include "document/Document.h"
#include "editing/RecordEditing.h"
#include "fields/FormulaEvaluation.h"
#include "formats/Formats.h"
#include "menus/MenuCommand.h"

#include <QObject>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace dorvane {

class PageView;
class ToolStrip;

inline constexpr int kNumericEditors = poolCapacity(EditorPool::Numeric);
inline constexpr int kListEditors = poolCapacity(EditorPool::List);
inline constexpr int kNoteEditors = poolCapacity(EditorPool::Note);

/// The record view of data mode and query record mode: the editors laid over the field boxes
/// of the page, the showing of the current record in them, what typing and leaving a field do,
/// and the record commands of the Edit menu. Every rule is the core's; this class moves values
/// between the document and the editors. The record commands are defined in
/// RecordViewCommands.cpp.
class RecordView : public QObject
{
    Q_OBJECT

public:
    RecordView(Document &doc, Platform &platform, PageView &page, ToolStrip &strip,
               const ScreenUnits &units, std::string programFolder, QObject *parent = nullptr);

    /// Lays the editors over the template and shows the current record.
    void layOut();
    /// Shows the current record again in the editors as they are laid out, after the records
    /// changed but the template did not (a sort).
    void showRecordsAgain();
    /// Hides every editor (design mode, or before another document is shown).
    void hideEditors();
    /// Shows the current record in the laid-out editors; printing leaves the focus alone.
    void showRecord(bool printing = false);
    /// Shows the current record again after it was changed elsewhere (a cell of the table):
    /// "Und&o Record Changes" still goes back to the record as it was when it was shown.
    void showChangedRecord();
    /// Gives the keyboard focus to field i's editor; Pic/Sound and Formula fields keep it off.
    void focusField(int i);
    /// Makes the first field current and focuses it.
    void focusFirstField();
    /// Gives the focus back to field i after the editors were laid out again while it was being
    /// typed: "&Undo Field Change" still goes back to the value the field had when it was entered.
    void returnToField(int i);
    /// Finishes the leave-field processing of the field being typed, for the record still
    /// shown, and moves the focus to the page scroll bar.
    void finishField();
    /// Finishes the leave-field processing of the field being typed, if any, and leaves the
    /// focus where it is: a command other than the undo of the field or record acts on the
    /// value as leaving the field makes it.
    void leaveTypedField();
    /// Shows the prompt marks of the query record's fields.
    void refreshPromptMarks();

    int currentField() const { return m_currentField; }
    void setCurrentField(int i);
    /// "Dor" and the record text as it was last shown; empty before the first show.
    const std::string &snapshot() const { return m_snapshot; }
    bool fieldChanged() const { return m_fieldChanged; }

    /// Runs a record command of the Edit menu; false for a command that is not one of them.
    bool runCommand(Command command);
    void undoFieldChange();
    void undoRecordChanges();
    void copyRecord();
    void paste();
    void addRecord();
    void deleteRecord();
    void insertDate();
    void recalculateFormulas();

    /// What the "&Add" button of a list field opens: the list editor of that field, which
    /// returns a List field's choice to pick. Without a hook the button does nothing;
    /// afterwards the record is shown again.
    void setListEditorHook(std::function<std::optional<std::string>(int field)> hook)
    {
        m_listEditor = std::move(hook);
    }

    /// The editor that takes field i's typing (the field box editor for Character, Date and
    /// Formula fields), or nullptr.
    QWidget *editorOf(int i) const;
    QLineEdit *boxEditor(int i) const { return m_boxEditors[std::size_t(i)]; }
    QLineEdit *numericEditor(int slot) const { return m_numbers[std::size_t(slot)]; }
    QComboBox *listEditor(int slot) const { return m_lists[std::size_t(slot)]; }
    QPushButton *listButton(int slot) const { return m_listButtons[std::size_t(slot)]; }
    QPlainTextEdit *noteEditor(int slot) const { return m_notes[std::size_t(slot)]; }
    QFrame *pictureHolder() const { return m_pictureHolder; }
    PictureLabel *picture() const { return m_picture; }
    /// Shows field i's picture of the current record again; a newly chosen picture takes the
    /// field's picture height whether it is a bitmap or a metafile.
    void showFieldPicture(int i, bool newlyChosen);

signals:
    /// The current record or the record count changed: the counter and the scroller follow.
    void recordMoved();
    void currentFieldChanged(int i);
    /// The picture editor was double-clicked: the window chooses a new picture or sound.
    void pictureDoubleClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createEditors();
    /// Places and shows field i's editor, adding what it shows to shown in the order in which
    /// it goes on top.
    void placeEditor(int i, std::vector<QWidget *> &shown);
    void hideEditorsBut(const std::vector<QWidget *> &shown);
    static void stackOnTop(QWidget &page, const std::vector<QWidget *> &widgets);
    /// Names field i's editor by its prompt for screen readers, the prompt its label.
    void nameEditor(int i, QWidget &editor);
    void showValue(int i);
    void showBoxText(int i, const std::string &text);
    void showListValue(int i);
    void showFormulas(const std::vector<FormulaDisplay> &formulas);
    void showPicture(int i);
    void replaceLabelReferences();
    void setTabOrder();
    void setBoxReadOnly(int i);

    void onTyped(int i, const QString &text);
    /// Takes the characters a record cannot hold out of field i's editor, keeping the cursor.
    void refuseUnholdable(int i);
    void onListPicked(int i, int index);
    void pickChoice(int i, std::string_view choice);
    void onListButton(int i);
    void onFocusIn(int i, QWidget *editor);
    void onFocusOut(int i, QWidget *editor);
    /// The focus went from the menu bar or a menu to a widget: the field held while they had it
    /// is left, unless the focus came back to it.
    void onFocusChanged(QWidget *now);
    void leave(int i);
    void scrollIntoView(int i, const QWidget *editor);
    void storeAsTyped(int i, const std::string &text);

    /// Runs a core command that may ask questions: shows each question and hands the answer
    /// back; shows the notices of a refusal after its beep.
    Outcome runAsking(const std::function<Outcome(const std::vector<MessageAnswer> &)> &command);
    /// The end of the record commands: the record shown, counter and scroller refreshed, the
    /// first field current and focused.
    void afterRecordCommand();

    int shownRecord() const { return m_doc.currentRecord; }
    int fieldOf(const QObject *editor) const;
    EditContext editContext() const;
    QRect boxRect(int i, float height) const;

    Document &m_doc;
    Platform &m_platform;
    PageView &m_page;
    ToolStrip &m_strip;
    ScreenUnits m_units;
    std::string m_programFolder;
    DateConventions m_conventions;

    std::array<QLineEdit *, kMaxFields + 1> m_boxEditors{};
    std::array<QLineEdit *, kNumericEditors + 1> m_numbers{};
    std::array<QComboBox *, kListEditors + 1> m_lists{};
    std::array<QPushButton *, kListEditors + 1> m_listButtons{};
    std::array<QPlainTextEdit *, kNoteEditors + 1> m_notes{};
    QFrame *m_pictureHolder = nullptr;
    PictureLabel *m_picture = nullptr;

    bool m_laidOut = false;
    bool m_guard = false;
    bool m_fieldChanged = false;
    int m_currentField = 1;
    /// The field whose editor gave the focus to the menu bar or a menu: it is still being
    /// typed, and is left when the focus goes anywhere else.
    int m_heldField = 0;
    std::string m_focusValue;
    std::string m_snapshot;
    std::function<std::optional<std::string>(int field)> m_listEditor;
};

} // namespace dorvane
