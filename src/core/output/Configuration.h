#pragma once

#include <string>

namespace dorvane {

/// The two user preferences kept in "configur.dnl".
struct Configuration
{
    std::string savedFilesFolder; ///< "Path For Saved Files"; empty for the program folder
    std::string defaultFont;      ///< "Default Design Font"; empty for the first text font
};

/// Outcome of reading the configuration at start-up.
struct ConfigurationLoad
{
    Configuration configuration;
    bool firstStart = false; ///< the file was missing or empty and has been written anew
    std::string dataFolder;  ///< the "dnfiles" folder used
};

/// The "dnfiles" folder: below the program folder when that folder is writable, else in the
/// user's configuration folder ($XDG_CONFIG_HOME/dorvane/dnfiles, ~/.config/dorvane/dnfiles).
/// Created when missing.
std::string dataFolder(const std::string &programFolder);

/// Start-up's reading of "configur.dnl" in the data folder, with the first-start rule: an
/// empty or missing file is written as two lines of two double quotes and firstStart is set.
ConfigurationLoad loadConfiguration(const std::string &programFolder);

/// Writes "configur.dnl" (two quoted lines, CR LF), replacing the file. False on failure.
bool saveConfiguration(const std::string &programFolder, const Configuration &configuration);

/// The saved-files folder to use: the stored one when it is an existing folder, else the
/// program folder.
std::string effectiveSavedFilesFolder(const Configuration &configuration,
                                      const std::string &programFolder);

} // namespace dorvane
