#pragma once

#include <QColor>

namespace dorvane {

/// The contrast ratio of two colours, from 1 (the same) to 21 (black on white), by their
/// relative luminance as the accessibility guidelines measure it.
double contrastRatio(const QColor &a, const QColor &b);

/// The colour itself when it stands out at least `least` : 1 against the background;
/// otherwise the nearest mix of it with white (on a dark background) or black (on a light
/// one) that does.
QColor readableOn(const QColor &colour, const QColor &background, double least = 4.5);

} // namespace dorvane
