/*
 * Evaluates formula texts on a small document and checks the text that lands in the Formula field,
 * together with the order, the threading and the number formatting behind it. The fixture builds
 * six fields, and evaluate() stores a formula and the field values, recalculates record 1 and
 * reads the result back. Single formulas run as a table of cases through that helper, while the
 * tests of tab order and whole-document recalculation fill the document themselves. Arithmetic is
 * also checked against results computed directly in C++ and passed through formatNumber, so those
 * tests need the two sides to work in the same order.
 */
#include "fields/FormulaEvaluation.h"
#include "fields/AddField.h"

#include "formats/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <utility>

using namespace dorvane;

namespace {

// Fields A, B, Qty (Numeric), Name (Character), When (Date) and F, the Formula field under test.
class Evaluation : public ::testing::Test
{
protected:
    // A new document already holds one field, so that one becomes A and the others are added
    // behind it. The order of the calls matters: evaluate() hands out its values by field number,
    // so A must stay 1, B 2, Qty 3, Name 4 and When 5.
    Evaluation()
    {
        field(doc, 1).name = "A";
        field(doc, 1).type = FieldType::Numeric;
        add("B", FieldType::Numeric);
        add("Qty", FieldType::Numeric);
        add("Name", FieldType::Character);
        add("When", FieldType::Date);
        formula = add("F", FieldType::Formula);
        // With format 1 and no digits a number shows as money, so a result of 6 is expected as
        // "$6.00". Tests that need another format overwrite both members.
        field(doc, formula).format = 1;
        field(doc, formula).digits = 0;
    }

    // Returns the number of the new field, which the callers keep to reach it through field(),
    // setValue() and value().
    int add(const char *name, FieldType type)
    {
        const int i = addField(doc, 1);
        field(doc, i).name = name;
        field(doc, i).type = type;
        return i;
    }

    // Stores values[k] in field k + 1 of record 1, so at most five values fit: a sixth would go
    // into the Formula field itself. A field without a value here keeps what an earlier call in
    // the same test stored, so {"0"} followed by {"1"} changes A alone.
    std::string evaluate(const std::string &text, std::vector<std::string> values)
    {
        field(doc, formula).formula = text;
        for (std::size_t k = 0; k < values.size(); ++k)
            setValue(doc, 1, static_cast<int>(k) + 1, values[k]);
        // The values have to be stored before this call, because the result is worked out here and
        // not when it is read.
        recalculate(doc, 1, conventions);
        // Copied into a string of its own, so the result does not depend on later changes to the
        // record.
        return std::string(value(doc, 1, formula));
    }

    // Random arithmetic results in one format, against the text of their 15 digits formatted.
    void checkArithmeticResults(int format, int digits);

    // These initializers run before the constructor's body, which is why the body can already use
    // the document.
    Document doc = newDocument();
    DateConventions conventions;
    int formula = 0;
};

// One formula with its input and the exact text expected in F.
struct EvaluationCase
{
    // Becomes part of the test's name, so it must be unique in the table and made of letters and
    // digits, as GoogleTest requires.
    const char *name;
    const char *formula;
    // Trailing values may be left out, and those fields then stay blank. An empty string holds the
    // place of a field in the middle, as in {"", "", "12"}, which sets Qty alone.
    std::vector<std::string> values; ///< A, B, Qty, Name, When
    const char *result;
};

// Takes GetParam() from WithParamInterface because Evaluation already derives from Test;
// TestWithParam would bring in Test a second time.
class EvaluationCases : public Evaluation, public ::testing::WithParamInterface<EvaluationCase>
{
};

TEST_P(EvaluationCases, StoresTheResult)
{
    EXPECT_EQ(evaluate(GetParam().formula, GetParam().values), GetParam().result);
}

// Operators run strictly left to right, so 1 + 2 x 2 is (1 + 2) x 2 = 6. A division by zero or by
// a negative number is skipped in plain arithmetic, so 7 / 0 stays 7, but in a comparison it makes
// the condition false: 5 / 0 > 1 shows nothing, although 5 > 1 would hold. An If that fails gives
// an empty text, while the same line followed by a line break gives "$.00". A quoted reference is
// replaced only when it is the whole literal, and a reference to F itself stays as written.
INSTANTIATE_TEST_SUITE_P(
    Formulas, EvaluationCases,
    ::testing::Values(
        EvaluationCase{"NoPrecedence", "<<A>> + <<B>> x 2", {"1", "2"}, "$6.00"},
        EvaluationCase{"DivisionByZeroIgnored", "<<A>> / 0", {"7"}, "$7.00"},
        EvaluationCase{"NegativeDivisorIgnored", "<<A>> / -2", {"7"}, "$7.00"},
        EvaluationCase{"MoneyText", "<<A>> + 0", {"$1,250.50"}, "$1,250.50"},
        EvaluationCase{"ResultBeyondTheRangeOfNumbers", "<<A>> x <<A>>", {"1e300"}, "Overflow"},
        EvaluationCase{"LargestNumberDoubled", "<<A>> + <<A>>", {"1e400"}, "Overflow"},
        EvaluationCase{"StringLiteralReadsZero", "<<A>> + \"x\"", {"2"}, "$2.00"},
        EvaluationCase{"IfHolds", "If <<Qty>> > 10 Display \"Big\"", {"", "", "12"}, "Big"},
        EvaluationCase{"IfFails", "If <<Qty>> > 10 Display \"Big\"", {"", "", "5"}, ""},
        EvaluationCase{"OrFirst", "If <<A>> = 1 Or <<A>> = 2 Display 1", {"1"}, "$1.00"},
        EvaluationCase{"OrSecond", "If <<A>> = 1 Or <<A>> = 2 Display 1", {"2"}, "$1.00"},
        EvaluationCase{"AndFails", "If <<A>> = 1 And <<B>> = 2 Display 1", {"1", "3"}, ""},
        // (A = 1 Or A = 2) And B = 3, not A = 1 Or (A = 2 And B = 3).
        EvaluationCase{"ConnectorsLeftToRight",
                       "If <<A>> = 1 Or <<A>> = 2 And <<B>> = 3 Display \"y\"",
                       {"1", "0"},
                       ""},
        EvaluationCase{"ArithmeticOnTextIsFalse",
                       "If <<Name>> + 1 > 0 Display \"y\"",
                       {"", "", "", "abc"},
                       ""},
        EvaluationCase{"ArithmeticOnTextThatIsANumber",
                       "If <<Name>> + 1 > 5 Display \"y\"",
                       {"", "", "", "5"},
                       "y"},
        EvaluationCase{"ArithmeticThenSecondCondition",
                       "If <<A>> x 2 > 5 And <<Name>> = \"z\" Display \"y\"",
                       {"3", "", "", "z"},
                       "y"},
        EvaluationCase{"ArithmeticInComparison",
                       "If <<A>> x <<B>> > 100 Display \"Call\"",
                       {"20", "6"},
                       "Call"},
        EvaluationCase{
            "TextIsCaseSensitive", "If <<Name>> = \"smith\" Display 1", {"", "", "", "Smith"}, ""},
        EvaluationCase{"TextEquals",
                       "If <<Name>> = \"Smith\" Display <<Qty>>",
                       {"", "", "$4.00", "Smith"},
                       "$4.00"},
        // The quotes go first; a field reference left then shows the field's text, unformatted.
        EvaluationCase{"QuotedReferenceShowsTheField",
                       "If <<A>> = 1 Display \"<<Name>>\"",
                       {"1", "", "", "Smith"},
                       "Smith"},
        EvaluationCase{"QuotedNumericReferenceIsNotFormatted",
                       "If <<A>> = 1 Display \"<<B>>\"",
                       {"1", "7"},
                       "7"},
        EvaluationCase{
            "QuotedReferenceToTheFormulaItself", "If <<A>> = 1 Display \"<<F>>\"", {"1"}, "<<F>>"},
        EvaluationCase{"QuotedReferenceToNoField", "If <<A>> = 1 Display \"<<Gone>>\"", {"1"}, ""},
        EvaluationCase{"QuotedTextStaysText",
                       "If <<A>> = 1 Display \"<<Name>> and more\"",
                       {"1", "", "", "Smith"},
                       "<<Name>> and more"},
        EvaluationCase{"NotEqual",
                       "If <<Name>> <> \"Smith\" Display \"other\"",
                       {"", "", "", "Jones"},
                       "other"},
        EvaluationCase{"NotEqualReversed", "If <<A>> >< 1 Display \"other\"", {"2"}, "other"},
        EvaluationCase{"DateComparison",
                       "If <<When>> > 01/01/1995 Display \"late\"",
                       {"", "", "", "", "12/25/1995"},
                       "late"},
        EvaluationCase{"DateRightNotADate",
                       "If <<When>> > \"soon\" Display \"late\"",
                       {"", "", "", "", "12/25/1995"},
                       ""},
        EvaluationCase{"DateLeftNotADate",
                       "If <<When>> < 01/01/1995 Display \"early\"",
                       {"", "", "", "", "someday"},
                       ""},
        EvaluationCase{"BlankNumericIsZero", "If <<A>> = 0 Display \"none\"", {""}, "none"},
        EvaluationCase{
            "DivisionByZeroInComparison", "If <<A>> / <<B>> > 1 Display \"x\"", {"5", "0"}, ""},
        EvaluationCase{
            "MissingFieldReadsEmpty", "If <<Gone>> = \"\" Display \"empty\"", {}, "empty"},
        EvaluationCase{"IfWithoutDisplay", "If <<A>> = 1", {"1"}, ""},
        EvaluationCase{"SecondLineAfterFailure",
                       "If <<A>> = 1 Display 1\r\nIf <<A>> = 2 Display 2",
                       {"2"},
                       "$2.00"},
        EvaluationCase{"TrailingLineBreak", "If <<A>> = 1 Display \"one\"\r\n", {"2"}, "$.00"}),
    [](const auto &info) { return std::string(info.param.name); });

// Late gets a higher field number than F, so this shows that the lookup of a quoted reference does
// not stop at the formula's own field.
TEST_F(Evaluation, QuotedReferenceToAFieldAfterTheFormulaShowsIt)
{
    const int late = add("Late", FieldType::Character);
    setValue(doc, 1, late, "after");
    EXPECT_EQ(evaluate("If <<A>> = 1 Display \"<<Late>>\"", {"1"}), "after");
}

// A line holds at most 100 tokens; a longer one, which only an edited file can hold, is read
// up to its hundredth token.
TEST_F(Evaluation, LinesAreReadUpToTheirHundredthToken)
{
    std::string sum = "<<A>>";
    for (int k = 0; k < 50; ++k)
        sum += " + 1"; // 101 tokens: the last "1" is the one too many
    // Each " + 1" adds two tokens to the first one, so token 100 is the fiftieth "+" and its
    // operand is cut off. An operator without an operand adds nothing, which leaves 0 + 49.
    EXPECT_EQ(evaluate(sum, {"0"}), "$49.00");
    // Dropping the last four characters removes one whole " + 1". That leaves 49 additions and no
    // operator at the end, so the result must be the same as for the cut line.
    EXPECT_EQ(evaluate(sum.substr(0, sum.size() - 4), {"0"}), "$49.00"); // 99 tokens

    // 98 tokens of conditions, "Display" as token 99: the value shown is the line's last token,
    // token 100 of a longer line.
    std::string conditions = "If <<A>> + 0 = 1";
    // The opening condition has 6 tokens and each " Or <<A>> = 1" has 4, so 6 + 23 x 4 = 98.
    for (int k = 0; k < 23; ++k)
        conditions += " Or <<A>> = 1";
    EXPECT_EQ(evaluate(conditions + " Display \"yes\"", {"1"}), "yes");
    // "no" is token 100 and "yes" is token 101. Without the limit the last token of the line would
    // be "yes".
    EXPECT_EQ(evaluate(conditions + " Display \"no\" \"yes\"", {"1"}), "no");
}

// G reads the text stored in F, so its result depends on which of the two runs first. With A = 1,
// F becomes 2 and G becomes 3 in a single recalculation.
TEST_F(Evaluation, RunsInTabOrderSoLaterFormulasSeeNewValues)
{
    const int second = add("G", FieldType::Formula);
    field(doc, second).formula = "<<F>> + 1";
    field(doc, formula).formula = "<<A>> + 1";
    setValue(doc, 1, 1, "1");
    recalculate(doc, 1, conventions);
    EXPECT_EQ(value(doc, 1, second), "$3.00");

    // Only the tab order is exchanged and the field numbers stay, so a run by field number would
    // still give G the new F and fail the next check.
    std::swap(field(doc, formula).tabOrder, field(doc, second).tabOrder);
    setValue(doc, 1, 1, "10");
    recalculate(doc, 1, conventions);
    // G adds 1 to the stored "$2.00" before F is worked out again from A = 10 and becomes 11.
    EXPECT_EQ(value(doc, 1, second), "$3.00") << "G ran first and saw the old F";
    EXPECT_EQ(value(doc, 1, formula), "$11.00");
}

TEST_F(Evaluation, RecalculateAllUpdatesEveryRecordWithoutMarkingTheDocument)
{
    field(doc, formula).formula = "<<A>> x 2";
    newRecord(doc);
    setValue(doc, 1, 1, "1");
    setValue(doc, 2, 1, "5");
    // Cleared after the edits, so that a mark found later can come only from recalculateAll.
    doc.changed = false;
    std::vector<int> progress;
    recalculateAll(doc, conventions, [&](int r) { progress.push_back(r); });
    EXPECT_EQ(value(doc, 1, formula), "$2.00");
    EXPECT_EQ(value(doc, 2, formula), "$10.00");
    EXPECT_FALSE(doc.changed);
    EXPECT_EQ(progress, (std::vector<int>{1, 2}));
}

// Runs the same data once on one thread and once on four and compares all records. G depends on F
// of the same record, so the order of the formulas within a record has to hold on each thread too.
TEST_F(Evaluation, RecalculateAllOnSeveralThreadsGivesTheResultsOfOne)
{
    field(doc, formula).formula = "If <<Name>> = \"b\" Display <<When>>\r\n<<A>> x <<Qty>> / 3";
    const int second = add("G", FieldType::Formula);
    field(doc, second).formula = "<<F>> + <<B>>";
    constexpr int kRecords = 9001; // blocks of every thread, and a short one at the end
    for (int r = 1; r <= kRecords; ++r) {
        if (r > 1)
            newRecord(doc);
        // The remainders repeat at different intervals, so neighbouring records differ in their
        // inputs. The month is r % 9 + 1, from 1 to 9, so the "0" in front always makes two
        // digits.
        setValue(doc, r, 1, std::to_string(r % 101));
        setValue(doc, r, 2, "$" + std::to_string(r % 13) + ".25");
        setValue(doc, r, 3, std::to_string(r % 7));
        setValue(doc, r, 4, r % 3 == 0 ? "b" : "a");
        setValue(doc, r, 5, "0" + std::to_string(r % 9 + 1) + "/15/1995");
    }
    // Copied before either run, so both start from the same records with nothing calculated yet.
    Document inTurn = doc;
    recalculateAll(inTurn, conventions, {}, 1);
    std::vector<int> progress;
    // The callback appends to the vector without a lock, which works only because progress is
    // reported on the calling thread.
    recalculateAll(
        doc, conventions, [&](int r) { progress.push_back(r); }, 4);
    EXPECT_EQ(doc.records, inTurn.records);
    // Record 3 has Name "b", so the first line shows its date, with month 3 % 9 + 1 = 4.
    EXPECT_EQ(value(doc, 3, formula), "04/15/1995");
    // Record 2 has Name "a", so the second line applies: 2 x 2 / 3 = 1.33.
    EXPECT_EQ(value(doc, 2, formula), "$1.33");
    // Reported on this thread in order, as in turn: record 1, then every even record.
    ASSERT_EQ(progress.size(), std::size_t{kRecords / 2 + 1});
    // Starts at 1 because entry 0 stands for record 1, which does not fit the rule 2 x k.
    for (std::size_t k = 1; k < progress.size(); ++k)
        ASSERT_EQ(progress[k], static_cast<int>(2 * k));
}

// An arithmetic result shows the value written with 15 significant digits, in the field's
// format: the same as formatting that text. Sums, products and quotients of money amounts and
// rates, short decimals and long ones, near halves and large values.
TEST_F(Evaluation, ArithmeticResultsShowFifteenSignificantDigits)
{
    // Format 2 with 10 digits shows enough decimals to reveal a result that was not cut to 15
    // significant digits. Format 3 without digits takes the general form instead.
    for (const auto &[format, digits] : {std::pair{2, 10}, std::pair{3, 0}})
        checkArithmeticResults(format, digits);
}

// Works out every formula a second time in plain doubles and expects the same text. It returns
// nothing because ASSERT_EQ leaves the function at the first mismatch; the caller then still goes
// on to the next format.
void Evaluation::checkArithmeticResults(int format, int digits)
{
    field(doc, formula).format = format;
    field(doc, formula).digits = digits;
    // Entry f belongs to results[f] below, so both lists must keep the same order.
    const char *const formulas[] = {"<<A>> + <<B>>", "<<A>> - <<B>> x 0.07",
                                    "<<A>> x <<B>> / <<Qty>>", "<<A>> / <<Qty>> + <<B>>"};
    // A fixed start value gives the same inputs on each run, so a failure can be repeated. The
    // unsigned multiplication may wrap, and the shift drops the low bits, which vary least in a
    // generator of this kind.
    std::uint32_t state = 12345;
    const auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    };
    for (int k = 0; k < 4000; ++k) {
        // The exponent runs from -4 to 7. The cast comes before the subtraction because 0 - 4 in
        // unsigned arithmetic would wrap to a huge number.
        const double scale = std::pow(10.0, static_cast<int>(next() % 12) - 4);
        const double a = static_cast<double>(next() % 100000) * scale;
        const double b = static_cast<double>(next() % 100000) / 100.0;
        // Runs from 1 to 13 and never reaches 0, since the evaluation skips a division by zero and
        // the plain division below does not.
        const double q = static_cast<double>(next() % 13 + 1);
        char text[3][40];
        std::snprintf(text[0], sizeof text[0], "%.4f", a);
        std::snprintf(text[1], sizeof text[1], "%.2f", b);
        std::snprintf(text[2], sizeof text[2], "%.0f", q);
        // Reads the numbers back from the texts instead of using a and b, because the formula sees
        // only the texts.
        const double av = fieldTextToNumber(text[0]);
        const double bv = fieldTextToNumber(text[1]);
        // Brackets (av - bv) because the formula has no precedence: A - B x 0.07 subtracts first.
        const double results[] = {av + bv, (av - bv) * 0.07, av * bv / q, av / q + bv};
        for (std::size_t f = 0; f < std::size(formulas); ++f) {
            char shown[40];
            std::snprintf(shown, sizeof shown, "%.15g", results[f]);
            ASSERT_EQ(evaluate(formulas[f], {text[0], text[1], text[2]}),
                      formatNumber(format, digits, shown))
                << "format " << format << ": " << formulas[f] << " with " << text[0] << ", "
                << text[1] << ", " << text[2];
        }
    }
}

// Leading Zeros and Incremental without digits show the general form: the shortest decimal that
// reads back as the same single-precision value, not every digit of that value.
TEST_F(Evaluation, EmptyPatternShowsTheShortestSinglePrecisionForm)
{
    struct Case
    {
        int format;
        const char *formula;
        std::vector<std::string> values;
        const char *result;
    };
    // The single-precision value nearest to 123456789 is 123456792, and the shortest decimal that
    // reads back as it is 123456790. In double precision .1 + .2 is slightly above .3, and the
    // short form drops that excess.
    const Case cases[] = {
        {3, "<<A>> x 1", {"123456789"}, "123456790"},
        {5, "<<A>> + <<B>>", {"10000000000", "20000000000"}, "30000000000"},
        {3, "<<A>> - <<B>>", {"0", "123456789"}, "-123456790"},
        {5, "<<A>> + <<B>>", {".1", ".2"}, ".3"},
        {3, "If <<A>> = 1 Display 123456789", {"1"}, "123456790"},
        {5, "If <<A>> = 1 Display \"30000000000\"", {"1"}, "30000000000"},
    };
    for (const Case &c : cases) {
        field(doc, formula).format = c.format;
        field(doc, formula).digits = 0;
        EXPECT_EQ(evaluate(c.formula, c.values), c.result) << c.formula;
    }
}

// Alignment follows the kind of formula and not the text shown: A is blank here, so the If fails
// and its empty result still counts as not right-aligned. F is the only Formula field of the
// fixture, so front() is its entry.
TEST_F(Evaluation, ShowsArithmeticRightAlignedAndIfResultsAsTheyAre)
{
    field(doc, formula).formula = "<<A>> + 1";
    EXPECT_TRUE(recalculate(doc, 1, conventions).front().rightAligned);
    field(doc, formula).formula = "If <<A>> = 1 Display \"x\"";
    EXPECT_FALSE(recalculate(doc, 1, conventions).front().rightAligned);
}

} // namespace
