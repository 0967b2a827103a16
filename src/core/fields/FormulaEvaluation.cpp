#include "fields/FormulaEvaluation.h"

#include "common/Charset.h"
#include "fields/FormulaArithmetic.h"
#include "fields/FormulaLanguage.h"
#include "fields/FormulaRecord.h"
#include "formats/NumberText.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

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

std::string_view unquoted(std::string_view text)
{
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        return text.substr(1, text.size() - 2);
    if (text == "\"")
        return {};
    return text;
}

// An If line looks up to five tokens past its end; they are empty tokens stored after the
// line's own, so that no look-up needs a bounds check.
constexpr std::size_t kPadding = 5;

// One comparison of an If line, by the positions of its tokens in the line: left, an optional
// arithmetic operator with its second operand, the comparison operator and the right side.
struct Condition
{
    std::size_t left = 0;
    char arithmetic = 0; ///< '+', '-', 'x' or '/'; 0 when the left side is one operand
    std::size_t second = 0;
    Comparison comparison = Comparison::None;
    std::size_t right = 0;
    bool orBefore = false; ///< joined to the conditions before it with "Or" rather than "And"
};

struct Line
{
    bool isIf = false;
    std::size_t size = 0;      ///< the line's own tokens, without the padding
    std::vector<Token> tokens; ///< the line's tokens, then kPadding empty ones
    /// What the line shows when it holds, unless it shows the value of a field.
    std::optional<std::string> shownText;
    /// The field whose value the line shows when there is no shownText: the one its last token
    /// names, without its enclosing double quotes.
    int shownField = 0;
    /// An If line's comparisons from left to right, up to its "Display".
    std::vector<Condition> conditions;
    /// An If line whose tokens run out before a "Display" after its comparisons never holds.
    bool neverHolds = false;
};

// Where the comparisons of an If line stand. The tokens alone decide it: after the "If" and
// after each "And", "Or" (or any other joining token) come a left side, optionally an arithmetic
// operator and a second operand, the comparison operator and the right side; a "Display" where
// the next joining token would be ends them.
void findConditions(Line &line)
{
    const auto at = [&line](std::size_t position) -> const Token & {
        return line.tokens[position - 1];
    };
    std::size_t i = 1;
    bool orNext = false;
    do {
        ++i;
        if (i > line.size) {
            line.conditions.clear();
            line.neverHolds = true;
            return;
        }
        Condition condition;
        condition.left = i;
        condition.orBefore = orNext;
        if (const char op = at(i + 1).arithmetic; op != 0) {
            condition.arithmetic = op;
            condition.second = i + 2;
            i += 2;
        }
        condition.comparison = at(i + 1).comparison;
        condition.right = i + 2;
        line.conditions.push_back(condition);
        i += 3;
        orNext = at(i).isOr;
    } while (!at(i).isDisplay);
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

// The operands of tokens that name no other field never change; they are read once. Called
// when the line's tokens are in place, as the operands look into the tokens' texts.
void settleConstants(Line &line, const Token &shown, int format, int digits,
                     const DateReader &dates)
{
    for (std::size_t k = 0; k < line.size; ++k) {
        Token &token = line.tokens[k];
        if (token.field != 0)
            continue;
        const std::string_view value =
            token.missingReference ? std::string_view() : std::string_view(token.text);
        token.constant.reset(value, false, false, dates);
        token.constant.settle();
        token.constantNumber = token.constant.valueNumber();
    }
    // An If line shows its last token (shown: compiled without its enclosing quotes): a number
    // formatted, a field's value or the text.
    const std::string_view text = shown.text;
    if (readsAsWholeNumber(text))
        line.shownText = formatNumber(format, digits, text);
    else if (shown.missingReference)
        line.shownText = std::string();
    else if (shown.field == 0)
        line.shownText = std::string(text);
    else
        line.shownField = shown.field;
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

} // namespace

struct FormulaProgram::Compiled
{
    int field = 0;
    int format = 1;
    int digits = 0;
    NumberFormatter formatter; ///< the field's format, for arithmetic results
    std::vector<Line> lines;
};

namespace {

using Workspace = FormulaProgram::Workspace;

class Evaluation
{
public:
    Evaluation(const FormulaProgram::Compiled &formula, Workspace &workspace,
               const DateReader &dates)
        : formula_(formula)
        , workspace_(workspace)
        , dates_(dates)
    {
    }

    double arithmeticLine(const Line &line) const
    {
        const auto &tokens = line.tokens;
        const std::size_t size = line.size;
        double result = number(tokens[0]);
        for (std::size_t k = 1; k < size; ++k) {
            const char op = tokens[k].arithmetic;
            if (op == 0)
                continue;
            const double operand = k + 1 < size ? number(tokens[k + 1]) : 0.0;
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

    // True when the conditions of an If line hold, combined strictly from left to right. A
    // comparison whose sides do not fit its kind makes the whole line false.
    bool ifLineHolds(const Line &line) const
    {
        if (line.neverHolds)
            return false;
        const auto token = [&line](std::size_t position) -> const Token & {
            return line.tokens[position - 1];
        };
        bool result = true;
        for (const Condition &condition : line.conditions) {
            // The fetches keep their order: a field the record lacks reads as one shared empty
            // operand, made again for each fetch.
            const Operand &left = fetch(token(condition.left));
            bool holds = false;
            if (left.dateField()) {
                if (condition.arithmetic != 0)
                    return false;
                const std::optional<Date> right = fetch(token(condition.right)).date();
                if (!right)
                    return false;
                // A left side that is not a date compares false rather than as some date.
                const std::optional<Date> leftDate = fetch(token(condition.left)).date();
                holds = leftDate && compareWith(condition.comparison, *leftDate, *right);
            } else if (left.readsAsNumber()) {
                double leftValue = left.number();
                bool divisionByZero = false;
                if (condition.arithmetic != 0) {
                    const Operand &second = fetch(token(condition.second));
                    if (!second.readsAsNumber())
                        return false;
                    const double value = second.number();
                    switch (condition.arithmetic) {
                    case '+': leftValue += value; break;
                    case '-': leftValue -= value; break;
                    case 'x': leftValue *= value; break;
                    default:
                        if (value == 0.0)
                            divisionByZero = true;
                        else
                            leftValue /= value;
                    }
                }
                const Operand &right = fetch(token(condition.right));
                if (!right.readsAsNumber())
                    return false;
                holds =
                    !divisionByZero && compareWith(condition.comparison, leftValue, right.number());
            } else {
                if (condition.arithmetic != 0)
                    return false;
                const std::string_view leftText = unquoted(left.text());
                const Operand &right = fetch(token(condition.right));
                holds = compareWith(condition.comparison, leftText, unquoted(right.text()));
            }
            if (!condition.orBefore)
                result = result && holds;
            else if (holds)
                result = true;
        }
        return result;
    }

    // The value an If line shows when it holds: its last token.
    std::string_view ifValue(const Line &line) const
    {
        if (line.shownText)
            return *line.shownText;
        return workspace_.fieldValue(line.shownField);
    }

    // Writes what the formula shows into text; true when it is right-aligned.
    bool evaluate(std::string &text) const
    {
        bool rightAligned = false;
        text.clear();
        for (const Line &line : formula_.lines) {
            if (line.isIf) {
                if (ifLineHolds(line)) {
                    text.assign(ifValue(line));
                    return false;
                }
                text.clear();
                rightAligned = false;
            } else {
                writeArithmeticText(text, formula_.formatter, formula_.format, formula_.digits,
                                    arithmeticLine(line));
                rightAligned = true;
            }
        }
        return rightAligned;
    }

private:
    // Operands of two fetches of the same field are one and the same; the reference stays
    // valid for the whole line, as no value changes while a line is evaluated.
    const Operand &fetch(const Token &token) const { return workspace_.operand(token, dates_); }

    double number(const Token &token) const { return workspace_.arithmeticNumber(token, dates_); }

    const FormulaProgram::Compiled &formula_;
    Workspace &workspace_;
    const DateReader &dates_;
};

} // namespace

FormulaProgram::FormulaProgram(const Document &doc, const DateConventions &conventions)
    : dates_(conventions)
{
    std::vector<int> order = fieldsInTabOrder(doc);
    std::erase_if(order, [&](int i) { return field(doc, i).type != FieldType::Formula; });
    formulas_.reserve(order.size());
    for (const int i : order) {
        const FieldDef &def = field(doc, i);
        Compiled &compiled = formulas_.emplace_back(
            Compiled{i, def.format, def.digits, NumberFormatter(def.format, def.digits), {}});
        const auto lines = evaluatorLines(def.formula);
        compiled.lines.reserve(lines.size());
        for (const auto &text : lines) {
            Line &line = compiled.lines.emplace_back();
            auto tokens = tokenizeLine(text).tokens;
            // A longer line (the field editor refuses one) is read up to its last token allowed.
            if (tokens.size() > static_cast<std::size_t>(kMaxTokensPerLine))
                tokens.resize(static_cast<std::size_t>(kMaxTokensPerLine));
            // Reserved in full: the settled operands look into the tokens' texts.
            line.tokens.reserve(tokens.size() + kPadding);
            for (const auto &token : tokens)
                line.tokens.push_back(compileToken(doc, i, token));
            line.size = line.tokens.size();
            line.tokens.resize(line.size + kPadding);
            line.isIf = line.tokens.front().isIf;
            settleConstants(line, compileToken(doc, i, unquoted(tokens.back())), def.format,
                            def.digits, dates_);
            if (line.isIf)
                findConditions(line);
            for (const Token &token : line.tokens)
                lastField_ = std::max(lastField_, static_cast<std::size_t>(token.field));
            lastField_ = std::max(lastField_, static_cast<std::size_t>(line.shownField));
        }
        writtenFields_.push_back(i);
        lastField_ = std::max(lastField_, static_cast<std::size_t>(i));
    }
    std::sort(writtenFields_.begin(), writtenFields_.end());
}

FormulaProgram::~FormulaProgram() = default;
FormulaProgram::FormulaProgram(FormulaProgram &&) noexcept = default;
FormulaProgram &FormulaProgram::operator=(FormulaProgram &&) noexcept = default;

bool FormulaProgram::empty() const
{
    return formulas_.empty();
}

void FormulaProgram::runRecord(std::string_view record, Workspace &workspace,
                               std::vector<FormulaDisplay> *displays) const
{
    // The record is split once and joined once, rather than searched for every reference.
    workspace.startRecord(record, lastField_, dates_);
    for (const Compiled &formula : formulas_) {
        std::string &text = workspace.resultOf(formula.field);
        const bool rightAligned = Evaluation(formula, workspace, dates_).evaluate(text);
        workspace.stored(formula.field);
        if (displays != nullptr)
            displays->push_back(FormulaDisplay{formula.field, text, rightAligned});
    }
    // The values between two results are copied from the record in one piece, separators
    // included; anything after the last separator is dropped.
    std::string &rebuilt = workspace.rebuilt;
    rebuilt.clear();
    const auto &separators = workspace.separators;
    std::size_t copyFrom = 0;
    for (const int field : writtenFields_) {
        const auto k = static_cast<std::size_t>(field - 1);
        if (k >= workspace.count)
            break;
        const std::size_t begin = k == 0 ? 0 : separators[k - 1] + 1;
        rebuilt.append(record, copyFrom, begin - copyFrom);
        rebuilt += workspace.results[k];
        rebuilt += FIELD_SEP;
        copyFrom = separators[k] + 1;
    }
    rebuilt.append(record, copyFrom, workspace.end - copyFrom);
}

void FormulaProgram::runListed(RecordList &records, std::size_t r, Workspace &workspace,
                               std::vector<FormulaDisplay> *displays) const
{
    runRecord(records[r], workspace, displays);
    // A record whose results were already stored stays where it was read. Only record r is
    // touched, so threads may run different records of one list.
    if (workspace.rebuilt != records[r])
        records.swapText(r, workspace.rebuilt);
}

std::vector<FormulaDisplay> FormulaProgram::run(std::string &record) const
{
    std::vector<FormulaDisplay> displays;
    if (formulas_.empty())
        return displays;
    displays.reserve(formulas_.size());
    Workspace workspace;
    runRecord(record, workspace, &displays);
    // The old text's storage becomes the workspace's, which goes with it.
    record.swap(workspace.rebuilt);
    return displays;
}

std::vector<FormulaDisplay> FormulaProgram::run(RecordList &records, std::size_t r) const
{
    std::vector<FormulaDisplay> displays;
    if (formulas_.empty())
        return displays;
    displays.reserve(formulas_.size());
    Workspace workspace;
    runListed(records, r, workspace, &displays);
    return displays;
}

std::vector<FormulaDisplay> recalculate(Document &doc, int r, const DateConventions &conventions)
{
    if (r < 0 || r > recordCount(doc))
        return {};
    const FormulaProgram program(doc, conventions);
    return program.run(doc.records, static_cast<std::size_t>(r));
}

} // namespace dorvane
