// The table view of the 32767 x 50 benchmark document in the main window. Paging: one Page
// Down, with the record made current, the counter set and the rows that come into view read
// from the document and painted, must take less than one frame (16 ms) for the table to scroll
// smoothly. A filter by selection applied and painted within 50 ms; a step of find as you type
// within 20 ms; copying 1,000 x 50 cells within 100 ms.
#include "BenchDocument.h"
#include "OffscreenBenchmarkMain.h"

#include "DocumentSession.h"
#include "FileDialog.h"
#include "MainWindow.h"
#include "QtPlatform.h"
#include "QueryRecordController.h"
#include "RecordTableModel.h"
#include "TableSearchBar.h"
#include "TableView.h"
#include "document/DocumentFile.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace dorvane;

constexpr int kRecords = 32767;

struct WindowFixture
{
    QTemporaryDir folder;
    QtPlatform platform;
    FileDialogChooser chooser{platform};
    std::unique_ptr<MainWindow> window;

    WindowFixture()
    {
        // A home of its own: no settings or recovery copies of the user's are read.
        qputenv("HOME", folder.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (folder.path() + "/.config").toUtf8());
        qputenv("XDG_STATE_HOME", (folder.path() + "/.state").toUtf8());
        const std::string program = folder.path().toStdString();
        window = std::make_unique<MainWindow>(platform, chooser, StartupOptions{program, ""});
        Document doc = bench::makeBenchDocument(kRecords);
        doc.designLocked = true;
        const std::string path = program + "/BENCH";
        writeDocument(doc, path);
        window->show();
        QApplication::processEvents();
        window->session().openWithoutDialog(path);
        window->runCommand(Command::ViewTable);
        QApplication::processEvents();
    }

    TableView &table() const { return window->tableView(); }
};

// Made on first use, and gone before the application object it paints with.
std::unique_ptr<WindowFixture> &fixtureHolder()
{
    static std::unique_ptr<WindowFixture> holder;
    return holder;
}

void TableViewPageDown(benchmark::State &state)
{
    auto &holder = fixtureHolder();
    if (!holder)
        holder = std::make_unique<WindowFixture>();
    TableView &table = holder->table();
    if (!table.isVisible()) {
        state.SkipWithError("the table view is not shown");
        return;
    }
    for (auto _ : state) {
        if (table.currentIndex().row() > kRecords - 200) {
            state.PauseTiming();
            QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::ControlModifier);
            QApplication::sendEvent(&table, &home);
            table.viewport()->repaint();
            state.ResumeTiming();
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
        QApplication::sendEvent(&table, &press);
        table.viewport()->repaint(); // the paint the next frame would make, done at once
    }
    benchmark::DoNotOptimize(table.currentIndex().row());
}
BENCHMARK(TableViewPageDown)->Unit(benchmark::kMillisecond);

// The table showing every record.
TableView *shownTable(benchmark::State &state)
{
    auto &holder = fixtureHolder();
    if (!holder)
        holder = std::make_unique<WindowFixture>();
    holder->window->runCommand(Command::ViewShowAll);
    TableView &table = holder->table();
    if (!table.isVisible()) {
        state.SkipWithError("the table view is not shown");
        return nullptr;
    }
    return &table;
}

MainWindow &mainWindow()
{
    return *fixtureHolder()->window;
}

// Filter By Selection on the first column at a row further down each time: the query record
// set, every record tested, the history entry written, the rows taken in and painted. Show All
// Records and an empty history come between, untimed.
void TableViewFilterBySelection(benchmark::State &state)
{
    TableView *table = shownTable(state);
    if (!table)
        return;
    int row = 0;
    for (auto _ : state) {
        state.PauseTiming();
        mainWindow().runCommand(Command::ViewShowAll);
        mainWindow().querySession().history = {};
        row = (row + 997) % kRecords;
        table->setCurrentIndex(
            table->model()->index(row, table->horizontalHeader()->logicalIndex(1)));
        table->viewport()->repaint();
        state.ResumeTiming();
        mainWindow().runCommand(Command::ViewFilterSelection);
        table->viewport()->repaint();
    }
    benchmark::DoNotOptimize(table->model()->rowCount());
}
BENCHMARK(TableViewFilterBySelection)->Unit(benchmark::kMillisecond);

// One step of find as you type: Enter in the find box moves to the next cell holding a name
// (about one record in sixteen holds it) and paints it.
void findSteps(benchmark::State &state, const QString &text)
{
    TableView *table = shownTable(state);
    if (!table)
        return;
    QLineEdit *find = table->searchBar().findBox();
    find->setText(text);
    table->setCurrentIndex(table->model()->index(0, table->horizontalHeader()->logicalIndex(1)));
    for (auto _ : state) {
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(find, &enter);
        table->viewport()->repaint();
    }
    benchmark::DoNotOptimize(table->currentIndex().row());
}

void TableViewFindStep(benchmark::State &state)
{
    findSteps(state, QStringLiteral("Olga"));
}
BENCHMARK(TableViewFindStep)->Unit(benchmark::kMillisecond);

// The slowest step: a text no cell holds, every record searched once round.
void TableViewFindNothing(benchmark::State &state)
{
    findSteps(state, QStringLiteral("no such text"));
}
BENCHMARK(TableViewFindNothing)->Unit(benchmark::kMillisecond);

// Ctrl+C over 1,000 rows of all 50 columns: the values as shown, formulas computed, written as
// tab-separated UTF-8 and put on the clipboard.
void TableViewCopyCells(benchmark::State &state)
{
    TableView *table = shownTable(state);
    if (!table)
        return;
    const QAbstractItemModel *model = table->model();
    table->setCurrentIndex(model->index(0, 1));
    table->selectionModel()->select(
        QItemSelection(model->index(0, 1), model->index(999, model->columnCount() - 1)),
        QItemSelectionModel::ClearAndSelect);
    for (auto _ : state) {
        QKeyEvent copy(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier);
        QApplication::sendEvent(table, &copy);
    }
    state.counters["bytes"] = double(QApplication::clipboard()->text().toUtf8().size());
}
BENCHMARK(TableViewCopyCells)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return dorvane::runOffscreenBenchmarks(argc, argv, [] { fixtureHolder().reset(); });
}
