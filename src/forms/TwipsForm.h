#pragma once

#include <QColor>

class QWidget;

namespace dorvane {

/// The grey behind the dialogs that are laid out in twips.
QColor formGrey();

/// Gives a dialog the grey window and the bold 8.25-point "MS Sans Serif" of those dialogs.
void applyFormLook(QWidget &form);

/// Twips in whole pixels on the widget's screen (the standard resolution when it has none).
int formPixels(const QWidget &widget, int twips);

/// Sets a widget's geometry from a position and size in twips on its form's screen.
void placeInTwips(const QWidget &form, QWidget *widget, int left, int top, int width, int height);

} // namespace dorvane
