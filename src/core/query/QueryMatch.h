#pragma once

#include "common/Progress.h"
#include "document/Document.h"
#include "formats/Formats.h"
#include "query/Conditions.h"
#include "query/QuickSum.h"

#include <string>
#include <vector>

namespace dorvane {

/// A field of the query record with a non-empty value.
struct QueryField
{
    int field = 0;
    std::string value;
};

/// The query fields of the document's query record, in field order.
std::vector<QueryField> queryFields(const Document &doc);

/// Outcome of testing every record against the query record.
struct QueryMatchResult
{
    bool applied = false;           ///< false when the query record is empty: nothing was tested
    std::vector<int> matches;       ///< matching record numbers, ascending
    std::array<double, 3> totals{}; ///< the query totals over the matches (when totals are on)
};

/// Tests every record against the query fields; each matching record adds its values to the
/// query totals once.
QueryMatchResult matchRecords(const Document &doc, const QueryConditions &conditions,
                              const QueryTotals &totals, const DateConventions &conventions,
                              const ProgressCallback &progress = {});

/// Whether record r passes every query field.
bool recordMatches(const Document &doc, int r, const std::vector<QueryField> &fields,
                   const QueryConditions &conditions, const DateConventions &conventions);

/// The record counter after a query: the match count with one leading space and " Rec.".
std::string matchCountText(int matchCount);

} // namespace dorvane
