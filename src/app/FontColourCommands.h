#pragma once

#include "CommandPart.h"
#include "Platform.h"
#include "menus/MenuCommand.h"

#include "layout/FontsAndColours.h"

#include <QObject>

#include <functional>

namespace dorvane {

class MainWindow;
class FontsDialog;

/// The commands of the main window that change fonts and colours: "&Fonts" (also `ComFonts`),
/// "&Bold", "&Italic", "&UnderLine", "&Normal" and the four colour commands of the Design
/// menu. It keeps the fonts dialog for the whole run. The window hands it every command it does
/// not run itself.
class FontColourCommands : public QObject, public CommandPart
{
    Q_OBJECT

public:
    /// selection gives the designer's current object; startPageColour is the page colour the
    /// run started with; refresh shows the page and the tool strip again after a change.
    FontColourCommands(MainWindow &window, Platform &platform, Colour startPageColour,
                       std::function<DesignSelection()> selection, std::function<void()> refresh);

    std::span<const Command> commands() const override;
    bool run(Command command) override;

    /// Take object font: the fonts dialog follows the current object. The designer calls it
    /// whenever the current object changes.
    void takeObjectFont();

    FontsDialog &fontsDialog() const { return *m_fonts; }

private:
    bool inDesignMode() const;
    void openFontsDialog();
    void changeTextAttribute(Command command);
    void openColourDialog(ColourTarget target);
    void placeFieldBesidePrompt(const DesignSelection &selection);

    MainWindow &m_window;
    Platform &m_platform;
    Colour m_startPageColour;
    std::function<DesignSelection()> m_selection;
    std::function<void()> m_refresh;
    FontsDialog *m_fonts = nullptr;
};

} // namespace dorvane
