#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace dorvane {

/// A wave file decoded as it plays, in the program's sound format (AudioOutput.h): every
/// encoding libsndfile reads from a WAV file (8/16/24/32-bit PCM, float, µ-law, A-law, IMA and
/// MS ADPCM), any number of channels (more than two mixed down to stereo by the loudspeaker
/// each channel is meant for), any sample rate from 1 kHz to 768 kHz converted to 44.1 kHz.
class WaveStream
{
public:
    /// Opens the bytes of a wave file; null when they are no wave file that can be played.
    static std::unique_ptr<WaveStream> open(std::string bytes);
    /// Opens a wave file, which is read as it plays; null when it is no ordinary file or no
    /// wave file that can be played.
    static std::unique_ptr<WaveStream> openFile(const std::string &path);
    ~WaveStream();

    WaveStream(const WaveStream &) = delete;
    WaveStream &operator=(const WaveStream &) = delete;

    /// Decodes the next frames (interleaved stereo) into samples; returns how many were
    /// written, fewer than asked once the end is reached. A damaged file ends where it can no
    /// longer be read.
    std::size_t read(std::span<std::int16_t> samples);

    int sourceRate() const { return m_rate; }
    int sourceChannels() const { return m_channels; }

private:
    WaveStream() = default;
    /// Takes the opened file; false when it cannot be played.
    bool begin(int format, int sampleRate, int channels);
    struct Frame
    {
        float left = 0.0f;
        float right = 0.0f;
    };
    bool nextSourceFrame(Frame &frame);
    /// The weights of each channel in the stereo mix of a file of more than two channels.
    void prepareDownmix();

    struct File;
    std::unique_ptr<File> m_file;
    int m_rate = 0;
    int m_channels = 0;
    std::vector<float> m_leftWeights;
    std::vector<float> m_rightWeights;
    std::vector<float> m_chunk; ///< source frames read ahead, interleaved
    std::size_t m_chunkFrames = 0;
    std::size_t m_chunkAt = 0;
    bool m_sourceEnded = false;

    // Linear interpolation between the source frames on both sides of the output position.
    double m_step = 1.0;
    double m_fraction = 0.0;
    Frame m_previous;
    Frame m_next;
    bool m_haveNext = false;
    bool m_ended = false;
};

/// A whole wave file decoded in the program's sound format; nullopt when it cannot be
/// played. At most maxFrames frames are decoded.
std::optional<std::vector<std::int16_t>> decodeWave(std::string bytes, std::size_t maxFrames);

} // namespace dorvane
