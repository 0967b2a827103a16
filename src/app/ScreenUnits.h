#pragma once

#include "layout/Units.h"

#include <cmath>
#include <memory>

namespace dorvane {

/// Converts the window's twips and the page's inches to whole pixels of one screen. The units of
/// the page also carry its zoom: every copy taken from pageUnits() shares one scale, so that
/// the page, its editors and the designer's drags all change with a single setPageScale().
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
        return int(std::lround(dorvane::inchesToPixels(inches, scaledDpi())));
    }
    double pixelsToInches(double pixels) const
    {
        return dorvane::pixelsToInches(pixels, scaledDpi());
    }

    /// Units of the same screen whose inches follow a page scale shared by all their copies.
    ScreenUnits pageUnits() const
    {
        ScreenUnits page(m_dpi);
        page.m_scale = std::make_shared<double>(1.0);
        return page;
    }
    /// The same screen without the page scale: for the window's own controls.
    ScreenUnits screenUnits() const { return ScreenUnits(m_dpi); }
    /// The page scale (1 at the actual size).
    double pageScale() const { return m_scale ? *m_scale : 1.0; }
    /// Changes the scale of every copy of these page units; no effect on plain units.
    void setPageScale(double scale) const
    {
        if (m_scale && scale > 0)
            *m_scale = scale;
    }

private:
    double scaledDpi() const { return m_dpi * pageScale(); }

    double m_dpi;
    std::shared_ptr<double> m_scale; ///< shared by the copies of page units; null for plain ones
};

} // namespace dorvane
