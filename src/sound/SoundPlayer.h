#pragma once

#include "WaveStream.h"
#include "sound/AudioOutput.h"
#include "sound/MidiDevice.h"
#include "sound/MidiSequencer.h"
#include "sound/Synthesizer.h"

#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace dorvane {

/// How the player gets its synthesizer: whether one can be had at all, and the loading, which
/// runs away from the caller's thread the first time a song plays.
struct SynthesizerLoader
{
    bool available = false;
    std::function<std::unique_ptr<Synthesizer>()> load;
};

/// The FluidSynth synthesizer over the General MIDI soundfont found on the system.
SynthesizerLoader generalMidiLoader();

/// The program's sound: one wave and one song at a time, mixed into the one audio output.
/// A new wave replaces a wave that still plays; songs are started and stopped by the MIDI
/// device, and stopping a song leaves a wave playing.
class SoundPlayer : public AudioSource, public MidiPlayback
{
public:
    SoundPlayer(AudioOutput &output, SynthesizerLoader loader);
    ~SoundPlayer() override;

    SoundPlayer(const SoundPlayer &) = delete;
    SoundPlayer &operator=(const SoundPlayer &) = delete;

    /// Starts a wave file and returns at once; false when it cannot be read or heard (then
    /// nothing plays and the wave that played goes on).
    bool playWave(const std::string &path);
    /// True while a wave plays.
    bool wavePlaying() const;
    /// Waits until the synthesizer has been loaded; false when there is none.
    bool waitForSynthesizer();

    // MidiPlayback
    bool play(std::shared_ptr<const MidiSong> song, std::int64_t fromMicroseconds) override;
    void stop() override;
    bool playing() const override;

    // AudioSource
    std::size_t render(std::span<std::int16_t> samples) override;
    void outputFailed() override;

private:
    /// Starts loading the synthesizer unless that has begun; false when there is none.
    bool beginLoading();
    /// Takes the loaded synthesizer once it is there; false when there is none (yet).
    bool takeSynthesizer();

    AudioOutput &m_output;
    SynthesizerLoader m_loader;

    mutable std::mutex m_mutex; ///< the output may pull from another thread
    std::future<std::unique_ptr<Synthesizer>> m_loading;
    std::unique_ptr<Synthesizer> m_synthesizer;
    std::unique_ptr<MidiSequencer> m_sequencer;
    bool m_loadFailed = false;
    std::shared_ptr<const MidiSong> m_pendingSong; ///< waits for the synthesizer
    std::int64_t m_pendingFrom = 0;
    std::unique_ptr<WaveStream> m_wave;
    std::vector<std::int16_t> m_mixBuffer;
};

} // namespace dorvane
