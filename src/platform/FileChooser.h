#pragma once

#include <functional>
#include <string>

namespace dorvane {

struct Document;

/// The modes of the one file dialog, by the numbers the program has always used for them.
enum class FileDialogMode {
    AsciiExport = 2,      ///< "Save Dorvane File As ASCII"
    AsciiImport = 3,      ///< "Comma-delimited ASCII File To Import?"
    FieldPicture = 5,     ///< "Add Picture Or Sound File To Picture Field"
    SaveDocument = 6,     ///< "Save Dorvane File"
    OpenDocument = 7,     ///< "Open Dorvane File"
    SaveHistory = 8,      ///< "Save Query History"
    LoadHistory = 9,      ///< "Load Query History"
    TemplatePicture = 10, ///< "Add Picture Object To Template"
    SqliteExport = 11,    ///< "Export to SQLite Database"
    SqliteImport = 12     ///< "SQLite Database To Import?"
};

/// What the caller tells the file dialog before it opens.
struct FileDialogRequest
{
    FileDialogMode mode = FileDialogMode::OpenDocument;
    std::string extension = ".DNF"; ///< default extension with its point, upper case
    std::string documentPath;       ///< path of the open document (folder and base name)
    std::string displayName;        ///< display name of the open document
    std::string description;        ///< description of the open document
    std::string programFolder;      ///< starting folder when the document path has none
    bool queryApplied = false;      ///< shows "Save Query Records Only"
    /// ASCII export: opens the export field picker ("&Select Fields" / "&Design") for a label
    /// style (0 comma-delimited, 1 label style) and says whether fields are selected now.
    std::function<bool(int labelStyle)> pickExportFields;
    /// ASCII export, comma-delimited: whether any export field is selected.
    std::function<bool()> exportFieldsSelected;
};

/// A request in a mode about the open document: the mode's default extension, the document's
/// path, display name and description, whether a query is applied, and the folder the dialog
/// starts in when the document's path has none.
FileDialogRequest fileDialogRequest(FileDialogMode mode, const Document &doc,
                                    std::string programFolder);

/// What the file dialog hands back when it closes.
struct FileDialogResult
{
    std::string chosenPath;  ///< folder and name without its extension; "" when cancelled
    std::string extension;   ///< the extension in force when OK was pressed (".BMP", ...)
    std::string description; ///< save: the description box; open: the last preview
    bool saveQueryRecordsOnly = false;
    int labelStyle = 0; ///< ASCII export: 0 comma-delimited, 1 label style
};

/// Shows the file dialog; the program uses the FileDialog form, tests a scripted chooser.
class FileChooser
{
public:
    virtual ~FileChooser() = default;
    virtual FileDialogResult choose(const FileDialogRequest &request) = 0;
};

} // namespace dorvane
