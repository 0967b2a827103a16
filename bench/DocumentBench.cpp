// Opening and saving the 32767 x 50 benchmark document, each beside a baseline that does the
// least any reader or writer of the same bytes must do.
#include "BenchDocument.h"

#include "document/DocumentFile.h"
#include "files/FileSystem.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string_view>
#include <vector>

namespace {

using namespace dorvane;

// Builds one document and its two files the first time a benchmark asks for them, then runs every
// measurement against that shared set. The open pair reads the files and the save pair rewrites
// them in place, so a change to what is saved also changes what later benchmarks read. These four
// report throughput from the same byte count, which keeps each rate comparable with its baseline.
// The last benchmark measures heap growth across one open instead of speed.
constexpr int kRecords = 32767;

struct Fixture
{
    std::string folder;
    std::string path;
    // Summed from the bytes in memory, not from the files on disk.
    std::size_t fileBytes = 0;
    bench::DocumentBytes bytes;

    Fixture()
    {
        folder = (std::filesystem::temp_directory_path() / "dorvane-bench").string();
        std::filesystem::create_directories(folder);
        path = folder + "/BENCH";
        const Document doc = bench::makeBenchDocument(kRecords);
        bytes = bench::documentBytes(doc);
        writeDocument(doc, path);
        fileBytes = bytes.templateBytes.size() + bytes.dataBytes.size();
    }
};

Fixture &fixture()
{
    // Built on the first call and kept until exit. Callers fetch it before their loop, so the
    // setup is not timed.
    static Fixture instance;
    return instance;
}

void OpenDocument(benchmark::State &state)
{
    auto &f = fixture();
    for (auto _ : state) {
        Document doc = newDocument();
        readDocument(doc, f.path);
        benchmark::DoNotOptimize(doc.records);
    }
    state.SetBytesProcessed(static_cast<long long>(state.iterations() * f.fileBytes));
}
BENCHMARK(OpenDocument)->Unit(benchmark::kMillisecond);

// Baseline: read both files into one buffer each and split them into lines and the records
// into field views.
void OpenBaseline(benchmark::State &state)
{
    auto &f = fixture();
    for (auto _ : state) {
        // The views in lines and values point into these two buffers, which must therefore outlive
        // both vectors.
        const auto templ = readFileBytes(f.path + ".DNF");
        const auto data = readFileBytes(f.path + ".DNV");
        std::vector<std::string_view> lines;
        std::vector<std::string_view> values;
        // Room for 32767 * 51 = 1,671,117 views, so that up to this count no regrowth is timed.
        values.reserve(static_cast<std::size_t>(kRecords) * 51);
        for (const auto *file : {&*templ, &*data}) {
            std::string_view rest(*file);
            while (!rest.empty()) {
                const auto end = rest.find('\n');
                lines.push_back(rest.substr(0, end));
                // "a\nb" gives "a" and then "b": with no line feed left, the whole rest is dropped
                // and the loop ends. A closing line feed adds no empty line.
                rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
            }
        }
        for (const auto line : lines) {
            std::size_t begin = 0;
            for (std::size_t pos = line.find('\xF0'); pos != std::string_view::npos;
                 pos = line.find('\xF0', begin)) {
                // A value is taken only when a 0xF0 byte ends it; lines without that byte add
                // none.
                values.push_back(line.substr(begin, pos - begin));
                begin = pos + 1;
            }
        }
        benchmark::DoNotOptimize(values.data());
    }
    state.SetBytesProcessed(static_cast<long long>(state.iterations() * f.fileBytes));
}
BENCHMARK(OpenBaseline)->Unit(benchmark::kMillisecond);

void SaveDocument(benchmark::State &state)
{
    auto &f = fixture();
    Document doc = newDocument();
    // Read once, untimed, so the loop saves a document that was opened from files.
    readDocument(doc, f.path);
    for (auto _ : state)
        benchmark::DoNotOptimize(writeDocument(doc, f.path));
    state.SetBytesProcessed(static_cast<long long>(state.iterations() * f.fileBytes));
}
BENCHMARK(SaveDocument)->Unit(benchmark::kMillisecond);

// Baseline: the same bytes, already in one buffer per file, written the same crash-safe way.
void SaveBaseline(benchmark::State &state)
{
    auto &f = fixture();
    for (auto _ : state) {
        benchmark::DoNotOptimize(writeFileAtomically(f.path + ".DNF", f.bytes.templateBytes));
        benchmark::DoNotOptimize(writeFileAtomically(f.path + ".DNV", f.bytes.dataBytes));
    }
    state.SetBytesProcessed(static_cast<long long>(state.iterations() * f.fileBytes));
}
BENCHMARK(SaveBaseline)->Unit(benchmark::kMillisecond);

// Memory an open document holds, relative to the size of its files.
void OpenDocumentMemory(benchmark::State &state)
{
    auto &f = fixture();
    for (auto _ : state) {
        const long long before = bench::heapInUseBytes();
        Document doc = newDocument();
        readDocument(doc, f.path);
        // Read while doc is still alive, so the difference includes what it holds.
        const long long after = bench::heapInUseBytes();
        state.counters["held_MB"] = static_cast<double>(after - before) / 1e6;
        state.counters["files_MB"] = static_cast<double>(f.fileBytes) / 1e6;
        state.counters["ratio"] =
            static_cast<double>(after - before) / static_cast<double>(f.fileBytes);
        benchmark::DoNotOptimize(doc.records);
    }
}
// The counters are overwritten, not summed, so one iteration is enough.
BENCHMARK(OpenDocumentMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
