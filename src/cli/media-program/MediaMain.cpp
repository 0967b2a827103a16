// dorvane-cli-media: the commands of dorvane-cli that draw (Qt) or play sounds (libsndfile,
// FluidSynth). dorvane-cli runs it with the same arguments for those commands, so that the
// document commands load none of these libraries.
#include "Cli.h"
#include "CliSupport.h"
#include "MediaCommands.h"

#include <clocale>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char *argv[])
{
    using namespace dorvane::cli;
    std::setlocale(LC_TIME, "");
    dorvane::cli::leaveDocumentsAtExit(true);
    std::vector<CliCommand> commands = mediaCommands();
    for (CliCommand &command : commands) {
        if (command.name == "sound")
            command.run = soundCommand;
        else if (command.name == "picture")
            command.run = pictureCommand;
        else if (command.name == "print")
            command.run = printCommand;
        else if (command.name == "print-history")
            command.run = printHistoryCommand;
    }
    std::vector<std::string> args(argv + 1, argv + argc);
    return runCommandLine(commands, args, std::cout, std::cerr);
}
