/*
 * Checks how formula text is validated, split into tokens and lines, and edited at the caret. The
 * validator cases run against one small document and compare a result code and the last message,
 * where code 0 goes with no messages at all. The tokenizer tests fix the rules that the
 * validator's messages show, such as the empty token between two spaces. The insertion and field
 * list tests cover what an editor needs to build a formula piece by piece.
 */
#include "fields/FormulaLanguage.h"
#include "MessageAssert.h"
#include "fields/AddField.h"

#include <gtest/gtest.h>

using namespace dorvane;

namespace {

// Fields A, B and Self; Self is the Formula field being validated.
Document formulaDocument()
{
    Document doc = newDocument();
    field(doc, 1).name = "A";
    field(doc, addField(doc, 1)).name = "B";
    // Becomes field 3 after A and B. The tests pass that number as a plain 3, so a field added
    // before it would break them.
    const int self = addField(doc, 1);
    field(doc, self).name = "Self";
    field(doc, self).type = FieldType::Formula;
    return doc;
}

// One formula text with the code and the message that the validator must give for it.
struct ValidatorCase
{
    const char *name;
    const char *formula;
    int code;
    const char *lastMessage; ///< "" when accepted
};

class Validator : public ::testing::TestWithParam<ValidatorCase>
{
};

// Looks at the last message only, because a failure can give several and the last one goes with
// the code.
TEST_P(Validator, GivesTheCodeAndMessage)
{
    const Document doc = formulaDocument();
    const auto &row = GetParam();
    const FormulaValidation result = validateFormula(doc, 3, row.formula);
    EXPECT_EQ(result.code, row.code);
    if (row.code == 0) {
        EXPECT_TRUE(result.messages.empty());
    } else {
        // Asserted rather than expected, because back() on an empty vector is undefined.
        ASSERT_FALSE(result.messages.empty());
        EXPECT_TRUE(dorvane::testing::isMessage(result.messages.back(), row.lastMessage));
    }
}

// An unknown reference gets a code by its place: 4 after If, 6 after Display and 9 in arithmetic,
// and the formula's own field after If counts as unknown too. The first wrong line decides, so a
// correct second line does not help. Keywords are accepted in any letter case, but the times sign
// only as a small x. "<>" is refused here although the evaluation understands it, and "5abc" is
// accepted as an operand while "0.0" is not.
INSTANTIATE_TEST_SUITE_P(
    Codes, Validator,
    ::testing::Values(
        ValidatorCase{"SimpleIf", "If <<A>> = 1 Display 5", 0, ""},
        ValidatorCase{"OwnFieldAfterIf", "If <<Self>> = 1 Display 5", 4,
                      "~<<Self>>~ Is Not A Valid Field Name!"},
        ValidatorCase{"ShortTokenAfterIf", "If 1 = 1 Display 5", 3,
                      "~1~ Is Not A Valid Field Name!"},
        ValidatorCase{"IfNotFirst", "<<A>> If = 1", 2, "*If* Keyword Must Be First!"},
        ValidatorCase{"DisplayTooEarly", "If <<A>> Display 5", 5, "*Display* Is Misplaced!"},
        ValidatorCase{"DisplayLast", "If <<A>> = 1 Display", 5, "*Display* Is Misplaced!"},
        ValidatorCase{"DisplayUnknownField", "If <<A>> = 1 Display <<Nope>>", 6,
                      "~<<Nope>>~!  Can't Display This Expression!"},
        ValidatorCase{"EmptyTokenFromTwoSpaces", "If <<A>>  = 1 Display 5", 10,
                      "~~!  Unrecognized Command Or Operand!"},
        ValidatorCase{"LiteralWithSpace", "If <<A>> = \"New York\" Display 1", 0, ""},
        ValidatorCase{"UnclosedLiteral", "If <<A>> = \"New York Display 1", 7,
                      "~\"New~ Is An Invalid Operand!"},
        ValidatorCase{"NotEqualToken", "If <<A>> <> 1 Display 1", 10,
                      "~<>~!  Unrecognized Command Or Operand!"},
        ValidatorCase{"FirstLineWrong", "If <<A>> Display 5\r\nIf <<A>> = 1 Display 5", 5,
                      "*Display* Is Misplaced!"},
        ValidatorCase{"SecondLineWrong", "If <<A>> = 1 Display 5\r\nIf <<Nope>> = 1 Display 5", 4,
                      "~<<Nope>>~ Is Not A Valid Field Name!"},
        ValidatorCase{"Arithmetic", "<<A>> + <<B>> x 2", 0, ""},
        ValidatorCase{"DoubledOperator", "<<A>> + + 2", 7, "~+~ Is An Invalid Operand!"},
        ValidatorCase{"OperatorFirst", "+ 2", 8, "~~ Is An Invalid Operand!"},
        ValidatorCase{"ZeroPointZero", "<<A>> + 0.0", 7, "~0.0~ Is An Invalid Operand!"},
        ValidatorCase{"DoubleZeroAlone", "00", 10, "~00~!  Unrecognized Command Or Operand!"},
        ValidatorCase{"LeadingNumber", "<<A>> + 5abc", 0, ""},
        ValidatorCase{"UnknownReference", "<<Nope>> + 1", 9,
                      "~<<Nope>>~ Is An Invalid Field For Formula!"},
        ValidatorCase{"UpperCaseTimes", "<<A>> X 2", 10, "~X~!  Unrecognized Command Or Operand!"},
        ValidatorCase{"KeywordsAnyCase", "IF <<A>> = 1 oR <<B>> = 2 DISPLAY \"x\"", 0, ""}),
    [](const auto &info) { return std::string(info.param.name); });

// The parameterized cases run under the suite name Codes/Validator, so a plain TEST may use the
// name Validator without mixing two fixtures in one suite.
TEST(Validator, UnclosedLiteralShowsTheStringMessageFirst)
{
    const Document doc = formulaDocument();
    const FormulaValidation result = validateFormula(doc, 3, "If <<A>> = \"New York Display 1");
    // Two messages are expected: the one about the string and then the one about the operand "New,
    // which the table above checks as the last. The assertion also guards the index below.
    ASSERT_EQ(result.messages.size(), 2u);
    EXPECT_TRUE(dorvane::testing::isMessage(result.messages[0], "Syntax Error With String."));
}

// One number and 50 times " + 1" make 101 tokens, one more than allowed. The validator refuses
// such a line, whereas the evaluation reads its first hundred tokens.
TEST(Validator, RefusesALineOfMoreThanAHundredTokens)
{
    const Document doc = formulaDocument();
    std::string formula = "1";
    for (int k = 0; k < 50; ++k)
        formula += " + 1";
    const FormulaValidation result = validateFormula(doc, 3, formula);
    EXPECT_EQ(result.code, kFormulaTooLong);
    EXPECT_TRUE(dorvane::testing::isMessage(result.messages.back(), "Formula Too Long!"));
}

TEST(Tokenizer, KeepsLiteralsWholeAndEmptyTokens)
{
    // Two spaces in a row leave an empty token between them, while spaces inside quotes do not
    // split. The empty token is kept so that the validator can refuse it.
    EXPECT_EQ(tokenizeLine("a  \"b c\" d").tokens,
              (std::vector<std::string>{"a", "", "\"b c\"", "d"}));
    EXPECT_EQ(tokenizeLine("x = \"New York\"").tokens,
              (std::vector<std::string>{"x", "=", "\"New York\""}));
    // A single quote that is never closed still comes out as a token.
    EXPECT_EQ(tokenizeLine("\"").tokens, (std::vector<std::string>{"\""}));
}

TEST(Tokenizer, IfFormulaLinesSkipTheLineFeedAndBlankLines)
{
    // Blank lines vanish and the spaces around a line are trimmed, so only the two If lines
    // remain.
    EXPECT_EQ(validatorLines("If a\r\n\r\n  If b  "), (std::vector<std::string>{"If a", "If b"}));
    // Text that does not begin with If is not split: the line break stays inside one line.
    EXPECT_EQ(validatorLines("1 +\r\n2").size(), 1u);
}

// One insertion: the text and caret before it, the piece put in, and the text and caret expected
// after it.
struct InsertCase
{
    const char *name;
    const char *text;
    // Counts characters from the start of the text, with 0 in front of the first one.
    std::size_t caret;
    const char *inserted;
    const char *result;
    std::size_t caretAfter;
};

class TokenInsertion : public ::testing::TestWithParam<InsertCase>
{
};

TEST_P(TokenInsertion, SplitsAtTheCaret)
{
    const auto &row = GetParam();
    const TextInsertion out = insertAtCaret(row.text, row.caret, row.inserted);
    EXPECT_EQ(out.text, row.result);
    EXPECT_EQ(out.caret, row.caretAfter);
}

// In Middle the caret 3 splits "If = 1" after "If ", and the 6 characters of "<<A>> " move it to
// 9. In CaretPastEnd the caret 9 is first brought back to the end of "ab", which is 2, and ends at
// 4.
INSTANTIATE_TEST_SUITE_P(Caret, TokenInsertion,
                         ::testing::Values(InsertCase{"Empty", "", 0, "If ", "If ", 3},
                                           InsertCase{"Middle", "If = 1", 3, "<<A>> ",
                                                      "If <<A>> = 1", 9},
                                           InsertCase{"End", "If ", 3, "x ", "If x ", 5},
                                           InsertCase{"CaretPastEnd", "ab", 9, "+ ", "ab+ ", 4}),
                         [](const auto &info) { return std::string(info.param.name); });

// Leaves out field 3 because a formula may not refer to itself, in line with the validator's
// refusal of <<Self>>. The button text ends in a space, so the next piece inserted starts a token
// of its own.
TEST(FormulaEditor, FieldListLeavesOutTheOwnField)
{
    const Document doc = formulaDocument();
    EXPECT_EQ(formulaFieldList(doc, 3), (std::vector<std::string>{"<<A>>", "<<B>>"}));
    EXPECT_EQ(formulaButtonText(FormulaButton::Display), "Display ");
}

} // namespace
