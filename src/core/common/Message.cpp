/*
 * Fills a translation key in one left-to-right pass, so a placeholder inside an inserted argument
 * stays as text.
 */
#include "common/Message.h"

namespace dorvane {

std::string withArguments(std::string_view key, const std::vector<std::string> &args)
{
    std::string text;
    text.reserve(key.size());
    for (std::size_t k = 0; k < key.size(); ++k) {
        if (key[k] == '%' && k + 1 < key.size() && key[k + 1] >= '1' && key[k + 1] <= '9') {
            const auto index = static_cast<std::size_t>(key[k + 1] - '1');
            // With two arguments, %3 stays as written; %10 reads as %1 followed by "0".
            if (index < args.size()) {
                text += args[index];
                ++k;
                continue;
            }
        }
        text += key[k];
    }
    return text;
}

} // namespace dorvane
