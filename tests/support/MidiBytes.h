#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace dorvane::testing {

/// Builds the bytes of one track of a standard MIDI file.
class MidiTrack
{
public:
    /// An event after delta ticks: its bytes as given (status first, or data under running
    /// status).
    MidiTrack &event(std::uint32_t delta, std::initializer_list<std::uint8_t> bytes)
    {
        writeDelta(delta);
        for (const std::uint8_t b : bytes)
            m_bytes += char(b);
        return *this;
    }
    MidiTrack &tempo(std::uint32_t delta, std::uint32_t microsecondsPerQuarter)
    {
        return event(delta, {0xFF, 0x51, 0x03, std::uint8_t(microsecondsPerQuarter >> 16),
                             std::uint8_t(microsecondsPerQuarter >> 8),
                             std::uint8_t(microsecondsPerQuarter)});
    }
    MidiTrack &end(std::uint32_t delta = 0) { return event(delta, {0xFF, 0x2F, 0x00}); }
    /// Raw bytes, without a delta.
    MidiTrack &raw(const std::string &bytes)
    {
        m_bytes += bytes;
        return *this;
    }

    /// The "MTrk" chunk; a length other than the real one when given.
    std::string chunk(long long claimedLength = -1) const
    {
        const auto length = std::uint32_t(claimedLength < 0 ? m_bytes.size() : claimedLength);
        return "MTrk" + bigEndian(length, 4) + m_bytes;
    }

    static std::string bigEndian(std::uint32_t value, int count)
    {
        std::string out;
        for (int i = count - 1; i >= 0; --i)
            out += char((value >> (8 * i)) & 0xFF);
        return out;
    }

private:
    void writeDelta(std::uint32_t delta)
    {
        std::string groups(1, char(delta & 0x7F));
        while (delta >>= 7)
            groups.insert(groups.begin(), char(0x80 | (delta & 0x7F)));
        m_bytes += groups;
    }

    std::string m_bytes;
};

/// A standard MIDI file of the given format and time division with these tracks.
inline std::string midiFile(int format, int division, const std::vector<MidiTrack> &tracks)
{
    std::string bytes = "MThd" + MidiTrack::bigEndian(6, 4) + MidiTrack::bigEndian(format, 2) +
                        MidiTrack::bigEndian(std::uint32_t(tracks.size()), 2) +
                        MidiTrack::bigEndian(std::uint32_t(division), 2);
    for (const MidiTrack &track : tracks)
        bytes += track.chunk();
    return bytes;
}

/// A song of two and a half seconds at 480 ticks per quarter: a piano note under 120 bpm for one
/// second (two quarters), then 240 bpm, so that the second note's two quarters take half a
/// second, then 60 bpm for one quarter (one second) of silence up to the end of the track.
inline std::string tempoChangeSong()
{
    MidiTrack track;
    track.tempo(0, 500000)
        .event(0, {0xC0, 0})
        .event(0, {0x90, 60, 100})
        .event(960, {0x80, 60, 0})
        .tempo(0, 250000)
        .event(0, {0x90, 64, 100})
        .event(960, {0x80, 64, 0})
        .tempo(0, 1000000)
        .end(480);
    return midiFile(0, 480, {track});
}

} // namespace dorvane::testing
