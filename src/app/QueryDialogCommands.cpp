/*
 * Runs the dialogs that sort, sum, search, export and import the records. A command first finishes
 * the value being typed, then its handler checks the window mode where that matters, asks the user
 * and works on the open document. Long work is framed by the busy state and often by a progress
 * display, and both must be ended before the user is asked or told something. Views are not
 * updated directly in most cases: signals tell them that records were sorted, changed or replaced.
 * Choices for sorting, summing and exporting are kept in members for the next use.
 */
#include "QueryDialogCommands.h"

#include "TableView.h"

#include "ConditionsDialog.h"
#include "DocumentSession.h"
#include "ExportDialog.h"
#include "HistoryWindow.h"
#include "ImportDialog.h"
#include "MainWindow.h"
#include "QuickSumDialog.h"
#include "RecordView.h"
#include "SearchDialog.h"
#include "SortDialog.h"
#include "SqliteExchange.h"
#include "ToolStrip.h"
#include "document/DocumentFlows.h"
#include "exchange/AsciiImport.h"
#include "files/FileDialogRules.h"

#include <QApplication>
#include <QLabel>

#include <algorithm>
#include <iterator>

namespace dorvane {

QueryDialogCommands::QueryDialogCommands(MainWindow &window, QuerySession &session,
                                         Platform &platform, FileChooser &chooser)
    : QObject(&window)
    , m_window(window)
    , m_session(session)
    , m_platform(platform)
    , m_chooser(chooser)
{
}

std::span<const Command> QueryDialogCommands::commands() const
{
    static constexpr Command kRun[] = {Command::EditSort,         Command::EditSum,
                                       Command::ViewConditions,   Command::ViewHistory,
                                       Command::FileExport,       Command::FileImport,
                                       Command::EditSearch,       Command::EditReplace,
                                       Command::FileExportSqlite, Command::FileImportSqlite};
    return kRun;
}

// True means that the command belongs here. A handler that returns early, in the wrong window mode
// or after Cancel, still counts as having run it.
bool QueryDialogCommands::run(Command command)
{
    // The value being typed is formatted and checked before a dialog works on the records.
    if (m_window.mode() != WindowMode::Design)
        m_window.recordView().finishField();
    switch (command) {
    case Command::EditSort: sortRecords(); break;
    case Command::EditSum: quickSum(); break;
    case Command::ViewConditions: editConditions(); break;
    case Command::ViewHistory: showHistory(); break;
    case Command::FileExport: exportRecords(); break;
    case Command::FileImport: importFile(); break;
    case Command::FileExportSqlite: exportToSqlite(); break;
    case Command::FileImportSqlite: importFromSqlite(); break;
    case Command::EditSearch: searchRecords(false); break;
    case Command::EditReplace: searchRecords(true); break;
    default: return false;
    }
    return true;
}

// The callback keeps a pointer to this object and reports to the window, so callers use it between
// beginProgress() and endProgress().
ProgressCallback QueryDialogCommands::progress()
{
    return [this](int done, int total) { m_window.showProgress(done, total); };
}

void QueryDialogCommands::sortRecords()
{
    if (m_window.mode() != WindowMode::Data)
        return;
    Document &doc = m_window.document();
    // Building the dialog costs about as much as sorting a few thousand records: it is made
    // once and starts over as new every time.
    if (m_sortDialog)
        m_sortDialog->reopen(doc, m_sortSettings);
    else
        m_sortDialog = new SortDialog(doc, m_sortSettings, &m_window);
    const int answer = m_sortDialog->exec();
    // Comes before the answer is checked, so that it also happens after Cancel.
    m_sortDialog->releaseWindow();
    if (answer != QDialog::Accepted)
        return;
    // Taken over only when accepted: after Cancel the next opening starts from the earlier
    // settings.
    m_sortSettings = m_sortDialog->settings();
    m_platform.setBusy(true);
    m_window.beginProgress();
    sortDocument(doc, m_sortSettings, m_platform.dateConventions(), progress());
    m_window.endProgress();
    m_platform.setBusy(false);
    emit recordsSorted();
}

void QueryDialogCommands::quickSum()
{
    if (m_window.mode() != WindowMode::Data)
        return;
    const Document &doc = m_window.document();
    QuickSumDialog dialog(doc, SumSetupMode::QuickSum, m_quickSumFields, &m_window);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_quickSumFields = dialog.choices();
    // The chosen fields fill the array from the front, so a 0 in the first place means that
    // nothing is to be summed.
    if (m_quickSumFields.fields[0] == 0)
        return;
    m_platform.setBusy(true);
    m_window.beginProgress();
    // More than one row selected in the table: those rows' records are summed.
    const std::vector<int> selected = m_window.tableView().selectedRecords();
    const auto totals = selected.empty()
                            ? dorvane::quickSum(doc, m_quickSumFields, progress())
                            : dorvane::quickSum(doc, m_quickSumFields, selected, progress());
    m_window.endProgress();
    m_platform.setBusy(false);
    // No totals means there is nothing to show; the busy state and the progress display have
    // already been ended above.
    if (!totals)
        return;
    // The same dialog opens a second time, now with the results in place of the questions.
    dialog.showResults(quickSumTexts(doc, m_quickSumFields, *totals));
    dialog.exec();
}

void QueryDialogCommands::editConditions()
{
    if (m_window.mode() != WindowMode::QueryRecord)
        return;
    const int field = m_window.currentField();
    Document &doc = m_window.document();
    // Field numbers run from 1 to the field count; any other value means that no field is current,
    // and the dialog would have nothing to work on.
    if (field < 1 || field > fieldCount(doc))
        return;
    ConditionsDialog dialog(doc, m_session.conditions, field, m_platform, &m_window);
    dialog.exec();
    // Shown again even after "&Cancel": "Don't Use" clears the query value at once. The record
    // view enables the box of a List field by the marker it shows. The counter keeps what it
    // showed (" N Rec." of an applied query), and typing goes on in the field.
    QLabel *counter = m_window.toolStrip().recordCounter();
    const QString counterText = counter->text();
    // The order matters: listeners may rewrite the counter, so its text is read before the signal
    // and put back after it. The focus is set last, when the view has been refreshed.
    emit recordsChanged();
    counter->setText(counterText);
    m_window.recordView().focusField(field);
}

void QueryDialogCommands::showHistory()
{
    // The tool strip button offers the history in data mode as well as in query record mode.
    if (m_window.mode() == WindowMode::Design)
        return;
    m_platform.setBusy(true);
    HistoryWindow window(m_session.history, m_session.totals, m_window.document(), m_platform,
                         m_chooser, m_window.session().programFolder(), &m_window);
    if (m_historyPrinter)
        window.setHistoryPrinter(m_historyPrinter);
    // Busy covers only the building of the window. It ends before exec(), which waits for the
    // user.
    m_platform.setBusy(false);
    window.exec();
}

FileDialogRequest QueryDialogCommands::exchangeRequest(FileDialogMode mode) const
{
    return fileDialogRequest(mode, m_window.document(), m_window.session().programFolder());
}

// Tells whether there are fields to export, not whether the picker was accepted: after Cancel an
// earlier choice still counts and gives true.
bool QueryDialogCommands::pickExportFields(int labelStyle)
{
    // The picker opens from the file dialog and stays above it.
    QWidget *above = QApplication::activeModalWidget();
    // Style 1 means labels, and any other number means comma delimited; exportRecords() reads the
    // number in the same way.
    ExportDialog picker(m_window.document(),
                        labelStyle == 1 ? ExportStyle::LabelStyle : ExportStyle::CommaDelimited,
                        m_exportSettings, above ? above : &m_window);
    if (picker.exec() == QDialog::Accepted)
        m_exportSettings = picker.settings();
    return !m_exportSettings.exportFields.empty();
}

void QueryDialogCommands::exportRecords()
{
    FileDialogRequest request = exchangeRequest(FileDialogMode::AsciiExport);
    // Both functions are called back by the file chooser. They hold only this object, and the
    // picker leaves its choice in m_exportSettings, where the export below finds it.
    request.pickExportFields = [this](int labelStyle) { return pickExportFields(labelStyle); };
    request.exportFieldsSelected = [this] { return !m_exportSettings.exportFields.empty(); };
    const FileDialogResult chosen = m_chooser.choose(request);
    if (chosen.chosenPath.empty())
        return;
    if (const auto question = exportOverwriteQuestion(chosen.chosenPath)) {
        if (m_platform.showMessage(*question) != MessageAnswer::Ok)
            return;
    }
    Document &doc = m_window.document();
    // Set only once the user has agreed to overwrite, and before the export gets the document. A
    // cancelled export leaves the flag as it was.
    doc.query.saveQueryRecordsOnly = chosen.saveQueryRecordsOnly;
    const ExportStyle style =
        chosen.labelStyle == 1 ? ExportStyle::LabelStyle : ExportStyle::CommaDelimited;
    m_window.repaint();
    m_platform.setBusy(true);
    m_window.beginProgress();
    // The outcome is kept until progress and busy state have ended; only then is its message, if
    // there is one, shown.
    const ExportOutcome outcome =
        writeExport(doc, asciiFilePath(chosen.chosenPath), style, m_exportSettings, progress());
    m_window.endProgress();
    m_platform.setBusy(false);
    if (outcome.message)
        m_platform.showMessage(*outcome.message);
}

void QueryDialogCommands::importFile()
{
    // The import replaces the open document, so its unsaved changes are offered for saving
    // first, as Open and New do.
    if (!m_window.session().askToSave())
        return;
    const FileDialogResult chosen = m_chooser.choose(exchangeRequest(FileDialogMode::AsciiImport));
    if (chosen.chosenPath.empty())
        return;
    DocumentSession &session = m_window.session();
    m_platform.setBusy(true);
    // The open document is given up only here, after a file was chosen, so Cancel in the file
    // dialog leaves it untouched. The import dialog then fills the blank one.
    m_window.document() = blankDocument(session.promptFont(), session.untitledFolder());
    m_platform.setBusy(false);
    ImportDialog dialog(m_window.document(), asciiFilePath(chosen.chosenPath), m_platform,
                        &m_window);
    dialog.exec();
    // Emitted whatever the import dialog answered, because the old document is already gone and
    // the views must show the new one.
    emit documentReplaced();
}

void QueryDialogCommands::exportToSqlite()
{
    const FileDialogResult chosen = m_chooser.choose(exchangeRequest(FileDialogMode::SqliteExport));
    if (chosen.chosenPath.empty())
        return;
    // The extension is added here, so the overwrite question and the export use the same complete
    // path.
    const std::string path = chosen.chosenPath + std::string(kSqliteExtension);
    if (const auto question = sqliteOverwriteQuestion(path)) {
        if (m_platform.showMessage(*question) != MessageAnswer::Ok)
            return;
    }
    Document &doc = m_window.document();
    doc.query.saveQueryRecordsOnly = chosen.saveQueryRecordsOnly;
    m_platform.setBusy(true);
    // The qualifier picks the free function; the plain name would find this method.
    const SqliteExportOutcome outcome =
        dorvane::exportToSqlite(doc, path, m_platform.dateConventions());
    m_platform.setBusy(false);
    m_platform.showMessage(outcome.message);
}

void QueryDialogCommands::importFromSqlite()
{
    if (!m_window.session().askToSave())
        return;
    const FileDialogResult chosen = m_chooser.choose(exchangeRequest(FileDialogMode::SqliteImport));
    if (chosen.chosenPath.empty())
        return;
    const std::string path = chosen.chosenPath + std::string(kSqliteExtension);
    DocumentSession &session = m_window.session();
    m_platform.setBusy(true);
    // Unlike the text import, this one fills a separate document, so that a failed import leaves
    // the open one as it is.
    Document imported = blankDocument(session.promptFont(), session.untitledFolder());
    const ImportOutcome outcome =
        importSqliteDatabase(imported, path, m_platform.dateConventions());
    m_platform.setBusy(false);
    // Notes come before the closing message and are shown for a failed import too.
    for (const Message &note : outcome.notes)
        m_platform.showMessage(note);
    m_platform.showMessage(outcome.message);
    if (outcome.status != ImportStatus::Imported)
        return;
    // The imported document is moved in, not copied, and imported must not be used after this.
    m_window.document() = std::move(imported);
    emit documentReplaced();
}

// Leaves the document on a record that the applied query shows. With matches 3, 7 and 12, a scan
// that ends on record 7 gives position 2; one that ends on record 5 goes back to the starting
// record and its position.
void QueryDialogCommands::endOnAShownRecord(Document &doc, int startRecord, int startPosition)
{
    // The scan runs over all records, also while a query is applied; the record view and the
    // counter then run over the matches only. A record found outside them is left for the
    // record the search started on.
    if (!doc.query.applied)
        return;
    const auto &matches = doc.query.matches;
    // The search skips entry 0, since the matches count from 1. The index found is therefore the
    // query position itself.
    const auto found = std::find(matches.begin() + 1, matches.end(), doc.currentRecord);
    if (found != matches.end()) {
        doc.query.position = int(found - matches.begin());
    } else {
        doc.currentRecord = startRecord;
        doc.query.position = startPosition;
    }
}

// One dialog serves the whole run: it first takes the settings, then stays alive to ask about each
// occurrence while the scan waits in its callback. The scan works on the document directly, so the
// start is noted before it and the end position is put right after it.
void QueryDialogCommands::searchRecords(bool replace)
{
    if (m_window.mode() != WindowMode::Data)
        return;
    Document &doc = m_window.document();
    const int field = m_window.currentField();
    SearchDialog dialog(doc, field,
                        replace ? SearchDialogMode::SetUpReplace : SearchDialogMode::SetUpSearch,
                        replace ? replaceDefaults() : searchDefaults(), &m_window);
    dialog.placeAt(m_searchPosition);
    dialog.exec();
    // Kept before the check below, so that the dialog opens at the same place next time even if
    // the search is given up.
    m_searchPosition = dialog.position();
    if (!dialog.goOn())
        return;
    const SearchSettings settings = dialog.settings();
    // Both values are needed: going back to the record without its query position would leave the
    // two out of step.
    const int startRecord = doc.currentRecord;
    const int startPosition = doc.query.position;

    // While the scan waits for an answer the window takes input but runs no command.
    m_window.setCommandLockOut(true);
    m_platform.setBusy(true);
    const auto showOccurrence = [this](const Occurrence &found) {
        // The views first go to the record found; only then can the occurrence be marked in it.
        // Busy ends last, as the user is asked next.
        emit recordsChanged();
        emit occurrenceShown(found.record, found.field, qsizetype(found.position),
                             qsizetype(found.length));
        m_platform.setBusy(false);
    };
    // The reverse of showOccurrence: the mark goes away and busy starts again before the scan
    // continues.
    const auto answered = [this] {
        emit occurrenceHidden();
        m_platform.setBusy(true);
    };
    ScanResult result;
    if (replace) {
        // The callback uses locals by reference, which holds because the scan calls it before it
        // returns. The answer it gives back decides how the scan goes on.
        result = runReplace(doc, settings, field, [&](const Occurrence &found) {
            showOccurrence(found);
            const ReplaceAnswer answer = dialog.askReplace();
            answered();
            return answer;
        });
    } else {
        result = runSearch(doc, settings, field, [&](const Occurrence &found) {
            showOccurrence(found);
            const SearchAnswer answer = dialog.waitForAnswer();
            answered();
            return answer;
        });
    }
    dialog.hide();
    // Read once more, as the user may have moved the dialog while answering.
    m_searchPosition = dialog.position();
    // Must come before the last recordsChanged(), so that the views draw the record the search
    // finally rests on.
    endOnAShownRecord(doc, startRecord, startPosition);
    m_platform.setBusy(false);
    // Commands are free again before the closing message, which is the first thing shown outside
    // the lock.
    m_window.setCommandLockOut(false);
    m_platform.showMessage(result.message);
    emit recordsChanged();
}

} // namespace dorvane
