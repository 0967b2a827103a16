#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

namespace dorvane::cli {

/// What the help and the manual page say of one dorvane-cli command.
struct CommandText
{
    std::string_view name;
    std::string_view usage;   ///< argument synopsis
    std::string_view summary; ///< what it does, in one line
};

/// The version both programs report.
std::string_view programVersion();

/// What "dorvane --help" prints: how the desktop program is started.
std::string desktopProgramHelp();

/// What "dorvane-cli help" and "--help" print: the usage line and every command.
void printCommandHelp(std::ostream &out, std::span<const CommandText> commands);

/// What "dorvane-cli help COMMAND" prints: that command's usage and what it does.
void printCommandHelp(std::ostream &out, const CommandText &command);

/// The two manual pages, made from the same texts as the help, so that they always agree.
enum class ManualPage { DesktopProgram, CommandLine };

/// A manual page in man(7) form; the command line's page lists the commands.
std::string manualPage(ManualPage page, std::span<const CommandText> commands = {});

} // namespace dorvane::cli
