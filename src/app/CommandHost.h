#pragma once

#include "menus/MenuCommand.h"
#include "menus/MenuRules.h"

#include <array>
#include <string>

namespace dorvane {

/// What the command table needs from the window: the facts its rules read and the place
/// where the chosen commands run.
class CommandHost
{
public:
    virtual ~CommandHost() = default;
    /// The facts the enabling rules read, taken as a menu opens.
    virtual MenuContext menuContext() const = 0;
    /// Today's date in the five date styles, for the Field Format submenu of a Date field.
    virtual std::array<std::string, 5> dateStyleCaptions() const = 0;
    /// Runs a command chosen from a menu or by its shortcut; false when no part of the window
    /// had a case for it.
    virtual bool runCommand(Command command) = 0;
};

} // namespace dorvane
