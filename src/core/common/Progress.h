#pragma once

#include <chrono>
#include <functional>
#include <utility>

namespace dorvane {

/// Reports the progress of a long command over many records: step done (1-based) of total. The
/// window turns it into its progress bar; an empty callback reports nothing.
using ProgressCallback = std::function<void(int done, int total)>;

/// Redraws are costly, so progress is reported for the first step and every fifth one.
inline void reportProgress(const ProgressCallback &progress, int done, int total)
{
    if (progress && (done == 1 || done % 5 == 0))
        progress(done, total);
}

/// Passes progress on at most once per interval, the first step always, so that showing it
/// costs little however fast the steps come. The clock is the steady clock unless a test gives
/// its own.
class ProgressThrottle
{
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    ProgressThrottle(ProgressCallback show, std::chrono::milliseconds interval,
                     Clock clock = &std::chrono::steady_clock::now)
        : m_show(std::move(show))
        , m_interval(interval)
        , m_clock(std::move(clock))
    {
    }

    void operator()(int done, int total)
    {
        const auto now = m_clock();
        if (m_shownOnce && now - m_lastShown < m_interval)
            return;
        m_shownOnce = true;
        m_lastShown = now;
        m_show(done, total);
    }

private:
    ProgressCallback m_show;
    std::chrono::milliseconds m_interval;
    Clock m_clock;
    std::chrono::steady_clock::time_point m_lastShown{};
    bool m_shownOnce = false;
};

} // namespace dorvane
