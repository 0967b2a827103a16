#include "FluidSynthesizer.h"

#include "sound/AudioOutput.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace dorvane {

namespace {

constexpr const char *kSoundFontFolder = "/usr/share/sounds/sf2";

bool isFile(const std::string &path)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

/// True for a file that starts as a soundfont does ("RIFF", a length, "sfbk"). Other files are
/// not handed to FluidSynth, whose other loaders complain on the terminal.
bool looksLikeSoundFont(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    char head[12] = {};
    in.read(head, sizeof head);
    return in && std::string_view(head, 4) == "RIFF" && std::string_view(head + 8, 4) == "sfbk";
}

/// FluidSynth writes its warnings to the terminal; the program reports nothing about sound.
void quietLog(int, const char *, void *) {}

} // namespace

std::optional<std::string> findGeneralMidiSoundFont()
{
    if (const char *chosen = std::getenv(kSoundFontVariable); chosen && *chosen) {
        if (isFile(chosen))
            return std::string(chosen);
        return std::nullopt;
    }
    for (const char *name : {"FluidR3_GM.sf2", "default-GM.sf2", "TimGM6mb.sf2"}) {
        const std::string path = std::string(kSoundFontFolder) + "/" + name;
        if (isFile(path))
            return path;
    }
    return std::nullopt;
}

struct FluidSynthesizer::Handles
{
    fluid_settings_t *settings = nullptr;
    fluid_synth_t *synth = nullptr;
    ~Handles()
    {
        if (synth)
            delete_fluid_synth(synth);
        if (settings)
            delete_fluid_settings(settings);
    }
};

std::unique_ptr<FluidSynthesizer> FluidSynthesizer::load(const std::string &soundFontPath)
{
    for (const int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
        fluid_set_log_function(level, quietLog, nullptr);
    std::unique_ptr<FluidSynthesizer> synthesizer(new FluidSynthesizer);
    synthesizer->m_handles = std::make_unique<Handles>();
    Handles &h = *synthesizer->m_handles;
    h.settings = new_fluid_settings();
    if (!h.settings)
        return nullptr;
    // FluidSynth's own gain, so that songs sound as loud as FluidSynth plays them elsewhere and
    // loud songs leave room for a wave mixed in.
    fluid_settings_setnum(h.settings, "synth.sample-rate", kAudioSampleRate);
    fluid_settings_setint(h.settings, "synth.threadsafe-api", 0);
    fluid_settings_setint(h.settings, "synth.cpu-cores", 1);
    h.synth = new_fluid_synth(h.settings);
    if (!h.synth || !isFile(soundFontPath) || !looksLikeSoundFont(soundFontPath) ||
        fluid_synth_sfload(h.synth, soundFontPath.c_str(), 1) == FLUID_FAILED)
        return nullptr;
    return synthesizer;
}

FluidSynthesizer::~FluidSynthesizer() = default;

void FluidSynthesizer::channelMessage(std::uint8_t status, std::uint8_t data1, std::uint8_t data2)
{
    fluid_synth_t *synth = m_handles->synth;
    const int channel = status & 0x0F;
    switch (status & 0xF0) {
    case 0x80: fluid_synth_noteoff(synth, channel, data1); break;
    case 0x90:
        if (data2 == 0)
            fluid_synth_noteoff(synth, channel, data1);
        else
            fluid_synth_noteon(synth, channel, data1, data2);
        break;
    case 0xA0: fluid_synth_key_pressure(synth, channel, data1, data2); break;
    case 0xB0: fluid_synth_cc(synth, channel, data1, data2); break;
    case 0xC0: fluid_synth_program_change(synth, channel, data1); break;
    case 0xD0: fluid_synth_channel_pressure(synth, channel, data1); break;
    case 0xE0: fluid_synth_pitch_bend(synth, channel, data1 | (data2 << 7)); break;
    default: break;
    }
}

void FluidSynthesizer::systemExclusive(std::string_view data)
{
    if (data.empty())
        return;
    fluid_synth_sysex(m_handles->synth, data.data(), int(data.size()), nullptr, nullptr, nullptr,
                      0);
}

void FluidSynthesizer::reset()
{
    fluid_synth_system_reset(m_handles->synth);
}

void FluidSynthesizer::render(std::span<std::int16_t> samples)
{
    // FluidSynth renders floats several blocks at a time, faster than its own 16-bit path,
    // which goes one block at a time; they are rounded to 16 bits here.
    const int frames = int(samples.size() / kAudioChannels);
    if (frames <= 0)
        return;
    m_floats.resize(samples.size());
    fluid_synth_write_float(m_handles->synth, frames, m_floats.data(), 0, 2, m_floats.data(), 1, 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // NaN fails both comparisons and becomes 0.
        const float scaled = m_floats[i] * 32768.0f;
        const float clamped = scaled >= -32768.0f  ? (scaled <= 32767.0f ? scaled : 32767.0f)
                              : scaled < -32768.0f ? -32768.0f
                                                   : 0.0f;
        samples[i] = std::int16_t(clamped + (clamped >= 0.0f ? 0.5f : -0.5f));
    }
}

bool FluidSynthesizer::silent() const
{
    return fluid_synth_get_active_voice_count(m_handles->synth) == 0;
}

} // namespace dorvane
