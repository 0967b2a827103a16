#pragma once

#include "document/Document.h"

#include <optional>
#include <string_view>
#include <vector>

namespace dorvane {

/// A cell of the table: its row and its place among the columns searched.
struct TableCell
{
    int row = 0;
    int column = 0;

    bool operator==(const TableCell &) const = default;
};

/// Find as you type in the table: the first cell after the start (at it, too, with
/// includeStart), going along the row through the given fields (the table's columns in view
/// order) and on to the next rows, round past the end to the top, whose record value holds the
/// pattern, letters compared ignoring case as Search compares them. Backwards goes the other
/// way. None for an empty pattern or when no cell holds it.
std::optional<TableCell> findInTable(const Document &doc, const std::vector<int> &fields,
                                     TableCell start, std::string_view pattern, bool backwards,
                                     bool includeStart);

} // namespace dorvane
