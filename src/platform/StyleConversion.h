#pragma once

#include "document/Document.h"

#include <QColor>
#include <QFont>

namespace dorvane {

/// A colour of the document as Qt's colour.
QColor toQColor(Colour colour);
/// A font of the document as Qt's font; on the page its size follows the zoom (scale).
QFont toQFont(const FontSpec &font, double scale = 1.0);

} // namespace dorvane
