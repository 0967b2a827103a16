#pragma once

#include "common/Message.h"
#include "common/Progress.h"
#include "document/Document.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dorvane {

/// The two styles of an ASCII export.
enum class ExportStyle {
    CommaDelimited, ///< one line of quoted values per record
    LabelStyle,     ///< one block per record made from the label template
};

/// The export values kept for the program run (not saved with the document).
struct ExportSettings
{
    std::vector<std::string> exportFields; ///< field names in output order; duplicates allowed
    std::string labelTemplate;             ///< free text with CR LF line breaks
};

/// The file an export or import uses: the chosen path with ".TXT" appended.
std::string asciiFilePath(std::string_view chosenPath);

/// The records an export writes: the match list when a query is applied and "Save Query
/// Records Only" is on, else records 1..R.
std::vector<int> exportedRecords(const Document &doc);

/// One comma-delimited line of a record, CR LF included: for each export field and each field
/// whose trimmed name equals it, the quoted value (a double quote inside it written twice), and
/// a comma unless it is the last export field.
std::string commaDelimitedLine(const Document &doc, int r,
                               const std::vector<std::string> &exportFields);

/// The whole comma-delimited file. Progress is reported for the first record and every fifth.
std::string commaDelimitedBytes(const Document &doc, const std::vector<std::string> &exportFields,
                                const ProgressCallback &progress = {});

/// The number of CR LF line breaks of a label template: the lines every block takes.
int labelLineCount(std::string_view labelTemplate);

/// One label block of a record: the template with its references filled, non-empty lines
/// ended by CR CR LF, padded with CR LF to the template's line count.
std::string labelBlock(const Document &doc, int r, std::string_view labelTemplate);

/// The whole label-style file.
std::string labelStyleBytes(const Document &doc, std::string_view labelTemplate);

/// The overwrite question for a chosen path whose ".TXT" file exists and is not empty, else
/// nullopt.
std::optional<Message> exportOverwriteQuestion(std::string_view chosenPath);

/// Turns typed or pasted text (LF or CR LF line breaks) into label template text (CR LF).
std::string labelTemplateText(std::string_view typed);

/// Outcome of writing an export file.
struct ExportOutcome
{
    bool written = false;
    std::optional<Message> message; ///< the completion message or the file error
};

/// Writes an export file crash-safely and clears "Save Query Records Only". The comma-delimited
/// style reports "File: ... Has Been Created."; the label style reports nothing on success.
/// A file that could not be written is reported with the file error message.
ExportOutcome writeExport(Document &doc, const std::string &filePath, ExportStyle style,
                          const ExportSettings &settings, const ProgressCallback &progress = {});

} // namespace dorvane
