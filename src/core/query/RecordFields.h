#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dorvane {

/// The values of some fields of a record text in one pass over it: values[k] is the value of
/// fields[k] ("" when the record has fewer values). Fields may come in any order.
class RecordFieldReader
{
public:
    explicit RecordFieldReader(std::vector<int> fields);

    /// Reads the chosen fields of one record text; the views point into it.
    const std::vector<std::string_view> &read(std::string_view record);

private:
    std::vector<int> m_fields;
    std::vector<std::size_t> m_order; ///< indexes of m_fields by ascending field number
    std::vector<std::string_view> m_values;
};

/// Asks the processor to start loading the beginning of a record text that will be read soon.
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
