#pragma once

#include "common/Progress.h"
#include "document/Document.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dorvane {

/// Up to three fields to add up; 0 is "Don't Use".
struct SumFields
{
    std::array<int, 3> fields{};

    bool anyChosen() const { return fields[0] != 0 || fields[1] != 0 || fields[2] != 0; }
    bool operator==(const SumFields &) const = default;
};

/// Query totals: the fields every applied query adds up over its matches, and the totals of
/// the last applied query. Totals are kept in double precision so that sums of money stay
/// right to the cent.
struct QueryTotals
{
    SumFields fields;
    bool on = false;
    std::array<double, 3> totals{};

    bool operator==(const QueryTotals &) const = default;
};

/// Number to text for a total: up to 15 significant digits, one leading space when not
/// negative, no "0" before the point, no trailing zeros, no exponent (1500.5 gives " 1500.5").
std::string decimalText(double value);

/// What record r adds to a total of field i: the number of a Numeric or Formula value, read
/// after removing a leading "$" and all commas (infinite for a formula result that shows
/// "Overflow", so that the total overflows too); 0 for every other type.
double contribution(const Document &doc, int r, int i);

/// The number a value adds to a total: as fieldTextToNumber, but infinite for "Overflow" (a
/// Formula result that overflowed) and for a number beyond the range of doubles, so that the
/// total overflows too rather than counting it as 0 or as the largest number.
double summedNumber(std::string_view value);

/// The records a command works on: the matches while a query is applied, else 1..R.
std::vector<int> workingRecords(const Document &doc);

/// Quick sum over the working records; nullopt when field one is "Don't Use".
std::optional<std::array<double, 3>> quickSum(const Document &doc, const SumFields &fields,
                                              const ProgressCallback &progress = {});

/// Quick sum over the given records (the rows selected in the table).
std::optional<std::array<double, 3>> quickSum(const Document &doc, const SumFields &fields,
                                              const std::vector<int> &records,
                                              const ProgressCallback &progress = {});

/// A total shown by a format code and digit count; "Overflow" when it is not a finite number.
std::string totalText(int formatCode, int digits, double total);

/// A total shown by the numeric format of field i (as totalText; a field outside the document
/// shows the plain number text).
std::string formattedTotal(const Document &doc, int i, double total);

/// The result display of a quick sum: the three totals by their fields' formats ("" for a
/// field left at "Don't Use") and the grand total by the format of field one.
struct QuickSumTexts
{
    std::array<std::string, 3> totals;
    std::string grandTotal;
    std::string grandTotalLabel = "Total All Fields";
};

/// The result texts of a quick sum.
QuickSumTexts quickSumTexts(const Document &doc, const SumFields &fields,
                            const std::array<double, 3> &totals);

/// The two set-up modes of the sums dialog.
enum class SumSetupMode { QuickSum, QueryTotals };

/// Caption of the sums dialog in a set-up mode.
std::string_view sumDialogCaption(SumSetupMode mode);

/// The three field-list labels of a set-up mode ("Sum Field One" ... or "Total Field One" ...).
std::array<std::string_view, 3> sumFieldLabels(SumSetupMode mode);

/// The entries of each field list: "Don't Use" and every field's trimmed name in field order.
std::vector<std::string> sumFieldEntries(const Document &doc);

/// "&Okay" in query-totals set-up: stores the choices and turns query totals on when any is
/// chosen, off otherwise.
void setQueryTotalFields(QueryTotals &totals, const SumFields &choices);

} // namespace dorvane
