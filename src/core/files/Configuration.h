#pragma once

#include "common/Message.h"

#include <optional>
#include <string>
#include <string_view>

namespace dorvane {

/// The two user preferences kept in "configur.dnl".
struct Configuration
{
    std::string savedFilesFolder; ///< "Path For Saved Files"; empty for the program folder
    std::string defaultFont;      ///< "Default Design Font"; empty for the first text font
    /// The designer draws the grid's points; kept on a third line only while it is on, so
    /// the file stays the two lines other readers know.
    bool showGrid = false;

    bool operator==(const Configuration &) const = default;
};

/// Outcome of reading the configuration at start-up.
struct ConfigurationLoad
{
    Configuration configuration;
    bool firstStart = false; ///< the file was missing or empty and has been written anew
    std::string dataFolder;  ///< the "dnfiles" folder used
};

/// The name of the configuration file inside the data folder.
inline constexpr std::string_view kConfigurationFileName = "configur.dnl";

/// The example document that the first start opens, in the program folder.
inline constexpr std::string_view kExampleDocument = "7example.dnf";

/// The "dnfiles" folder: below the program folder when that folder is writable, else in the
/// user's configuration folder ($XDG_CONFIG_HOME/dorvane/dnfiles, ~/.config/dorvane/dnfiles).
/// An installed program (share/dorvane beside its bin folder) uses the user's configuration
/// folder even when its own folder is writable, unless a "dnfiles" is already there.
/// Created when missing.
std::string dataFolder(const std::string &programFolder);

/// The bytes of "configur.dnl": each preference in double quotes, each line ended by CR LF.
std::string configurationFileBytes(const Configuration &configuration);

/// Reads the bytes of "configur.dnl": each line without its first and last character.
Configuration parseConfiguration(std::string_view bytes);

/// Start-up's reading of "configur.dnl" in the data folder, with the first-start rule: an
/// empty or missing file is written as two lines of two double quotes and firstStart is set.
ConfigurationLoad loadConfiguration(const std::string &programFolder);

/// Writes "configur.dnl" (two quoted lines, CR LF), replacing the file. False on failure.
bool saveConfiguration(const std::string &programFolder, const Configuration &configuration);

/// The saved-files folder to use: the stored one when it is an existing folder, else the
/// program folder, or for an installed program (share/dorvane beside its bin folder) the
/// user's home folder.
std::string effectiveSavedFilesFolder(const Configuration &configuration,
                                      const std::string &programFolder);

/// The document start-up opens: the example document in the program folder at the first
/// start, else the one named on the command line (possibly none).
std::string startupDocument(const ConfigurationLoad &load, const std::string &commandLineDocument,
                            const std::string &programFolder);

/// Outcome of leaving the "Path For Saved Files" box of the preferences.
struct SavedFilesFolderEdit
{
    std::string workingFolder;      ///< the working folder afterwards
    std::string boxText;            ///< what the box shows afterwards
    std::optional<Message> message; ///< "Invalid Saved Label Path!" when refused
    bool beep = false;              ///< the refusal beeps before its message
};

/// Makes the saved-files folder the working folder at start-up and returns it; when the system
/// refuses, the program folder becomes the working folder and is returned instead.
std::string enterSavedFilesFolder(const std::string &savedFilesFolder,
                                  const std::string &programFolder);

/// Leaving the folder box: the text becomes the current folder when it names one, and the
/// working folder. A text that names no folder and is not blank is refused with "Invalid Saved
/// Label Path!": the box is emptied and the working folder stays.
SavedFilesFolderEdit leaveSavedFilesFolder(const std::string &text,
                                           const std::string &workingFolder);

} // namespace dorvane
