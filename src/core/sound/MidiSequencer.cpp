/*
 * Turns a song's timed events into sound by alternating two steps: sending the events that are
 * due, and rendering up to the next one. start resets the synthesizer and sets the position, and
 * render moves it forward by the frames it writes. Holding a song is what counts as playing, so
 * render drops the song itself once it is over.
 */
#include "MidiSequencer.h"

#include "AudioOutput.h"

#include <algorithm>

namespace dorvane {

std::int64_t frameAt(std::int64_t microseconds)
{
    return (microseconds * kAudioSampleRate + 500000) / 1000000;
}

MidiSequencer::MidiSequencer(Synthesizer &synthesizer)
    : m_synthesizer(synthesizer)
{
}

void MidiSequencer::start(std::shared_ptr<const MidiSong> song, std::int64_t fromMicroseconds)
{
    m_synthesizer.reset();
    m_song = std::move(song);
    m_next = 0;
    if (!m_song)
        return;
    const std::int64_t from =
        std::clamp<std::int64_t>(fromMicroseconds, 0, m_song->lengthMicroseconds);
    // Before the starting time only what shapes the sound is sent, no notes.
    while (m_next < m_song->events.size() && m_song->events[m_next].microseconds < from) {
        const MidiEvent &e = m_song->events[m_next++];
        const std::uint8_t kind = e.status & 0xF0u;
        if (kind != 0x80 && kind != 0x90)
            send(e);
    }
    m_frame = frameAt(from);
    m_endFrame = frameAt(m_song->lengthMicroseconds);
    m_lastNoteOn = 0;
    // The value kept is one past the index, so 0 means the song has no note. A note on with data2
    // of 0 acts as a note off and does not count.
    for (std::size_t i = m_song->events.size(); i > 0; --i) {
        const MidiEvent &e = m_song->events[i - 1];
        if ((e.status & 0xF0u) == 0x90 && e.data2 > 0) {
            m_lastNoteOn = i;
            break;
        }
    }
    m_silentFrom = -1;
}

void MidiSequencer::stop()
{
    m_synthesizer.reset();
    m_song.reset();
}

void MidiSequencer::send(const MidiEvent &event)
{
    // A system exclusive event carries an index into the song's sysex list instead of data bytes.
    if (event.status == 0xF0) {
        if (event.sysex < m_song->sysex.size())
            m_synthesizer.systemExclusive(m_song->sysex[event.sysex]);
        return;
    }
    m_synthesizer.channelMessage(event.status, event.data1, event.data2);
}

std::size_t MidiSequencer::render(std::span<std::int16_t> samples)
{
    const std::size_t wanted = samples.size() / kAudioChannels;
    std::size_t done = 0;
    while (m_song && done < wanted) {
        while (m_next < m_song->events.size() &&
               frameAt(m_song->events[m_next].microseconds) <= m_frame)
            send(m_song->events[m_next++]);

        // Once every note has started and died away, what is left of the song is silence.
        const bool noNoteToCome = m_next >= m_lastNoteOn;
        if (noNoteToCome && m_synthesizer.silent()) {
            if (m_silentFrom < 0)
                m_silentFrom = m_frame;
            if (m_frame - m_silentFrom >= kLongestSilenceFrames) {
                m_song.reset();
                break;
            }
        } else
            m_silentFrom = -1;

        // The step ends at the nearest limit: with 1000 frames wanted at frame 500 and an event at
        // 700, 200 are rendered before that event is sent.
        std::int64_t until = m_frame + std::int64_t(wanted - done);
        // Limited steps bring the silence test above round often enough to notice when the last
        // voice ends.
        if (noNoteToCome)
            until = std::min(until, m_frame + 4096);
        if (m_next < m_song->events.size())
            until = std::min(until, frameAt(m_song->events[m_next].microseconds));
        else if (m_frame >= m_endFrame &&
                 (m_synthesizer.silent() || m_frame >= m_endFrame + kLongestTailFrames)) {
            // The sound has gone or has run its longest tail, so a voice that stays audible cannot
            // keep the song playing.
            m_song.reset();
            break;
        } else if (m_frame < m_endFrame)
            until = std::min(until, m_endFrame);
        // Past the end the tail is rendered in short steps, so that it stops soon after the
        // last voice has died away.
        else
            until = std::min(until, m_frame + 256);
        const auto count = std::size_t(std::max<std::int64_t>(until - m_frame, 1));
        m_synthesizer.render(samples.subspan(done * kAudioChannels, count * kAudioChannels));
        m_frame += std::int64_t(count);
        done += count;
    }
    return done;
}

} // namespace dorvane
