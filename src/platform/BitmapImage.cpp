/*
 * Copies a decoded bitmap into a QImage of the same size, row by row at the image's own stride; a
 * null image comes back when none can be made.
 */
#include "BitmapImage.h"

#include <cstring>

namespace dorvane {

QImage toQImage(const DecodedBitmap &bitmap)
{
    QImage image(bitmap.width, bitmap.height,
                 bitmap.hasAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull())
        return {};
    const std::size_t rowBytes = std::size_t(bitmap.width) * sizeof(std::uint32_t);
    for (int y = 0; y < bitmap.height; ++y)
        std::memcpy(image.scanLine(y),
                    bitmap.pixels.data() + std::size_t(y) * std::size_t(bitmap.width), rowBytes);
    return image;
}

} // namespace dorvane
