#include "editing/TableFind.h"

#include "common/Charset.h"
#include "editing/RecordTable.h"
#include "query/TextMatch.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace dorvane {

namespace {

// The fields of a record text that hold the pattern, bit i - 1 for field i. A match never
// spans two values: the pattern holds no reserved character and one only matches itself.
std::uint64_t fieldsHolding(std::string_view record, const TextFinder &finder)
{
    std::uint64_t found = 0;
    std::size_t from = 0;
    std::size_t counted = 0;
    int fieldOfCounted = 1;
    while (from < record.size()) {
        const std::size_t at = finder.find(record, from);
        if (at == std::string_view::npos)
            break;
        fieldOfCounted += int(countByte(record.substr(counted, at - counted), FIELD_SEP));
        counted = at;
        if (fieldOfCounted >= 1 && fieldOfCounted <= 64)
            found |= std::uint64_t{1} << (fieldOfCounted - 1);
        const std::size_t end = record.find(FIELD_SEP, at);
        if (end == std::string_view::npos)
            break;
        from = end + 1;
    }
    return found;
}

} // namespace

std::optional<TableCell> findInTable(const Document &doc, const std::vector<int> &fields,
                                     TableCell start, std::string_view pattern, bool backwards,
                                     bool includeStart)
{
    std::string text(pattern);
    dropReserved(text);
    const int rows = tableRowCount(doc);
    const int columns = int(fields.size());
    if (text.empty() || rows == 0 || columns == 0)
        return std::nullopt;
    const TextFinder finder(text, false);
    const int step = backwards ? -1 : 1;
    start.row = std::clamp(start.row, 0, rows - 1);
    start.column = std::clamp(start.column, 0, columns - 1);
    // Each row once, the start row twice: its cells after the start first, before it last.
    for (int k = 0; k <= rows; ++k) {
        const int row = ((start.row + step * k) % rows + rows) % rows;
        const int r = recordOfRow(doc, row);
        if (r < 1 || r > recordCount(doc))
            continue;
        const std::uint64_t found = fieldsHolding(doc.records[std::size_t(r)], finder);
        if (found == 0)
            continue;
        int first = backwards ? columns - 1 : 0;
        int last = backwards ? -1 : columns;
        if (k == 0)
            first = start.column + (includeStart ? 0 : step);
        else if (k == rows)
            last = start.column + (includeStart ? 0 : step);
        for (int c = first; c != last && c >= 0 && c < columns; c += step) {
            const int i = fields[std::size_t(c)];
            if (i >= 1 && i <= 64 && (found >> (i - 1)) & 1)
                return TableCell{row, c};
        }
    }
    return std::nullopt;
}

} // namespace dorvane
