// A build without Qt has no drawing: the picture and print commands say so.
#include "MediaCommands.h"

#include <ostream>

namespace dorvane::cli {
namespace {

int unavailable(Invocation &call)
{
    call.err << "dorvane-cli: this build has no drawing (built without DORVANE_GUI)\n";
    return kExitFailed;
}

} // namespace

int pictureCommand(Invocation &call)
{
    return unavailable(call);
}

int printCommand(Invocation &call)
{
    return unavailable(call);
}

int printHistoryCommand(Invocation &call)
{
    return unavailable(call);
}

} // namespace dorvane::cli
