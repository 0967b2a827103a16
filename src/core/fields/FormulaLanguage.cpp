/*
 * Checks the text of a formula and supplies the pieces the formula editor inserts into it.
 * Validation runs in stages: the formula is cut into trimmed lines, each line into tokens, and
 * each token is judged by its kind and its neighbours. The first refused line ends the check, and
 * its code and messages are returned. The editor helpers produce text in the form the tokenizer
 * expects, with field names between double angle brackets and a space after each piece. Nothing is
 * kept between calls, and the document is only read.
 */
#include "fields/FormulaLanguage.h"

#include "common/Charset.h"
#include "formats/NumberText.h"

namespace dorvane {
namespace {

// Folds only the letters A to Z, by adding 32, so the result does not depend on the locale. Other
// characters must match exactly.
bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    // Equal lengths are needed before the loop, which indexes b with positions taken from a.
    if (a.size() != b.size())
        return false;
    for (std::size_t k = 0; k < a.size(); ++k) {
        const auto lower = [](char c) {
            return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
        };
        if (lower(a[k]) != lower(b[k]))
            return false;
    }
    return true;
}

// The signs and the multiplication "x" must match exactly, while "and" and "or" match in any case.
// A sign counts only as a whole token, so "-" is an operator but "-5" goes on to the number test.
bool isOperatorOrJoiner(std::string_view token)
{
    return token == "+" || token == "-" || token == "/" || token == "x" || token == ">" ||
           token == "<" || token == "=" || equalsIgnoringCase(token, "and") ||
           equalsIgnoringCase(token, "or");
}

// A field reference is valid in a formula when it names another field of the document.
bool isValidFieldReference(const Document &doc, int ownField, std::string_view token)
{
    if (!isFieldReferenceToken(token))
        return false;
    const std::string_view name = referencedName(token);
    // Fields are numbered from 1. The document's name is trimmed but the name in the token is not,
    // and case matters: "<<Total >>" does not match a field named "Total". The formula's own field
    // is passed over, so a formula cannot name itself.
    for (int i = 1; i <= fieldCount(doc); ++i) {
        if (i != ownField && trimSpaces(field(doc, i).name) == name)
            return true;
    }
    return false;
}

bool isValidOperand(const Document &doc, int ownField, std::string_view token)
{
    return isValidFieldReference(doc, ownField, token) || isStringLiteralToken(token) ||
           isNumberToken(token);
}

// The first refusal of a line's tokens, or code 0.
FormulaValidation validateTokens(const Document &doc, int ownField,
                                 const std::vector<std::string> &tokens)
{
    // Reading past the last token gives an empty view, so the checks below can look one token
    // ahead without testing the bounds.
    const auto at = [&](std::size_t k) -> std::string_view {
        return k < tokens.size() ? std::string_view(tokens[k]) : std::string_view();
    };
    const auto refuse = [](int code, std::string text) {
        return FormulaValidation{code, {notice(std::move(text))}};
    };
    // A refusal that shows the wrong part between tildes: "~%1~ ..." with the part put in.
    const auto refuseAt = [](int code, std::string_view part, std::string key) {
        return FormulaValidation{code, {keyedNotice(std::move(key), {std::string(part)})}};
    };
    // Only If, Display and the operators look at their neighbours. References, literals and
    // numbers are judged alone, wherever they stand in the line.
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        const std::string_view token = tokens[k];
        const std::size_t position = k + 1;
        if (isFieldReferenceToken(token)) {
            if (!isValidFieldReference(doc, ownField, token))
                return refuseAt(9, token, "~%1~ Is An Invalid Field For Formula!");
        } else if (isStringLiteralToken(token)) {
            continue;
        } else if (equalsIgnoringCase(token, "if")) {
            if (position != 1)
                return refuse(2, "*If* Keyword Must Be First!");
            // The length is tested before the kind, so the code depends on it: "12" after If gives
            // 3, while "<<Nope>>" gives 4 when no such field exists. The shortest reference with a
            // name, such as "<<A>>", has exactly 5 characters.
            if (at(k + 1).size() < 5)
                return refuseAt(3, at(k + 1), "~%1~ Is Not A Valid Field Name!");
            if (!isValidOperand(doc, ownField, at(k + 1)))
                return refuseAt(4, at(k + 1), "~%1~ Is Not A Valid Field Name!");
        } else if (equalsIgnoringCase(token, "display")) {
            // The shortest condition takes four tokens, as in If <<A>> = 1, so Display can be
            // fifth at the earliest. It may not be last, because it needs an operand to show.
            if (position < 5 || position == tokens.size())
                return refuse(5, "*Display* Is Misplaced!");
            if (!isValidOperand(doc, ownField, at(k + 1)))
                return refuseAt(6, at(k + 1), "~%1~!  Can't Display This Expression!");
        } else if (isOperatorOrJoiner(token)) {
            // The right side is checked before the left, so an operator with two bad sides is
            // refused with 7, not 8.
            if (!isValidOperand(doc, ownField, at(k + 1)))
                return refuseAt(7, at(k + 1), "~%1~ Is An Invalid Operand!");
            const std::string_view previous = k > 0 ? at(k - 1) : std::string_view();
            if (!isValidOperand(doc, ownField, previous))
                return refuseAt(8, previous, "~%1~ Is An Invalid Operand!");
        } else if (!isNumberToken(token)) {
            return refuseAt(10, token, "~%1~!  Unrecognized Command Or Operand!");
        }
    }
    return {};
}

} // namespace

bool isIfFormula(std::string_view formula)
{
    return formula.size() >= 2 && equalsIgnoringCase(formula.substr(0, 2), "if");
}

std::vector<std::string> validatorLines(std::string_view formula)
{
    std::vector<std::string> pieces;
    if (isIfFormula(formula)) {
        std::size_t start = 0;
        while (true) {
            const auto cr = formula.find('\r', start);
            if (cr == std::string_view::npos) {
                pieces.emplace_back(formula.substr(start));
                break;
            }
            pieces.emplace_back(formula.substr(start, cr - start));
            // Steps over the carriage return and the character after it. In "If a\r\nIf b" the
            // return is at 4 and the next line starts at 6. A return at the very end sets start to
            // the size, which leaves an empty piece that is dropped below.
            start = cr + 2 <= formula.size() ? cr + 2 : formula.size();
        }
    } else {
        pieces.emplace_back(formula);
    }
    std::vector<std::string> lines;
    for (const auto &piece : pieces) {
        const std::string_view trimmed = trimSpaces(piece);
        if (!trimmed.empty())
            lines.emplace_back(trimmed);
    }
    return lines;
}

// Expects a trimmed line, since a space at the end would normally add an empty last token.
TokenizedLine tokenizeLine(std::string_view line)
{
    TokenizedLine result;
    std::size_t pos = 0;
    while (true) {
        const auto space = line.find(' ', pos);
        const std::size_t end = space == std::string_view::npos ? line.size() : space;
        std::string_view token = line.substr(pos, end - pos);
        std::size_t next = space == std::string_view::npos ? std::string_view::npos : space + 1;
        // The token was cut at the first space, so a literal containing spaces is still incomplete
        // here and is extended to its closing quote.
        if (!token.empty() && token.front() == '"' && token.back() != '"') {
            const auto quote = line.find('"', pos + 1);
            if (quote != std::string_view::npos) {
                token = line.substr(pos, quote - pos + 1);
                // Moves past the closing quote and the one character after it, normally the
                // separating space. For "a b" + 1 with its quotes, the closing quote is at 4 and
                // the next token starts at 6.
                next = quote + 2 < line.size() ? quote + 2 : std::string_view::npos;
            } else {
                // The piece up to the space stays a token, and splitting goes on after it.
                result.messages.push_back(notice("Syntax Error With String."));
            }
        }
        result.tokens.emplace_back(token);
        // Tested after adding, so 100 tokens pass and the 101st stops the split.
        if (static_cast<int>(result.tokens.size()) > kMaxTokensPerLine) {
            result.tooLong = true;
            return result;
        }
        if (next == std::string_view::npos)
            return result;
        pos = next;
    }
}

bool isFieldReferenceToken(std::string_view token)
{
    return token.size() >= 4 && token.substr(0, 2) == "<<" &&
           token.substr(token.size() - 2) == ">>";
}

std::string_view referencedName(std::string_view token)
{
    if (!isFieldReferenceToken(token))
        return {};
    // The marks take two characters at each end, so "<<Total>>" gives "Total" and "<<>>" gives an
    // empty name. The result is a view into the token and must not outlive its text.
    return token.substr(2, token.size() - 4);
}

bool isNumberToken(std::string_view token)
{
    // "0" is compared as text because its value would fail the test against 0.0.
    return token == "0" || textToNumber(token) != 0.0;
}

bool isStringLiteralToken(std::string_view token)
{
    return !token.empty() && token.front() == '"' && token.back() == '"';
}

// A formula with no lines left after trimming is accepted, since the code starts as 0.
FormulaValidation validateFormula(const Document &doc, int ownField, std::string_view formula)
{
    FormulaValidation result;
    for (const auto &line : validatorLines(formula)) {
        TokenizedLine tokenized = tokenizeLine(line);
        // Tokenizer messages are added before the tokens are judged, so they come ahead of any
        // refusal. They do not set the code themselves.
        result.messages.insert(result.messages.end(), tokenized.messages.begin(),
                               tokenized.messages.end());
        if (tokenized.tooLong) {
            result.code = kFormulaTooLong;
            result.messages.push_back(notice("Formula Too Long!"));
            return result;
        }
        FormulaValidation lineResult = validateTokens(doc, ownField, tokenized.tokens);
        if (!lineResult.accepted()) {
            result.code = lineResult.code;
            result.messages.insert(result.messages.end(), lineResult.messages.begin(),
                                   lineResult.messages.end());
            return result;
        }
    }
    return result;
}

TextInsertion insertAtCaret(std::string_view text, std::size_t caret, std::string_view inserted)
{
    // A caret past the end is clamped because substr throws for a start beyond the size. Inserting
    // "+ " at caret 2 of "1 2" gives "1 + 2" with the caret at 4.
    const std::size_t at = caret < text.size() ? caret : text.size();
    std::string out;
    out.reserve(text.size() + inserted.size());
    out.append(text.substr(0, at));
    out.append(inserted);
    out.append(text.substr(at));
    return {std::move(out), at + inserted.size()};
}

std::string_view formulaButtonText(FormulaButton button)
{
    // The space at the end of each text matters, because tokens are split at spaces.
    switch (button) {
    case FormulaButton::If: return "If ";
    case FormulaButton::Display: return "Display ";
    case FormulaButton::And: return "And ";
    case FormulaButton::Or: return "Or ";
    case FormulaButton::Add: return "+ ";
    case FormulaButton::Minus: return "- ";
    case FormulaButton::Times: return "x ";
    case FormulaButton::Divide: return "/ ";
    case FormulaButton::Equals: return "= ";
    case FormulaButton::LessThan: return "< ";
    case FormulaButton::GreaterThan: return "> ";
    }
    return {};
}

// Names are trimmed just as the validator trims them, so that a chosen entry matches its field.
// Entries after ownField move up one place: with three fields and ownField 2, the second entry is
// field 3.
std::vector<std::string> formulaFieldList(const Document &doc, int ownField)
{
    std::vector<std::string> entries;
    for (int i = 1; i <= fieldCount(doc); ++i) {
        if (i != ownField)
            entries.push_back("<<" + std::string(trimSpaces(field(doc, i).name)) + ">>");
    }
    return entries;
}

std::string fieldListInsertText(std::string_view entry)
{
    return std::string(entry) + " ";
}

} // namespace dorvane
