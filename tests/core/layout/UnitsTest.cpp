/*
 * Checks the conversions between twips, inches and pixels, plus the page width limit. The expected
 * figures rest on 1440 twips to the inch, so 15 twips a pixel means 96 dots an inch.
 */
#include "layout/Units.h"

#include <gtest/gtest.h>

namespace dorvane {
namespace {

TEST(UnitsTest, FifteenTwipsMakeOnePixelAtStandardDpi)
{
    EXPECT_DOUBLE_EQ(twipsToPixels(15, STANDARD_DPI), 1.0);
    EXPECT_DOUBLE_EQ(pixelsToTwips(1, STANDARD_DPI), 15.0);
    EXPECT_EQ(roundedTwips(1280, STANDARD_DPI), 19200);
    EXPECT_EQ(roundedPixels(12000, STANDARD_DPI), 800);
}

TEST(UnitsTest, ConvertsInchesAtOtherDpi)
{
    EXPECT_DOUBLE_EQ(twipsToInches(1440), 1.0);
    EXPECT_DOUBLE_EQ(inchesToTwips(10.5), 15120.0);
    EXPECT_DOUBLE_EQ(inchesToPixels(8.5, 144.0), 1224.0);
    EXPECT_DOUBLE_EQ(pixelsToInches(1224.0, 144.0), 8.5);
    EXPECT_EQ(roundedTwips(1920, 144.0), 19200);
}

TEST(UnitsTest, NoDpiGivesNoLength)
{
    EXPECT_DOUBLE_EQ(pixelsToTwips(100, 0.0), 0.0);
    EXPECT_DOUBLE_EQ(pixelsToInches(100, -96.0), 0.0);
}

TEST(UnitsTest, PageWidthLimitFollowsTheScreenWidth)
{
    // The step lies just above 11000: that value still gives 6.5, and 11001 already gives 8.5.
    EXPECT_DOUBLE_EQ(pageWidthLimit(11000), 6.5);
    EXPECT_DOUBLE_EQ(pageWidthLimit(9600), 6.5);
    EXPECT_DOUBLE_EQ(pageWidthLimit(11001), 8.5);
    EXPECT_DOUBLE_EQ(pageWidthLimit(28800), 8.5);
}

} // namespace
} // namespace dorvane
