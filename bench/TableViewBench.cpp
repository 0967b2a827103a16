// Paging through the table view of the 32767 x 50 benchmark document in the main window: one
// Page Down, with the record made current, the counter set and the rows that come into view
// read from the document and painted, must take less than one frame (16 ms) for the table to
// scroll smoothly.
#include "BenchDocument.h"

#include "DocumentSession.h"
#include "FileDialog.h"
#include "MainWindow.h"
#include "QtPlatform.h"
#include "TableView.h"
#include "document/DocumentFile.h"

#include <QApplication>
#include <QKeyEvent>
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

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fixtureHolder().reset();
    return 0;
}
