// Feeds arbitrary bytes to the wave decoder as the player and dorvane-cli sound use it. Whatever
// the bytes, it must either refuse them or give whole stereo frames, never more than it was
// allowed to decode.
#include "WaveStream.h"
#include "sound/AudioOutput.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    constexpr std::size_t kMaxFrames = 4 * dorvane::kAudioSampleRate;
    const std::string bytes(reinterpret_cast<const char *>(data), size);
    const auto samples = dorvane::decodeWave(bytes, kMaxFrames);
    if (samples && (samples->size() % dorvane::kAudioChannels != 0 ||
                    samples->size() > kMaxFrames * dorvane::kAudioChannels))
        std::abort();

    // The stream read in odd block sizes gives the same frames.
    if (auto stream = dorvane::WaveStream::open(bytes)) {
        std::int16_t block[2 * 333];
        std::size_t frames = 0;
        for (std::size_t got = 1; got > 0 && frames < kMaxFrames;) {
            got = stream->read(block);
            for (std::size_t i = 0; i < got * 2 && samples; ++i)
                if (frames * 2 + i < samples->size() && block[i] != (*samples)[frames * 2 + i])
                    std::abort();
            frames += got;
        }
        if (!samples || (frames < kMaxFrames && frames * 2 != samples->size()))
            std::abort();
    } else if (samples) {
        std::abort();
    }
    return 0;
}
