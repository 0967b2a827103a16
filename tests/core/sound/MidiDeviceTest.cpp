/*
 * Drives MidiDevice by text commands and checks its replies, with a scripted player in place of
 * real sound. The device reads the song file on open, hands the song to the playback on play, and
 * depends on the playback to know whether it is still sounding when the status is asked for. The
 * tests read the playback's song pointer to see what was started and clear it to end a song. A
 * song has to be opened under an alias before it can be played, and a second one is refused
 * meanwhile.
 */
#include "MidiBytes.h"

#include "ScratchFolder.h"
#include "sound/MidiDevice.h"
#include "sound/SoundRules.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace dorvane {
namespace {

/// The sound player as the device sees it: a song plays until the test ends it.
class ScriptedPlayback : public MidiPlayback
{
public:
    bool play(std::shared_ptr<const MidiSong> song, std::int64_t from) override
    {
        // Counted before the refusal, so that plays also shows attempts that failed.
        ++plays;
        if (!canPlay)
            return false;
        this->song = std::move(song);
        this->from = from;
        return true;
    }
    void stop() override
    {
        ++stops;
        song.reset();
    }
    bool playing() const override { return song != nullptr; }

    bool canPlay = true;
    // The pointer is also the playing state: set by play, cleared by stop or by a test that lets
    // the song end.
    std::shared_ptr<const MidiSong> song;
    std::int64_t from = -1;
    int plays = 0;
    int stops = 0;
};

class MidiDeviceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = dorvane::testing::scratchFolder("dorvane-midi");
        std::filesystem::create_directories(m_folder);
        // The name holds spaces, so commands that pass it without quotes also test that the file
        // name is not cut at a space.
        songPath = write("Song Of Mine.MID", testing::tempoChangeSong());
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    std::string write(const std::string &name, const std::string &bytes)
    {
        const std::string path = (m_folder / name).string();
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before the path is used.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    /// Sends a command and returns its reply.
    MidiReply send(std::string_view command) { return device.send(command); }
    std::string status() { return device.send(kMidiStatus).text; }

    // Declared before the device that is constructed with it, as members are built in this order
    // and destroyed in reverse.
    ScriptedPlayback playback;
    MidiDevice device{playback};
    std::string songPath;
    std::filesystem::path m_folder;
};

TEST_F(MidiDeviceTest, StatusOverASongsLife)
{
    EXPECT_EQ(send(kMidiCloseAll).error, 0);
    EXPECT_EQ(status(), "");

    for (const std::string &command : midiPlayCommands(songPath))
        EXPECT_EQ(send(command).error, 0) << command;
    ASSERT_TRUE(playback.song);
    EXPECT_EQ(playback.from, 0);
    EXPECT_EQ(playback.song->lengthMicroseconds, 2'500'000);
    EXPECT_EQ(status(), "playing");
    EXPECT_TRUE(statusSaysPlaying(status()));

    playback.song.reset(); // the end of the song
    // A song that has ended is still open and reports stopped, while a closed one gives empty text
    // and UnknownDevice, as at the end of this test.
    EXPECT_EQ(status(), "stopped");
    EXPECT_FALSE(statusSaysPlaying(status()));

    EXPECT_EQ(send("play midi from 0").error, 0);
    EXPECT_EQ(status(), "playing");
    EXPECT_EQ(send(kMidiCloseAll).error, 0);
    EXPECT_FALSE(playback.song);
    EXPECT_EQ(status(), "");
    EXPECT_EQ(send(kMidiStatus).error, int(MidiError::UnknownDevice));
}

TEST_F(MidiDeviceTest, WordsAreReadIgnoringLetterCase)
{
    EXPECT_EQ(send("OPEN " + songPath + " ALIAS Midi").error, 0);
    EXPECT_EQ(send("Play MIDI From 500 wait").error, 0);
    // Commands count in milliseconds and the playback in microseconds: 500 becomes 500,000, and
    // the length of 2.5 s reads 2500 below.
    EXPECT_EQ(playback.from, 500'000);
    EXPECT_EQ(send("STATUS midi MODE").text, "playing");
    EXPECT_EQ(send("status MIDI length").text, "2500");
    EXPECT_EQ(send("Stop midi").error, 0);
    EXPECT_EQ(send("status midi mode").text, "stopped");
    EXPECT_EQ(send("CLOSE MIDI").error, 0);
    EXPECT_EQ(status(), "");
}

TEST_F(MidiDeviceTest, FileNamesInQuotesAndWithTheType)
{
    EXPECT_EQ(send("open \"" + songPath + "\" type sequencer alias midi").error, 0);
    EXPECT_EQ(send("close all").error, 0);
    // A folder whose name holds the command's own words.
    std::filesystem::create_directories(m_folder / "my alias type");
    // Both the folder and the file name hold words that also introduce the options, so cutting at
    // the first alias or type would lose part of the path.
    const std::string odd = write("my alias type/a type b.MID", testing::tempoChangeSong());
    EXPECT_EQ(send("open " + odd + " type sequencer alias midi").error, 0);
    EXPECT_EQ(send("close all").error, 0);
    EXPECT_EQ(send("open " + odd + " alias midi").error, 0);
    EXPECT_EQ(send("close all").error, 0);
    // Stored names carry upper-case extensions that the file on disk may not have.
    const std::string lower = write("lower.mid", testing::tempoChangeSong());
    EXPECT_EQ(send("open " + lower.substr(0, lower.size() - 4) + ".MID alias midi").error, 0);
}

struct ErrorCase
{
    const char *name;
    std::string command; ///< "SONG" stands for the song file, "NOTES" for a text file
    MidiError error;
};

// MidiDeviceTest already is a ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class MidiDeviceErrors : public MidiDeviceTest, public ::testing::WithParamInterface<ErrorCase>
{
};

TEST_P(MidiDeviceErrors, GiveACodeAndAText)
{
    const std::string notes = write("notes.MID", "These are no notes.");
    std::string command = GetParam().command;
    if (const auto at = command.find("SONG"); at != std::string::npos)
        command.replace(at, 4, songPath);
    if (const auto at = command.find("NOTES"); at != std::string::npos)
        command.replace(at, 5, notes);
    send("close all");
    const MidiReply reply = send(command);
    EXPECT_EQ(reply.error, int(GetParam().error));
    EXPECT_EQ(reply.text, "");
    EXPECT_FALSE(MidiDevice::errorText(reply.error).empty());
    EXPECT_NE(MidiDevice::errorText(reply.error), MidiDevice::errorText(0));
}

// In NoFileName the word after open is already alias, so the name counts as missing and is not
// taken for a file called alias. A folder gives the same error as a missing file.
INSTANTIATE_TEST_SUITE_P(
    Cases, MidiDeviceErrors,
    ::testing::Values(ErrorCase{"UnknownCommand", "sing midi", MidiError::UnknownCommand},
                      ErrorCase{"EmptyCommand", "", MidiError::UnknownCommand},
                      ErrorCase{"MissingFile", "open /no/such/song.mid alias midi",
                                MidiError::FileNotFound},
                      ErrorCase{"FolderAsFile", "open / alias midi", MidiError::FileNotFound},
                      ErrorCase{"NotASong", "open NOTES alias midi", MidiError::InvalidFile},
                      ErrorCase{"NoFileName", "open alias midi", MidiError::MissingParameter},
                      ErrorCase{"PlayUnopened", "play midi from 0", MidiError::UnknownDevice},
                      ErrorCase{"PlayWithoutName", "play", MidiError::MissingParameter},
                      ErrorCase{"CloseWithoutName", "close", MidiError::MissingParameter},
                      ErrorCase{"StatusUnopened", "status midi mode", MidiError::UnknownDevice}),
    [](const ::testing::TestParamInfo<ErrorCase> &info) { return info.param.name; });

TEST_F(MidiDeviceTest, ASecondSongIsRefusedWhileOneIsOpen)
{
    ASSERT_EQ(send("open " + songPath + " alias midi").error, 0);
    // The refused open leaves the first song in place: midi stays known, so the commands on it
    // below fail on their parameters and not with UnknownDevice.
    EXPECT_EQ(send("open " + songPath + " alias other").error, int(MidiError::DeviceInUse));
    EXPECT_EQ(send("status other mode").error, int(MidiError::UnknownDevice));
    EXPECT_EQ(send("status midi colour").error, int(MidiError::BadParameter));
    EXPECT_EQ(send("status midi").error, int(MidiError::MissingParameter));
    EXPECT_EQ(send("play midi from soon").error, int(MidiError::BadParameter));
    // 999,999 ms lies far beyond the 2.5 s of the song. The position is refused before the
    // playback is asked, as the count of plays shows.
    EXPECT_EQ(send("play midi from 999999").error, int(MidiError::BadParameter));
    EXPECT_EQ(send("play midi backwards").error, int(MidiError::BadParameter));
    EXPECT_EQ(playback.plays, 0);
}

TEST_F(MidiDeviceTest, WithoutASoundDeviceTheStatusNeverSaysPlaying)
{
    playback.canPlay = false;
    for (const std::string &command : midiPlayCommands(songPath))
        send(command);
    // The start is attempted once and refused; the song stays open, so the status is stopped and
    // not empty.
    EXPECT_EQ(playback.plays, 1);
    EXPECT_EQ(send("play midi from 0").error, int(MidiError::CannotPlay));
    EXPECT_EQ(status(), "stopped");
}

} // namespace
} // namespace dorvane
