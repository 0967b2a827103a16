#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace dorvane {

/// Integer to text: the decimal digits, preceded by "-" when negative and by one space when
/// not ("12" gives " 12", -1 gives "-1").
std::string integerToText(long long value);

/// The shortest significant digits that read back as the magnitude of a value in its own
/// precision, and the decimal exponent of the first digit: the magnitude is d.ddd x 10^exponent
/// ("12345679" and 8 for 123456789.0f, "2675" and 0 for 2.675, "0" and 0 for zero).
struct SignificantDigits
{
    std::string digits;
    int exponent = 0;
};

/// The significant digits of a single-precision value (its sign left out).
SignificantDigits shortestDigits(float value);
/// The significant digits of a double (its sign left out).
SignificantDigits shortestDigits(double value);

/// Real to text with the sign place: the shortest decimal form that reads back to the same
/// single-precision value, no exponent, no leading "0" before the point and no trailing zeros
/// (0.125 gives " .125", 8.25 gives " 8.25", 2 gives " 2").
std::string realToText(float value);

/// Text to number: skips leading spaces, then reads an optional sign, digits, an optional
/// decimal point with digits and an optional exponent, stopping at the first character that
/// does not fit. An empty prefix gives 0; a value beyond the double range gives the largest
/// double (with its sign), one too small for it gives 0.
double textToNumber(std::string_view text);

/// Where the number at the very start of a text ends: an optional sign, digits, an optional
/// decimal point with digits, and an exponent when digits follow its "e".
struct NumberExtent
{
    std::size_t length = 0; ///< characters of the number; 0 when it has no digit
    std::size_t digits = 0; ///< digits before the exponent
    bool exponent = false;
};

/// The number at the start of a text, as textToNumber reads it (no spaces skipped).
NumberExtent numberExtent(std::string_view text);

/// True when a text as a whole reads as a number: optional spaces, the number textToNumber
/// reads (sign, digits with an optional decimal point, an exponent with its digits), optional
/// spaces, and nothing else.
bool readsAsWholeNumber(std::string_view text);

/// Field-text number reading: removes one leading "$" (after leading spaces, optionally after a
/// sign: "-$1,234.56") and every ",", then reads the leading number as textToNumber does.
double fieldTextToNumber(std::string_view text);

/// fieldTextToNumber, also telling whether the number ran to the end of the text: then the text
/// holds nothing else, and so at most one "$" (among spaces, a sign, digits, "," and a point).
/// False whenever that is not known for sure.
double fieldTextToNumber(std::string_view text, bool &wholeText);

/// Rounds to the nearest integer, halves away from zero, clamped to the 32-bit range.
std::int32_t roundToInt32(double value);

} // namespace dorvane
