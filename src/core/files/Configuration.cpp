#include "files/Configuration.h"

#include "common/Charset.h"
#include "files/DataFolders.h"
#include "files/FileSystem.h"

#include <cstdlib>
#include <vector>

namespace dorvane {
namespace {

constexpr std::string_view kDataFolderName = "dnfiles";

bool makeFolder(const std::string &folder)
{
    makeFolders(folder);
    return isWritableFolder(folder);
}

// The user's configuration folder as the desktop defines it.
std::string userConfigurationFolder()
{
    if (const char *xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/')
        return xdg;
    if (const char *home = std::getenv("HOME"); home && *home)
        return joinPath(home, ".config");
    return {};
}

// An installed program: its folder is a "bin" with the shared data folder beside it, as in
// /usr/bin and /usr/share/dorvane. Its configuration never goes into the program folder, not
// even for root, who could write there.
bool isInstalledProgramFolder(const std::string &programFolder)
{
    const std::vector<std::string> folders = dataFolders(programFolder);
    return folders.size() > 1 && isFolder(folders.back());
}

// A line without its first and last character, as start-up reads the quoted preferences.
std::string unquoted(std::string_view line)
{
    if (line.size() < 2)
        return {};
    return std::string(line.substr(1, line.size() - 2));
}

} // namespace

std::string dataFolder(const std::string &programFolder)
{
    const std::string belowProgram = joinPath(programFolder, kDataFolderName);
    if (isWritableFolder(belowProgram))
        return belowProgram;
    // An installed program usually lives in a folder its user cannot write to.
    if (!isInstalledProgramFolder(programFolder) && isWritableFolder(programFolder) &&
        makeFolder(belowProgram))
        return belowProgram;
    const std::string userFolder = userConfigurationFolder();
    if (userFolder.empty())
        return belowProgram;
    const std::string fallback = joinPath(joinPath(userFolder, "dorvane"), kDataFolderName);
    makeFolder(fallback);
    return fallback;
}

std::string configurationFileBytes(const Configuration &configuration)
{
    return "\"" + configuration.savedFilesFolder + "\"\r\n\"" + configuration.defaultFont +
           "\"\r\n" + (configuration.showGrid ? "\"-1\"\r\n" : "");
}

Configuration parseConfiguration(std::string_view bytes)
{
    // A line ends with CR LF, LF or a lone CR, as any text line of the program is read.
    std::string_view lines[3];
    for (std::string_view &line : lines) {
        const std::size_t end = bytes.find_first_of("\r\n");
        line = bytes.substr(0, end);
        const bool crLf = end != std::string_view::npos && bytes.substr(end).starts_with("\r\n");
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + (crLf ? 2 : 1));
    }
    return Configuration{unquoted(lines[0]), unquoted(lines[1]), unquoted(lines[2]) == "-1"};
}

ConfigurationLoad loadConfiguration(const std::string &programFolder)
{
    ConfigurationLoad load;
    load.dataFolder = dataFolder(programFolder);
    const std::string file = joinPath(load.dataFolder, kConfigurationFileName);
    const std::optional<std::string> existing = resolveCaseInsensitive(file);
    if (existing) {
        const std::optional<std::string> bytes = readFileBytes(*existing);
        // A file that exists but cannot be read is left alone rather than overwritten.
        if (!bytes)
            return load;
        if (!bytes->empty()) {
            load.configuration = parseConfiguration(*bytes);
            return load;
        }
    }
    load.firstStart = true;
    writeFileAtomically(existing.value_or(file), configurationFileBytes(Configuration{}));
    return load;
}

bool saveConfiguration(const std::string &programFolder, const Configuration &configuration)
{
    const std::string file = joinPath(dataFolder(programFolder), kConfigurationFileName);
    return static_cast<bool>(writeFileAtomically(file, configurationFileBytes(configuration)));
}

std::string effectiveSavedFilesFolder(const Configuration &configuration,
                                      const std::string &programFolder)
{
    if (isFolder(configuration.savedFilesFolder))
        return configuration.savedFilesFolder;
    // Documents are not saved among the installed programs in /usr/bin.
    if (isInstalledProgramFolder(programFolder)) {
        if (const char *home = std::getenv("HOME"); home && isFolder(home))
            return home;
    }
    return programFolder;
}

std::string startupDocument(const ConfigurationLoad &load, const std::string &commandLineDocument,
                            const std::string &programFolder)
{
    return load.firstStart ? dataFile(programFolder, kExampleDocument) : commandLineDocument;
}

std::string enterSavedFilesFolder(const std::string &savedFilesFolder,
                                  const std::string &programFolder)
{
    if (sys::changeFolder(savedFilesFolder) == 0)
        return savedFilesFolder;
    sys::changeFolder(programFolder);
    return programFolder;
}

SavedFilesFolderEdit leaveSavedFilesFolder(const std::string &text,
                                           const std::string &workingFolder)
{
    // The folder typed becomes the working folder, as the file dialogs start there.
    const bool changed = !text.empty() && sys::changeFolder(text) == 0;
    if (!changed && !trimSpaces(text).empty())
        return SavedFilesFolderEdit{workingFolder, "", notice("Invalid Saved Label Path!"), true};
    return SavedFilesFolderEdit{text, text, std::nullopt, false};
}

} // namespace dorvane
