#include "TableView.h"

#include "CommandTable.h"
#include "MainWindow.h"
#include "PageView.h"
#include "RecordTableModel.h"
#include "RecordView.h"
#include "TableCellEditors.h"
#include "ToolStrip.h"
#include "UserSettings.h"
#include "document/RecordTable.h"
#include "document/RecoveryCopy.h"
#include "query/ColumnSort.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>

namespace dorvane {

TableView::TableView(MainWindow &window, Platform &platform, QWidget *parent)
    : QTableView(parent)
    , m_window(window)
    , m_platform(platform)
    , m_model(new RecordTableModel(window.document(), platform, this))
{
    setObjectName(QStringLiteral("TableRecords"));
    setModel(m_model);
    setItemDelegate(new TableCellEditors(window.document(), platform, this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // A click only selects, as in a spreadsheet: a click on the current cell that waited for
    // a double click before it opened the cell would swallow the keys typed meanwhile.
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    setWordWrap(false);
    verticalHeader()->hide();
    // Rows of one height let the view find a row by arithmetic, whatever the record count.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setSortIndicatorShown(false);
    horizontalHeader()->setHighlightSections(false);
    hide();

    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &TableView::sortByColumn);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int, int width) {
                if (!m_guard)
                    storeColumnWidth(column, width);
            });
    connect(m_model, &RecordTableModel::recordEdited, this, [this] {
        // The form shows the record as the table left it; the counter stays.
        m_window.recordView().showChangedRecord();
    });
    connect(&m_window.recordView(), &RecordView::recordMoved, this, [this] {
        if (!m_guard && tableShown())
            refresh();
    });
    connect(m_window.toolStrip().recordScroller(), &QScrollBar::valueChanged, this, [this] {
        if (!m_guard && tableShown())
            selectCurrentRecord();
    });
    parent->installEventFilter(this);
}

bool TableView::run(Command command)
{
    if (command != Command::ViewTable)
        return false;
    // The table shows data records: elsewhere the command is refused like any out of place.
    if (m_window.mode() != WindowMode::Data)
        m_platform.beep();
    else
        showTable(!m_wanted);
    modeApplied();
    return true;
}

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

void TableView::finishCell()
{
    if (state() != QAbstractItemView::EditingState)
        return;
    if (QWidget *editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void TableView::modeApplied()
{
    const bool shown = m_wanted && m_window.mode() == WindowMode::Data;
    QAction *item = m_window.commands().action(Command::ViewTable);
    item->setChecked(shown);
    m_window.pageView().viewport()->setVisible(!shown);
    m_window.pageView().scrollBar()->setVisible(!shown);
    if (shown) {
        place();
        show();
        raise();
        refresh();
        // The keys that went to the form, hidden now, go to the table: after the query
        // record, for one.
        const QWidget *focus = QApplication::focusWidget();
        if (!focus || !focus->isVisible())
            setFocus();
    } else {
        hide();
    }
}

void TableView::place()
{
    const QWidget *holder = m_window.pageView().viewport();
    const QWidget *inside = parentWidget();
    setGeometry(0, holder->y(), inside->width(), std::max(1, inside->height() - holder->y()));
}

bool TableView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible())
        place();
    return QTableView::eventFilter(watched, event);
}

void TableView::refresh()
{
    m_guard = true;
    const bool columnsChanged = m_model->refresh();
    if (columnsChanged || m_widthsOf != m_window.document().path)
        restoreColumnWidths();
    m_guard = false;
    selectCurrentRecord();
}

void TableView::selectCurrentRecord()
{
    const int row = currentRow(m_window.document());
    if (row < 0 || row >= m_model->rowCount())
        return;
    m_guard = true;
    const int column = std::max(currentIndex().column(), 1);
    setCurrentIndex(m_model->index(row, std::min(column, m_model->columnCount() - 1)));
    scrollTo(currentIndex());
    m_guard = false;
}

void TableView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    // The current column's field is the current field, for the record commands.
    if (!m_guard && current.isValid())
        m_window.recordView().setCurrentField(m_model->fieldOfColumn(current.column()));
    if (m_guard || !current.isValid() || current.row() == previous.row())
        return;
    Document &doc = m_window.document();
    const int r = m_model->recordOfRow(current.row());
    if (r == 0)
        return;
    doc.currentRecord = r;
    if (doc.query.applied)
        doc.query.position = current.row() + 1;
    m_guard = true;
    m_window.recordView().showRecord(true);
    emit m_window.recordView().recordMoved();
    m_guard = false;
}

void TableView::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && state() != QAbstractItemView::EditingState &&
        event->modifiers() == Qt::NoModifier) {
        showTable(false);
        return;
    }
    QTableView::keyPressEvent(event);
}

bool TableView::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    if (!QTableView::edit(index, trigger, event))
        return false;
    // F2 on a List cell drops its choices down as a click on the form's list does; a typed
    // letter picks the choice it begins instead.
    auto *list = qobject_cast<QComboBox *>(indexWidget(index));
    if (list && trigger != AnyKeyPressed)
        list->showPopup();
    return true;
}

void TableView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (indexAt(event->position().toPoint()).isValid()) {
        setCurrentIndex(indexAt(event->position().toPoint()));
        showTable(false);
        return;
    }
    QTableView::mouseDoubleClickEvent(event);
}

void TableView::showForm()
{
    RecordView &form = m_window.recordView();
    form.showRecord();
    form.focusField(form.currentField());
}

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
    m_guard = true;
    m_window.recordView().showRecord(true);
    emit m_window.recordView().recordMoved();
    m_guard = false;
    refresh();
}

QString TableView::settingsGroup() const
{
    return QStringLiteral("TableColumns/") +
           QString::fromStdString(recoveryCopyName(m_window.document().path));
}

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

void TableView::restoreColumnWidths()
{
    m_widthsOf = m_window.document().path;
    QSettings settings(userSettingsFile(), QSettings::IniFormat);
    settings.beginGroup(settingsGroup());
    for (int column = 0; column < m_model->columnCount(); ++column) {
        const int width = settings.value(columnKey(column), 0).toInt();
        setColumnWidth(column, width > 0 ? width : column == 0 ? 60 : 120);
    }
}

void TableView::storeColumnWidth(int column, int width)
{
    if (width <= 0)
        return;
    QSettings settings(userSettingsFile(), QSettings::IniFormat);
    settings.beginGroup(settingsGroup());
    settings.setValue(columnKey(column), width);
}

} // namespace dorvane
