/*
 * Builds the date conventions from the C library's locale where langinfo.h exists, and from fixed
 * English defaults elsewhere. Texts are fetched one by one, converted to the program's character
 * set, and handed to fromShortDate, which derives the rest. The answers follow the locale in force
 * at the call, so setlocale has to run first or the "C" locale is what gets read.
 */
#include "formats/Formats.h"

#include "common/Charset.h"

#include <array>
#include <cstring>
#include <string>

#if __has_include(<langinfo.h>)
#include <langinfo.h>
#define DORVANE_HAVE_LANGINFO 1
#endif

namespace dorvane {

namespace {

#ifdef DORVANE_HAVE_LANGINFO
// Locale texts arrive in the locale's character set; the program works in Windows-1252.
std::string localeText(nl_item item, bool utf8)
{
    const char *text = nl_langinfo(item);
    if (text == nullptr)
        return {};
    return utf8 ? utf8ToCp1252(text).text : std::string(text);
}
#endif

} // namespace

DateConventions DateConventions::fromSystem()
{
    DateConventions conventions;
#ifdef DORVANE_HAVE_LANGINFO
    const char *codeset = nl_langinfo(CODESET);
    // Settled before the next nl_langinfo call, which may overwrite the string codeset points to.
    // Any other codeset name leaves the texts' bytes unconverted.
    const bool utf8 = codeset != nullptr &&
                      (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
    std::string pattern = localeText(D_FMT, utf8);
    if (pattern.empty())
        pattern = "%m/%d/%y";
    static constexpr std::array<nl_item, 12> fullItems{MON_1, MON_2, MON_3, MON_4,  MON_5,  MON_6,
                                                       MON_7, MON_8, MON_9, MON_10, MON_11, MON_12};
    static constexpr std::array<nl_item, 12> shortItems{ABMON_1, ABMON_2,  ABMON_3,  ABMON_4,
                                                        ABMON_5, ABMON_6,  ABMON_7,  ABMON_8,
                                                        ABMON_9, ABMON_10, ABMON_11, ABMON_12};
    // Starting from the defaults means a month the locale leaves empty keeps its English name.
    std::array<std::string, 12> names = conventions.monthNames;
    std::array<std::string, 12> abbreviations = conventions.monthAbbreviations;
    for (std::size_t i = 0; i < 12; ++i) {
        if (std::string name = localeText(fullItems[i], utf8); !name.empty())
            names[i] = std::move(name);
        if (std::string name = localeText(shortItems[i], utf8); !name.empty())
            abbreviations[i] = std::move(name);
    }
    return fromShortDate(pattern, names, abbreviations);
#else
    return fromShortDate("%m/%d/%y", conventions.monthNames, conventions.monthAbbreviations);
#endif
}

} // namespace dorvane
