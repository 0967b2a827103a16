#include "FormulaDocument.h"

#include "document/DocumentFile.h"
#include "document/Formats.h"
#include "fields/FormulaEvaluation.h"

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
        benchmark::DoNotOptimize(doc.records.data());
    }
}

// "Re-Calculate Formula Fields" over all 32767 records; target: under twice the open time.
void recalculateEveryRecord(benchmark::State &state, const Document &source)
{
    const DateConventions conventions;
    for (auto _ : state) {
        state.PauseTiming();
        Document doc = source;
        state.ResumeTiming();
        recalculateAll(doc, conventions);
        benchmark::DoNotOptimize(doc.records.data());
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

} // namespace
