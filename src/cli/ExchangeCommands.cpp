#include "CommandTable.h"

namespace dorvane::cli {

std::vector<Command> exchangeCommands()
{
    return {};
}

} // namespace dorvane::cli
