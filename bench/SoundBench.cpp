// Synthesizing a General MIDI song of three minutes into memory, beside decoding a wave file of
// the same length in the same run, and the time from Play to the first buffer handed to the
// sound output (a test output that takes a buffer as it starts, as a device does).
#include "FluidSynthesizer.h"
#include "SoundPlayer.h"
#include "WaveStream.h"
#include "files/FileSystem.h"
#include "sound/MidiDevice.h"
#include "sound/SoundRules.h"
#include "sound/WaveFileBytes.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace {

using namespace dorvane;
using Clock = std::chrono::steady_clock;

constexpr int kBars = 90; ///< two seconds each at 120 bpm: three minutes

void put(std::string &track, std::uint32_t delta, std::initializer_list<std::uint8_t> bytes)
{
    std::string groups(1, char(delta & 0x7F));
    while (delta >>= 7)
        groups.insert(groups.begin(), char(0x80 | (delta & 0x7F)));
    track += groups;
    for (const std::uint8_t b : bytes)
        track += char(b);
}

std::string bigEndian(std::uint32_t value, int count)
{
    std::string out;
    for (int i = count - 1; i >= 0; --i)
        out += char((value >> (8 * i)) & 0xFF);
    return out;
}

/// A band of five General MIDI parts over 90 bars at 120 bpm, 480 ticks a quarter: drums in
/// sixteenths, a picked bass in eighths, piano chords on every beat, a string pad a bar long
/// and a flute melody in eighths, with a volume swell and pitch bends: about the density of a
/// pop song's arrangement.
std::string bandSong()
{
    struct Note
    {
        std::uint32_t tick;
        std::uint8_t status;
        std::uint8_t key;
        std::uint8_t velocity;
    };
    std::vector<Note> notes;
    auto note = [&](std::uint32_t at, std::uint32_t length, int channel, int key, int velocity) {
        notes.push_back(
            {at, std::uint8_t(0x90 | channel), std::uint8_t(key), std::uint8_t(velocity)});
        notes.push_back({at + length, std::uint8_t(0x80 | channel), std::uint8_t(key), 0});
    };
    const int roots[] = {48, 45, 41, 43}; // C, A minor, F, G
    for (int bar = 0; bar < kBars; ++bar) {
        const std::uint32_t start = std::uint32_t(bar) * 1920;
        const int root = roots[bar % 4];
        for (int s = 0; s < 16; ++s) {
            const std::uint32_t at = start + std::uint32_t(s) * 120;
            note(at, 60, 9, 42, 70 + (s % 4 == 0 ? 30 : 0)); // closed hi-hat
            if (s % 8 == 0)
                note(at, 100, 9, 36, 110); // kick
            if (s % 8 == 4)
                note(at, 100, 9, 38, 100); // snare
        }
        for (int e = 0; e < 8; ++e)
            note(start + std::uint32_t(e) * 240, 220, 1, root - 12 + (e % 2) * 7, 95);
        for (int beat = 0; beat < 4; ++beat)
            for (const int step : {12, 16, 19, 24})
                note(start + std::uint32_t(beat) * 480, 440, 0, root + step, 70);
        for (const int step : {12, 19, 24})
            note(start, 1900, 2, root + step, 60);
        for (int e = 0; e < 8; ++e)
            note(start + std::uint32_t(e) * 240, 230, 3, 72 + (e * 5 + bar * 3) % 12, 85);
    }
    std::stable_sort(notes.begin(), notes.end(),
                     [](const Note &a, const Note &b) { return a.tick < b.tick; });

    std::string track;
    put(track, 0, {0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20}); // 120 bpm
    put(track, 0, {0xC0, 0});                            // piano
    put(track, 0, {0xC1, 33});                           // picked bass
    put(track, 0, {0xC2, 48});                           // strings
    put(track, 0, {0xC3, 73});                           // flute
    std::uint32_t tick = 0;
    for (const Note &n : notes) {
        put(track, n.tick - tick, {n.status, n.key, n.velocity});
        if (n.status == 0x92 && n.tick % (1920 * 4) == 0) {
            put(track, 0, {0xB2, 11, 40}); // the pad swells
            put(track, 0, {0xE3, 0, 0x50});
        }
        tick = n.tick;
    }
    put(track, 1920, {0xFF, 0x2F, 0x00});
    return "MThd" + bigEndian(6, 4) + bigEndian(0, 2) + bigEndian(1, 2) + bigEndian(480, 2) +
           "MTrk" + bigEndian(std::uint32_t(track.size()), 4) + track;
}

const std::string &songPath()
{
    static const std::string path = [] {
        const std::string p = (std::filesystem::temp_directory_path() / "dorvane-bench-band.mid");
        writeFileAtomically(p, bandSong());
        return p;
    }();
    return path;
}

/// Three minutes of 16-bit stereo at 44.1 kHz: a chord that changes every bar.
const std::string &waveBytes()
{
    static const std::string bytes = [] {
        std::vector<std::int16_t> samples(std::size_t(kBars) * 2 * kAudioSampleRate * 2);
        for (std::size_t i = 0; i < samples.size() / 2; ++i) {
            const double t = double(i) / kAudioSampleRate;
            const double f = 220.0 * (1 + int(t / 2) % 4 * 0.25);
            const auto v = std::int16_t(
                8000 * (std::sin(2 * M_PI * f * t) + std::sin(2 * M_PI * f * 1.5 * t)));
            samples[2 * i] = v;
            samples[2 * i + 1] = v;
        }
        return pcm16WaveBytes(samples);
    }();
    return bytes;
}

const std::string &wavePath()
{
    static const std::string path = [] {
        const std::string p = (std::filesystem::temp_directory_path() / "dorvane-bench-band.wav");
        writeFileAtomically(p, waveBytes());
        return p;
    }();
    return path;
}

std::unique_ptr<FluidSynthesizer> &synthesizer()
{
    static std::unique_ptr<FluidSynthesizer> loaded = [] {
        const auto font = findGeneralMidiSoundFont();
        return font ? FluidSynthesizer::load(*font) : nullptr;
    }();
    return loaded;
}

void SynthesizeSong(benchmark::State &state)
{
    if (!synthesizer()) {
        state.SkipWithError("no General MIDI soundfont");
        return;
    }
    const auto song = std::make_shared<const MidiSong>(*readMidiSong(bandSong()));
    std::vector<std::int16_t> samples(std::size_t(frameAt(song->lengthMicroseconds) + 4 * 44100) *
                                      2);
    std::size_t frames = 0;
    for (auto _ : state) {
        MidiSequencer sequencer(*synthesizer());
        sequencer.start(song);
        frames = 0;
        while (sequencer.playing() && frames + 4096 <= samples.size() / 2)
            frames += sequencer.render(std::span(samples).subspan(frames * 2, 4096 * 2));
        benchmark::DoNotOptimize(samples.data());
    }
    state.counters["sound_s"] = double(frames) / kAudioSampleRate;
    state.counters["x_real_time"] =
        benchmark::Counter(double(frames) / kAudioSampleRate * double(state.iterations()),
                           benchmark::Counter::kIsRate);
}
BENCHMARK(SynthesizeSong)->Unit(benchmark::kMillisecond)->UseRealTime();

void DecodeWave(benchmark::State &state)
{
    const std::string &bytes = waveBytes();
    std::size_t frames = 0;
    for (auto _ : state) {
        auto samples = decodeWave(bytes, std::size_t(3600) * kAudioSampleRate);
        frames = samples->size() / 2;
        benchmark::DoNotOptimize(samples->data());
    }
    state.counters["sound_s"] = double(frames) / kAudioSampleRate;
    state.counters["x_real_time"] =
        benchmark::Counter(double(frames) / kAudioSampleRate * double(state.iterations()),
                           benchmark::Counter::kIsRate);
}
BENCHMARK(DecodeWave)->Unit(benchmark::kMillisecond)->UseRealTime();

/// A test output that notes when it was handed its first buffer: at once as it starts.
class TimingOutput : public AudioOutput
{
public:
    bool start(AudioSource &source) override
    {
        std::vector<std::int16_t> buffer(1024 * kAudioChannels);
        source.render(buffer);
        firstBuffer = Clock::now();
        benchmark::DoNotOptimize(buffer.data());
        return true;
    }
    void stop() override {}
    Clock::time_point firstBuffer;
};

void PlaySongToFirstBuffer(benchmark::State &state)
{
    TimingOutput output;
    SoundPlayer player(output, generalMidiLoader());
    if (!player.waitForSynthesizer()) {
        state.SkipWithError("no General MIDI soundfont");
        return;
    }
    MidiDevice device(player);
    const auto commands = midiPlayCommands(songPath());
    for (auto _ : state) {
        const Clock::time_point play = Clock::now();
        for (const std::string &command : commands)
            device.send(command);
        state.SetIterationTime(std::chrono::duration<double>(output.firstBuffer - play).count());
    }
}
BENCHMARK(PlaySongToFirstBuffer)->UseManualTime()->Unit(benchmark::kMillisecond);

void PlayWaveToFirstBuffer(benchmark::State &state)
{
    TimingOutput output;
    SoundPlayer player(output, {});
    const std::string &path = wavePath();
    for (auto _ : state) {
        const Clock::time_point play = Clock::now();
        player.playWave(path);
        state.SetIterationTime(std::chrono::duration<double>(output.firstBuffer - play).count());
    }
}
BENCHMARK(PlayWaveToFirstBuffer)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
