// Feeds arbitrary bytes to the bitmap reader, as a file and as a metafile's bitmap. Whatever
// the bytes, it must give a whole bitmap of no more pixels than allowed, or an error and none.
#include "pictures/Bitmap.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

constexpr std::size_t kMostPixels = 1u << 16;

void check(const dorvane::BitmapRead &read)
{
    if (read.bitmap.has_value() != (read.error == dorvane::BitmapError::None))
        std::abort();
    if (!read.bitmap)
        return;
    const dorvane::DecodedBitmap &bitmap = *read.bitmap;
    if (bitmap.width <= 0 || bitmap.height <= 0 || bitmap.width > bitmap.fullWidth ||
        bitmap.height > bitmap.fullHeight ||
        std::size_t(bitmap.width) * std::size_t(bitmap.height) > kMostPixels ||
        bitmap.pixels.size() != std::size_t(bitmap.width) * std::size_t(bitmap.height))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    check(dorvane::readBitmapFile(bytes, kMostPixels));
    check(dorvane::readDib(bytes, kMostPixels, dorvane::DibColours::Rgb));
    check(dorvane::readDib(bytes, kMostPixels, dorvane::DibColours::Indices));
    return 0;
}
