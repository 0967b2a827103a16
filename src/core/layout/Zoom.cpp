/*
 * Maps a percentage to a zoom step and finds its neighbours, relying on ascending steps.
 */
#include "layout/Zoom.h"

#include <algorithm>
#include <cstdlib>

namespace dorvane {

int validZoom(int percent)
{
    if (percent <= 0)
        return kActualSize;
    // A tie goes to the lower step: 105 gives 100.
    return *std::min_element(kZoomSteps.begin(), kZoomSteps.end(), [&](int a, int b) {
        return std::abs(a - percent) < std::abs(b - percent);
    });
}

int zoomIn(int percent)
{
    // Starts from the nearest step: 120 counts as 125, giving 150.
    const int current = validZoom(percent);
    const auto next = std::upper_bound(kZoomSteps.begin(), kZoomSteps.end(), current);
    return next == kZoomSteps.end() ? kZoomSteps.back() : *next;
}

int zoomOut(int percent)
{
    const int current = validZoom(percent);
    const auto at = std::lower_bound(kZoomSteps.begin(), kZoomSteps.end(), current);
    return at == kZoomSteps.begin() ? kZoomSteps.front() : *(at - 1);
}

} // namespace dorvane
