#include "query/QueryMatch.h"

#include "document/NumberText.h"

namespace dorvane {

std::vector<QueryField> queryFields(const Document &doc)
{
    std::vector<QueryField> fields;
    if (doc.records.empty())
        return fields;
    const std::vector<std::string_view> values = recordValues(doc.records[0]);
    const int n = std::min(fieldCount(doc), static_cast<int>(values.size()));
    for (int i = 1; i <= n; ++i) {
        const std::string_view v = values[static_cast<std::size_t>(i - 1)];
        if (!v.empty())
            fields.push_back({i, std::string(v)});
    }
    return fields;
}

bool recordMatches(const Document &doc, int r, const std::vector<QueryField> &fields,
                   const QueryConditions &conditions, const DateConventions &conventions)
{
    const std::string_view record = doc.records[static_cast<std::size_t>(r)];
    for (const QueryField &query : fields) {
        const FieldType type = field(doc, query.field).type;
        const std::string_view v = fieldValue(record, query.field);
        const bool passes = isConditionMarker(query.value)
                                ? conditionsHold(type, v, conditions.of(query.field), conventions)
                                : plainValueMatches(type, v, query.value, conventions);
        if (!passes)
            return false;
    }
    return true;
}

QueryMatchResult matchRecords(const Document &doc, const QueryConditions &conditions,
                              const QueryTotals &totals, const DateConventions &conventions,
                              const ProgressCallback &progress)
{
    QueryMatchResult result;
    const std::vector<QueryField> fields = queryFields(doc);
    if (fields.empty())
        return result;
    result.applied = true;
    const int n = recordCount(doc);
    for (int r = 1; r <= n; ++r) {
        if (recordMatches(doc, r, fields, conditions, conventions)) {
            result.matches.push_back(r);
            if (totals.on) {
                for (std::size_t k = 0; k < 3; ++k) {
                    if (totals.fields.fields[k] != 0)
                        result.totals[k] += contribution(doc, r, totals.fields.fields[k]);
                }
            }
        }
        reportProgress(progress, r, n);
    }
    return result;
}

std::string matchCountText(int matchCount)
{
    return integerToText(matchCount) + " Rec.";
}

} // namespace dorvane
