#pragma once

#include "CliCommandTable.h"

namespace dorvane::cli {

/// The commands dorvane-cli-media runs for dorvane-cli; their texts are in mediaCommands().
int soundCommand(Invocation &in);
int pictureCommand(Invocation &call);
int printCommand(Invocation &call);
int printHistoryCommand(Invocation &call);

} // namespace dorvane::cli
