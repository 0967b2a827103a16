#pragma once

#include "common/Progress.h"

#include <atomic>
#include <chrono>
#include <iosfwd>
#include <memory>
#include <mutex>
#include <streambuf>
#include <string>
#include <string_view>
#include <thread>

namespace dorvane::cli {

/// The progress line of a command that runs long: on standard error, and only when that is a
/// terminal (never on a pipe or a file). It appears once the command has run for a while, says
/// how far the command is ("dorvane-cli import: record 1200 of 32767"), and is cleared before
/// anything else is written to the command's streams and when the command ends.
class TerminalProgress
{
public:
    struct Options
    {
        bool errIsTerminal = false;           ///< show the line at all
        bool outIsTerminal = false;           ///< out shares the terminal: clear first
        std::chrono::milliseconds delay{500}; ///< quiet for this long
        std::chrono::milliseconds redrawInterval{100};
    };

    /// The progress line of the command on out and err, or null when err is not the standard
    /// error of a terminal.
    static std::unique_ptr<TerminalProgress>
    forStandardStreams(std::string_view command, std::ostream &out, std::ostream &err);

    TerminalProgress(std::string_view command, std::ostream &out, std::ostream &err,
                     Options options);
    ~TerminalProgress();
    TerminalProgress(const TerminalProgress &) = delete;
    TerminalProgress &operator=(const TerminalProgress &) = delete;

    /// A callback that shows "what N of M" on the line; cheap enough to call for every step.
    ProgressCallback steps(std::string_view what);
    /// Shows "what..." on the line, for a step without counts.
    void phase(std::string_view what);

    /// The text of the line: "what done of total", "working..." before the first step, and
    /// "what..." for a phase (done < 0).
    static std::string lineText(std::string_view command, std::string_view what, int done,
                                int total);

private:
    class ClearingBuffer;
    friend class ClearingBuffer;

    void run();
    /// Sleeps for span unless the line is stopped first; false once it is stopped.
    bool sleepUnlessStopped(std::chrono::milliseconds span);
    void drawLocked();
    void clearLocked();

    std::string m_command;
    Options m_options;
    std::ostream &m_out;
    std::ostream &m_err;
    std::streambuf *m_outBuffer;
    std::streambuf *m_errBuffer;
    std::unique_ptr<ClearingBuffer> m_outClearing;
    std::unique_ptr<ClearingBuffer> m_errClearing;

    std::mutex m_mutex;
    std::atomic<bool> m_stop{false};
    bool m_drawn = false;
    std::string m_what;
    std::string m_shown; ///< the text on the line while m_drawn
    std::atomic<int> m_done{0};
    std::atomic<int> m_total{0};
    std::thread m_thread;
};

} // namespace dorvane::cli
