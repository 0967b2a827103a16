#pragma once

#include "CommandHost.h"
#include "menus/MenuCommand.h"
#include "menus/MenuRules.h"

#include <QObject>

#include <array>
#include <string_view>

class QAction;
class QMenu;
class QMenuBar;

namespace dorvane {

/// One menu item as the menu bar shows it.
struct CommandInfo
{
    Command command;
    Menu menu;                   ///< the menu that holds the item
    std::string_view caption;    ///< "&" marks the access key
    std::string_view shortcut;   ///< in QKeySequence's portable text, or ""
    std::string_view objectName; ///< the item's name, e.g. "MenuFileSave"
    bool separatorBefore = false;
    bool checkable = false;
};

/// Every menu item in menu order.
const std::array<CommandInfo, kCommandCount> &commandInfos();

/// The menu bar's items: builds them from the table, applies the enabling rules when a menu
/// opens and hands every chosen item to the host.
class CommandTable : public QObject
{
    Q_OBJECT

public:
    explicit CommandTable(CommandHost &host, QObject *parent = nullptr);

    /// Fills an empty menu bar with the menus and items of the table.
    void buildMenuBar(QMenuBar *menuBar);

    QAction *action(Command command) const { return m_actions[std::size_t(command)]; }
    QMenu *menu(Menu menu) const { return m_menus[std::size_t(menu)]; }

    /// The item states as the menus show them now.
    CommandStates states() const;
    /// Shows the given item states.
    void applyStates(const CommandStates &states);
    /// Recomputes one menu by its rules, as opening it does.
    void refreshMenu(Menu menu);
    /// Enables or disables a top-level menu as a whole.
    void setMenuEnabled(Menu menu, bool enabled);

private:
    void onActionTriggered(QAction *action);
    void onMenuAboutToShow();
    void updateFieldFormatCaptions(const MenuContext &context);

    CommandHost &m_host;
    std::array<QAction *, kCommandCount> m_actions{};
    std::array<QMenu *, 9> m_menus{};
};

} // namespace dorvane
