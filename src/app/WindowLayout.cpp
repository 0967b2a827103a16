/*
 * Works out window and page geometry as plain arithmetic on the values passed in, with no state
 * shared between calls. The two screen functions count in twips and confine a window to the part
 * of the screen windows may take, or to the whole screen when that part has no positive size. The
 * layout function counts in inches and divides the inside of a window among page, viewport, strip
 * and scroll bar.
 */
#include "WindowLayout.h"

#include <algorithm>

namespace dorvane {

StartupGeometry startupGeometry(const ScreenInfo &screen, int frameWidthTwips, int frameHeightTwips)
{
    StartupGeometry geometry;
    if (isWideScreen(screen.widthTwips)) {
        geometry.widthTwips = 12000;
        geometry.heightTwips = 9000;
        geometry.pageWidthLimit = WIDE_PAGE_WIDTH_LIMIT;
    }
    const bool part = screen.availableWidthTwips > 0 && screen.availableHeightTwips > 0;
    const int left = part ? screen.availableLeftTwips : 0;
    const int top = part ? screen.availableTopTwips : 0;
    const int width = part ? screen.availableWidthTwips : screen.widthTwips;
    const int height = part ? screen.availableHeightTwips : screen.heightTwips;
    // The minimum is applied last, so it wins over the screen: with 6000 twips available and a
    // frame of 120, 5880 becomes 6220. The centring offset is then negative, and its max with 0
    // keeps the left edge on the screen.
    geometry.widthTwips =
        std::max(kMinimumWindowWidthTwips, std::min(geometry.widthTwips, width - frameWidthTwips));
    geometry.heightTwips = std::max(kMinimumWindowHeightTwips,
                                    std::min(geometry.heightTwips, height - frameHeightTwips));
    geometry.leftTwips = left + std::max(0, (width - geometry.widthTwips - frameWidthTwips) / 2);
    geometry.topTwips = top + std::max(0, (height - geometry.heightTwips - frameHeightTwips) / 2);
    return geometry;
}

WindowPlace keptOnScreen(const ScreenInfo &screen, WindowPlace wanted, int frameWidthTwips,
                         int frameHeightTwips)
{
    const bool part = screen.availableWidthTwips > 0 && screen.availableHeightTwips > 0;
    const int left = part ? screen.availableLeftTwips : 0;
    const int top = part ? screen.availableTopTwips : 0;
    const int width = part ? screen.availableWidthTwips : screen.widthTwips;
    const int height = part ? screen.availableHeightTwips : screen.heightTwips;
    WindowPlace kept;
    kept.widthTwips = std::max(1, std::min(wanted.widthTwips, width - frameWidthTwips));
    kept.heightTwips = std::max(1, std::min(wanted.heightTwips, height - frameHeightTwips));
    // std::clamp needs an upper bound no lower than its lower one, hence the inner max. With 15000
    // twips from 0, a frame of 120 and a window of 6000 wanted at 12000, the bound is 8880 and the
    // window moves there.
    kept.leftTwips = std::clamp(wanted.leftTwips, left,
                                std::max(left, left + width - kept.widthTwips - frameWidthTwips));
    kept.topTwips = std::clamp(wanted.topTwips, top,
                               std::max(top, top + height - kept.heightTwips - frameHeightTwips));
    return kept;
}

WindowLayout layoutWindow(double insideWidth, double insideHeight, double pageWidthLimit,
                          double pageScale)
{
    WindowLayout layout;
    if (insideWidth < 4.5)
        layout.windowWidthTwips = kMinimumWindowWidthTwips;
    if (insideHeight < 2.0)
        layout.windowHeightTwips = kMinimumWindowHeightTwips;
    const double room = std::max(0.0, insideWidth - 0.2);
    layout.pageWidth = std::min(room, pageWidthLimit);
    layout.viewportWidth = layout.pageWidth;
    // At the actual size, or with a scale of 0 or less, the viewport stays at the left edge. With
    // a room of 8 and a page of 8, scale 0.5 gives a viewport 4 wide at 2; scale 2 is cut to 8 at
    // 0.
    if (pageScale > 0 && pageScale != 1.0) {
        layout.viewportWidth = std::min(room, layout.pageWidth * pageScale);
        layout.viewportLeft = (room - layout.viewportWidth) / 2;
    }
    layout.viewportHeight = std::max(0.0, insideHeight - 0.37);
    layout.stripWidth = std::max(0.0, insideWidth - 0.02);
    layout.scrollBarLeft = layout.viewportLeft + layout.viewportWidth;
    return layout;
}

} // namespace dorvane
