#pragma once

#include "formats/Formats.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace dorvane {

/// "Reads as a date" with the month names of one set of conventions prepared once: readDate
/// builds one for a single text, passes that read a date from every record keep one. Holds
/// its own copy of the names, so it may outlive the conventions it was built from.
class DateReader
{
public:
    explicit DateReader(const DateConventions &conventions);

    /// The date the text reads as (always a valid one), or nullopt; see readDate.
    std::optional<Date> read(std::string_view text) const;

    /// The reader without its shortcuts, for checking them: the same result as read().
    std::optional<Date> readWithoutShortcuts(std::string_view text) const;

    /// A month name or abbreviation found at the start of a text.
    struct MonthName
    {
        std::size_t length = 0; ///< 0 when the text starts with none
        int month = 0;          ///< 1..12
    };

    /// The longest month name or abbreviation (trimmed) the text starts with, ignoring case;
    /// the first of equally long ones. Only the first 64 characters take part.
    MonthName monthNameAt(std::string_view text) const;

private:
    struct Token
    {
        int value = 0;                ///< the number, or the month of a month name
        int digits = 0;               ///< digit count; 0 for a month name
        std::string_view before = {}; ///< the delimiters in front of the token
    };
    using Tokens = std::array<Token, 3>;

    // A name longer than the 64 characters that take part never matches, so 64 suffice.
    static constexpr std::size_t kLongestName = 64;
    static constexpr std::size_t kNames = 24; ///< full names, then abbreviations

    std::string_view name(std::size_t i) const;

    /// read() when every name is plain (see m_plainNames), in one pass over the text.
    std::optional<Date> readPlainly(std::string_view text) const;

    bool isDelimiter(char c) const;
    /// True when some month name begins with the character (ignoring case).
    bool mayStartName(char c) const;
    std::optional<Date> numericDate(const Tokens &tokens) const;
    std::optional<Date> namedDate(const Tokens &tokens) const;

    int m_order;
    char m_separator;
    /// True when no name holds a digit or a character that matches a delimiter ignoring case.
    /// Then a name never reaches across a delimiter or into a number, and a text reads as a date
    /// only when it is three runs of non-delimiters, each all digits or exactly one name.
    bool m_plainNames = true;
    // The names, trimmed, one after the other; a name that never matches has size 0 and is in
    // no chain. They are kept in lower case, so that a text needs lowering only on its side.
    std::array<char, kNames * kLongestName> m_text{};
    std::array<std::uint16_t, kNames> m_start{};
    std::array<std::uint8_t, kNames> m_size{};
    /// The first name (in index order) whose lower-case first character is the byte, and
    /// after each name the next one with the same first character; kNoName ends a chain.
    static constexpr std::uint8_t kNoName = 0xFF;
    std::array<std::uint8_t, 256> m_firstName;
    std::array<std::uint8_t, kNames> m_nextName;
    /// The characters that may stand between the parts of a date.
    std::array<bool, 256> m_delimiter{};
};

} // namespace dorvane
