/*
 * Carries the document through a query: record 0 becomes current, values are typed into it,
 * applying it fills the match list, and leaving the mode moves to the first match or to record 1.
 * The match list holds a 0 in front, so positions in it count from 1. Applying only stores the
 * matches; doc.query.applied becomes true in leaveQueryRecordMode.
 */
#include "query/QueryRecordMode.h"

#include "query/QueryMatch.h"

namespace dorvane {

void enterQueryRecordMode(Document &doc)
{
    doc.currentRecord = 0;
}

bool queryFieldAcceptsTyping(const Document &doc, int i)
{
    return !isConditionMarker(value(doc, 0, i));
}

std::string queryValueAsTyped(const Document &doc, int i, std::string_view typed)
{
    const FieldDef &def = field(doc, i);
    if (def.type == FieldType::Numeric && !typed.empty())
        return formatNumber(def.format, def.digits, typed);
    return std::string(typed);
}

bool typeQueryValue(Document &doc, int i, std::string_view typed)
{
    if (!queryFieldAcceptsTyping(doc, i))
        return false;
    setValue(doc, 0, i, queryValueAsTyped(doc, i, typed));
    return true;
}

ApplyOutcome applyQueryRecord(Document &doc, QuerySession &session,
                              const DateConventions &conventions, const HistoryStamp &stamp,
                              const ProgressCallback &progress)
{
    ApplyOutcome outcome;
    // A refusal returns before the match list and totals are reset, so the previous results stay
    // in place.
    outcome.message = beforeApply(session.history, displayName(doc), stamp);
    if (outcome.message)
        return outcome;
    doc.query.applied = false;
    doc.query.matches = {0};
    if (session.totals.on)
        session.totals.totals = {};
    const QueryMatchResult result =
        matchRecords(doc, session.conditions, session.totals, conventions, progress);
    // An empty query record ends here with the old matches already dropped, no counter text and no
    // history entry.
    if (!result.applied)
        return outcome;
    outcome.applied = true;
    doc.query.matches.insert(doc.query.matches.end(), result.matches.begin(), result.matches.end());
    if (session.totals.on)
        session.totals.totals = result.totals;
    outcome.counterText = matchCountText(doc.query.matchCount());
    // The entry takes the match count and the totals, so both must be stored before this call.
    appendHistoryEntry(session.history, doc, session.conditions, doc.query.matchCount(),
                       session.totals, stamp);
    return outcome;
}

void leaveQueryRecordMode(Document &doc)
{
    if (doc.query.matchCount() > 0) {
        doc.query.applied = true;
        doc.query.position = 1;
        // Index 1 is the first match; index 0 holds the leading 0.
        doc.currentRecord = doc.query.matches[1];
    } else {
        doc.query.applied = false;
        doc.query.matches = {0};
        doc.query.position = 1;
        doc.currentRecord = 1;
    }
}

void clearQueryInQueryRecordMode(Document &doc, QuerySession &session)
{
    blankQueryRecord(doc);
    doc.query.applied = false;
    doc.query.matches = {0};
    session.conditions.clear();
}

void clearQueryInDataMode(Document &doc)
{
    // Emptying the list first makes leaveQueryRecordMode take its branch without matches, which
    // also resets the position and makes record 1 current.
    doc.query.matches = {0};
    leaveQueryRecordMode(doc);
}

std::vector<bool> promptMarks(const Document &doc)
{
    std::vector<bool> marks(static_cast<std::size_t>(fieldCount(doc)), false);
    // Field numbers start at 1 and the marks at 0, so field 3 sets marks[2].
    for (const QueryField &query : queryFields(doc))
        marks[static_cast<std::size_t>(query.field - 1)] = true;
    return marks;
}

} // namespace dorvane
