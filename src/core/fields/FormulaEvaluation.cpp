#include "fields/FormulaEvaluation.h"

#include "document/Charset.h"
#include "document/NumberText.h"
#include "fields/FormulaLanguage.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace dorvane {
namespace {

char lowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return lowerAscii(x) == lowerAscii(y);
           });
}

enum class Comparison { None, Equal, Less, Greater, NotEqual };

// How a token takes part in evaluation, worked out once per formula.
struct Token
{
    std::string text;
    int field = 0;                 ///< the other field a reference names, 0 if none
    bool missingReference = false; ///< shaped like a reference, but no such field exists
    FieldType fieldType = FieldType::Character;
    char arithmetic = 0; ///< '+', '-', 'x' or '/' for the arithmetic operators
    Comparison comparison = Comparison::None;
    bool isIf = false;
    bool isDisplay = false;
    bool isOr = false;
};

struct Line
{
    bool isIf = false;
    std::vector<Token> tokens;
};

// An operand as the If line sees it.
struct Operand
{
    std::string text;
    bool numericField = false;
    bool dateField = false;
};

std::string_view unquoted(std::string_view text)
{
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        return text.substr(1, text.size() - 2);
    if (text == "\"")
        return {};
    return text;
}

template<typename T>
bool compareWith(Comparison comparison, const T &left, const T &right)
{
    switch (comparison) {
    case Comparison::Equal: return left == right;
    case Comparison::Less: return left < right;
    case Comparison::Greater: return right < left;
    case Comparison::NotEqual: return !(left == right);
    case Comparison::None: break;
    }
    return false;
}

Token compileToken(const Document &doc, int ownField, std::string_view text)
{
    Token token;
    token.text = std::string(text);
    if (isFieldReferenceToken(text)) {
        const std::string_view name = referencedName(text);
        int found = 0;
        for (int i = 1; i <= fieldCount(doc) && found == 0; ++i) {
            if (trimSpaces(field(doc, i).name) == name)
                found = i;
        }
        if (found == 0) {
            token.missingReference = true;
        } else if (found != ownField) {
            token.field = found;
            token.fieldType = field(doc, found).type;
        }
    }
    if (text == "+" || text == "-" || text == "x" || text == "/")
        token.arithmetic = text[0];
    if (text == "=")
        token.comparison = Comparison::Equal;
    else if (text == "<")
        token.comparison = Comparison::Less;
    else if (text == ">")
        token.comparison = Comparison::Greater;
    else if (text == "<>" || text == "><")
        token.comparison = Comparison::NotEqual;
    token.isIf = equalsIgnoringCase(text, "if");
    token.isDisplay = equalsIgnoringCase(text, "display");
    token.isOr = equalsIgnoringCase(text, "or");
    return token;
}

// Lines of the evaluator: split at every carriage return and trimmed. The line feed after a
// carriage return starts the next line; it is dropped here so that "if" and references after
// it are recognised.
std::vector<std::string> evaluatorLines(std::string_view formula)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const auto cr = formula.find('\r', start);
        std::string_view piece = formula.substr(
            start, cr == std::string_view::npos ? std::string_view::npos : cr - start);
        piece = trimSpaces(piece);
        if (!piece.empty() && piece.front() == '\n')
            piece = trimSpaces(piece.substr(1));
        lines.emplace_back(piece);
        if (cr == std::string_view::npos)
            return lines;
        start = cr + 1;
    }
}

std::string numberText(double value)
{
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return buffer;
}

} // namespace

struct FormulaProgram::Compiled
{
    int field = 0;
    int format = 1;
    int digits = 0;
    std::vector<Line> lines;
};

namespace {

class Evaluation
{
public:
    Evaluation(const FormulaProgram::Compiled &formula, const std::vector<std::string> &values,
               const DateConventions &conventions)
        : formula_(formula)
        , values_(values)
        , conventions_(conventions)
    {
    }

    // The field text a token stands for: a reference's value, "" for a missing field, else the
    // token itself.
    std::string_view tokenValue(const Token &token) const
    {
        if (token.field != 0)
            return token.field <= static_cast<int>(values_.size())
                       ? std::string_view(values_[static_cast<std::size_t>(token.field - 1)])
                       : std::string_view();
        if (token.missingReference)
            return {};
        return token.text;
    }

    double arithmeticLine(const Line &line) const
    {
        const auto &tokens = line.tokens;
        double result = fieldTextToNumber(tokenValue(tokens[0]));
        for (std::size_t k = 1; k < tokens.size(); ++k) {
            const char op = tokens[k].arithmetic;
            if (op == 0)
                continue;
            const double operand =
                k + 1 < tokens.size() ? fieldTextToNumber(tokenValue(tokens[k + 1])) : 0.0;
            switch (op) {
            case '+': result += operand; break;
            case '-': result -= operand; break;
            case 'x': result *= operand; break;
            case '/':
                if (operand > 0.0)
                    result /= operand;
                break;
            default: break;
            }
        }
        return result;
    }

    // True when the conditions of an If line hold.
    bool ifLineHolds(const Line &line) const
    {
        const auto &tokens = line.tokens;
        const std::size_t count = tokens.size();
        static const Token none{};
        const auto at = [&](std::size_t position) -> const Token & {
            return position >= 1 && position <= count ? tokens[position - 1] : none;
        };
        std::size_t i = 1;
        bool result = true;
        bool orNext = false;
        do {
            ++i;
            if (i > count)
                return false;
            const Operand left = fetch(at(i));
            bool holds = false;
            if (left.dateField) {
                if (at(i + 1).arithmetic != 0)
                    return false;
                const auto right = readDate(fetch(at(i + 2)).text, conventions_);
                if (!right)
                    return false;
                // A left side that is not a date compares false rather than as some date.
                const auto leftDate = readDate(left.text, conventions_);
                holds = leftDate && compareWith(at(i + 1).comparison, *leftDate, *right);
            } else if (left.numericField || readsAsWholeNumber(left.text)) {
                double leftValue = fieldTextToNumber(left.text);
                bool divisionByZero = false;
                if (const char op = at(i + 1).arithmetic; op != 0) {
                    const Operand second = fetch(at(i + 2));
                    if (!second.numericField && !readsAsWholeNumber(second.text))
                        return false;
                    const double value = fieldTextToNumber(second.text);
                    switch (op) {
                    case '+': leftValue += value; break;
                    case '-': leftValue -= value; break;
                    case 'x': leftValue *= value; break;
                    default:
                        if (value == 0.0)
                            divisionByZero = true;
                        else
                            leftValue /= value;
                    }
                    i += 2;
                }
                const Operand right = fetch(at(i + 2));
                if (!right.numericField && !readsAsWholeNumber(right.text))
                    return false;
                holds = !divisionByZero &&
                        compareWith(at(i + 1).comparison, leftValue, fieldTextToNumber(right.text));
            } else {
                if (at(i + 1).arithmetic != 0)
                    return false;
                const Operand right = fetch(at(i + 2));
                holds =
                    compareWith(at(i + 1).comparison, unquoted(left.text), unquoted(right.text));
            }
            if (!orNext)
                result = result && holds;
            else if (holds)
                result = true;
            i += 3;
            orNext = at(i).isOr;
        } while (!at(i).isDisplay);
        return result;
    }

    // The value an If line shows when it holds: its last token.
    std::string ifValue(const Line &line) const
    {
        const Token &last = line.tokens.back();
        const std::string_view text = unquoted(last.text);
        if (readsAsWholeNumber(text))
            return formatNumber(formula_.format, formula_.digits, text);
        if (last.field != 0 || last.missingReference)
            return std::string(tokenValue(last));
        return std::string(text);
    }

    FormulaDisplay evaluate() const
    {
        FormulaDisplay display{formula_.field, {}, false};
        for (const Line &line : formula_.lines) {
            if (line.isIf) {
                if (ifLineHolds(line)) {
                    display.text = ifValue(line);
                    display.rightAligned = false;
                    return display;
                }
                display.text.clear();
                display.rightAligned = false;
            } else {
                display.text = formatNumber(formula_.format, formula_.digits,
                                            numberText(arithmeticLine(line)));
                display.rightAligned = true;
            }
        }
        return display;
    }

private:
    Operand fetch(const Token &token) const
    {
        Operand operand{std::string(tokenValue(token)),
                        token.field != 0 && token.fieldType == FieldType::Numeric,
                        token.field != 0 && token.fieldType == FieldType::Date};
        std::string &text = operand.text;
        const bool hasMoneyMarks = text.find_first_of("$,") != std::string::npos;
        if (hasMoneyMarks && !readDate(text, conventions_)) {
            const auto firstNonSpace = text.find_first_not_of(' ');
            if (firstNonSpace != std::string::npos && text[firstNonSpace] == '$')
                text.erase(firstNonSpace, 1);
            std::erase(text, ',');
        }
        return operand;
    }

    const FormulaProgram::Compiled &formula_;
    const std::vector<std::string> &values_;
    const DateConventions &conventions_;
};

} // namespace

FormulaProgram::FormulaProgram(const Document &doc, const DateConventions &conventions)
    : conventions_(&conventions)
{
    std::vector<int> order;
    for (int i = 1; i <= fieldCount(doc); ++i) {
        if (field(doc, i).type == FieldType::Formula)
            order.push_back(i);
    }
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return field(doc, a).tabOrder < field(doc, b).tabOrder; });
    for (const int i : order) {
        const FieldDef &def = field(doc, i);
        Compiled compiled{i, def.format, def.digits, {}};
        for (const auto &text : evaluatorLines(def.formula)) {
            Line line;
            for (const auto &token : tokenizeLine(text).tokens)
                line.tokens.push_back(compileToken(doc, i, token));
            line.isIf = line.tokens.front().isIf;
            compiled.lines.push_back(std::move(line));
        }
        formulas_.push_back(std::move(compiled));
    }
}

FormulaProgram::~FormulaProgram() = default;
FormulaProgram::FormulaProgram(FormulaProgram &&) noexcept = default;
FormulaProgram &FormulaProgram::operator=(FormulaProgram &&) noexcept = default;

bool FormulaProgram::empty() const
{
    return formulas_.empty();
}

std::vector<FormulaDisplay> FormulaProgram::run(std::string &record) const
{
    std::vector<FormulaDisplay> displays;
    if (formulas_.empty())
        return displays;
    displays.reserve(formulas_.size());
    // The record is split once and joined once, rather than searched for every reference.
    const auto views = recordValues(record);
    std::vector<std::string> values(views.begin(), views.end());
    for (const Compiled &formula : formulas_) {
        FormulaDisplay display = Evaluation(formula, values, *conventions_).evaluate();
        const auto slot = static_cast<std::size_t>(formula.field - 1);
        if (slot < values.size())
            values[slot] = display.text;
        displays.push_back(std::move(display));
    }
    record = joinRecord(values);
    return displays;
}

std::vector<FormulaDisplay> recalculate(Document &doc, int r, const DateConventions &conventions)
{
    if (r < 0 || r > recordCount(doc))
        return {};
    const FormulaProgram program(doc, conventions);
    return program.run(doc.records[static_cast<std::size_t>(r)]);
}

void recalculateAll(Document &doc, const DateConventions &conventions,
                    const std::function<void(int record)> &progress)
{
    const FormulaProgram program(doc, conventions);
    if (program.empty())
        return;
    for (int r = 1; r <= recordCount(doc); ++r) {
        program.run(doc.records[static_cast<std::size_t>(r)]);
        if (progress && (r == 1 || r % 2 == 0))
            progress(r);
    }
}

bool readsAsWholeNumber(std::string_view text)
{
    std::size_t k = 0;
    const auto skipSpaces = [&] {
        while (k < text.size() && text[k] == ' ')
            ++k;
    };
    const auto digitsRun = [&] {
        const std::size_t start = k;
        while (k < text.size() && text[k] >= '0' && text[k] <= '9')
            ++k;
        return k - start;
    };
    skipSpaces();
    if (k < text.size() && (text[k] == '+' || text[k] == '-'))
        ++k;
    std::size_t digits = digitsRun();
    if (k < text.size() && text[k] == '.') {
        ++k;
        digits += digitsRun();
    }
    if (digits == 0)
        return false;
    if (k < text.size() && (text[k] == 'e' || text[k] == 'E')) {
        ++k;
        if (k < text.size() && (text[k] == '+' || text[k] == '-'))
            ++k;
        if (digitsRun() == 0)
            return false;
    }
    skipSpaces();
    return k == text.size();
}

} // namespace dorvane
