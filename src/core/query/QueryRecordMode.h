#pragma once

#include "common/Message.h"
#include "common/Progress.h"
#include "document/Document.h"
#include "formats/Formats.h"
#include "query/Conditions.h"
#include "query/QueryHistory.h"
#include "query/QuickSum.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dorvane {

/// What a query keeps for the run beside the document: the conditions of every field, the
/// query totals and the history of applied queries.
struct QuerySession
{
    QueryConditions conditions;
    QueryTotals totals;
    QueryHistory history;
};

/// Outcome of applying the query record.
struct ApplyOutcome
{
    std::optional<Message> message;         ///< the refusal when the history is too long
    bool applied = false;                   ///< false for a refusal or an empty query record
    std::optional<std::string> counterText; ///< new record counter text (" 5 Rec."), if any
};

/// Entering query record mode: the query record becomes the current record.
void enterQueryRecordMode(Document &doc);

/// Keys typed into a field of the query record are taken unless it shows the condition marker.
bool queryFieldAcceptsTyping(const Document &doc, int i);

/// A value typed into field i of the query record as it is stored: Numeric values are
/// formatted by their number style, every other value is kept as typed (dates unchecked).
std::string queryValueAsTyped(const Document &doc, int i, std::string_view typed);

/// Typing into field i of the query record; does not set the changed flag. False when the
/// field shows the condition marker and the typing is discarded.
bool typeQueryValue(Document &doc, int i, std::string_view typed);

/// Applying the query record: the history limit, the match list built from empty, the query
/// totals and the history entry. The window stays on the query record.
ApplyOutcome applyQueryRecord(Document &doc, QuerySession &session,
                              const DateConventions &conventions, const HistoryStamp &stamp,
                              const ProgressCallback &progress = {});

/// Leaving query record mode: with matches the query is applied and the first match becomes
/// current; without, no query is applied and record 1 becomes current.
void leaveQueryRecordMode(Document &doc);

/// "&Clear Current Query" in query record mode: blank query record, no matches, no conditions.
void clearQueryInQueryRecordMode(Document &doc, QuerySession &session);

/// "&Clear Current Query" in data mode: the applied query is dropped; the query record and its
/// conditions are kept so that applying again reproduces it.
void clearQueryInDataMode(Document &doc);

/// Prompt marks: element i-1 is true when field i has a non-empty query value.
std::vector<bool> promptMarks(const Document &doc);

} // namespace dorvane
