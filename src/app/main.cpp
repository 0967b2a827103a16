#include "FileDialog.h"
#include "MainWindow.h"
#include "QtPlatform.h"
#include "ScreenshotRunner.h"

#include <QApplication>
#include <QStringList>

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
    if (screenshot >= 0 && screenshot + 1 < arguments.size()) {
        parsed.screenshotFolder = arguments.at(screenshot + 1);
        arguments.remove(screenshot, 2);
    }
    parsed.document = arguments.join(QLatin1Char(' '));
    return parsed;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Dorvane"));
    QApplication::setApplicationVersion(QStringLiteral(PROJECT_VERSION));
    dorvane::QtPlatform::initialiseLocale();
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
    return QApplication::exec();
}
