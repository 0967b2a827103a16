#pragma once

#include "document/Formats.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace dorvane {

/// Reads dates exactly as readDate does, with the month names prepared once, for passes that
/// read a date from every record.
class DateReader
{
public:
    explicit DateReader(const DateConventions &conventions);

    /// The date the text reads as (always a valid one), or nullopt.
    std::optional<Date> read(std::string_view text) const;

private:
    struct Token
    {
        int value = 0;
        int digits = 0;               ///< 0 for a month name
        std::string_view before = {}; ///< the delimiters in front of the token
    };

    bool isDelimiter(char c) const;
    std::pair<std::size_t, int> matchMonth(std::string_view text, std::size_t pos) const;
    std::optional<Date> numericDate(const std::array<Token, 3> &tokens) const;
    std::optional<Date> namedDate(const std::array<Token, 3> &tokens) const;

    int m_order;
    char m_separator;
    std::array<std::string, 24> m_names;  ///< lower case, trimmed: full names, then abbreviations
    std::array<char, 256> m_lower{};      ///< lower case of each byte
    std::array<bool, 256> m_startsName{}; ///< which lower-case bytes begin a month name
};

} // namespace dorvane
