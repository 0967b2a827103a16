#include "QtPlatform.h"

#include "HelpWindow.h"
#include "MessageBoxes.h"
#include "QtAudioOutput.h"
#include "SystemFacts.h"
#include "TextConversion.h"
#include "Translations.h"

#include "layout/FontsAndColours.h"
#include "layout/Units.h"

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QSysInfo>

#include <algorithm>
#include <clocale>

namespace dorvane {

namespace {

struct FontSubstitution
{
    const char *name;
    // In order of preference: the first installed one is the one installedFamily() picks.
    QStringList families;
};

// Liberation fonts share the metrics of the fonts documents name, so layouts keep their sizes;
// DejaVu stands in where Liberation is not installed.
const std::vector<FontSubstitution> &fontSubstitutions()
{
    static const std::vector<FontSubstitution> substitutions{
        {"MS Sans Serif", {"Liberation Sans", "DejaVu Sans"}},
        {"System", {"Liberation Sans", "DejaVu Sans"}},
        {"Arial", {"Liberation Sans", "DejaVu Sans"}},
        {"Courier New", {"Liberation Mono", "DejaVu Sans Mono"}},
        {"Fixedsys", {"Liberation Mono", "DejaVu Sans Mono"}},
        {"Times New Roman", {"Liberation Serif", "DejaVu Serif"}},
    };
    return substitutions;
}

// The installed family a font name stands for: itself, or its first installed substitute.
QString installedFamily(const QString &name)
{
    const QStringList families = QFontDatabase::families();
    if (families.contains(name, Qt::CaseInsensitive))
        return name;
    for (const QString &substitute : QFont::substitutes(name)) {
        if (families.contains(substitute, Qt::CaseInsensitive))
            return substitute;
    }
    // With neither the font nor a substitute installed, the name goes back unchanged and the font
    // database answers for it as it stands.
    return name;
}

} // namespace

QtPlatform::QtPlatform(QWidget *dialogParent)
    : m_dialogParent(dialogParent)
{
}

QtPlatform::~QtPlatform()
{
    // The pointer is null when the window's parent has already destroyed it, and deleting null
    // does nothing.
    delete m_helpWindow;
    // The override cursor belongs to the application, not to this object, so each level still
    // pushed is popped here; otherwise the wait pointer would stay.
    while (m_busyDepth > 0)
        setBusy(false);
}

void QtPlatform::initialiseLocale()
{
    // The empty name takes the locale from the environment. Only LC_TIME is set, so this call
    // leaves the decimal point of the C number functions as it was.
    std::setlocale(LC_TIME, "");
}

void QtPlatform::installFontSubstitutions()
{
    const QStringList installed = QFontDatabase::families();
    for (const FontSubstitution &substitution : fontSubstitutions()) {
        const QString name = QString::fromLatin1(substitution.name);
        if (installed.contains(name, Qt::CaseInsensitive))
            continue;
        QStringList available;
        for (const QString &family : substitution.families) {
            if (installed.contains(family, Qt::CaseInsensitive))
                available << family;
        }
        if (!available.isEmpty())
            QFont::insertSubstitutions(name, available);
    }
}

void QtPlatform::setDialogParent(QWidget *parent)
{
    // Held as a QPointer, so it turns null when the window is destroyed. A help window that
    // already exists is not given the new parent.
    m_dialogParent = parent;
}

MessageAnswer QtPlatform::showMessage(const Message &message)
{
    // A message box is a dialog: it shows the normal pointer even inside a busy command.
    const bool busy = m_busyDepth > 0;
    if (busy)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    const auto box = buildMessageBox(message, m_dialogParent);
    box->exec();
    if (busy)
        QApplication::restoreOverrideCursor();
    // The answer is read from the box itself, so the box has to live past exec().
    return answerOf(*box);
}

void QtPlatform::beep()
{
    QApplication::beep();
}

// Calls nest, with one override cursor pushed for each level: after two calls with true, one with
// false still leaves the wait pointer. A false without a matching true is ignored, so it cannot
// pop an override cursor that was set elsewhere.
void QtPlatform::setBusy(bool busy)
{
    if (busy) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ++m_busyDepth;
    } else if (m_busyDepth > 0) {
        QApplication::restoreOverrideCursor();
        --m_busyDepth;
    }
}

void QtPlatform::setClipboardText(const std::string &text)
{
    QGuiApplication::clipboard()->setText(fromCp1252(text));
}

void QtPlatform::setClipboardImage(const QImage &image)
{
    // Clearing first means that a null image leaves the clipboard empty instead of keeping its old
    // contents.
    QGuiApplication::clipboard()->clear();
    if (!image.isNull())
        QGuiApplication::clipboard()->setImage(image);
}

void QtPlatform::clearClipboard()
{
    QGuiApplication::clipboard()->clear();
}

std::string QtPlatform::clipboardText()
{
    return toCp1252(QGuiApplication::clipboard()->text());
}

void QtPlatform::setClipboardUtf8(const std::string &text)
{
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

std::string QtPlatform::clipboardUtf8()
{
    // Characters outside Windows-1252, such as Greek letters, survive here, while clipboardText()
    // turns them into "?".
    return QGuiApplication::clipboard()->text().toStdString();
}

DateConventions QtPlatform::dateConventions()
{
    return DateConventions::fromSystem();
}

Date QtPlatform::today()
{
    // The namespace is needed: a plain today() would find this method and call itself without end.
    return dorvane::today();
}

std::vector<std::string> QtPlatform::screenFonts()
{
    std::vector<std::string> families;
    for (const QString &family : QFontDatabase::families()) {
        if (!QFontDatabase::isPrivateFamily(family))
            families.push_back(toCp1252(family));
    }
    // A name the font system only maps onto another family ("Sans Serif", "Monospace") would
    // list that family twice.
    const auto isAlias = [](const std::string &name) {
        // QFontInfo tells which family Qt really uses for the name. If "Sans Serif" resolves to
        // "DejaVu Sans", the two differ and the name counts as an alias; a difference in case
        // alone does not.
        const QString family = QFontInfo(QFont(fromCp1252(name))).family();
        return QString::fromStdString(familyWithoutFoundry(family.toStdString()))
                   .compare(fromCp1252(name), Qt::CaseInsensitive) != 0;
    };
    return fontListNames(families, isAlias);
}

bool QtPlatform::isScalableTextFont(const std::string &family)
{
    // The font database is asked about the family that will stand in: for a missing "Arial" that
    // can be "Liberation Sans". Fonts listing the Symbol writing system are not counted as text
    // fonts.
    const QString name = installedFamily(fromCp1252(family));
    return QFontDatabase::isSmoothlyScalable(name) &&
           !QFontDatabase::writingSystems(name).contains(QFontDatabase::Symbol);
}

float QtPlatform::realFontSize(const std::string &family, float points)
{
    QFont font(fromCp1252(family));
    font.setPointSizeF(points);
    // QFontInfo describes the font that was matched, so the size can differ from the one asked
    // for.
    return static_cast<float>(QFontInfo(font).pointSizeF());
}

ScreenInfo QtPlatform::screen()
{
    ScreenInfo info;
    const QScreen *primary = QGuiApplication::primaryScreen();
    // Without a screen the caller gets the ScreenInfo as it was constructed.
    if (!primary)
        return info;
    // The horizontal resolution serves both axes. A twip is 1/1440 inch, so 1920 pixels at 96 dpi
    // are 20 inches, or 28800 twips.
    info.logicalDpi = primary->logicalDotsPerInchX();
    const QRect geometry = primary->geometry();
    info.widthTwips = roundedTwips(geometry.width(), info.logicalDpi);
    info.heightTwips = roundedTwips(geometry.height(), info.logicalDpi);
    const QRect available = primary->availableGeometry();
    info.availableLeftTwips = roundedTwips(available.x(), info.logicalDpi);
    info.availableTopTwips = roundedTwips(available.y(), info.logicalDpi);
    info.availableWidthTwips = roundedTwips(available.width(), info.logicalDpi);
    info.availableHeightTwips = roundedTwips(available.height(), info.logicalDpi);
    return info;
}

void QtPlatform::showHelp(const std::string &helpFile)
{
    // A window of the main window's own, so that closing the main window still ends the
    // program while help is open.
    if (!m_helpWindow)
        m_helpWindow = new HelpWindow(m_dialogParent);
    const QString path = helpFile.empty() ? HelpWindow::defaultHelpFile() : fromCp1252(helpFile);
    m_helpWindow->loadHelpFile(translatedHelpFile(path));
    // These three calls also bring a window that is already open to the front with the newly
    // loaded file.
    m_helpWindow->show();
    m_helpWindow->raise();
    m_helpWindow->activateWindow();
}

SystemInfo QtPlatform::systemInfo()
{
    SystemInfo info;
    info.operatingMode = operatingModeText(QSysInfo::kernelType().toStdString(),
                                           QGuiApplication::platformName().toStdString());
    info.freeMemoryKb = freeMemoryKb();
    info.floatingPointUnit = hasFloatingPointUnit();
    return info;
}

AudioOutput &QtPlatform::audioOutput()
{
    // Making the output does not reach the sound server yet; that happens when a sound is started.
    // The reference stays good as long as this platform object lives.
    if (!m_audioOutput)
        m_audioOutput = std::make_unique<QtAudioOutput>();
    return *m_audioOutput;
}

} // namespace dorvane
