/*
 * Checks fieldTextToNumber against a slow reference that first copies the text without its money
 * mark and commas and then calls textToNumber. Fixed edge cases and 200,000 generated texts go
 * through both readers, and the results are compared as bit patterns, not as doubles. Separate
 * tables pin when the whole-text flag is set, when readsAsWholeNumber accepts a text, and which
 * digits and exponent shortestDigits gives for floats and doubles.
 */
#include "formats/NumberText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

using namespace dorvane;

namespace {

// What fieldTextToNumber reads, spelled out the long way: leading spaces skipped, one "$" removed
// (also after a sign), every "," removed, and the rest read by textToNumber.
double readCleaned(std::string_view text)
{
    std::size_t pos = text.find_first_not_of(' ');
    // Leaves early for an empty or all-space text: with npos, pos + 1 below would wrap to 0 and
    // text[pos] would read outside the view.
    if (pos == std::string_view::npos)
        return textToNumber("");
    std::string cleaned;
    // The sign is kept and only the "$" behind it skipped, so "-$1,234.56" becomes "-1234.56". For
    // "$-5" the other branch drops the "$" and the loop copies the sign. A second "$" is copied
    // too and left to textToNumber.
    if (pos + 1 < text.size() && (text[pos] == '-' || text[pos] == '+') && text[pos + 1] == '$') {
        cleaned += text[pos];
        pos += 2;
    } else if (text[pos] == '$') {
        ++pos;
    }
    for (; pos < text.size(); ++pos) {
        if (text[pos] != ',')
            cleaned += text[pos];
    }
    return textToNumber(cleaned);
}

// Texts shaped like field values and the ways they go wrong: money marks, signs, spaces, commas
// anywhere among the digits, no, one or two points, exponents, digit runs around the fifteen
// that fit exactly, and junk after the number.
class FieldTextGenerator
{
public:
    std::string next()
    {
        std::string text(pick(3), ' ');
        // Six openings: 0 is bare, 1 and 2 a sign, 3 "$" then a sign, 4 a sign then "$", 5 "$"
        // alone.
        const int head = pick(6);
        if (head == 1 || head == 4)
            text += sign();
        if (head >= 3)
            text += '$';
        if (head == 2 || head == 3)
            text += sign();
        if (pick(10) == 0)
            text += pick(2) == 0 ? " " : ",";
        appendDigits(text, runLength());
        // One text in five gets two points; of the others a third get none and the rest one. A
        // digit run may be empty, so ".", "5." and ".5" all come up.
        for (int points = pick(5) == 0 ? 2 : pick(3) == 0 ? 0 : 1; points > 0; --points) {
            text += '.';
            appendDigits(text, runLength());
        }
        if (pick(6) == 0)
            appendExponent(text);
        static const char *const tails[] = {"", "", "", "", " ", "abc", ",", "$", "-5", "e", "."};
        text += tails[pick(std::size(tails))];
        return text;
    }

    // Any mix of the characters that mean something to the reader.
    std::string scramble()
    {
        static constexpr std::string_view alphabet = " 0123456789.,$+-eEx";
        std::string text;
        for (int n = pick(12); n > 0; --n)
            text += alphabet[pick(alphabet.size())];
        return text;
    }

private:
    // Gives 0 to n - 1. n must be at least 1, because n - 1 would wrap for 0.
    std::size_t pick(std::size_t n)
    {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(m_random);
    }

    char sign() { return pick(2) == 0 ? '-' : '+'; }

    std::size_t runLength()
    {
        static constexpr std::size_t lengths[] = {0, 1, 2, 3, 5, 7, 14, 15, 16, 20};
        return pick(3) == 0 ? lengths[pick(std::size(lengths))] : pick(9);
    }

    void appendDigits(std::string &text, std::size_t count)
    {
        const bool zeros = pick(8) == 0;
        for (std::size_t i = 0; i < count; ++i) {
            text += zeros ? '0' : static_cast<char>('0' + pick(10));
            // count covers digits only. Commas come on top and may also follow the last digit, so
            // a run can end in a comma.
            if (pick(4) == 0)
                text += pick(6) == 0 ? ",," : ",";
        }
    }

    void appendExponent(std::string &text)
    {
        // Mixes complete exponents, ones broken off after "e" or its sign, and two outside the
        // range of a double.
        static const char *const exponents[] = {"e5",  "E-3",  "e+12",  "e",  "e-",
                                                "E+x", "e400", "e-400", "e0", "e-20"};
        text += exponents[pick(std::size(exponents))];
    }

    // The fixed seed repeats the same sequence on each run, so a failing text comes up again with
    // the same standard library.
    std::mt19937 m_random{20240611};
};

// Comparing with == would take -0.0 for 0.0 and fail on two equal NaNs; the bit patterns do
// neither.
std::uint64_t bits(double value)
{
    return std::bit_cast<std::uint64_t>(value);
}

} // namespace

// The direct reading of field texts must give the very double the cleaned text reads as, down to
// the sign of zero, for every shape a field value can take.
TEST(FieldTextNumber, ReadsAsTheCleanedText)
{
    std::vector<std::string> texts{"",
                                   "   ",
                                   "$",
                                   "-$",
                                   "+$",
                                   "$-",
                                   ",",
                                   ".",
                                   "-0",
                                   "-$0.00",
                                   "$-0",
                                   "- 5",
                                   "-,5",
                                   "$ ,- 5",
                                   "$,-5",
                                   "1.e5",
                                   ".e5",
                                   "1,e5",
                                   "999,999,999,999,999",
                                   "9,999,999,999,999,999",
                                   "0.000000000000001",
                                   "0.0000000000000001",
                                   "123456789012345.",
                                   "12345678901234567890",
                                   "$12,345.67",
                                   "  -$1,234.56",
                                   "1.2.3",
                                   "1.2,3"};
    FieldTextGenerator generator;
    for (int i = 0; i < 150'000; ++i)
        texts.push_back(generator.next());
    for (int i = 0; i < 50'000; ++i)
        texts.push_back(generator.scramble());
    for (const std::string &text : texts) {
        ASSERT_EQ(bits(fieldTextToNumber(text)), bits(readCleaned(text)))
            << "text \"" << text << "\": " << fieldTextToNumber(text) << " instead of "
            << readCleaned(text);
        // A text said to be all number holds only number characters and at most one "$".
        bool wholeText = false;
        ASSERT_EQ(bits(fieldTextToNumber(text, wholeText)), bits(readCleaned(text)));
        // Checked in one direction only: a false flag proves nothing here. The table in the next
        // test pins both answers.
        if (wholeText) {
            ASSERT_EQ(text.find_first_not_of(" $+-,.0123456789"), std::string::npos) << text;
            ASSERT_LE(std::count(text.begin(), text.end(), '$'), 1) << text;
        }
    }
}

// The flag asks for more than a readable number: a trailing space, an exponent, a second "$" or
// seventeen digits make it false, while an empty text counts as whole.
TEST(FieldTextNumber, TellsWhenTheNumberIsTheWholeText)
{
    struct Case
    {
        const char *text;
        bool whole;
    };
    const Case cases[] = {{"", true},          {"$12,345.67", true}, {"  -$1,234.56", true},
                          {"45678", true},     {"1.5", true},        {"12 ", false},
                          {"$5$", false},      {"$$5", false},       {"1e5", false},
                          {"abc", false},      {"$", false},         {"12345678901234567", false},
                          {"7 apples", false}, {"3.2.1", false}};
    for (const Case &c : cases) {
        // Starts as the opposite of the expected answer, so a call that never writes the flag
        // fails.
        bool wholeText = !c.whole;
        fieldTextToNumber(c.text, wholeText);
        EXPECT_EQ(wholeText, c.whole) << c.text;
    }
}

// The rules differ from the flag above: spaces around the number and a complete exponent are
// accepted, while "$", commas and an empty text are not.
TEST(WholeNumber, IsTheWholeTextReadAsANumber)
{
    struct Case
    {
        const char *text;
        bool whole;
    };
    const Case cases[] = {{"12", true},     {"  -1.5 ", true}, {"+.5", true},  {"1e5", true},
                          {"2.5E-3", true}, {"", false},       {"   ", false}, {"1e", false},
                          {"1e+", false},   {".", false},      {"-", false},   {"$5", false},
                          {"1,000", false}, {"12 34", false},  {"5x", false},  {"1.2.3", false}};
    for (const Case &c : cases)
        EXPECT_EQ(readsAsWholeNumber(c.text), c.whole) << c.text;
}

namespace {

struct DigitsCase
{
    const char *name;
    bool single; ///< the value as a float
    double value;
    std::string digits;
    // Power of ten of the first digit: -12.5 is 1.25 times 10^1, giving "125" and 1, and 0.001
    // gives "1" and -3. The sign is not kept.
    int exponent;
};

class ShortestDigits : public ::testing::TestWithParam<DigitsCase>
{
};

TEST_P(ShortestDigits, ReadBackInTheValuesPrecision)
{
    const DigitsCase &row = GetParam();
    // The cast selects the float overload. 123456789 is held as 123456792 in a float, and the
    // eight digits "12345679" are enough to read that float back.
    const SignificantDigits significant =
        row.single ? shortestDigits(static_cast<float>(row.value)) : shortestDigits(row.value);
    EXPECT_EQ(significant.digits, row.digits);
    EXPECT_EQ(significant.exponent, row.exponent);
}

// The last two rows show why precision matters: 0.1 as a float needs one digit, but the same float
// widened to double carries its rounding error and needs seventeen.
INSTANTIATE_TEST_SUITE_P(
    Values, ShortestDigits,
    ::testing::Values(
        DigitsCase{"zero", false, 0.0, "0", 0}, DigitsCase{"negativezero", true, -0.0, "0", 0},
        DigitsCase{"decimal", false, 2.675, "2675", 0}, DigitsCase{"small", false, 0.001, "1", -3},
        DigitsCase{"large", false, 1e20, "1", 20}, DigitsCase{"negative", false, -12.5, "125", 1},
        DigitsCase{"float", true, 123456789.0, "12345679", 8},
        DigitsCase{"floattenth", true, 0.1, "1", -1},
        DigitsCase{"doubleoffloattenth", false, double(0.1f), "10000000149011612", -1}),
    [](const ::testing::TestParamInfo<DigitsCase> &info) { return std::string(info.param.name); });

} // namespace
