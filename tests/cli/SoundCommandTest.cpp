/*
 * Tests the sound command, which turns a wave file or a MIDI song into a wave file and prints its
 * length in seconds. Input files are made in the test's folder, the command is run through
 * CliFixture, and the result is checked both as raw header bytes and as decoded samples. The song
 * test needs an installed General MIDI soundfont and is skipped without one. Failure cases check
 * the status and message and that no output file is left behind.
 */
#include "CliFixture.h"
#include "MidiBytes.h"
#include "WaveBytes.h"

#include "FluidSynthesizer.h"
#include "WaveStream.h"
#include "files/FileSystem.h"
#include "sound/AudioOutput.h"

#include <fstream>

namespace dorvane::testing {
namespace {

class SoundCommand : public CliFixture
{
protected:
    std::vector<std::int16_t> decoded(const std::string &file)
    {
        // A file that is missing or does not decode gives no samples, so the comparisons in the
        // tests fail rather than read an absent value.
        return decodeWave(readFileBytes(file).value_or(""), 100 * kAudioSampleRate)
            .value_or(std::vector<std::int16_t>{});
    }
};

TEST_F(SoundCommand, WritesAWaveAsTheProgramPlaysIt)
{
    const std::string in = path("tone.wav");
    // The source is compressed, mono and at 22050 Hz, so each of these properties has to be
    // converted to reach the output format.
    ASSERT_TRUE(
        writeSoundFile(in, SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, 22050, 1, tone(22050, 1, 0.5)));
    ASSERT_EQ(cli({"sound", in, path("out.wav")}), 0) << err();
    const std::string bytes = readFileBytes(path("out.wav")).value_or("");
    // Fatal, because substr throws when its start lies beyond the end of a short file.
    ASSERT_GE(bytes.size(), 44u);
    // 16-bit stereo at 44.1 kHz, in the canonical layout.
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(bytes.substr(22, 2), std::string("\x02\x00", 2));
    // Little-endian 0x0000AC44 is 44100. The length is passed explicitly because the literal
    // contains zero bytes, at which the string would otherwise end.
    EXPECT_EQ(bytes.substr(24, 4), std::string("\x44\xAC\x00\x00", 4));
    EXPECT_EQ(bytes.substr(34, 2), std::string("\x10\x00", 2));
    const auto expected = decodeWave(readFileBytes(in).value_or(""), 100 * kAudioSampleRate);
    ASSERT_TRUE(expected);
    EXPECT_EQ(decoded(path("out.wav")), *expected);
    // Samples for left and right alternate, so half their number is the number of frames: 44100
    // samples are 22050 frames, or 0.500 seconds.
    const double seconds = double(expected->size() / 2) / kAudioSampleRate;
    char printed[32];
    std::snprintf(printed, sizeof printed, "%.3f\n", seconds);
    EXPECT_EQ(out(), printed);
}

TEST_F(SoundCommand, SynthesizesASongForItsLength)
{
    if (!findGeneralMidiSoundFont())
        GTEST_SKIP() << "no General MIDI soundfont installed (fluid-soundfont-gm)";
    std::ofstream(path("song.MID"), std::ios::binary) << tempoChangeSong();
    ASSERT_EQ(cli({"sound", path("song.MID"), path("song.wav")}), 0) << err();
    const double seconds = std::stod(out());
    EXPECT_GE(seconds, 2.5);
    EXPECT_LE(seconds, 5.6);
    const std::vector<std::int16_t> samples = decoded(path("song.wav"));
    // The length is rebuilt from the printed text: 2.500 seconds would be 110250 frames and 220500
    // samples. It matches only if three decimals are enough to give the exact frame count.
    EXPECT_EQ(samples.size(), std::size_t(std::lround(seconds * kAudioSampleRate)) * 2);
    int loudest = 0;
    // Looks through the first second of stereo samples, or fewer if the song is shorter, to show
    // that notes sound and the file is not silence.
    for (std::size_t i = 0; i < std::size_t(kAudioSampleRate) * 2 && i < samples.size(); ++i)
        loudest = std::max(loudest, std::abs(int(samples[i])));
    EXPECT_GT(loudest, 1000);
}

struct FailureCase
{
    const char *name;
    std::vector<std::string> args; ///< "DIR/" stands for the test's folder
    int status;
    const char *message; ///< part of what is said on stderr
};

class SoundCommandFailures : public SoundCommand, public ::testing::WithParamInterface<FailureCase>
{
};

TEST_P(SoundCommandFailures, SayWhyAndWriteNothing)
{
    // The first two files have a suitable extension but no sound inside. The third exists too, so
    // its case fails over the name and not over a missing file.
    std::ofstream(path("notes.wav")) << "no sound here";
    std::ofstream(path("notes.mid")) << "no song here";
    std::ofstream(path("notes.txt")) << "text";
    ASSERT_TRUE(writeSoundFile(path("ok.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 8000, 1,
                               tone(8000, 1, 0.1)));
    std::vector<std::string> args{"sound"};
    // Taken by value, so replacing "DIR/" leaves the shared parameter alone: "DIR/out.wav" becomes
    // path("out.wav").
    for (std::string arg : GetParam().args) {
        if (arg.starts_with("DIR/"))
            arg = path(arg.substr(4));
        args.push_back(arg);
    }
    EXPECT_EQ(cli(args), GetParam().status);
    EXPECT_NE(err().find(GetParam().message), std::string::npos) << err();
    EXPECT_EQ(out(), "");
    EXPECT_FALSE(std::filesystem::exists(path("out.wav")));
}

// Too few arguments give status 2 and the usage; problems with the input or output file give
// status 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, SoundCommandFailures,
    ::testing::Values(
        FailureCase{"NoArguments", {}, 2, "usage"},
        FailureCase{"OneArgument", {"DIR/ok.wav"}, 2, "usage"},
        FailureCase{"MissingFile", {"DIR/none.wav", "DIR/out.wav"}, 1, "cannot be found"},
        FailureCase{"NotASoundName", {"DIR/notes.txt", "DIR/out.wav"}, 1, ".WAV or .MID"},
        FailureCase{"DamagedWave", {"DIR/notes.wav", "DIR/out.wav"}, 1, "not a wave file"},
        FailureCase{"DamagedSong", {"DIR/notes.mid", "DIR/out.wav"}, 1, "not a MIDI song"},
        FailureCase{
            "UnwritableOutput", {"DIR/ok.wav", "DIR/no/such/folder/out.wav"}, 1, "File Error!"}),
    [](const ::testing::TestParamInfo<FailureCase> &info) { return info.param.name; });

} // namespace
} // namespace dorvane::testing
