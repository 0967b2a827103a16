/*
 * Keeps one constant row for each menu command and turns the rows into the window's menu bar.
 * buildMenuBar creates the menus and actions and files their pointers by menu and command number;
 * the methods that read or change states use those pointers without a test, so it has to run
 * first. When a menu is about to open, the host supplies the current facts, the menu rules turn
 * them into enabled and checked states, and these are put on the actions. A chosen action goes the
 * other way: the command number stored in it is handed to the host to run. The actions themselves
 * hold the current states, and no second copy is kept here.
 */
#include "CommandTable.h"

#include "TextConversion.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace dorvane {

namespace {

using C = Command;
using M = Menu;

// Rows stand in command order, and within a menu that is also the order of its items on screen.
// The row that opens a submenu must come before the rows placed in that submenu, because
// buildMenuBar creates the submenu when it reaches that row. The captions are Windows-1252 text,
// in which the byte 85 (hex) is an ellipsis.
constexpr std::array<CommandInfo, kCommandCount> kCommands = {{
    {C::FileNew, M::File, "&New", "", "MenuFileNew"},
    {C::FileTemplate, M::File, "New Using Current &Template", "", "MenuFileTemplate"},
    {C::FileOpen, M::File, "&Open Dorvane", "Ctrl+O", "MenuFileOpen", true},
    {C::FileSave, M::File, "&Save Dorvane", "Ctrl+S", "MenuFileSave"},
    {C::FileSaveAs, M::File, "Save Dorvane File &As", "Ctrl+A", "MenuFileSaveAs"},
    {C::FileImport, M::File, "&Import Ascii File", "", "MenuFileImport", true},
    {C::FileExport, M::File, "&Export As Ascii", "", "MenuFileExport"},
    {C::FileImportSqlite, M::File, "Import From SQLite &Database\x85", "", "MenuFileImportSqlite"},
    {C::FileExportSqlite, M::File, "Export to S&QLite Database\x85", "", "MenuFileExportSqlite"},
    {C::FilePrint, M::File, "&Print Screen Records", "Ctrl+P", "MenuFilePrint", true},
    {C::FileRecover, M::File, "&Recover Unsaved Changes\x85", "", "MenuFileRecover", true},
    {C::FileExit, M::File, "E&xit", "Ctrl+X", "MenuFileExit", true},
    {C::EditUndo, M::Edit, "&Undo", "Ctrl+Z", "MenuEditUndo"},
    {C::EditRedo, M::Edit, "&Redo", "Ctrl+Y", "MenuEditRedo"},
    {C::EditUndoField, M::Edit, "&Undo Field Change", "", "MenuEditUndoF", true},
    {C::EditUndoRecord, M::Edit, "Und&o Record Changes", "", "MenuEditUndoR"},
    {C::EditPreferences, M::Edit, "Pre&ferences", "", "MenuEditPreferences", true},
    {C::EditLock, M::Edit, "&Lock Design", "Ctrl+K", "MenuEditLock", true, true},
    {C::EditCopyRecord, M::Edit, "&Copy Record", "Ctrl+C", "MenuCopy", true},
    {C::EditPaste, M::Edit, "&Paste", "Ctrl+V", "MenuPaste"},
    {C::EditSearch, M::Edit, "S&earch", "F3", "MenuEditSearch", true},
    {C::EditReplace, M::Edit, "Search And &Replace", "F4", "MenuEditReplace"},
    {C::EditRecalc, M::Edit, "Re-Calculate &Formula Fields", "", "MenuEditRecalc"},
    {C::EditSum, M::Edit, "&Quick Sum", "Shift+F5", "MenuEditSum"},
    {C::EditDate, M::Edit, "Insert &Date", "F5", "MenuEditDate"},
    {C::EditPicture, M::Edit, "Add/Cha&nge Picture Or Sound", "", "MenuEditPicture", true},
    {C::EditCopyPicture, M::Edit, "Copy Picture To &Windows Clipboard", "", "MenuEditCopyPicture"},
    {C::EditAddRecord, M::Edit, "&Add Record", "Ctrl+R", "MenuAddRecord", true},
    {C::EditDeleteRecord, M::Edit, "&Delete Record", "", "MenuDeleteRecord"},
    {C::EditSort, M::Edit, "&Sort Records", "Ctrl+T", "MenuEditSort"},
    {C::ViewQueryEdit, M::View, "&Edit The Query Record", "Ctrl+Q", "MenuQueryEdit"},
    {C::ViewApply, M::View, "&Apply Query", "", "MenuViewApply"},
    {C::ViewConditions, M::View, "E&dit Query Field Conditions", "", "MenuViewConditions"},
    {C::ViewHistory, M::View, "Query &History", "", "MenuViewHistory"},
    {C::ViewClear, M::View, "&Clear Current Query", "", "MenuViewClear"},
    {C::ViewExitQuery, M::View, "E&xit Query Record", "", "MenuViewExitQuery"},
    {C::ViewPicture, M::View, "&View Picture Field", "", "MenuViewPicture", true},
    {C::ViewPlay, M::View, "&Play Sound or Midi", "", "MenuViewPlay"},
    {C::ViewStop, M::View, "Stop Playing &Midi", "", "MenuViewStop"},
    {C::ViewTable, M::View, "&Table View", "Ctrl+Shift+T", "MenuViewTable", true, true},
    {C::ViewFilterSelection, M::View, "Filter By &Selection", "", "MenuViewFilterSelection"},
    {C::ViewFilterExcluding, M::View, "Filter Excl&uding Selection", "", "MenuViewFilterExcluding"},
    {C::ViewShowAll, M::View, "Sho&w All Records", "", "MenuViewShowAll"},
    {C::ViewZoomIn, M::View, "Zoom &In", "Ctrl++", "MenuViewZoomIn", true},
    {C::ViewZoomOut, M::View, "Zoom &Out", "Ctrl+-", "MenuViewZoomOut"},
    {C::ViewActualSize, M::View, "&Actual Size", "Ctrl+0", "MenuViewActualSize"},
    {C::DesignAddPicture, M::Design, "Add &Picture", "", "MenuAddPicture"},
    {C::DesignAddLabel, M::Design, "Add &Label", "", "MenuAddLabel"},
    {C::DesignDraw, M::Design, "Dra&w Box", "", "MenuDraw"},
    {C::DesignDeleteObject, M::Design, "&Delete Current Object", "", "MenuDeleteObject"},
    {C::DesignColor, M::Design, "Label, Picture, and Prompt C&olor", "Ctrl+F1", "MenuColor", true},
    {C::DesignBackground, M::Design, "B&ackground Screen", "Ctrl+F2", "MenuBackGround"},
    {C::DesignFieldBack, M::Design, "Field Backgro&und", "Ctrl+F3", "MenuDesignFieldBack"},
    {C::DesignFieldFore, M::Design, "Fi&eld Foreground", "Ctrl+F4", "MenuDesignFieldFore"},
    {C::DesignCenter, M::Design, "&Center", "", "MenuCenter", true},
    {C::DesignToFront, M::Design, "To &Front", "", "MenuToFront"},
    {C::DesignToBack, M::Design, "To &Back", "", "MenuToBack"},
    {C::DesignGrid, M::Design, "Snap To &Grid", "Ctrl+G", "MenuGrid", true, true},
    {C::DesignGridSizeMenu, M::Design, "C&hange Grid Size", "", "MenuDesignGridSize"},
    {C::DesignGridSize1, M::GridSize, "1/4\"", "", "MenuDesignGridSize1", false, true},
    {C::DesignGridSize2, M::GridSize, "1/8\"", "", "MenuDesignGridSize2", false, true},
    {C::DesignGridSize3, M::GridSize, "1/16\"", "", "MenuDesignGridSize3", false, true},
    {C::DesignShowGrid, M::GridSize, "&Show Grid", "", "MenuDesignShowGrid", true, true},
    {C::FieldAdd, M::Field, "&Add Field", "Ctrl+F", "MenuAddPandF"},
    {C::FieldSettings, M::Field, "&Field Settings", "Ctrl+L", "MenuFieldInfo"},
    {C::FieldFormatMenu, M::Field, "F&ield Format", "", "MenuFieldFormat"},
    {C::FieldFormat1, M::FieldFormat, "Currency     ", "", "MenuFieldFOptions1", false, true},
    {C::FieldFormat2, M::FieldFormat, "Fixed", "", "MenuFieldFOptions2", false, true},
    {C::FieldFormat3, M::FieldFormat, "Leading Zeros", "", "MenuFieldFOptions3", false, true},
    {C::FieldFormat4, M::FieldFormat, "Commas", "", "MenuFieldFOptions4", false, true},
    {C::FieldFormat5, M::FieldFormat, "Incremental", "", "MenuFieldFOptions5", false, true},
    {C::FieldDelete, M::Field, "&Delete Field", "", "MenuFieldDelete", true},
    {C::TextFonts, M::Text, "&Fonts", "Ctrl+N", "MenuTextFonts"},
    {C::TextBold, M::Text, "&Bold", "Ctrl+B", "MenuTextBold", true, true},
    {C::TextItalic, M::Text, "&Italic", "Ctrl+I", "MenuTextItalic", false, true},
    {C::TextUnderline, M::Text, "&UnderLine", "Ctrl+U", "MenuTextUnderline", false, true},
    {C::TextNormal, M::Text, "&Normal", "", "MenuTextNormal", false, true},
    {C::HelpContents, M::Help, "&Contents", "", "MenuHelpContents"},
    {C::HelpAbout, M::Help, "&About", "", "MenuHelpAbout", true},
}};

// Each command has its row, at the place of its number, with the name the menu item is found
// by: a command added without a row, or a row out of place, stops the build.
consteval bool oneRowPerCommand()
{
    // The row at index i must carry command number i. If the row of FileTemplate were left out,
    // FileOpen would move up to index 1, where number 1 is expected, and the check would fail.
    // Leaving out the last row instead leaves an empty entry at the end of the array, which fails
    // as well.
    for (std::size_t i = 0; i < kCommands.size(); ++i) {
        if (kCommands[i].command != Command(i) || kCommands[i].objectName.empty() ||
            kCommands[i].caption.empty())
            return false;
    }
    return true;
}
static_assert(oneRowPerCommand(), "every command needs its row in kCommands, in command order");

struct MenuInfo
{
    Menu menu;
    std::string_view caption;
    std::string_view objectName;
};

// The grid size and field format menus are not listed here: they hang inside Design and Field, and
// are created when their own command rows are reached.
constexpr std::array<MenuInfo, 7> kTopLevelMenus = {{
    {M::File, "&File", "MenuFile"},
    {M::Edit, "&Edit", "MenuEdit"},
    {M::View, "&View", "MenuView"},
    {M::Design, "&Design", "MenuDesign"},
    {M::Field, "F&ield", "MenuField"},
    {M::Text, "&Text", "MenuText"},
    {M::Help, "&Help", "MenuHelp"},
}};

QString qtext(std::string_view text)
{
    return fromCp1252(text);
}

// A caption of the table in the interface's language; the English caption is the key, so the
// menus read as the table has them when no translation is loaded.
QString caption(std::string_view text)
{
    // The caption becomes UTF-8 before the lookup, since translate takes its source text in that
    // encoding. Changing an English caption in a table therefore changes its key, and translations
    // made under the old caption no longer match.
    return QCoreApplication::translate("Menu", qtext(text).toUtf8().constData());
}

} // namespace

// The static_assert above lets callers use a command's number as the index of its row.
const std::array<CommandInfo, kCommandCount> &commandInfos()
{
    return kCommands;
}

// Only the reference to the host is kept, so the host must outlive this object. No action exists
// until buildMenuBar has run.
CommandTable::CommandTable(CommandHost &host, QObject *parent)
    : QObject(parent)
    , m_host(host)
{
}

void CommandTable::buildMenuBar(QMenuBar *menuBar)
{
    for (const MenuInfo &info : kTopLevelMenus) {
        QMenu *menu = menuBar->addMenu(caption(info.caption));
        menu->setObjectName(qtext(info.objectName));
        m_menus[std::size_t(info.menu)] = menu;
    }
    // The second pass relies on the first: each row looks up its parent menu, which must exist by
    // then. For DesignGridSize1 that parent is the grid size submenu, created a row earlier by
    // DesignGridSizeMenu.
    for (const CommandInfo &info : kCommands) {
        QMenu *parentMenu = m_menus[std::size_t(info.menu)];
        if (info.separatorBefore)
            parentMenu->addSeparator();
        QAction *action = nullptr;
        // These two commands open a submenu instead of running something. The submenu's own menu
        // action is filed under the command, so the rules can enable or disable it like any other
        // item, but it gets no command number as data.
        if (info.command == Command::DesignGridSizeMenu ||
            info.command == Command::FieldFormatMenu) {
            QMenu *submenu = parentMenu->addMenu(caption(info.caption));
            submenu->setObjectName(qtext(info.objectName));
            m_menus[std::size_t(info.command == Command::DesignGridSizeMenu ? Menu::GridSize
                                                                            : Menu::FieldFormat)] =
                submenu;
            action = submenu->menuAction();
        } else {
            action = parentMenu->addAction(caption(info.caption));
            action->setObjectName(qtext(info.objectName));
            action->setCheckable(info.checkable);
            // onActionTriggered reads this number back to learn which command was chosen; an
            // action without it is ignored there.
            action->setData(int(info.command));
            if (!info.shortcut.empty())
                action->setShortcut(QKeySequence(qtext(info.shortcut)));
        }
        m_actions[std::size_t(info.command)] = action;
    }
    // Connected only after both passes, so that the two submenus are included and refresh their
    // items when they open.
    for (QMenu *menu : m_menus) {
        connect(menu, &QMenu::aboutToShow, this, &CommandTable::onMenuAboutToShow);
        connect(menu, &QMenu::triggered, this, &CommandTable::onActionTriggered);
    }
    // A disabled action does not answer its shortcut either, so the states matter even before the
    // first menu is opened.
    applyStates(startupCommandStates());
}

CommandStates CommandTable::states() const
{
    CommandStates states;
    for (std::size_t i = 0; i < kCommandCount; ++i) {
        states[Command(i)].enabled = m_actions[i]->isEnabled();
        states[Command(i)].checked = m_actions[i]->isChecked();
    }
    return states;
}

// Setting a check mark emits toggled but not triggered, so applying states never runs a command.
// The checked state given for an item that is not checkable is ignored.
void CommandTable::applyStates(const CommandStates &states)
{
    for (std::size_t i = 0; i < kCommandCount; ++i) {
        m_actions[i]->setEnabled(states[Command(i)].enabled);
        if (m_actions[i]->isCheckable())
            m_actions[i]->setChecked(states[Command(i)].checked);
    }
}

void CommandTable::refreshMenu(Menu menu)
{
    const MenuContext context = m_host.menuContext();
    // The rules start from what the actions show now, so whatever they leave alone stays as it was
    // when the states are applied again.
    CommandStates current = states();
    applyMenuRules(menu, context, current);
    applyStates(current);
    if (menu == Menu::FieldFormat)
        updateFieldFormatCaptions(context);
}

// Acts on the menu's entry in the bar or in its parent menu; the items inside keep their own
// enabled states. For a submenu this is the same action that applyStates sets through its command,
// so the later of the two calls wins.
void CommandTable::setMenuEnabled(Menu menu, bool enabled)
{
    m_menus[std::size_t(menu)]->menuAction()->setEnabled(enabled);
}

// Depends on sender(), so it works only as a slot called by a signal. Choosing the 1/8" grid size
// makes the submenu emit triggered and then Design as well; the action's parent is the submenu
// that created it, so only the first signal passes.
void CommandTable::onActionTriggered(QAction *action)
{
    // A submenu's item reaches its own menu and every menu above it; run it only once.
    if (sender() != action->parent() || !action->data().isValid())
        return;
    // A checkable action has already flipped its own check mark by now. The host receives just the
    // command, not the new mark.
    m_host.runCommand(Command(action->data().toInt()));
}

void CommandTable::onMenuAboutToShow()
{
    const auto *shown = qobject_cast<QMenu *>(sender());
    // The position in m_menus is the menu's number, which is how the sender is turned back into a
    // Menu value for the rules.
    for (std::size_t i = 0; i < m_menus.size(); ++i) {
        if (m_menus[i] == shown)
            refreshMenu(Menu(i));
    }
}

// Caption k goes to the action numbered FieldFormat1 + k, so k = 2 sets FieldFormat3. This needs
// the five format commands to stay consecutive; a sixth caption would land on FieldDelete. Date
// captions are finished text rather than translation keys, so they skip the lookup.
void CommandTable::updateFieldFormatCaptions(const MenuContext &context)
{
    const auto captions = fieldFormatCaptions(context.currentFieldType, m_host.dateStyleCaptions());
    for (std::size_t k = 0; k < captions.size(); ++k)
        // A date field's items show today's date in each style, by the document's rules.
        m_actions[std::size_t(Command::FieldFormat1) + k]->setText(
            context.currentFieldType == FieldType::Date ? qtext(captions[k])
                                                        : caption(captions[k]));
}

} // namespace dorvane
