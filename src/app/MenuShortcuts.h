#pragma once

#include "WindowKeyFilter.h"

#include <functional>

namespace dorvane {

class CommandTable;
struct CommandInfo;

/// The menu items' shortcut keys belong to the window, whatever control has the focus: a
/// field editor, the note editor or the tool strip's text box never sees them (Ctrl+C is Copy
/// Record there, not copying text). Before an item runs from its key, the rules of its menu
/// decide whether it is enabled, as opening the menu would; a disabled item's key does nothing.
/// A character key with Alt, Ctrl or Meta that is no item's key (nor a menu's access key, which
/// the menu bar takes first) does nothing either: the editors never type it.
class MenuShortcuts : public WindowKeyFilter
{
    Q_OBJECT

public:
    MenuShortcuts(CommandTable &commands, QWidget *window);
    /// Keys that the part with the focus takes itself before they are menu shortcuts (the
    /// table's Ctrl+C copies cells).
    void setLocalKeys(std::function<bool(const QKeyEvent &)> takes)
    {
        m_localKeys = std::move(takes);
    }

protected:
    bool filterKey(QWidget *target, QKeyEvent &key) override;

private:
    /// The menu item whose shortcut the key is, or null.
    const CommandInfo *itemOf(const QKeyEvent &key) const;
    void run(const CommandInfo &item);

    CommandTable &m_commands;
    std::function<bool(const QKeyEvent &)> m_localKeys;
};

} // namespace dorvane
