#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace dorvane {

/// Finds pattern in text from position from (0-based); npos when absent. Without matchCase
/// letters compare ignoring case. A reserved character only ever matches itself, so a folded
/// letter can never match a separator of a record text.
std::size_t findText(std::string_view text, std::string_view pattern, std::size_t from,
                     bool matchCase);

/// True when both texts are equal ignoring letter case.
bool equalsIgnoringCase(std::string_view a, std::string_view b);

/// The text without one leading "$" (after leading spaces) and without any ",".
std::string withoutDollarAndCommas(std::string_view text);

/// True when the whole text, spaces around it aside, is one number: optional sign, digits with
/// an optional decimal point, an optional exponent.
bool isWholeNumber(std::string_view text);

/// True for the letters A-Z and a-z, the only characters that join words in a whole-word search.
constexpr bool isWordLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace dorvane
