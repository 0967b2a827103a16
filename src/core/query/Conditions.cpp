/*
 * Decides whether a record value passes the query on one field. The search side is read once, as a
 * number, date, capitals or text finder, when a QueryFieldTest is built; passes() then reads the
 * record value and takes the plain-value route or the condition route. On the condition route
 * typedOrder() supplies the order that the four comparison operators interpret. The free functions
 * at the end build such a test for a single call, so a pass over many records should keep one test
 * instead. The operator helpers rely on the enum and the list entries having the same order.
 */
#include "query/Conditions.h"

#include "common/Charset.h"
#include "formats/NumberText.h"
#include "query/TextMatch.h"

#include <algorithm>
#include <array>
#include <compare>

namespace dorvane {
namespace {

// What withoutDollarAndCommas gives, handed to use(); kept on the stack for ordinary lengths.
template<typename Use>
bool withoutDollarAndCommasDo(std::string_view text, Use use)
{
    // The view given to use() points into this buffer, or into a temporary string for texts over
    // 64 bytes, so use() must not keep it after returning.
    std::array<char, 64> buffer;
    if (text.size() > buffer.size())
        return use(std::string_view(withoutDollarAndCommas(text)));
    std::size_t size = 0;
    const std::size_t dollar = leadingDollarPosition(text);
    // A text of spaces alone gives npos here, the loop does not run and use() gets an empty view.
    // Otherwise "  1,234" arrives as "1234".
    for (std::size_t pos = text.find_first_not_of(' '); pos < text.size(); ++pos) {
        if (text[pos] != ',' && pos != dollar)
            buffer[size++] = text[pos];
    }
    return use(std::string_view(buffer.data(), size));
}

// The order of the text in capitals against a text already in capitals.
int compareInCapitals(std::string_view text, std::string_view capitals)
{
    // The shared length is compared first and the lengths break a tie: "abc" against "ABCD" agrees
    // in three bytes and gives -1 as the shorter. Bytes are compared unsigned so that accented
    // letters above 127 come after the ASCII ones.
    const std::size_t common = std::min(text.size(), capitals.size());
    for (std::size_t k = 0; k < common; ++k) {
        const auto a = static_cast<unsigned char>(upperByte(text[k]));
        const auto b = static_cast<unsigned char>(capitals[k]);
        if (a != b)
            return a < b ? -1 : 1;
    }
    return text.size() < capitals.size() ? -1 : text.size() > capitals.size() ? 1 : 0;
}

// Folds "cannot be read" and "not a valid date" into nullopt, so callers have one case to check.
std::optional<Date> validDate(std::string_view text, const DateReader &dates)
{
    auto date = dates.read(text);
    if (date && !isValidDate(*date))
        return std::nullopt;
    return date;
}

} // namespace

// m_valueDate is read through m_dates, so m_dates must stay declared before it in the class.
QueryFieldTest::QueryFieldTest(FieldType type, std::string_view q,
                               const DateConventions &conventions)
    : m_type(type)
    , m_dates(conventions)
    , m_isPlainValue(true)
    , m_value(q)
    , m_valueNumber(textToNumber(withoutDollarAndCommas(q)))
    , m_valueDate(type == FieldType::Date ? validDate(q, m_dates) : std::nullopt)
{
}

QueryFieldTest::QueryFieldTest(FieldType type, const FieldConditions &conditions,
                               const DateConventions &conventions)
    : m_type(type)
    , m_dates(conventions)
    , m_isPlainValue(false)
{
    for (std::size_t k = 0; k < conditions.conditions.size(); ++k) {
        const Condition &condition = conditions.conditions[k];
        if (!condition.used())
            continue;
        // connectors[k - 1] stands in front of row k. With rows 1 and 3 used, connectors[1] is
        // kept and connectors[0] dropped with row 2; the connector before the first used row is
        // dropped as well. m_connectors thus stays one shorter than m_conditions, as passes()
        // expects.
        if (!m_conditions.empty())
            m_connectors.push_back(conditions.connectors[k - 1]);
        const std::string_view s = condition.search;
        m_conditions.push_back(PreparedCondition{
            condition.op, condition.search, toUpperCp1252(s), fieldTextToNumber(s),
            type == FieldType::Date ? validDate(s, m_dates) : std::nullopt, TextFinder(s, false)});
    }
}

bool QueryFieldTest::passes(std::string_view v) const
{
    if (m_isPlainValue)
        return plainValueMatches(v);
    // Strictly left to right: each connector joins the next condition to the result so far.
    if (m_conditions.empty())
        return true;
    // There is no precedence of And over Or: "A Or B And C" with A true and C false gives (true)
    // And false, so the record fails.
    bool result = holds(m_conditions.front(), v);
    for (std::size_t k = 1; k < m_conditions.size(); ++k) {
        if (m_connectors[k - 1] == Connector::Or)
            result = result || holds(m_conditions[k], v);
        else
            result = result && holds(m_conditions[k], v);
    }
    return result;
}

bool QueryFieldTest::plainValueMatches(std::string_view v) const
{
    // The same text passes whatever the field type, even where it cannot be read as a number or
    // date.
    if (v == m_value)
        return true;
    switch (traitsOf(m_type).valueKind) {
    case ValueKind::Text: return equalsIgnoringCase(v, m_value);
    case ValueKind::Number: {
        // The check is made on the cleaned text, but the fallback compares the value as stored,
        // with its "$" and commas. A record value "1,000" is cleaned to "1000" and compared as a
        // number, so it matches the query value 1000.
        const auto numberMatches = [this, v](std::string_view number) {
            if (readsAsWholeNumber(number))
                return textToNumber(number) == m_valueNumber;
            return equalsIgnoringCase(v, m_value);
        };
        return withoutDollarAndCommasDo(v, numberMatches);
    }
    case ValueKind::Date: {
        // Two spellings of the same day match. If either side has no valid date, nothing but the
        // identical text accepted above passes.
        const auto a = validDate(v, m_dates);
        return a && m_valueDate && *a == *m_valueDate;
    }
    case ValueKind::None: break;
    }
    // Field types without a comparable value do not restrict the query.
    return true;
}

// The typed comparison of a condition: the record value against the search string.
// nullopt when there is nothing to order (a date that is not valid on either side).
std::optional<std::partial_ordering> QueryFieldTest::typedOrder(const PreparedCondition &condition,
                                                                std::string_view v) const
{
    // The result is a partial_ordering because that is what <=> gives for doubles; the other kinds
    // are converted to it.
    switch (traitsOf(m_type).valueKind) {
    case ValueKind::Text: {
        const int order = compareInCapitals(v, condition.upperSearch);
        return order < 0   ? std::partial_ordering::less
               : order > 0 ? std::partial_ordering::greater
                           : std::partial_ordering::equivalent;
    }
    case ValueKind::Number: return fieldTextToNumber(v) <=> condition.number;
    case ValueKind::Date: {
        // A text that is not a date has no place in time: it neither equals nor precedes nor
        // follows any date, so only "Doesn't Equal" holds for it.
        const auto a = validDate(v, m_dates);
        if (!a || !condition.date)
            return std::nullopt;
        return *a <=> *condition.date;
    }
    case ValueKind::None: break;
    }
    // With no value kind the two sides count as equal, so Equals holds and the other three
    // comparisons fail.
    return std::partial_ordering::equivalent;
}

bool QueryFieldTest::holds(const PreparedCondition &condition, std::string_view v) const
{
    switch (condition.op) {
    case ConditionOperator::NotUsed: return true;
    case ConditionOperator::Contains: return condition.finder.find(v, 0) != std::string_view::npos;
    case ConditionOperator::DoesntContain:
        return condition.finder.find(v, 0) == std::string_view::npos;
    // Blank means zero length: a value made of spaces is not blank.
    case ConditionOperator::IsBlank: return v.empty();
    case ConditionOperator::IsNotBlank: return !v.empty();
    case ConditionOperator::Equals:
    case ConditionOperator::DoesntEqual:
    case ConditionOperator::IsGreaterThan:
    case ConditionOperator::IsLessThan: break;
    }
    // What remains needs an order. In a Number field "5" is less than "10", while as text it would
    // be greater. Without an order equal stays false, which makes Doesn't Equal hold.
    const auto order = typedOrder(condition, v);
    const bool equal = order && *order == std::partial_ordering::equivalent;
    switch (condition.op) {
    case ConditionOperator::Equals: return equal;
    case ConditionOperator::DoesntEqual: return !equal;
    case ConditionOperator::IsGreaterThan: return order && *order == std::partial_ordering::greater;
    case ConditionOperator::IsLessThan: return order && *order == std::partial_ordering::less;
    default: return false;
    }
}

ConditionOperator operatorAtPosition(int position)
{
    // The range check keeps the cast within the declared enumerators; a new operator needs this
    // bound, the list entries and the enum changed together.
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
    // Starting at 1 leaves out "Don't Use", which therefore gives nullopt like an unknown name.
    for (int position = 1; position <= 8; ++position) {
        if (kOperatorListEntries[static_cast<std::size_t>(position)] == name)
            return operatorAtPosition(position);
    }
    return std::nullopt;
}

bool needsSearchString(ConditionOperator op)
{
    // Positions 1 to 6 are Equals to DoesntContain, so reordering the enum would change the
    // answer.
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
    // Removing field 3 moves the conditions of field 4 to 3, of 5 to 4 and so on, and the freed
    // last entry is emptied. For the last field the moved range is empty. Entry 0 is not touched.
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
    return QueryFieldTest(type, q, conventions).passes(v);
}

bool conditionHolds(FieldType type, std::string_view v, const Condition &condition,
                    const DateConventions &conventions)
{
    // The other two rows stay NotUsed and are skipped; if the given condition is NotUsed too, the
    // result is true.
    FieldConditions single;
    single.conditions[0] = condition;
    return QueryFieldTest(type, single, conventions).passes(v);
}

bool conditionsHold(FieldType type, std::string_view v, const FieldConditions &conditions,
                    const DateConventions &conventions)
{
    return QueryFieldTest(type, conditions, conventions).passes(v);
}

} // namespace dorvane
