#include "fields/FormulaEvaluation.h"

#include "document/Prefetch.h"
#include "fields/FormulaRecord.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

namespace dorvane {

namespace {

// Records are recalculated in blocks: each thread takes the next block when it is done with one.
constexpr int kBlockSize = 256;
// A thread is worth starting for this many records.
constexpr int kRecordsPerThread = 2048;
constexpr unsigned kMostThreads = 8;

unsigned threadCount(int records, unsigned asked)
{
    if (asked == 0)
        asked = std::clamp(std::thread::hardware_concurrency(), 1u, kMostThreads);
    const auto useful = static_cast<unsigned>(std::max(1, records / kRecordsPerThread));
    return std::min(asked, useful);
}

} // namespace

void FormulaProgram::runRecords(RecordList &records, int first, int last,
                                const std::function<void(int record)> &progress,
                                unsigned threads) const
{
    if (empty() || last < first)
        return;
    const int count = last - first + 1;
    threads = threadCount(count, threads);
    if (threads <= 1) {
        runRecordsInTurn(records, first, last, progress);
        return;
    }
    // The formulas of a record read only that record, so records can be recalculated in any
    // order and side by side. The program is not changed while it runs; every thread has its
    // own working memory and writes only the records of its blocks.
    const int blocks = (count + kBlockSize - 1) / kBlockSize;
    std::atomic<int> nextBlock{0};
    std::atomic<int> done{0};
    std::atomic<bool> failed{false};
    std::mutex failureMutex;
    std::exception_ptr failure;
    // Runs the next block; false when there is none left or a thread failed.
    const auto runBlock = [&](Workspace &workspace) {
        const int block = nextBlock.fetch_add(1);
        if (block >= blocks || failed.load())
            return false;
        try {
            const int from = first + block * kBlockSize;
            const int to = std::min(last, from + kBlockSize - 1);
            for (int r = from; r <= to; ++r) {
                // Only records of this block: another thread may be changing the next ones.
                if (r + static_cast<int>(kWholeRecordPrefetchDistance) <= to)
                    prefetchWholeRecord(records,
                                        static_cast<std::size_t>(r) + kWholeRecordPrefetchDistance);
                runListed(records, static_cast<std::size_t>(r), workspace, nullptr);
            }
            done.fetch_add(to - from + 1);
            return true;
        } catch (...) {
            const std::lock_guard lock(failureMutex);
            if (!failure)
                failure = std::current_exception();
            failed.store(true);
            return false;
        }
    };
    // Progress is reported on the calling thread, in order: as many records as are done.
    int reported = first - 1;
    const auto reportDone = [&](int upTo) {
        for (; reported < upTo; ++reported) {
            if (progress)
                progress(reported + 1);
        }
    };
    {
        std::vector<std::jthread> helpers;
        helpers.reserve(threads - 1);
        for (unsigned t = 1; t < threads; ++t) {
            helpers.emplace_back([&runBlock] {
                Workspace workspace;
                while (runBlock(workspace)) {
                }
            });
        }
        Workspace workspace;
        while (runBlock(workspace))
            reportDone(first + done.load() - 1);
    }
    if (failure)
        std::rethrow_exception(failure);
    reportDone(last);
}

void FormulaProgram::runRecordsInTurn(RecordList &records, int first, int last,
                                      const std::function<void(int record)> &progress) const
{
    Workspace workspace;
    for (int r = first; r <= last; ++r) {
        if (r + kWholeRecordPrefetchDistance <= static_cast<std::size_t>(last))
            prefetchWholeRecord(records,
                                static_cast<std::size_t>(r) + kWholeRecordPrefetchDistance);
        runListed(records, static_cast<std::size_t>(r), workspace, nullptr);
        if (progress)
            progress(r);
    }
}

void recalculateAll(Document &doc, const DateConventions &conventions,
                    const std::function<void(int record)> &progress, unsigned threads)
{
    const FormulaProgram program(doc, conventions);
    const auto everyOther = [&progress](int r) {
        if (progress && (r == 1 || r % 2 == 0))
            progress(r);
    };
    program.runRecords(doc.records, 1, recordCount(doc), everyOther, threads);
}

} // namespace dorvane
