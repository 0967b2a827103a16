/*
 * Turns the document's colours and fonts into Qt's.
 */
#include "StyleConversion.h"

#include "TextConversion.h"

namespace dorvane {

QColor toQColor(Colour colour)
{
    // Red is the low byte: 0x0000FF is red, 0xFF0000 blue.
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

QFont toQFont(const FontSpec &spec, double scale)
{
    QFont font(fromCp1252(spec.name));
    // A size of zero or less counts as 10 points.
    font.setPointSizeF((spec.size > 0 ? spec.size : 10.0) * scale);
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    return font;
}

} // namespace dorvane
