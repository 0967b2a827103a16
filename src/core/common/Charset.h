#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace dorvane {

/// Ends every value inside a record text.
inline constexpr char FIELD_SEP = static_cast<char>(240);
/// Ends every item inside a Data List value.
inline constexpr char ITEM_SEP = static_cast<char>(241);
/// Stands for CR inside a line of a document file.
inline constexpr char CR_ESC = static_cast<char>(246);
/// Stands for LF inside a line of a document file.
inline constexpr char LF_ESC = static_cast<char>(247);

/// Starts the two-byte stand-in of a letter whose own code the document reserves. Windows-1252
/// leaves this byte undefined, so no other text holds it.
inline constexpr char LETTER_ESC = static_cast<char>(0x8F);

/// The byte that follows LETTER_ESC for a reserved letter (ð, ñ, ö, ÷: "d", "n", "o", ":"), or
/// 0 for any other character.
char letterEscapeOf(char reserved);

/// The reserved letter that LETTER_ESC followed by this byte stands for, or 0 when the pair is
/// no stand-in (a LETTER_ESC followed by anything else is kept as it is).
char letterOfEscape(char second);

/// True when text[pos] starts the two-byte stand-in of a reserved letter.
bool isLetterEscapeAt(std::string_view text, std::size_t pos);

/// Windows-1252 text from outside the document (an import file) in the document's form: the
/// reserved letters become their two-byte stand-ins.
std::string escapeLetters(std::string_view cp1252);

/// Document text as plain Windows-1252 (an export file): every stand-in becomes its letter.
std::string unescapeLetters(std::string_view text);

/// True for the four characters that the document reserves for itself.
constexpr bool isReserved(char c)
{
    return c == FIELD_SEP || c == ITEM_SEP || c == CR_ESC || c == LF_ESC;
}

/// Removes every reserved character from text that comes from outside (typing, pasting, the
/// command line). Returns how many were removed.
std::size_t dropReserved(std::string &text);

/// Result of converting UTF-8 text to the document's Windows-1252 bytes.
struct Cp1252Conversion
{
    std::string text;           ///< the Windows-1252 bytes
    std::size_t unmappable = 0; ///< characters without a Windows-1252 form, written as "?"
    bool validUtf8 = true;      ///< false when the input was not valid UTF-8
};

/// Converts UTF-8 to the document's Windows-1252; characters it cannot hold become "?", and the
/// reserved letters their two-byte stand-ins. Invalid UTF-8 bytes are taken as Windows-1252
/// bytes unchanged and clear validUtf8.
Cp1252Conversion utf8ToCp1252(std::string_view utf8);

/// Converts the document's Windows-1252 bytes to UTF-8: the stand-ins of the reserved letters
/// become the letters, the five undefined bytes otherwise map to U+FFFD.
std::string cp1252ToUtf8(std::string_view cp1252);

/// Appends one Unicode code point in UTF-8.
void appendUtf8(std::string &out, char32_t cp);

/// True when the bytes are valid UTF-8 and contain at least one non-ASCII character.
bool isNonAsciiUtf8(std::string_view bytes);

/// Removes spaces at both ends (only the space character, as the program's names use it).
std::string_view trimSpaces(std::string_view text);

/// A record's text with plain line ends, as a terminal or another program takes it: every CR LF
/// pair becomes a lone LF; any other CR or LF is kept.
std::string withLineFeeds(std::string_view text);

/// Text from an editor, whose lines end in LF alone, with the line ends a record keeps: every LF
/// becomes CR LF and any other CR is dropped.
std::string withRecordLineEnds(std::string_view text);

/// A record's text with the line ends an editor works with: every CR is dropped, so that CR LF
/// becomes LF.
std::string withEditorLineEnds(std::string_view text);

/// Upper-cases ASCII letters and the Windows-1252 accented letters.
std::string toUpperCp1252(std::string_view text);

/// Lower-cases ASCII letters and the Windows-1252 accented letters.
std::string toLowerCp1252(std::string_view text);

} // namespace dorvane
