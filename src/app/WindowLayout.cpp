#include "WindowLayout.h"

#include <algorithm>

namespace dorvane {

StartupGeometry startupGeometry(const ScreenInfo &screen)
{
    StartupGeometry geometry;
    if (isWideScreen(screen.widthTwips)) {
        geometry.widthTwips = 12000;
        geometry.heightTwips = 9000;
        geometry.pageWidthLimit = WIDE_PAGE_WIDTH_LIMIT;
    }
    geometry.leftTwips = std::max(0, (screen.widthTwips - geometry.widthTwips) / 2);
    geometry.topTwips = std::max(0, (screen.heightTwips - geometry.heightTwips) / 2);
    return geometry;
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
