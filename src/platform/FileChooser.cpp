/*
 * Gathers what a file dialog needs to know about its purpose and the document into one request,
 * without opening a dialog itself. The two enumerations for that purpose are converted by number,
 * which the compile-time checks make sound.
 */
#include "FileChooser.h"

#include "document/Document.h"
#include "files/FileDialogRules.h"

namespace dorvane {

namespace {

// The mode is handed to the rules as their kind, whose numbers are the same.
constexpr bool sameNumber(FileDialogMode mode, FileDialogKind kind)
{
    return static_cast<int>(mode) == static_cast<int>(kind);
}
// Each pair is checked by name, so renumbering either enumeration stops the build instead of
// silently picking another kind's rules. A new mode needs its own line here.
static_assert(sameNumber(FileDialogMode::AsciiExport, FileDialogKind::AsciiExport));
static_assert(sameNumber(FileDialogMode::AsciiImport, FileDialogKind::AsciiImport));
static_assert(sameNumber(FileDialogMode::FieldPicture, FileDialogKind::FieldPicture));
static_assert(sameNumber(FileDialogMode::SaveDocument, FileDialogKind::SaveDocument));
static_assert(sameNumber(FileDialogMode::OpenDocument, FileDialogKind::OpenDocument));
static_assert(sameNumber(FileDialogMode::SaveHistory, FileDialogKind::SaveHistory));
static_assert(sameNumber(FileDialogMode::LoadHistory, FileDialogKind::LoadHistory));
static_assert(sameNumber(FileDialogMode::TemplatePicture, FileDialogKind::TemplatePicture));
static_assert(sameNumber(FileDialogMode::SqliteExport, FileDialogKind::SqliteExport));
static_assert(sameNumber(FileDialogMode::SqliteImport, FileDialogKind::SqliteImport));

} // namespace

FileDialogRequest fileDialogRequest(FileDialogMode mode, const Document &doc,
                                    std::string programFolder)
{
    FileDialogRequest request;
    request.mode = mode;
    // The cast relies on the equal numbers asserted above.
    request.extension = defaultExtension(static_cast<FileDialogKind>(mode));
    request.documentPath = doc.path;
    request.displayName = displayName(doc);
    request.description = doc.description;
    // The folder was taken by value, so it can be moved on into the request.
    request.programFolder = std::move(programFolder);
    request.queryApplied = doc.query.applied;
    return request;
}

} // namespace dorvane
