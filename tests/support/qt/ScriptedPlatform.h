#pragma once

#include "Platform.h"
#include "RecordingAudioOutput.h"
#include "common/Charset.h"

#include <QImage>

#include <deque>
#include <string>
#include <vector>

namespace dorvane::testing {

/// A platform layer for tests: message boxes are answered from a queue (the preselected
/// button when it is empty) and recorded; beeps, busy calls and help requests are counted;
/// the clipboard lives in memory; dates, fonts, screen and system facts are whatever the test
/// puts in; the sound output records what it is given.
class ScriptedPlatform : public Platform
{
public:
    /// Queues the answer of the next message box.
    void queueAnswer(MessageAnswer answer) { m_answers.push_back(answer); }
    /// Every message shown, in order.
    const std::vector<Message> &messages() const { return m_messages; }
    /// The texts of every message shown, in order.
    std::vector<std::string> messageTexts() const;
    /// Answers still queued.
    std::size_t pendingAnswers() const { return m_answers.size(); }
    /// Forgets the messages shown and the beeps.
    void clearRecord();

    int beeps() const { return m_beeps; }
    int busyDepth() const { return m_busyDepth; }
    int busyCalls() const { return m_busyCalls; }
    const std::vector<std::string> &helpRequests() const { return m_helpRequests; }

    DateConventions conventions;
    Date todayDate{1995, 12, 31};
    std::vector<std::string> fonts{"Arial", "Courier New", "Symbol", "Times New Roman"};
    std::vector<std::string> symbolFonts{"Symbol"};
    ScreenInfo screenInfo{1280 * 15, 1024 * 15, 96.0};
    SystemInfo system{"Linux, X11", 12288, true};

    MessageAnswer showMessage(const Message &message) override;
    void beep() override { ++m_beeps; }
    void setBusy(bool busy) override;

    void setClipboardText(const std::string &text) override
    {
        m_clipboard = text;
        m_clipboardUtf8 = cp1252ToUtf8(text);
    }
    std::string clipboardText() override { return m_clipboard; }
    void setClipboardUtf8(const std::string &text) override
    {
        m_clipboardUtf8 = text;
        m_clipboard = utf8ToCp1252(text).text;
    }
    std::string clipboardUtf8() override { return m_clipboardUtf8; }
    void setClipboardImage(const QImage &image) override { clipboardImage = image; }
    void clearClipboard() override
    {
        m_clipboard.clear();
        m_clipboardUtf8.clear();
        clipboardImage = QImage();
    }
    /// The last picture put on the clipboard.
    QImage clipboardImage;

    DateConventions dateConventions() override { return conventions; }
    Date today() override { return todayDate; }

    std::vector<std::string> screenFonts() override { return fonts; }
    bool isScalableTextFont(const std::string &family) override;
    /// Sizes are taken as asked, rounded to quarter points.
    float realFontSize(const std::string &family, float points) override;

    ScreenInfo screen() override { return screenInfo; }
    void showHelp(const std::string &helpFile) override { m_helpRequests.push_back(helpFile); }
    SystemInfo systemInfo() override { return system; }

    AudioOutput &audioOutput() override { return audio; }
    /// The sound output: it takes a first buffer as it starts, then pulls when the test says.
    RecordingAudioOutput audio;

private:
    std::deque<MessageAnswer> m_answers;
    std::vector<Message> m_messages;
    std::vector<std::string> m_helpRequests;
    std::string m_clipboard;
    std::string m_clipboardUtf8;
    int m_beeps = 0;
    int m_busyDepth = 0;
    int m_busyCalls = 0;
};

} // namespace dorvane::testing
