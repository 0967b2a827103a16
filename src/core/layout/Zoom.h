#pragma once

#include <array>

namespace dorvane {

/// The zoom steps of the page, in percent of its actual size.
inline constexpr std::array<int, 12> kZoomSteps = {50,  67,  75,  90,  100, 110,
                                                   125, 150, 175, 200, 250, 300};
/// The actual size.
inline constexpr int kActualSize = 100;

/// The zoom a stored or odd value stands for: the nearest step (the actual size for values
/// that are no zoom at all).
int validZoom(int percent);
/// The next step up from a zoom (300 stays).
int zoomIn(int percent);
/// The next step down from a zoom (50 stays).
int zoomOut(int percent);

} // namespace dorvane
