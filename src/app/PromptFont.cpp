#include "PromptFont.h"

#include <algorithm>

namespace dorvane {

std::string chooseDefaultFont(Platform &platform, const std::string &preference)
{
    const std::vector<std::string> fonts = platform.screenFonts();
    if (fonts.empty())
        return preference.empty() ? std::string("Arial") : preference;
    const auto chosen =
        preference.empty()
            ? std::find_if(fonts.begin(), fonts.end(),
                           [&](const std::string &f) { return platform.isScalableTextFont(f); })
            : std::find(fonts.begin(), fonts.end(), preference);
    return chosen != fonts.end() ? *chosen : fonts.front();
}

std::vector<float> availableSizes(Platform &platform, const std::string &family)
{
    std::vector<float> sizes;
    for (float size : kFontSizes) {
        const float real = platform.realFontSize(family, size);
        if (sizes.empty() || real != sizes.back())
            sizes.push_back(real);
    }
    return sizes;
}

float startingSize(const std::vector<float> &sizes)
{
    if (sizes.empty())
        return 10.0f;
    return sizes[std::min<std::size_t>(3, sizes.size() - 1)];
}

} // namespace dorvane
