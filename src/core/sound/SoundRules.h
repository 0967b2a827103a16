#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace dorvane {

/// How a sound file is played.
enum class SoundKind {
    None, ///< not a sound file name
    Wave, ///< ".WAV": a wave file, played at once
    Midi, ///< ".MID": a song, played by the MIDI device
};

/// The kind of a sound file name by its extension, letter case ignored.
SoundKind soundKind(std::string_view fileName);

/// The file a stored sound name (Windows-1252, as the record holds it) is played from, as a
/// path of the file system: the stored name when that file exists and is not empty, else the
/// file of the same bare name in the program folder, then in the shared data folder (which may
/// not exist either). Letter case of the names is not significant. Nothing is created or
/// deleted.
std::string soundFileToPlay(std::string_view storedName, const std::string &programFolder);

/// The bytes of a sound file: nullopt unless it is an ordinary file (not a folder, device or
/// pipe, which could be read without end) of at most maxBytes.
std::optional<std::string> readSoundFile(const std::string &path, std::size_t maxBytes);

/// The largest song file the program reads (wave files are read as they play).
inline constexpr std::size_t kLargestMidiFileBytes = 16u << 20;

/// The commands that play a song file on the MIDI device from its start.
std::array<std::string, 3> midiPlayCommands(std::string_view path);

/// The command that closes every MIDI song.
inline constexpr std::string_view kMidiCloseAll = "close all";
/// The command that asks whether the song plays.
inline constexpr std::string_view kMidiStatus = "status midi mode";

/// True when a MIDI status answer says that the song plays.
bool statusSaysPlaying(std::string_view status);

} // namespace dorvane
