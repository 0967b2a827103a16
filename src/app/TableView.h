#pragma once

#include "CommandPart.h"
#include "Platform.h"
#include "editing/CellClipboard.h"
#include "menus/MenuCommand.h"
#include "query/TableFilter.h"

#include <QTableView>

#include <optional>
#include <string>
#include <vector>

class QKeyEvent;

namespace dorvane {

class MainWindow;
class RecordTableModel;
class TableSearchBar;

/// The table of records that data mode shows instead of the form ("&Table View"): one row per
/// record (per match while a query or filter is applied), one column per field, the record
/// numbers at the left in view when scrolling sideways. Selecting a cell makes its record
/// current; Enter or a double click goes back to the form on it; a header click sorts by that
/// column, a header drag moves it. Cells are copied and pasted as tab-separated text, found as
/// the text is typed into the bar above the table, and filtered by selection or by a typed value.
/// Column widths, order and hidden columns are kept per document in the user's configuration.
class TableView : public QTableView, public CommandPart
{
    Q_OBJECT

public:
    TableView(MainWindow &window, Platform &platform, QWidget *parent);

    std::span<const Command> commands() const override;
    bool run(Command command) override;
    /// The window's mode or document changed: shows or hides the table and takes in the records.
    void modeApplied();
    /// True while the table stands in for the form.
    bool tableShown() const { return m_wanted && isVisible(); }
    /// Shows the table (in data mode) or the form.
    void showTable(bool shown);
    /// Ends the typing in a cell as leaving it does, so that a command run by its key while
    /// the cell is open (Save, Add Record, closing the window) finds the text in the record.
    void finishCell();
    /// True for a key the table takes itself rather than as a menu item's shortcut while it or
    /// its bar has the focus: Ctrl+C and Ctrl+V (cells), Ctrl+Z (the last paste), Ctrl+F (find).
    bool takesKey(const QKeyEvent &key) const;
    /// The records of the selected rows, in row order, when more than one row is selected.
    std::vector<int> selectedRecords() const;
    /// Delete Record of the selected rows when more than one is selected: one question with
    /// their count. False (nothing done) for one row.
    bool deleteSelectedRecords();
    /// Ctrl+Home / Ctrl+End moved to the first or last record: the cell of the first or last
    /// column.
    void toEdgeColumn(bool last);

    RecordTableModel &records() const { return *m_model; }
    TableSearchBar &searchBar() const { return *m_bar; }

signals:
    /// A filter, a paste or a delete changed the rows or their values: the window shows the
    /// counter and the records again.
    void recordsChanged();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    void place();
    void refresh();
    void selectCurrentRecord();
    void sortByColumn(int column);
    void clearSortIndicator();
    void showForm();
    void restoreColumns();
    void storeColumnWidth(int column, int width);
    void storeColumnOrder();
    void storeHiddenColumns();
    void showHeaderMenu(const QPoint &at);
    QString settingsGroup() const;
    QString columnKey(int column) const;

    /// The fields of the shown columns in view order (the record numbers not among them).
    std::vector<int> viewFields() const;
    int columnOfViewField(int place) const;
    void filterBySelection(bool excluding);
    void filterTyped(const QString &text);
    void applyFilter(int i, const std::optional<FieldFilter> &filter);
    void findText(const QString &text, bool again, bool backwards);
    void copyCells();
    void pasteCells();
    void undoPaste();

    MainWindow &m_window;
    Platform &m_platform;
    RecordTableModel *m_model = nullptr;
    TableSearchBar *m_bar = nullptr;
    std::string m_widthsOf; ///< the document whose column widths are shown
    bool m_wanted = false;
    bool m_guard = false;
    int m_sortColumn = -1;
    bool m_sortDescending = false;
    std::vector<int> m_sortedRows; ///< the match list the sort indicator belongs to
    bool m_sortedQuery = false;
    std::optional<PastedCells> m_lastPaste;
    int m_currentColumn = -1; ///< the column of the current cell, kept while the rows reset
    int m_enterMove = 0;      ///< rows to move when the open cell closes: Enter 1, Shift+Enter -1
};

} // namespace dorvane
