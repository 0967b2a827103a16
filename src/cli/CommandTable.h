#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace dorvane::cli {

/// Exit statuses of dorvane-cli.
enum ExitStatus { kExitOk = 0, kExitFailed = 1, kExitUsage = 2 };

/// What a command gets: its arguments after the command word, and the two streams.
struct Invocation
{
    std::vector<std::string> args;
    std::ostream &out;
    std::ostream &err;
};

/// One dorvane-cli command.
struct Command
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
std::vector<Command> documentCommands();
std::vector<Command> fieldCommands();
std::vector<Command> queryCommands();
std::vector<Command> exchangeCommands();
std::vector<Command> soundCommands();
/// Pictures and printing; they need the Qt program's drawing and report so in a build without.
std::vector<Command> mediaCommands();

/// Every command, in the order "help" lists them.
std::vector<Command> allCommands();

} // namespace dorvane::cli
