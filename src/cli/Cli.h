#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace dorvane::cli {

/// Runs dorvane-cli with its arguments (without the program name). Returns the exit status:
/// 0 success, 1 a refused or failed operation, 2 a usage error.
int run(const std::vector<std::string> &args, std::ostream &out, std::ostream &err);

/// Where dorvane-cli-media is, for a caller of run() that is not dorvane-cli (the tests).
/// dorvane-cli finds it beside its own executable or in ../libexec/dorvane.
void setMediaProgram(std::string path);

} // namespace dorvane::cli
