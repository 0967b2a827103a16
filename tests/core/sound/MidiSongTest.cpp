/*
 * Checks how readMidiSong turns the bytes of a song file into one timed list of events, and how
 * much of a damaged file it still reads. The songs are written with MidiTrack, whose event, tempo
 * and end calls take the ticks since the previous event, and are wrapped by midiFile, or by header
 * where the file is to be wrong. Ticks become time through the tempo, or through the frame rate in
 * SMPTE files. In the damaged cases no song comes back when the header is unusable or no track
 * follows; otherwise the events before the damage are kept.
 */
#include "MidiBytes.h"

#include "sound/MidiSong.h"

#include <gtest/gtest.h>

namespace dorvane {
namespace {

using testing::midiFile;
using testing::MidiTrack;
using namespace std::string_literals;

/// The times in milliseconds and the status bytes of a song's events.
std::vector<std::pair<std::int64_t, int>> timeline(const MidiSong &song)
{
    std::vector<std::pair<std::int64_t, int>> events;
    for (const MidiEvent &e : song.events)
        events.emplace_back(e.microseconds / 1000, e.status);
    return events;
}

TEST(MidiSong, TempoChangesTimeTheEventsAfterThem)
{
    const auto song = readMidiSong(testing::tempoChangeSong());
    ASSERT_TRUE(song);
    const std::vector<std::pair<std::int64_t, int>> expected{
        {0, 0xC0}, {0, 0x90}, {1000, 0x80}, {1000, 0x90}, {1500, 0x80}};
    EXPECT_EQ(timeline(*song), expected);
    EXPECT_EQ(song->lengthMicroseconds, 2'500'000);
}

TEST(MidiSong, TheTempoOfTheFirstTrackTimesTheOthers)
{
    // The tempo changes have to reach across tracks: timed alone, the piano track would get the
    // default half second a quarter, with its events at 0, 500 and 1000 ms.
    MidiTrack conductor;
    conductor.tempo(0, 1000000).tempo(480, 250000).end(960);
    MidiTrack piano;
    piano.event(0, {0x90, 60, 90}).event(480, {0x80, 60, 0}).event(480, {0x90, 62, 90}).end(480);
    const auto song = readMidiSong(midiFile(1, 480, {conductor, piano}));
    ASSERT_TRUE(song);
    // One quarter at 60 bpm (1 s), then quarters of 0.25 s.
    const std::vector<std::pair<std::int64_t, int>> expected{{0, 0x90}, {1000, 0x80}, {1250, 0x90}};
    EXPECT_EQ(timeline(*song), expected);
    EXPECT_EQ(song->lengthMicroseconds, 1'500'000);
}

TEST(MidiSong, RunningStatusAndSystemExclusive)
{
    MidiTrack track;
    // The second byte is the length of what follows, with the closing 0xF7 counted; the message is
    // stored without its 0xF0 and 0xF7, as checked below.
    track
        .event(0, {0xF0, 0x05, 0x7E, 0x7F, 0x09, 0x01, 0xF7}) // General MIDI on
        .event(0, {0x91, 60, 100})
        .event(10, {64, 100}) // running status: another note on
        .event(10, {60, 0})
        .end(0);
    const auto song = readMidiSong(midiFile(0, 96, {track}));
    ASSERT_TRUE(song);
    ASSERT_EQ(song->events.size(), 4u);
    EXPECT_EQ(song->events[0].status, 0xF0);
    ASSERT_EQ(song->sysex.size(), 1u);
    EXPECT_EQ(song->sysex[0], std::string("\x7E\x7F\x09\x01"));
    EXPECT_EQ(song->events[2].status, 0x91);
    EXPECT_EQ(song->events[2].data1, 64);
    EXPECT_EQ(song->events[3].data1, 60);
    EXPECT_EQ(song->events[3].data2, 0);
}

struct SmpteCase
{
    const char *name;
    int framesPerSecond; ///< as the file gives it, negated in the division
    double realRate;     ///< frames in a real second
};

class SmpteDivision : public ::testing::TestWithParam<SmpteCase>
{
};

TEST_P(SmpteDivision, CountsFramesNotBeats)
{
    const SmpteCase &c = GetParam();
    MidiTrack track;
    // Half an hour of frames of 40 ticks each, whatever the tempo.
    const auto ticks = std::uint32_t(c.framesPerSecond * 40 * 3600 / 2);
    // A tempo of 100 microseconds a quarter would give a far shorter song if it were applied.
    track.tempo(0, 100).event(0, {0x90, 60, 100}).event(ticks, {0x80, 60, 0}).end(0);
    // The high byte is the frame rate as a negative number and the low byte the ticks in a frame:
    // 25 frames give 0xE728.
    const auto song = readMidiSong(midiFile(0, (0x100 - c.framesPerSecond) << 8 | 40, {track}));
    ASSERT_TRUE(song);
    const double expected = double(ticks) / (c.realRate * 40) * 1e6;
    EXPECT_NEAR(double(song->lengthMicroseconds), expected, 1000.0);
}

INSTANTIATE_TEST_SUITE_P(
    Rates, SmpteDivision,
    ::testing::Values(SmpteCase{"TwentyFour", 24, 24.0}, SmpteCase{"TwentyFive", 25, 25.0},
                      // Drop-frame time code is 29.97 frames a second; it used to be timed at 29.
                      SmpteCase{"ThirtyDropFrame", 29, 30000.0 / 1001.0},
                      SmpteCase{"Thirty", 30, 30.0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(MidiSong, RiffWrappedSongIsRead)
{
    const std::string smf = testing::tempoChangeSong();
    auto le = [](std::uint32_t v) {
        return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    };
    // The outer size covers the 12 bytes of "RMID", "data" and the inner size as well as the song.
    // RIFF sizes are little-endian, unlike the numbers inside the song.
    const std::string riff = "RIFF" + le(std::uint32_t(smf.size() + 12)) + "RMID" + "data" +
                             le(std::uint32_t(smf.size())) + smf;
    const auto song = readMidiSong(riff);
    ASSERT_TRUE(song);
    EXPECT_EQ(song->lengthMicroseconds, 2'500'000);
}

TEST(MidiSong, EventsAfterAnHourAreLeftOut)
{
    MidiTrack track;
    // 0x0FFFFFFF ticks at 25 ticks a second is more than a hundred days.
    track.event(0, {0x90, 60, 100}).event(0x0FFFFFFF, {0x80, 60, 0}).end(0);
    const auto song = readMidiSong(midiFile(0, (0x100 - 25) << 8 | 1, {track}));
    ASSERT_TRUE(song);
    // The note on stays and its late note off is dropped; the length is cut to the limit.
    EXPECT_EQ(song->events.size(), 1u);
    EXPECT_EQ(song->lengthMicroseconds, kLongestSoundMicroseconds);
}

struct DamagedCase
{
    const char *name;
    std::string bytes;
    bool readable;
    std::size_t events; ///< events read when readable
};

class DamagedMidi : public ::testing::TestWithParam<DamagedCase>
{
};

TEST_P(DamagedMidi, PlaysWhatCanBeRead)
{
    const auto song = readMidiSong(GetParam().bytes);
    ASSERT_EQ(song.has_value(), GetParam().readable);
    if (song) {
        EXPECT_EQ(song->events.size(), GetParam().events);
    }
}

// Three events and no end of track. Where a case adds bytes after them, a count of 3 means that
// reading stopped there, and 4 that it got past them to the added note.
MidiTrack twoNotes()
{
    MidiTrack track;
    track.event(0, {0x90, 60, 100}).event(96, {0x80, 60, 0}).event(0, {0x90, 62, 100});
    return track;
}

// Writes a header of format 1 with its fixed length of 6. The counts are free, so a case can
// declare tracks that do not follow or a division of 0.
std::string header(int tracks, int division)
{
    return "MThd" + MidiTrack::bigEndian(6, 4) + MidiTrack::bigEndian(1, 2) +
           MidiTrack::bigEndian(std::uint32_t(tracks), 2) +
           MidiTrack::bigEndian(std::uint32_t(division), 2);
}

// Strings with zero bytes need the s suffix, as a plain literal would end at the first zero when
// turned into a std::string. DataWithoutStatus still gives a song, only without events, because
// there is no earlier status for its data to run on. FiveByteDelta breaks the rule that a delta
// time has at most four bytes, and MetaLongerThanTrack declares 15 * 128 + 127 = 2047 bytes that
// are not there.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedMidi,
    ::testing::Values(
        DamagedCase{"Empty", "", false, 0},
        DamagedCase{"NotMidi", "RIFF\x10\0\0\0WAVEfmt "s, false, 0},
        DamagedCase{"HeaderCutShort", "MThd\0\0\0\x06\0\x01"s, false, 0},
        DamagedCase{"ZeroDivision", header(1, 0) + twoNotes().chunk(), false, 0},
        DamagedCase{"NoTracks", header(1, 96), false, 0},
        DamagedCase{"TrackLongerThanTheFile", header(1, 96) + twoNotes().chunk(100000), true, 3},
        DamagedCase{"TrackCutInAnEvent", header(1, 96) + twoNotes().raw("\x00\x90\x40"s).chunk(),
                    true, 3},
        DamagedCase{"FiveByteDelta",
                    header(1, 96) + twoNotes().raw("\x81\x81\x81\x81\x01\x90\x40\x40").chunk(),
                    true, 3},
        DamagedCase{"DataWithoutStatus", header(1, 96) + MidiTrack().raw("\x00\x40\x40"s).chunk(),
                    true, 0},
        // System common and real-time messages of a known length are skipped; an undefined
        // status byte ends what can be read.
        DamagedCase{"RealTimeByteInATrack",
                    header(1, 96) + twoNotes().raw("\x00\xF8"s).event(0, {0x90, 1, 1}).chunk(),
                    true, 4},
        DamagedCase{"SongPositionInATrack",
                    header(1, 96) +
                        twoNotes().raw("\x00\xF2\x10\x20"s).event(0, {0x90, 1, 1}).chunk(),
                    true, 4},
        DamagedCase{
            "SongSelectAndTuneRequest",
            header(1, 96) +
                twoNotes().raw("\x00\xF3\x05\x00\xF6\x00\xF1\x11"s).event(0, {0x90, 1, 1}).chunk(),
            true, 4},
        DamagedCase{"UndefinedSystemByteInATrack",
                    header(1, 96) + twoNotes().raw("\x00\xF4"s).event(0, {0x90, 1, 1}).chunk(),
                    true, 3},
        DamagedCase{"SongPositionCutShort", header(1, 96) + twoNotes().raw("\x00\xF2\x10"s).chunk(),
                    true, 3},
        DamagedCase{"MetaLongerThanTrack",
                    header(1, 96) + twoNotes().raw("\x00\xFF\x01\x8F\x7F"s).chunk(), true, 3},
        DamagedCase{"FewerTracksThanDeclared", header(3, 96) + twoNotes().chunk(), true, 3},
        DamagedCase{"UnknownChunkSkipped",
                    header(1, 96) + "XTRA" + MidiTrack::bigEndian(2, 4) + "ab" + twoNotes().chunk(),
                    true, 3}),
    [](const ::testing::TestParamInfo<DamagedCase> &info) { return info.param.name; });

} // namespace
} // namespace dorvane
