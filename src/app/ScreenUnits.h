#pragma once

#include <cmath>

namespace dorvane {

/// Converts the window's twips and the page's inches to pixels of a screen's logical DPI.
class ScreenUnits
{
public:
    explicit ScreenUnits(double logicalDpi = 96.0)
        : m_dpi(logicalDpi > 0 ? logicalDpi : 96.0)
    {
    }

    double dpi() const { return m_dpi; }
    int twipsToPixels(double twips) const { return int(std::lround(twips * m_dpi / 1440.0)); }
    double pixelsToTwips(double pixels) const { return pixels * 1440.0 / m_dpi; }
    int inchesToPixels(double inches) const { return int(std::lround(inches * m_dpi)); }
    double pixelsToInches(double pixels) const { return pixels / m_dpi; }

private:
    double m_dpi;
};

} // namespace dorvane
