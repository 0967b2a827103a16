/*
 * Runs the font, text attribute and colour commands on the designer's current object. Each of them
 * asks the selection callback for that object when it starts, changes the document, and calls
 * refresh so that the page and tool strip follow. Font changes have two more steps before the
 * refresh: the field box is moved beside its resized prompt, and the fonts dialog takes up the
 * object's new font. Outside design mode the fonts command beeps, while the others do nothing.
 */
#include "FontColourCommands.h"

#include "ColourDialog.h"
#include "FontsDialog.h"
#include "MainWindow.h"
#include "PageView.h"

#include "fields/AddField.h"
#include "layout/Units.h"

#include <QLabel>

namespace dorvane {

FontColourCommands::FontColourCommands(MainWindow &window, Platform &platform,
                                       Colour startPageColour,
                                       std::function<DesignSelection()> selection,
                                       std::function<void()> refresh)
    : QObject(&window)
    , m_window(window)
    , m_platform(platform)
    , m_startPageColour(startPageColour)
    , m_selection(std::move(selection))
    , m_refresh(std::move(refresh))
{
    // Made hidden once: the font list is read and the size rows are measured for the run.
    m_fonts = new FontsDialog(platform, &window);
    // Calls the selection callback already during construction, so the window must have its
    // document and current object set before it makes this object.
    takeObjectFont();
}

std::span<const Command> FontColourCommands::commands() const
{
    static constexpr Command kRun[] = {
        Command::TextFonts,        Command::TextBold,        Command::TextItalic,
        Command::TextUnderline,    Command::TextNormal,      Command::DesignColor,
        Command::DesignBackground, Command::DesignFieldBack, Command::DesignFieldFore};
    return kRun;
}

bool FontColourCommands::run(Command command)
{
    switch (command) {
    case Command::TextFonts: openFontsDialog(); return true;
    case Command::TextBold:
    case Command::TextItalic:
    case Command::TextUnderline:
    case Command::TextNormal: changeTextAttribute(command); return true;
    case Command::DesignColor: openColourDialog(ColourTarget::Object); return true;
    case Command::DesignBackground: openColourDialog(ColourTarget::Page); return true;
    case Command::DesignFieldBack: openColourDialog(ColourTarget::FieldBack); return true;
    case Command::DesignFieldFore: openColourDialog(ColourTarget::FieldFore); return true;
    default: return false;
    }
}

void FontColourCommands::takeObjectFont()
{
    m_fonts->takeObjectFont(m_window.document(), m_selection());
}

bool FontColourCommands::inDesignMode() const
{
    return m_window.mode() == WindowMode::Design;
}

// Moves the field box after a font change. Only a prompt has a box that belongs to it, so for
// other objects, or a field number out of range, nothing happens.
void FontColourCommands::placeFieldBesidePrompt(const DesignSelection &selection)
{
    Document &doc = m_window.document();
    if (selection.kind != ObjectKind::Prompt || selection.field < 1 ||
        selection.field > fieldCount(doc))
        return;
    // The prompt takes the size of its new font first; the box goes beside it.
    PageView &page = m_window.pageView();
    page.refreshPrompt(doc, selection.field);
    dorvane::placeFieldBox(doc, selection.field, page.promptSize(selection.field).width);
}

void FontColourCommands::openFontsDialog()
{
    // Taken once before the dialog runs, so the box placed afterwards belongs to the same object
    // the dialog worked on.
    const DesignSelection selection = m_selection();
    // Pictures and boxes have no font: the menu item is disabled for them and the button beeps.
    if (!inDesignMode() || selection.kind == ObjectKind::Picture ||
        selection.kind == ObjectKind::Box) {
        m_platform.beep();
        return;
    }
    m_platform.setBusy(true);
    const bool applied = m_fonts->runFor(m_window.document(), selection);
    if (applied)
        placeFieldBesidePrompt(selection);
    // This and the refresh also run after a cancel, which brings the dialog back to the font the
    // object really has.
    takeObjectFont();
    m_refresh();
}

void FontColourCommands::changeTextAttribute(Command command)
{
    if (!inDesignMode())
        return;
    const DesignSelection selection = m_selection();
    Document &doc = m_window.document();
    // The last branch stands for underline: run sends just the four text attribute commands here.
    const bool changed = command == Command::TextNormal ? clearTextAttributes(doc, selection)
                         : command == Command::TextBold
                             ? toggleTextAttribute(doc, selection, TextAttribute::Bold)
                         : command == Command::TextItalic
                             ? toggleTextAttribute(doc, selection, TextAttribute::Italic)
                             : toggleTextAttribute(doc, selection, TextAttribute::Underline);
    // False means the document was left alone, so there is nothing to place or show again.
    if (!changed) {
        m_platform.beep();
        return;
    }
    // A bold prompt is usually wider than a plain one, so its box has to move along.
    placeFieldBesidePrompt(selection);
    takeObjectFont();
    m_refresh();
}

void FontColourCommands::openColourDialog(ColourTarget target)
{
    if (!inDesignMode())
        return;
    const DesignSelection selection = m_selection();
    Document &doc = m_window.document();
    // The refusal depends on the selected object and not on the target, so it holds for the page
    // colour as well.
    if (colourCommandRefused(doc, selection)) {
        m_platform.beep();
        return;
    }
    m_platform.setBusy(true);
    const int swatch = ColourDialog::choose(m_platform, &m_window);
    // A negative number means that no swatch was chosen; zero is a valid swatch.
    if (swatch < 0)
        return;
    // A swatch that changes nothing in the document causes no refresh.
    if (applySwatch(doc, target, selection, swatch, m_startPageColour) != ColourChange::None)
        m_refresh();
}

} // namespace dorvane
