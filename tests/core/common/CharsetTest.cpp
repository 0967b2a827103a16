/*
 * Checks the conversions between UTF-8, the Windows-1252 bytes of a document and the forms used
 * for export and editing. Four letter codes are reserved by the document, so those letters are
 * held as a pair of LETTER_ESC and a plain character; much of the file checks that the pairs are
 * made, shown, exported and kept whole by case mapping. The rest covers input that is not UTF-8,
 * the removal of reserved characters, trimming and line ends. The functions are called directly,
 * mostly through tables of cases.
 */
#include "common/Charset.h"

#include <gtest/gtest.h>

using namespace dorvane;

struct ConversionCase
{
    const char *name;
    std::string utf8;
    std::string cp1252;
    // How many characters had no Windows-1252 form. It counts characters and not bytes: the four
    // bytes of the emoji give one "?" and the count 1.
    std::size_t unmappable;
};

class Utf8ToCp1252 : public ::testing::TestWithParam<ConversionCase>
{
};

TEST_P(Utf8ToCp1252, Converts)
{
    const auto result = utf8ToCp1252(GetParam().utf8);
    EXPECT_EQ(result.text, GetParam().cp1252);
    EXPECT_EQ(result.unmappable, GetParam().unmappable);
}

// A byte order mark is dropped without being counted. Some literals are split because a hex escape
// takes in every hex digit that follows: "\x80" "5" written as one would be a single, too large
// code.
INSTANTIATE_TEST_SUITE_P(Cases, Utf8ToCp1252,
                         ::testing::Values(ConversionCase{"Ascii", "plain", "plain", 0},
                                           ConversionCase{"Latin1", "caf\xC3\xA9", "caf\xE9", 0},
                                           ConversionCase{"EuroSign",
                                                          "\xE2\x82\xAC"
                                                          "5",
                                                          "\x80"
                                                          "5",
                                                          0},
                                           ConversionCase{"ByteOrderMark", "\xEF\xBB\xBFhi", "hi",
                                                          0},
                                           ConversionCase{"Cyrillic", "\xD0\x96x", "?x", 1},
                                           ConversionCase{"Emoji", "\xF0\x9F\x98\x80", "?", 1},
                                           ConversionCase{"ReservedLetters",
                                                          "K\xC3\xB6ln Espa\xC3\xB1"
                                                          "a \xC3\xB0 \xC3\xB7",
                                                          "K\x8Foln Espa\x8Fna \x8F"
                                                          "d \x8F:",
                                                          0}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Charset, RoundTripThroughUtf8)
{
    std::string all;
    // Leaves out zero, the reserved codes and most of 0x80 to 0x9F. That range holds LETTER_ESC
    // (0x8F) and codes without a character in Windows-1252; 0x80, 0x8A and 0x9F stand for the rest
    // of it.
    for (int c = 1; c < 256; ++c)
        if ((c < 0x80 || c > 0x9F || c == 0x80 || c == 0x8A || c == 0x9F) &&
            !isReserved(static_cast<char>(c)))
            all += static_cast<char>(c);
    const auto back = utf8ToCp1252(cp1252ToUtf8(all));
    EXPECT_EQ(back.text, all);
    EXPECT_EQ(back.unmappable, 0u);
}

// One text in three forms. In the document 0x8F "d" stands for ð, 0x8F "n" for ñ, 0x8F "o" for ö
// and 0x8F ":" for ÷; an export file has the single Windows-1252 byte instead.
struct LetterCase
{
    const char *name;
    std::string document; ///< the text as the document holds it
    std::string utf8;     ///< as the window and the command line show it
    std::string plain;    ///< as an export file writes it
};

class ReservedLetters : public ::testing::TestWithParam<LetterCase>
{
};

// The letters whose codes the document reserves are held as LETTER_ESC and a plain letter.
TEST_P(ReservedLetters, ShowAndExportAsTheLetters)
{
    EXPECT_EQ(cp1252ToUtf8(GetParam().document), GetParam().utf8);
    EXPECT_EQ(unescapeLetters(GetParam().document), GetParam().plain);
}

// A LETTER_ESC outside a pair shows as the replacement character U+FFFD but is exported as the
// byte it is. In "\x8F\x8Fo" the first byte forms no pair with the second, and the search goes on
// at the second, which does form ö with the "o".
INSTANTIATE_TEST_SUITE_P(
    Cases, ReservedLetters,
    ::testing::Values(LetterCase{"Eth",
                                 "\x8F"
                                 "d",
                                 "\xC3\xB0", "\xF0"},
                      LetterCase{"NWithTilde", "Espa\x8Fna",
                                 "Espa\xC3\xB1"
                                 "a",
                                 "Espa\xF1"
                                 "a"},
                      LetterCase{"OWithDiaeresis", "Bj\x8Fork", "Bj\xC3\xB6rk", "Bj\xF6rk"},
                      LetterCase{"DivisionSign", "6\x8F:3",
                                 "6\xC3\xB7"
                                 "3",
                                 "6\xF7"
                                 "3"},
                      // Only the four pairs are stand-ins: a lone or other LETTER_ESC is kept.
                      LetterCase{"OtherPair", "\x8Fx", "\xEF\xBF\xBDx", "\x8Fx"},
                      LetterCase{"LoneAtTheEnd", "a\x8F", "a\xEF\xBF\xBD", "a\x8F"},
                      LetterCase{"TwoInARow", "\x8F\x8Fo", "\xEF\xBF\xBD\xC3\xB6", "\x8F\xF6"}),
    [](const auto &info) { return std::string(info.param.name); });

// Only the four reserved codes are replaced: the capital Ö, 0xD6, passes through unchanged.
TEST(Charset, ImportedLettersBecomeStandIns)
{
    EXPECT_EQ(escapeLetters("K\xF6ln \xF0\xF1\xF7 \xD6"), "K\x8Foln \x8F"
                                                          "d\x8Fn\x8F: \xD6");
    EXPECT_EQ(unescapeLetters(escapeLetters("\xF0\xF1\xF6\xF7")), "\xF0\xF1\xF6\xF7");
}

// Changing the case of a text keeps its stand-ins, so that they still stand for the letters.
TEST(Charset, CaseMappingKeepsStandIns)
{
    // Raising the "o" of the pair would give 0x8F "O", which stands for no letter, so the ö stays
    // small in capitalised text.
    EXPECT_EQ(toUpperCp1252("k\x8Foln"), "K\x8FoLN");
    EXPECT_EQ(toLowerCp1252("K\x8FoLN"), "k\x8Foln");
}

// 0xE9 opens a three-byte sequence in UTF-8, but "z" cannot continue it. The text is then handed
// back byte for byte and marked as not valid, instead of being converted in part. isNonAsciiUtf8
// asks for both: valid UTF-8 and at least one character beyond ASCII.
TEST(Charset, InvalidUtf8IsKeptAsBytes)
{
    const auto result = utf8ToCp1252("a\xE9z");
    EXPECT_FALSE(result.validUtf8);
    EXPECT_EQ(result.text, "a\xE9z");
    EXPECT_FALSE(isNonAsciiUtf8("a\xE9z"));
    EXPECT_TRUE(isNonAsciiUtf8("caf\xC3\xA9"));
    EXPECT_FALSE(isNonAsciiUtf8("ascii"));
}

// The text is changed in place and the number of removed characters returned. 0xF2 stays although
// it lies between the reserved codes 0xF1 and 0xF6, so a test for a range would be wrong.
TEST(Charset, DropReservedRemovesTheFourCharacters)
{
    std::string text = std::string("a") + FIELD_SEP + "b" + ITEM_SEP + CR_ESC + LF_ESC + "\xF2";
    EXPECT_EQ(dropReserved(text), 4u);
    EXPECT_EQ(text, "ab\xF2");
}

TEST(Charset, CaseMappingCoversAccentedLetters)
{
    // é and É are 0x20 apart, but the capital of ÿ (0xFF) is 0x9F, so plain subtraction does not
    // cover it.
    EXPECT_EQ(toUpperCp1252("caf\xE9 \xFF"), "CAF\xC9 \x9F");
    EXPECT_EQ(toLowerCp1252("CAF\xC9"), "caf\xE9");
    EXPECT_EQ(trimSpaces("  a b  "), "a b");
    EXPECT_EQ(trimSpaces("   "), "");
}

namespace {

struct RecordLineEndCase
{
    const char *name;
    std::string text;
    std::string lineFeeds;  ///< withLineFeeds
    std::string recordForm; ///< withRecordLineEnds
    std::string editorForm; ///< withEditorLineEnds
};

class RecordLineEnds : public ::testing::TestWithParam<RecordLineEndCase>
{
};

// withLineFeeds only turns CR LF into LF and keeps a lone CR. The record form ends lines with CR
// LF, the editor form with LF, and both drop a lone CR.
TEST_P(RecordLineEnds, ConvertBetweenRecordAndEditor)
{
    EXPECT_EQ(withLineFeeds(GetParam().text), GetParam().lineFeeds);
    EXPECT_EQ(withRecordLineEnds(GetParam().text), GetParam().recordForm);
    EXPECT_EQ(withEditorLineEnds(GetParam().text), GetParam().editorForm);
}

// ReturnBeforeAPair shows the difference: in "a\r\r\nb" withLineFeeds replaces the pair and leaves
// the first CR, so its result again contains CR LF. A second call would change the text once more.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordLineEnds,
    ::testing::Values(
        RecordLineEndCase{"Empty", "", "", "", ""},
        RecordLineEndCase{"OneLine", "one line", "one line", "one line", "one line"},
        RecordLineEndCase{"RecordLines", "a\r\nb\r\n", "a\nb\n", "a\r\nb\r\n", "a\nb\n"},
        RecordLineEndCase{"EditorLines", "a\nb", "a\nb", "a\r\nb", "a\nb"},
        RecordLineEndCase{"LoneCarriageReturn", "a\rb", "a\rb", "ab", "ab"},
        RecordLineEndCase{"ReturnAtTheEnd", "a\r", "a\r", "a", "a"},
        RecordLineEndCase{"ReturnBeforeAPair", "a\r\r\nb", "a\r\nb", "a\r\nb", "a\nb"},
        RecordLineEndCase{"EmptyLines", "\n\n", "\n\n", "\r\n\r\n", "\n\n"}),
    [](const ::testing::TestParamInfo<RecordLineEndCase> &info) {
        return std::string(info.param.name);
    });

} // namespace
