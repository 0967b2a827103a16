// The recovery copy of the 32767 x 50 benchmark document. Typing waits only for the snapshot
// taken on the window's thread, which must stay under one frame (16 ms); the files are made and
// written from the snapshot on a thread of their own, measured here for comparison.
#include "BenchDocument.h"

#include "document/DocumentFile.h"
#include "document/RecoveryCopy.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

using namespace dorvane;

constexpr int kRecords = 32767;

Document &benchDocument()
{
    static Document doc = [] {
        Document made = bench::makeBenchDocument(kRecords);
        made.path = "/home/user/BENCH";
        made.changed = true;
        return made;
    }();
    return doc;
}

// What the window's thread does when a copy is due: the time a key may wait.
void RecoverySnapshotOnWindowThread(benchmark::State &state)
{
    Document &doc = benchDocument();
    for (auto _ : state) {
        RecoverySnapshot snapshot = takeRecoverySnapshot(doc);
        benchmark::DoNotOptimize(snapshot.document.get());
    }
}
BENCHMARK(RecoverySnapshotOnWindowThread)->Unit(benchmark::kMillisecond);

// The same for a document opened from its files, whose records view the blocks they were read
// into: the snapshot copies no text, only the list of records.
void RecoverySnapshotOfOpenedDocument(benchmark::State &state)
{
    const std::string folder =
        (std::filesystem::temp_directory_path() / "dorvane-bench-recovery-open").string();
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/BENCH";
    writeDocument(benchDocument(), path);
    Document doc = newDocument();
    readDocument(doc, path);
    doc.changed = true;
    for (auto _ : state) {
        RecoverySnapshot snapshot = takeRecoverySnapshot(doc);
        benchmark::DoNotOptimize(snapshot.document.get());
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(RecoverySnapshotOfOpenedDocument)->Unit(benchmark::kMillisecond);

// What the writer's thread does: both files and the description, flushed and renamed.
void RecoveryCopyOnWriterThread(benchmark::State &state)
{
    const std::string folder =
        (std::filesystem::temp_directory_path() / "dorvane-bench-recovery").string();
    const RecoverySnapshot snapshot = takeRecoverySnapshot(benchDocument());
    for (auto _ : state)
        benchmark::DoNotOptimize(writeRecoveryCopy(folder, snapshot, 1, 1));
    std::filesystem::remove_all(folder);
}
BENCHMARK(RecoveryCopyOnWriterThread)->Unit(benchmark::kMillisecond);

} // namespace
