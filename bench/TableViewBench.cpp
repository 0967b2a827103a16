// Paging through the table of records of the 32767 x 50 benchmark document: one Page Down,
// with the rows that come into view read from the document and painted, must take less than
// one frame (16 ms) for the table to scroll smoothly.
#include "BenchDocument.h"

#include "QtPlatform.h"
#include "RecordTableModel.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace dorvane;

constexpr int kRecords = 32767;

struct TableFixture
{
    Document doc = bench::makeBenchDocument(kRecords);
    QtPlatform platform;
    RecordTableModel model{doc, platform};
    QTableView view;

    TableFixture()
    {
        view.setModel(&model);
        view.verticalHeader()->hide();
        view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        view.verticalHeader()->setDefaultSectionSize(view.fontMetrics().height() + 6);
        // The table's place in the main window at its start-up size (800 x 600 pixels at 96 DPI).
        view.resize(800, 540);
        view.show();
        view.setCurrentIndex(model.index(0, 1));
        QApplication::processEvents();
    }
};

// Made on first use, and gone before the application object it paints with.
std::unique_ptr<TableFixture> &fixtureHolder()
{
    static std::unique_ptr<TableFixture> holder;
    return holder;
}

void TablePageDown(benchmark::State &state)
{
    auto &holder = fixtureHolder();
    if (!holder)
        holder = std::make_unique<TableFixture>();
    TableFixture &f = *holder;
    int row = f.view.currentIndex().row();
    for (auto _ : state) {
        if (row > kRecords - 200) {
            state.PauseTiming();
            f.view.setCurrentIndex(f.model.index(0, 1));
            f.view.viewport()->repaint();
            state.ResumeTiming();
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
        QApplication::sendEvent(&f.view, &press);
        f.view.viewport()->repaint(); // the paint the next frame would make, done at once
        row = f.view.currentIndex().row();
    }
    benchmark::DoNotOptimize(row);
}
BENCHMARK(TablePageDown)->Unit(benchmark::kMillisecond);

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
