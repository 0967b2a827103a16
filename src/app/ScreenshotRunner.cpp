/*
 * Walks the main window through its modes with the same commands the menus use and saves a picture
 * of each.
 */
#include "ScreenshotRunner.h"

#include "MainWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPixmap>

namespace dorvane {

namespace {

// Keeps handling events for the whole time, so that pending layout and painting are done before a
// grab.
void settle(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

} // namespace

ScreenshotRunner::ScreenshotRunner(MainWindow &window, QString folder)
    : m_window(window)
    , m_folder(std::move(folder))
{
}

bool ScreenshotRunner::save(const QString &name)
{
    settle(150);
    return m_window.grab().save(QDir(m_folder).filePath(name), "PNG");
}

bool ScreenshotRunner::run()
{
    QDir().mkpath(m_folder);
    m_window.show();
    m_window.activateWindow();
    settle(400);
    bool saved = true;
    // EditLock switches between design and data mode, so the sequence has to begin in design mode.
    if (m_window.mode() != WindowMode::Design)
        m_window.runCommand(Command::EditLock);
    // save() stands first so that it runs even after an earlier picture failed.
    saved = save(QStringLiteral("design.png")) && saved;
    m_window.runCommand(Command::EditLock);
    saved = save(QStringLiteral("data.png")) && saved;
    m_window.runCommand(Command::ViewTable);
    saved = save(QStringLiteral("table.png")) && saved;
    // The second ViewTable leaves the table view again.
    m_window.runCommand(Command::ViewTable);
    m_window.runCommand(Command::ViewQueryEdit);
    saved = save(QStringLiteral("query.png")) && saved;
    m_window.runCommand(Command::ViewExitQuery);
    m_window.runCommand(Command::EditLock);
    return saved;
}

} // namespace dorvane
