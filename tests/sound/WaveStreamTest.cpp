/*
 * Checks that decodeWave turns the bytes of a wave file into interleaved 16-bit stereo at 44100
 * frames a second, or gives nothing when it refuses them. Most cases write a sound into a scratch
 * folder, read its bytes back and decode them under a limit counted in frames; the files with a
 * channel mask are built in memory. Two parameterized fixtures build on the plain one and run a
 * single body over a table, one for encodings and one for channel layouts. Results are judged by
 * length, by error against a computed tone, by peak level on each side or by exact samples.
 */
#include "WaveBytes.h"

#include "WaveStream.h"
#include "files/FileSystem.h"
#include "sound/AudioOutput.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace dorvane {
namespace {

class WaveTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run at the same time out of each other's
        // folder, which TearDown deletes whole.
        m_folder =
            std::filesystem::temp_directory_path() / ("dorvane-wave-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }
    std::string path(const std::string &name) const { return (m_folder / name).string(); }
    std::string bytesOf(const std::string &file) const { return readFileBytes(file).value_or(""); }

    std::filesystem::path m_folder;
};

struct EncodingCase
{
    const char *name;
    int format;
    int rate;
    int channels;
    double tolerance;    ///< the largest root mean square error against the tone
    std::size_t padding; ///< frames a block codec may add at the end
};

// WaveTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class WaveEncoding : public WaveTest, public ::testing::WithParamInterface<EncodingCase>
{
};

TEST_P(WaveEncoding, DecodesToTheToneAt44100Stereo)
{
    const EncodingCase &c = GetParam();
    const std::string file = path(std::string(c.name) + ".wav");
    ASSERT_TRUE(testing::writeSoundFile(file, c.format, c.rate, c.channels,
                                        testing::tone(c.rate, c.channels, 0.5)));
    // The limit of ten seconds is far above the half second written, so it never shortens the
    // result.
    const auto samples = decodeWave(bytesOf(file), 10 * kAudioSampleRate);
    ASSERT_TRUE(samples);
    // The file's frames last as long at the output's rate (a block codec may add silence).
    const std::size_t frames = samples->size() / 2;
    // Half a second need not be a whole number of frames: at 11025 Hz it is 5512.5, rounded to
    // 5513, which makes 5513 * 44100 / 11025 = 22052 output frames. Being a double, it also keeps
    // the next division from truncating.
    const double sourceFrames = std::lround(0.5 * c.rate);
    const auto expected = std::size_t(std::ceil(sourceFrames * kAudioSampleRate / c.rate));
    EXPECT_GE(frames, expected);
    // Padding is counted at the file's rate and has to be scaled: 1017 frames at 22050 Hz become
    // 2034 here. The extra one leaves room for rounding.
    EXPECT_LE(frames, expected + 1 + c.padding * kAudioSampleRate / std::size_t(c.rate));

    double leftError = 0.0;
    double rightError = 0.0;
    // 22050 - 6 = 22044 frames, just short of the smallest expected length, so neither the very
    // end of the tone nor a codec's padding counts as error.
    const std::size_t compared = kAudioSampleRate / 2 - 6;
    for (std::size_t i = 0; i < compared; ++i) {
        const double t = double(i) / kAudioSampleRate;
        const double left = (*samples)[2 * i] / 32768.0;
        const double right = (*samples)[2 * i + 1] / 32768.0;
        // A mono file carries only the left tone, which must then be heard on the right as well.
        const double wantRight = c.channels == 1 ? testing::toneLeft(t) : testing::toneRight(t);
        leftError += (left - testing::toneLeft(t)) * (left - testing::toneLeft(t));
        rightError += (right - wantRight) * (right - wantRight);
    }
    // Tolerances are fractions of full scale: 0.0001 is about three 16-bit steps, while the lossy
    // codecs are allowed 0.02 to 0.03.
    EXPECT_LT(std::sqrt(leftError / compared), c.tolerance);
    EXPECT_LT(std::sqrt(rightError / compared), c.tolerance);
}

// The function at the end makes the case name part of the test name, so names must be unique and
// hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Encodings, WaveEncoding,
    ::testing::Values(
        EncodingCase{"Pcm8Mono", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 44100, 1, 0.004, 0},
        EncodingCase{"Pcm16Stereo", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 2, 0.0001, 0},
        EncodingCase{"Pcm24Stereo", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 48000, 2, 0.002, 0},
        EncodingCase{"Pcm32Mono", SF_FORMAT_WAV | SF_FORMAT_PCM_32, 96000, 1, 0.002, 0},
        EncodingCase{"FloatStereo", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 22050, 2, 0.004, 0},
        EncodingCase{"DoubleMono", SF_FORMAT_WAV | SF_FORMAT_DOUBLE, 44100, 1, 0.0001, 0},
        EncodingCase{"MuLawMono", SF_FORMAT_WAV | SF_FORMAT_ULAW, 8000, 1, 0.02, 0},
        EncodingCase{"ALawStereo", SF_FORMAT_WAV | SF_FORMAT_ALAW, 11025, 2, 0.02, 0},
        EncodingCase{"ImaAdpcmMono", SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, 22050, 1, 0.03, 1017},
        EncodingCase{"ImaAdpcmStereo", SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, 44100, 2, 0.03, 1017},
        EncodingCase{"MsAdpcmMono", SF_FORMAT_WAV | SF_FORMAT_MS_ADPCM, 11025, 1, 0.03, 1012},
        EncodingCase{"MsAdpcmStereo", SF_FORMAT_WAV | SF_FORMAT_MS_ADPCM, 44100, 2, 0.03, 1012},
        EncodingCase{"WaveExtensible", SF_FORMAT_WAVEX | SF_FORMAT_PCM_16, 32000, 2, 0.004, 0}),
    [](const ::testing::TestParamInfo<EncodingCase> &info) { return info.param.name; });

TEST_F(WaveTest, SixteenBitStereoAtTheOutputRateIsPassedExactly)
{
    // Both ends of the 16-bit range and the smallest steps around zero are here, so any scaling,
    // dithering or clipping would show.
    const std::vector<std::int16_t> frames{0, 1, -1, 32767, -32768, 12345, -7, 7, 300, -300};
    ASSERT_TRUE(testing::writeSoundFile(path("exact.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100,
                                        2, frames));
    EXPECT_EQ(decodeWave(bytesOf(path("exact.wav")), 100), frames);
}

TEST_F(WaveTest, MonoGoesToBothSidesAndEightBitsScaleExactly)
{
    // Multiples of 256 survive eight bits without loss. Such samples are stored unsigned around
    // 128, so -32768 is byte 0, 0 is byte 128 and 32512 (127 * 256) is byte 255.
    const std::vector<std::int16_t> frames{-32768, -256, 0, 256, 32512};
    ASSERT_TRUE(testing::writeSoundFile(path("mono8.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 44100,
                                        1, frames));
    const std::vector<std::int16_t> expected{-32768, -32768, -256, -256,  0,
                                             0,      256,    256,  32512, 32512};
    EXPECT_EQ(decodeWave(bytesOf(path("mono8.wav")), 100), expected);
}

/// A file of many channels with a tone in one of them, and where the stereo mix must hear it.
struct DownmixCase
{
    const char *name;
    int channels;
    // A mask of 0 is not the same as none: it still makes an extensible file, but one that assigns
    // no positions.
    std::optional<std::uint32_t> channelMask; ///< none: a plain wave file, naming no positions
    int toneChannel;
    enum Side { Both, LeftOnly, RightOnly, Silent } heard;
};

class WaveDownmix : public WaveTest, public ::testing::WithParamInterface<DownmixCase>
{
};

TEST_P(WaveDownmix, EveryChannelIsHeardWhereItsLoudspeakerStands)
{
    const DownmixCase &c = GetParam();
    std::vector<std::int16_t> frames;
    // The tone is a square wave that changes sign every 20 frames, so its peak is its level and
    // can be compared directly after mixing.
    for (int i = 0; i < 4410; ++i)
        for (int channel = 0; channel < c.channels; ++channel)
            frames.push_back(channel == c.toneChannel ? std::int16_t((i / 20) % 2 ? 16000 : -16000)
                                                      : std::int16_t(0));
    std::string bytes;
    // This asks whether a mask is present, not whether it is nonzero, so the case with mask 0
    // comes this way too.
    if (c.channelMask) {
        bytes = testing::extensibleWave(c.channels, *c.channelMask, frames);
    } else {
        ASSERT_TRUE(testing::writeSoundFile(path("many.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16,
                                            44100, c.channels, frames));
        bytes = bytesOf(path("many.wav"));
    }
    const auto samples = decodeWave(bytes, 10000);
    ASSERT_TRUE(samples);
    ASSERT_EQ(samples->size(), 4410u * 2);
    int left = 0;
    int right = 0;
    for (std::size_t i = 0; i < samples->size(); i += 2) {
        // Widening to int first lets the absolute value of -32768 be represented.
        left = std::max(left, std::abs(int((*samples)[i])));
        right = std::max(right, std::abs(int((*samples)[i + 1])));
    }
    switch (c.heard) {
    case DownmixCase::Both:
        // The mix may lower a channel, so an eighth of the tone's 16000 is enough to count as
        // heard. A side that should be silent must be exactly zero.
        EXPECT_GT(left, 2000);
        EXPECT_EQ(left, right);
        break;
    case DownmixCase::LeftOnly:
        EXPECT_GT(left, 2000);
        EXPECT_EQ(right, 0);
        break;
    case DownmixCase::RightOnly:
        EXPECT_EQ(left, 0);
        EXPECT_GT(right, 2000);
        break;
    case DownmixCase::Silent:
        EXPECT_EQ(left, 0);
        EXPECT_EQ(right, 0);
        break;
    }
}

// Channels are stored in the order of the mask's bits, lowest first, so channel 2 is the centre
// (0x4), 3 the LFE (0x8) and 4 the back left (0x10).
constexpr std::uint32_t kFiveOne = 0x3F; ///< front left, right and centre, LFE, back left, right

// The plain files have no mask, so their channel count alone decides the layout: channel 3 of four
// is the back right, and channel 6 of eight the side left.
INSTANTIATE_TEST_SUITE_P(
    Layouts, WaveDownmix,
    ::testing::Values(
        // A 5.1 film sound with the dialogue in the centre only used to play as silence.
        DownmixCase{"CentreOfFivePointOne", 6, kFiveOne, 2, DownmixCase::Both},
        DownmixCase{"BackLeftOfFivePointOne", 6, kFiveOne, 4, DownmixCase::LeftOnly},
        DownmixCase{"BackRightOfFivePointOne", 6, kFiveOne, 5, DownmixCase::RightOnly},
        DownmixCase{"LowFrequencyEffectsLeftOut", 6, kFiveOne, 3, DownmixCase::Silent},
        // Centre, back left and back right: the first channel is the centre, not the left.
        DownmixCase{"MaskPutsTheCentreFirst", 3, 0x34, 0, DownmixCase::Both},
        DownmixCase{"MaskWithoutPositionsAsItsCount", 3, 0, 0, DownmixCase::LeftOnly},
        DownmixCase{"PlainSixChannelsAsFivePointOne", 6, std::nullopt, 2, DownmixCase::Both},
        DownmixCase{"PlainFourChannelsAsQuadraphonic", 4, std::nullopt, 3, DownmixCase::RightOnly},
        DownmixCase{"PlainEightChannelsSideLeft", 8, std::nullopt, 6, DownmixCase::LeftOnly}),
    [](const ::testing::TestParamInfo<DownmixCase> &info) { return info.param.name; });

TEST_F(WaveTest, ManyChannelsAtFullLevelDoNotClip)
{
    // All eight channels swing together, the worst case for a mix: a plain sum would reach eight
    // times the 16-bit range. Even frames are negative and odd ones positive.
    std::vector<std::int16_t> frames;
    for (int i = 0; i < 100; ++i)
        for (int channel = 0; channel < 8; ++channel)
            frames.push_back(i % 2 ? 32767 : -32768);
    ASSERT_TRUE(testing::writeSoundFile(path("loud.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100,
                                        8, frames));
    const auto samples = decodeWave(bytesOf(path("loud.wav")), 1000);
    ASSERT_TRUE(samples);
    // Loud, with the sign of the source, and within the range: summed, not wrapped or cut.
    for (std::size_t i = 4; i < samples->size(); ++i) {
        // Two samples make a frame, so samples 6 and 7 belong to frame 3, which is odd and must be
        // positive. A sum that wrapped round could show up with the wrong sign.
        const int frame = int(i / 2);
        if (frame % 2)
            EXPECT_GT((*samples)[i], 20000);
        else
            EXPECT_LT((*samples)[i], -20000);
    }
}

TEST_F(WaveTest, ADamagedFilePlaysWhatCanBeRead)
{
    ASSERT_TRUE(testing::writeSoundFile(path("whole.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100,
                                        2, testing::tone(44100, 2, 1.0)));
    // The header still announces the full second after the cut. The 88200 bytes kept behind its 44
    // are 22050 frames of four bytes, hence 44100 samples.
    const std::string whole = bytesOf(path("whole.wav"));
    // Cut in the middle of the samples: the first half plays.
    const auto half = decodeWave(whole.substr(0, 44 + 44100 * 2), 10 * kAudioSampleRate);
    ASSERT_TRUE(half);
    EXPECT_EQ(half->size(), 44100u);
    // A limit on the frames decoded is kept.
    EXPECT_EQ(decodeWave(whole, 1000)->size(), 2000u);
}

TEST_F(WaveTest, WhatIsNoWaveFileDoesNotPlay)
{
    // This is a valid sound file in another container, so it must be refused for not being a wave
    // rather than for being damaged.
    ASSERT_TRUE(testing::writeSoundFile(path("sound.aiff"), SF_FORMAT_AIFF | SF_FORMAT_PCM_16,
                                        44100, 2, testing::tone(44100, 2, 0.1)));
    EXPECT_FALSE(decodeWave(bytesOf(path("sound.aiff")), 1000));
    EXPECT_FALSE(decodeWave("", 1000));
    EXPECT_FALSE(decodeWave("RIFF\x24\x00\x00\x00WAVEfmt nonsense", 1000));
    EXPECT_FALSE(decodeWave(std::string(4096, '\xFF'), 1000));
}

TEST_F(WaveTest, SampleRatesOutsideThePlayableRangeDoNotPlay)
{
    std::string bytes;
    // The file starts out valid at 8000 Hz and only its rate is changed, so nothing else can be
    // the cause of the refusal.
    ASSERT_TRUE(testing::writeSoundFile(path("slow.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 8000, 1,
                                        testing::tone(8000, 1, 0.1)));
    bytes = bytesOf(path("slow.wav"));
    // The rate is at offset 24 of the canonical header; 500 Hz would stretch each sample over
    // 88 output frames.
    bytes[24] = char(500 & 0xFF);
    // The rate is little-endian: 500 is 0x01F4, stored as F4 01. The two bytes above stay zero,
    // since 8000 (0x1F40) did not need them either.
    bytes[25] = char(500 >> 8);
    EXPECT_FALSE(decodeWave(bytes, 1000));
}

} // namespace
} // namespace dorvane
