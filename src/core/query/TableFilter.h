#pragma once

#include "common/Message.h"
#include "common/Progress.h"
#include "document/Document.h"
#include "formats/Formats.h"
#include "query/Conditions.h"
#include "query/QueryHistory.h"
#include "query/QueryRecordMode.h"

#include <optional>
#include <string>
#include <string_view>

namespace dorvane {

/// What a filter of the table asks of one field, as query record mode would hold it: a plain
/// value of the query record, or the condition marker with the field's conditions.
struct FieldFilter
{
    std::string queryValue;
    FieldConditions conditions;

    bool operator==(const FieldFilter &) const = default;
};

/// "Filter By Selection" (records whose field i equals value, as a plain query value does) or
/// "Filter Excluding Selection" (a "Doesn't Equal" condition); an empty value gives "Is Blank"
/// or "Is Not Blank". None for Pic/Sound and Data List fields, whose queries never restrict.
std::optional<FieldFilter> selectionFilter(const Document &doc, int i, std::string_view value,
                                           bool excluding);

/// The filter typed under the column of field i. A leading "=", "<>", ">", "<", ">=" or "<="
/// compares as the field's type does ("Equals", "Doesn't Equal", "Is Greater Than", "Is Less
/// Than"; ">=" and "<=" join two conditions by "Or"); any other text is "Contains" in a text
/// field and "Equals" in a Numeric, Formula or Date field when it reads as a number or a date
/// there, "Contains" otherwise. None for an empty text (the column is not filtered) and for
/// Pic/Sound and Data List fields.
std::optional<FieldFilter> typedFilter(const Document &doc, int i, std::string_view typed,
                                       const DateConventions &conventions);

/// Outcome of a filter.
struct FilterOutcome
{
    std::optional<Message> message;         ///< the refusal, or the notice that nothing matched
    bool applied = false;                   ///< the rows are the filter's matches
    std::optional<std::string> counterText; ///< the record counter, as after a query
};

/// The message when no record passes a filter; the rows stay as they were.
Message noFilterMatchesMessage();

/// Applies a filter of field i (none: the field's filter is taken away) through the query
/// record. While a query or filter is applied the filter narrows it (the other fields keep
/// their values and conditions); otherwise it starts from an empty query record. The query is
/// applied as query record mode applies it (the history limit, the history entry) and, with
/// matches, its first match becomes current. When nothing matches, the query record, the
/// conditions and the rows are put back as they were.
FilterOutcome applyTableFilter(Document &doc, QuerySession &session, int i,
                               const std::optional<FieldFilter> &filter,
                               const DateConventions &conventions, const HistoryStamp &stamp,
                               const ProgressCallback &progress = {});

/// "Show All Records": the applied query or filter ends; the query record and its conditions
/// are kept, as "&Clear Current Query" in data mode keeps them.
void showAllRecords(Document &doc);

} // namespace dorvane
