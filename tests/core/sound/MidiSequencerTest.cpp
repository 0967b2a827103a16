/*
 * Checks when MidiSequencer sends a song's messages and when it stops. The sequencer renders
 * through the synthesizer, so RecordingSynthesizer can take the frames it has been asked for as
 * its clock and stamp each channel message with it. What it answers about being silent decides how
 * long playing goes on after the last sound. A test builds a song from bytes, calls start and then
 * renders, with 44,100 frames to the second.
 */
#include "MidiBytes.h"

#include "sound/AudioOutput.h"
#include "sound/MidiSequencer.h"

#include <gtest/gtest.h>

namespace dorvane {
namespace {

/// A synthesizer that notes each message with the frame it arrived at. Voices die away a
/// fixed number of frames after their note off.
class RecordingSynthesizer : public Synthesizer
{
public:
    struct Message
    {
        std::int64_t frame;
        int status;
        int data1;
        bool operator==(const Message &) const = default;
    };

    void channelMessage(std::uint8_t status, std::uint8_t data1, std::uint8_t) override
    {
        // The stamp is the number of frames rendered so far, so it is right only if the sequencer
        // splits its block at the event. With blocks of 4096 the event at 44,100 falls 3140 frames
        // into the eleventh block.
        messages.push_back({frame, status, data1});
        // The low four bits are the channel. The velocity is not looked at, so a test song has to
        // end a note with 0x80 and not with a 0x90 of velocity 0.
        const int kind = status & 0xF0;
        if (kind == 0x90)
            ++held;
        // Without the check on held, a stray note off would push the count below zero, and
        // silent() needs it to be exactly zero.
        if (kind == 0x80 && held > 0) {
            --held;
            dyingUntil = frame + releaseFrames;
        }
    }
    void systemExclusive(std::string_view) override { ++sysexCount; }
    void reset() override
    {
        ++resets;
        held = 0;
        dyingUntil = 0;
    }
    void render(std::span<std::int16_t> samples) override
    {
        frame += std::int64_t(samples.size() / kAudioChannels);
    }
    bool silent() const override
    {
        // Takes precedence over held notes; a negative value switches it off.
        if (fallsSilentAt >= 0 && frame >= fallsSilentAt)
            return true;
        return held == 0 && frame >= dyingUntil;
    }

    std::vector<Message> messages;
    std::int64_t frame = 0;
    std::int64_t releaseFrames = 1000;
    std::int64_t dyingUntil = 0;
    std::int64_t fallsSilentAt = -1; ///< every voice dies away here, held or not (a piano's)
    int held = 0;
    int resets = 0;
    int sysexCount = 0;
};

std::shared_ptr<const MidiSong> song(const std::string &bytes)
{
    auto read = readMidiSong(bytes);
    EXPECT_TRUE(read);
    return std::make_shared<const MidiSong>(read.value_or(MidiSong{}));
}

/// Renders in blocks until the sequencer stops; returns the frames rendered.
std::int64_t renderToEnd(MidiSequencer &sequencer, std::size_t block)
{
    std::vector<std::int16_t> buffer(block * kAudioChannels);
    std::int64_t frames = 0;
    // The guard ends the loop if playing never turns false. It must exceed the blocks a song
    // needs: 110,250 for 2.5 s at one frame a block.
    for (int guard = 0; sequencer.playing() && guard < 1'000'000; ++guard)
        frames += std::int64_t(sequencer.render(buffer));
    return frames;
}

class Sequencer : public ::testing::TestWithParam<std::size_t>
{
};

TEST_P(Sequencer, SendsEachEventAtItsFrameWhateverTheBlockSize)
{
    RecordingSynthesizer synth;
    MidiSequencer sequencer(synth);
    sequencer.start(song(testing::tempoChangeSong()));
    EXPECT_TRUE(sequencer.playing());
    // The count must be the same for every block size, so render has to report a shorter last
    // block: at 4096 frames a block, 110,250 is 26 whole blocks and 3754 frames.
    const std::int64_t frames = renderToEnd(sequencer, GetParam());
    const std::vector<RecordingSynthesizer::Message> expected{
        {0, 0xC0, 0}, {0, 0x90, 60}, {44100, 0x80, 60}, {44100, 0x90, 64}, {66150, 0x80, 64}};
    EXPECT_EQ(synth.messages, expected);
    // The song ends at 2.5 s; the last voice has died away long before.
    EXPECT_EQ(frames, 110250);
    EXPECT_FALSE(sequencer.playing());
}

INSTANTIATE_TEST_SUITE_P(Blocks, Sequencer, ::testing::Values(1, 64, 441, 4096, 1 << 20));

TEST(MidiSequencerTail, SoundDiesAwayAfterTheEndWithinTheLongestTail)
{
    testing::MidiTrack track;
    // 96 ticks are one quarter, which lasts half a second at the default 120 beats a minute, so
    // the song itself ends at frame 22,050.
    track.event(0, {0x90, 60, 100}).event(96, {0x80, 60, 0}).end(0); // half a second
    RecordingSynthesizer synth;
    synth.releaseFrames = 30000;
    MidiSequencer sequencer(synth);
    sequencer.start(song(testing::midiFile(0, 96, {track})));
    const std::int64_t frames = renderToEnd(sequencer, 512);
    EXPECT_GE(frames, 22050 + 30000);
    EXPECT_LT(frames, 22050 + 30000 + 512);

    // A voice that never dies is cut at the longest tail.
    synth.releaseFrames = 100 * 44100;
    sequencer.start(song(testing::midiFile(0, 96, {track})));
    const std::int64_t cut = renderToEnd(sequencer, 512);
    EXPECT_GE(cut, 22050 + MidiSequencer::kLongestTailFrames);
    EXPECT_LT(cut, 22050 + MidiSequencer::kLongestTailFrames + 512);
}

TEST(MidiSequencerTail, ASongWhoseNotesHaveAllDiedAwayEndsThoughItsNoteOffsLieLater)
{
    // A piano cluster held for ten minutes is silent after a minute: it used to play nine
    // minutes of silence.
    testing::MidiTrack track;
    track.event(0, {0x90, 60, 100}).event(0, {0x90, 64, 100});
    // 1200 quarters of half a second put the note offs at 600 s.
    track.event(96 * 1200, {0x80, 60, 0}).event(0, {0x80, 64, 0}).end(0);
    RecordingSynthesizer synth;
    synth.fallsSilentAt = 60 * 44100;
    MidiSequencer sequencer(synth);
    sequencer.start(song(testing::midiFile(0, 96, {track})));
    const std::int64_t frames = renderToEnd(sequencer, 512);
    EXPECT_GE(frames, 60 * 44100 + MidiSequencer::kLongestSilenceFrames);
    EXPECT_LT(frames, 60 * 44100 + MidiSequencer::kLongestSilenceFrames + 8192);
}

TEST(MidiSequencerTail, SilenceBeforeANoteIsPlayedWhateverItsLength)
{
    testing::MidiTrack track;
    // 40 quarters are 20 s, during which the synthesizer is silent; playing must go on because a
    // note is still to come.
    track.event(0, {0xC0, 1}).event(96 * 40, {0x90, 60, 100}).event(96, {0x80, 60, 0}).end(0);
    RecordingSynthesizer synth;
    MidiSequencer sequencer(synth);
    sequencer.start(song(testing::midiFile(0, 96, {track})));
    const std::int64_t frames = renderToEnd(sequencer, 4096);
    EXPECT_GE(frames, 20 * 44100 + 22050);
    ASSERT_EQ(synth.messages.size(), 3u);
    EXPECT_EQ(synth.messages[1].frame, 20 * 44100);
}

TEST(MidiSequencerStart, FromATimeSendsTheSettingsBeforeItButNoNotes)
{
    testing::MidiTrack track;
    track.event(0, {0xC1, 40})
        .event(0, {0x91, 60, 100})
        .event(96, {0xB1, 7, 90})
        .event(0, {0x81, 60, 0})
        .event(96, {0x91, 62, 100})
        .end(96);
    RecordingSynthesizer synth;
    MidiSequencer sequencer(synth);
    sequencer.start(song(testing::midiFile(0, 96, {track})), 750'000);
    const std::vector<RecordingSynthesizer::Message> before{{0, 0xC1, 40}, {0, 0xB1, 7}};
    // Compared before the first render, so it is start itself that sends the program and
    // controller changes from before 0.75 s. The first note, ended at 0.5 s, leaves no trace.
    EXPECT_EQ(synth.messages, before);
    std::vector<std::int16_t> buffer(44100 * kAudioChannels);
    sequencer.render(buffer);
    // The note at one second is 0.25 s (11025 frames) after the start.
    ASSERT_EQ(synth.messages.size(), 3u);
    EXPECT_EQ(synth.messages[2], (RecordingSynthesizer::Message{11025, 0x91, 62}));
}

TEST(MidiSequencerStop, SilencesAndEnds)
{
    RecordingSynthesizer synth;
    MidiSequencer sequencer(synth);
    sequencer.start(song(testing::tempoChangeSong()));
    std::vector<std::int16_t> buffer(1024 * kAudioChannels);
    sequencer.render(buffer);
    // start may reset the synthesizer too, so only the difference counts.
    const int resets = synth.resets;
    sequencer.stop();
    EXPECT_FALSE(sequencer.playing());
    EXPECT_EQ(synth.resets, resets + 1);
    EXPECT_EQ(sequencer.render(buffer), 0u);
}

} // namespace
} // namespace dorvane
