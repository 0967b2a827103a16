#pragma once

#include "document/RecordList.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace dorvane {

/// Asks the processor to start loading the beginning of a record text that will be read soon.
/// Commands that go through many records read them faster so.
/// Always inlined: a prefetch changes nothing the compiler must keep, so a call to a function
/// that only prefetches may be dropped before it is inlined.
[[gnu::always_inline]] inline void prefetchRecord(std::string_view record)
{
#if defined(__GNUC__)
    __builtin_prefetch(record.data());
    if (record.size() > 64)
        __builtin_prefetch(record.data() + 64);
#else
    (void)record;
#endif
}

/// How many records ahead of the one being read to prefetch.
inline constexpr std::size_t kPrefetchDistance = 16;

/// Prefetches records[index] when there is such a record. Reading many records in turn waits on
/// memory otherwise: records lie in any order once they were sorted or changed.
[[gnu::always_inline]] inline void prefetchRecord(const RecordList &records, std::size_t index)
{
    if (index < records.size())
        prefetchRecord(records[index]);
}

/// Prefetches the record that entry j + kPrefetchDistance of a list of record numbers names,
/// when the list has it: for passes over the records of a list (a query's matches, say).
[[gnu::always_inline]] inline void
prefetchEntryAhead(const RecordList &records, const std::vector<int> &entries, std::size_t j)
{
    if (j + kPrefetchDistance < entries.size())
        prefetchRecord(records, static_cast<std::size_t>(entries[j + kPrefetchDistance]));
}

/// Prefetches all of records[index] when there is such a record, up to its first 2 KiB: for
/// passes that read every value of the records they go through.
[[gnu::always_inline]] inline void prefetchWholeRecord(const RecordList &records, std::size_t index)
{
#if defined(__GNUC__)
    if (index >= records.size())
        return;
    const std::string_view record = records[index];
    const std::size_t size = std::min<std::size_t>(record.size(), 2048);
    for (std::size_t offset = 0; offset < size; offset += 64)
        __builtin_prefetch(record.data() + offset);
#else
    (void)records;
    (void)index;
#endif
}

/// How many records ahead to prefetch whole records: fewer than kPrefetchDistance, as each is
/// many lines of memory.
inline constexpr std::size_t kWholeRecordPrefetchDistance = 4;

} // namespace dorvane
