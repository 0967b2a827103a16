/*
 * Decodes Windows bitmaps, with or without the leading file header, into ARGB pixels stored top
 * row first. readHeader turns the header, masks and colour table into a Layout and finds where the
 * pixels start; readPixels then picks the uncompressed or the run-length reader, and both write
 * through a PixelSink. The sink thins the picture by a whole factor until it meets the caller's
 * pixel limit. Failures come back as a BitmapError without a bitmap. The readers rely on the
 * checks readHeader made on dimensions, bit count and compression.
 */
#include "pictures/Bitmap.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace dorvane {

namespace {

constexpr std::size_t kFileHeaderBytes = 14;
constexpr std::uint32_t kCoreHeaderBytes = 12;
constexpr std::uint32_t kInfoHeaderBytes = 40;
constexpr std::uint32_t kV2HeaderBytes = 52;
constexpr std::uint32_t kV3HeaderBytes = 56;
constexpr std::uint32_t kOs2SmallestHeaderBytes = 16;
constexpr std::uint32_t kOs2HeaderBytes = 64;
constexpr std::uint32_t kLargestHeaderBytes = 124;

// The numbers are the values stored in the header, and readHeader compares them by order (above
// Rle4, above AlphaBitFields), so neither values nor order can change.
enum Compression : std::uint32_t {
    Rgb = 0,
    Rle8 = 1,
    Rle4 = 2,
    BitFields = 3,
    Jpeg = 4,
    Png = 5,
    AlphaBitFields = 6,
};

// The cast to an unsigned byte keeps bytes from 0x80 up from being sign-extended into the higher
// bits. Nothing is range-checked here: the caller must know that at + 1 lies inside the bytes.
std::uint32_t le16(std::string_view bytes, std::size_t at)
{
    return std::uint32_t(std::uint8_t(bytes[at])) | std::uint32_t(std::uint8_t(bytes[at + 1])) << 8;
}
std::uint32_t le32(std::string_view bytes, std::size_t at)
{
    return le16(bytes, at) | le16(bytes, at + 2) << 16;
}

// One colour channel held in a pixel under a mask, widened to 0..255.
class Channel
{
public:
    Channel() = default;
    // The shift is the number of zero bits below the mask and the maximum is the mask moved down
    // by it: 0x03E0 gives shift 5 and maximum 31.
    explicit Channel(std::uint32_t mask)
        : m_mask(mask)
        , m_shift(mask == 0 ? 0 : std::countr_zero(mask))
        , m_max(mask == 0 ? 0 : mask >> m_shift)
    {
    }
    bool present() const { return m_mask != 0; }
    std::uint32_t of(std::uint32_t pixel) const
    {
        // An empty mask has maximum 0, which would be the divisor below.
        if (m_max == 0)
            return 0;
        // Adding half the maximum rounds to nearest: under mask 0x03E0 the pixel 0x0200 holds 16,
        // and (16 * 255 + 15) / 31 gives 132. The 64-bit type is needed because a wide mask times
        // 255 overflows 32 bits. The masked value cannot exceed the maximum, so the result stays
        // within 255.
        const std::uint64_t v = (pixel & m_mask) >> m_shift;
        return std::uint32_t((v * 255 + m_max / 2) / m_max);
    }

private:
    std::uint32_t m_mask = 0;
    int m_shift = 0;
    std::uint64_t m_max = 0;
};

// What the pixel readers need to know of a bitmap. The palette is filled only for 1 to 8 bits per
// pixel, the channels only for 16 and 32 or when masks are given; 24-bit pixels use neither.
struct Layout
{
    std::int64_t width = 0;
    std::int64_t height = 0; ///< always positive
    bool bottomUp = true;
    int bitCount = 0;
    std::uint32_t compression = Rgb;
    Channel red, green, blue, alpha;
    std::vector<std::uint32_t> palette;
};

struct Scale
{
    std::int64_t factor = 1;
    int width = 0;
    int height = 0;
};

// Finds the smallest whole factor at which the thinned picture fits the limit. Sizes round up
// because column 0 is kept: 5 columns at factor 2 keep 0, 2 and 4, which is 3.
Scale scaleFor(std::int64_t width, std::int64_t height, std::size_t maxPixels)
{
    const auto fits = [&](std::int64_t f) {
        const std::int64_t w = (width + f - 1) / f;
        const std::int64_t h = (height + f - 1) / f;
        return w * h <= std::int64_t(std::max<std::size_t>(maxPixels, 1));
    };
    std::int64_t factor = 1;
    if (!fits(1)) {
        // The truncated square root is never above the factor sought, so counting up from it finds
        // the smallest one. For 3 by 3 pixels and a limit of 4 it starts at 1, and factor 2 fits
        // with 2 by 2.
        factor = std::max<std::int64_t>(
            1, std::int64_t(std::sqrt(double(width) * double(height) / double(maxPixels))));
        while (!fits(factor))
            ++factor;
    }
    return {factor, int((width + factor - 1) / factor), int((height + factor - 1) / factor)};
}

BitmapRead failed(BitmapError error)
{
    return BitmapRead{std::nullopt, error};
}

// Collects the decoded pixels, keeping one in every factor columns and rows without averaging. It
// refers to the layout instead of copying it, so the layout must outlive the sink.
class PixelSink
{
public:
    PixelSink(const Layout &layout, std::size_t maxPixels)
        : m_layout(layout)
        , m_scale(scaleFor(layout.width, layout.height, maxPixels))
    {
        m_out.width = m_scale.width;
        m_out.height = m_scale.height;
        m_out.fullWidth = int(layout.width);
        m_out.fullHeight = int(layout.height);
        m_out.bottomUp = layout.bottomUp;
        // Run-length data may skip pixels or end early; those keep this fill, which is the first
        // palette entry, or opaque black without a palette.
        m_out.pixels.assign(std::size_t(m_scale.width) * std::size_t(m_scale.height),
                            layout.palette.empty() ? 0xFF000000u : layout.palette.front());
    }

    std::int64_t factor() const { return m_scale.factor; }
    // Rows are given as the file stores them: row 0 is the bottom one of a bottom-up bitmap.
    bool wantsRow(std::int64_t fileRow) const { return topRow(fileRow) % m_scale.factor == 0; }
    // Takes positions in the full-size bitmap. Those outside it are dropped, which readRunLength
    // relies on when a move or a literal stretch runs past an edge.
    void put(std::int64_t x, std::int64_t fileRow, std::uint32_t argb)
    {
        const std::int64_t top = topRow(fileRow);
        if (x < 0 || x >= m_layout.width || top < 0 || top >= m_layout.height)
            return;
        if (x % m_scale.factor != 0 || top % m_scale.factor != 0)
            return;
        m_out.pixels[std::size_t(top / m_scale.factor) * std::size_t(m_scale.width) +
                     std::size_t(x / m_scale.factor)] = argb;
    }
    // Moves the pixels out, so it is to be called once, after the last put. The test for an empty
    // alpha channel sees only the pixels that were kept, and one non-zero alpha among them is
    // enough to leave all alphas as they are.
    DecodedBitmap take(bool alpha)
    {
        m_out.hasAlpha = alpha;
        // Many files declare an alpha mask and leave it empty: those are opaque.
        if (alpha && std::all_of(m_out.pixels.begin(), m_out.pixels.end(),
                                 [](std::uint32_t p) { return (p >> 24) == 0; })) {
            for (std::uint32_t &p : m_out.pixels)
                p |= 0xFF000000u;
            m_out.hasAlpha = false;
        }
        return std::move(m_out);
    }

private:
    std::int64_t topRow(std::int64_t fileRow) const
    {
        // In a bottom-up bitmap 10 rows high, file row 0 becomes row 9. A file row past the height
        // gives a negative result, which put rejects.
        return m_layout.bottomUp ? m_layout.height - 1 - fileRow : fileRow;
    }

    const Layout &m_layout;
    Scale m_scale;
    DecodedBitmap m_out;
};

// The table may hold fewer entries than the bit count can address, so an index beyond it is
// possible and gives opaque black.
std::uint32_t paletteColour(const Layout &layout, std::uint32_t index)
{
    if (index < layout.palette.size())
        return layout.palette[index];
    return 0xFF000000u;
}

std::uint32_t maskedColour(const Layout &layout, std::uint32_t pixel)
{
    // Without an alpha mask the pixel is opaque, whatever its unused bits hold.
    const std::uint32_t a = layout.alpha.present() ? layout.alpha.of(pixel) : 255;
    return a << 24 | layout.red.of(pixel) << 16 | layout.green.of(pixel) << 8 |
           layout.blue.of(pixel);
}

BitmapRead readUncompressed(const Layout &layout, std::string_view pixels, std::size_t maxPixels)
{
    // Rows are padded to whole 4-byte units: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 is 3
    // units, so 12 bytes.
    const std::int64_t stride = (layout.width * layout.bitCount + 31) / 32 * 4;
    // Dividing the size avoids a product of stride and height that could overflow. The test comes
    // before the sink is made, so a short file that claims huge dimensions fails before any pixels
    // are allocated. It also keeps the row reads below within the data.
    if (stride <= 0 || std::int64_t(pixels.size()) / stride < layout.height)
        return failed(BitmapError::Truncated);
    PixelSink sink(layout, maxPixels);
    const std::int64_t step = sink.factor();
    for (std::int64_t row = 0; row < layout.height; ++row) {
        if (!sink.wantsRow(row))
            continue;
        const std::string_view line = pixels.substr(std::size_t(row * stride), std::size_t(stride));
        // Stepping by the factor visits just the columns the sink keeps.
        for (std::int64_t x = 0; x < layout.width; x += step) {
            std::uint32_t argb = 0;
            const auto at = std::size_t(x);
            switch (layout.bitCount) {
            case 1:
            case 2:
            case 4:
            case 8: {
                const std::size_t bit = at * std::size_t(layout.bitCount);
                const std::uint32_t byte = std::uint8_t(line[bit / 8]);
                // The leftmost pixel sits in the highest bits of a byte: at 4 bits, x = 0 gives
                // shift 4 and x = 1 gives shift 0.
                const int shift = 8 - layout.bitCount - int(bit % 8);
                argb = paletteColour(layout, (byte >> shift) & ((1u << layout.bitCount) - 1));
                break;
            }
            case 16: argb = maskedColour(layout, le16(line, at * 2)); break;
            case 24:
                // The bytes are stored blue, green, red.
                argb = 0xFF000000u | std::uint32_t(std::uint8_t(line[at * 3 + 2])) << 16 |
                       std::uint32_t(std::uint8_t(line[at * 3 + 1])) << 8 |
                       std::uint8_t(line[at * 3]);
                break;
            // Only 32 bits reach this case, as readHeader refuses other counts.
            default: argb = maskedColour(layout, le32(line, at * 4)); break;
            }
            sink.put(x, row, argb);
        }
    }
    return BitmapRead{sink.take(layout.alpha.present()), BitmapError::None};
}

// Run-length encoded pixels: runs of one index (RLE8) or two alternating ones (RLE4), and
// escapes for the line end, the bitmap end, a move and a stretch of literal indices.
BitmapRead readRunLength(const Layout &layout, std::string_view data, std::size_t maxPixels)
{
    const bool four = layout.compression == Rle4;
    PixelSink sink(layout, maxPixels);
    std::int64_t x = 0;
    std::int64_t row = 0;
    std::size_t at = 0;
    // k counts from the start of the run, not from the left edge: a run of 3 with value 0x12 in
    // RLE4 gives the indices 1, 2, 1.
    const auto indexAt = [four](std::uint32_t byte, std::int64_t k) {
        return four ? ((k % 2 == 0) ? byte >> 4 : byte & 0x0F) : byte;
    };
    while (row < layout.height) {
        // The position never passes the end of the data, so this unsigned subtraction cannot wrap;
        // each later advance is checked the same way first.
        if (data.size() - at < 2)
            return failed(BitmapError::Truncated);
        const std::uint32_t count = std::uint8_t(data[at]);
        const std::uint32_t value = std::uint8_t(data[at + 1]);
        at += 2;
        if (count > 0) {
            // A run that reaches the right edge is cut there and does not continue on the next
            // row; only an escape changes the row.
            for (std::uint32_t k = 0; k < count && x < layout.width; ++k, ++x)
                sink.put(x, row, paletteColour(layout, indexAt(value, k)));
            continue;
        }
        if (value == 0) { // end of line
            x = 0;
            ++row;
        } else if (value == 1) { // end of bitmap
            break;
        } else if (value == 2) { // move right and up
            if (data.size() - at < 2)
                return failed(BitmapError::Truncated);
            // Both distances are unsigned, so the position never moves back. It may leave the
            // bitmap: put then drops the pixels, and a row past the height ends the loop.
            x += std::uint8_t(data[at]);
            row += std::uint8_t(data[at + 1]);
            at += 2;
        } else { // literal indices, padded to a whole number of 16-bit words
            // Five RLE4 indices take 3 bytes and are padded to 4. The values 0 to 2 are the
            // escapes above, so a literal stretch has at least 3 indices.
            const std::size_t bytes = four ? (value + 1) / 2 : value;
            const std::size_t padded = (bytes + 1) / 2 * 2;
            if (data.size() - at < padded)
                return failed(BitmapError::Truncated);
            for (std::uint32_t k = 0; k < value; ++k, ++x) {
                const std::uint32_t byte = std::uint8_t(data[at + (four ? k / 2 : k)]);
                sink.put(x, row, paletteColour(layout, four ? indexAt(byte, k) : byte));
            }
            at += padded;
        }
    }
    return BitmapRead{sink.take(false), BitmapError::None};
}

// The 12-byte and 40-byte headers are left out here because readHeader tests for them separately.
bool isOs2Header(std::uint32_t size)
{
    return size == kOs2HeaderBytes ||
           (size >= kOs2SmallestHeaderBytes && size < kInfoHeaderBytes && size % 4 == 0);
}

bool validBitCount(int bits)
{
    return bits == 1 || bits == 2 || bits == 4 || bits == 8 || bits == 16 || bits == 24 ||
           bits == 32;
}

// The header of a bitmap, its colour table and its masks; where its pixels would start when
// they follow the colour table.
struct Header
{
    Layout layout;
    std::size_t pixelsAt = 0;
    BitmapError error = BitmapError::None;
};

// tableLimit: where a file's pixels begin, which ends the colour table.
Header readHeader(std::string_view dib, DibColours colours,
                  std::size_t tableLimit = std::string_view::npos)
{
    Header out;
    Layout &layout = out.layout;
    if (dib.size() < 4)
        return {{}, 0, BitmapError::Truncated};
    const std::uint32_t size = le32(dib, 0);
    const bool core = size == kCoreHeaderBytes;
    const bool os2 = isOs2Header(size);
    if (!core && !os2 && size != kInfoHeaderBytes && size != kV2HeaderBytes &&
        size != kV3HeaderBytes && size != 108 && size != kLargestHeaderBytes)
        return {{}, 0, BitmapError::NotABitmap};
    if (dib.size() < size)
        return {{}, 0, BitmapError::Truncated};
    // Held in 64 bits so that the most negative 32-bit height still has an absolute value. The
    // 12-byte header stores unsigned 16-bit sizes and so cannot describe a top-down bitmap.
    std::int64_t height = 0;
    if (core) {
        layout.width = le16(dib, 4);
        height = le16(dib, 6);
        layout.bitCount = int(le16(dib, 10));
    } else {
        layout.width = std::int32_t(le32(dib, 4));
        height = std::int32_t(le32(dib, 8));
        layout.bitCount = int(le16(dib, 14));
        // A 16-byte header ends before the compression field, so it counts as uncompressed.
        layout.compression = size >= 20 ? le32(dib, 16) : Rgb;
    }
    // For the OS/2 headers, values above Rle4 are refused here, before 3 could be taken to mean
    // colour masks.
    if (layout.bitCount == 0 || layout.compression == Jpeg || layout.compression == Png ||
        (os2 && layout.compression > Rle4))
        return {{}, 0, BitmapError::Unsupported};
    if (layout.compression > AlphaBitFields)
        return {{}, 0, BitmapError::BadHeader};
    layout.bottomUp = height > 0;
    layout.height = std::abs(height);
    if (layout.width <= 0 || layout.height <= 0 || !validBitCount(layout.bitCount))
        return {{}, 0, BitmapError::BadHeader};
    const bool runLength = layout.compression == Rle8 || layout.compression == Rle4;
    // Run-length data is accepted only bottom-up, and with the bit count that belongs to its
    // compression: 8 for Rle8, 4 for Rle4.
    if (runLength && (!layout.bottomUp || layout.bitCount != (layout.compression == Rle8 ? 8 : 4)))
        return {{}, 0, BitmapError::BadHeader};
    const bool masked = layout.compression == BitFields || layout.compression == AlphaBitFields;
    if (masked && layout.bitCount != 16 && layout.bitCount != 32)
        return {{}, 0, BitmapError::BadHeader};

    // From here on, at marks the end of what has been read. It never exceeds the size of the data,
    // which the subtractions below depend on.
    std::size_t at = size;
    if (masked) {
        const std::size_t maskCount = layout.compression == AlphaBitFields ? 4 : 3;
        std::uint32_t masks[4] = {0, 0, 0, 0};
        if (size >= kV2HeaderBytes) { // the masks are part of the header
            // Headers from 56 bytes up have a fourth mask, so alpha is read from them even under
            // plain BitFields.
            for (std::size_t k = 0; k < (size >= kV3HeaderBytes ? 4u : 3u); ++k)
                masks[k] = le32(dib, kInfoHeaderBytes + 4 * k);
        } else {
            if (dib.size() - at < 4 * maskCount)
                return {{}, 0, BitmapError::Truncated};
            for (std::size_t k = 0; k < maskCount; ++k)
                masks[k] = le32(dib, at + 4 * k);
            // Masks stored after the header push the colour table back; masks inside it do not.
            at += 4 * maskCount;
        }
        layout.red = Channel(masks[0]);
        layout.green = Channel(masks[1]);
        layout.blue = Channel(masks[2]);
        layout.alpha = Channel(masks[3]);
    } else if (layout.bitCount == 16) {
        // The default for 16 bits is five bits per colour, with the top bit ignored.
        layout.red = Channel(0x7C00);
        layout.green = Channel(0x03E0);
        layout.blue = Channel(0x001F);
    } else if (layout.bitCount == 32) {
        // The high byte of the pixel is not taken as alpha, so such a bitmap comes out opaque.
        layout.red = Channel(0xFF0000);
        layout.green = Channel(0xFF00);
        layout.blue = Channel(0xFF);
    }

    // The colour table: 2^bits entries for indexed bitmaps unless the header names fewer.
    const std::uint32_t used = (!core && size >= 36) ? le32(dib, 32) : 0;
    // The header can name up to 2^32 - 1 entries, and in 64 bits their number times the entry size
    // does not overflow.
    std::uint64_t entries = 0;
    if (layout.bitCount <= 8)
        entries = (used == 0 || used > (1u << layout.bitCount)) ? (1u << layout.bitCount) : used;
    else
        entries = used; // an optional table for palette devices: skipped
    // Index tables hold 16-bit values, and the 12-byte header goes with three-byte colours that
    // lack the fourth byte of the others.
    const std::size_t entryBytes = colours == DibColours::Indices ? 2 : (core ? 3 : 4);
    // A file whose pixels begin before the full table holds only the entries before them.
    if (tableLimit != std::string_view::npos && tableLimit >= at && layout.bitCount <= 8 &&
        entries * entryBytes > tableLimit - at)
        entries = (tableLimit - at) / entryBytes;
    if (entries * entryBytes > dib.size() - at) {
        // Some writers declare the full table and store fewer entries: take what is there.
        if (layout.bitCount > 8 || used != 0)
            return {{}, 0, BitmapError::Truncated};
        entries = (dib.size() - at) / entryBytes;
    }
    if (layout.bitCount <= 8) {
        layout.palette.reserve(std::size_t(entries));
        for (std::size_t k = 0; k < entries; ++k) {
            const std::size_t e = at + k * entryBytes;
            if (colours == DibColours::Indices) {
                // The indices refer to a palette that is not part of the data, so the low byte of
                // each one serves as a grey level.
                const std::uint32_t grey = le16(dib, e) & 0xFF;
                layout.palette.push_back(0xFF000000u | grey << 16 | grey << 8 | grey);
            } else {
                layout.palette.push_back(
                    0xFF000000u | std::uint32_t(std::uint8_t(dib[e + 2])) << 16 |
                    std::uint32_t(std::uint8_t(dib[e + 1])) << 8 | std::uint8_t(dib[e]));
            }
        }
    }
    // The checks above keep this within the data, so the callers can cut the pixels off at this
    // position.
    at += std::size_t(entries) * entryBytes;
    out.pixelsAt = at;
    return out;
}

BitmapRead readPixels(const Layout &layout, std::string_view pixels, std::size_t maxPixels)
{
    if (layout.compression == Rle8 || layout.compression == Rle4)
        return readRunLength(layout, pixels, maxPixels);
    return readUncompressed(layout, pixels, maxPixels);
}

} // namespace

BitmapRead readDib(std::string_view bytes, std::size_t maxPixels, DibColours colours)
{
    const Header header = readHeader(bytes, colours);
    if (header.error != BitmapError::None)
        return failed(header.error);
    return readPixels(header.layout, bytes.substr(header.pixelsAt), maxPixels);
}

BitmapRead readBitmapFile(std::string_view bytes, std::size_t maxPixels)
{
    if (bytes.size() < 2 || bytes.substr(0, 2) != "BM")
        return failed(BitmapError::NotABitmap);
    if (bytes.size() < kFileHeaderBytes)
        return failed(BitmapError::Truncated);
    const std::uint32_t offset = le32(bytes, 10);
    const std::string_view dib = bytes.substr(kFileHeaderBytes);
    // Offsets in the file count from its first byte, but the header data starts 14 bytes later,
    // hence the subtraction. An offset of 14 or less sets no limit on the table.
    const Header header =
        readHeader(dib, DibColours::Rgb,
                   offset > kFileHeaderBytes ? offset - kFileHeaderBytes : std::string_view::npos);
    if (header.error != BitmapError::None)
        return failed(header.error);
    // The pixels start where the file header says, unless that points into the header or
    // the colour table or past the end; then they follow the colour table.
    std::size_t pixelsAt = header.pixelsAt;
    // With a 40-byte header and 256 four-byte entries the pixels follow at 14 + 40 + 1024 = 1078.
    // An offset of 1070 is accepted too, because readHeader then cuts the table to 254 entries,
    // which end exactly there.
    if (offset >= kFileHeaderBytes + header.pixelsAt && offset < bytes.size())
        pixelsAt = offset - kFileHeaderBytes;
    return readPixels(header.layout, dib.substr(pixelsAt), maxPixels);
}

std::string_view bitmapErrorText(BitmapError error)
{
    switch (error) {
    case BitmapError::None: return "no error";
    case BitmapError::NotABitmap: return "the file is not a Windows bitmap";
    case BitmapError::Truncated: return "the bitmap is cut short";
    case BitmapError::Unsupported: return "the bitmap is compressed in a form that is not read";
    case BitmapError::BadHeader: return "the bitmap header is damaged";
    }
    // Reached only by a value that none of the cases lists.
    return "unknown error";
}

} // namespace dorvane
