#include "query/Conditions.h"

#include "document/Charset.h"
#include "document/NumberText.h"
#include "query/TextMatch.h"

#include <algorithm>
#include <compare>

namespace dorvane {
namespace {

std::optional<Date> validDate(std::string_view text, const DateConventions &conventions)
{
    auto date = readDate(text, conventions);
    if (date && !isValidDate(*date))
        return std::nullopt;
    return date;
}

// The typed comparison of a condition: a from the record value, b from the search string.
// nullopt when there is nothing to order (a date that is not valid on either side).
std::optional<std::partial_ordering> typedOrder(FieldType type, std::string_view v,
                                                std::string_view s,
                                                const DateConventions &conventions)
{
    switch (type) {
    case FieldType::Character:
    case FieldType::List:
    case FieldType::Note: {
        const int order = toUpperCp1252(v).compare(toUpperCp1252(s));
        return order < 0   ? std::partial_ordering::less
               : order > 0 ? std::partial_ordering::greater
                           : std::partial_ordering::equivalent;
    }
    case FieldType::Numeric:
    case FieldType::Formula: return fieldTextToNumber(v) <=> fieldTextToNumber(s);
    case FieldType::Date: {
        // A text that is not a date has no place in time: it neither equals nor precedes nor
        // follows any date, so only "Doesn't Equal" holds for it.
        const auto a = validDate(v, conventions);
        const auto b = validDate(s, conventions);
        if (!a || !b)
            return std::nullopt;
        return *a <=> *b;
    }
    case FieldType::Picture:
    case FieldType::DataList: break;
    }
    return std::partial_ordering::equivalent;
}

} // namespace

ConditionOperator operatorAtPosition(int position)
{
    if (position < 0 || position > 8)
        return ConditionOperator::NotUsed;
    return static_cast<ConditionOperator>(position);
}

int positionOfOperator(ConditionOperator op)
{
    return static_cast<int>(op);
}

std::string_view operatorName(ConditionOperator op)
{
    if (op == ConditionOperator::NotUsed)
        return {};
    return kOperatorListEntries[static_cast<std::size_t>(op)];
}

std::optional<ConditionOperator> operatorFromName(std::string_view name)
{
    for (int position = 1; position <= 8; ++position) {
        if (kOperatorListEntries[static_cast<std::size_t>(position)] == name)
            return operatorAtPosition(position);
    }
    return std::nullopt;
}

bool needsSearchString(ConditionOperator op)
{
    const int position = positionOfOperator(op);
    return position >= 1 && position <= 6;
}

std::string_view connectorName(Connector connector)
{
    return connector == Connector::Or ? "Or" : "And";
}

Connector connectorFromText(std::string_view text)
{
    return text == "Or" ? Connector::Or : Connector::And;
}

bool FieldConditions::anyUsed() const
{
    return std::any_of(conditions.begin(), conditions.end(),
                       [](const Condition &c) { return c.used(); });
}

void QueryConditions::removeField(int i)
{
    if (i < 1 || i > kMaxFields)
        return;
    std::move(fields.begin() + i + 1, fields.end(), fields.begin() + i);
    fields.back() = {};
}

bool isConditionMarker(std::string_view value)
{
    return equalsIgnoringCase(value, kConditionMarker);
}

bool plainValueMatches(FieldType type, std::string_view v, std::string_view q,
                       const DateConventions &conventions)
{
    if (v == q)
        return true;
    switch (type) {
    case FieldType::Character:
    case FieldType::List:
    case FieldType::Note: return equalsIgnoringCase(v, q);
    case FieldType::Numeric:
    case FieldType::Formula: {
        const std::string number = withoutDollarAndCommas(v);
        if (isWholeNumber(number))
            return textToNumber(number) == textToNumber(withoutDollarAndCommas(q));
        return equalsIgnoringCase(v, q);
    }
    case FieldType::Date: {
        const auto a = validDate(v, conventions);
        const auto b = validDate(q, conventions);
        return a && b && *a == *b;
    }
    case FieldType::Picture:
    case FieldType::DataList: break;
    }
    return true;
}

bool conditionHolds(FieldType type, std::string_view v, const Condition &condition,
                    const DateConventions &conventions)
{
    const std::string_view s = condition.search;
    switch (condition.op) {
    case ConditionOperator::NotUsed: return true;
    case ConditionOperator::Contains: return findText(v, s, 0, false) != std::string_view::npos;
    case ConditionOperator::DoesntContain:
        return findText(v, s, 0, false) == std::string_view::npos;
    case ConditionOperator::IsBlank: return v.empty();
    case ConditionOperator::IsNotBlank: return !v.empty();
    case ConditionOperator::Equals:
    case ConditionOperator::DoesntEqual:
    case ConditionOperator::IsGreaterThan:
    case ConditionOperator::IsLessThan: break;
    }
    const auto order = typedOrder(type, v, s, conventions);
    const bool equal = order && *order == std::partial_ordering::equivalent;
    switch (condition.op) {
    case ConditionOperator::Equals: return equal;
    case ConditionOperator::DoesntEqual: return !equal;
    case ConditionOperator::IsGreaterThan: return order && *order == std::partial_ordering::greater;
    case ConditionOperator::IsLessThan: return order && *order == std::partial_ordering::less;
    default: return false;
    }
}

bool conditionsHold(FieldType type, std::string_view v, const FieldConditions &conditions,
                    const DateConventions &conventions)
{
    std::optional<bool> result;
    for (std::size_t k = 0; k < conditions.conditions.size(); ++k) {
        const Condition &condition = conditions.conditions[k];
        if (!condition.used())
            continue;
        const bool holds = conditionHolds(type, v, condition, conventions);
        if (!result)
            result = holds;
        else if (conditions.connectors[k - 1] == Connector::Or)
            result = *result || holds;
        else
            result = *result && holds;
    }
    return result.value_or(true);
}

} // namespace dorvane
