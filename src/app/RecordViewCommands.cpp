/*
 * Carries out the record commands of the Edit menu on the current record. Except for the two undos
 * and copying, a command first finishes the field being typed, so that its value reaches the
 * record still shown, then calls the core function and shows the result. Those that may ask or be
 * refused go through runAsking, and most end in afterRecordCommand. Calls written with dorvane::
 * reach the core function, because the plain name would find the member of the same name.
 */
#include "RecordView.h"

#include "PageView.h"
#include "RecordViewEditors.h"
#include "TextConversion.h"
#include "ToolStrip.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>

#include <cstdlib>

namespace dorvane {

// True means the command belongs here, even if it then returned early and did nothing.
bool RecordView::runCommand(Command command)
{
    switch (command) {
    case Command::EditUndoField: undoFieldChange(); return true;
    case Command::EditUndoRecord: undoRecordChanges(); return true;
    case Command::EditCopyRecord: copyRecord(); return true;
    case Command::EditPaste: paste(); return true;
    case Command::EditAddRecord: addRecord(); return true;
    case Command::EditDeleteRecord: deleteRecord(); return true;
    case Command::EditDate: insertDate(); return true;
    case Command::EditRecalc: recalculateFormulas(); return true;
    default: return false;
    }
}

Outcome
RecordView::runAsking(const std::function<Outcome(const std::vector<MessageAnswer> &)> &command)
{
    // The command is run again from its start with all the answers so far: one that asks two
    // questions is called three times, with 0, 1 and 2 answers. Each Ask outcome must carry its
    // question as the last message.
    std::vector<MessageAnswer> answers;
    Outcome outcome = command(answers);
    while (outcome.status == Outcome::Status::Ask) {
        answers.push_back(m_platform.showMessage(outcome.messages.back()));
        outcome = command(answers);
    }
    if (outcome.status == Outcome::Status::Beep)
        m_platform.beep();
    if (outcome.status == Outcome::Status::Beep || outcome.status == Outcome::Status::Refused) {
        for (const Message &message : outcome.messages)
            m_platform.showMessage(message);
    }
    return outcome;
}

void RecordView::afterRecordCommand()
{
    showRecord();
    emit recordMoved();
    focusFirstField();
}

void RecordView::undoFieldChange()
{
    if (!m_laidOut)
        return;
    const int i = m_currentField;
    const FieldType type = field(m_doc, i).type;
    if (type == FieldType::Picture)
        return;
    if (isListType(type)) {
        auto *list = static_cast<QComboBox *>(editorOf(i));
        // For a list field the remembered value is the entry's position as decimal text. With
        // three entries "2" picks the last, while "3" or "-1" leaves the list alone.
        const int position = std::atoi(m_focusValue.c_str());
        if (position >= 0 && position < list->count()) {
            m_guard = true;
            list->setCurrentIndex(position);
            m_guard = false;
            onListPicked(i, position);
        }
        return;
    }
    m_guard = true;
    if (typedInBox(type))
        showBoxText(i, m_focusValue);
    else if (type == FieldType::Note)
        static_cast<QPlainTextEdit *>(editorOf(i))->setPlainText(noteForEditor(m_focusValue));
    else
        static_cast<QLineEdit *>(editorOf(i))->setText(fromCp1252(m_focusValue));
    m_guard = false;
    // Stores the remembered value itself, not the editor's text, so the line ends changed for a
    // note's editor do not get into the record.
    storeAsTyped(i, m_focusValue);
}

void RecordView::undoRecordChanges()
{
    if (!m_laidOut || m_snapshot.empty())
        return;
    // The focus leaves before the record is restored, so anything that leaving the field stores is
    // overwritten by the snapshot.
    m_page.scrollBar()->setFocus();
    m_fieldChanged = false;
    m_heldField = 0;
    dorvane::undoRecordChanges(m_doc, m_snapshot);
    afterRecordCommand();
}

void RecordView::copyRecord()
{
    if (!m_laidOut || shownRecord() == 0)
        return;
    m_platform.setClipboardText(copyRecordText(m_doc));
}

void RecordView::paste()
{
    if (!m_laidOut || shownRecord() == 0)
        return;
    finishField();
    // Read once, so every repeat of the command after a question pastes the same text.
    const std::string clipboard = m_platform.clipboardText();
    const Outcome outcome = runAsking([&](const std::vector<MessageAnswer> &answers) {
        return pasteRecord(m_doc, clipboard, answers);
    });
    if (outcome.isDone())
        afterRecordCommand();
    else
        focusField(m_currentField);
}

void RecordView::addRecord()
{
    if (!m_laidOut || shownRecord() == 0)
        return;
    finishField();
    const Outcome outcome =
        runAsking([this](const std::vector<MessageAnswer> &) { return dorvane::addRecord(m_doc); });
    if (outcome.isDone())
        afterRecordCommand();
}

void RecordView::deleteRecord()
{
    if (!m_laidOut || shownRecord() == 0)
        return;
    finishField();
    const Outcome outcome = runAsking([this](const std::vector<MessageAnswer> &answers) {
        return dorvane::deleteRecord(m_doc, answers);
    });
    if (outcome.isDone()) {
        showRecord();
        emit recordMoved();
    }
    // Deleting keeps the current field, unlike afterRecordCommand, and a refusal also needs the
    // focus brought back from the scroll bar.
    focusField(m_currentField);
}

void RecordView::insertDate()
{
    if (!m_laidOut || shownRecord() == 0)
        return;
    finishField();
    dorvane::insertDate(m_doc, m_currentField, editContext());
    showRecord();
    emit recordMoved(); // the table shows the date too
    focusField(m_currentField);
}

void RecordView::recalculateFormulas()
{
    if (!m_laidOut || shownRecord() == 0)
        return;
    finishField();
    m_platform.setBusy(true);
    m_strip.beginProgress();
    const int count = recordCount(m_doc);
    recalculateAll(m_doc, m_conventions,
                   [this, count](int record) { m_strip.showProgress(record, count); });
    m_strip.endProgress();
    afterRecordCommand();
    m_platform.setBusy(false);
}

} // namespace dorvane
