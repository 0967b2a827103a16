#include "MidiSong.h"

#include <algorithm>
#include <cstddef>

namespace dorvane {

namespace {

constexpr std::uint32_t kDefaultTempo = 500000; ///< microseconds per quarter note: 120 bpm
constexpr std::uint8_t kMetaTempo = 0x51;
constexpr std::uint8_t kMetaEndOfTrack = 0x2F;

/// Reads big-endian numbers, variable-length quantities and byte runs; every read past the
/// end fails and leaves the reader failed.
class ByteReader
{
public:
    explicit ByteReader(std::string_view bytes)
        : m_bytes(bytes)
    {
    }

    bool atEnd() const { return m_at >= m_bytes.size(); }
    bool failed() const { return m_failed; }
    std::size_t remaining() const { return m_bytes.size() - m_at; }

    std::uint8_t byte()
    {
        if (atEnd()) {
            m_failed = true;
            return 0;
        }
        return std::uint8_t(m_bytes[m_at++]);
    }

    std::uint32_t bigEndian(int count)
    {
        std::uint32_t value = 0;
        for (int i = 0; i < count; ++i)
            value = (value << 8) | byte();
        return value;
    }

    /// At most four bytes of seven bits each, as the file format allows.
    std::uint32_t variableLength()
    {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const std::uint8_t b = byte();
            value = (value << 7) | (b & 0x7Fu);
            if ((b & 0x80u) == 0)
                return value;
        }
        m_failed = true;
        return value;
    }

    std::string_view take(std::size_t count)
    {
        if (count > remaining()) {
            m_failed = true;
            m_at = m_bytes.size();
            return {};
        }
        const std::string_view run = m_bytes.substr(m_at, count);
        m_at += count;
        return run;
    }

private:
    std::string_view m_bytes;
    std::size_t m_at = 0;
    bool m_failed = false;
};

/// An event of one track at its tick, before the tempo map turns ticks into time.
struct TickEvent
{
    std::uint64_t tick = 0;
    std::uint32_t tempo = 0; ///< non-zero for a tempo change
    MidiEvent event;
};

int dataBytesOf(std::uint8_t status)
{
    const std::uint8_t kind = status & 0xF0u;
    return (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
}

/// The data bytes that follow a system common or real-time status byte (F1..FE but for
/// system exclusive F7 and meta FF); -1 for the undefined ones, whose length nobody can know.
int systemDataBytesOf(std::uint8_t status)
{
    switch (status) {
    case 0xF1: return 1; // time code quarter frame
    case 0xF2: return 2; // song position
    case 0xF3: return 1; // song select
    case 0xF6:           // tune request
    case 0xF8:           // the real-time messages
    case 0xFA:
    case 0xFB:
    case 0xFC:
    case 0xFE: return 0;
    default: return -1;
    }
}

/// Reads one track's events into events; a damaged track ends where the damage starts.
/// Returns the tick of the track's end.
std::uint64_t readTrack(std::string_view track, std::vector<TickEvent> &events,
                        std::vector<std::string> &sysex)
{
    ByteReader in(track);
    std::uint64_t tick = 0;
    std::uint8_t running = 0;
    while (!in.atEnd()) {
        const std::uint32_t delta = in.variableLength();
        if (in.failed())
            break;
        std::uint8_t status = in.byte();
        if (in.failed())
            break;
        tick += delta;
        if (status < 0x80) {
            // Running status: the byte read is the first data byte of the previous kind.
            if (running == 0)
                break;
            TickEvent e{tick, 0, {0, running, std::uint8_t(status & 0x7F), 0, 0}};
            if (dataBytesOf(running) == 2)
                e.event.data2 = in.byte() & 0x7F;
            if (in.failed())
                break;
            events.push_back(e);
            continue;
        }
        if (status < 0xF0) {
            running = status;
            TickEvent e{tick, 0, {0, status, 0, 0, 0}};
            e.event.data1 = in.byte() & 0x7F;
            if (dataBytesOf(status) == 2)
                e.event.data2 = in.byte() & 0x7F;
            if (in.failed())
                break;
            events.push_back(e);
            continue;
        }
        if (status == 0xFF) {
            const std::uint8_t type = in.byte();
            const std::string_view data = in.take(in.variableLength());
            if (in.failed())
                break;
            if (type == kMetaEndOfTrack)
                return tick;
            if (type == kMetaTempo && data.size() >= 3) {
                const std::uint32_t tempo = (std::uint32_t(std::uint8_t(data[0])) << 16) |
                                            (std::uint32_t(std::uint8_t(data[1])) << 8) |
                                            std::uint8_t(data[2]);
                if (tempo > 0)
                    events.push_back({tick, tempo, {}});
            }
            continue;
        }
        if (status == 0xF0 || status == 0xF7) {
            // F0 starts a message, F7 carries a continuation or an escape: both are sent as
            // they stand, without a closing F7.
            std::string_view data = in.take(in.variableLength());
            if (in.failed())
                break;
            if (!data.empty() && std::uint8_t(data.back()) == 0xF7)
                data.remove_suffix(1);
            if (status == 0xF0 && !data.empty()) {
                sysex.emplace_back(data);
                events.push_back({tick, 0, {0, 0xF0, 0, 0, std::uint32_t(sysex.size() - 1)}});
            }
            running = 0;
            continue;
        }
        // System common and real-time messages do not belong in a file and are not played;
        // those of a known length are skipped, an undefined byte ends what can be read.
        const int skipped = systemDataBytesOf(status);
        if (skipped < 0)
            break;
        in.take(std::size_t(skipped));
        if (in.failed())
            break;
        if (status < 0xF8)
            running = 0;
    }
    return tick;
}

/// The MIDI file inside a RIFF "RMID" file's "data" chunk, or the bytes as they are.
std::string_view unwrapRiff(std::string_view bytes)
{
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "RMID")
        return bytes;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const auto size = std::uint32_t(std::uint8_t(bytes[at + 4])) |
                          (std::uint32_t(std::uint8_t(bytes[at + 5])) << 8) |
                          (std::uint32_t(std::uint8_t(bytes[at + 6])) << 16) |
                          (std::uint32_t(std::uint8_t(bytes[at + 7])) << 24);
        if (bytes.substr(at, 4) == "data")
            return bytes.substr(at + 8, std::min<std::size_t>(size, bytes.size() - at - 8));
        at += 8 + std::size_t(size) + (size & 1u);
    }
    return {};
}

} // namespace

std::optional<MidiSong> readMidiSong(std::string_view bytes)
{
    ByteReader in(unwrapRiff(bytes));
    if (in.take(4) != "MThd")
        return std::nullopt;
    const std::uint32_t headerLength = in.bigEndian(4);
    if (in.failed() || headerLength < 6)
        return std::nullopt;
    const std::string_view header = in.take(headerLength);
    if (in.failed())
        return std::nullopt;
    ByteReader head(header);
    head.bigEndian(2); // the format: tracks of every format are played together
    const std::uint32_t trackCount = head.bigEndian(2);
    const std::uint32_t division = head.bigEndian(2);
    if (division == 0 || trackCount == 0)
        return std::nullopt;

    // Microseconds per tick: ticks per quarter note under the tempo map, or SMPTE frames of
    // a fixed number of ticks.
    double smpteTickMicroseconds = 0.0;
    if (division & 0x8000u) {
        const int framesPerSecond = 256 - int(division >> 8);
        const int ticksPerFrame = int(division & 0xFFu);
        if (framesPerSecond <= 0 || ticksPerFrame == 0)
            return std::nullopt;
        // -29 is 30 drop-frame time code: 29.97 frames a second.
        const double frameRate = framesPerSecond == 29 ? 30000.0 / 1001.0 : framesPerSecond;
        smpteTickMicroseconds = 1e6 / (frameRate * ticksPerFrame);
    }

    std::vector<TickEvent> ticks;
    MidiSong song;
    std::uint64_t endTick = 0;
    std::uint32_t tracksRead = 0;
    while (tracksRead < trackCount && in.remaining() >= 8) {
        const std::string_view id = in.take(4);
        const std::uint32_t length = in.bigEndian(4);
        // A chunk that claims more than the file holds is read as far as it goes.
        const std::string_view chunk = in.take(std::min<std::size_t>(length, in.remaining()));
        if (id != "MTrk")
            continue;
        ++tracksRead;
        std::vector<TickEvent> track;
        endTick = std::max(endTick, readTrack(chunk, track, song.sysex));
        ticks.insert(ticks.end(), track.begin(), track.end());
    }
    if (tracksRead == 0)
        return std::nullopt;

    std::stable_sort(ticks.begin(), ticks.end(),
                     [](const TickEvent &a, const TickEvent &b) { return a.tick < b.tick; });

    // Walk the merged events once, turning ticks into time under the tempo in force.
    double tickMicroseconds =
        smpteTickMicroseconds > 0.0 ? smpteTickMicroseconds : double(kDefaultTempo) / division;
    std::uint64_t lastTick = 0;
    double lastMicroseconds = 0.0;
    const auto timeOf = [&](std::uint64_t tick) {
        return lastMicroseconds + double(tick - lastTick) * tickMicroseconds;
    };
    song.events.reserve(ticks.size());
    for (const TickEvent &t : ticks) {
        const double at = timeOf(t.tick);
        if (at > double(kLongestSoundMicroseconds))
            break;
        if (t.tempo != 0) {
            lastMicroseconds = at;
            lastTick = t.tick;
            if (smpteTickMicroseconds == 0.0)
                tickMicroseconds = double(t.tempo) / division;
            continue;
        }
        MidiEvent e = t.event;
        e.microseconds = std::int64_t(at);
        song.events.push_back(e);
    }
    const double end =
        std::max(timeOf(std::max(endTick, lastTick)),
                 song.events.empty() ? 0.0 : double(song.events.back().microseconds));
    song.lengthMicroseconds = std::int64_t(std::min(end, double(kLongestSoundMicroseconds)));
    return song;
}

} // namespace dorvane
