#include "MidiBytes.h"
#include "RecordingAudioOutput.h"
#include "WaveBytes.h"

#include "FluidSynthesizer.h"
#include "ScratchFolder.h"
#include "SoundPlayer.h"
#include "sound/MidiDevice.h"
#include "sound/SoundRules.h"

#include <fluidsynth.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace dorvane {
namespace {

/// The loudness (root mean square, 0..1) of frames [from, to) of interleaved stereo samples.
double loudness(const std::vector<std::int16_t> &samples, std::size_t from, std::size_t to)
{
    to = std::min(to, samples.size() / 2);
    if (from >= to)
        return 0.0;
    double sum = 0.0;
    for (std::size_t i = from * 2; i < to * 2; ++i)
        sum += double(samples[i]) * samples[i];
    return std::sqrt(sum / double((to - from) * 2)) / 32768.0;
}

constexpr std::size_t seconds(double s)
{
    return std::size_t(s * kAudioSampleRate);
}

/// Skips the test, saying why, when the machine has no General MIDI soundfont.
#define REQUIRE_SOUNDFONT()                                                                        \
    if (!findGeneralMidiSoundFont())                                                               \
    GTEST_SKIP() << "no General MIDI soundfont installed (fluid-soundfont-gm) and "                \
                    "DORVANE_SOUNDFONT not set"

TEST(FluidSynthesizer, ASongWithTempoChangesSoundsForItsLength)
{
    REQUIRE_SOUNDFONT();
    auto synthesizer = FluidSynthesizer::load(*findGeneralMidiSoundFont());
    ASSERT_TRUE(synthesizer);
    MidiSequencer sequencer(*synthesizer);
    sequencer.start(std::make_shared<const MidiSong>(*readMidiSong(testing::tempoChangeSong())));
    std::vector<std::int16_t> samples;
    std::vector<std::int16_t> block(4096 * kAudioChannels);
    while (sequencer.playing() && samples.size() < seconds(20) * 2) {
        const std::size_t got = sequencer.render(block);
        samples.insert(samples.end(), block.begin(), block.begin() + std::ptrdiff_t(got * 2));
    }
    const std::size_t frames = samples.size() / 2;
    // The song ends at 2.5 s; what sounds after that dies away within the longest tail.
    EXPECT_GE(frames, seconds(2.5));
    EXPECT_LE(frames, seconds(2.5) + std::size_t(MidiSequencer::kLongestTailFrames) + 4096);
    // The first note sounds for its second, the second for its half second at the faster
    // tempo; the last second of the song is (almost) silent.
    EXPECT_GT(loudness(samples, seconds(0.05), seconds(0.95)), 0.005);
    EXPECT_GT(loudness(samples, seconds(1.05), seconds(1.45)), 0.005);
    EXPECT_LT(loudness(samples, seconds(2.3), seconds(2.5)),
              0.1 * loudness(samples, seconds(1.05), seconds(1.45)));
}

TEST(FluidSynthesizer, PlaysAsLoudAsFluidSynthItself)
{
    REQUIRE_SOUNDFONT();
    const std::string font = *findGeneralMidiSoundFont();
    auto synthesizer = FluidSynthesizer::load(font);
    ASSERT_TRUE(synthesizer);
    std::vector<std::int16_t> ours(seconds(1) * 2);
    synthesizer->channelMessage(0x90, 60, 110);
    synthesizer->channelMessage(0x99, 38, 110);
    synthesizer->render(ours);

    // The same notes through FluidSynth at its own settings, as its command line plays them.
    fluid_settings_t *settings = new_fluid_settings();
    fluid_settings_setnum(settings, "synth.sample-rate", kAudioSampleRate);
    fluid_synth_t *synth = new_fluid_synth(settings);
    ASSERT_NE(fluid_synth_sfload(synth, font.c_str(), 1), FLUID_FAILED);
    fluid_synth_noteon(synth, 0, 60, 110);
    fluid_synth_noteon(synth, 9, 38, 110);
    std::vector<std::int16_t> reference(ours.size());
    fluid_synth_write_s16(synth, int(seconds(1)), reference.data(), 0, 2, reference.data(), 1, 2);
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);

    // Songs used to be twice as loud (6 dB) and loud ones clipped.
    const double ratio = loudness(ours, 0, seconds(1)) / loudness(reference, 0, seconds(1));
    EXPECT_NEAR(ratio, 1.0, 0.05);
}

TEST(FluidSynthesizer, ASoundFontThatCannotBeLoadedGivesNone)
{
    EXPECT_FALSE(FluidSynthesizer::load("/no/such/font.sf2"));
    const std::string notAFont = (std::filesystem::temp_directory_path() / "dorvane-bad.sf2");
    std::ofstream(notAFont) << "RIFF this is no soundfont";
    EXPECT_FALSE(FluidSynthesizer::load(notAFont));
    std::filesystem::remove(notAFont);
}

TEST(FluidSynthesizer, TheEnvironmentNamesTheSoundFont)
{
    const char *before = std::getenv(kSoundFontVariable);
    const std::string saved = before ? before : "";
    ::setenv(kSoundFontVariable, "/no/such/font.sf2", 1);
    EXPECT_FALSE(findGeneralMidiSoundFont());
    EXPECT_FALSE(generalMidiLoader().available);
    const std::string font = (std::filesystem::temp_directory_path() / "dorvane-env.sf2");
    std::ofstream(font) << "x";
    ::setenv(kSoundFontVariable, font.c_str(), 1);
    EXPECT_EQ(findGeneralMidiSoundFont(), font);
    std::filesystem::remove(font);
    if (before)
        ::setenv(kSoundFontVariable, saved.c_str(), 1);
    else
        ::unsetenv(kSoundFontVariable);
}

class SoundPlayerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = dorvane::testing::scratchFolder("dorvane-player");
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    /// A wave of a constant value, so that the test can tell which wave it hears.
    std::string constantWave(const std::string &name, std::int16_t level, double length)
    {
        const std::string path = (m_folder / name).string();
        std::vector<std::int16_t> frames(std::size_t(length * kAudioSampleRate) * 2, level);
        EXPECT_TRUE(testing::writeSoundFile(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16,
                                            kAudioSampleRate, 2, frames));
        return path;
    }
    std::string songFile()
    {
        const std::string path = (m_folder / "song.mid").string();
        std::ofstream(path, std::ios::binary) << testing::tempoChangeSong();
        return path;
    }

    testing::RecordingAudioOutput output;
    std::filesystem::path m_folder;
};

TEST_F(SoundPlayerTest, AWavePlaysAtOnceAndANewWaveReplacesIt)
{
    SoundPlayer player(output, {});
    ASSERT_TRUE(player.playWave(constantWave("a.wav", 1000, 1.0)));
    // The output took its first buffer as it started.
    ASSERT_EQ(output.pulls.size(), 1u);
    EXPECT_EQ(output.pulls[0], 1024u);
    EXPECT_EQ(output.samples[0], 1000);
    EXPECT_TRUE(player.wavePlaying());

    ASSERT_TRUE(player.playWave(constantWave("b.wav", -2000, 0.1)));
    output.pull(100);
    EXPECT_EQ(output.samples.back(), -2000);
    // The second wave ends after its tenth of a second; the first does not come back.
    while (output.pull(1000) == 1000) {
    }
    EXPECT_EQ(output.samples.size(), (1024u + 4410u) * 2);
    EXPECT_FALSE(player.wavePlaying());
    EXPECT_EQ(output.pull(1000), 0u);
}

TEST_F(SoundPlayerTest, WithoutADeviceNothingPlays)
{
    output.deviceAvailable = false;
    SoundPlayer player(output, generalMidiLoader());
    EXPECT_FALSE(player.playWave(constantWave("a.wav", 1000, 1.0)));
    EXPECT_FALSE(player.wavePlaying());
    MidiDevice device(player);
    for (const std::string &command : midiPlayCommands(songFile()))
        device.send(command);
    EXPECT_EQ(device.send(kMidiStatus).text, "stopped");
    EXPECT_TRUE(output.samples.empty());
}

TEST_F(SoundPlayerTest, FilesThatCannotBePlayedLeaveTheWaveThatPlays)
{
    SoundPlayer player(output, {});
    ASSERT_TRUE(player.playWave(constantWave("a.wav", 1000, 1.0)));
    std::ofstream((m_folder / "bad.wav").string()) << "RIFF....WAVEjunk";
    EXPECT_FALSE(player.playWave((m_folder / "bad.wav").string()));
    EXPECT_FALSE(player.playWave((m_folder / "none.wav").string()));
    // A folder or a device could be read without end.
    EXPECT_FALSE(player.playWave(m_folder.string()));
    EXPECT_FALSE(player.playWave("/dev/zero"));
    output.pull(10);
    EXPECT_EQ(output.samples.back(), 1000);
}

TEST_F(SoundPlayerTest, ASongPlaysBesideAWaveAndStopsAlone)
{
    REQUIRE_SOUNDFONT();
    SoundPlayer player(output, generalMidiLoader());
    ASSERT_TRUE(player.waitForSynthesizer());
    MidiDevice device(player);
    ASSERT_TRUE(player.playWave(constantWave("a.wav", 3000, 5.0)));
    for (const std::string &command : midiPlayCommands(songFile()))
        EXPECT_EQ(device.send(command).error, 0) << command;
    EXPECT_EQ(device.send(kMidiStatus).text, "playing");
    output.clear();
    output.pull(seconds(0.5));
    // The piano sounds over the wave's constant level.
    double difference = 0.0;
    for (std::size_t i = 0; i < output.samples.size(); ++i)
        difference += std::abs(output.samples[i] - 3000);
    EXPECT_GT(difference / double(output.samples.size()), 100.0);

    device.send(kMidiCloseAll);
    EXPECT_EQ(device.send(kMidiStatus).text, "");
    EXPECT_TRUE(player.wavePlaying());
    output.clear();
    output.pull(4096);
    EXPECT_EQ(output.samples.back(), 3000);
}

TEST_F(SoundPlayerTest, ALoudWaveAndASongAreLimitedNotWrapped)
{
    REQUIRE_SOUNDFONT();
    SoundPlayer player(output, generalMidiLoader());
    ASSERT_TRUE(player.waitForSynthesizer());
    MidiDevice device(player);
    ASSERT_TRUE(player.playWave(constantWave("loud.wav", 32000, 2.0)));
    for (const std::string &command : midiPlayCommands(songFile()))
        ASSERT_EQ(device.send(command).error, 0) << command;
    output.clear();
    output.pull(seconds(0.5));
    // The piano swings above and below the wave's level: above, the sum stops at the top of
    // the range instead of turning round to the bottom.
    int highest = 0;
    for (const std::int16_t sample : output.samples) {
        ASSERT_GT(sample, 0);
        highest = std::max(highest, int(sample));
    }
    EXPECT_EQ(highest, 32767);
}

TEST_F(SoundPlayerTest, TheStatusTurnsToStoppedAtTheEndOfTheSong)
{
    REQUIRE_SOUNDFONT();
    SoundPlayer player(output, generalMidiLoader());
    MidiDevice device(player);
    // The first song waits for the soundfont, which loads away from this thread.
    for (const std::string &command : midiPlayCommands(songFile()))
        EXPECT_EQ(device.send(command).error, 0) << command;
    EXPECT_EQ(device.send(kMidiStatus).text, "playing");
    ASSERT_TRUE(player.waitForSynthesizer());
    std::size_t frames = 0;
    while (device.send(kMidiStatus).text == "playing" && frames < seconds(20))
        frames += output.pull(4096);
    EXPECT_GE(frames, seconds(2.5));
    EXPECT_EQ(device.send(kMidiStatus).text, "stopped");
    EXPECT_EQ(device.send("play midi from 0").error, 0);
    EXPECT_EQ(device.send(kMidiStatus).text, "playing");
}

TEST_F(SoundPlayerTest, AFailingDeviceEndsTheSong)
{
    SoundPlayer player(output, {true, [] { return std::unique_ptr<Synthesizer>(); }});
    MidiDevice device(player);
    // A soundfont that fails to load stops the song as soon as that is known.
    for (const std::string &command : midiPlayCommands(songFile()))
        device.send(command);
    EXPECT_FALSE(player.waitForSynthesizer());
    output.pull(10);
    EXPECT_EQ(device.send(kMidiStatus).text, "stopped");
    EXPECT_EQ(device.send("play midi from 0").error, int(MidiError::CannotPlay));

    ASSERT_TRUE(player.playWave(constantWave("a.wav", 1000, 1.0)));
    output.fail();
    EXPECT_FALSE(player.wavePlaying());
}

} // namespace
} // namespace dorvane
