/*
 * Finds the records that satisfy the query record, which is records[0], while data records are
 * numbered from 1. queryFields picks out its filled fields, QueryTester turns each one into a
 * prepared test, and matchRecords runs those tests over the records in one pass, adding up the
 * query totals as it goes. recordMatches takes the same path for a single record, with the field
 * list supplied by its caller.
 */
#include "query/QueryMatch.h"

#include "document/Prefetch.h"
#include "formats/NumberText.h"
#include "query/RecordFields.h"

namespace dorvane {

std::vector<QueryField> queryFields(const Document &doc)
{
    std::vector<QueryField> fields;
    if (doc.records.empty())
        return fields;
    const std::vector<std::string_view> values = recordValues(doc.records[0]);
    // The smaller bound keeps i valid both as a field number and as an index into the values,
    // whichever list is longer.
    const int n = std::min(fieldCount(doc), static_cast<int>(values.size()));
    for (int i = 1; i <= n; ++i) {
        const std::string_view v = values[static_cast<std::size_t>(i - 1)];
        if (!v.empty())
            fields.push_back({i, std::string(v)});
    }
    return fields;
}

namespace {

// The query fields prepared once for the whole pass: their tests and the reader of their
// values.
class QueryTester
{
public:
    QueryTester(const Document &doc, const std::vector<QueryField> &fields,
                const QueryConditions &conditions, const DateConventions &conventions)
        : m_reader(fieldNumbers(fields))
    {
        m_tests.reserve(fields.size());
        for (const QueryField &query : fields) {
            const FieldType type = field(doc, query.field).type;
            // The marker is no value to compare with: the condition itself is kept in conditions
            // under the field number.
            if (isConditionMarker(query.value))
                m_tests.emplace_back(type, conditions.of(query.field), conventions);
            else
                m_tests.emplace_back(type, query.value, conventions);
        }
    }

    bool matches(std::string_view record)
    {
        const std::vector<std::string_view> &values = m_reader.read(record);
        // Test k belongs to values[k] because the tests and the reader's field list are built from
        // the same vector in the same order.
        for (std::size_t k = 0; k < m_tests.size(); ++k) {
            if (!m_tests[k].passes(values[k]))
                return false;
        }
        return true;
    }

private:
    static std::vector<int> fieldNumbers(const std::vector<QueryField> &fields)
    {
        std::vector<int> numbers;
        for (const QueryField &query : fields)
            numbers.push_back(query.field);
        return numbers;
    }

    RecordFieldReader m_reader;
    std::vector<QueryFieldTest> m_tests;
};

} // namespace

bool recordMatches(const Document &doc, int r, const std::vector<QueryField> &fields,
                   const QueryConditions &conditions, const DateConventions &conventions)
{
    // The tests are prepared anew on each call, so a loop over many records should share one
    // tester as matchRecords does.
    QueryTester tester(doc, fields, conditions, conventions);
    return tester.matches(doc.records[static_cast<std::size_t>(r)]);
}

QueryMatchResult matchRecords(const Document &doc, const QueryConditions &conditions,
                              const QueryTotals &totals, const DateConventions &conventions,
                              const ProgressCallback &progress)
{
    QueryMatchResult result;
    const std::vector<QueryField> fields = queryFields(doc);
    // Here applied stays false, which tells an empty query from one that ran and matched nothing.
    if (fields.empty())
        return result;
    result.applied = true;
    QueryTester tester(doc, fields, conditions, conventions);
    const int n = recordCount(doc);
    for (int r = 1; r <= n; ++r) {
        prefetchRecord(doc.records, static_cast<std::size_t>(r) + kPrefetchDistance);
        if (tester.matches(doc.records[static_cast<std::size_t>(r)])) {
            result.matches.push_back(r);
            if (totals.on) {
                for (std::size_t k = 0; k < 3; ++k) {
                    // Zero marks an unused slot: with fields 4, 0, 7 a match adds to totals[0] and
                    // totals[2] only.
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
