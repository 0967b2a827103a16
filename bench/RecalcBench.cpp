#include "FormulaDocument.h"

#include "document/DocumentFile.h"
#include "fields/FormulaEvaluation.h"
#include "formats/Formats.h"

#include <benchmark/benchmark.h>

using namespace dorvane;

namespace {

const Document &smallDocument()
{
    static const Document doc = bench::formulaDocument();
    return doc;
}

// The 50-field document with its names, currency values, dates and phrases: the one the target
// is judged on.
const Document &realisticDocument()
{
    static const Document doc = bench::realisticFormulaDocument();
    return doc;
}

// Opening a document from the bytes of its two files: the time recalculation is compared to.
void openFromBytes(benchmark::State &state, const Document &source)
{
    const std::string templateBytes = templateFileBytes(source);
    const std::string dataBytes = dataFileBytes(source);
    for (auto _ : state) {
        Document doc = newDocument();
        readDocumentBytes(doc, templateBytes, dataBytes);
        benchmark::DoNotOptimize(doc.records);
    }
}

// "Re-Calculate Formula Fields" over all 32767 records; target: under twice the open time.
// threads 0 is what the program does: as many threads as the processor runs at once, up to 8.
void recalculateEveryRecord(benchmark::State &state, const Document &source, unsigned threads = 0)
{
    const DateConventions conventions;
    // The copy is made, and the previous one freed, outside the measured time.
    Document doc;
    for (auto _ : state) {
        state.PauseTiming();
        doc = source;
        state.ResumeTiming();
        recalculateAll(doc, conventions, {}, threads);
        benchmark::DoNotOptimize(doc.records);
    }
}

void OpenFormulaDocument(benchmark::State &state)
{
    openFromBytes(state, smallDocument());
}
BENCHMARK(OpenFormulaDocument)->Unit(benchmark::kMillisecond);

void RecalculateEveryRecord(benchmark::State &state)
{
    recalculateEveryRecord(state, smallDocument());
}
BENCHMARK(RecalculateEveryRecord)->Unit(benchmark::kMillisecond);

void OpenBenchDocument(benchmark::State &state)
{
    openFromBytes(state, realisticDocument());
}
BENCHMARK(OpenBenchDocument)->Unit(benchmark::kMillisecond);

void RecalculateBenchDocument(benchmark::State &state)
{
    recalculateEveryRecord(state, realisticDocument());
}
BENCHMARK(RecalculateBenchDocument)->Unit(benchmark::kMillisecond);

// The same on one and on two threads, for machines with fewer processors.
void RecalculateBenchDocumentThreads(benchmark::State &state)
{
    recalculateEveryRecord(state, realisticDocument(), static_cast<unsigned>(state.range(0)));
}
BENCHMARK(RecalculateBenchDocumentThreads)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace
