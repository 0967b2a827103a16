#include "Cli.h"
#include "CliSupport.h"

#include <clocale>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char *argv[])
{
    // Dates are read and written in the user's conventions, as the program does.
    std::setlocale(LC_TIME, "");
    dorvane::cli::leaveDocumentsAtExit(true);
    std::vector<std::string> args(argv + 1, argv + argc);
    return dorvane::cli::run(args, std::cout, std::cerr);
}
