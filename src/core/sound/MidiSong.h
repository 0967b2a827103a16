#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dorvane {

/// One event of a song: a channel message, or a system exclusive message of the song's table.
struct MidiEvent
{
    std::int64_t microseconds = 0; ///< from the start of the song
    std::uint8_t status = 0;       ///< 0x80..0xEF, or 0xF0 for system exclusive
    std::uint8_t data1 = 0;
    std::uint8_t data2 = 0;
    std::uint32_t sysex = 0; ///< for 0xF0: the index of its message in MidiSong::sysex
};

/// A standard MIDI file read into one list of events in playing order, its tempo changes
/// already applied.
struct MidiSong
{
    std::vector<MidiEvent> events;
    std::vector<std::string> sysex;      ///< system exclusive messages without F0 and F7
    std::int64_t lengthMicroseconds = 0; ///< the end of its longest track
};

/// The longest sound the program plays: events after it are left out.
inline constexpr std::int64_t kLongestSoundMicroseconds = 3600LL * 1000 * 1000;

/// Reads a standard MIDI file (formats 0, 1 and 2, also inside a RIFF "RMID" file). A track
/// that is damaged or cut short is read up to the damage; nullopt when the bytes have no
/// MIDI header or it cannot be played (no tracks, a zero time division).
std::optional<MidiSong> readMidiSong(std::string_view bytes);

} // namespace dorvane
