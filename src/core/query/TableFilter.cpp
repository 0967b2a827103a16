/*
 * Builds a condition on one field from a cell value or from typed text, and applies it by running
 * the query record. selectionFilter and typedFilter only produce a FieldFilter, or none, and
 * change nothing in the document. applyTableFilter writes its two halves, the query value into
 * record 0 and the conditions into the session, then runs the query over all filled fields, so
 * filters on several columns combine. It snapshots that shared state first and restores it if the
 * query is refused or finds nothing.
 */
#include "query/TableFilter.h"

#include "formats/NumberText.h"
#include "query/QueryMatch.h"
#include "query/TextMatch.h"

#include <utility>

namespace dorvane {

namespace {

bool filterable(FieldType type)
{
    return type != FieldType::Picture && type != FieldType::DataList;
}

bool comparedAsText(FieldType type)
{
    return type == FieldType::Character || type == FieldType::List || type == FieldType::Note;
}

// Returns a view into the caller's text, so that text must outlive it. Only spaces are stripped,
// and a text of nothing but spaces becomes empty.
std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

FieldFilter withConditions(std::initializer_list<Condition> conditions,
                           Connector connector = Connector::And)
{
    // The marker as query value goes with the conditions, which hold the actual operands. The same
    // connector fills both places.
    FieldFilter filter;
    filter.queryValue = std::string(kConditionMarker);
    std::size_t k = 0;
    for (const Condition &condition : conditions)
        filter.conditions.conditions.at(k++) = condition;
    filter.conditions.connectors = {connector, connector};
    return filter;
}

// Whether an operand can be compared as the field's type compares it.
bool readsAsTyped(FieldType type, std::string_view operand, const DateConventions &conventions)
{
    if (type == FieldType::Date)
        return readDate(operand, conventions).has_value();
    // The number itself is discarded; only the flag set by the conversion counts.
    bool whole = false;
    fieldTextToNumber(operand, whole);
    return whole;
}

} // namespace

std::optional<FieldFilter> selectionFilter(const Document &doc, int i, std::string_view value,
                                           bool excluding)
{
    if (!filterable(field(doc, i).type))
        return std::nullopt;
    // The value is not trimmed, so one made of spaces is not blank here.
    if (value.empty())
        return withConditions(
            {{excluding ? ConditionOperator::IsNotBlank : ConditionOperator::IsBlank, {}}});
    if (excluding)
        return withConditions({{ConditionOperator::DoesntEqual, std::string(value)}});
    // A value that happens to read as the marker must stay a plain value: it becomes a
    // condition that holds for exactly that value.
    if (isConditionMarker(value))
        return withConditions({{ConditionOperator::Equals, std::string(value)}});
    return FieldFilter{std::string(value), {}};
}

std::optional<FieldFilter> typedFilter(const Document &doc, int i, std::string_view typed,
                                       const DateConventions &conventions)
{
    const FieldType type = field(doc, i).type;
    const std::string_view text = trimmed(typed);
    if (!filterable(type) || text.empty())
        return std::nullopt;
    struct Prefix
    {
        std::string_view text;
        ConditionOperator op;
        bool orEqual;
    };
    // Longest first, so that "<>" and ">=" are not read as "<" and ">".
    constexpr std::array<Prefix, 6> prefixes = {{
        {"<>", ConditionOperator::DoesntEqual, false},
        {">=", ConditionOperator::IsGreaterThan, true},
        {"<=", ConditionOperator::IsLessThan, true},
        {"=", ConditionOperator::Equals, false},
        {">", ConditionOperator::IsGreaterThan, false},
        {"<", ConditionOperator::IsLessThan, false},
    }};
    for (const Prefix &prefix : prefixes) {
        if (!text.starts_with(prefix.text))
            continue;
        // The second trim drops spaces after the operator: ">= 5" gives the operand "5", then
        // "greater than 5" Or "equals 5".
        const std::string operand(trimmed(text.substr(prefix.text.size())));
        // An operator typed without an operand counts as no filter, like an empty text.
        if (operand.empty())
            return std::nullopt;
        if (prefix.orEqual)
            return withConditions({{prefix.op, operand}, {ConditionOperator::Equals, operand}},
                                  Connector::Or);
        return withConditions({{prefix.op, operand}});
    }
    if (!comparedAsText(type) && readsAsTyped(type, text, conventions))
        return withConditions({{ConditionOperator::Equals, std::string(text)}});
    return withConditions({{ConditionOperator::Contains, std::string(text)}});
}

Message noFilterMatchesMessage()
{
    return notice("No record matches the filter; all the records shown before are kept.");
}

FilterOutcome applyTableFilter(Document &doc, QuerySession &session, int i,
                               const std::optional<FieldFilter> &filter,
                               const DateConventions &conventions, const HistoryStamp &stamp,
                               const ProgressCallback &progress)
{
    FilterOutcome outcome;
    // Copied before anything below overwrites record 0, because putBack needs the old contents.
    const std::string queryRecord(doc.records.at(0));
    const QueryConditions conditions = session.conditions;
    const QueryState shown = doc.query;
    const int current = doc.currentRecord;
    const auto putBack = [&] {
        doc.records.set(0, queryRecord);
        session.conditions = conditions;
        doc.query = shown;
        doc.currentRecord = current;
    };
    if (!doc.query.applied) {
        blankQueryRecord(doc);
        session.conditions.clear();
    }
    // Both halves change together, and no filter empties both, so no stale conditions stay behind
    // a cleared value.
    setValue(doc, 0, i, filter ? filter->queryValue : std::string());
    session.conditions.of(i) = filter ? filter->conditions : FieldConditions{};
    if (queryFields(doc).empty()) {
        // The last filtered column was cleared: every record is shown again.
        showAllRecords(doc);
        // Neither a message nor the applied flag is set, which distinguishes a removed filter from
        // a failed one.
        return outcome;
    }
    const ApplyOutcome applied = applyQueryRecord(doc, session, conventions, stamp, progress);
    // A refusal's own message takes precedence over the general notice that nothing matched.
    if (applied.message || !applied.applied || doc.query.matchCount() == 0) {
        putBack();
        outcome.message = applied.message ? *applied.message : noFilterMatchesMessage();
        return outcome;
    }
    doc.query.applied = true;
    doc.query.position = 1;
    // Matches are counted from 1, and the check above guarantees that the first one exists.
    doc.currentRecord = doc.query.matches[1];
    outcome.applied = true;
    outcome.counterText = applied.counterText;
    return outcome;
}

void showAllRecords(Document &doc)
{
    clearQueryInDataMode(doc);
}

} // namespace dorvane
