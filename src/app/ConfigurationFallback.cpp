// Stand-in for the configuration file functions until the core provides them.
#include "output/Configuration.h"

#include "document/FileSystem.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <unistd.h>

namespace dorvane {

namespace {

namespace fs = std::filesystem;

// The result of creating the folder is not looked at: a folder that can neither be found nor made
// fails the directory test that follows. W_OK asks for write permission, so a read-only folder
// counts as unusable.
bool usableFolder(const fs::path &folder)
{
    std::error_code ec;
    fs::create_directories(folder, ec);
    return fs::is_directory(folder, ec) && ::access(folder.c_str(), W_OK) == 0;
}

// Drops the first and last characters without looking at them, so the line has to be quoted:
// "/home/docs" with its quotes and a trailing CR gives /home/docs. Two quotes alone, or a shorter
// line, give an empty string.
std::string unquoted(std::string_view line)
{
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    if (line.size() < 2)
        return {};
    return std::string(line.substr(1, line.size() - 2));
}

std::string configurationFile(const std::string &programFolder)
{
    return joinPath(dataFolder(programFolder), "configur.dnl");
}

} // namespace

// Prefers the folder beside the program and falls back to the user's configuration folder. Asking
// for the path also creates the folder.
std::string dataFolder(const std::string &programFolder)
{
    const fs::path below = fs::path(programFolder) / "dnfiles";
    if (usableFolder(below))
        return below.string();
    // An empty XDG_CONFIG_HOME counts as unset.
    const char *xdg = std::getenv("XDG_CONFIG_HOME");
    const char *home = std::getenv("HOME");
    const fs::path config = (xdg && *xdg) ? fs::path(xdg)
                            : home        ? fs::path(home) / ".config"
                                          : fs::temp_directory_path();
    const fs::path fallback = config / "dorvane" / "dnfiles";
    usableFolder(fallback);
    return fallback.string();
}

ConfigurationLoad loadConfiguration(const std::string &programFolder)
{
    ConfigurationLoad load;
    load.dataFolder = dataFolder(programFolder);
    const std::string file = joinPath(load.dataFolder, "configur.dnl");
    const auto bytes = readFileBytes(file);
    if (!bytes || bytes->empty()) {
        load.firstStart = true;
        // Two empty quoted lines make the file non-empty, so the next load no longer reports a
        // first start.
        writeFileAtomically(file, "\"\"\r\n\"\"\r\n");
        return load;
    }
    const std::string_view text = *bytes;
    const auto firstEnd = text.find('\n');
    // Without a line end, firstEnd is npos and substr takes the whole text as the folder; the font
    // then stays at its default.
    load.configuration.savedFilesFolder = unquoted(text.substr(0, firstEnd));
    if (firstEnd != std::string_view::npos) {
        const std::string_view rest = text.substr(firstEnd + 1);
        load.configuration.defaultFont = unquoted(rest.substr(0, rest.find('\n')));
    }
    return load;
}

bool saveConfiguration(const std::string &programFolder, const Configuration &configuration)
{
    // The layout has to match what loadConfiguration reads: one quoted value to a line, the folder
    // first.
    return writeFileAtomically(configurationFile(programFolder),
                               "\"" + configuration.savedFilesFolder + "\"\r\n\"" +
                                   configuration.defaultFont + "\"\r\n");
}

std::string effectiveSavedFilesFolder(const Configuration &configuration,
                                      const std::string &programFolder)
{
    std::error_code ec;
    if (!configuration.savedFilesFolder.empty() &&
        fs::is_directory(configuration.savedFilesFolder, ec))
        return configuration.savedFilesFolder;
    return programFolder;
}

} // namespace dorvane
