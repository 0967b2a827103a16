#pragma once

#include "Platform.h"

#include <QPointer>

#include <memory>

class QWidget;

namespace dorvane {

class HelpWindow;
class QtAudioOutput;

/// The platform layer on Qt: message boxes, beep, busy pointer, clipboard, the C library's
/// date conventions, the font database, the primary screen, the help window and /proc facts.
class QtPlatform : public Platform
{
public:
    /// Message boxes get this window as parent (may be null).
    explicit QtPlatform(QWidget *dialogParent = nullptr);
    ~QtPlatform() override;

    QtPlatform(const QtPlatform &) = delete;
    QtPlatform &operator=(const QtPlatform &) = delete;

    /// Takes the user's date conventions for the C library (LC_TIME); the program calls it
    /// once at start, before the first date is read or written.
    static void initialiseLocale();
    /// Maps the font names documents use ("MS Sans Serif", "System", "Courier New", "Fixedsys",
    /// "Arial", "Times New Roman") to installed families; call once the application exists.
    static void installFontSubstitutions();

    /// The parent of the message boxes (the main window once it exists).
    void setDialogParent(QWidget *parent);

    MessageAnswer showMessage(const Message &message) override;
    void beep() override;
    void setBusy(bool busy) override;

    void setClipboardText(const std::string &text) override;
    std::string clipboardText() override;
    void setClipboardUtf8(const std::string &text) override;
    std::string clipboardUtf8() override;
    void setClipboardImage(const QImage &image) override;
    void clearClipboard() override;

    DateConventions dateConventions() override;
    Date today() override;

    std::vector<std::string> screenFonts() override;
    bool isScalableTextFont(const std::string &family) override;
    float realFontSize(const std::string &family, float points) override;

    ScreenInfo screen() override;
    void showHelp(const std::string &helpFile) override;
    SystemInfo systemInfo() override;
    AudioOutput &audioOutput() override;

private:
    QPointer<QWidget> m_dialogParent;
    QPointer<HelpWindow> m_helpWindow;
    int m_busyDepth = 0;
    std::unique_ptr<QtAudioOutput> m_audioOutput;
};

} // namespace dorvane
