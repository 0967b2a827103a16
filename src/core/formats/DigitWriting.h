#pragma once

#include "formats/Formats.h"

#include <cstdint>
#include <string>

// The quick route of the number patterns: an ordinary value rounded and laid out with integer
// arithmetic and its digits written straight into the text.

namespace dorvane {

/// The shortest decimal form of a magnitude as digits / 10^decimals, found only when it has
/// fewer than 16 digits: then it is exactly what the shortest round-trip text spells, because
/// decimals that close together are never both within half a unit of the same double.
struct ShortDecimal
{
    std::uint64_t digits = 0;
    int decimals = 0;
};

/// Replaces text with an ordinary value in its pattern, keeping its storage; false when the
/// value is not ordinary.
bool writeNumberQuickly(std::string &text, const NumberPattern &pattern, bool negative,
                        const ShortDecimal &decimal);

} // namespace dorvane
