#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace dorvane {

/// The one format the program's sound is made in: interleaved 16-bit stereo at 44.1 kHz.
inline constexpr int kAudioSampleRate = 44100;
inline constexpr int kAudioChannels = 2;

/// Produces the program's sound when the output asks for it.
class AudioSource
{
public:
    virtual ~AudioSource() = default;

    /// Fills the start of samples (interleaved stereo frames) and returns the number of frames
    /// written; fewer than asked, down to 0, while there is nothing to play.
    virtual std::size_t render(std::span<std::int16_t> samples) = 0;
    /// The device stopped working: whatever was playing is over.
    virtual void outputFailed() = 0;
};

/// The program's one sound output device. It pulls its sound from one source.
class AudioOutput
{
public:
    virtual ~AudioOutput() = default;

    /// Opens the device when it is not open yet and pulls from the source; false when there is
    /// no device or it cannot be opened, and then nothing is played.
    virtual bool start(AudioSource &source) = 0;
    /// Stops pulling and lets the device go.
    virtual void stop() = 0;
};

} // namespace dorvane
