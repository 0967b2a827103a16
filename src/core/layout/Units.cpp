/*
 * Rounds twip and pixel conversions, halves away from zero: 7.5 twips become 8.
 */
#include "layout/Units.h"

#include <cmath>

namespace dorvane {

int roundedTwips(int pixels, double dpi)
{
    return static_cast<int>(std::lround(pixelsToTwips(pixels, dpi)));
}

int roundedPixels(int twips, double dpi)
{
    return static_cast<int>(std::lround(twipsToPixels(twips, dpi)));
}

} // namespace dorvane
