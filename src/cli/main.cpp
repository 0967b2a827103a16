#include "Cli.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char *argv[])
{
    std::vector<std::string> args(argv + 1, argv + argc);
    return dorvane::cli::run(args, std::cout, std::cerr);
}
