#include "FileDialog.h"
#include "MainWindow.h"
#include "Manual.h"
#include "QtPlatform.h"
#include "ScreenshotRunner.h"
#include "Translations.h"

#include <QApplication>
#include <QIcon>
#include <QStringList>

#include <cstring>
#include <iostream>
#include <optional>

namespace {

struct Arguments
{
    QString screenshotFolder; ///< --screenshot FOLDER
    QString document;         ///< the rest of the command line
};

Arguments parseArguments(QStringList arguments)
{
    Arguments parsed;
    arguments.removeFirst();
    const int screenshot = arguments.indexOf(QStringLiteral("--screenshot"));
    // Without a folder after it, the option is not recognised and stays in the document text.
    if (screenshot >= 0 && screenshot + 1 < arguments.size()) {
        parsed.screenshotFolder = arguments.at(screenshot + 1);
        arguments.remove(screenshot, 2);
    }
    // Joining with spaces lets a file name with blanks go unquoted: "--screenshot out my file"
    // gives the folder "out" and the document "my file".
    parsed.document = arguments.join(QLatin1Char(' '));
    return parsed;
}

// --help and --version answer before any window (or display) is needed.
std::optional<int> answerInformationOption(int argc, char *argv[])
{
    // The first match wins, wherever it stands on the command line.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::cout << dorvane::cli::desktopProgramHelp();
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::cout << "dorvane " << dorvane::cli::programVersion() << '\n';
            return 0;
        }
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char *argv[])
{
    if (const std::optional<int> status = answerInformationOption(argc, argv))
        return *status;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Dorvane"));
    QApplication::setApplicationVersion(QStringLiteral(PROJECT_VERSION));
    // The installed desktop entry and icon theme name the window's program and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("dorvane"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("dorvane")));
    dorvane::QtPlatform::initialiseLocale();
    // The interface speaks the user's language where a translation is installed; the dates and
    // numbers of a document keep following the document's own rules.
    dorvane::installTranslations(
        dorvane::translationFolders(QCoreApplication::applicationDirPath()));
    dorvane::QtPlatform::installFontSubstitutions();

    const Arguments arguments = parseArguments(QApplication::arguments());
    dorvane::QtPlatform platform;
    dorvane::FileDialogChooser chooser(platform);
    const dorvane::StartupOptions options{QCoreApplication::applicationDirPath().toStdString(),
                                          arguments.document.toStdString()};
    dorvane::MainWindow window(platform, chooser, options);
    platform.setDialogParent(&window);
    chooser.setDialogParent(&window);

    if (!arguments.screenshotFolder.isEmpty())
        return dorvane::ScreenshotRunner(window, arguments.screenshotFolder).run() ? 0 : 1;

    window.show();
    // Asks for the keyboard as a program started by the user does. Under a window manager it
    // is a request the manager grants or not; with none (a bare X server, a kiosk session) it
    // gives the window the input focus, without which the form gets keys but no focus events:
    // no field would be left, checked or selected on entry.
    window.activateWindow();
    return QApplication::exec();
}
