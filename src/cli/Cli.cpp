/*
 * Turns a command line into one command's run and an exit status. The command groups are joined
 * into one table, the first argument is looked up in it, and the command found gets the remaining
 * arguments, the two streams and the progress line in an Invocation. Commands report failure by
 * their status or by throwing RefusedText or UsageError, which are turned into messages and
 * statuses here. Help is printed from the same table, so its order is the order of joining.
 */
#include "Cli.h"

#include "CliCommandTable.h"
#include "Manual.h"
#include "TerminalProgress.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ostream>

namespace dorvane::cli {

std::vector<CliCommand> allCommands()
{
    std::vector<CliCommand> commands;
    for (auto group :
         {documentCommands, fieldCommands, queryCommands, exchangeCommands, mediaCommands}) {
        auto more = group();
        std::move(more.begin(), more.end(), std::back_inserter(commands));
    }
    return commands;
}

std::vector<CommandText> commandTexts(const std::vector<CliCommand> &commands)
{
    std::vector<CommandText> texts;
    texts.reserve(commands.size());
    for (const CliCommand &command : commands)
        texts.push_back({command.name, command.usage, command.summary});
    return texts;
}

ProgressCallback Invocation::progress(std::string_view what) const
{
    // An empty callback stands for no terminal, so code that calls the result must test it first.
    return terminal ? terminal->steps(what) : ProgressCallback{};
}

void Invocation::phase(std::string_view what) const
{
    if (terminal)
        terminal->phase(what);
}

int run(const std::vector<std::string> &args, std::ostream &out, std::ostream &err)
{
    return runCommandLine(allCommands(), args, out, err);
}

int runCommandLine(const std::vector<CliCommand> &commands, const std::vector<std::string> &args,
                   std::ostream &out, std::ostream &err)
{
    // Exact, case-sensitive match; if two commands had the same name, the first in the table would
    // be found.
    const auto find = [&](const std::string &name) {
        return std::find_if(commands.begin(), commands.end(),
                            [&](const CliCommand &c) { return c.name == name; });
    };
    if (args.empty()) {
        printCommandHelp(err, commandTexts(commands));
        return kExitUsage;
    }
    // The help words and "--version" are tested before the table, so a command with one of those
    // names could not be run.
    if (args[0] == "help" || args[0] == "--help" || args[0] == "-h") {
        if (args.size() == 1) {
            printCommandHelp(out, commandTexts(commands));
            return kExitOk;
        }
        // args[1] exists here, as the single-argument case has returned.
        const auto it = find(args[1]);
        if (args.size() > 2 || it == commands.end()) {
            if (args.size() > 2)
                err << "dorvane-cli help: expects one command name\n";
            else
                err << "dorvane-cli help: unknown command \"" << args[1] << "\"\n";
            err << "usage: dorvane-cli help [COMMAND]\n";
            return kExitUsage;
        }
        printCommandHelp(out, CommandText{it->name, it->usage, it->summary});
        return kExitOk;
    }
    if (args[0] == "--version") {
        out << "dorvane-cli " << programVersion() << '\n';
        return kExitOk;
    }
    const auto it = find(args[0]);
    if (it == commands.end()) {
        err << "dorvane-cli: unknown command \"" << args[0] << "\"\n";
        printCommandHelp(err, commandTexts(commands));
        return kExitUsage;
    }
    // Declared before the invocation's streams are used, so that its line is gone when the
    // command's last words are written.
    const std::unique_ptr<TerminalProgress> terminal =
        TerminalProgress::forStandardStreams(it->name, out, err);
    // The invocation borrows the progress line, which is null without a terminal; the pointer
    // stays valid because its owner is declared first and so destroyed last.
    Invocation invocation{{args.begin() + 1, args.end()}, out, err, terminal.get()};
    try {
        const int status = it->run(invocation);
        // Output cut short (a full disk, a closed pipe) is a failure, not a result.
        errno = 0;
        // Flushing brings out errors still hidden in the buffer while errno can tell their reason;
        // if it stays 0, the message says "write error".
        out.flush();
        // A failed stream overrides the command's own status, even kExitOk.
        if (!out) {
            const int error = errno;
            err << "dorvane-cli: cannot write the output: "
                << (error != 0 ? std::strerror(error) : "write error") << '\n';
            return kExitFailed;
        }
        return status;
    } catch (const RefusedText &e) {
        // The command is known and its arguments were understood, so the usage line is left out
        // and the status is 1 rather than 2.
        err << "dorvane-cli " << it->name << ": " << e.message << '\n';
        return kExitFailed;
    } catch (const UsageError &e) {
        err << "dorvane-cli " << it->name << ": " << e.message << "\nusage: dorvane-cli "
            << it->name << ' ' << it->usage << '\n';
        return kExitUsage;
    }
}

} // namespace dorvane::cli
