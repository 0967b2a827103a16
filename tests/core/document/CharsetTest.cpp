/*
 * Checks the conversion between UTF-8 and the one-byte Windows-1252 text that documents hold,
 * along with the helpers that trim, change case and remove the reserved separator characters.
 * Conversion reports how many characters had no counterpart and whether the input was valid UTF-8,
 * and the tests check those reports with the text.
 */
#include "document/Charset.h"

#include <gtest/gtest.h>

using namespace dorvane;

struct ConversionCase
{
    const char *name;
    std::string utf8;
    std::string cp1252;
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

// Loss is counted by character, not by byte: the emoji takes four bytes but gives one "?" and a
// count of 1. A byte order mark vanishes without being counted. The euro literals are split
// because a hex escape would otherwise swallow the 5 that follows.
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
                                           ConversionCase{"Emoji", "\xF0\x9F\x98\x80", "?", 1}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Charset, RoundTripThroughUtf8)
{
    std::string all;
    // Of the range 0x80 to 0x9F, where some codes have no character assigned, three assigned ones
    // are tried. Zero is left out.
    for (int c = 1; c < 256; ++c)
        if (c < 0x80 || c > 0x9F || c == 0x80 || c == 0x8A || c == 0x9F)
            all += static_cast<char>(c);
    const auto back = utf8ToCp1252(cp1252ToUtf8(all));
    EXPECT_EQ(back.text, all);
    EXPECT_EQ(back.unmappable, 0u);
}

TEST(Charset, InvalidUtf8IsKeptAsBytes)
{
    // 0xE9 announces a three-byte sequence, but "z" cannot continue one. The text is then kept as
    // it came.
    const auto result = utf8ToCp1252("a\xE9z");
    EXPECT_FALSE(result.validUtf8);
    EXPECT_EQ(result.text, "a\xE9z");
    EXPECT_FALSE(isNonAsciiUtf8("a\xE9z"));
    EXPECT_TRUE(isNonAsciiUtf8("caf\xC3\xA9"));
    EXPECT_FALSE(isNonAsciiUtf8("ascii"));
}

TEST(Charset, DropReservedRemovesTheFourCharacters)
{
    // 0xF2 is a high byte that is not reserved, so it has to survive.
    std::string text = std::string("a") + FIELD_SEP + "b" + ITEM_SEP + CR_ESC + LF_ESC + "\xF2";
    EXPECT_EQ(dropReserved(text), 4u);
    EXPECT_EQ(text, "ab\xF2");
}

TEST(Charset, CaseMappingCoversAccentedLetters)
{
    // 0xE9 and 0xC9 lie 0x20 apart, but the capital of 0xFF is 0x9F, so a fixed offset would not
    // do.
    EXPECT_EQ(toUpperCp1252("caf\xE9 \xFF"), "CAF\xC9 \x9F");
    EXPECT_EQ(toLowerCp1252("CAF\xC9"), "caf\xE9");
    EXPECT_EQ(trimSpaces("  a b  "), "a b");
    EXPECT_EQ(trimSpaces("   "), "");
}
