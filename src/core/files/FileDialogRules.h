#pragma once

#include "common/Message.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dorvane {

/// The modes of the file dialog, by the numbers the program has always used for them. The
/// platform layer's FileDialogMode has the same values.
enum class FileDialogKind {
    AsciiExport = 2,
    AsciiImport = 3,
    FieldPicture = 5,
    SaveDocument = 6,
    OpenDocument = 7,
    SaveHistory = 8,
    LoadHistory = 9,
    TemplatePicture = 10,
    SqliteExport = 11,
    SqliteImport = 12
};

/// The caption, the file type list and the extra controls of a mode.
struct FileDialogLayout
{
    std::string caption;
    std::vector<std::string> fileTypes;
    bool showsDescription = false;       ///< "Document Description" box (documents in modes 6, 7)
    bool editsDescription = false;       ///< the box is typed into (mode 6) rather than previewed
    bool showsPreview = false;           ///< picture preview and size label (modes 5, 10)
    bool showsExportStyle = false;       ///< "Style For Ascii File" frame (mode 2)
    bool offersQueryRecordsOnly = false; ///< "Save Query Records Only" (modes 2, 6 with a query)
};

/// The longest file name the file system takes.
inline constexpr std::size_t MAX_FILE_NAME_LENGTH = 255;
/// Shorter names are refused: a name needs at least one character and its extension.
inline constexpr std::size_t MIN_FILE_NAME_LENGTH = 5;
/// Folders longer than this are shown abbreviated.
inline constexpr std::size_t MAX_SHOWN_FOLDER_LENGTH = 25;

/// The extension the program gives SQLite databases (one that SQLite tools list).
inline constexpr std::string_view kSqliteExtension = ".DB3";

/// The default extension a mode opens with, with its point, upper case: ".TXT" for the ASCII
/// export and import, ".BMP" for the pictures, ".DNF" for documents, ".DHF" for query
/// histories and ".DB3" for SQLite databases.
std::string defaultExtension(FileDialogKind kind);

/// The layout of a mode for a default extension (".DNF", ".DHF", ".TXT", ".BMP" ...).
FileDialogLayout fileDialogLayout(FileDialogKind kind, std::string_view extension,
                                  bool queryApplied);

/// The file type entry selected when the dialog opens: the last picture type in mode 5, in
/// mode 10 only when it is one of its two entries (else none, -1); entry 0 otherwise.
int initialFileType(FileDialogKind kind, int lastPictureType);

/// The extension a picture mode's file type entry stands for (".BMP" for anything unknown).
std::string pictureTypeExtension(FileDialogKind kind, int fileType);

/// The file list pattern of an extension: "*" followed by it.
std::string patternOf(std::string_view extension);

/// The name box text when the dialog opens: the display name when saving a document, else the
/// pattern of the extension.
std::string initialFileName(FileDialogKind kind, std::string_view displayName,
                            std::string_view extension);

/// The name box text after the file list's folder or pattern changed; nullopt keeps the text
/// (saving the query history).
std::optional<std::string> fileNameAfterListChange(FileDialogKind kind,
                                                   std::string_view displayName,
                                                   std::string_view extension);

/// What the dialog knows when OK is pressed.
struct FileDialogOkInput
{
    FileDialogKind kind = FileDialogKind::OpenDocument;
    std::string nameText;                ///< the name box text as typed
    std::string extension;               ///< the current default extension
    std::string folder;                  ///< the file list's folder
    bool otherFolderHighlighted = false; ///< a folder other than the current one is highlighted
    int labelStyle = 0;                  ///< ASCII export: 0 comma-delimited, 1 label style
    bool exportFieldsSelected = true;
    bool nameIsFolder = false; ///< the typed name is an existing folder
};

/// What OK does.
struct FileDialogOkOutcome
{
    enum class Action {
        Stay,          ///< nothing happens; the dialog stays open
        OpenFolder,    ///< open the highlighted folder
        ChangePattern, ///< the typed pattern becomes the file list pattern and the extension
        ShowMessage,   ///< show the message; the dialog stays open
        Accept         ///< close the dialog with the chosen path
    };
    Action action = Action::Stay;
    /// ChangePattern: the new extension ("*.WMF" gives ".WMF"); Accept: the extension of the
    /// chosen file when the typed name carries one of the kinds the dialog chooses, else empty
    std::string extension;
    std::string chosenPath; ///< Accept: folder, "/" and the name without its extension
    std::string folder;     ///< OpenFolder: the folder typed, empty for the highlighted one
    std::optional<Message> message;
};

/// The OK rules: trim, patterns and folders, extension appending, the name length rule, the
/// export field check and the chosen path.
FileDialogOkOutcome decideOk(const FileDialogOkInput &input);

/// The name with the extension appended when it has none: when it does not end in the
/// extension (letter case ignored) and no "." stands where a three-letter extension would
/// begin.
std::string withExtension(std::string_view name, std::string_view extension);

/// Folder and name joined with "/" (none added when the folder ends with one).
std::string composePath(std::string_view folder, std::string_view name);

/// A folder as the dialog shows it: longer than 25 characters it becomes its first part up to
/// the first "/", "... ", and its last "/" with the last component ("/... /letters").
std::string abbreviatedFolder(std::string_view folder);

/// The size label of a bitmap: "Size: ", the first four characters of its height in inches,
/// " X", and the first four characters of its width in inches.
std::string pictureSizeText(double heightInches, double widthInches);

/// True when a file name matches a pattern of "*" and "?" wildcards, letter case ignored.
bool matchesFilePattern(std::string_view name, std::string_view pattern);

/// True when the open-document preview reads the description of this file (".dnf", any case).
bool previewsDescription(FileDialogKind kind, std::string_view fileName);

/// What a selected file shows in the picture preview.
enum class PicturePreview { None, Bitmap, Metafile };

/// The preview of a selected file by its extension.
PicturePreview picturePreviewOf(std::string_view fileName);

/// The caption of the export button: "&Select Fields" for comma-delimited, "&Design" for label
/// style.
std::string exportButtonCaption(int labelStyle);

/// A place of the drive list.
struct FilePlace
{
    std::string label; ///< what the list shows
    std::string path;  ///< the folder it opens
};

/// The mount points of removable and extra volumes in a /proc/mounts text: those below
/// /media, /mnt and /run/media, with the octal escapes of the file decoded.
std::vector<std::string> mountedVolumes(std::string_view procMounts);

/// The places of this system: the root folder, the home folder and the mounted volumes.
std::vector<FilePlace> filePlaces(std::string_view homeFolder,
                                  const std::vector<std::string> &volumes);

/// The most of the system's mount table read for the places.
inline constexpr std::int64_t kMostMountTableBytes = 16 << 20;

/// The places of the running system: filePlaces with the volumes its mount table
/// (/proc/mounts) lists; the root and the home folder alone when the table cannot be read.
std::vector<FilePlace> systemFilePlaces(std::string_view homeFolder);

/// The place a folder lies in: the one whose path is its longest leading folder (0, the root,
/// when none is longer).
std::size_t placeOfFolder(const std::vector<FilePlace> &places, std::string_view folder);

/// The contents of a folder as the lists show them.
struct FolderListing
{
    std::vector<std::string> folders; ///< subfolders, sorted, hidden ones left out
    std::vector<std::string> files;   ///< files matching the pattern, sorted, hidden left out
    std::string error;                ///< the system's error text when the folder cannot be read
};

/// Lists a folder: subfolders and files matching the pattern, without names starting with
/// ".", sorted ignoring letter case.
FolderListing listFolder(const std::string &folder, std::string_view pattern);

/// The folder the dialog opens in: the folder part of the document path when the path has a
/// folder separator ("/" when it has no folder part before one), else the program folder. The
/// first of the two that is a folder is taken from the working folder and made clean
/// (cleanFolderPath); the home folder when neither is one.
std::string startingFolder(std::string_view documentPath, const std::string &programFolder,
                           const std::string &homeFolder);

/// A folder path with "." and ".." steps resolved, repeated "/" joined and no final "/" (but
/// the root's).
std::string cleanFolderPath(std::string_view folder);

/// The folders from the root down to this one ("/", "/home", "/home/ann").
std::vector<std::string> folderChain(std::string_view folder);

} // namespace dorvane
