#include "FormulaDocument.h"

#include "document/DocumentFile.h"
#include "document/Formats.h"
#include "fields/FormulaEvaluation.h"

#include <benchmark/benchmark.h>

using namespace dorvane;

namespace {

const Document &sourceDocument()
{
    static const Document doc = bench::formulaDocument();
    return doc;
}

// Opening the document from the bytes of its two files: the time recalculation is compared to.
void OpenFormulaDocument(benchmark::State &state)
{
    const std::string templateBytes = templateFileBytes(sourceDocument());
    const std::string dataBytes = dataFileBytes(sourceDocument());
    for (auto _ : state) {
        Document doc = newDocument();
        readDocumentBytes(doc, templateBytes, dataBytes);
        benchmark::DoNotOptimize(doc.records.data());
    }
}
BENCHMARK(OpenFormulaDocument)->Unit(benchmark::kMillisecond);

// "Re-Calculate Formula Fields" over all 32767 records; target: under twice the open time.
void RecalculateEveryRecord(benchmark::State &state)
{
    const DateConventions conventions;
    for (auto _ : state) {
        state.PauseTiming();
        Document doc = sourceDocument();
        state.ResumeTiming();
        recalculateAll(doc, conventions);
        benchmark::DoNotOptimize(doc.records.data());
    }
}
BENCHMARK(RecalculateEveryRecord)->Unit(benchmark::kMillisecond);

} // namespace
