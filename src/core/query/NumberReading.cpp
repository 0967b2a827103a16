#include "query/NumberReading.h"

#include "document/NumberText.h"

#include <array>

namespace dorvane {

double readFieldNumber(std::string_view text)
{
    // The cleaning of fieldTextToNumber, into a buffer on the stack.
    std::array<char, 64> cleaned;
    if (text.size() > cleaned.size())
        return fieldTextToNumber(text);
    std::size_t pos = text.find_first_not_of(' ');
    if (pos == std::string_view::npos)
        return 0.0;
    std::size_t size = 0;
    // A sign may stand before the "$", as negative currency values are shown ("-$1,234.56").
    if (pos + 1 < text.size() && (text[pos] == '-' || text[pos] == '+') && text[pos + 1] == '$') {
        cleaned[size++] = text[pos];
        pos += 2;
    } else if (text[pos] == '$') {
        ++pos;
    }
    for (; pos < text.size(); ++pos) {
        if (text[pos] != ',')
            cleaned[size++] = text[pos];
    }
    return textToNumber(std::string_view(cleaned.data(), size));
}

} // namespace dorvane
