#include "TerminalProgress.h"

#include <gtest/gtest.h>

#include <mutex>
#include <sstream>
#include <string_view>
#include <thread>

namespace dorvane::cli {
namespace {

using namespace std::chrono_literals;

TerminalProgress::Options onTerminal(std::chrono::milliseconds delay)
{
    TerminalProgress::Options options;
    options.errIsTerminal = true;
    options.outIsTerminal = true;
    options.delay = delay;
    options.redrawInterval = 1ms;
    return options;
}

// A terminal's standard error: the line's own thread writes to it while the test reads it.
class TerminalStream : public std::ostream
{
public:
    TerminalStream()
        : std::ostream(&m_buffer)
    {
    }
    std::string str() const
    {
        const std::lock_guard lock(m_buffer.mutex);
        return m_buffer.text;
    }

private:
    struct Buffer : std::streambuf
    {
        int_type overflow(int_type c) override
        {
            const std::lock_guard lock(mutex);
            text += traits_type::to_char_type(c);
            return c;
        }
        std::streamsize xsputn(const char *s, std::streamsize n) override
        {
            const std::lock_guard lock(mutex);
            text.append(s, std::size_t(n));
            return n;
        }
        mutable std::mutex mutex;
        std::string text;
    };
    Buffer m_buffer;
};

// Waits (at most ten seconds) until the line has been drawn on err showing the given text.
// The line's thread may draw before the first step is counted, so the text is waited for,
// not just any line.
bool waitForLine(const TerminalStream &err, std::string_view line)
{
    for (int i = 0; i < 10000 && err.str().find(line) == std::string::npos; ++i)
        std::this_thread::sleep_for(1ms);
    return err.str().find(line) != std::string::npos;
}

TEST(TerminalProgress, LineSaysHowFarTheCommandIs)
{
    EXPECT_EQ(TerminalProgress::lineText("import", "record", 1200, 32767),
              "dorvane-cli import: record 1200 of 32767");
    EXPECT_EQ(TerminalProgress::lineText("import", "record", 0, 0),
              "dorvane-cli import: working...");
    EXPECT_EQ(TerminalProgress::lineText("import", "saving", -1, 0),
              "dorvane-cli import: saving...");
    EXPECT_EQ(TerminalProgress::lineText(std::string(100, 'x'), "record", 1, 2).size(), 79u);
}

TEST(TerminalProgress, OnATerminalTheLineIsClearedBeforeOtherOutputAndAtTheEnd)
{
    std::ostringstream out;
    TerminalStream err;
    {
        TerminalProgress progress("import", out, err, onTerminal(0ms));
        const ProgressCallback step = progress.steps("record");
        step(7, 9);
        ASSERT_TRUE(waitForLine(err, "\rdorvane-cli import: record 7 of 9\033[K"));
        err << "a note\n";
        // The line is cleared first, and not drawn into the note.
        const std::string text = err.str();
        const std::size_t note = text.find("a note\n");
        ASSERT_NE(note, std::string::npos);
        EXPECT_TRUE(text.substr(0, note).ends_with("\r\033[K"));
        out << "a result\n";
    }
    EXPECT_EQ(out.str(), "a result\n");
    // Whatever was drawn last was cleared when the command ended.
    EXPECT_TRUE(err.str().ends_with("\r\033[K") || err.str().ends_with("a note\n"));
}

TEST(TerminalProgress, QuickCommandsAndPipesShowNothing)
{
    std::ostringstream out;
    std::ostringstream err;
    {
        TerminalProgress progress("export", out, err, onTerminal(10min));
        progress.steps("record")(1, 2);
        err << "done\n";
    }
    {
        TerminalProgress::Options pipe;
        pipe.delay = 0ms;
        TerminalProgress progress("export", out, err, pipe);
        EXPECT_FALSE(progress.steps("record"));
        err << "done\n";
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_EQ(err.str(), "done\ndone\n");
    EXPECT_EQ(out.str(), "");
}

} // namespace
} // namespace dorvane::cli
