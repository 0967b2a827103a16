// Feeds arbitrary bytes to the metafile reader. Whatever the bytes, it must give a metafile
// (the records before any damage) whenever there is no error, keep every object record inside
// its object table, and derive finite sizes.
#include "pictures/Bitmap.h"
#include "pictures/Metafile.h"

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
           std::holds_alternative<CreatePatternBrush>(command) ||
           std::holds_alternative<CreateOther>(command);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const dorvane::MetafileRead read = dorvane::readMetafile(bytes);
    if (!read.metafile && read.error == dorvane::MetafileError::None)
        std::abort();
    if (!read.metafile)
        return 0;
    for (const dorvane::MetafileCommand &command : read.metafile->commands) {
        // The bitmaps a metafile carries are read as the player reads them.
        if (const auto *draw = std::get_if<dorvane::wmf::DrawBitmap>(&command))
            dorvane::readDib(draw->dib, 1u << 16, dorvane::DibColours::Rgb);
        if (const auto *brush = std::get_if<dorvane::wmf::CreatePatternBrush>(&command))
            dorvane::readDib(brush->dib, 1u << 16, dorvane::DibColours::Indices);
        const int slot = slotOf(command);
        if (isCreation(command) && (slot < 0 || slot >= read.metafile->objectSlots))
            std::abort();
    }
    if (const auto inches = dorvane::metafileSizeInches(*read.metafile))
        if (!std::isfinite(inches->first) || !std::isfinite(inches->second))
            std::abort();
    return 0;
}
