#include "query/TextMatch.h"

#include "formats/NumberText.h"

#include "common/Charset.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace dorvane {
namespace {

// Case folding per byte; reserved characters get codes above 255 so that, for example, the
// lower case of a capital eth (which is the field separator's code) never matches a separator.
using FoldTable = std::array<std::uint16_t, 256>;

// The case tables, built once from the character set's own mappings.
struct CaseTables
{
    FoldTable fold{};
    std::array<char, 256> lower{};
    std::array<char, 256> upper{};
    /// The bytes that fold alike with a byte: itself and at most one other, when alike[b][2] is
    /// 0; more than two otherwise (then the eight-bytes-at-a-time scan does not apply).
    std::array<std::array<unsigned char, 3>, 256> alike{};
};

const CaseTables &caseTables()
{
    static const CaseTables tables = [] {
        CaseTables t;
        for (int b = 0; b < 256; ++b) {
            const char c = static_cast<char>(b);
            const auto index = static_cast<std::size_t>(b);
            t.lower[index] = toLowerCp1252(std::string_view(&c, 1)).front();
            t.upper[index] = toUpperCp1252(std::string_view(&c, 1)).front();
            t.fold[index] = isReserved(c) ? static_cast<std::uint16_t>(256 + b)
                                          : static_cast<unsigned char>(t.lower[index]);
        }
        for (int b = 0; b < 256; ++b) {
            const auto index = static_cast<std::size_t>(b);
            int found = 0;
            t.alike[index] = {static_cast<unsigned char>(b), static_cast<unsigned char>(b), 0};
            for (int other = 0; other < 256; ++other) {
                if (other == b || t.fold[static_cast<std::size_t>(other)] != t.fold[index])
                    continue;
                if (++found == 1)
                    t.alike[index][1] = static_cast<unsigned char>(other);
                else
                    t.alike[index][2] = 1;
            }
        }
        return t;
    }();
    return tables;
}

std::uint16_t fold(char c)
{
    return caseTables().fold[static_cast<unsigned char>(c)];
}

constexpr std::uint64_t kEveryByte = 0x0101010101010101ULL;
constexpr std::uint64_t kLowSevenBits = 0x7F7F7F7F7F7F7F7FULL;

// The high bit of each byte of word that equals the byte repeated in spread, and no other bit.
constexpr std::uint64_t equalBytes(std::uint64_t word, std::uint64_t spread)
{
    const std::uint64_t x = word ^ spread;
    return ~(((x & kLowSevenBits) + kLowSevenBits) | x | kLowSevenBits);
}

// The number of bytes flagged by equalBytes: the flags summed into the top byte.
std::size_t flaggedBytes(std::uint64_t flags)
{
    return static_cast<std::size_t>(((flags >> 7) * kEveryByte) >> 56);
}

std::uint64_t loadWord(const char *data)
{
    std::uint64_t word;
    std::memcpy(&word, data, sizeof word);
    return word;
}

} // namespace

char lowerByte(char c)
{
    return caseTables().lower[static_cast<unsigned char>(c)];
}

char upperByte(char c)
{
    return caseTables().upper[static_cast<unsigned char>(c)];
}

TextFinder::TextFinder(std::string_view pattern, bool matchCase)
    : m_pattern(pattern)
    , m_matchCase(matchCase)
{
    if (matchCase)
        return;
    const CaseTables &tables = caseTables();
    for (const char c : pattern)
        m_folded.push_back(tables.fold[static_cast<unsigned char>(c)]);
    // Candidates are found eight bytes at a time when each of the first two pattern bytes has
    // at most two case forms, which holds for every letter of the character set.
    m_byWords = std::endian::native == std::endian::little && !pattern.empty();
    for (std::size_t k = 0; k < 2 && k < pattern.size(); ++k) {
        const auto &alike = tables.alike[static_cast<unsigned char>(pattern[k])];
        // Both case forms pass one test when they differ in one bit (as the ASCII letters do):
        // with that bit set in every byte, exactly they equal the form that has it set.
        const unsigned difference = alike[0] ^ alike[1];
        m_byWords = m_byWords && alike[2] == 0 && (difference & (difference - 1)) == 0;
        m_caseBits[k] = difference * kEveryByte;
        m_spread[k] = (alike[0] | difference) * kEveryByte;
    }
}

std::size_t TextFinder::find(std::string_view text, std::size_t from) const
{
    if (from > text.size() || m_pattern.size() > text.size() - from)
        return std::string_view::npos;
    if (m_matchCase)
        return text.find(m_pattern, from);
    if (m_pattern.empty())
        return from;
    return m_byWords ? findFoldedByWords(text, from) : findFolded(text, from);
}

bool TextFinder::foldedMatchAt(std::string_view text, std::size_t pos, std::size_t checked) const
{
    const FoldTable &table = caseTables().fold;
    for (std::size_t k = checked; k < m_folded.size(); ++k) {
        if (table[static_cast<unsigned char>(text[pos + k])] != m_folded[k])
            return false;
    }
    return true;
}

std::size_t TextFinder::findFolded(std::string_view text, std::size_t from) const
{
    const FoldTable &table = caseTables().fold;
    const std::size_t last = text.size() - m_pattern.size();
    for (std::size_t pos = from; pos <= last; ++pos) {
        if (table[static_cast<unsigned char>(text[pos])] == m_folded[0] &&
            foldedMatchAt(text, pos, 1))
            return pos;
    }
    return std::string_view::npos;
}

std::size_t TextFinder::findFoldedByWords(std::string_view text, std::size_t from) const
{
    // Each word of eight text bytes gives a mask of the positions where the first pattern byte
    // appears in either case and the second follows it (from the word one byte further on); only
    // those positions are compared in full. Masks are exact, so no candidate is missed.
    const std::size_t last = text.size() - m_pattern.size();
    const bool two = m_pattern.size() >= 2;
    const std::size_t reach = two ? 9 : 8;
    const char *const data = text.data();
    std::size_t pos = from;
    for (; pos + reach <= text.size(); pos += 8) {
        std::uint64_t mask = equalBytes(loadWord(data + pos) | m_caseBits[0], m_spread[0]);
        if (two)
            mask &= equalBytes(loadWord(data + pos + 1) | m_caseBits[1], m_spread[1]);
        while (mask != 0) {
            const std::size_t candidate =
                pos + static_cast<std::size_t>(std::countr_zero(mask)) / 8;
            if (candidate > last)
                return std::string_view::npos;
            if (foldedMatchAt(text, candidate, two ? 2 : 1))
                return candidate;
            mask &= mask - 1;
        }
    }
    return pos <= last ? findFolded(text, pos) : std::string_view::npos;
}

std::size_t countByte(std::string_view text, char c)
{
    const std::uint64_t spread = static_cast<unsigned char>(c) * kEveryByte;
    std::size_t count = 0;
    std::size_t pos = 0;
    for (; pos + 8 <= text.size(); pos += 8)
        count += flaggedBytes(equalBytes(loadWord(text.data() + pos), spread));
    for (; pos < text.size(); ++pos)
        count += text[pos] == c ? 1 : 0;
    return count;
}

std::size_t findText(std::string_view text, std::string_view pattern, std::size_t from,
                     bool matchCase)
{
    return TextFinder(pattern, matchCase).find(text, from);
}

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return fold(x) == fold(y); });
}

std::size_t leadingDollarPosition(std::string_view text)
{
    std::size_t pos = text.find_first_not_of(' ');
    if (pos == std::string_view::npos)
        return std::string_view::npos;
    if ((text[pos] == '-' || text[pos] == '+') && pos + 1 < text.size())
        ++pos;
    return text[pos] == '$' ? pos : std::string_view::npos;
}

std::string withoutDollarAndCommas(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    const std::size_t dollar = leadingDollarPosition(text);
    for (std::size_t pos = text.find_first_not_of(' '); pos < text.size(); ++pos) {
        if (text[pos] != ',' && pos != dollar)
            out += text[pos];
    }
    return out;
}

} // namespace dorvane
