#pragma once

#include "common/Message.h"
#include "document/Document.h"

#include <string>
#include <string_view>
#include <vector>

namespace dorvane {

/// Most tokens a formula line may hold.
inline constexpr int kMaxTokensPerLine = 100;

/// Validator result codes besides the table codes 2..10.
inline constexpr int kFormulaAccepted = 0;
inline constexpr int kFormulaTooLong = 1; ///< a line of more than 100 tokens

/// True when a formula is an If formula: its first two characters are "if" in any case.
bool isIfFormula(std::string_view formula);

/// The lines the validator checks: for an If formula the text between carriage returns (the
/// character after each carriage return skipped), otherwise the whole text; each trimmed of
/// spaces, empty lines left out.
std::vector<std::string> validatorLines(std::string_view formula);

/// Tokens of one line and what tokenizing found wrong.
struct TokenizedLine
{
    std::vector<std::string> tokens;
    std::vector<Message> messages; ///< "Syntax Error With String." once per unclosed literal
    bool tooLong = false;          ///< more than 100 tokens
};

/// Splits a line at single spaces (two spaces give an empty token); a token opening with a
/// double quote runs to the next double quote, spaces included.
TokenizedLine tokenizeLine(std::string_view line);

/// True for "<<" + name + ">>" (at least one character inside is not required).
bool isFieldReferenceToken(std::string_view token);

/// The name inside a field reference token ("" when the token is not one).
std::string_view referencedName(std::string_view token);

/// True for a number token: its leading-number reading is not 0, or it is "0" itself.
bool isNumberToken(std::string_view token);

/// True for a string literal token: it begins and ends with a double quote.
bool isStringLiteralToken(std::string_view token);

/// Result of validating a formula.
struct FormulaValidation
{
    int code = kFormulaAccepted;   ///< 0 accepted, 1 too long, else 2..10
    std::vector<Message> messages; ///< every message to show, in order

    bool accepted() const { return code == kFormulaAccepted; }
};

/// Validates the formula text of field ownField (trimmed by the caller) token by token.
FormulaValidation validateFormula(const Document &doc, int ownField, std::string_view formula);

/// Text of a box after inserting at the caret, and the caret after the inserted text.
struct TextInsertion
{
    std::string text;
    std::size_t caret = 0;
};

/// Inserts text at a caret position of a text box (a selection is not replaced); a caret past
/// the end inserts at the end.
TextInsertion insertAtCaret(std::string_view text, std::size_t caret, std::string_view inserted);

/// A button of the formula editor.
enum class FormulaButton {
    If,
    Display,
    And,
    Or,
    Add,
    Minus,
    Times,
    Divide,
    Equals,
    LessThan,
    GreaterThan
};

/// The text a formula editor button inserts ("If ", "+ ", ...).
std::string_view formulaButtonText(FormulaButton button);

/// The entries of the formula editor's field list: "<<" + name + ">>" of every field but one,
/// in field order.
std::vector<std::string> formulaFieldList(const Document &doc, int ownField);

/// The text inserted when a field list entry is chosen: the entry and one space.
std::string fieldListInsertText(std::string_view entry);

} // namespace dorvane
