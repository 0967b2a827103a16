#include "Cli.h"
#include "CliSupport.h"

#include <malloc.h>

#include <clocale>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char *argv[])
{
    // Dates are read and written in the user's conventions, as the program does.
    std::setlocale(LC_TIME, "");
    dorvane::cli::leaveDocumentsAtExit(true);
    // A command reads a file, frees it and writes another of about its size: kept in the heap,
    // the pages of the first are used again for the second instead of being returned to the
    // system and asked for anew, one fault at a time.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    std::vector<std::string> args(argv + 1, argv + argc);
    return dorvane::cli::run(args, std::cout, std::cerr);
}
