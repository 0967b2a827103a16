// Feeds arbitrary bytes to the MIDI file reader and plays what it read through the sequencer
// into a synthesizer that checks every message. Whatever the bytes, the song's events must be
// in time order within its length and the hour's limit, carry valid messages, and the song must
// come to its end.
#include "sound/AudioOutput.h"
#include "sound/MidiSequencer.h"
#include "sound/MidiSong.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

class CheckingSynthesizer : public dorvane::Synthesizer
{
public:
    void channelMessage(std::uint8_t status, std::uint8_t data1, std::uint8_t data2) override
    {
        if (status < 0x80 || status > 0xEF || data1 > 127 || data2 > 127)
            std::abort();
    }
    void systemExclusive(std::string_view data) override
    {
        if (data.empty())
            std::abort();
    }
    void reset() override {}
    void render(std::span<std::int16_t> samples) override
    {
        if (samples.empty() || samples.size() % dorvane::kAudioChannels != 0)
            std::abort();
    }
    bool silent() const override { return true; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const auto song = dorvane::readMidiSong(bytes);
    if (!song)
        return 0;
    if (song->lengthMicroseconds < 0 ||
        song->lengthMicroseconds > dorvane::kLongestSoundMicroseconds)
        std::abort();
    std::int64_t last = 0;
    for (const dorvane::MidiEvent &e : song->events) {
        if (e.microseconds < last || e.microseconds > song->lengthMicroseconds)
            std::abort();
        last = e.microseconds;
        if (e.status == 0xF0 ? e.sysex >= song->sysex.size() : (e.status < 0x80 || e.status > 0xEF))
            std::abort();
    }

    CheckingSynthesizer synthesizer;
    dorvane::MidiSequencer sequencer(synthesizer);
    sequencer.start(std::make_shared<const dorvane::MidiSong>(*song), 0);
    std::vector<std::int16_t> block(std::size_t(1) << 18);
    std::int64_t frames = 0;
    while (sequencer.playing()) {
        frames += std::int64_t(sequencer.render(block));
        if (frames > dorvane::frameAt(song->lengthMicroseconds) + 2 * (1 << 17))
            std::abort();
    }
    return 0;
}
