#pragma once

#include "document/Document.h"

#include <QColor>
#include <QFont>
#include <QWidget>

namespace dorvane {

/// A colour of the document as Qt's colour.
QColor toQColor(Colour colour);
/// A font of the document as Qt's font; on the page its size follows the zoom (scale).
QFont toQFont(const FontSpec &font, double scale = 1.0);

/// Gives a widget a style sheet unless it has that one already: setting a style sheet makes
/// Qt restyle the widget and its children even when the text is the same, which costs far
/// more than showing a record when a whole page of fields is shown again.
inline void setStyleSheetIfChanged(QWidget &widget, const QString &styleSheet)
{
    if (widget.styleSheet() != styleSheet)
        widget.setStyleSheet(styleSheet);
}

/// Gives a widget a font unless it has that one set already: even the same font makes Qt
/// resolve it against the parent's and tell the widget's children again.
inline void setFontIfChanged(QWidget &widget, const QFont &font)
{
    const QFont &current = widget.font();
    if (!widget.testAttribute(Qt::WA_SetFont) || current != font ||
        current.resolveMask() != font.resolveMask())
        widget.setFont(font);
}

} // namespace dorvane
