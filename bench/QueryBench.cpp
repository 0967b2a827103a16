// Query, sort, sum and search over the 32767 x 50 benchmark document, each beside opening the
// same document from its bytes in memory, and the sorts at three sizes to show their growth.
#include "BenchDocument.h"

#include "document/DocumentFile.h"
#include "query/QueryMatch.h"
#include "query/QuickSum.h"
#include "query/SearchReplace.h"
#include "query/Sort.h"

#include <benchmark/benchmark.h>

#include <map>

namespace {

using namespace dorvane;

constexpr int kRecords = 32767;

const Document &benchDocument(int records)
{
    static std::map<int, Document> documents;
    auto it = documents.find(records);
    if (it == documents.end())
        it = documents.emplace(records, bench::makeBenchDocument(records)).first;
    return it->second;
}

void OpenFromMemory(benchmark::State &state)
{
    const bench::DocumentBytes bytes = bench::documentBytes(benchDocument(kRecords));
    for (auto _ : state) {
        Document doc = newDocument();
        readDocumentBytes(doc, bytes.templateBytes, bytes.dataBytes);
        benchmark::DoNotOptimize(doc.records);
    }
}
BENCHMARK(OpenFromMemory)->Unit(benchmark::kMillisecond);

// Three plain values (a name ignoring case, a name, a number) and two conditions.
void ApplyQuery(benchmark::State &state)
{
    Document doc = benchDocument(kRecords);
    setValue(doc, 0, 11, "anna");
    setValue(doc, 0, 12, "Jensen");
    setValue(doc, 0, 15, "500");
    QueryConditions conditions;
    setValue(doc, 0, 3, std::string(kConditionMarker));
    conditions.of(3).conditions[0] = {ConditionOperator::IsGreaterThan, "1,000"};
    setValue(doc, 0, 6, std::string(kConditionMarker));
    conditions.of(6).conditions[0] = {ConditionOperator::Contains, "paid"};
    const DateConventions conventions;
    for (auto _ : state) {
        const QueryMatchResult result = matchRecords(doc, conditions, QueryTotals{}, conventions);
        benchmark::DoNotOptimize(result.matches.data());
    }
}
BENCHMARK(ApplyQuery)->Unit(benchmark::kMillisecond);

void sortBench(benchmark::State &state, const SortSettings &settings)
{
    const Document &original = benchDocument(static_cast<int>(state.range(0)));
    const DateConventions conventions;
    // The copy is made, and the previous one freed, outside the measured time.
    Document doc;
    for (auto _ : state) {
        state.PauseTiming();
        doc = original;
        state.ResumeTiming();
        sortDocument(doc, settings, conventions);
        benchmark::DoNotOptimize(doc.records);
    }
    state.SetComplexityN(state.range(0));
}

// Last name, first name, balance.
void FastSort3Keys(benchmark::State &state)
{
    sortBench(state, SortSettings{{2, 1, 3}, false, SortMethod::Fast});
}
BENCHMARK(FastSort3Keys)
    ->Arg(8192)
    ->Arg(16384)
    ->Arg(kRecords)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// Date joined, last name, balance.
void SlowSort3Keys(benchmark::State &state)
{
    sortBench(state, SortSettings{{4, 2, 3}, false, SortMethod::Slow});
}
BENCHMARK(SlowSort3Keys)
    ->Arg(8192)
    ->Arg(16384)
    ->Arg(kRecords)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

void QuickSum3Fields(benchmark::State &state)
{
    const Document &doc = benchDocument(kRecords);
    for (auto _ : state) {
        const auto totals = quickSum(doc, SumFields{{3, 7, 8}});
        benchmark::DoNotOptimize(totals);
    }
}
BENCHMARK(QuickSum3Fields)->Unit(benchmark::kMillisecond);

void SearchWordAllFields(benchmark::State &state)
{
    Document doc = benchDocument(kRecords);
    SearchSettings settings;
    settings.searchText = "express";
    settings.wholeWord = true;
    for (auto _ : state) {
        const ScanResult result = runSearch(doc, settings, 1, {});
        benchmark::DoNotOptimize(result.count);
    }
}
BENCHMARK(SearchWordAllFields)->Unit(benchmark::kMillisecond);

} // namespace
