#include "SoundRules.h"

#include "common/Charset.h"
#include "files/DataFolders.h"
#include "files/FileSystem.h"

namespace dorvane {

SoundKind soundKind(std::string_view fileName)
{
    const std::string upper = toUpperCp1252(fileName);
    if (upper.ends_with(".WAV"))
        return SoundKind::Wave;
    if (upper.ends_with(".MID"))
        return SoundKind::Midi;
    return SoundKind::None;
}

std::string soundFileToPlay(std::string_view storedName, const std::string &programFolder)
{
    const std::string stored = cp1252ToUtf8(storedName);
    if (existsAndNotEmpty(stored))
        return resolveCaseInsensitive(stored).value_or(stored);
    // The program folder, then the shared data folder of an installed program.
    return dataFile(programFolder, cp1252ToUtf8(storedBareName(storedName)));
}

std::optional<std::string> readSoundFile(const std::string &path, std::size_t maxBytes)
{
    // A folder, a FIFO or a device is refused without waiting, a larger file unread.
    std::string bytes;
    if (!readFile(path, bytes, static_cast<std::int64_t>(maxBytes)))
        return std::nullopt;
    return bytes;
}

std::array<std::string, 3> midiPlayCommands(std::string_view path)
{
    return {std::string(kMidiCloseAll), "Open " + std::string(path) + " alias midi",
            "Play midi from 0"};
}

bool statusSaysPlaying(std::string_view status)
{
    return status.find("playing") != std::string_view::npos;
}

} // namespace dorvane
