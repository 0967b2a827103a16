// The main window's export and sort of the 32767 x 50 benchmark document beside the same work
// done as dorvane-cli does it, in the same run. The window's commands run as File > Export
// and Edit > Sort do: the dialogs answered, the busy pointer and the progress bar of the tool
// strip shown while the core works, the view refreshed after the sort. dorvane-cli calls the
// same core functions on the open document with no progress display (its standard error is
// no terminal here). Each iteration times both, one after the other, so that the ratio (the
// counter "ratio": the window's time over the command line's) holds however the machine's
// load varies during the run; the window's time is the one reported.
#include "BenchDocument.h"
#include "OffscreenBenchmarkMain.h"

#include "DocumentSession.h"
#include "MainWindow.h"
#include "QtPlatform.h"
#include "document/DocumentFile.h"
#include "exchange/AsciiExport.h"
#include "files/FileSystem.h"
#include "query/Sort.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>

namespace {

using namespace dorvane;

constexpr int kRecords = 32767;

// The program's platform with its messages ("... already exists.  Overwrite it?", the export's
// report) answered with OK at once.
class QuietPlatform final : public QtPlatform
{
public:
    MessageAnswer showMessage(const Message &) override { return MessageAnswer::Ok; }
};

// The next modal dialog, once it is shown, handed to the given steps.
void whenDialogShown(std::function<void(QWidget &)> steps)
{
    QTimer::singleShot(0, [steps = std::move(steps)] {
        if (QWidget *dialog = QApplication::activeModalWidget())
            steps(*dialog);
    });
}

void clickButton(QWidget &dialog, const char *name)
{
    if (auto *button = dialog.findChild<QAbstractButton *>(QString::fromLatin1(name)))
        button->click();
}

// The file dialog of an export closed with OK on one path; the first time, the field picker
// is opened from it and every field added.
class ExportChooser final : public FileChooser
{
public:
    std::string path;

    FileDialogResult choose(const FileDialogRequest &request) override
    {
        if (request.pickExportFields && !request.exportFieldsSelected()) {
            whenDialogShown([](QWidget &picker) {
                clickButton(picker, "ComAddAll");
                clickButton(picker, "ComOkay");
            });
            request.pickExportFields(0);
        }
        FileDialogResult result;
        result.chosenPath = path;
        result.extension = ".TXT";
        return result;
    }
};

struct WindowFixture
{
    QTemporaryDir folder;
    QuietPlatform platform;
    ExportChooser chooser;
    std::unique_ptr<MainWindow> window;
    Document original;
    std::string cliExportPath;

    WindowFixture()
    {
        // A home of its own: no settings or recovery copies of the user's are read.
        qputenv("HOME", folder.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (folder.path() + "/.config").toUtf8());
        qputenv("XDG_STATE_HOME", (folder.path() + "/.state").toUtf8());
        const std::string program = folder.path().toStdString();
        chooser.path = program + "/WINDOW";
        cliExportPath = program + "/CLI.TXT";
        window = std::make_unique<MainWindow>(platform, chooser, StartupOptions{program, ""});
        original = bench::makeBenchDocument(kRecords);
        original.designLocked = true;
        const std::string path = program + "/BENCH";
        writeDocument(original, path);
        window->show();
        QApplication::processEvents();
        window->session().openWithoutDialog(path);
        QApplication::processEvents();
        original = window->document();
    }
};

// Made on first use, and gone before the application object it paints with.
std::unique_ptr<WindowFixture> &fixtureHolder()
{
    static std::unique_ptr<WindowFixture> holder;
    return holder;
}

WindowFixture *fixture(benchmark::State &state)
{
    auto &holder = fixtureHolder();
    if (!holder)
        holder = std::make_unique<WindowFixture>();
    if (holder->window->mode() != WindowMode::Data) {
        state.SkipWithError("the window is not in data mode");
        return nullptr;
    }
    return holder.get();
}

double secondsOf(const std::function<void()> &work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Times the window's work beside the command line's, the window's as the iteration's time.
void compare(benchmark::State &state, const std::function<void()> &untimed,
             const std::function<void()> &cli, const std::function<void()> &window)
{
    double cliSeconds = 0;
    double windowSeconds = 0;
    for (auto _ : state) {
        untimed();
        cliSeconds += secondsOf(cli);
        untimed();
        const double seconds = secondsOf(window);
        windowSeconds += seconds;
        state.SetIterationTime(seconds);
    }
    const double iterations = double(state.iterations());
    state.counters["cli_ms"] = iterations > 0 ? 1000 * cliSeconds / iterations : 0;
    state.counters["ratio"] = cliSeconds > 0 ? windowSeconds / cliSeconds : 0;
}

// Every field, comma-delimited: the window through File > Export with its file dialog and
// the overwrite question answered, dorvane-cli's "export --fields" of all 50 fields on the
// open document.
void WindowExport(benchmark::State &state)
{
    WindowFixture *f = fixture(state);
    if (!f)
        return;
    ExportSettings settings;
    for (const FieldDef &def : f->original.fields)
        settings.exportFields.push_back(def.name);
    const auto cli = [&] {
        Document &doc = f->window->document();
        doc.query.saveQueryRecordsOnly = false;
        if (!writeExport(doc, f->cliExportPath, ExportStyle::CommaDelimited, settings, {}).written)
            state.SkipWithError("the export failed");
    };
    const auto window = [&] { f->window->runCommand(Command::FileExport); };
    compare(
        state, [] {}, cli, window);
    if (!existsAndNotEmpty(asciiFilePath(f->chooser.path)))
        state.SkipWithError("the window wrote no file");
}
BENCHMARK(WindowExport)->UseManualTime()->Unit(benchmark::kMillisecond);

// Last name, first name, balance, in the fast and the slow method: the window through
// Edit > Sort with the keys chosen in its dialog, dorvane-cli's "sort --key ... " without the
// save that follows it. The records are put back in their first order, untimed, before each.
void windowSort(benchmark::State &state, const SortSettings &settings)
{
    WindowFixture *f = fixture(state);
    if (!f)
        return;
    const DateConventions conventions = f->platform.dateConventions();
    const auto untimed = [&] { f->window->document().records = f->original.records; };
    const auto cli = [&] { sortDocument(f->window->document(), settings, conventions, {}); };
    const auto window = [&] {
        whenDialogShown([&settings](QWidget &dialog) {
            for (int k = 0; k < 3; ++k) {
                const QString name = QStringLiteral("Combo1(%1)").arg(k);
                if (auto *list = dialog.findChild<QComboBox *>(name))
                    list->setCurrentIndex(settings.keys[std::size_t(k)]);
            }
            clickButton(dialog, settings.method == SortMethod::Fast ? "Option3" : "Option4");
            clickButton(dialog, "ComOkay");
        });
        f->window->runCommand(Command::EditSort);
    };
    compare(state, untimed, cli, window);
    Document sorted = f->original;
    sortDocument(sorted, settings, conventions, {});
    // The record the window shows after the sort is rewritten with its values as its fields
    // format them when it is left; every other record stands as the command line sorted it.
    const Document &shown = f->window->document();
    bool sameOrder = shown.records.size() == sorted.records.size();
    for (std::size_t i = 0; sameOrder && i < sorted.records.size(); ++i)
        sameOrder = int(i) == shown.currentRecord || shown.records[i] == sorted.records[i];
    if (!sameOrder)
        state.SkipWithError("the window's sort gave another order");
}

void WindowFastSort(benchmark::State &state)
{
    windowSort(state, SortSettings{{2, 1, 3}, false, SortMethod::Fast});
}
BENCHMARK(WindowFastSort)->UseManualTime()->Unit(benchmark::kMillisecond);

void WindowSlowSort(benchmark::State &state)
{
    windowSort(state, SortSettings{{4, 2, 3}, false, SortMethod::Slow});
}
BENCHMARK(WindowSlowSort)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return dorvane::runOffscreenBenchmarks(argc, argv, [] { fixtureHolder().reset(); });
}
