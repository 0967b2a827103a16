#pragma once

#include "document/FieldType.h"
#include "formats/DateReader.h"
#include "formats/Formats.h"
#include "query/TextMatch.h"

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dorvane {

/// The operator of one condition of a query field.
enum class ConditionOperator : std::uint8_t {
    NotUsed, ///< the condition takes no part
    Equals,
    DoesntEqual,
    IsGreaterThan,
    IsLessThan,
    Contains,
    DoesntContain,
    IsBlank,
    IsNotBlank,
};

/// The entries of an operator list, positions 0..8: "Don't Use" and the eight operators.
inline constexpr std::array<std::string_view, 9> kOperatorListEntries = {
    "Don't Use", "Equals",          "Doesn't Equal", "Is Greater Than", "Is Less Than",
    "Contains",  "Doesn't Contain", "Is Blank",      "Is Not Blank"};

/// The operator at a position of the operator list (0 is "Don't Use").
ConditionOperator operatorAtPosition(int position);

/// The position of an operator in the operator list.
int positionOfOperator(ConditionOperator op);

/// The name of an operator as the history and the dialog write it; "" for NotUsed.
std::string_view operatorName(ConditionOperator op);

/// The operator with exactly this name (one of the eight), if any.
std::optional<ConditionOperator> operatorFromName(std::string_view name);

/// Equals .. Doesn't Contain need a search string; the blank tests do not.
bool needsSearchString(ConditionOperator op);

/// How a condition joins the result of the conditions before it.
enum class Connector : std::uint8_t { And, Or };

/// "And" or "Or".
std::string_view connectorName(Connector connector);

/// "Or" gives Or; anything else is read as And.
Connector connectorFromText(std::string_view text);

/// One condition: operator and search string as typed.
struct Condition
{
    ConditionOperator op = ConditionOperator::NotUsed;
    std::string search;

    bool used() const { return op != ConditionOperator::NotUsed; }
    bool operator==(const Condition &) const = default;
};

/// The three conditions of a field and the two connectors between them.
struct FieldConditions
{
    std::array<Condition, 3> conditions{};
    std::array<Connector, 2> connectors{Connector::And, Connector::And}; ///< before 2 and 3

    bool anyUsed() const;
    bool operator==(const FieldConditions &) const = default;
};

/// The conditions of every field, kept for the run (they are not stored in the document).
struct QueryConditions
{
    std::array<FieldConditions, kMaxFields + 1> fields{}; ///< [i] belongs to field i; [0] unused

    /// The conditions of field i (1..50).
    FieldConditions &of(int i) { return fields.at(static_cast<std::size_t>(i)); }
    const FieldConditions &of(int i) const { return fields.at(static_cast<std::size_t>(i)); }
    /// Erases the conditions of all fields.
    void clear() { fields = {}; }
    /// Keeps the conditions aligned with the fields when field i is removed.
    void removeField(int i);
    bool operator==(const QueryConditions &) const = default;
};

/// The value a conditions dialog writes into the query record.
inline constexpr std::string_view kConditionMarker = "<<Condition>>";

/// True when a query value is the condition marker, letter case ignored.
bool isConditionMarker(std::string_view value);

/// Plain-value test of a query field: record value v against query value q.
bool plainValueMatches(FieldType type, std::string_view v, std::string_view q,
                       const DateConventions &conventions);

/// Condition test: whether one condition holds for a record value.
bool conditionHolds(FieldType type, std::string_view v, const Condition &condition,
                    const DateConventions &conventions);

/// The condition expression of a field, evaluated strictly left to right; a field without a
/// used condition passes.
bool conditionsHold(FieldType type, std::string_view v, const FieldConditions &conditions,
                    const DateConventions &conventions);

/// The test of one query field prepared once for a pass over many records: its plain value or
/// its condition expression, with the search strings read as numbers, dates and capitals in
/// advance. passes() gives what plainValueMatches or conditionsHold give.
class QueryFieldTest
{
public:
    /// A plain value q.
    QueryFieldTest(FieldType type, std::string_view q, const DateConventions &conventions);
    /// A condition expression.
    QueryFieldTest(FieldType type, const FieldConditions &conditions,
                   const DateConventions &conventions);

    bool passes(std::string_view v) const;

private:
    struct PreparedCondition
    {
        ConditionOperator op;
        std::string search;
        std::string upperSearch;
        double number = 0.0;
        std::optional<Date> date;
        TextFinder finder;
    };

    bool plainValueMatches(std::string_view v) const;
    bool holds(const PreparedCondition &condition, std::string_view v) const;
    std::optional<std::partial_ordering> typedOrder(const PreparedCondition &condition,
                                                    std::string_view v) const;

    FieldType m_type;
    DateReader m_dates;
    bool m_isPlainValue;
    std::string m_value;
    double m_valueNumber = 0.0;
    std::optional<Date> m_valueDate;
    std::vector<PreparedCondition> m_conditions;
    std::vector<Connector> m_connectors; ///< before each used condition after the first
};

} // namespace dorvane
