#pragma once

#include <string_view>

namespace dorvane {

/// The number fieldTextToNumber reads from a field text, read without allocating for texts of
/// ordinary length (passes read one from every record).
double readFieldNumber(std::string_view text);

} // namespace dorvane
