#pragma once

#include "CommandPart.h"
#include "FileChooser.h"
#include "Platform.h"
#include "menus/MenuCommand.h"

#include <QObject>

namespace dorvane {

class MainWindow;

/// The picture commands of the main window in data mode: choosing a picture or sound for the
/// Pic/Sound field, copying its picture to the clipboard and viewing it in the viewer.
class PictureCommands : public QObject, public CommandPart
{
    Q_OBJECT

public:
    PictureCommands(MainWindow &window, Platform &platform, FileChooser &chooser);

    std::span<const Command> commands() const override;
    bool run(Command command) override;

    void changePicture();
    void copyPicture();
    void viewPicture();

private:
    /// The Pic/Sound field whose picture the record view shows, or 0 when there is none or
    /// the window is not showing a data record.
    int shownPictureField() const;

    MainWindow &m_window;
    Platform &m_platform;
    FileChooser &m_chooser;
};

} // namespace dorvane
