#include "query/TextMatch.h"

#include "document/Charset.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace dorvane {
namespace {

// Case folding per byte; reserved characters get codes above 255 so that, for example, the
// lower case of a capital eth (which is the field separator's code) never matches a separator.
using FoldTable = std::array<std::uint16_t, 256>;

const FoldTable &foldTable()
{
    static const FoldTable table = [] {
        FoldTable t{};
        for (int b = 0; b < 256; ++b) {
            const char c = static_cast<char>(b);
            if (isReserved(c)) {
                t[static_cast<std::size_t>(b)] = static_cast<std::uint16_t>(256 + b);
                continue;
            }
            const char lower = toLowerCp1252(std::string_view(&c, 1)).front();
            t[static_cast<std::size_t>(b)] = static_cast<unsigned char>(lower);
        }
        return t;
    }();
    return table;
}

std::uint16_t fold(char c)
{
    return foldTable()[static_cast<unsigned char>(c)];
}

} // namespace

std::size_t findText(std::string_view text, std::string_view pattern, std::size_t from,
                     bool matchCase)
{
    if (from > text.size() || pattern.size() > text.size() - from)
        return std::string_view::npos;
    if (matchCase)
        return text.find(pattern, from);
    if (pattern.empty())
        return from;
    const FoldTable &table = foldTable();
    const auto folded = [&table](char c) { return table[static_cast<unsigned char>(c)]; };
    const std::uint16_t first = folded(pattern.front());
    const std::size_t last = text.size() - pattern.size();
    for (std::size_t pos = from; pos <= last; ++pos) {
        if (folded(text[pos]) != first)
            continue;
        std::size_t k = 1;
        while (k < pattern.size() && folded(text[pos + k]) == folded(pattern[k]))
            ++k;
        if (k == pattern.size())
            return pos;
    }
    return std::string_view::npos;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return fold(x) == fold(y); });
}

std::string withoutDollarAndCommas(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t pos = text.find_first_not_of(' ');
    if (pos == std::string_view::npos)
        return out;
    if (text[pos] == '$')
        ++pos;
    for (; pos < text.size(); ++pos) {
        if (text[pos] != ',')
            out += text[pos];
    }
    return out;
}

bool isWholeNumber(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return false;
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    std::size_t pos = 0;
    const auto isDigit = [&](std::size_t i) {
        return i < text.size() && text[i] >= '0' && text[i] <= '9';
    };
    if (text[pos] == '+' || text[pos] == '-')
        ++pos;
    std::size_t digits = 0;
    while (isDigit(pos)) {
        ++pos;
        ++digits;
    }
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        while (isDigit(pos)) {
            ++pos;
            ++digits;
        }
    }
    if (digits == 0)
        return false;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        ++pos;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
            ++pos;
        if (!isDigit(pos))
            return false;
        while (isDigit(pos))
            ++pos;
    }
    return pos == text.size();
}

} // namespace dorvane
