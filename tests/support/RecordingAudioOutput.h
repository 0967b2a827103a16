#pragma once

#include "sound/AudioOutput.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace dorvane::testing {

/// A sound output for tests: it pulls from its source only when the test says so (and once at
/// start, as a device does), and keeps everything it was given.
class RecordingAudioOutput : public AudioOutput
{
public:
    bool start(AudioSource &source) override
    {
        ++starts;
        if (!deviceAvailable)
            return false;
        const bool first = m_source == nullptr;
        m_source = &source;
        if (first && firstPullFrames > 0)
            pull(firstPullFrames);
        return true;
    }
    void stop() override
    {
        ++stops;
        m_source = nullptr;
    }

    /// Pulls frames as a device would; returns how many the source gave.
    std::size_t pull(std::size_t frames)
    {
        if (!m_source)
            return 0;
        std::vector<std::int16_t> buffer(frames * kAudioChannels);
        const std::size_t got = m_source->render(buffer);
        samples.insert(samples.end(), buffer.begin(), buffer.begin() + std::ptrdiff_t(got * 2));
        pulls.push_back(got);
        return got;
    }
    /// The device breaks down.
    void fail()
    {
        if (m_source)
            m_source->outputFailed();
        m_source = nullptr;
    }
    bool running() const { return m_source != nullptr; }
    void clear()
    {
        samples.clear();
        pulls.clear();
    }

    bool deviceAvailable = true;
    std::size_t firstPullFrames = 1024;
    std::vector<std::int16_t> samples; ///< everything pulled, interleaved stereo
    std::vector<std::size_t> pulls;    ///< frames given at each pull
    int starts = 0;
    int stops = 0;

private:
    AudioSource *m_source = nullptr;
};

} // namespace dorvane::testing
