#include "MenuShortcuts.h"

#include "CommandTable.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QWidget>

namespace dorvane {

namespace {

// The top-level menu that holds a menu.
Menu topLevelOf(Menu menu)
{
    switch (menu) {
    case Menu::GridSize: return Menu::Design;
    case Menu::FieldFormat: return Menu::Field;
    default: return menu;
    }
}

// A character key held with Alt, Ctrl or Meta. The menus' access keys have taken theirs
// before the press is delivered; the line editors would type the rest.
bool isCommandKey(const QKeyEvent &event)
{
    const Qt::KeyboardModifiers held =
        event.modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier);
    return held != Qt::NoModifier && event.key() > Qt::Key_Space &&
           event.key() <= Qt::Key_ydiaeresis;
}

} // namespace

MenuShortcuts::MenuShortcuts(CommandTable &commands, QWidget *window)
    : WindowKeyFilter(window, window)
    , m_commands(commands)
{
}

const CommandInfo *MenuShortcuts::itemOf(const QKeyEvent &key) const
{
    if (key.key() == 0 || key.key() == Qt::Key_unknown)
        return nullptr;
    const QKeySequence pressed(key.keyCombination());
    for (const CommandInfo &info : commandInfos()) {
        const QAction *action = m_commands.action(info.command);
        if (!info.shortcut.empty() && action && action->shortcut() == pressed)
            return &info;
    }
    return nullptr;
}

bool MenuShortcuts::filterKey(QWidget *, QKeyEvent &key)
{
    const CommandInfo *item = itemOf(key);
    // A command key that no command takes does nothing: the editors never type it.
    if (!item)
        return key.type() == QEvent::KeyPress && isCommandKey(key);
    if (m_localKeys && m_localKeys(key)) {
        // The override accepted, the key arrives as a key press at the focused part.
        if (key.type() == QEvent::ShortcutOverride) {
            key.accept();
            return true;
        }
        return false;
    }
    // Accepting the override makes the key arrive as a key press, which is taken here before
    // the focused control; the shortcut map of the menu bar never runs it a second time.
    if (key.type() == QEvent::ShortcutOverride) {
        key.accept();
        return true;
    }
    run(*item);
    return true;
}

void MenuShortcuts::run(const CommandInfo &info)
{
    m_commands.refreshMenu(info.menu);
    QAction *action = m_commands.action(info.command);
    const QMenu *menu = m_commands.menu(topLevelOf(info.menu));
    if (action->isEnabled() && (!menu || menu->menuAction()->isEnabled()))
        action->trigger();
}

} // namespace dorvane
