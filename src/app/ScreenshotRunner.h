#pragma once

#include <QString>

namespace dorvane {

class MainWindow;

/// Saves pictures of the main window in design mode, data mode, the table view and query record
/// mode as design.png, data.png, table.png and query.png in a folder; for the documentation.
class ScreenshotRunner
{
public:
    ScreenshotRunner(MainWindow &window, QString folder);

    /// Waits until the window is shown, takes the pictures and says whether all were saved.
    bool run();

private:
    bool save(const QString &name);

    MainWindow &m_window;
    QString m_folder;
};

} // namespace dorvane
