// A build without Qt has no drawing: the picture and print commands say so.
#include "CommandTable.h"

#include <ostream>

namespace dorvane::cli {
namespace {

int unavailable(Invocation &call)
{
    call.err << "dorvane-cli: this build has no drawing (built without DORVANE_GUI)\n";
    return kExitFailed;
}

} // namespace

std::vector<Command> mediaCommands()
{
    return {
        {"picture", "FILE OUT.PNG [--size WIDTHxHEIGHT]", "not in this build", unavailable},
        {"print", "DOC OUT.PDF [OPTIONS]", "not in this build", unavailable},
        {"print-history", "FILE.DHF OUT.PDF [--header TEXT]", "not in this build", unavailable},
    };
}

} // namespace dorvane::cli
