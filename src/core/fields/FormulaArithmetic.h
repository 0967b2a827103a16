#pragma once

#include "formats/Formats.h"

#include <string>

// The display arithmetic of formula results: what an arithmetic line's value shows in its
// field's number format, written as fifteen significant digits would show it.

namespace dorvane {

/// Writes into text (its storage kept) what an arithmetic result shows in a field's format;
/// formatter is that format prepared.
void writeArithmeticText(std::string &text, const NumberFormatter &formatter, int format,
                         int digits, double value);

} // namespace dorvane
