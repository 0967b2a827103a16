#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace dorvane {

/// A General MIDI synthesizer that renders the program's sound format (AudioOutput.h).
class Synthesizer
{
public:
    virtual ~Synthesizer() = default;

    /// A channel message: status 0x80..0xEF and its data bytes (0..127).
    virtual void channelMessage(std::uint8_t status, std::uint8_t data1, std::uint8_t data2) = 0;
    /// A system exclusive message without its F0 and F7 bytes.
    virtual void systemExclusive(std::string_view data) = 0;
    /// Silences every voice at once and returns every channel to its initial state.
    virtual void reset() = 0;
    /// Renders interleaved stereo frames into samples.
    virtual void render(std::span<std::int16_t> samples) = 0;
    /// True when no voice sounds any more.
    virtual bool silent() const = 0;
};

} // namespace dorvane
