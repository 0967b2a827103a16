#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace dorvane {

/// A decoded Windows bitmap: 32-bit pixels 0xAARRGGBB, the top row first.
struct DecodedBitmap
{
    int width = 0; ///< pixels held (after any scaling down)
    int height = 0;
    int fullWidth = 0; ///< the bitmap's own size, before scaling down
    int fullHeight = 0;
    bool bottomUp = true; ///< the file stores its bottom row first
    bool hasAlpha = false;
    std::vector<std::uint32_t> pixels;
};

/// Why a bitmap could not be read.
enum class BitmapError {
    None,
    NotABitmap,  ///< neither "BM" nor a known information header
    Truncated,   ///< the pixels, the colour table or the header run past the end of the bytes
    Unsupported, ///< a compression the program does not draw (JPEG, PNG, Huffman, ...)
    BadHeader,   ///< impossible sizes, bit counts or masks
};

struct BitmapRead
{
    std::optional<DecodedBitmap> bitmap;
    BitmapError error = BitmapError::None;
};

/// How the colour table of a bitmap inside a metafile is to be read.
enum class DibColours {
    Rgb,     ///< the table holds colours
    Indices, ///< the table holds palette indices: shown as shades of grey
};

/// Reads a bitmap file (beginning with "BM"). Every form of the Windows and OS/2 headers is
/// read: core, information, OS/2 2.x and the V2..V5 headers; 1, 2, 4, 8, 16, 24 and 32 bits;
/// uncompressed, RLE4, RLE8 and bit-field masks of any width, alpha included. A bitmap of more
/// than maxPixels pixels is read row by row and kept scaled down by a whole factor so that it
/// holds at most maxPixels. Any byte missing gives an error, never half a bitmap.
BitmapRead readBitmapFile(std::string_view bytes, std::size_t maxPixels);

/// Reads a device-independent bitmap as a metafile stores it: the information header, the
/// colour table and the pixels, without the file header.
BitmapRead readDib(std::string_view bytes, std::size_t maxPixels, DibColours colours);

/// A short English description of an error, for tools and logs.
std::string_view bitmapErrorText(BitmapError error);

} // namespace dorvane
