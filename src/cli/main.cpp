#include "Cli.h"
#include "CliSupport.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace {

// A document is tens of thousands of records of a few hundred bytes each, in the heap: in pages
// of 4 kB, filling them costs a fault every few records, most of an import's or an open's
// time after the parsing. The heap is grown once by a reserve of address space (no memory is
// taken until it is used), which is asked for in huge pages where the system grants them on
// request; elsewhere the request does nothing.
void heapInHugePages()
{
    constexpr std::size_t kReserve = std::size_t{256} << 20;
    constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
    mallopt(M_TOP_PAD, static_cast<int>(kReserve));
    const auto before = reinterpret_cast<std::uintptr_t>(sbrk(0));
    void *volatile grown = std::malloc(1 << 20);
    std::free(grown);
    const auto after = reinterpret_cast<std::uintptr_t>(sbrk(0));
    mallopt(M_TOP_PAD, 128 * 1024);
    const std::uintptr_t start = (before + kHugePage - 1) & ~(kHugePage - 1);
    if (after > start + kHugePage)
        madvise(reinterpret_cast<void *>(start), after - start, MADV_HUGEPAGE);
}

} // namespace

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
    heapInHugePages();
    std::vector<std::string> args(argv + 1, argv + argc);
    return dorvane::cli::run(args, std::cout, std::cerr);
}
