// ASCII and SQLite export and import of the 32767 x 50 benchmark document, each beside opening
// the same document (and the SQLite export beside the comma-delimited one) in the same run, and
// the import's growth with the number of lines.
#include "BenchDocument.h"

#include "SqliteExchange.h"
#include "document/DocumentFile.h"
#include "exchange/AsciiExport.h"
#include "exchange/AsciiImport.h"
#include "files/FileSystem.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>

namespace {

using namespace dorvane;

// Prepares one document, its saved files and its comma-delimited text once, then feeds them to all
// the benchmarks. Imports start from a new document in each iteration, while exports reuse the
// fixture's document and replace their output file. Inputs an import needs are written before its
// loop, so each benchmark can run alone or in any order. The line-count series cuts its inputs
// from the same exported text, which keeps the rows alike and varies only their number.
constexpr int kRecords = 32767;

struct Fixture
{
    std::string folder;
    std::string documentPath;
    std::string exportPath;
    Document doc;
    // Field names in the document's own order, shared by the prepared text and the timed export.
    std::vector<std::string> allFields;
    std::string labelTemplate;
    std::string exported;

    Fixture()
    {
        folder = (std::filesystem::temp_directory_path() / "dorvane-exchange-bench").string();
        std::filesystem::create_directories(folder);
        documentPath = folder + "/BENCH";
        exportPath = folder + "/ALL.TXT";
        doc = bench::makeBenchDocument(kRecords);
        writeDocument(doc, documentPath);
        // Must follow the making of doc and precede commaDelimitedBytes, which takes these names.
        for (const FieldDef &def : doc.fields)
            allFields.push_back(def.name);
        // A mailing label of ten references over five lines.
        for (int i = 1; i <= 10; ++i)
            labelTemplate +=
                "<<" + field(doc, i).name + ">>" + (i % 2 == 0 ? "\r\n" : std::string(" "));
        // Kept in memory as well as written: its size is the base of the reported rates, and
        // linesFile cuts its prefixes from it.
        exported = commaDelimitedBytes(doc, allFields);
        writeFileAtomically(exportPath, exported);
    }

    // A file of the first lines of the comma-delimited export.
    const std::string &linesFile(int lines)
    {
        // Each count is written once. The benchmark function may be called several times for one
        // count, and later calls get the stored path.
        auto found = m_linesFiles.find(lines);
        if (found != m_linesFiles.end())
            return found->second;
        std::size_t end = 0;
        for (int k = 0; k < lines && end != std::string::npos; ++k)
            end = exported.find('\n', end) + 1;
        // The count is part of the name, as in LINES8192.TXT, so the sizes do not overwrite each
        // other.
        const std::string path = folder + "/LINES" + std::to_string(lines) + ".TXT";
        writeFileAtomically(path, std::string_view(exported).substr(0, end));
        // The reference stays valid when further counts are added, because a std::map does not
        // move its elements.
        return m_linesFiles.emplace(lines, path).first->second;
    }

private:
    std::map<int, std::string> m_linesFiles;
};

// Returned non-const because linesFile adds to its map.
Fixture &fixture()
{
    static Fixture instance;
    return instance;
}

void OpenDocument(benchmark::State &state)
{
    auto &f = fixture();
    for (auto _ : state) {
        // Making and freeing the document both fall inside the timed loop, here and in the
        // imports, so the times compare on equal terms.
        Document doc = newDocument();
        readDocument(doc, f.documentPath);
        benchmark::DoNotOptimize(doc.records);
    }
}
BENCHMARK(OpenDocument)->Unit(benchmark::kMillisecond);

void ExportAllFieldsCommaDelimited(benchmark::State &state)
{
    auto &f = fixture();
    const ExportSettings settings{f.allFields, ""};
    for (auto _ : state)
        benchmark::DoNotOptimize(
            writeExport(f.doc, f.exportPath, ExportStyle::CommaDelimited, settings).written);
    // Counts the text prepared by the fixture, the same base as the import's rate.
    state.SetBytesProcessed(static_cast<long long>(state.iterations() * f.exported.size()));
}
BENCHMARK(ExportAllFieldsCommaDelimited)->Unit(benchmark::kMillisecond);

void ImportAllFieldsCommaDelimited(benchmark::State &state)
{
    auto &f = fixture();
    for (auto _ : state) {
        Document doc = newDocument();
        benchmark::DoNotOptimize(importAsciiFile(doc, f.exportPath).status);
        benchmark::DoNotOptimize(doc.records);
    }
    state.SetBytesProcessed(static_cast<long long>(state.iterations() * f.exported.size()));
}
BENCHMARK(ImportAllFieldsCommaDelimited)->Unit(benchmark::kMillisecond);

// Written crash-safely like the comma-delimited export, so the two compare as the user waits.
void ExportAllFieldsToSqlite(benchmark::State &state)
{
    auto &f = fixture();
    const DateConventions conventions;
    for (auto _ : state)
        benchmark::DoNotOptimize(exportToSqlite(f.doc, f.folder + "/ALL.DB3", conventions).written);
}
BENCHMARK(ExportAllFieldsToSqlite)->Unit(benchmark::kMillisecond);

void ImportAllFieldsFromSqlite(benchmark::State &state)
{
    auto &f = fixture();
    const DateConventions conventions;
    const std::string path = f.folder + "/ALL.DB3";
    // Written here, untimed, so the import does not depend on the export benchmark having run
    // first.
    exportToSqlite(f.doc, path, conventions);
    for (auto _ : state) {
        Document doc = newDocument();
        // The table name comes from the fixture's document, the one exported above, not from the
        // new document being filled.
        benchmark::DoNotOptimize(
            importSqliteFile(doc, path, sqliteTableName(f.doc), conventions).status);
        benchmark::DoNotOptimize(doc.records);
    }
}
BENCHMARK(ImportAllFieldsFromSqlite)->Unit(benchmark::kMillisecond);

void ExportLabelStyleTenReferences(benchmark::State &state)
{
    auto &f = fixture();
    // No field list: the references inside the template choose what is written.
    const ExportSettings settings{{}, f.labelTemplate};
    for (auto _ : state)
        benchmark::DoNotOptimize(
            writeExport(f.doc, f.folder + "/LABELS.TXT", ExportStyle::LabelStyle, settings)
                .written);
}
BENCHMARK(ExportLabelStyleTenReferences)->Unit(benchmark::kMillisecond);

void ImportLines(benchmark::State &state)
{
    auto &f = fixture();
    // Fetched before the loop, so cutting and writing the file is not timed.
    const std::string &path = f.linesFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Document doc = newDocument();
        benchmark::DoNotOptimize(importAsciiFile(doc, path).status);
        benchmark::DoNotOptimize(doc.records);
    }
    // Gives the line count as N for the fit over the three sizes.
    state.SetComplexityN(state.range(0));
}
// The fit assumes linear growth: from 8192 to 16384 lines the time should about double. A large
// RMS in the report means that the times do not follow that line.
BENCHMARK(ImportLines)
    ->Arg(8192)
    ->Arg(16384)
    ->Arg(32767)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

} // namespace
