#pragma once

#include "fields/FormulaEvaluation.h"
#include "formats/DateReader.h"
#include "formats/NumberText.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the evaluation of formulas reads from a record: the operands of its values and the
// working copy of the record they are read from. Shared by the evaluator and the recalculation
// of many records; nothing else includes it.

namespace dorvane {

// How a comparison of an If line compares its two sides.
enum class Comparison { None, Equal, Less, Greater, NotEqual };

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
    void startRecord(std::string_view recordText, std::size_t lastField, const DateReader &dates);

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

} // namespace dorvane
