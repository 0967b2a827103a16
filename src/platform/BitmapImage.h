#pragma once

#include "pictures/Bitmap.h"

#include <QImage>

namespace dorvane {

/// A decoded bitmap as an image of its pixels; with an alpha channel only when it has one.
QImage toQImage(const DecodedBitmap &bitmap);

} // namespace dorvane
