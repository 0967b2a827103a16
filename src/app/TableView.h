#pragma once

#include "Command.h"
#include "Platform.h"

#include <QTableView>

#include <string>

namespace dorvane {

class MainWindow;
class RecordTableModel;

/// The table of records that data mode shows instead of the form ("&Table View"): one row per
/// record (per match while a query is applied), one column per field. Selecting a row makes its
/// record current; Enter or a double click goes back to the form on it; a header click sorts by
/// that column. Column widths are kept per document in the user's configuration.
class TableView : public QTableView
{
    Q_OBJECT

public:
    TableView(MainWindow &window, Platform &platform, QWidget *parent);

    /// Runs the table's commands; false for any other command.
    bool run(Command command);
    /// The window's mode or document changed: shows or hides the table and takes in the records.
    void modeApplied();
    /// True while the table stands in for the form.
    bool tableShown() const { return m_wanted && isVisible(); }
    /// Shows the table (in data mode) or the form.
    void showTable(bool shown);
    /// Ends the typing in a cell as leaving it does, so that a command run by its key while
    /// the cell is open (Save, Add Record, closing the window) finds the text in the record.
    void finishCell();

    RecordTableModel &records() const { return *m_model; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;

private:
    void place();
    void refresh();
    void selectCurrentRecord();
    void sortByColumn(int column);
    void showForm();
    void restoreColumnWidths();
    void storeColumnWidth(int column, int width);
    QString settingsGroup() const;
    QString columnKey(int column) const;

    MainWindow &m_window;
    Platform &m_platform;
    RecordTableModel *m_model = nullptr;
    std::string m_widthsOf; ///< the document whose column widths are shown
    bool m_wanted = false;
    bool m_guard = false;
    int m_sortColumn = -1;
    bool m_sortDescending = false;
};

} // namespace dorvane
