#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

namespace dorvane::cli {

/// The version both programs report.
std::string_view programVersion();

/// What "dorvane --help" prints: how the desktop program is started.
std::string desktopProgramHelp();

/// What "dorvane-cli help" and "--help" print: the usage line and every command.
void printCommandHelp(std::ostream &out);

/// The two manual pages, made from the same texts as the help, so that they always agree.
enum class ManualPage { DesktopProgram, CommandLine };

/// A manual page in man(7) form.
std::string manualPage(ManualPage page);

} // namespace dorvane::cli
