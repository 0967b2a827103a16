/*
 * Locates the program's own files by trying each data folder in turn, ignoring letter case.
 */
#include "files/DataFolders.h"

#include "files/FileSystem.h"

#include <filesystem>

namespace dorvane {

std::vector<std::string> dataFolders(const std::string &programFolder)
{
    std::vector<std::string> folders{programFolder};
    // An empty folder has no parent from which to derive the shared one.
    if (programFolder.empty())
        return folders;
    // "/usr/bin/" names the same folder as "/usr/bin".
    std::filesystem::path program(programFolder);
    if (!program.has_filename())
        program = program.parent_path();
    // For "/usr/bin" this gives "/usr/share/dorvane".
    folders.push_back((program.parent_path() / "share" / "dorvane").string());
    return folders;
}

std::string dataFile(const std::string &programFolder, std::string_view name)
{
    for (const std::string &folder : dataFolders(programFolder)) {
        if (const auto found = resolveCaseInsensitive(joinPath(folder, name)))
            return *found;
    }
    return joinPath(programFolder, name);
}

} // namespace dorvane
