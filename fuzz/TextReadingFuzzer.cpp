// Feeds arbitrary texts to the readers of dates and numbers that every record pass uses, and
// holds their shortcuts to the long way round: the date reader to the same reader without its
// shortcuts, under conventions the first byte chooses, and the reading of field numbers to the
// number of the text with its money marks removed, bit for bit.
#include "formats/DateReader.h"
#include "formats/NumberText.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// Leading spaces skipped, one "$" removed (also after a sign), every "," removed.
double readCleaned(std::string_view text)
{
    std::size_t pos = text.find_first_not_of(' ');
    if (pos == std::string_view::npos)
        return dorvane::textToNumber("");
    std::string cleaned;
    if (pos + 1 < text.size() && (text[pos] == '-' || text[pos] == '+') && text[pos + 1] == '$') {
        cleaned += text[pos];
        pos += 2;
    } else if (text[pos] == '$') {
        ++pos;
    }
    for (; pos < text.size(); ++pos) {
        if (text[pos] != ',')
            cleaned += text[pos];
    }
    return dorvane::textToNumber(cleaned);
}

// The conventions one byte stands for: the date order, the separator, and whether the month
// names are odd ones (beginning with a delimiter, holding a digit, empty, sharing their start).
dorvane::DateConventions conventionsOf(unsigned char choice)
{
    dorvane::DateConventions conventions;
    conventions.order = choice % 4;
    static constexpr char kSeparators[] = {'/', '.', '-', '\0', '#', '1', ' ', 'A'};
    conventions.separator = kSeparators[(choice / 4) % 8];
    if (choice >= 128) {
        conventions.monthNames[0] = " -Jan Uar ";
        conventions.monthNames[1] = "Ma";
        conventions.monthNames[2] = "M\xC4rz";
        conventions.monthAbbreviations[1] = "";
        conventions.monthAbbreviations[4] = "Mai";
        conventions.monthAbbreviations[5] = "1st";
    }
    return conventions;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view text(reinterpret_cast<const char *>(data) + 1, size - 1);
    const dorvane::DateReader reader(conventionsOf(data[0]));
    if (reader.read(text) != reader.readWithoutShortcuts(text))
        std::abort();
    const double number = dorvane::fieldTextToNumber(text);
    if (std::bit_cast<std::uint64_t>(number) != std::bit_cast<std::uint64_t>(readCleaned(text)))
        std::abort();
    return 0;
}
