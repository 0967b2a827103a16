#include "MenuShortcuts.h"

#include "CommandTable.h"

#include <QAction>
#include <QApplication>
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
    : QObject(window)
    , m_commands(commands)
    , m_window(window)
{
    qApp->installEventFilter(this);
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

bool MenuShortcuts::eventFilter(QObject *watched, QEvent *event)
{
    const bool keyEvent =
        event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
    if (!keyEvent)
        return false;
    auto *target = qobject_cast<QWidget *>(watched);
    if (!target || target->window() != m_window)
        return false;
    const auto &key = static_cast<const QKeyEvent &>(*event);
    const CommandInfo *item = itemOf(key);
    // A command key that no command takes does nothing: the editors never type it.
    if (!item)
        return event->type() == QEvent::KeyPress && isCommandKey(key);
    if (m_localKeys && m_localKeys(key)) {
        // The override accepted, the key arrives as a key press at the focused part.
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept();
            return true;
        }
        return false;
    }
    // Accepting the override makes the key arrive as a key press, which is taken here before
    // the focused control; the shortcut map of the menu bar never runs it a second time.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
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
