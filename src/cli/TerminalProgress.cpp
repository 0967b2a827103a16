/*
 * Keeps one status line on a terminal while a command works, without letting it mix with the
 * command's output. A worker thread turns the command name, the current label and two step
 * counters into text at intervals and writes it to the error stream's original buffer. Meanwhile
 * the streams carry replacement buffers that clear the line before they forward text. The mutex
 * guards the label, the drawn state and those writes, while the counters are atomics that a step
 * stores without locking.
 */
#include "TerminalProgress.h"

#include <unistd.h>

#include <iostream>

namespace dorvane::cli {
namespace {

// Longer lines would wrap on a narrow terminal, and a carriage return then clears only the last
// part of them.
constexpr std::size_t kLongestLine = 79;
constexpr std::string_view kClearLine = "\r\033[K";

} // namespace

// Passes everything on to the stream's own buffer, clearing the progress line first, so that
// what the command writes never lands in the middle of it.
class TerminalProgress::ClearingBuffer final : public std::streambuf
{
public:
    ClearingBuffer(TerminalProgress &owner, std::streambuf &target)
        : m_owner(owner)
        , m_target(target)
    {
    }

protected:
    int_type overflow(int_type c) override
    {
        // Eof carries no character, so nothing is forwarded and not_eof reports success. This
        // buffer sets up no put area, so single characters arrive here one by one.
        if (traits_type::eq_int_type(c, traits_type::eof()))
            return traits_type::not_eof(c);
        const std::lock_guard lock(m_owner.m_mutex);
        m_owner.clearLocked();
        return m_target.sputc(traits_type::to_char_type(c));
    }
    std::streamsize xsputn(const char *text, std::streamsize count) override
    {
        // Held over both the clearing and the write, or the worker could draw the line again
        // between them.
        const std::lock_guard lock(m_owner.m_mutex);
        m_owner.clearLocked();
        return m_target.sputn(text, count);
    }
    int sync() override
    {
        const std::lock_guard lock(m_owner.m_mutex);
        return m_target.pubsync();
    }

private:
    TerminalProgress &m_owner;
    std::streambuf &m_target;
};

std::unique_ptr<TerminalProgress>
TerminalProgress::forStandardStreams(std::string_view command, std::ostream &out, std::ostream &err)
{
    // The address is compared as well as the descriptor: a string stream passed as err gets no
    // line even when descriptor 2 is a terminal.
    if (&err != &std::cerr || ::isatty(STDERR_FILENO) != 1)
        return nullptr;
    Options options;
    options.errIsTerminal = true;
    options.outIsTerminal = &out == &std::cout && ::isatty(STDOUT_FILENO) == 1;
    return std::make_unique<TerminalProgress>(command, out, err, options);
}

TerminalProgress::TerminalProgress(std::string_view command, std::ostream &out, std::ostream &err,
                                   Options options)
    : m_command(command)
    , m_options(options)
    , m_out(out)
    , m_err(err)
    , m_outBuffer(out.rdbuf())
    , m_errBuffer(err.rdbuf())
{
    if (!m_options.errIsTerminal)
        return;
    m_errClearing = std::make_unique<ClearingBuffer>(*this, *m_errBuffer);
    m_err.rdbuf(m_errClearing.get());
    if (m_options.outIsTerminal) {
        m_outClearing = std::make_unique<ClearingBuffer>(*this, *m_outBuffer);
        m_out.rdbuf(m_outClearing.get());
    }
    // Started last, since run() uses the members set up above as soon as it begins.
    m_thread = std::thread([this] { run(); });
}

TerminalProgress::~TerminalProgress()
{
    if (!m_thread.joinable())
        return;
    m_stop.store(true);
    m_thread.join();
    m_out.flush();
    m_err.flush();
    // The clearing buffers die with this object, so the streams must stop pointing at them before
    // the members are destroyed.
    m_out.rdbuf(m_outBuffer);
    m_err.rdbuf(m_errBuffer);
    // Called without the mutex: the worker has been joined and the streams no longer lead to the
    // clearing buffers.
    clearLocked();
    m_errBuffer->pubsync();
}

ProgressCallback TerminalProgress::steps(std::string_view what)
{
    if (!m_options.errIsTerminal)
        return {};
    {
        const std::lock_guard lock(m_mutex);
        m_what = what;
        m_done = 0;
        m_total = 0;
    }
    // Only two stores per step: the line is drawn by its own thread.
    return [this](int done, int total) {
        // The callback holds this object's address and must not be called after its destruction. A
        // draw can fall between the two stores and pair a new count with an old total.
        m_done.store(done, std::memory_order_relaxed);
        m_total.store(total, std::memory_order_relaxed);
    };
}

std::string TerminalProgress::lineText(std::string_view command, std::string_view what, int done,
                                       int total)
{
    std::string text = "dorvane-cli ";
    text += command;
    text += ": ";
    if (done < 0) {
        text += what;
        text += "...";
    } else if (done == 0) {
        text += "working...";
    } else {
        text += what;
        text += ' ';
        text += std::to_string(done);
        // A total below the count is left out: done 5 with total 0 gives "record 5", not "record 5
        // of 0".
        if (total >= done) {
            text += " of ";
            text += std::to_string(total);
        }
    }
    if (text.size() > kLongestLine)
        text.resize(kLongestLine);
    return text;
}

void TerminalProgress::phase(std::string_view what)
{
    const std::lock_guard lock(m_mutex);
    m_what = what;
    m_done = -1;
    m_total = 0;
}

void TerminalProgress::run()
{
    if (!sleepUnlessStopped(m_options.delay))
        return;
    do {
        // Released at the end of the loop body, before the condition sleeps, so writers wait for a
        // draw but not for the interval.
        const std::lock_guard lock(m_mutex);
        drawLocked();
    } while (sleepUnlessStopped(m_options.redrawInterval));
}

bool TerminalProgress::sleepUnlessStopped(std::chrono::milliseconds span)
{
    // Short relative sleeps, not a wait for a point of a clock: a clock that is set or shifted
    // while the command runs can neither hold the line back nor make it spin.
    constexpr std::chrono::milliseconds step{5};
    for (std::chrono::milliseconds slept{0}; !m_stop.load(); slept += step) {
        // A span of 12 ms is slept as 5, 5 and 2; a stop is noticed after one step at the latest.
        if (slept >= span)
            return true;
        std::this_thread::sleep_for(std::min(step, span - slept));
    }
    return false;
}

void TerminalProgress::drawLocked()
{
    const std::string text = lineText(m_command, m_what, m_done.load(std::memory_order_relaxed),
                                      m_total.load(std::memory_order_relaxed));
    // After clearLocked() the same text has to be drawn again, hence the test of m_drawn.
    if (m_drawn && text == m_shown)
        return;
    m_shown = text;
    // Goes to the original buffer, because writing through m_err would lock the mutex a second
    // time. The escape sequence after the text erases what a longer earlier line left behind.
    m_errBuffer->sputc('\r');
    m_errBuffer->sputn(text.data(), std::streamsize(text.size()));
    m_errBuffer->sputn("\033[K", 3);
    m_errBuffer->pubsync();
    m_drawn = true;
}

void TerminalProgress::clearLocked()
{
    if (!m_drawn)
        return;
    m_errBuffer->sputn(kClearLine.data(), std::streamsize(kClearLine.size()));
    m_errBuffer->pubsync();
    m_drawn = false;
}

} // namespace dorvane::cli
