#pragma once

#include "CommandPart.h"
#include "Platform.h"
#include "menus/MenuCommand.h"

#include "files/Configuration.h"

#include <QObject>

#include <functional>
#include <string>

namespace dorvane {

class MainWindow;

/// The commands of the main window that open the field dialogs: "&Field Settings" (also a
/// double click on a prompt in design mode), the five "F&ield Format" items, "&Delete Field"
/// and "Pre&ferences". The window owns one and hands it every command it does not run itself.
class FieldDialogCommands : public QObject, public CommandPart
{
    Q_OBJECT

public:
    /// currentField is the window's current field, which Delete Field and a double click
    /// change; refresh shows the page, the line text and the caption again after a change.
    FieldDialogCommands(MainWindow &window, Platform &platform, std::string programFolder,
                        int &currentField, std::function<void()> refresh);

    std::span<const Command> commands() const override;
    bool run(Command command) override;

    /// The preferences as this run knows them: read at start, changed by "Pre&ferences".
    const Configuration &preferences() const { return m_preferences; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool inDesignMode() const;
    void fieldSettings();
    void fieldFormat(int item);
    void deleteField();
    void preferencesDialog();

    MainWindow &m_window;
    Platform &m_platform;
    std::string m_programFolder;
    int &m_currentField;
    std::function<void()> m_refresh;
    Configuration m_preferences;
};

} // namespace dorvane
