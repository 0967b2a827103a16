#include "fields/FormulaEvaluation.h"

#include "common/Charset.h"
#include "document/Prefetch.h"
#include "fields/FormulaLanguage.h"
#include "formats/NumberText.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <limits>
#include <mutex>
#include <optional>
#include <thread>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

std::string_view unquoted(std::string_view text)
{
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        return text.substr(1, text.size() - 2);
    if (text == "\"")
        return {};
    return text;
}

// An operand as an If line sees it: the value with its money marks removed, unless it reads
// as a date. What it reads as is worked out once, when first asked, however often a record's
// formulas ask again; a value no If line looks at is never read as a date.
class Operand
{
public:
    void reset(std::string_view value, bool numericField, bool dateField, const DateReader &dates)
    {
        value_ = value;
        dates_ = &dates;
        numericField_ = numericField;
        dateField_ = dateField;
        scanned_ = false;
        textKnown_ = false;
        cleaned_ = false;
        dateKnown_ = false;
        wholeNumberKnown_ = false;
        numberKnown_ = false;
        cleanedNumberKnown_ = false;
    }

    std::string_view text() const
    {
        clean();
        return cleaned_ ? std::string_view(cleanedText_) : value_;
    }
    bool dateField() const { return dateField_; }

    const std::optional<Date> &date() const
    {
        clean();
        if (!dateKnown_) {
            date_ = dates_->read(text());
            dateKnown_ = true;
        }
        return date_;
    }

    // A Numeric field counts as a number whatever its text; other operands when they read so.
    bool readsAsNumber() const
    {
        if (numericField_)
            return true;
        if (!wholeNumberKnown_) {
            wholeNumber_ = readsAsWholeNumber(text());
            wholeNumberKnown_ = true;
        }
        return wholeNumber_;
    }

    // The number of the text an If line sees.
    double number() const
    {
        // A value that is all number has at most one "$", so it needs no counting.
        const double plain = valueNumber();
        if (valueWhole_)
            return plain;
        count();
        if (dollars_ <= 1)
            return plain;
        if (!cleanedNumberKnown_) {
            cleanedNumber_ = fieldTextToNumber(text());
            cleanedNumberKnown_ = true;
        }
        return cleanedNumber_;
    }

    // The number of the value as it is, as an arithmetic line reads it. With at most one "$"
    // it is the number of the cleaned text too: reading a number drops that "$" and the ","
    // just as cleaning does.
    double valueNumber() const
    {
        if (!numberKnown_) {
            number_ = fieldTextToNumber(value_, valueWhole_);
            numberKnown_ = true;
        }
        return number_;
    }

    // Everything at once, for operands that stay the same for every record.
    void settle() const
    {
        date();
        readsAsNumber();
        number();
        valueNumber();
    }

private:
    // Counts the "$" of the value, once; two are as many as matter.
    void count() const
    {
        if (scanned_)
            return;
        const auto first = value_.find('$');
        dollars_ = first == std::string_view::npos                         ? 0
                   : value_.find('$', first + 1) == std::string_view::npos ? 1
                                                                           : 2;
        scanned_ = true;
    }

    // A value with money marks is cleaned unless it reads as a date, once.
    void clean() const
    {
        if (textKnown_)
            return;
        textKnown_ = true;
        count();
        if (dollars_ == 0 && value_.find(',') == std::string_view::npos)
            return;
        date_ = dates_->read(value_);
        dateKnown_ = true;
        if (date_)
            return;
        // One "$" in front (after spaces) and every "," go; the storage is kept for the next.
        cleanedText_.resize(value_.size());
        const auto firstNonSpace = value_.find_first_not_of(' ');
        std::size_t length = 0;
        for (std::size_t k = 0; k < value_.size(); ++k) {
            const char c = value_[k];
            if (c != ',' && !(k == firstNonSpace && c == '$'))
                cleanedText_[length++] = c;
        }
        cleanedText_.resize(length);
        cleaned_ = true;
        dateKnown_ = false;
    }

    std::string_view value_;
    const DateReader *dates_ = nullptr;
    mutable std::string cleanedText_;
    bool numericField_ = false;
    bool dateField_ = false;
    // An operand that was never reset is empty: no date, no number, and 0.
    mutable bool scanned_ = true;
    mutable bool textKnown_ = true;
    mutable bool cleaned_ = false;
    mutable int dollars_ = 0;
    mutable bool dateKnown_ = true;
    mutable bool wholeNumberKnown_ = true;
    mutable bool numberKnown_ = true;
    mutable bool cleanedNumberKnown_ = true;
    mutable bool wholeNumber_ = false;
    mutable std::optional<Date> date_;
    mutable double number_ = 0.0;
    mutable bool valueWhole_ = false; ///< the value is all number (known with number_)
    mutable double cleanedNumber_ = 0.0;
};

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
    Operand constant;            ///< the operand of a token that names no other field
    double constantNumber = 0.0; ///< its number as an arithmetic line reads it
};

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

// Calls found(position) for each field separator of text in turn, stopping after the
// limit-th. Looks at sixteen or eight bytes at a time, as records are long and their values
// short.
template<typename Found>
void forEachSeparator(std::string_view text, std::size_t limit, Found found)
{
    std::size_t count = 0;
    std::size_t pos = 0;
    if (limit == 0)
        return;
#if defined(__SSE2__)
    const __m128i separator = _mm_set1_epi8(FIELD_SEP);
    for (; pos + 16 <= text.size(); pos += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text.data() + pos));
        auto matches = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, separator)));
        while (matches != 0) {
            found(pos + static_cast<std::size_t>(std::countr_zero(matches)));
            if (++count == limit)
                return;
            matches &= matches - 1;
        }
    }
#endif
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
        constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
        const std::uint64_t pattern = kOnes * static_cast<unsigned char>(FIELD_SEP);
        for (; pos + 8 <= text.size(); pos += 8) {
            std::uint64_t word;
            std::memcpy(&word, text.data() + pos, 8);
            const std::uint64_t x = word ^ pattern;
            // The high bit of each byte that is zero, exactly (no borrow from a lower byte).
            std::uint64_t zeros = ~(((x & kLow7) + kLow7) | x | kLow7);
            while (zeros != 0) {
                found(pos + static_cast<std::size_t>(std::countr_zero(zeros)) / 8);
                if (++count == limit)
                    return;
                zeros &= zeros - 1;
            }
        }
    }
    for (; pos < text.size(); ++pos) {
        if (text[pos] == FIELD_SEP) {
            found(pos);
            if (++count == limit)
                return;
        }
    }
}

std::string numberText(double value)
{
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return buffer;
}

constexpr std::array<long double, 21> kLongPowersOfTen{
    1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L, 1e10L,
    1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L, 1e20L};
constexpr std::array<double, 21> kPowersOfTen{1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,
                                              1e7,  1e8,  1e9,  1e10, 1e11, 1e12, 1e13,
                                              1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20};

// The 15 significant digits an arithmetic result shows: the value is magnitude / 10^decimals
// with the trailing zeros dropped.
struct ShownDigits
{
    bool negative = false;
    std::uint64_t significand = 0;
    int decimals = 0;
};

// The digits of a value that is the double nearest to a decimal of at most four decimals and
// fifteen digits, as sums and products of money amounts mostly are: that decimal. The value is
// within half a unit in its last place of it, far less than half a unit of the fifteenth digit,
// so it is what fifteen significant digits show. nullopt for other values.
std::optional<ShownDigits> shortDecimalDigits(double magnitude, bool negative)
{
    constexpr std::size_t kMostDecimals = 4;
    const double scaled = magnitude * kPowersOfTen[kMostDecimals];
    if (!(scaled < 1e15))
        return std::nullopt;
    const auto nearest = static_cast<std::uint64_t>(scaled + 0.5);
    // Such a decimal, scaled, is within a few units in the last place of a whole number; most
    // other values are told apart here, without a division.
    if (std::fabs(scaled - static_cast<double>(nearest)) > scaled * 0x1p-50)
        return std::nullopt;
    // The fewest decimals that spell it, its trailing zeros dropped; then the one division that
    // tells whether the value is the double nearest to that decimal.
    std::uint64_t digits = nearest;
    std::size_t decimals = kMostDecimals;
    while (decimals > 0 && digits % 10 == 0) {
        digits /= 10;
        --decimals;
    }
    if (static_cast<double>(digits) / kPowersOfTen[decimals] != magnitude)
        return std::nullopt;
    return ShownDigits{negative, digits, static_cast<int>(decimals)};
}

// The digits of the value written with 15 significant digits, rounded in extended precision
// rather than through the text; nullopt for values near a tie, near a power of ten or outside
// the usual range, which take the text route.
std::optional<ShownDigits> shownDigits(double value)
{
    const double magnitude = std::fabs(value);
    if (const auto digits = shortDecimalDigits(magnitude, value < 0))
        return digits;
    if (std::numeric_limits<long double>::digits < 64 || !(magnitude >= 1e-5 && magnitude < 1e15))
        return std::nullopt;
    // The search starts a little below the shift the binary exponent points to; the product
    // grows with the shift, so the first one that reaches 10^14 is found all the same.
    const int binaryExponent =
        static_cast<int>((std::bit_cast<std::uint64_t>(magnitude) >> 52) & 0x7FF) - 1023;
    int shift = std::clamp(
        12 - (binaryExponent + 1) * 30103 / 100000 - (binaryExponent < 0 ? 1 : 0), 0, 19);
    while (shift < 19 && magnitude * kPowersOfTen[static_cast<std::size_t>(shift)] < 1e14)
        ++shift;
    const long double scaled =
        static_cast<long double>(magnitude) * kLongPowersOfTen[static_cast<std::size_t>(shift)];
    const long double whole = std::floor(scaled);
    const long double fraction = scaled - whole;
    const bool clearRounding = std::fabs(fraction - 0.5L) > 1e-3L;
    if (!(scaled > 1e14L + 1 && scaled < 1e15L - 1 && clearRounding))
        return std::nullopt;
    ShownDigits digits{value < 0, static_cast<std::uint64_t>(whole) + (fraction > 0.5L ? 1 : 0),
                       shift};
    // At most fourteen trailing zeros: eight, four, two and one at a time cover them all.
    const auto dropZeros = [&digits](int count, std::uint64_t power) {
        if (digits.decimals >= count && digits.significand % power == 0) {
            digits.significand /= power;
            digits.decimals -= count;
        }
    };
    dropZeros(8, 100'000'000);
    dropZeros(4, 10'000);
    dropZeros(2, 100);
    dropZeros(1, 10);
    return digits;
}

// The number an arithmetic result shows as: the value written with 15 significant digits and
// read back.
double shownValue(double value)
{
    if (value == 0.0)
        return value;
    if (const auto digits = shownDigits(value)) {
        // Both operands are exact, so the quotient is the double nearest the decimal.
        const double rounded = static_cast<double>(digits->significand) /
                               kPowersOfTen[static_cast<std::size_t>(digits->decimals)];
        return digits->negative ? -rounded : rounded;
    }
    return fieldTextToNumber(numberText(value));
}

// What writeArithmeticText writes for a result that is not finite or a field without a number
// style; kept out of line, away from the common route.
[[gnu::noinline]] void writeUnusualArithmeticText(std::string &text, int format, int digits,
                                                  double value)
{
    if (!std::isfinite(value))
        text = kOverflowText;
    else
        text = formatNumber(format, digits, numberText(value));
}

// Writes into text what an arithmetic result shows in a field's format; formatter is that
// format prepared.
void writeArithmeticText(std::string &text, const NumberFormatter &formatter, int format,
                         int digits, double value)
{
    if (format >= 1 && format <= 5 && std::isfinite(value)) {
        // Fifteen digits without trailing zeros are the shortest form of the value they round
        // to, as no two such decimals read as one double.
        if (const auto shown = value == 0.0 ? std::nullopt : shownDigits(value);
            shown && shown->decimals <= 15) {
            formatter.writeDecimal(text, shown->negative, shown->significand, shown->decimals);
            return;
        }
        text = formatNumberValue(format, digits, shownValue(value));
        return;
    }
    writeUnusualArithmeticText(text, format, digits, value);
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

// The values of the record being evaluated as views into it or into the results written so
// far, and the operands read from them for this record.
struct FormulaProgram::Workspace
{
    struct Slot
    {
        unsigned record = 0; ///< the record the operand was read for; 0 when none
        Operand operand;
    };

    std::string_view text;               ///< the record being evaluated
    std::size_t count = 0;               ///< how many values up to the last one used it has
    std::vector<std::size_t> separators; ///< where each of those values' separator is in it
    std::size_t end = 0; ///< where the copy of the record stops: one past its last separator
    std::vector<std::string> results;
    /// The record whose result each field holds in results: its value then, not the record's.
    std::vector<unsigned> resultRecord;
    std::vector<Slot> slots;
    unsigned record = 0;
    std::string rebuilt;
    std::string scratch;
    Operand none;

    // Finds the separators of the record's values up to field lastField; the values are read
    // from them when asked for.
    void startRecord(std::string_view recordText, std::size_t lastField, const DateReader &dates)
    {
        text = recordText;
        // Sized once for the longest record; filled by position rather than appended to.
        if (separators.size() < lastField)
            separators.resize(lastField);
        count = 0;
        std::size_t *const found = separators.data();
        forEachSeparator(text, lastField, [&](std::size_t sep) { found[count++] = sep; });
        end = count == 0 ? 0 : separators[count - 1] + 1;
        if (count == lastField) {
            const auto last = text.rfind(FIELD_SEP);
            end = last == std::string_view::npos ? 0 : last + 1;
        }
        if (results.size() < count) {
            results.resize(count);
            resultRecord.resize(count);
            slots.resize(count);
        }
        // Skips 0, which marks a slot as never read.
        if (++record == 0)
            record = 1;
        none.reset({}, false, false, dates);
    }

    // Value k (0-based, below count): a result written for this record, else the record's own.
    std::string_view value(std::size_t k) const
    {
        if (resultRecord[k] == record)
            return results[k];
        const std::size_t begin = k == 0 ? 0 : separators[k - 1] + 1;
        return text.substr(begin, separators[k] - begin);
    }

    // Where a formula writes its result: the field's own result when the record has the field,
    // else a scratch text that nothing reads.
    std::string &resultOf(int field)
    {
        const auto slot = static_cast<std::size_t>(field - 1);
        return slot < count ? results[slot] : scratch;
    }

    // Makes the result written by resultOf the field's value.
    void stored(int field)
    {
        const auto slot = static_cast<std::size_t>(field - 1);
        if (slot >= count)
            return;
        resultRecord[slot] = record;
        slots[slot].record = 0;
    }

    // The text of field i (1..) in the record; "" when the record has no value for it.
    std::string_view fieldValue(int i) const
    {
        return i >= 1 && i <= static_cast<int>(count) ? value(static_cast<std::size_t>(i - 1))
                                                      : std::string_view();
    }

    Slot *slotOf(const Token &token, const DateReader &dates)
    {
        const auto index = static_cast<std::size_t>(token.field - 1);
        if (index >= count)
            return nullptr;
        Slot &slot = slots[index];
        if (slot.record != record) {
            slot.operand.reset(value(index), token.fieldType == FieldType::Numeric,
                               token.fieldType == FieldType::Date, dates);
            slot.record = record;
        }
        return &slot;
    }

    const Operand &operand(const Token &token, const DateReader &dates)
    {
        if (token.field == 0)
            return token.constant;
        if (Slot *slot = slotOf(token, dates))
            return slot->operand;
        // A field the record has no value for: an empty value of the field's type.
        none.reset({}, token.fieldType == FieldType::Numeric, token.fieldType == FieldType::Date,
                   dates);
        return none;
    }

    double arithmeticNumber(const Token &token, const DateReader &dates)
    {
        if (token.field == 0)
            return token.constantNumber;
        Slot *slot = slotOf(token, dates);
        if (slot == nullptr)
            return 0.0;
        return slot->operand.valueNumber();
    }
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
    std::vector<int> order;
    for (int i = 1; i <= fieldCount(doc); ++i) {
        if (field(doc, i).type == FieldType::Formula)
            order.push_back(i);
    }
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return field(doc, a).tabOrder < field(doc, b).tabOrder; });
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

namespace {

// Records are recalculated in blocks: each thread takes the next block when it is done with one.
constexpr int kBlockSize = 256;
// A thread is worth starting for this many records.
constexpr int kRecordsPerThread = 2048;
constexpr unsigned kMostThreads = 8;

unsigned threadCount(int records, unsigned asked)
{
    if (asked == 0)
        asked = std::clamp(std::thread::hardware_concurrency(), 1u, kMostThreads);
    const auto useful = static_cast<unsigned>(std::max(1, records / kRecordsPerThread));
    return std::min(asked, useful);
}

} // namespace

void FormulaProgram::runRecords(RecordList &records, int first, int last,
                                const std::function<void(int record)> &progress,
                                unsigned threads) const
{
    if (formulas_.empty() || last < first)
        return;
    const int count = last - first + 1;
    threads = threadCount(count, threads);
    if (threads <= 1) {
        runRecordsInTurn(records, first, last, progress);
        return;
    }
    // The formulas of a record read only that record, so records can be recalculated in any
    // order and side by side. The program is not changed while it runs; every thread has its
    // own working memory and writes only the records of its blocks.
    const int blocks = (count + kBlockSize - 1) / kBlockSize;
    std::atomic<int> nextBlock{0};
    std::atomic<int> done{0};
    std::atomic<bool> failed{false};
    std::mutex failureMutex;
    std::exception_ptr failure;
    // Runs the next block; false when there is none left or a thread failed.
    const auto runBlock = [&](Workspace &workspace) {
        const int block = nextBlock.fetch_add(1);
        if (block >= blocks || failed.load())
            return false;
        try {
            const int from = first + block * kBlockSize;
            const int to = std::min(last, from + kBlockSize - 1);
            for (int r = from; r <= to; ++r) {
                // Only records of this block: another thread may be changing the next ones.
                if (r + static_cast<int>(kWholeRecordPrefetchDistance) <= to)
                    prefetchWholeRecord(records,
                                        static_cast<std::size_t>(r) + kWholeRecordPrefetchDistance);
                runListed(records, static_cast<std::size_t>(r), workspace, nullptr);
            }
            done.fetch_add(to - from + 1);
            return true;
        } catch (...) {
            const std::lock_guard lock(failureMutex);
            if (!failure)
                failure = std::current_exception();
            failed.store(true);
            return false;
        }
    };
    // Progress is reported on the calling thread, in order: as many records as are done.
    int reported = first - 1;
    const auto reportDone = [&](int upTo) {
        for (; reported < upTo; ++reported) {
            if (progress)
                progress(reported + 1);
        }
    };
    {
        std::vector<std::jthread> helpers;
        helpers.reserve(threads - 1);
        for (unsigned t = 1; t < threads; ++t) {
            helpers.emplace_back([&runBlock] {
                Workspace workspace;
                while (runBlock(workspace)) {
                }
            });
        }
        Workspace workspace;
        while (runBlock(workspace))
            reportDone(first + done.load() - 1);
    }
    if (failure)
        std::rethrow_exception(failure);
    reportDone(last);
}

void FormulaProgram::runRecordsInTurn(RecordList &records, int first, int last,
                                      const std::function<void(int record)> &progress) const
{
    Workspace workspace;
    for (int r = first; r <= last; ++r) {
        if (r + kWholeRecordPrefetchDistance <= static_cast<std::size_t>(last))
            prefetchWholeRecord(records,
                                static_cast<std::size_t>(r) + kWholeRecordPrefetchDistance);
        runListed(records, static_cast<std::size_t>(r), workspace, nullptr);
        if (progress)
            progress(r);
    }
}

std::vector<FormulaDisplay> recalculate(Document &doc, int r, const DateConventions &conventions)
{
    if (r < 0 || r > recordCount(doc))
        return {};
    const FormulaProgram program(doc, conventions);
    return program.run(doc.records, static_cast<std::size_t>(r));
}

void recalculateAll(Document &doc, const DateConventions &conventions,
                    const std::function<void(int record)> &progress, unsigned threads)
{
    const FormulaProgram program(doc, conventions);
    const auto everyOther = [&progress](int r) {
        if (progress && (r == 1 || r % 2 == 0))
            progress(r);
    };
    program.runRecords(doc.records, 1, recordCount(doc), everyOther, threads);
}

} // namespace dorvane
