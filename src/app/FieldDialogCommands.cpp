/*
 * Runs the commands that work on one field through dialogs, and keeps the preferences of this run.
 * A command enters through run, which hands it to a private method; the three field commands check
 * for design mode themselves before they touch the document. The current field is a reference to
 * the window's own number, so a double click or a deletion here moves the window's field too. The
 * refresh callback follows accepted settings and a finished deletion, while the format dialogs end
 * without it.
 */
#include "FieldDialogCommands.h"

#include "DigitsDialog.h"
#include "FieldDialog.h"
#include "MainWindow.h"
#include "PageView.h"
#include "PreferencesDialog.h"

#include "fields/FieldDefinition.h"
#include "fields/NumericSettings.h"
#include "files/FileSystem.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

namespace dorvane {

namespace {

// A file that cannot be read gives a default Configuration, so the caller needs no error path.
Configuration storedPreferences(const std::string &programFolder)
{
    const std::optional<std::string> bytes =
        readFileBytes(joinPath(dataFolder(programFolder), kConfigurationFileName));
    return bytes ? parseConfiguration(*bytes) : Configuration{};
}

// The field types for which fieldFormat goes on; for any other type that command returns without a
// message or a beep.
bool takesFieldFormat(FieldType type)
{
    return type == FieldType::Numeric || type == FieldType::Formula || type == FieldType::Date ||
           type == FieldType::Picture;
}

} // namespace

// m_preferences is read through the member m_programFolder, because the parameter has been moved
// from by then. This relies on m_programFolder being declared before m_preferences in the class.
FieldDialogCommands::FieldDialogCommands(MainWindow &window, Platform &platform,
                                         std::string programFolder, int &currentField,
                                         std::function<void()> refresh)
    : QObject(&window)
    , m_window(window)
    , m_platform(platform)
    , m_programFolder(std::move(programFolder))
    , m_currentField(currentField)
    , m_refresh(std::move(refresh))
    , m_preferences(storedPreferences(m_programFolder))
{
    // The filter goes on every prompt the page can have, not just those in use, so a field added
    // later answers a double click without further setup. The window's page view must exist before
    // this object is made.
    for (int i = 1; i <= kMaxFields; ++i)
        window.pageView().prompt(i)->installEventFilter(this);
}

std::span<const Command> FieldDialogCommands::commands() const
{
    // Static storage keeps the array alive after the return, since the span merely points at it.
    static constexpr Command kRun[] = {Command::FieldSettings, Command::FieldFormat1,
                                       Command::FieldFormat2,  Command::FieldFormat3,
                                       Command::FieldFormat4,  Command::FieldFormat5,
                                       Command::FieldDelete,   Command::EditPreferences};
    return kRun;
}

// Each command listed in commands() needs a case here; false tells the window that nothing was
// carried out.
bool FieldDialogCommands::run(Command command)
{
    switch (command) {
    case Command::FieldSettings: fieldSettings(); return true;
    case Command::FieldFormat1: fieldFormat(1); return true;
    case Command::FieldFormat2: fieldFormat(2); return true;
    case Command::FieldFormat3: fieldFormat(3); return true;
    case Command::FieldFormat4: fieldFormat(4); return true;
    case Command::FieldFormat5: fieldFormat(5); return true;
    case Command::FieldDelete: deleteField(); return true;
    case Command::EditPreferences: preferencesDialog(); return true;
    default: return false;
    }
}

bool FieldDialogCommands::eventFilter(QObject *watched, QEvent *event)
{
    // The event type is tested first, as the cast to QMouseEvent is valid for mouse events alone.
    if (event->type() == QEvent::MouseButtonDblClick && inDesignMode() &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // Prompts beyond the field count carry the filter too, but they match nothing here and
        // their events go on to the base class.
        for (int i = 1; i <= fieldCount(m_window.document()); ++i) {
            if (watched == m_window.pageView().prompt(i)) {
                m_currentField = i;
                // As the menu's command, so that its change can be undone like the command's.
                m_window.runCommand(Command::FieldSettings);
                // True ends the event here, so the prompt itself does not see the double click.
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

bool FieldDialogCommands::inDesignMode() const
{
    return m_window.mode() == WindowMode::Design;
}

void FieldDialogCommands::fieldSettings()
{
    Document &doc = m_window.document();
    if (!inDesignMode() || m_currentField < 1 || m_currentField > fieldCount(doc))
        return;
    FieldDialog dialog(doc, m_currentField, m_platform, &m_window);
    if (dialog.exec() == QDialog::Accepted)
        m_refresh();
}

void FieldDialogCommands::fieldFormat(int item)
{
    Document &doc = m_window.document();
    // The type is looked up last, because the field number must be known to be in range first.
    if (!inDesignMode() || m_currentField < 1 || m_currentField > fieldCount(doc) ||
        !takesFieldFormat(field(doc, m_currentField).type))
        return;
    // The choice holds either a refusal to show or the dialogs to run one after another; an empty
    // list opens none.
    const FormatChoice choice = chooseFieldFormat(doc, m_currentField, item);
    if (choice.refusal) {
        m_platform.showMessage(*choice.refusal);
        return;
    }
    for (const DigitsMode mode : choice.dialogs)
        DigitsDialog::runForField(&m_window, doc, m_currentField, mode);
}

void FieldDialogCommands::deleteField()
{
    Document &doc = m_window.document();
    if (!inDesignMode())
        return;
    // A field is deleted through its prompt: with a label, picture or box current, the command
    // beeps.
    if (m_window.menuContext().currentObjectKind != ObjectKind::Prompt) {
        m_platform.beep();
        return;
    }
    // Grows by one answer per question. Each pass calls deleteField again with the answers so far:
    // the first pass has none, and if it asks, the second pass brings one, until the outcome is no
    // longer a question.
    std::vector<MessageAnswer> answers;
    for (;;) {
        // A copy goes into the call, so the window's current field stays as it is unless the
        // deletion is done.
        int current = m_currentField;
        const Outcome outcome = dorvane::deleteField(doc, m_currentField, current, answers);
        switch (outcome.status) {
        case Outcome::Status::Ask:
            answers.push_back(m_platform.showMessage(outcome.messages.back()));
            // Once the deletion is confirmed the clipboard is emptied: a copied record would
            // paste its values one field off.
            if (answers.size() == 1 && answers.front() == MessageAnswer::Ok)
                m_platform.clearClipboard();
            continue;
        case Outcome::Status::Done:
            m_currentField = current;
            m_refresh();
            return;
        // Falls through on purpose: a beep may come with messages, which are shown after it.
        case Outcome::Status::Beep: m_platform.beep(); [[fallthrough]];
        case Outcome::Status::Refused:
            for (const Message &message : outcome.messages)
                m_platform.showMessage(message);
            return;
        case Outcome::Status::Cancelled: return;
        }
    }
}

void FieldDialogCommands::preferencesDialog()
{
    PreferencesDialog dialog(m_preferences, m_programFolder, m_platform, &m_window);
    // A cancelled dialog leaves the preferences of this run as they were.
    if (dialog.exec() == QDialog::Accepted)
        m_preferences = dialog.preferences();
}

} // namespace dorvane
