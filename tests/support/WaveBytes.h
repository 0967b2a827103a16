#pragma once

#include <sndfile.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace dorvane::testing {

/// Writes a sound file with libsndfile in the given format (SF_FORMAT_WAV | SF_FORMAT_PCM_16
/// and the like); interleaved frames as floats from -1 to 1, or 16-bit samples written as
/// they are. False when libsndfile refuses.
template<typename Sample>
inline bool writeSoundFile(const std::string &path, int format, int rate, int channels,
                           const std::vector<Sample> &frames)
{
    static_assert(std::is_same_v<Sample, float> || std::is_same_v<Sample, std::int16_t>);
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE *file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file)
        return false;
    const sf_count_t count = sf_count_t(frames.size() / std::size_t(channels));
    sf_count_t done = 0;
    if constexpr (std::is_same_v<Sample, float>)
        done = sf_writef_float(file, frames.data(), count);
    else
        done = sf_writef_short(file, frames.data(), count);
    return sf_close(file) == 0 && done == count;
}

/// The bytes of a 16-bit extensible wave file (WAVE_FORMAT_EXTENSIBLE) whose channel mask names
/// the loudspeaker of each channel, as recorders of surround sound write them.
inline std::string extensibleWave(int channels, std::uint32_t channelMask,
                                  const std::vector<std::int16_t> &frames, int rate = 44100)
{
    const auto le = [](std::uint32_t value, int bytes) {
        std::string out;
        for (int i = 0; i < bytes; ++i)
            out += char((value >> (8 * i)) & 0xFF);
        return out;
    };
    const auto blockAlign = std::uint32_t(channels * 2);
    std::string fmt = le(0xFFFE, 2) + le(std::uint32_t(channels), 2) + le(std::uint32_t(rate), 4) +
                      le(std::uint32_t(rate) * blockAlign, 4) + le(blockAlign, 2) + le(16, 2) +
                      le(22, 2) + le(16, 2) + le(channelMask, 4);
    // The sub-format: plain PCM.
    fmt += std::string("\x01\x00\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 16);
    std::string data;
    for (const std::int16_t sample : frames)
        data += le(std::uint16_t(sample), 2);
    const std::string body = "WAVE" + ("fmt " + le(std::uint32_t(fmt.size()), 4) + fmt) +
                             ("data" + le(std::uint32_t(data.size()), 4) + data);
    return "RIFF" + le(std::uint32_t(body.size()), 4) + body;
}

/// The test tone: 440 Hz at half volume on the left (and in mono), 660 Hz at a quarter on
/// the right, at time t in seconds.
inline float toneLeft(double t)
{
    return float(0.5 * std::sin(2 * M_PI * 440.0 * t));
}
inline float toneRight(double t)
{
    return float(0.25 * std::sin(2 * M_PI * 660.0 * t));
}

/// Frames of the test tone at a sample rate.
inline std::vector<float> tone(int rate, int channels, double seconds)
{
    std::vector<float> frames;
    const auto count = std::size_t(std::lround(seconds * rate));
    for (std::size_t i = 0; i < count; ++i) {
        const double t = double(i) / rate;
        for (int c = 0; c < channels; ++c)
            frames.push_back(c == 0 ? toneLeft(t) : c == 1 ? toneRight(t) : 0.9f);
    }
    return frames;
}

} // namespace dorvane::testing
