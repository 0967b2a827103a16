/*
 * Measures the contrast of two colours and shifts a colour towards white or black until it can be
 * read on a background. Transparency plays no part in the measurement.
 */
#include "Contrast.h"

#include <algorithm>
#include <cmath>

namespace dorvane {

namespace {

// Undoes the gamma curve of an sRGB channel between 0 and 1; 0.5 becomes about 0.214.
double linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double luminance(const QColor &colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) +
           0.0722 * linear(rgb.blueF());
}

QColor mixed(const QColor &from, const QColor &to, double share)
{
    const auto mix = [share](double a, double b) { return a + (b - a) * share; };
    const QColor a = from.toRgb();
    const QColor b = to.toRgb();
    return QColor::fromRgbF(float(mix(a.redF(), b.redF())), float(mix(a.greenF(), b.greenF())),
                            float(mix(a.blueF(), b.blueF())), a.alphaF());
}

} // namespace

double contrastRatio(const QColor &a, const QColor &b)
{
    const double first = luminance(a);
    const double second = luminance(b);
    // Larger over smaller makes the order of the arguments irrelevant, and 0.05 keeps the divisor
    // above zero: white and black give 1.05 / 0.05 = 21.
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QColor readableOn(const QColor &colour, const QColor &background, double least)
{
    if (contrastRatio(colour, background) >= least)
        return colour;
    // Towards whichever end stands further from the background.
    const QColor end = contrastRatio(Qt::white, background) >= contrastRatio(Qt::black, background)
                           ? QColor(Qt::white)
                           : QColor(Qt::black);
    // Steps of 5 percent, the last being the end colour itself. The better end always reaches
    // about 4.58, so the default of 4.5 can be met; a higher demand may fall through to the end
    // colour.
    for (int step = 1; step <= 20; ++step) {
        const QColor candidate = mixed(colour, end, step / 20.0);
        if (contrastRatio(candidate, background) >= least)
            return candidate;
    }
    return end;
}

} // namespace dorvane
