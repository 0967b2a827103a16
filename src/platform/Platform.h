#pragma once

#include "common/Message.h"
#include "formats/Formats.h"

#include <string>
#include <vector>

class QImage;

namespace dorvane {

class AudioOutput;

/// Facts about the screen the main window opens on.
struct ScreenInfo
{
    int widthTwips = 0;
    int heightTwips = 0;
    double logicalDpi = 96.0; ///< 15 twips per pixel at 96 DPI
    /// The part of the screen windows may take (without its panels), in twips from the
    /// desktop's top left; a width of 0 stands for the whole screen.
    int availableLeftTwips = 0;
    int availableTopTwips = 0;
    int availableWidthTwips = 0;
    int availableHeightTwips = 0;
};

/// Facts for the about box.
struct SystemInfo
{
    std::string operatingMode;     ///< e.g. "Linux, X11" or "Linux, Wayland"
    long long freeMemoryKb = 0;    ///< free memory in kilobytes
    bool floatingPointUnit = true; ///< "Present" or "None"
};

/// What the program needs from the desktop: message boxes, the beep, the busy pointer, the
/// clipboard, the system's date conventions and fonts, the screen, help, system facts and the
/// sound output. The program uses the Qt implementation; tests use a scripted one.
class Platform
{
public:
    virtual ~Platform() = default;

    /// Shows a modal message box and returns the button it was closed with.
    virtual MessageAnswer showMessage(const Message &message) = 0;
    /// Sounds the beep of a refused command.
    virtual void beep() = 0;
    /// Shows (true) or removes (false) the busy pointer; calls nest.
    virtual void setBusy(bool busy) = 0;

    /// Puts Windows-1252 text on the clipboard.
    virtual void setClipboardText(const std::string &text) = 0;
    /// The clipboard's text as Windows-1252 ("" when it holds none).
    virtual std::string clipboardText() = 0;
    /// Puts UTF-8 text on the clipboard, every character as other programs read it.
    virtual void setClipboardUtf8(const std::string &text) = 0;
    /// The clipboard's text in UTF-8, characters Windows-1252 lacks included.
    virtual std::string clipboardUtf8() = 0;
    /// Empties the clipboard and puts a picture on it (nothing for a null picture).
    virtual void setClipboardImage(const QImage &image) = 0;
    /// Empties the clipboard.
    virtual void clearClipboard() = 0;

    /// The system's short date conventions and month names.
    virtual DateConventions dateConventions() = 0;
    /// Today's date.
    virtual Date today() = 0;

    /// The screen fonts, in alphabetical order.
    virtual std::vector<std::string> screenFonts() = 0;
    /// True when a font is scalable and not a symbol font.
    virtual bool isScalableTextFont(const std::string &family) = 0;
    /// The point size a font really takes when the given size is asked for.
    virtual float realFontSize(const std::string &family, float points) = 0;

    /// The screen the main window opens on.
    virtual ScreenInfo screen() = 0;
    /// Opens the help file at its contents.
    virtual void showHelp(const std::string &helpFile) = 0;
    /// Facts about the system for the about box.
    virtual SystemInfo systemInfo() = 0;

    /// The program's one sound output.
    virtual AudioOutput &audioOutput() = 0;
};

} // namespace dorvane
