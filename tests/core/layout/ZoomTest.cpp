/*
 * Checks zoom percentages: stepping stops at 50 and 300, and odd stored values are mapped onto a
 * step.
 */
#include "layout/Zoom.h"

#include <gtest/gtest.h>

using namespace dorvane;

TEST(Zoom, StepsRunFromHalfToThreeTimesTheActualSize)
{
    int zoom = kActualSize;
    for (int k = 0; k < 20; ++k)
        zoom = zoomIn(zoom);
    EXPECT_EQ(zoom, 300);
    for (int k = 0; k < 20; ++k)
        zoom = zoomOut(zoom);
    EXPECT_EQ(zoom, 50);
    EXPECT_EQ(zoomIn(100), 110);
    EXPECT_EQ(zoomOut(100), 90);
}

TEST(Zoom, OddStoredValuesBecomeTheNearestStep)
{
    EXPECT_EQ(validZoom(0), 100);
    EXPECT_EQ(validZoom(-5), 100);
    EXPECT_EQ(validZoom(123), 125);
    EXPECT_EQ(validZoom(100000), 300);
    EXPECT_EQ(validZoom(1), 50);
    // The value is snapped first: 123 becomes 125, whose next step up is 150.
    EXPECT_EQ(zoomIn(123), 150);
    EXPECT_EQ(zoomOut(123), 110);
}
