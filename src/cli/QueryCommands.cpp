#include "CommandTable.h"

namespace dorvane::cli {

std::vector<Command> queryCommands()
{
    return {};
}

} // namespace dorvane::cli
