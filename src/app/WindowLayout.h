#pragma once

#include "Platform.h"
#include "layout/Units.h"

#include <optional>

namespace dorvane {

/// Height of the design page in inches.
inline constexpr double kPageHeight = 10.5;
/// Top of the viewport below the tool strip, in twips.
inline constexpr int kViewportTopTwips = 540;
/// The smallest window the layout keeps, in twips.
inline constexpr int kMinimumWindowWidthTwips = 6220;
inline constexpr int kMinimumWindowHeightTwips = 3500;

/// Start-up size of the main window and the page width limit that goes with the screen.
struct StartupGeometry
{
    int widthTwips = 9600;
    int heightTwips = 7200;
    int leftTwips = 0;
    int topTwips = 0;
    double pageWidthLimit = NARROW_PAGE_WIDTH_LIMIT;
};

/// The window size for a screen, centred on the part of it windows may take. The window with
/// its frame (of the given width and height beyond the window's own) fits that part: the
/// window is made smaller where it must, never below the least window size.
StartupGeometry startupGeometry(const ScreenInfo &screen, int frameWidthTwips = 0,
                                int frameHeightTwips = 0);

/// A window's place (of its frame) and size (of the window itself), in twips.
struct WindowPlace
{
    int leftTwips = 0;
    int topTwips = 0;
    int widthTwips = 0;
    int heightTwips = 0;
};

/// The place and size kept within the part of the screen windows may take, with room for the
/// window's frame: smaller where it does not fit, moved where it would stand out.
WindowPlace keptOnScreen(const ScreenInfo &screen, WindowPlace wanted, int frameWidthTwips = 0,
                         int frameHeightTwips = 0);

/// Where the layout puts the viewport, page, tool strip and page scroll bar, in inches.
struct WindowLayout
{
    std::optional<int> windowWidthTwips;  ///< set when the window is too narrow
    std::optional<int> windowHeightTwips; ///< set when the window is too low
    double viewportLeft = 0;              ///< screen inches; off the left edge only when zoomed out
    double viewportWidth = 0;             ///< screen inches
    double viewportHeight = 0;
    double pageWidth = 0; ///< page inches: the width of the page at the actual size
    double pageHeight = kPageHeight;
    double stripWidth = 0;
    double scrollBarLeft = 0; ///< left edge of the page scroll bar: the right edge of the viewport
};

/// The layout of a window of the given inside size (inches) with the page at a zoom (1 at the
/// actual size). Zoomed in, the viewport takes as much of the window's width as the page needs;
/// zoomed out, it is as wide as the page and centred in the window.
WindowLayout layoutWindow(double insideWidth, double insideHeight, double pageWidthLimit,
                          double pageScale = 1.0);

} // namespace dorvane
