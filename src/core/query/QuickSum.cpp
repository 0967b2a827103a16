/*
 * Adds up to three fields over a set of records and turns the sums into display text. A sum starts
 * from workingRecords or a given list, reads the values through RecordFieldReader and converts
 * them with summedNumber, which reports overflow as infinity. That infinity passes through the
 * additions until totalText shows it as the overflow text, so no separate error flag is needed.
 * The remaining functions supply the texts and choices of the sums dialog.
 */
#include "query/QuickSum.h"

#include "common/Charset.h"
#include "document/Prefetch.h"
#include "formats/Formats.h"
#include "formats/NumberText.h"
#include "query/RecordFields.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <numeric>

namespace dorvane {

std::string decimalText(double value)
{
    // Infinity and NaN become zero here, so a caller that wants overflow shown must test for it
    // first, as totalText does.
    if (!std::isfinite(value) || value == 0.0)
        value = 0.0;
    // Round to 15 significant digits first, so that sums such as 0.1 + 0.2 print as .3.
    char rounded[64];
    std::snprintf(rounded, sizeof rounded, "%.15g", value);
    // Near the top of the range the rounding itself would overflow: the value is kept as it is.
    if (const double shortened = std::strtod(rounded, nullptr); std::isfinite(shortened))
        value = shortened;
    // Fixed notation can need over 300 characters for very large or very small doubles; 400 holds
    // the longest, so the conversion result needs no check.
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed);
    std::string digits(buffer, result.ptr);
    // A lone "0" is kept, while "0.5" loses its zero: -0.5 gives "-.5" and 0 gives " 0".
    if (digits.size() > 1 && digits[0] == '0' && digits[1] == '.')
        digits.erase(digits.begin());
    return (value < 0.0 ? "-" : " ") + digits;
}

double summedNumber(std::string_view value)
{
    const double number = fieldTextToNumber(value);
    // The overflow text reads as 0, so only a zero result needs the text comparison.
    if (number == 0.0 && value == kOverflowText)
        return std::numeric_limits<double>::infinity();
    // A number beyond the range ("1e400" kept from a Character value) reads as the largest
    // double: it is an overflow, not a number to add.
    if (std::fabs(number) == std::numeric_limits<double>::max())
        return std::copysign(std::numeric_limits<double>::infinity(), number);
    return number;
}

double contribution(const Document &doc, int r, int i)
{
    if (i < 1 || i > fieldCount(doc))
        return 0.0;
    const FieldType type = field(doc, i).type;
    if (type != FieldType::Numeric && type != FieldType::Formula)
        return 0.0;
    return summedNumber(value(doc, r, i));
}

std::vector<int> workingRecords(const Document &doc)
{
    // Element 0 of matches is a placeholder, not a record number, so the list must hold at least
    // that element while a query is applied.
    if (doc.query.applied)
        return {doc.query.matches.begin() + 1, doc.query.matches.end()};
    // A negative count would become a huge size once cast, hence the lower bound of 0.
    std::vector<int> records(static_cast<std::size_t>(std::max(recordCount(doc), 0)));
    std::iota(records.begin(), records.end(), 1);
    return records;
}

std::optional<std::array<double, 3>> quickSum(const Document &doc, const SumFields &fields,
                                              const ProgressCallback &progress)
{
    return quickSum(doc, fields, workingRecords(doc), progress);
}

std::optional<std::array<double, 3>> quickSum(const Document &doc, const SumFields &fields,
                                              const std::vector<int> &records,
                                              const ProgressCallback &progress)
{
    // Field one alone decides: with fields {0, 4, 0} there is no sum.
    if (fields.fields[0] == 0)
        return std::nullopt;
    std::array<double, 3> totals{};
    std::array<bool, 3> numeric{};
    // Types are checked once before the loop. An unused, out-of-range or non-numeric field keeps a
    // total of 0.
    for (std::size_t k = 0; k < 3; ++k) {
        const int i = fields.fields[k];
        numeric[k] =
            i >= 1 && i <= fieldCount(doc) &&
            (field(doc, i).type == FieldType::Numeric || field(doc, i).type == FieldType::Formula);
    }
    RecordFieldReader reader({fields.fields.begin(), fields.fields.end()});
    const int n = static_cast<int>(records.size());
    for (int done = 1; done <= n; ++done) {
        const auto j = static_cast<std::size_t>(done - 1);
        const int r = records[j];
        prefetchEntryAhead(doc.records, records, j);
        // The values are views into this record, held in a buffer that the next read overwrites,
        // so they are summed at once.
        const auto &values = reader.read(doc.records[static_cast<std::size_t>(r)]);
        for (std::size_t k = 0; k < 3; ++k) {
            if (numeric[k])
                totals[k] += summedNumber(values[k]);
        }
        reportProgress(progress, done, n);
    }
    return totals;
}

std::string totalText(int formatCode, int digits, double total)
{
    // This test has to precede decimalText, which would print an overflowed total as " 0".
    if (!std::isfinite(total))
        return std::string(kOverflowText);
    return formatNumber(formatCode, digits, decimalText(total));
}

std::string formattedTotal(const Document &doc, int i, double total)
{
    if (i < 1 || i > fieldCount(doc))
        return std::isfinite(total) ? decimalText(total) : std::string(kOverflowText);
    const FieldDef &def = field(doc, i);
    return totalText(def.format, def.digits, total);
}

QuickSumTexts quickSumTexts(const Document &doc, const SumFields &fields,
                            const std::array<double, 3> &totals)
{
    QuickSumTexts texts;
    for (std::size_t k = 0; k < 3; ++k) {
        if (fields.fields[k] != 0)
            texts.totals[k] = formattedTotal(doc, fields.fields[k], totals[k]);
    }
    // Unused fields add 0. Opposite infinities add up to NaN, which is also shown as overflow.
    texts.grandTotal = formattedTotal(doc, fields.fields[0], totals[0] + totals[1] + totals[2]);
    return texts;
}

std::string_view sumDialogCaption(SumSetupMode mode)
{
    return mode == SumSetupMode::QuickSum ? "Set Quick Sum Fields" : "Query Totals";
}

std::array<std::string_view, 3> sumFieldLabels(SumSetupMode mode)
{
    if (mode == SumSetupMode::QuickSum)
        return {"Sum Field One", "Sum Field Two", "Sum Field Three"};
    return {"Total Field One", "Total Field Two", "Total Field Three"};
}

std::vector<std::string> sumFieldEntries(const Document &doc)
{
    // The first entry takes index 0, so a list index equals the field number stored in SumFields.
    std::vector<std::string> entries{"Don't Use"};
    for (const FieldDef &def : doc.fields)
        entries.emplace_back(trimSpaces(def.name));
    return entries;
}

void setQueryTotalFields(QueryTotals &totals, const SumFields &choices)
{
    // Only the choices and the switch change; sums already held in totals stay.
    totals.fields = choices;
    totals.on = choices.anyChosen();
}

} // namespace dorvane
