#pragma once

#include "Manual.h"
#include "common/Progress.h"

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace dorvane::cli {

/// Exit statuses of dorvane-cli.
enum ExitStatus { kExitOk = 0, kExitFailed = 1, kExitUsage = 2 };

class TerminalProgress;

/// What a command gets: its arguments after the command word, and the two streams.
struct Invocation
{
    std::vector<std::string> args;
    std::ostream &out;
    std::ostream &err;
    TerminalProgress *terminal = nullptr; ///< the progress line, when err is a terminal

    /// A callback for a long step of the command: on a terminal it shows "what N of M" on the
    /// progress line; otherwise it is empty and costs nothing.
    ProgressCallback progress(std::string_view what) const;
    /// On a terminal, shows "what..." on the progress line for a step without counts.
    void phase(std::string_view what) const;
};

/// One dorvane-cli command.
struct CliCommand
{
    std::string_view name;
    std::string_view usage;   ///< argument synopsis shown by "help" and on usage errors
    std::string_view summary; ///< one line for "help"
    std::function<int(Invocation &)> run;
};

/// Thrown by argument parsing; run() prints the message with the command's usage and exits 2.
struct UsageError
{
    std::string message;
};

/// Thrown when an argument the command would store holds characters a record cannot hold:
/// run() prints the message and exits 1, the document unchanged.
struct RefusedText
{
    std::string message;
};

/// The commands of each group, in the order "help" lists them.
std::vector<CliCommand> documentCommands();
std::vector<CliCommand> fieldCommands();
std::vector<CliCommand> queryCommands();
std::vector<CliCommand> exchangeCommands();
/// Sounds, pictures and printing: they need the sound libraries or Qt's drawing, so here they
/// run dorvane-cli-media, which has them, with the same arguments.
std::vector<CliCommand> mediaCommands();

/// Every command, in the order "help" lists them.
std::vector<CliCommand> allCommands();

/// What the help says of each command.
std::vector<CommandText> commandTexts(const std::vector<CliCommand> &commands);

/// Runs the command args[0] of the table, or "help", "--help", "--version"; see run().
int runCommandLine(const std::vector<CliCommand> &commands, const std::vector<std::string> &args,
                   std::ostream &out, std::ostream &err);

} // namespace dorvane::cli
