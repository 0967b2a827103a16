#pragma once

#include <string>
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
/// memory otherwise: each record is a block of its own, in any order once records were sorted.
[[gnu::always_inline]] inline void prefetchRecord(const std::vector<std::string> &records,
                                                  std::size_t index)
{
    if (index < records.size())
        prefetchRecord(records[index]);
}

} // namespace dorvane
