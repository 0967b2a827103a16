#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dorvane {

/// One search pattern prepared for many texts; finds what findText finds.
class TextFinder
{
public:
    TextFinder(std::string_view pattern, bool matchCase);

    /// The first occurrence at or after from (0-based); npos when absent.
    std::size_t find(std::string_view text, std::size_t from) const;

private:
    std::size_t findFolded(std::string_view text, std::size_t from) const;
    std::size_t findFoldedByWords(std::string_view text, std::size_t from) const;
    bool foldedMatchAt(std::string_view text, std::size_t pos, std::size_t checked) const;

    std::string m_pattern;
    bool m_matchCase;
    std::vector<std::uint16_t> m_folded;       ///< the pattern's bytes case folded
    bool m_byWords = false;                    ///< whether the eight-bytes-at-a-time scan applies
    std::array<std::uint64_t, 2> m_caseBits{}; ///< per first two bytes: where their forms differ
    std::array<std::uint64_t, 2> m_spread{};   ///< per first two bytes: the form with those bits
};

/// Finds pattern in text from position from (0-based); npos when absent. Without matchCase
/// letters compare ignoring case. A reserved character only ever matches itself, so a folded
/// letter can never match a separator of a record text.
std::size_t findText(std::string_view text, std::string_view pattern, std::size_t from,
                     bool matchCase);

/// The byte's letter case mapped as toLowerCp1252 maps it.
char lowerByte(char c);

/// The byte's letter case mapped as toUpperCp1252 maps it.
char upperByte(char c);

/// How often the byte c occurs in text.
std::size_t countByte(std::string_view text, char c);

/// True when both texts are equal ignoring letter case.
bool equalsIgnoringCase(std::string_view a, std::string_view b);

/// Where the leading "$" of a number text stands: right after the leading spaces, or right
/// after a sign there, as negative amounts are shown ("-$5.00"); npos when there is none.
std::size_t leadingDollarPosition(std::string_view text);

/// The text without its leading spaces, its leading "$" (see leadingDollarPosition) and any
/// ",": "-$1,205.00" gives "-1205.00".
std::string withoutDollarAndCommas(std::string_view text);

/// True for the letters A-Z and a-z, the only characters that join words in a whole-word search.
constexpr bool isWordLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace dorvane
