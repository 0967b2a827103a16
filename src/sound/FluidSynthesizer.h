#pragma once

#include "sound/Synthesizer.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace dorvane {

/// The environment variable that names the General MIDI soundfont to use instead of the
/// system's.
inline constexpr const char *kSoundFontVariable = "DORVANE_SOUNDFONT";

/// The General MIDI soundfont: the file named by DORVANE_SOUNDFONT when it is set, else the
/// system's FluidR3_GM.sf2, else its default-GM.sf2, else TimGM6mb.sf2 (in
/// /usr/share/sounds/sf2); nullopt when none of them exists.
std::optional<std::string> findGeneralMidiSoundFont();

/// The FluidSynth synthesizer over one soundfont, rendering into memory (FluidSynth's own
/// audio drivers are not used).
class FluidSynthesizer : public Synthesizer
{
public:
    /// Loads a soundfont; null when it cannot be loaded. Takes a while for a large soundfont:
    /// call it away from the window's thread.
    static std::unique_ptr<FluidSynthesizer> load(const std::string &soundFontPath);
    ~FluidSynthesizer() override;

    FluidSynthesizer(const FluidSynthesizer &) = delete;
    FluidSynthesizer &operator=(const FluidSynthesizer &) = delete;

    void channelMessage(std::uint8_t status, std::uint8_t data1, std::uint8_t data2) override;
    void systemExclusive(std::string_view data) override;
    void reset() override;
    void render(std::span<std::int16_t> samples) override;
    bool silent() const override;

private:
    FluidSynthesizer() = default;
    struct Handles;
    std::unique_ptr<Handles> m_handles;
    std::vector<float> m_floats; ///< what FluidSynth renders, before it is rounded
};

} // namespace dorvane
