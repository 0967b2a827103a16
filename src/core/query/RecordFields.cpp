/*
 * Picks chosen fields out of a separator-delimited record text without splitting all of it. The
 * constructor sorts the requests by field number once, so that read can move forward through each
 * record and still return values in the caller's order.
 */
#include "query/RecordFields.h"

#include "common/Charset.h"

#include <algorithm>
#include <numeric>

namespace dorvane {

RecordFieldReader::RecordFieldReader(std::vector<int> fields)
    : m_fields(std::move(fields))
    , m_order(m_fields.size())
    , m_values(m_fields.size())
{
    std::iota(m_order.begin(), m_order.end(), std::size_t{0});
    std::sort(m_order.begin(), m_order.end(),
              [this](std::size_t a, std::size_t b) { return m_fields[a] < m_fields[b]; });
}

const std::vector<std::string_view> &RecordFieldReader::read(std::string_view record)
{
    // Values are short, so a plain byte loop beats a library search call per value.
    const char *const data = record.data();
    const std::size_t size = record.size();
    int field = 1;
    std::size_t begin = 0;
    std::size_t pos = 0;
    for (const std::size_t k : m_order) {
        const int wanted = m_fields[k];
        while (field < wanted && pos < size) {
            if (data[pos++] == FIELD_SEP) {
                ++field;
                begin = pos;
            }
        }
        // Reached for field numbers below 1 and when the record ended too early.
        if (wanted < 1 || field != wanted) {
            m_values[k] = {};
            continue;
        }
        // pos stays at the start of the value, so a field requested twice is found again.
        std::size_t end = begin;
        while (end < size && data[end] != FIELD_SEP)
            ++end;
        // A value counts only if a separator closes it; text after the last separator reads as
        // empty.
        m_values[k] = end < size ? record.substr(begin, end - begin) : std::string_view{};
    }
    return m_values;
}

} // namespace dorvane
