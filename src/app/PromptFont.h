#pragma once

#include "Platform.h"

#include <array>
#include <string>
#include <vector>

namespace dorvane {

/// The point sizes the fonts dialog offers.
inline constexpr std::array<float, 15> kFontSizes = {8,  9,  10, 11, 12, 14, 16, 18,
                                                     21, 24, 28, 36, 48, 72, 144};

/// The font new prompts start with: with no preference the first scalable text font of the
/// screen, else the screen font of that name; the first font of the list when none qualifies.
std::string chooseDefaultFont(Platform &platform, const std::string &preference);

/// The sizes a font really takes: each listed size as read back from the font, kept when it
/// differs from the previous size kept.
std::vector<float> availableSizes(Platform &platform, const std::string &family);

/// The size a new prompt takes: the fourth available size (the last when there are fewer).
float startingSize(const std::vector<float> &sizes);

} // namespace dorvane
