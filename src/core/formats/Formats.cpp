/*
 * Answers format codes 1..5 with fixed captions and picture heights through three independent
 * switches that share no state; the captions are views of string literals, so they never dangle.
 */
#include "formats/Formats.h"

namespace dorvane {

std::string_view numberFormatCaption(int formatCode)
{
    switch (formatCode) {
    case 1: return "Currency     ";
    case 2: return "Fixed";
    case 3: return "Leading Zeros";
    case 4: return "Commas";
    case 5: return "Incremental";
    default: return {};
    }
}

std::string_view pictureFormatCaption(int formatCode)
{
    switch (formatCode) {
    case 1: return "Small Size   ";
    case 2: return "Medium-Small ";
    case 3: return "Medium       ";
    case 4: return "Medium-Large ";
    case 5: return "Large        ";
    default: return {};
    }
}

double pictureHeight(int formatCode)
{
    switch (formatCode) {
    case 1: return 0.5;
    case 2: return 1.25;
    case 3: return 2.0;
    case 4: return 3.0;
    case 5: return 4.0;
    // An unknown code gets the height of code 3.
    default: return 2.0;
    }
}

} // namespace dorvane
