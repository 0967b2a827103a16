#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace dorvane::cli {

/// Runs dorvane-cli with its arguments (without the program name). Returns the exit status:
/// 0 success, 1 a refused or failed operation, 2 a usage error.
int run(const std::vector<std::string> &args, std::ostream &out, std::ostream &err);

} // namespace dorvane::cli
