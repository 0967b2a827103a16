#pragma once

#include "layout/Units.h"

#include <cmath>

namespace dorvane {

/// Converts the window's twips and the page's inches to whole pixels of one screen.
class ScreenUnits
{
public:
    explicit ScreenUnits(double logicalDpi = STANDARD_DPI)
        : m_dpi(logicalDpi > 0 ? logicalDpi : STANDARD_DPI)
    {
    }

    double dpi() const { return m_dpi; }
    int twipsToPixels(double twips) const
    {
        return int(std::lround(dorvane::twipsToPixels(twips, m_dpi)));
    }
    int inchesToPixels(double inches) const
    {
        return int(std::lround(dorvane::inchesToPixels(inches, m_dpi)));
    }
    double pixelsToInches(double pixels) const { return dorvane::pixelsToInches(pixels, m_dpi); }

private:
    double m_dpi;
};

} // namespace dorvane
