/*
 * Picks the font and size for new prompts from what the platform reports, with a fallback for each
 * empty list.
 */
#include "PromptFont.h"

#include "layout/FontsAndColours.h"

#include <algorithm>

namespace dorvane {

std::string chooseDefaultFont(Platform &platform, const std::string &preference)
{
    const std::vector<std::string> fonts = platform.screenFonts();
    // A preference written with a foundry's suffix names the family without it.
    const std::string wanted = familyWithoutFoundry(preference);
    if (fonts.empty())
        return wanted.empty() ? std::string("Arial") : wanted;
    // A wanted name must match a listed font exactly; the scalable text font is looked for only
    // without a preference.
    const auto chosen =
        wanted.empty()
            ? std::find_if(fonts.begin(), fonts.end(),
                           [&](const std::string &f) { return platform.isScalableTextFont(f); })
            : std::find(fonts.begin(), fonts.end(), wanted);
    return chosen != fonts.end() ? *chosen : fonts.front();
}

std::vector<float> availableSizes(Platform &platform, const std::string &family)
{
    std::vector<float> sizes;
    for (float size : kFontSizes) {
        const float real = platform.realFontSize(family, size);
        // Comparing with the last kept size is enough for neighbours: if 8, 9 and 10 read back as
        // 8, 8 and 10, the list is 8, 10.
        if (sizes.empty() || real != sizes.back())
            sizes.push_back(real);
    }
    return sizes;
}

float startingSize(const std::vector<float> &sizes)
{
    if (sizes.empty())
        return 10.0f;
    // Fifteen sizes give index 3, the fourth; two sizes give index 1, the last.
    return sizes[std::min<std::size_t>(3, sizes.size() - 1)];
}

} // namespace dorvane
