/*
 * Builds small bitmaps with BitmapBytes, reads them back and compares the pixels, the sizes and
 * the error with values worked out by hand. The parameterised test sends each form through
 * readBitmapFile with a file header and through readDib without one, and expects equal pixels. The
 * later tests cover row order, cut-off data, refused headers and scaling down. A read carries
 * either a bitmap or an error, so the tests assert the bitmap before they look into it.
 */
#include "pictures/Bitmap.h"
#include "BitmapBytes.h"

#include <gtest/gtest.h>

using namespace dorvane;
using dorvane::testing::BitmapBytes;

namespace {

// The limit on pixels held: 1,048,576, far above the four of a 2 x 2 bitmap, so nothing is scaled
// unless a test passes a smaller limit.
constexpr std::size_t kPlenty = 1u << 20;

// Takes ints so that values above 127 need no cast in a braced list; char(v) keeps the low byte,
// so 255 becomes the byte 0xFF.
std::string bytesOf(std::initializer_list<int> values)
{
    std::string out;
    for (int v : values)
        out += char(v);
    return out;
}

struct FormCase
{
    const char *name;
    BitmapBytes bitmap;
    std::uint32_t topLeft;  ///< 0xAARRGGBB
    std::uint32_t topRight; ///< the second pixel of the top row
};

class BitmapFormTest : public ::testing::TestWithParam<FormCase>
{
};

// The height is positive, so the first half of the pixels is the bottom row. The caller pads each
// row to four bytes: two 24-bit pixels take 6 bytes and need 2 more.
BitmapBytes twoByTwo(int headerSize, int bitCount, std::string pixels,
                     std::vector<std::uint32_t> palette = {}, int compression = 0,
                     std::vector<std::uint32_t> masks = {})
{
    BitmapBytes b;
    b.headerSize = headerSize;
    b.width = 2;
    b.height = 2;
    b.bitCount = bitCount;
    b.compression = compression;
    b.palette = std::move(palette);
    b.masks = std::move(masks);
    b.pixels = std::move(pixels);
    return b;
}

} // namespace

// Each form stores a 2 x 2 bitmap bottom row first; the top row is the second row stored.
TEST_P(BitmapFormTest, ReadsThePixelsOfEveryForm)
{
    const BitmapRead read = readBitmapFile(GetParam().bitmap.file(), kPlenty);
    ASSERT_TRUE(read.bitmap) << bitmapErrorText(read.error);
    ASSERT_EQ(read.bitmap->width, 2);
    ASSERT_EQ(read.bitmap->height, 2);
    EXPECT_EQ(read.bitmap->pixels[0], GetParam().topLeft);
    EXPECT_EQ(read.bitmap->pixels[1], GetParam().topRight);
    // A metafile's copy of the same bitmap reads the same.
    const BitmapRead dib = readDib(GetParam().bitmap.dib(), kPlenty, DibColours::Rgb);
    // Without the file header there is no stored offset to the pixels; the reader must find them
    // from the header size, the masks and the colour table.
    ASSERT_TRUE(dib.bitmap);
    EXPECT_EQ(dib.bitmap->pixels, read.bitmap->pixels);
}

// Colours are stored blue first, so the bytes 0, 0, 255 are red. Packed indices start at the high
// bits: 0x40 at one bit is index 0 then 1, and 0x60 at two bits is 1 then 2. In V3Alpha4444 the
// bytes 0x0F, 0x80 form the word 0x800F: alpha 8 widens to 0x88 and blue 15 to 0xFF, giving
// 0x880000FF. Forms without an alpha mask must come out opaque.
INSTANTIATE_TEST_SUITE_P(
    Forms, BitmapFormTest,
    ::testing::Values(
        FormCase{"Info24",
                 twoByTwo(40, 24,
                          bytesOf({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 0, 255, 0, 0,
                                   0}) // bottom black; top red, green
                          ),
                 0xFFFF0000, 0xFF00FF00},
        FormCase{"Core8",
                 twoByTwo(12, 8, bytesOf({0, 0, 0, 0, 1, 2, 0, 0}), {0x000000, 0xFF0000, 0x00FF00}),
                 0xFFFF0000, 0xFF00FF00},
        FormCase{"Os2Small1",
                 twoByTwo(16, 1, bytesOf({0, 0, 0, 0, 0x40, 0, 0, 0}), {0x000000, 0xFFFFFF}),
                 0xFF000000, 0xFFFFFFFF},
        FormCase{"Os2Large4",
                 twoByTwo(64, 4, bytesOf({0, 0, 0, 0, 0x12, 0, 0, 0}), {0, 0xFF0000, 0x0000FF}),
                 0xFFFF0000, 0xFF0000FF},
        FormCase{"Info2Bits",
                 twoByTwo(40, 2, bytesOf({0, 0, 0, 0, 0x60, 0, 0, 0}),
                          {0, 0x111111, 0x222222, 0x333333}),
                 0xFF111111, 0xFF222222},
        // 16 bits with no masks is 5-5-5: white 0x7FFF is 255 in every channel.
        FormCase{"Rgb16White", twoByTwo(40, 16, bytesOf({0, 0, 0, 0, 0xFF, 0x7F, 0x1F, 0})),
                 0xFFFFFFFF, 0xFF0000FF},
        FormCase{"BitFields565",
                 twoByTwo(40, 16, bytesOf({0, 0, 0, 0, 0xFF, 0xFF, 0x00, 0xF8}), {}, 3,
                          {0xF800, 0x07E0, 0x001F}),
                 0xFFFFFFFF, 0xFFFF0000},
        // Masks of other widths: 4-4-4-4 with alpha, a V3 header.
        FormCase{"V3Alpha4444",
                 twoByTwo(56, 16, bytesOf({0, 0, 0, 0, 0x0F, 0x80, 0x00, 0xFF}), {}, 3,
                          {0x0F00, 0x00F0, 0x000F, 0xF000}),
                 0x880000FF, 0xFFFF0000},
        FormCase{"AlphaBitFields32",
                 twoByTwo(40, 32, bytesOf({0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 0x80, 0, 0, 0, 0xFF}),
                          {}, 6, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}),
                 0x80030201, 0xFF000000},
        FormCase{"V5Rgb10",
                 twoByTwo(124, 32,
                          bytesOf({0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0x03, 0, 0, 0, 0, 0xF0, 0x3F}), {},
                          3, {0x3FF00000, 0x000FFC00, 0x000003FF}),
                 0xFF0000FF, 0xFFFF0000},
        // Run lengths: the bottom row one run of index 1, the top row runs of 2 and of 1.
        FormCase{
            "Rle8",
            twoByTwo(40, 8, bytesOf({2, 1, 0, 0, 1, 2, 1, 1, 0, 1}), {0, 0xFF0000, 0x00FF00}, 1),
            0xFF00FF00, 0xFFFF0000},
        FormCase{
            "Rle4",
            twoByTwo(40, 4, bytesOf({2, 0x11, 0, 0, 2, 0x21, 0, 1}), {0, 0xFF0000, 0x00FF00}, 2),
            0xFF00FF00, 0xFFFF0000}),
    [](const ::testing::TestParamInfo<FormCase> &info) { return info.param.name; });

TEST(BitmapTest, TopDownBitmapsKeepTheirFirstRowOnTop)
{
    // The red pixel is in the first stored row; with a positive height it would land at the bottom
    // left.
    BitmapBytes b = twoByTwo(40, 24, bytesOf({0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    b.height = -2;
    const BitmapRead read = readBitmapFile(b.file(), kPlenty);
    ASSERT_TRUE(read.bitmap);
    EXPECT_FALSE(read.bitmap->bottomUp);
    EXPECT_EQ(read.bitmap->pixels[0], 0xFFFF0000u);
}

TEST(BitmapTest, ABitmapCutShortCannotBeRead)
{
    const std::string whole = twoByTwo(40, 24, std::string(16, '\x7f')).file();
    // The whole file is 14 + 40 + 16 = 70 bytes; each prefix from 0 to 69 bytes must fail, whether
    // it ends in a header or in the pixels.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        const BitmapRead read = readBitmapFile(std::string_view(whole).substr(0, length), kPlenty);
        EXPECT_FALSE(read.bitmap) << length;
        EXPECT_NE(read.error, BitmapError::None);
    }
    // A run-length bitmap whose runs stop before its last row.
    const std::string runs = twoByTwo(40, 8, bytesOf({2, 1, 0, 0}), {0, 0xFF0000}, 1).file();
    // The run 2, 1 fills the bottom row and 0, 0 ends it; nothing follows for the top row.
    EXPECT_EQ(readBitmapFile(runs, kPlenty).error, BitmapError::Truncated);
}

TEST(BitmapTest, DamagedHeadersAndOtherCompressionsAreRefused)
{
    BitmapBytes zeroWidth = twoByTwo(40, 24, std::string(16, '\0'));
    zeroWidth.width = 0;
    EXPECT_EQ(readBitmapFile(zeroWidth.file(), kPlenty).error, BitmapError::BadHeader);
    BitmapBytes oddBits = twoByTwo(40, 7, std::string(16, '\0'));
    EXPECT_EQ(readBitmapFile(oddBits.file(), kPlenty).error, BitmapError::BadHeader);
    // The bit count of 0 must not turn this into BadHeader: the compression decides the error.
    BitmapBytes png = twoByTwo(40, 0, std::string(16, '\0'), {}, 5);
    EXPECT_EQ(readBitmapFile(png.file(), kPlenty).error, BitmapError::Unsupported);
    // Six bytes are also too few for a file header, but the wrong signature has to win over the
    // short length.
    EXPECT_EQ(readBitmapFile("GIF89a", kPlenty).error, BitmapError::NotABitmap);
    // A huge size with few bytes is cut short, not allocated.
    BitmapBytes huge = twoByTwo(40, 32, std::string(16, '\0'));
    huge.width = 1 << 30;
    // 2^30 x 2^30 pixels of four bytes are 2^62 bytes, so the size needs 64-bit arithmetic; in 32
    // bits it would wrap.
    huge.height = 1 << 30;
    EXPECT_EQ(readBitmapFile(huge.file(), kPlenty).error, BitmapError::Truncated);
}

TEST(BitmapTest, ABitmapLargerThanAllowedIsHeldScaledDown)
{
    BitmapBytes b;
    b.width = 40;
    b.height = 30;
    b.bitCount = 8;
    b.palette = {0x000000, 0xFFFFFF};
    // Row by row: white on the left half, black on the right.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            b.pixels += char(x < 20 ? 1 : 0);
    // 1200 pixels against a limit of 100. Rows of 40 one-byte pixels are already a multiple of
    // four and need no padding.
    const BitmapRead read = readBitmapFile(b.file(), 100);
    ASSERT_TRUE(read.bitmap);
    // Only the limit is fixed here, not the exact size chosen; fullWidth and fullHeight must still
    // give the size before scaling.
    EXPECT_LE(std::size_t(read.bitmap->width) * std::size_t(read.bitmap->height), 100u);
    EXPECT_EQ(read.bitmap->fullWidth, 40);
    EXPECT_EQ(read.bitmap->fullHeight, 30);
    EXPECT_EQ(read.bitmap->pixels.front(), 0xFFFFFFFFu);
    // The last pixel of the top row. Both corners lie far from the edge at x = 20, so scaling must
    // leave them pure white and pure black.
    EXPECT_EQ(read.bitmap->pixels[std::size_t(read.bitmap->width - 1)], 0xFF000000u);
}
