#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dorvane {

/// The operating-mode text of the about box from the kernel type and the Qt platform plugin
/// name, e.g. "Linux, X11" or "Linux, Wayland".
std::string operatingModeText(std::string_view kernelType, std::string_view platformName);

/// The "MemAvailable" figure of a /proc/meminfo text in kilobytes; nullopt when it is missing.
std::optional<long long> memAvailableKb(std::string_view meminfo);

/// The free memory of this system in kilobytes (0 when it cannot be learned).
long long freeMemoryKb();

/// True when the program runs with a hardware floating-point unit.
bool hasFloatingPointUnit();

} // namespace dorvane
