// Feeds arbitrary bytes to the metafile reader. Whatever the bytes, it must either give a
// metafile whose object records stay inside the object table it declares, or an error and no
// metafile; the sizes derived from a metafile must be finite.
#include "media/Metafile.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

int slotOf(const dorvane::MetafileCommand &command)
{
    return std::visit(
        [](const auto &c) -> int {
            if constexpr (requires { c.slot; })
                return c.slot;
            else
                return 0;
        },
        command);
}

bool isCreation(const dorvane::MetafileCommand &command)
{
    using namespace dorvane::wmf;
    return std::holds_alternative<CreatePen>(command) ||
           std::holds_alternative<CreateBrush>(command) ||
           std::holds_alternative<CreateFont>(command) ||
           std::holds_alternative<CreateOther>(command);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const dorvane::MetafileRead read = dorvane::readMetafile(bytes);
    if (read.metafile.has_value() != (read.error == dorvane::MetafileError::None))
        std::abort();
    if (!read.metafile)
        return 0;
    for (const dorvane::MetafileCommand &command : read.metafile->commands) {
        const int slot = slotOf(command);
        if (isCreation(command) && (slot < 0 || slot >= read.metafile->objectSlots))
            std::abort();
    }
    if (const auto inches = dorvane::metafileSizeInches(*read.metafile))
        if (!std::isfinite(inches->first) || !std::isfinite(inches->second))
            std::abort();
    return 0;
}
