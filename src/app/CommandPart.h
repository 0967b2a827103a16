#pragma once

#include "menus/MenuCommand.h"

#include <array>
#include <span>
#include <vector>

namespace dorvane {

/// A part of the window that carries out some of the menu commands: the window hands each
/// chosen command to the one part that lists it.
class CommandPart
{
public:
    virtual ~CommandPart() = default;
    /// The commands this part carries out; no other part lists them.
    virtual std::span<const Command> commands() const = 0;
    /// Carries out one of the commands listed (or refuses it, as its rules say); false for a
    /// command it has no case for, which the window reports.
    virtual bool run(Command command) = 0;
};

/// Which part carries out each command.
class CommandRouting
{
public:
    /// Routes the commands a part lists to it; a command another part listed before stays
    /// with that part and is kept in listedTwice().
    void add(CommandPart &part)
    {
        for (const Command command : part.commands()) {
            CommandPart *&slot = m_parts[std::size_t(command)];
            if (slot)
                m_listedTwice.push_back(command);
            else
                slot = &part;
        }
    }
    /// The part that carries out a command, or null when no part lists it.
    CommandPart *partFor(Command command) const { return m_parts[std::size_t(command)]; }
    /// Commands listed by more than one part.
    const std::vector<Command> &listedTwice() const { return m_listedTwice; }

private:
    std::array<CommandPart *, kCommandCount> m_parts{};
    std::vector<Command> m_listedTwice;
};

} // namespace dorvane
