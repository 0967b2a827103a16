/*
 * Turns wave files into 16-bit stereo at the output's rate, a piece at a time as the caller asks.
 * open() and openFile() let libsndfile open a block of memory or a file descriptor, then begin()
 * checks the format, prepares the downmix and fetches the first two source frames. From then on
 * read() interpolates between m_previous and m_next, while nextSourceFrame() refills a chunk of
 * floats and reduces each source frame to stereo. The position is kept between calls, so
 * consecutive reads join without a gap.
 */
#include "WaveStream.h"

#include "files/FileSystem.h"
#include "sound/AudioOutput.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include <unistd.h>

namespace dorvane {

namespace {

constexpr int kLowestRate = 1000;
constexpr int kHighestRate = 768000;
constexpr int kMostChannels = 64;
// Source frames fetched from libsndfile at a time; with the most channels allowed, a chunk holds
// 1024 * 64 = 65536 floats.
constexpr std::size_t kChunkFrames = 1024;

/// libsndfile reads the file from memory through these.
struct MemoryFile
{
    std::string bytes;
    sf_count_t at = 0;
};

sf_count_t memoryLength(void *data)
{
    return sf_count_t(static_cast<MemoryFile *>(data)->bytes.size());
}

// Seeking to the very end is allowed, but a target outside the data returns -1 and leaves the
// position as it was. With 100 bytes, SEEK_END and -8 lead to 92, while SEEK_END and 1 are
// refused.
sf_count_t memorySeek(sf_count_t offset, int whence, void *data)
{
    auto *file = static_cast<MemoryFile *>(data);
    const auto size = sf_count_t(file->bytes.size());
    sf_count_t to = offset;
    if (whence == SEEK_CUR)
        to = file->at + offset;
    else if (whence == SEEK_END)
        to = size + offset;
    if (to < 0 || to > size)
        return -1;
    file->at = to;
    return to;
}

// Gives what is left when more is asked for: at 96 of 100 bytes, a request for 8 yields 4 and the
// next one 0. A negative count is treated as 0.
sf_count_t memoryRead(void *buffer, sf_count_t count, void *data)
{
    auto *file = static_cast<MemoryFile *>(data);
    const sf_count_t left = sf_count_t(file->bytes.size()) - file->at;
    const sf_count_t n = std::clamp<sf_count_t>(count, 0, std::max<sf_count_t>(left, 0));
    if (n > 0)
        std::memcpy(buffer, file->bytes.data() + file->at, std::size_t(n));
    file->at += n;
    return n;
}

// The table of callbacks has a place for writing, but the file is opened with SFM_READ; nothing is
// ever written.
sf_count_t memoryWrite(const void *, sf_count_t, void *)
{
    return 0;
}

sf_count_t memoryTell(void *data)
{
    return static_cast<MemoryFile *>(data)->at;
}

// libsndfile also opens other containers, such as AIFF and FLAC, which are refused here. The mask
// removes the bits for the encoding, so every encoding inside a WAV container passes.
bool isWaveContainer(int format)
{
    const int container = format & SF_FORMAT_TYPEMASK;
    return container == SF_FORMAT_WAV || container == SF_FORMAT_WAVEX ||
           container == SF_FORMAT_RF64;
}

std::int16_t toSample(float value)
{
    // NaN must be caught first: std::clamp would let it through, and lrint has no defined result
    // for it.
    if (std::isnan(value))
        return 0;
    const float scaled = std::clamp(value, -1.0f, 1.0f) * 32768.0f;
    // Full scale is not symmetric in 16 bits: -1.0 becomes -32768, but 1.0 becomes 32768 and is
    // lowered to 32767. 0.5 gives 16384.
    return std::int16_t(std::clamp(std::lrint(scaled), -32768L, 32767L));
}

/// Where a channel is heard in a stereo mix: its weights on the left and on the right.
struct StereoWeights
{
    float left = 0.0f;
    float right = 0.0f;
};

// 1/√2: a channel sent to both sides at this weight keeps its power, as 0.7071² + 0.7071² = 1.
constexpr float kMinus3dB = 0.70710678f;

// The weights are relative to a front channel at 1.0; prepareDownmix() scales them down so that
// their sum fits.
StereoWeights weightsOf(int position)
{
    switch (position) {
    case SF_CHANNEL_MAP_MONO:
    case SF_CHANNEL_MAP_CENTER:
    case SF_CHANNEL_MAP_FRONT_CENTER:
    case SF_CHANNEL_MAP_TOP_CENTER:
    case SF_CHANNEL_MAP_TOP_FRONT_CENTER: return {kMinus3dB, kMinus3dB};
    case SF_CHANNEL_MAP_LEFT:
    case SF_CHANNEL_MAP_FRONT_LEFT: return {1.0f, 0.0f};
    case SF_CHANNEL_MAP_RIGHT:
    case SF_CHANNEL_MAP_FRONT_RIGHT: return {0.0f, 1.0f};
    case SF_CHANNEL_MAP_FRONT_LEFT_OF_CENTER:
    case SF_CHANNEL_MAP_REAR_LEFT:
    case SF_CHANNEL_MAP_SIDE_LEFT:
    case SF_CHANNEL_MAP_TOP_FRONT_LEFT:
    case SF_CHANNEL_MAP_TOP_REAR_LEFT: return {kMinus3dB, 0.0f};
    case SF_CHANNEL_MAP_FRONT_RIGHT_OF_CENTER:
    case SF_CHANNEL_MAP_REAR_RIGHT:
    case SF_CHANNEL_MAP_SIDE_RIGHT:
    case SF_CHANNEL_MAP_TOP_FRONT_RIGHT:
    case SF_CHANNEL_MAP_TOP_REAR_RIGHT: return {0.0f, kMinus3dB};
    case SF_CHANNEL_MAP_REAR_CENTER:
    case SF_CHANNEL_MAP_TOP_REAR_CENTER: return {0.5f, 0.5f};
    // The low-frequency effects channel is left out, as other players leave it out of a stereo
    // mix.
    case SF_CHANNEL_MAP_LFE: return {};
    // A position of no loudspeaker (ambisonic components, unknown codes) is heard in the middle.
    default: return {kMinus3dB, kMinus3dB};
    }
}

/// The loudspeaker positions of a file that names none, in the order its channel count usually
/// means (the layouts of 3.0, quadraphonic, 5.0, 5.1, 6.1 and 7.1 sound); from nine channels on,
/// the wave format's order of positions.
std::vector<int> usualPositions(int channels)
{
    using P = std::vector<int>;
    switch (channels) {
    case 3:
        return P{SF_CHANNEL_MAP_FRONT_LEFT, SF_CHANNEL_MAP_FRONT_RIGHT,
                 SF_CHANNEL_MAP_FRONT_CENTER};
    case 4:
        return P{SF_CHANNEL_MAP_FRONT_LEFT, SF_CHANNEL_MAP_FRONT_RIGHT, SF_CHANNEL_MAP_REAR_LEFT,
                 SF_CHANNEL_MAP_REAR_RIGHT};
    case 5:
        return P{SF_CHANNEL_MAP_FRONT_LEFT, SF_CHANNEL_MAP_FRONT_RIGHT, SF_CHANNEL_MAP_FRONT_CENTER,
                 SF_CHANNEL_MAP_REAR_LEFT, SF_CHANNEL_MAP_REAR_RIGHT};
    case 7:
        return P{SF_CHANNEL_MAP_FRONT_LEFT, SF_CHANNEL_MAP_FRONT_RIGHT, SF_CHANNEL_MAP_FRONT_CENTER,
                 SF_CHANNEL_MAP_LFE,        SF_CHANNEL_MAP_REAR_CENTER, SF_CHANNEL_MAP_SIDE_LEFT,
                 SF_CHANNEL_MAP_SIDE_RIGHT};
    // Six channels need no case of their own: the first six entries of waveOrder are the 5.1
    // layout.
    default: break;
    }
    static constexpr int waveOrder[] = {SF_CHANNEL_MAP_FRONT_LEFT,
                                        SF_CHANNEL_MAP_FRONT_RIGHT,
                                        SF_CHANNEL_MAP_FRONT_CENTER,
                                        SF_CHANNEL_MAP_LFE,
                                        SF_CHANNEL_MAP_REAR_LEFT,
                                        SF_CHANNEL_MAP_REAR_RIGHT,
                                        SF_CHANNEL_MAP_FRONT_LEFT_OF_CENTER,
                                        SF_CHANNEL_MAP_FRONT_RIGHT_OF_CENTER,
                                        SF_CHANNEL_MAP_REAR_CENTER,
                                        SF_CHANNEL_MAP_SIDE_LEFT,
                                        SF_CHANNEL_MAP_SIDE_RIGHT,
                                        SF_CHANNEL_MAP_TOP_CENTER,
                                        SF_CHANNEL_MAP_TOP_FRONT_LEFT,
                                        SF_CHANNEL_MAP_TOP_FRONT_CENTER,
                                        SF_CHANNEL_MAP_TOP_FRONT_RIGHT,
                                        SF_CHANNEL_MAP_TOP_REAR_LEFT,
                                        SF_CHANNEL_MAP_TOP_REAR_CENTER,
                                        SF_CHANNEL_MAP_TOP_REAR_RIGHT};
    P positions;
    // Channels beyond the 18 positions in the table get SF_CHANNEL_MAP_INVALID, which weightsOf()
    // puts in the middle; a file of 20 channels has two of these.
    for (int c = 0; c < channels; ++c)
        positions.push_back(c < int(std::size(waveOrder)) ? waveOrder[c] : SF_CHANNEL_MAP_INVALID);
    if (channels == 8) {
        // 7.1: the two channels after the rear pair are the sides.
        positions[6] = SF_CHANNEL_MAP_SIDE_LEFT;
        positions[7] = SF_CHANNEL_MAP_SIDE_RIGHT;
    }
    return positions;
}

} // namespace

// Everything libsndfile needs while the stream lives. It is kept on the heap and not moved,
// because the library holds the address of memory as its callback data.
struct WaveStream::File
{
    MemoryFile memory;
    // The callbacks stand in the order of the library's struct: length, seek, read, write, tell.
    SF_VIRTUAL_IO io{memoryLength, memorySeek, memoryRead, memoryWrite, memoryTell};
    SNDFILE *handle = nullptr;
    int fd = -1; ///< the open file, closed here rather than by the library
    ~File()
    {
        // The handle is closed while the bytes and the descriptor it reads from still exist.
        if (handle)
            sf_close(handle);
        if (fd >= 0)
            ::close(fd);
    }
};

std::unique_ptr<WaveStream> WaveStream::open(std::string bytes)
{
    std::unique_ptr<WaveStream> stream(new WaveStream);
    stream->m_file = std::make_unique<File>();
    File &file = *stream->m_file;
    // The bytes must be in place before the open, which already reads the header through the
    // callbacks.
    file.memory.bytes = std::move(bytes);
    SF_INFO info{};
    file.handle = sf_open_virtual(&file.io, SFM_READ, &info, &file.memory);
    if (!stream->begin(info.format, info.samplerate, info.channels))
        return nullptr;
    return stream;
}

std::unique_ptr<WaveStream> WaveStream::openFile(const std::string &path)
{
    // A folder, a device or a pipe could be read without end, or block the open: only an
    // ordinary file is opened, and without waiting.
    std::int64_t size = 0;
    const int fd = openOrdinaryFile(path, size);
    if (fd < 0)
        return nullptr;
    std::unique_ptr<WaveStream> stream(new WaveStream);
    stream->m_file = std::make_unique<File>();
    SF_INFO info{};
    // Stored before the library is called, so that ~File closes the descriptor on a failed open
    // too. SF_FALSE keeps the library from closing it as well.
    stream->m_file->fd = fd;
    stream->m_file->handle = sf_open_fd(fd, SFM_READ, &info, SF_FALSE);
    if (!stream->begin(info.format, info.samplerate, info.channels))
        return nullptr;
    return stream;
}

bool WaveStream::begin(int format, int sampleRate, int channels)
{
    // A failed open leaves the handle null, so this one check covers both ways of opening.
    if (!m_file->handle || !isWaveContainer(format) || sampleRate < kLowestRate ||
        sampleRate > kHighestRate || channels < 1 || channels > kMostChannels)
        return false;
    m_rate = sampleRate;
    m_channels = channels;
    if (channels > 2)
        prepareDownmix();
    // Source frames to advance per output frame: at 44100 Hz output, a 22050 Hz file gives 0.5 and
    // an 88200 Hz file 2.0.
    m_step = double(sampleRate) / kAudioSampleRate;
    // nextSourceFrame() reads whole chunks into this buffer, so it needs its full size before the
    // first call below.
    m_chunk.resize(kChunkFrames * std::size_t(channels));
    // A wave file without any frames still opens; its first read() returns 0.
    if (!nextSourceFrame(m_previous))
        m_ended = true;
    m_haveNext = nextSourceFrame(m_next);
    return true;
}

WaveStream::~WaveStream() = default;

void WaveStream::prepareDownmix()
{
    // The positions the file names (the channel mask of an extensible wave file), else the
    // usual layout of its channel count.
    std::vector<int> positions(std::size_t(m_channels), SF_CHANNEL_MAP_INVALID);
    // The size is passed in bytes. When the file carries no channel map the call does not return
    // SF_TRUE, and the guess from the channel count replaces the array.
    if (sf_command(m_file->handle, SFC_GET_CHANNEL_MAP_INFO, positions.data(),
                   int(positions.size() * sizeof(int))) != SF_TRUE)
        positions = usualPositions(m_channels);
    m_leftWeights.clear();
    m_rightWeights.clear();
    float leftSum = 0.0f;
    float rightSum = 0.0f;
    for (const int position : positions) {
        const StereoWeights w = weightsOf(position);
        m_leftWeights.push_back(w.left);
        m_rightWeights.push_back(w.right);
        leftSum += w.left;
        rightSum += w.right;
    }
    // Scaled so that channels all at full level together still fit: the mix never clips.
    const float loudest = std::max({leftSum, rightSum, 1.0f});
    // In 5.1 each side sums to 1 + 0.707 + 0.707 = 2.414, so a front channel ends at about 0.414.
    // Both sides share one divisor, which keeps the balance, and its floor of 1.0 prevents
    // amplifying and dividing by zero.
    for (std::size_t c = 0; c < positions.size(); ++c) {
        m_leftWeights[c] /= loudest;
        m_rightWeights[c] /= loudest;
    }
}

// Steps through the chunk and refills it once it is used up; both counters start at 0, so the
// first call reads. On false the frame is left untouched.
bool WaveStream::nextSourceFrame(Frame &frame)
{
    if (m_chunkAt >= m_chunkFrames) {
        if (m_sourceEnded)
            return false;
        const sf_count_t got =
            sf_readf_float(m_file->handle, m_chunk.data(), sf_count_t(kChunkFrames));
        // An error and the end of the data are treated alike, and m_sourceEnded keeps later calls
        // from reading again.
        if (got <= 0) {
            m_sourceEnded = true;
            return false;
        }
        m_chunkFrames = std::size_t(got);
        m_chunkAt = 0;
    }
    const float *at = m_chunk.data() + m_chunkAt * std::size_t(m_channels);
    // Mono is copied to both sides. The weights exist only for more than two channels, so they
    // must not be used here.
    if (m_channels <= 2) {
        frame.left = at[0];
        frame.right = m_channels > 1 ? at[1] : at[0];
    } else {
        // Cleared because the caller passes m_next again and again, and the sums below would add
        // to its old values.
        frame = {};
        for (std::size_t c = 0; c < std::size_t(m_channels); ++c) {
            frame.left += at[c] * m_leftWeights[c];
            frame.right += at[c] * m_rightWeights[c];
        }
    }
    ++m_chunkAt;
    return true;
}

std::size_t WaveStream::read(std::span<std::int16_t> samples)
{
    const std::size_t wanted = samples.size() / kAudioChannels;
    std::size_t done = 0;
    while (done < wanted && !m_ended) {
        // m_fraction is the output position between m_previous at 0 and m_next at 1. With a step
        // of 0.5 every second output frame moves on by one source frame; with a step of 2.0 this
        // loop runs twice per output frame.
        while (m_fraction >= 1.0) {
            if (!m_haveNext) {
                m_ended = true;
                break;
            }
            m_previous = m_next;
            m_haveNext = nextSourceFrame(m_next);
            m_fraction -= 1.0;
        }
        if (m_ended)
            break;
        // After the last source frame its value is held until the position passes it: a single
        // frame at 22050 Hz is written at 0 and 0.5, and at 1.0 the stream ends.
        const Frame &b = m_haveNext ? m_next : m_previous;
        const auto t = float(m_fraction);
        samples[done * 2] = toSample(m_previous.left + (b.left - m_previous.left) * t);
        samples[done * 2 + 1] = toSample(m_previous.right + (b.right - m_previous.right) * t);
        ++done;
        m_fraction += m_step;
    }
    return done;
}

std::optional<std::vector<std::int16_t>> decodeWave(std::string bytes, std::size_t maxFrames)
{
    std::unique_ptr<WaveStream> stream = WaveStream::open(std::move(bytes));
    if (!stream)
        return std::nullopt;
    std::vector<std::int16_t> samples;
    std::size_t frames = 0;
    while (frames < maxFrames) {
        // The buffer grows with what is decoded, not straight to maxFrames, so a large limit costs
        // nothing for a short file. A limit of 20000 is read as 16384 and then 3616.
        const std::size_t step = std::min<std::size_t>(16384, maxFrames - frames);
        samples.resize((frames + step) * kAudioChannels);
        const std::size_t got = stream->read(
            std::span(samples).subspan(frames * kAudioChannels, step * kAudioChannels));
        frames += got;
        // read() falls short only at the end of the stream.
        if (got < step)
            break;
    }
    // Cuts off the part of the last step that was not filled. A file without frames gives an empty
    // vector, not nullopt.
    samples.resize(frames * kAudioChannels);
    return samples;
}

} // namespace dorvane
