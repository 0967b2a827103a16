#include "Cli.h"

#include "CommandTable.h"
#include "Manual.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ostream>

namespace dorvane::cli {

std::vector<Command> allCommands()
{
    std::vector<Command> commands;
    for (auto group : {documentCommands, fieldCommands, queryCommands, exchangeCommands,
                       soundCommands, mediaCommands}) {
        auto more = group();
        std::move(more.begin(), more.end(), std::back_inserter(commands));
    }
    return commands;
}

int run(const std::vector<std::string> &args, std::ostream &out, std::ostream &err)
{
    const auto commands = allCommands();
    if (args.empty()) {
        printCommandHelp(err);
        return kExitUsage;
    }
    if (args[0] == "help" || args[0] == "--help" || args[0] == "-h") {
        printCommandHelp(out);
        return kExitOk;
    }
    if (args[0] == "--version") {
        out << "dorvane-cli " << programVersion() << '\n';
        return kExitOk;
    }
    const auto it = std::find_if(commands.begin(), commands.end(),
                                 [&](const Command &c) { return c.name == args[0]; });
    if (it == commands.end()) {
        err << "dorvane-cli: unknown command \"" << args[0] << "\"\n";
        printCommandHelp(err);
        return kExitUsage;
    }
    Invocation invocation{{args.begin() + 1, args.end()}, out, err};
    try {
        const int status = it->run(invocation);
        // Output cut short (a full disk, a closed pipe) is a failure, not a result.
        errno = 0;
        out.flush();
        if (!out) {
            const int error = errno;
            err << "dorvane-cli: cannot write the output: "
                << (error != 0 ? std::strerror(error) : "write error") << '\n';
            return kExitFailed;
        }
        return status;
    } catch (const RefusedText &e) {
        err << "dorvane-cli " << it->name << ": " << e.message << '\n';
        return kExitFailed;
    } catch (const UsageError &e) {
        err << "dorvane-cli " << it->name << ": " << e.message << "\nusage: dorvane-cli "
            << it->name << ' ' << it->usage << '\n';
        return kExitUsage;
    }
}

} // namespace dorvane::cli
