/*
 * Gathers the system facts for the about box. Text work is split from system access:
 * operatingModeText and memAvailableKb work on strings passed in, while freeMemoryKb reads
 * /proc/meminfo and hands its text to memAvailableKb. Missing or unreadable facts end as a
 * left-out part or as 0, not as an error.
 */
#include "SystemFacts.h"

#include "files/FileSystem.h"

#include <cctype>
#include <charconv>

namespace dorvane {

namespace {

std::string capitalised(std::string_view word)
{
    std::string text(word);
    if (!text.empty())
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

std::string windowSystemName(std::string_view platformName)
{
    if (platformName == "xcb")
        return "X11";
    // A prefix test, since Qt also has plugin names such as "wayland-egl".
    if (platformName.starts_with("wayland"))
        return "Wayland";
    return capitalised(platformName);
}

} // namespace

std::string operatingModeText(std::string_view kernelType, std::string_view platformName)
{
    const std::string kernel = kernelType == "linux" ? "Linux" : capitalised(kernelType);
    const std::string windowSystem = windowSystemName(platformName);
    if (windowSystem.empty())
        return kernel;
    if (kernel.empty())
        return windowSystem;
    return kernel + ", " + windowSystem;
}

std::optional<long long> memAvailableKb(std::string_view meminfo)
{
    constexpr std::string_view key = "MemAvailable:";
    std::size_t at = 0;
    while (at < meminfo.size()) {
        std::size_t end = meminfo.find('\n', at);
        if (end == std::string_view::npos)
            end = meminfo.size();
        std::string_view line = meminfo.substr(at, end - at);
        // Moved on before the key test, so that continue cannot loop on the same line.
        at = end + 1;
        if (!line.starts_with(key))
            continue;
        line.remove_prefix(key.size());
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
        long long kb = 0;
        // from_chars stops at the first non-digit: "8123456 kB" gives 8123456. No digits or an
        // overflow give nullopt.
        const auto [rest, error] = std::from_chars(line.data(), line.data() + line.size(), kb);
        if (error != std::errc() || rest == line.data() || kb < 0)
            return std::nullopt;
        return kb;
    }
    return std::nullopt;
}

long long freeMemoryKb()
{
    const auto meminfo = readFileBytes("/proc/meminfo");
    if (!meminfo)
        return 0;
    return memAvailableKb(*meminfo).value_or(0);
}

// Decided when the program is compiled, not by asking the processor.
bool hasFloatingPointUnit()
{
#if defined(__SOFTFP__) || defined(__riscv_float_abi_soft) || defined(__NO_FPRS__)
    return false;
#else
    return true;
#endif
}

} // namespace dorvane
