#include "common/Charset.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace dorvane {
namespace {

// Unicode code points of the Windows-1252 bytes 0x80..0x9F; 0 marks the five undefined bytes.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Only 0x80 to 0x9F differ from Unicode: 0x80 gives U+20AC from the table, while the undefined
// 0x81 gives the replacement character U+FFFD. Other bytes equal their code points.
char32_t toCodePoint(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F) {
        const char32_t cp = kHighControls[byte - 0x80];
        return cp == 0 ? 0xFFFD : cp;
    }
    return byte;
}

// Returns the Windows-1252 byte of a code point, or -1 when there is none.
int fromCodePoint(char32_t cp)
{
    // U+0080 to U+009F are left out here because those bytes mean other characters in
    // Windows-1252. They go through the table, where U+0081, for one, is not found and gives -1.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<int>(cp);
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == cp && cp != 0)
            return static_cast<int>(0x80 + i);
    }
    return -1;
}

// Decodes one UTF-8 sequence at text[pos]; returns its length, or 0 when it is not valid.
std::size_t decodeUtf8(std::string_view text, std::size_t pos, char32_t &cp)
{
    // The caller must pass a position inside the text. When 0 is returned, cp may hold a
    // half-built value and must not be used.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    std::size_t length = 0;
    // The smallest code point that needs this length. A smaller result is an overlong form: C0 80
    // decodes to 0, below 0x80, and is refused.
    char32_t min = 0;
    if (lead < 0x80) {
        cp = lead;
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        cp = lead & 0x1F;
        min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        cp = lead & 0x0F;
        min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        cp = lead & 0x07;
        min = 0x10000;
    } else {
        // A continuation byte, or a lead byte of 0xF8 and above, cannot start a sequence.
        return 0;
    }
    // A sequence cut off by the end of the text is invalid; without this test the loop would read
    // past it.
    if (pos + length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80)
            return 0;
        // Each following byte adds six bits: E2 82 AC starts with 2, becomes 0x82 and then 0x20AC.
        cp = (cp << 6) | (byte(pos + i) & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return length;
}

// The reserved letters and the byte after LETTER_ESC that stands for each: the plain letter it
// resembles, so that a reader that knows nothing of the stand-ins still shows a word.
struct LetterEscape
{
    char letter;
    char second;
};
constexpr std::array<LetterEscape, 4> kLetterEscapes = {
    {{FIELD_SEP, 'd'}, {ITEM_SEP, 'n'}, {CR_ESC, 'o'}, {LF_ESC, ':'}}};

} // namespace

// Returns 0 for a character that is not reserved, which is unambiguous since no second byte in the
// table is 0.
char letterEscapeOf(char reserved)
{
    for (const LetterEscape &e : kLetterEscapes) {
        if (e.letter == reserved)
            return e.second;
    }
    return 0;
}

char letterOfEscape(char second)
{
    for (const LetterEscape &e : kLetterEscapes) {
        if (e.second == second)
            return e.letter;
    }
    return 0;
}

bool isLetterEscapeAt(std::string_view text, std::size_t pos)
{
    // The length is tested first, so an escape byte at the very end is an ordinary character and
    // nothing past the end is read.
    return pos + 1 < text.size() && text[pos] == LETTER_ESC && letterOfEscape(text[pos + 1]) != 0;
}

std::string escapeLetters(std::string_view cp1252)
{
    std::string out;
    out.reserve(cp1252.size());
    for (const char c : cp1252) {
        if (const char second = letterEscapeOf(c); second != 0) {
            out += LETTER_ESC;
            out += second;
        } else {
            out += c;
        }
    }
    return out;
}

std::string unescapeLetters(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    // The text between stand-ins is copied in runs: an export's megabytes rarely hold one.
    std::size_t start = 0;
    for (std::size_t i = text.find(LETTER_ESC); i != std::string_view::npos;
         i = text.find(LETTER_ESC, i)) {
        if (!isLetterEscapeAt(text, i)) {
            ++i;
            continue;
        }
        out.append(text.substr(start, i - start));
        out += letterOfEscape(text[i + 1]);
        i += 2;
        start = i;
    }
    out.append(text.substr(start));
    return out;
}

// Writes one to four bytes by size: U+20AC becomes E2 82 AC. The code point is not checked, so
// callers must pass a valid one.
void appendUtf8(std::string &out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::size_t dropReserved(std::string &text)
{
    const auto before = text.size();
    std::erase_if(text, isReserved);
    return before - text.size();
}

Cp1252Conversion utf8ToCp1252(std::string_view utf8)
{
    Cp1252Conversion result;
    result.text.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t cp = 0;
        const std::size_t length = decodeUtf8(utf8, pos, cp);
        if (length == 0) {
            result.validUtf8 = false;
            if (const char second = letterEscapeOf(utf8[pos]); second != 0) {
                result.text += LETTER_ESC;
                result.text += second;
            } else {
                result.text += utf8[pos];
            }
            ++pos;
            continue;
        }
        pos += length;
        // Skipped only while nothing has been put out yet; later in the text it has no
        // Windows-1252 byte and becomes a question mark.
        if (cp == 0xFEFF && result.text.empty())
            continue; // byte order mark
        const int byte = fromCodePoint(cp);
        if (byte < 0) {
            // One mark replaces the whole code point, however many bytes it took, and the count
            // lets the caller report the loss.
            result.text += '?';
            ++result.unmappable;
        } else if (const char second = letterEscapeOf(static_cast<char>(byte)); second != 0) {
            result.text += LETTER_ESC;
            result.text += second;
        } else {
            result.text += static_cast<char>(byte);
        }
    }
    return result;
}

std::string cp1252ToUtf8(std::string_view cp1252)
{
    std::string out;
    out.reserve(cp1252.size() + cp1252.size() / 8);
    for (std::size_t i = 0; i < cp1252.size(); ++i) {
        if (isLetterEscapeAt(cp1252, i)) {
            // Without the unsigned cast a letter above 0x7F could turn negative and become a huge
            // code point where char is signed.
            appendUtf8(out, static_cast<unsigned char>(letterOfEscape(cp1252[i + 1])));
            ++i;
        } else {
            appendUtf8(out, toCodePoint(static_cast<unsigned char>(cp1252[i])));
        }
    }
    return out;
}

// True only if the whole text decodes and at least one sequence is longer than a byte. Empty and
// plain ASCII text give false, since they read the same in both encodings.
bool isNonAsciiUtf8(std::string_view bytes)
{
    bool nonAscii = false;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        char32_t cp = 0;
        const std::size_t length = decodeUtf8(bytes, pos, cp);
        if (length == 0)
            return false;
        nonAscii = nonAscii || length > 1;
        pos += length;
    }
    return nonAscii;
}

// Tabs and line ends are kept. The result points into the caller's text and must not outlive it.
std::string_view trimSpaces(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

std::string withLineFeeds(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Drops a carriage return only in front of a line feed: "a\r\nb\rc" becomes "a\nb\rc",
        // with the lone one kept.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        out += text[i];
    }
    return out;
}

std::string withRecordLineEnds(std::string_view text)
{
    std::string crlf;
    crlf.reserve(text.size());
    for (char c : text) {
        // Existing carriage returns are dropped and one is put before each line feed, so
        // "a\r\nb\n" becomes "a\r\nb\r\n" and a second pass changes nothing.
        if (c == '\n')
            crlf += '\r';
        if (c != '\r')
            crlf += c;
    }
    return crlf;
}

std::string withEditorLineEnds(std::string_view text)
{
    std::string lf(text);
    // Unlike withLineFeeds(), this also removes a lone carriage return, joining the text on both
    // sides of it.
    std::erase(lf, '\r');
    return lf;
}

std::string toUpperCp1252(std::string_view text)
{
    std::string out(text);
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (isLetterEscapeAt(out, i)) {
            ++i; // a stand-in stays as it is, or it would stand for nothing
            continue;
        }
        char &c = out[i];
        const auto b = static_cast<unsigned char>(c);
        // Accented small letters lie 0x20 above their capitals, so E9 becomes C9. F7 is the
        // division sign, not a letter, and DF, the sharp s, has no capital here and lies outside
        // the range.
        if ((b >= 'a' && b <= 'z') || (b >= 0xE0 && b <= 0xFE && b != 0xF7))
            c = static_cast<char>(b - 0x20);
        else if (b == 0x9A || b == 0x9C || b == 0x9E)
            c = static_cast<char>(b - 0x10);
        else if (b == 0xFF)
            c = static_cast<char>(0x9F);
    }
    return out;
}

std::string toLowerCp1252(std::string_view text)
{
    std::string out(text);
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (isLetterEscapeAt(out, i)) {
            // Lowering the second byte could make it another character than the table knows, so
            // the pair is stepped over.
            ++i;
            continue;
        }
        char &c = out[i];
        const auto b = static_cast<unsigned char>(c);
        // Mirrors toUpperCp1252(): C9 becomes E9, and D7, the multiplication sign, is left alone.
        if ((b >= 'A' && b <= 'Z') || (b >= 0xC0 && b <= 0xDE && b != 0xD7))
            c = static_cast<char>(b + 0x20);
        else if (b == 0x8A || b == 0x8C || b == 0x8E)
            c = static_cast<char>(b + 0x10);
        else if (b == 0x9F)
            c = static_cast<char>(0xFF);
    }
    return out;
}

} // namespace dorvane
