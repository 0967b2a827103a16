#pragma once

namespace dorvane {

/// Twips in one inch: window geometry is measured in twips, the page in inches.
inline constexpr int TWIPS_PER_INCH = 1440;
/// The logical DPI at which one pixel is 15 twips.
inline constexpr double STANDARD_DPI = 96.0;
/// Screens wider than this many twips are wide screens.
inline constexpr int WIDE_SCREEN_TWIPS = 11000;
/// The page width limit on a wide screen, in inches.
inline constexpr double WIDE_PAGE_WIDTH_LIMIT = 8.5;
/// The page width limit on other screens, in inches.
inline constexpr double NARROW_PAGE_WIDTH_LIMIT = 6.5;

/// Inches of a length in twips.
constexpr double twipsToInches(double twips)
{
    return twips / TWIPS_PER_INCH;
}

/// Twips of a length in inches.
constexpr double inchesToTwips(double inches)
{
    return inches * TWIPS_PER_INCH;
}

/// Pixels of a length in inches at a logical DPI.
constexpr double inchesToPixels(double inches, double dpi)
{
    return inches * dpi;
}

/// Inches of a length in pixels at a logical DPI (0 for a DPI that is not positive).
constexpr double pixelsToInches(double pixels, double dpi)
{
    return dpi > 0 ? pixels / dpi : 0.0;
}

/// Pixels of a length in twips at a logical DPI (15 twips per pixel at 96 DPI).
constexpr double twipsToPixels(double twips, double dpi)
{
    return twips * dpi / TWIPS_PER_INCH;
}

/// Twips of a length in pixels at a logical DPI (0 for a DPI that is not positive).
constexpr double pixelsToTwips(double pixels, double dpi)
{
    return dpi > 0 ? pixels * TWIPS_PER_INCH / dpi : 0.0;
}

/// Twips of a whole number of pixels, rounded to whole twips.
int roundedTwips(int pixels, double dpi);

/// Pixels of a whole number of twips, rounded to whole pixels.
int roundedPixels(int twips, double dpi);

/// True for a screen wider than 11000 twips.
constexpr bool isWideScreen(int screenWidthTwips)
{
    return screenWidthTwips > WIDE_SCREEN_TWIPS;
}

/// The widest the page may be on a screen of this width, in inches.
constexpr double pageWidthLimit(int screenWidthTwips)
{
    return isWideScreen(screenWidthTwips) ? WIDE_PAGE_WIDTH_LIMIT : NARROW_PAGE_WIDTH_LIMIT;
}

} // namespace dorvane
