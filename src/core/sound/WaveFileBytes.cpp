/*
 * Builds a complete wave file in memory from interleaved 16-bit samples: a 44-byte header, then
 * every sample with its low byte first, whatever the byte order of the machine.
 */
#include "WaveFileBytes.h"

#include "AudioOutput.h"

namespace dorvane {

namespace {

void putLittleEndian(std::string &out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += char((value >> (8 * i)) & 0xFFu);
}

} // namespace

std::string pcm16WaveBytes(std::span<const std::int16_t> samples)
{
    constexpr std::uint32_t kBytesPerFrame = kAudioChannels * 2;
    const auto dataBytes = std::uint32_t(samples.size() * 2);
    std::string out;
    out.reserve(44 + samples.size() * 2);
    out += "RIFF";
    // This size counts only what follows its own field: 36 header bytes plus the samples, so 4
    // samples (8 bytes) give 44.
    putLittleEndian(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    putLittleEndian(out, 16, 4);
    putLittleEndian(out, 1, 2); // integer samples
    putLittleEndian(out, kAudioChannels, 2);
    putLittleEndian(out, kAudioSampleRate, 4);
    putLittleEndian(out, kAudioSampleRate * kBytesPerFrame, 4);
    putLittleEndian(out, kBytesPerFrame, 2);
    putLittleEndian(out, 16, 2);
    out += "data";
    putLittleEndian(out, dataBytes, 4);
    for (const std::int16_t sample : samples)
        putLittleEndian(out, std::uint16_t(sample), 2);
    return out;
}

} // namespace dorvane
