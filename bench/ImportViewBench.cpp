// The import dialog's import of the benchmark document's comma-delimited file beside the
// core's import of the same file without a dialog, as dorvane-cli runs it: the dialog shows
// "Converting Record: N" while it reads, which may cost only a few percent.
#include "BenchDocument.h"
#include "OffscreenBenchmarkMain.h"

#include "ImportDialog.h"
#include "QtPlatform.h"
#include "exchange/AsciiExport.h"
#include "exchange/AsciiImport.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fstream>

namespace {

using namespace dorvane;

// The program's platform with its messages ("Operation complete.") answered at once.
class QuietPlatform final : public QtPlatform
{
public:
    MessageAnswer showMessage(const Message &) override { return MessageAnswer::Ok; }
};

const std::string &importFile()
{
    static QTemporaryDir folder;
    static const std::string path = [] {
        const std::string file = folder.path().toStdString() + "/BENCH.TXT";
        const Document doc = bench::makeBenchDocument(kMaxRecords);
        std::vector<std::string> names;
        for (const FieldDef &def : doc.fields)
            names.push_back(def.name);
        const std::string bytes = commaDelimitedBytes(doc, names);
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }();
    return path;
}

void BM_CoreImport(benchmark::State &state)
{
    for (auto _ : state) {
        Document doc = newDocument();
        const ImportOutcome outcome = importAsciiFile(doc, importFile());
        if (outcome.status != ImportStatus::Imported)
            state.SkipWithError("the import failed");
        benchmark::DoNotOptimize(doc.records);
    }
}

void BM_ImportDialog(benchmark::State &state)
{
    QuietPlatform platform;
    for (auto _ : state) {
        Document doc = newDocument();
        ImportDialog dialog(doc, importFile(), platform);
        dialog.show();
        QApplication::processEvents();
        dialog.findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        if (dialog.status() != ImportStatus::Imported)
            state.SkipWithError("the import failed");
        benchmark::DoNotOptimize(doc.records);
    }
}

BENCHMARK(BM_CoreImport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportDialog)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return dorvane::runOffscreenBenchmarks(argc, argv);
}
