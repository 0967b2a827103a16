/*
 * Plays one wave and one song into a single output, which pulls the mixed sound through render().
 * Songs need a synthesizer, loaded on another thread when first wanted; until it is there the song
 * waits in m_pendingSong, and whichever of play() and render() first finds it loaded hands the
 * song to the sequencer. m_mutex guards the state render() shares with the callers: beginLoading()
 * and takeSynthesizer() expect it to be held, while m_output is started and stopped without it.
 */
#include "SoundPlayer.h"

#include "FluidSynthesizer.h"
#include "sound/SoundRules.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace dorvane {

SynthesizerLoader generalMidiLoader()
{
    const std::optional<std::string> soundFont = findGeneralMidiSoundFont();
    if (!soundFont)
        return {};
    return {true, [path = *soundFont]() -> std::unique_ptr<Synthesizer> {
                return FluidSynthesizer::load(path);
            }};
}

SoundPlayer::SoundPlayer(AudioOutput &output, SynthesizerLoader loader)
    : m_output(output)
    , m_loader(std::move(loader))
{
}

SoundPlayer::~SoundPlayer()
{
    // Stopped before the members go, since render() uses them, and without the lock, which a
    // render() under way needs in order to finish.
    m_output.stop();
    if (m_loading.valid())
        m_loading.wait();
}

bool SoundPlayer::beginLoading()
{
    if (m_synthesizer || m_loading.valid())
        return true;
    // A failed load is final: later songs are refused at once instead of loading again.
    if (!m_loader.available || m_loadFailed)
        return false;
    m_loading = std::async(std::launch::async, m_loader.load);
    return true;
}

bool SoundPlayer::takeSynthesizer()
{
    if (m_synthesizer)
        return true;
    // The zero wait only asks whether loading has finished, so render() is not held up here.
    if (!m_loading.valid() ||
        m_loading.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return false;
    // get() leaves m_loading invalid; from here on m_synthesizer or m_loadFailed tells
    // beginLoading() how the load ended.
    m_synthesizer = m_loading.get();
    if (!m_synthesizer) {
        m_loadFailed = true;
        m_pendingSong.reset();
        return false;
    }
    m_sequencer = std::make_unique<MidiSequencer>(*m_synthesizer);
    return true;
}

bool SoundPlayer::waitForSynthesizer()
{
    std::lock_guard lock(m_mutex);
    if (!beginLoading())
        return false;
    if (m_loading.valid())
        m_loading.wait();
    return takeSynthesizer();
}

bool SoundPlayer::playWave(const std::string &path)
{
    // The file is read as it plays, so that Play returns at once whatever its length.
    std::unique_ptr<WaveStream> wave = WaveStream::openFile(path);
    if (!wave)
        return false;
    std::unique_ptr<WaveStream> before;
    {
        std::lock_guard lock(m_mutex);
        before = std::exchange(m_wave, std::move(wave));
    }
    // The output may pull its first sound at once, so it starts outside the lock.
    if (m_output.start(*this))
        return true;
    std::lock_guard lock(m_mutex);
    m_wave = std::move(before);
    return false;
}

bool SoundPlayer::wavePlaying() const
{
    std::lock_guard lock(m_mutex);
    return m_wave != nullptr;
}

bool SoundPlayer::play(std::shared_ptr<const MidiSong> song, std::int64_t fromMicroseconds)
{
    {
        std::lock_guard lock(m_mutex);
        if (!song || !beginLoading())
            return false;
        // The old song ends here even when the new one must still wait for the synthesizer.
        if (m_sequencer)
            m_sequencer->stop();
        m_pendingSong = std::move(song);
        m_pendingFrom = fromMicroseconds;
        if (takeSynthesizer()) {
            m_sequencer->start(std::move(m_pendingSong), m_pendingFrom);
            m_pendingSong.reset();
        }
    }
    if (m_output.start(*this))
        return true;
    // stop() locks m_mutex itself, so it must come after the block above has released it.
    stop();
    return false;
}

void SoundPlayer::stop()
{
    std::lock_guard lock(m_mutex);
    m_pendingSong.reset();
    if (m_sequencer)
        m_sequencer->stop();
}

bool SoundPlayer::playing() const
{
    std::lock_guard lock(m_mutex);
    return m_pendingSong || (m_sequencer && m_sequencer->playing());
}

void SoundPlayer::outputFailed()
{
    std::lock_guard lock(m_mutex);
    m_pendingSong.reset();
    if (m_sequencer)
        m_sequencer->stop();
    m_wave.reset();
}

std::size_t SoundPlayer::render(std::span<std::int16_t> samples)
{
    std::lock_guard lock(m_mutex);
    const std::size_t wanted = samples.size() / kAudioChannels;
    std::fill(samples.begin(), samples.end(), std::int16_t(0));
    // A failed load clears m_pendingSong inside takeSynthesizer(), which also ends the silence
    // kept up below.
    if (m_pendingSong && takeSynthesizer()) {
        m_sequencer->start(std::move(m_pendingSong), m_pendingFrom);
        m_pendingSong.reset();
    }
    // While the soundfont loads the song waits, and the output gets silence.
    std::size_t frames = m_pendingSong ? wanted : 0;
    if (m_sequencer && m_sequencer->playing())
        frames = std::max(frames, m_sequencer->render(samples));
    if (m_wave) {
        m_mixBuffer.resize(samples.size());
        const std::size_t got = m_wave->read(m_mixBuffer);
        // Added as int because the sum can leave 16 bits: 30000 + 10000 gives 40000, stored as
        // 32767.
        for (std::size_t i = 0; i < got * kAudioChannels; ++i)
            samples[i] =
                std::int16_t(std::clamp(int(samples[i]) + int(m_mixBuffer[i]), -32768, 32767));
        // The longer part counts: with no song and 100 of 512 frames from the wave, 100 is
        // returned and the wave is dropped.
        frames = std::max(frames, got);
        if (got < wanted)
            m_wave.reset();
    }
    return frames;
}

} // namespace dorvane
