#pragma once

#include "MidiSong.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace dorvane {

/// Where the MIDI device's songs are heard: the program's sound player.
class MidiPlayback
{
public:
    virtual ~MidiPlayback() = default;

    /// Starts a song at a time; false when it cannot be heard (no sound device, no
    /// synthesizer).
    virtual bool play(std::shared_ptr<const MidiSong> song, std::int64_t fromMicroseconds) = 0;
    /// Stops the song that plays, if any.
    virtual void stop() = 0;
    /// True while the song started last has not come to its end.
    virtual bool playing() const = 0;
};

/// The error codes of the MIDI device's commands.
enum class MidiError {
    None = 0,
    UnknownCommand = 1,   ///< the first word is no command
    MissingParameter = 2, ///< the command lacks a name or a value
    UnknownDevice = 3,    ///< the alias is not open
    FileNotFound = 4,     ///< the song file does not exist or cannot be read
    InvalidFile = 5,      ///< the file is no MIDI song
    DeviceInUse = 6,      ///< a song is open already
    CannotPlay = 7,       ///< the song cannot be heard
    BadParameter = 8,     ///< a value or a status item that the device does not know
};

/// The answer to a command: its error code (0 for none) and its return text.
struct MidiReply
{
    int error = 0;
    std::string text;
};

/// The program's MIDI player, driven by command strings:
///   "open FILE [type sequencer] alias NAME" (FILE may be in double quotes),
///   "play NAME [from MS]", "stop NAME", "close NAME", "close all",
///   "status NAME mode" ("playing" or "stopped"), "status NAME length" (milliseconds).
/// Words are read ignoring letter case; "wait" and "notify" are accepted and ignored. At most
/// one song is open at a time.
class MidiDevice
{
public:
    explicit MidiDevice(MidiPlayback &playback);

    /// Carries out one command.
    MidiReply send(std::string_view command);
    /// The text that describes an error code.
    static std::string errorText(int error);

private:
    MidiReply open(std::string_view rest);
    MidiReply play(std::string_view alias, std::string_view rest);
    MidiReply status(std::string_view alias, std::string_view rest);
    MidiReply close(std::string_view alias);
    bool isOpenAlias(std::string_view alias) const;

    MidiPlayback &m_playback;
    std::string m_alias; ///< the open song's name, "" when none is open
    std::shared_ptr<const MidiSong> m_song;
};

} // namespace dorvane
