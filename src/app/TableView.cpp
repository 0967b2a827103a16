/*
 * Shows the document's records as a grid beside the form and keeps the two on the same record and
 * field. A move in the grid goes through currentChanged() into the document and the form; a move
 * made elsewhere comes back through recordMoved or the record scroller into refresh() or
 * selectCurrentRecord(). m_guard is raised while one side updates the other, so that the answer
 * does not start a second round. Filters, pastes and deletions finish the open cell first and emit
 * recordsChanged() once done. Column widths, order and hidden columns are kept in the user
 * settings, by document path and field name.
 */
#include "TableView.h"

#include "CommandTable.h"
#include "MainWindow.h"
#include "PageView.h"
#include "QueryRecordController.h"
#include "RecordTableModel.h"
#include "RecordView.h"
#include "TableCellEditors.h"
#include "TableHeader.h"
#include "TableSearchBar.h"
#include "TextConversion.h"
#include "ToolStrip.h"
#include "UserSettings.h"
#include "document/RecoveryCopy.h"
#include "editing/RecordTable.h"
#include "editing/TableFind.h"
#include "menus/MenuRules.h"
#include "query/ColumnSort.h"

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>

#include <algorithm>
#include <set>

namespace dorvane {

namespace {

// The keypad flag is masked out, so a key counts the same from either part of the keyboard. The
// other modifiers must match exactly: Ctrl+Shift+C is not Ctrl+C.
bool isKey(const QKeyEvent &key, Qt::Key code,
           Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
{
    return key.key() == code && (key.modifiers() & ~Qt::KeypadModifier) == modifiers;
}

} // namespace

// The search bar is a child of the parent, not of this view, since it lies above the grid. Its
// place, showing and hiding therefore have to be handled together with the view's own, in place()
// and modeApplied().
TableView::TableView(MainWindow &window, Platform &platform, QWidget *parent)
    : QTableView(parent)
    , m_window(window)
    , m_platform(platform)
    , m_model(new RecordTableModel(window.document(), platform, this))
    , m_bar(new TableSearchBar(parent))
{
    setObjectName(QStringLiteral("TableRecords"));
    setHorizontalHeader(new TableHeader(this));
    setModel(m_model);
    setItemDelegate(new TableCellEditors(window.document(), platform, this));
    // Cells are selected as in a spreadsheet: a range with Shift, more with Ctrl, whole rows
    // by their record numbers.
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // A click only selects, as in a spreadsheet: a click on the current cell that waited for
    // a double click before it opened the cell would swallow the keys typed meanwhile.
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    setWordWrap(false);
    // The record numbers are the rows' headers, so that they stay in view when the table
    // scrolls sideways; the model's record-number column stays hidden.
    verticalHeader()->setObjectName(QStringLiteral("TableRecordNumbers"));
    verticalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Rows of one height let the view find a row by arithmetic, whatever the record count.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setSectionsMovable(true);
    horizontalHeader()->setSortIndicatorShown(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    hide();
    m_bar->hide();

    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &TableView::sortByColumn);
    // The header also reports resizes and moves that restoreColumns() makes itself. Without the
    // guard, a half-restored layout would be written over the stored one.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int, int width) {
                if (!m_guard)
                    storeColumnWidth(column, width);
            });
    connect(horizontalHeader(), &QHeaderView::sectionMoved, this, [this] {
        if (!m_guard)
            storeColumnOrder();
    });
    connect(horizontalHeader(), &QHeaderView::customContextMenuRequested, this,
            &TableView::showHeaderMenu);
    connect(m_model, &RecordTableModel::recordEdited, this, [this] {
        // The form shows the record as the table left it; the counter stays.
        m_window.recordView().showChangedRecord();
    });
    // A record move may come with changed rows, so the whole model is taken in again; the scroller
    // below only needs another row selected.
    connect(&m_window.recordView(), &RecordView::recordMoved, this, [this] {
        if (!m_guard && tableShown())
            refresh();
    });
    connect(m_window.toolStrip().recordScroller(), &QScrollBar::valueChanged, this, [this] {
        if (!m_guard && tableShown())
            selectCurrentRecord();
    });
    connect(m_bar, &TableSearchBar::findTyped, this,
            [this](const QString &text) { findText(text, false, false); });
    connect(m_bar, &TableSearchBar::findAgain, this,
            [this](bool backwards) { findText(m_bar->findBox()->text(), true, backwards); });
    connect(m_bar, &TableSearchBar::filterEntered, this, &TableView::filterTyped);
    connect(m_bar, &TableSearchBar::left, this, [this] { setFocus(Qt::OtherFocusReason); });
    // The view is no layout's child here: it watches its parent for resizes and places itself
    // again.
    parent->installEventFilter(this);
}

std::span<const Command> TableView::commands() const
{
    // The returned span does not own its elements, so the array has to be static to outlive the
    // call.
    static constexpr Command kRun[] = {Command::ViewTable, Command::ViewFilterSelection,
                                       Command::ViewFilterExcluding};
    return kRun;
}

// Returns true when the command belongs to the table, even if it was refused with a beep; false
// leaves it to others.
bool TableView::run(Command command)
{
    switch (command) {
    case Command::ViewTable:
        // The table shows data records: elsewhere the command is refused like any out of place.
        if (m_window.mode() != WindowMode::Data)
            m_platform.beep();
        else
            showTable(!m_wanted);
        // Runs after a refusal too, so that the menu item's check mark again agrees with what is
        // on screen.
        modeApplied();
        return true;
    case Command::ViewFilterSelection:
    case Command::ViewFilterExcluding:
        if (tableShown())
            filterBySelection(command == Command::ViewFilterExcluding);
        else
            m_platform.beep();
        return true;
    default: return false;
    }
}

// Both the open cell and the form's field are finished before the switch, so that typing under way
// on either side is dealt with while its editor is still in view. Asking for the table outside
// data mode does nothing, while hiding it is accepted in any mode.
void TableView::showTable(bool shown)
{
    if (shown && m_window.mode() != WindowMode::Data)
        return;
    finishCell();
    m_window.recordView().finishField();
    m_wanted = shown;
    modeApplied();
    if (tableShown())
        setFocus();
    else if (m_window.mode() == WindowMode::Data)
        showForm();
}

// Commits and closes the open cell editor, if there is one. Methods that read, filter or replace
// values call this first, or they would work with the value from before the typing. The commit has
// to come before the close, which destroys the editor; NoHint keeps the close from opening a
// neighbouring cell.
void TableView::finishCell()
{
    if (state() != QAbstractItemView::EditingState)
        return;
    if (QWidget *editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

// Brings the widgets in line with m_wanted and the window's mode. m_wanted outlives a change of
// mode: with the table wanted, leaving data mode hides it, and the next call back in data mode
// shows it again without a new command.
void TableView::modeApplied()
{
    const bool shown = m_wanted && m_window.mode() == WindowMode::Data;
    QAction *item = m_window.commands().action(Command::ViewTable);
    item->setChecked(shown);
    m_window.pageView().viewport()->setVisible(!shown);
    m_window.pageView().scrollBar()->setVisible(!shown);
    if (shown) {
        // The geometry is set before showing, because resizes of the parent are ignored while the
        // view is hidden.
        place();
        m_bar->show();
        m_bar->raise();
        show();
        raise();
        refresh();
        // The keys that went to the form, hidden now, go to the table: after the query
        // record, for one. The window's focus widget is the one its keys reach, active or not.
        const QWidget *focus = window()->focusWidget();
        if (!focus || !focus->isVisible())
            setFocus();
    } else {
        hide();
        m_bar->hide();
    }
}

// Lays the bar at the top edge of the page view's viewport and the grid below it, over the
// parent's full width. With a parent 600 high, the viewport at 30 and a bar of 28, the grid starts
// at 58 and is 542 high. The height stays at least 1 in a very small window.
void TableView::place()
{
    const QWidget *holder = m_window.pageView().viewport();
    const QWidget *inside = parentWidget();
    const int barHeight = m_bar->sizeHint().height();
    m_bar->setGeometry(0, holder->y(), inside->width(), barHeight);
    const int top = holder->y() + barHeight;
    setGeometry(0, top, inside->width(), std::max(1, inside->height() - top));
}

// Only notes which way Enter should move; the key itself goes on to the base class, and
// closeEditor() makes the move once the editor has closed.
bool TableView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible())
        place();
    if (event->type() == QEvent::KeyPress && watched != parentWidget()) {
        // An open cell's editor: Enter finishes the cell and moves down a row, Shift+Enter up
        // (in a Note, Shift+Enter begins a new line).
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const bool note = qobject_cast<QPlainTextEdit *>(watched) != nullptr;
        const bool shift = key->modifiers().testFlag(Qt::ShiftModifier);
        if (enter && !key->modifiers().testFlag(Qt::AltModifier) && !(note && shift))
            m_enterMove = shift ? -1 : 1;
    }
    return QTableView::eventFilter(watched, event);
}

// Takes the rows and columns in anew from the document, then selects its current record. The
// column layout is restored when the columns changed or another document is shown; the path is
// compared as well because two documents may have the same columns.
void TableView::refresh()
{
    m_guard = true;
    const bool columnsChanged = m_model->refresh();
    if (columnsChanged || m_widthsOf != m_window.document().path)
        restoreColumns();
    // The guard is a plain flag, not a counter. It is lowered here because selectCurrentRecord()
    // raises it and lowers it again by itself.
    m_guard = false;
    // A query or a filter that changed the rows leaves them in its own order.
    const Document &doc = m_window.document();
    // The sort arrow stays only while the rows are still those the last sort left: the query must
    // be applied or not as it was then, and an applied one must hold the same matches in the same
    // order.
    if (m_sortColumn >= 0 && (doc.query.applied != m_sortedQuery ||
                              (doc.query.applied && doc.query.matches != m_sortedRows)))
        clearSortIndicator();
    selectCurrentRecord();
}

// Moves the grid to the document's current record, the opposite direction to currentChanged(). A
// current record without a row in the model leaves the selection alone. If the remembered column
// is gone or hidden, the first visible one is taken.
void TableView::selectCurrentRecord()
{
    const int row = currentRow(m_window.document());
    if (row < 0 || row >= m_model->rowCount())
        return;
    m_guard = true;
    // The column stays when the rows are taken in anew (after a filter, a paste, a sort).
    int column = currentIndex().isValid() ? currentIndex().column() : m_currentColumn;
    if (column < 1 || column >= m_model->columnCount() || isColumnHidden(column))
        column = columnOfViewField(0);
    if (column >= 0) {
        const QModelIndex at = m_model->index(row, column);
        // Setting the index again would shrink a selected range to one cell, so a current cell
        // that is already selected is left as it is.
        if (at != currentIndex() || !selectionModel()->isSelected(at))
            setCurrentIndex(at);
        scrollTo(currentIndex());
    }
    m_guard = false;
}

// Passes a move in the grid on: the column to the filter label and the form's current field, the
// row to the document and the form. An invalid previous index has row and column -1, so the first
// cell to become current counts as a change of both.
void TableView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    if (current.isValid())
        m_currentColumn = current.column();
    if (current.isValid() && current.column() != previous.column()) {
        const int i = m_model->fieldOfColumn(current.column());
        m_bar->setFilterField(
            i == 0 ? QString()
                   : m_model->headerData(current.column(), Qt::Horizontal, Qt::DisplayRole)
                         .toString());
    }
    // The current column's field is the current field, for the record commands.
    if (!m_guard && current.isValid())
        m_window.recordView().setCurrentField(m_model->fieldOfColumn(current.column()));
    // Moving sideways within a row keeps the record, so the form need not be shown again.
    if (m_guard || !current.isValid() || current.row() == previous.row())
        return;
    Document &doc = m_window.document();
    const int r = m_model->recordOfRow(current.row());
    if (r == 0)
        return;
    doc.currentRecord = r;
    // Positions in the query count from 1 and rows from 0: row 4 is position 5.
    if (doc.query.applied)
        doc.query.position = current.row() + 1;
    // recordMoved is also connected to this view's refresh(); without the guard the model would be
    // taken in again in the middle of a selection change.
    m_guard = true;
    m_window.recordView().showRecord(true);
    emit m_window.recordView().recordMoved();
    m_guard = false;
}

// Tells whether a shortcut is meant for the grid rather than for a command of the window. Ctrl+F
// counts from the search bar's boxes too; the others need the focus on the grid itself. Ctrl+Z is
// claimed only while there is a paste to take back.
bool TableView::takesKey(const QKeyEvent &key) const
{
    if (!tableShown())
        return false;
    // The window's focus widget takes its keys even while the window is not the active one (a
    // display without a window manager sends the keys to the window under the pointer), when
    // hasFocus() is false everywhere.
    const QWidget *focus = window()->focusWidget();
    if (isKey(key, Qt::Key_F))
        return focus == this || m_bar->isAncestorOf(focus);
    if (focus != this)
        return false;
    if (isKey(key, Qt::Key_C))
        return true;
    if (isKey(key, Qt::Key_Z))
        return m_lastPaste.has_value();
    // A copied record is pasted as a record by the Edit menu's Paste.
    if (isKey(key, Qt::Key_V))
        return !isCopiedRecord(m_platform.clipboardText());
    return false;
}

// The grid's own keys are tried before QTableView sees them, since the base class would otherwise
// handle some of them, such as Ctrl+C, in its own way. Enter on a closed cell returns to the form
// at that record.
void TableView::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && state() != QAbstractItemView::EditingState &&
        event->modifiers() == Qt::NoModifier) {
        showTable(false);
        return;
    }
    if (isKey(*event, Qt::Key_C))
        return copyCells();
    if (isKey(*event, Qt::Key_V))
        return pasteCells();
    if (isKey(*event, Qt::Key_Z))
        return undoPaste();
    if (isKey(*event, Qt::Key_F))
        return m_bar->focusFind();
    if (isKey(*event, Qt::Key_Space) && currentIndex().isValid())
        return selectColumn(currentIndex().column());
    if (isKey(*event, Qt::Key_Space, Qt::ShiftModifier) && currentIndex().isValid())
        return selectRow(currentIndex().row());
    // Tab at the last column goes on at the first column of the next row.
    const QModelIndex at = currentIndex();
    const std::vector<int> fields = viewFields();
    // The last column is the last visible one in view order, not the highest column number. In the
    // last row the key falls through to the base class.
    if (event->key() == Qt::Key_Tab && event->modifiers() == Qt::NoModifier && at.isValid() &&
        !fields.empty() && at.column() == columnOfViewField(int(fields.size()) - 1) &&
        at.row() + 1 < m_model->rowCount()) {
        setCurrentIndex(m_model->index(at.row() + 1, columnOfViewField(0)));
        return;
    }
    QTableView::keyPressEvent(event);
}

// Opens the editor through the base class and then hooks into its keys. A direction left from an
// earlier Enter is cleared first, or this cell might move the selection when it closes without
// Enter.
bool TableView::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    if (!QTableView::edit(index, trigger, event))
        return false;
    m_enterMove = 0;
    if (QWidget *editor = indexWidget(index)) {
        // Qt runs the filter installed last first. Installing after the base class has opened the
        // editor puts this view ahead of the delegate, so the direction is noted before the
        // delegate can close the cell.
        editor->removeEventFilter(this);
        editor->installEventFilter(this);
    }
    // F2 on a List cell drops its choices down as a click on the form's list does; a typed
    // letter picks the choice it begins instead.
    auto *list = qobject_cast<QComboBox *>(indexWidget(index));
    if (list && trigger != AnyKeyPressed)
        list->showPopup();
    return true;
}

// After an Enter the delegate's hint is replaced by NoHint, so that the row move is the only one
// made. Otherwise the hint stands, as for Tab. The new row is clamped: Shift+Enter in row 0 stays
// in row 0, Enter in the last row stays there.
void TableView::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    const int move = m_enterMove;
    m_enterMove = 0;
    // m_enterMove has been copied and cleared before this call, so nothing the close sets off can
    // use it a second time.
    QTableView::closeEditor(editor, move != 0 ? QAbstractItemDelegate::NoHint : hint);
    const QModelIndex at = currentIndex();
    if (move == 0 || !at.isValid())
        return;
    const int row = std::clamp(at.row() + move, 0, std::max(0, m_model->rowCount() - 1));
    setCurrentIndex(m_model->index(row, at.column()));
}

void TableView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (indexAt(event->position().toPoint()).isValid()) {
        // Making the cell current first carries its record and field over to the form, which then
        // opens with the focus in that field.
        setCurrentIndex(indexAt(event->position().toPoint()));
        showTable(false);
        return;
    }
    QTableView::mouseDoubleClickEvent(event);
}

void TableView::contextMenuEvent(QContextMenuEvent *event)
{
    const QModelIndex at = indexAt(event->pos());
    // A right click inside a selection keeps it; outside, the clicked cell becomes current, so
    // that the filter commands act on the cell under the pointer.
    if (at.isValid() && !selectionModel()->isSelected(at))
        setCurrentIndex(at);
    m_window.commands().refreshMenu(Menu::View);
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("TableCellMenu"));
    // popup() returns at once, so the menu has to delete itself on closing. The command actions
    // added to it are not owned by it and live on.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (Command command :
         {Command::ViewFilterSelection, Command::ViewFilterExcluding, Command::ViewShowAll})
        menu->addAction(m_window.commands().action(command));
    menu->popup(event->globalPos());
}

void TableView::showHeaderMenu(const QPoint &at)
{
    const int column = horizontalHeader()->logicalIndexAt(at);
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("TableHeaderMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction *hide = menu->addAction(tr("&Hide Column"));
    hide->setObjectName(QStringLiteral("TableHideColumn"));
    // One column of values always stays.
    hide->setEnabled(m_model->fieldOfColumn(column) != 0 && viewFields().size() > 1);
    connect(hide, &QAction::triggered, this, [this, column] {
        setColumnHidden(column, true);
        storeHiddenColumns();
        // The current cell may not stay in a hidden column; selectCurrentRecord() then picks the
        // first visible one in the same row.
        if (currentIndex().column() == column)
            selectCurrentRecord();
    });
    QAction *showAll = menu->addAction(tr("&Show All Columns"));
    showAll->setObjectName(QStringLiteral("TableShowAllColumns"));
    connect(showAll, &QAction::triggered, this, [this] {
        // Starts at 1 because column 0, the record numbers, stays hidden.
        for (int c = 1; c < m_model->columnCount(); ++c)
            setColumnHidden(c, false);
        storeHiddenColumns();
    });
    menu->popup(horizontalHeader()->viewport()->mapToGlobal(at));
}

void TableView::showForm()
{
    RecordView &form = m_window.recordView();
    form.showRecord();
    form.focusField(form.currentField());
}

// Sorts the document by the column's field and moves the form along with it. The column that shows
// no field is ignored.
void TableView::sortByColumn(int column)
{
    const int i = m_model->fieldOfColumn(column);
    if (i == 0)
        return;
    // A second click on the same column turns the order round.
    m_sortDescending = column == m_sortColumn && !m_sortDescending;
    m_sortColumn = column;
    m_platform.setBusy(true);
    m_window.beginProgress();
    sortByField(m_window.document(), i, m_sortDescending, m_platform.dateConventions(),
                [this](int done, int total) { m_window.showProgress(done, total); });
    m_window.endProgress();
    m_platform.setBusy(false);
    horizontalHeader()->setSortIndicatorShown(true);
    horizontalHeader()->setSortIndicator(column, m_sortDescending ? Qt::DescendingOrder
                                                                  : Qt::AscendingOrder);
    // This snapshot has to be taken after the sort and before refresh(), which compares against it
    // and would otherwise clear the arrow just shown.
    m_sortedQuery = m_window.document().query.applied;
    m_sortedRows = m_window.document().query.matches;
    // The guard holds back the refresh that recordMoved would start; one refresh() follows when
    // the form is up to date.
    m_guard = true;
    m_window.recordView().showRecord(true);
    emit m_window.recordView().recordMoved();
    m_guard = false;
    refresh();
}

void TableView::clearSortIndicator()
{
    m_sortColumn = -1;
    m_sortDescending = false;
    horizontalHeader()->setSortIndicatorShown(false);
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
}

// Each document path gets its own group of settings, so a file under another path has its own
// column layout.
QString TableView::settingsGroup() const
{
    return QStringLiteral("TableColumns/") +
           QString::fromStdString(recoveryCopyName(m_window.document().path));
}

// Widths, order and hidden columns are stored by field name rather than column number, so they
// follow a field whose column number changes. A name such as "Net/Gross" becomes "Net%2FGross".
QString TableView::columnKey(int column) const
{
    const int i = m_model->fieldOfColumn(column);
    if (i == 0)
        return QStringLiteral("_record");
    // Field names may hold the characters that divide the keys of the settings file.
    return QString::fromLatin1(m_model->headerData(column, Qt::Horizontal, Qt::DisplayRole)
                                   .toString()
                                   .toUtf8()
                                   .toPercentEncoding());
}

// Applies the stored layout, or the defaults where nothing is stored. It has to run with m_guard
// raised, as refresh() does, because each change here makes the header report a move or resize.
void TableView::restoreColumns()
{
    m_widthsOf = m_window.document().path;
    UserSettings settings(settingsGroup());
    QHeaderView *header = horizontalHeader();
    // The order of the document shown before goes first.
    for (int column = 0; column < m_model->columnCount(); ++column)
        header->moveSection(header->visualIndex(column), column);
    for (int column = 0; column < m_model->columnCount(); ++column) {
        const int width = settings.value(columnKey(column), 0).toInt();
        // Without a stored width, column 0 gets 60 pixels and the others 120.
        setColumnWidth(column, width > 0 ? width : column == 0 ? 60 : 120);
        setColumnHidden(column, column == 0);
    }
    const QStringList hidden = settings.value(QStringLiteral("_hidden")).toStringList();
    for (int column = 1; column < m_model->columnCount(); ++column)
        setColumnHidden(column, hidden.contains(columnKey(column)));
    // One column of values always stays.
    if (viewFields().empty() && m_model->columnCount() > 1)
        setColumnHidden(1, false);
    // The view order: the columns named in it first, in its order, then the others in tab order.
    const QStringList order = settings.value(QStringLiteral("_order")).toStringList();
    // Place 0 belongs to the hidden record numbers. A stored name that no column bears uses up no
    // place: with columns A, B, C and the order C, X, A, the result is C, A, B.
    int place = 1;
    for (const QString &key : order) {
        for (int column = 1; column < m_model->columnCount(); ++column) {
            if (columnKey(column) == key) {
                header->moveSection(header->visualIndex(column), place++);
                break;
            }
        }
    }
}

void TableView::storeColumnWidth(int column, int width)
{
    // Hiding a column makes the header report width 0. Ignoring that keeps the stored width for
    // when the column is shown again.
    if (width <= 0)
        return;
    UserSettings settings(settingsGroup());
    settings.setValue(columnKey(column), width);
}

// Writes the names in view order. Hidden columns are included, so that one shown again later comes
// back at its old place.
void TableView::storeColumnOrder()
{
    QStringList order;
    for (int place = 0; place < m_model->columnCount(); ++place) {
        const int column = horizontalHeader()->logicalIndex(place);
        if (column >= 1)
            order << columnKey(column);
    }
    UserSettings settings(settingsGroup());
    settings.setValue(QStringLiteral("_order"), order);
}

// Rewrites the whole list each time; with no column hidden, an empty list replaces the earlier
// one.
void TableView::storeHiddenColumns()
{
    QStringList hidden;
    for (int column = 1; column < m_model->columnCount(); ++column)
        if (isColumnHidden(column))
            hidden << columnKey(column);
    UserSettings settings(settingsGroup());
    settings.setValue(QStringLiteral("_hidden"), hidden);
}

// Gives the fields of the visible columns from left to right as the user has arranged them. An
// index into this list is the "place" that columnOfViewField() turns back into a column number.
std::vector<int> TableView::viewFields() const
{
    std::vector<int> fields;
    const QHeaderView *header = horizontalHeader();
    for (int place = 0; place < header->count(); ++place) {
        const int column = header->logicalIndex(place);
        if (column >= 1 && !header->isSectionHidden(column))
            fields.push_back(m_model->fieldOfColumn(column));
    }
    return fields;
}

int TableView::columnOfViewField(int place) const
{
    const QHeaderView *header = horizontalHeader();
    int k = 0;
    for (int visual = 0; visual < header->count(); ++visual) {
        // The counter k goes up only at visible columns, because the tests before it stop the
        // evaluation. With columns 0 (hidden), 3, 1 (hidden), 2 in view order, place 0 is column 3
        // and place 1 is column 2; place 2 gives -1.
        const int column = header->logicalIndex(visual);
        if (column >= 1 && !header->isSectionHidden(column) && k++ == place)
            return column;
    }
    return -1;
}

// Gives the records of the rows touched by the selection, in row order. The set merges rows that
// several ranges share. Fewer than two rows give an empty list, so a lone cell does not count as a
// selection of records.
std::vector<int> TableView::selectedRecords() const
{
    if (!tableShown())
        return {};
    // The ranges, not every selected cell: a whole table selected holds 1.6 million cells.
    std::set<int> rows;
    for (const QItemSelectionRange &range : selectionModel()->selection())
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows.insert(row);
    std::vector<int> records;
    if (rows.size() < 2)
        return records;
    for (const int row : rows)
        records.push_back(m_model->recordOfRow(row));
    return records;
}

// Returns false when there is no selection of several records to act on, and true once the
// deletion was tried, even if it was refused or cancelled.
bool TableView::deleteSelectedRecords()
{
    if (!tableShown())
        return false;
    const std::vector<int> records = selectedRecords();
    if (records.empty())
        return false;
    finishCell();
    Document &doc = m_window.document();
    std::vector<MessageAnswer> answers;
    Outcome outcome = deleteRecords(doc, records, answers);
    // A question ends the call without a result. The answer joins the earlier ones and the call is
    // repeated with the full list, until the outcome is no longer a question.
    while (outcome.status == Outcome::Status::Ask) {
        answers.push_back(m_platform.showMessage(outcome.messages.back()));
        outcome = deleteRecords(doc, records, answers);
    }
    if (outcome.status == Outcome::Status::Beep)
        m_platform.beep();
    for (const Message &message : outcome.messages)
        if (outcome.status == Outcome::Status::Beep || outcome.status == Outcome::Status::Refused)
            m_platform.showMessage(message);
    if (outcome.isDone()) {
        // A remembered paste refers to the records as they were before the deletion, so it is no
        // longer offered for undo.
        m_lastPaste.reset();
        clearSelection();
        emit recordsChanged();
    }
    return true;
}

// Goes to the first or last visible column in the row of the document's current record. Nothing
// happens when no field is visible or the record has no row.
void TableView::toEdgeColumn(bool last)
{
    const std::vector<int> fields = viewFields();
    const int row = currentRow(m_window.document());
    if (fields.empty() || row < 0 || row >= m_model->rowCount())
        return;
    setCurrentIndex(m_model->index(row, columnOfViewField(last ? int(fields.size()) - 1 : 0)));
}

// Builds a filter from the current cell's value, for or against it. The cell is finished first, so
// that text just typed into it is what the filter uses.
void TableView::filterBySelection(bool excluding)
{
    finishCell();
    const QModelIndex at = currentIndex();
    const Document &doc = m_window.document();
    const int r = m_model->recordOfRow(at.row());
    const int i = m_model->fieldOfColumn(at.column());
    if (!at.isValid() || r == 0 || i == 0) {
        m_platform.beep();
        return;
    }
    const std::optional<FieldFilter> filter =
        selectionFilter(doc, i, std::string(value(doc, r, i)), excluding);
    if (!filter) {
        m_platform.beep();
        return;
    }
    applyFilter(i, filter);
}

// Filters by the current column with what was typed in the bar. No filter comes back both for an
// empty box and for text that cannot be used, and the trimmed text tells the two apart: blanks
// alone count as empty.
void TableView::filterTyped(const QString &text)
{
    const int i = m_model->fieldOfColumn(currentIndex().column());
    if (i == 0) {
        m_platform.beep();
        return;
    }
    const Document &doc = m_window.document();
    const std::optional<FieldFilter> filter =
        typedFilter(doc, i, toCp1252(text), m_platform.dateConventions());
    if (!filter && !text.trimmed().isEmpty()) {
        m_platform.beep();
        return;
    }
    // An empty box takes the column's filter away.
    if (!filter && !doc.query.applied)
        return;
    applyFilter(i, filter);
}

// The common end of both ways to filter; an empty optional removes the field's filter. Open edits
// are finished before the history stamp is taken and the records are tested, so that both follow
// the last edit.
void TableView::applyFilter(int i, const std::optional<FieldFilter> &filter)
{
    finishCell();
    m_window.recordView().finishField();
    const HistoryStamp stamp = m_window.queryRecord().stamp();
    m_platform.setBusy(true);
    m_window.beginProgress();
    const FilterOutcome outcome = applyTableFilter(
        m_window.document(), m_window.querySession(), i, filter, m_platform.dateConventions(),
        stamp, [this](int done, int total) { m_window.showProgress(done, total); });
    m_window.endProgress();
    m_platform.setBusy(false);
    // A message means the filter did not go through: the remembered paste is kept and no change is
    // announced. The busy state has ended by now, so the message does not appear under a busy
    // pointer.
    if (outcome.message) {
        m_platform.showMessage(*outcome.message);
        return;
    }
    m_lastPaste.reset();
    emit recordsChanged();
}

// Searches the visible columns in view order, starting from the current cell. While typing, the
// current cell itself may match, so going from "a" to "ab" can stay where it is; Enter passes
// again as true and looks beyond it.
void TableView::findText(const QString &text, bool again, bool backwards)
{
    if (text.isEmpty())
        return;
    const std::vector<int> fields = viewFields();
    const QModelIndex at = currentIndex();
    // The search works with places among the visible fields, not column numbers. With columns 3
    // and 1 visible in that order, a current cell in column 1 is place 1, and a find at place 0
    // leads back to column 3. Without a current cell it begins at row 0, place 0.
    int place = 0;
    for (std::size_t k = 0; k < fields.size(); ++k)
        if (m_model->fieldOfColumn(at.column()) == fields[k])
            place = int(k);
    const std::optional<TableCell> found =
        findInTable(m_window.document(), fields, TableCell{std::max(at.row(), 0), place},
                    toCp1252(text), backwards, !again);
    if (!found) {
        m_platform.beep();
        return;
    }
    const QModelIndex cell = m_model->index(found->row, columnOfViewField(found->column));
    setCurrentIndex(cell);
    scrollTo(cell);
}

// Copies every touched row crossed with every touched visible column. Ctrl-selecting row 2 in
// column A and row 5 in column C copies four cells, so that the clipboard holds a full rectangle.
// With nothing selected, the current cell is copied.
void TableView::copyCells()
{
    finishCell();
    QItemSelection selected = selectionModel()->selection();
    if (selected.isEmpty() && currentIndex().isValid())
        selected.select(currentIndex(), currentIndex());
    std::set<int> rows;
    // The set sorts by visual place, so the columns are copied in the order they are seen, each
    // once however many ranges cover it.
    std::set<int> places; // visual places of the columns
    const QHeaderView *header = horizontalHeader();
    for (const QItemSelectionRange &range : selected) {
        bool shownColumn = false;
        for (int column = range.left(); column <= range.right(); ++column) {
            if (column < 1 || header->isSectionHidden(column))
                continue;
            shownColumn = true;
            places.insert(header->visualIndex(column));
        }
        // A range lying wholly in hidden columns adds no rows, or blank-looking selections would
        // widen the copy.
        for (int row = range.top(); shownColumn && row <= range.bottom(); ++row)
            rows.insert(row);
    }
    if (rows.empty()) {
        m_platform.beep();
        return;
    }
    CellRows cells;
    // When the selection covers whole columns, a first row with the field names is added. The row
    // count is compared first, as the cheap test that rules out most selections.
    const bool wholeColumns =
        int(rows.size()) == m_model->rowCount() &&
        std::all_of(places.begin(), places.end(), [&](int place) {
            return selectionModel()->isColumnSelected(header->logicalIndex(place), {});
        });
    if (wholeColumns) {
        cells.emplace_back();
        for (const int place : places)
            cells.back().push_back(toCp1252(
                m_model->headerData(header->logicalIndex(place), Qt::Horizontal, Qt::DisplayRole)
                    .toString()));
    }
    for (const int row : rows) {
        cells.emplace_back();
        for (const int place : places)
            cells.back().push_back(m_model->shownText(row, header->logicalIndex(place)));
    }
    m_platform.setClipboardUtf8(tabSeparatedText(cells));
}

// Pastes tab-separated text with its top left corner at the current cell. The target records run
// down from that row to the last, and the fields run right from that column in view order,
// skipping hidden ones. From row 2 of 10 rows, that gives eight records.
void TableView::pasteCells()
{
    finishCell();
    const QModelIndex at = currentIndex();
    const CellRows rows = readTabSeparated(m_platform.clipboardUtf8());
    if (!at.isValid() || rows.empty()) {
        m_platform.beep();
        return;
    }
    std::vector<int> records;
    for (int row = at.row(); row < m_model->rowCount(); ++row)
        records.push_back(m_model->recordOfRow(row));
    std::vector<int> fields;
    const QHeaderView *header = horizontalHeader();
    for (int place = header->visualIndex(at.column()); place < header->count(); ++place) {
        const int column = header->logicalIndex(place);
        if (!header->isSectionHidden(column))
            fields.push_back(m_model->fieldOfColumn(column));
    }
    Document &doc = m_window.document();
    // The paste is checked as a whole before anything is written, so a refusal leaves the method
    // with no cell changed.
    const CellPaste paste =
        checkCellPaste(doc, records, fields, rows, m_platform.dateConventions());
    if (paste.refusal) {
        m_platform.showMessage(*paste.refusal);
        return;
    }
    // The namespace is needed because this method's own name hides the free function. The result
    // replaces the earlier one, so only the latest paste can be taken back.
    m_lastPaste = dorvane::pasteCells(
        doc, paste, EditContext{m_platform.dateConventions(), m_platform.today()});
    m_model->refresh();
    m_window.recordView().showRecord(true);
    emit recordsChanged();
}

// Takes back the latest paste, once. The remembered paste is dropped whether or not the undo
// succeeds, so a second Ctrl+Z is no longer claimed by takesKey().
void TableView::undoPaste()
{
    finishCell();
    if (!m_lastPaste || !undoPastedCells(m_window.document(), *m_lastPaste)) {
        m_lastPaste.reset();
        m_platform.beep();
        return;
    }
    m_lastPaste.reset();
    m_model->refresh();
    m_window.recordView().showRecord(true);
    emit recordsChanged();
}

} // namespace dorvane
