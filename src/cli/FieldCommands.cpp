#include "CommandTable.h"

namespace dorvane::cli {

std::vector<Command> fieldCommands()
{
    return {};
}

} // namespace dorvane::cli
