#pragma once

#include "MidiSong.h"
#include "Synthesizer.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace dorvane {

/// Plays a song through a synthesizer: sends each event when the rendered sound reaches its
/// time, then lets the last notes die away.
class MidiSequencer
{
public:
    explicit MidiSequencer(Synthesizer &synthesizer);

    /// Starts the song at the given time: the synthesizer is reset and the settings the song
    /// made before that time (programs, controllers) are sent again.
    void start(std::shared_ptr<const MidiSong> song, std::int64_t fromMicroseconds = 0);
    /// Silences the synthesizer and forgets the song.
    void stop();
    /// True from start until the song's end has been rendered and its sound has died away.
    bool playing() const { return m_song != nullptr; }

    /// Renders the next frames (interleaved stereo) of the song; returns how many were written,
    /// fewer than asked once the song is over.
    std::size_t render(std::span<std::int16_t> samples);

    /// The longest time the sound may take to die away after the song's end.
    static constexpr std::int64_t kLongestTailFrames = 3 * 44100;
    /// The longest silence kept once no note is left to start and no voice sounds: a song whose
    /// notes have all died away ends then, though its last note offs or its end lie later.
    static constexpr std::int64_t kLongestSilenceFrames = 3 * 44100;

private:
    void send(const MidiEvent &event);

    Synthesizer &m_synthesizer;
    std::shared_ptr<const MidiSong> m_song;
    std::size_t m_next = 0;         ///< the next event to send
    std::size_t m_lastNoteOn = 0;   ///< one past the song's last note on
    std::int64_t m_silentFrom = -1; ///< when the sound died away after the last note on
    std::int64_t m_frame = 0;       ///< the frame about to be rendered
    std::int64_t m_endFrame = 0;    ///< the frame of the song's end
};

/// The frame of the program's sound format at which a time falls.
std::int64_t frameAt(std::int64_t microseconds);

} // namespace dorvane
