#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dorvane {

/// The folders that hold the program's own files (the help, the example document and its
/// pictures and sounds), in the order they are searched: the program folder, then the shared
/// data folder of an installed program ("share/dorvane" beside the program's "bin" folder).
std::vector<std::string> dataFolders(const std::string &programFolder);

/// The first of the data folders' files of that name (in any letter case), or, when none
/// exists, the name in the program folder.
std::string dataFile(const std::string &programFolder, std::string_view name);

} // namespace dorvane
