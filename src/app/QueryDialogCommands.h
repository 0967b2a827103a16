#pragma once

#include "CommandPart.h"
#include "FileChooser.h"
#include "Platform.h"
#include "exchange/AsciiExport.h"
#include "menus/MenuCommand.h"
#include "query/QueryRecordMode.h"
#include "query/QuickSum.h"
#include "query/SearchReplace.h"
#include "query/Sort.h"

#include <QObject>
#include <QPoint>

#include <functional>
#include <optional>
#include <string>

namespace dorvane {

class MainWindow;
class SortDialog;

/// The commands of the main window that open the sort, sum, conditions, history and exchange
/// dialogs. It keeps the run-time settings those dialogs show again next time and tells the
/// window through signals what to redraw.
class QueryDialogCommands : public QObject, public CommandPart
{
    Q_OBJECT

public:
    QueryDialogCommands(MainWindow &window, QuerySession &session, Platform &platform,
                        FileChooser &chooser);

    std::span<const Command> commands() const override;
    bool run(Command command) override;

    const SortSettings &sortSettings() const { return m_sortSettings; }
    const SumFields &quickSumFields() const { return m_quickSumFields; }
    const ExportSettings &exportSettings() const { return m_exportSettings; }

    /// What the history window's print button calls: the header and the window.
    void setHistoryPrinter(std::function<void(const std::string &, QWidget *)> printer)
    {
        m_historyPrinter = std::move(printer);
    }

signals:
    /// The records, their order or the current record changed; the window shows them again.
    void recordsChanged();
    /// The records were sorted: their order and the current record changed, the template and
    /// the mode did not.
    void recordsSorted();
    /// A search or replace shows an occurrence: the record is current, the record view marks
    /// the field and may select the text at pos (0-based, in the field's value or the record).
    void occurrenceShown(int record, int field, qsizetype pos, qsizetype length);
    /// The occurrence's marks are taken away again.
    void occurrenceHidden();
    /// Import replaced the open document; the window starts over with it.
    void documentReplaced();

private:
    void sortRecords();
    void quickSum();
    void editConditions();
    void showHistory();
    void exportRecords();
    bool pickExportFields(int labelStyle);
    void importFile();
    void exportToSqlite();
    void importFromSqlite();
    void searchRecords(bool replace);
    /// After a search while a query is applied: the current record is one the counter shows.
    static void endOnAShownRecord(Document &doc, int startRecord, int startPosition);
    FileDialogRequest exchangeRequest(FileDialogMode mode) const;
    ProgressCallback progress();

    MainWindow &m_window;
    QuerySession &m_session;
    Platform &m_platform;
    FileChooser &m_chooser;
    SortSettings m_sortSettings;
    /// Made at the first sort and opened again for every later one.
    SortDialog *m_sortDialog = nullptr;
    SumFields m_quickSumFields;
    ExportSettings m_exportSettings;
    std::optional<QPoint> m_searchPosition;
    std::function<void(const std::string &, QWidget *)> m_historyPrinter;
};

} // namespace dorvane
