#pragma once

#include "common/Message.h"
#include "common/Progress.h"
#include "document/Document.h"
#include "fields/AddField.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace dorvane {

/// What the import dialog shows while the import runs.
struct ImportProgress
{
    ProgressCallback recordRead;          ///< record i of about n ("Converting Record:")
    std::function<void()> creatingFields; ///< the fields are being created ("Creating Fields...")
};

/// How an import ended.
enum class ImportStatus {
    Imported,  ///< the document holds the imported records
    NotFound,  ///< missing or empty file
    WrongType, ///< not comma-delimited: no comma in its first 30 bytes nor outside quotes in
               ///< its first line, and not one quoted value per line
    Failed,    ///< the file could not be read
};

/// Outcome of an import: the final message and the notes about what was mended on the way
/// (characters converted or replaced, values or records left out), shown before it.
struct ImportOutcome
{
    ImportStatus status = ImportStatus::Failed;
    Message message;
    std::vector<Message> notes;
};

/// The import dialog's text before the import: "Ready To Import " + the file in upper case.
std::string importReadyText(std::string_view filePath);

/// The import dialog's text while record i is read: "Converting Record:" + Str(i).
std::string convertingRecordText(int record);

/// The import dialog's text while the fields are created.
inline constexpr std::string_view kCreatingFieldsText = "Creating Fields...";

/// Where an import puts the prompt and box of its k-th field (1-based) when it creates it.
FieldPlacement importedFieldPlacement(const Document &doc, int k);

/// Imports comma-delimited bytes into doc, which the caller has reset as New does. filePath
/// names the file in the messages. On success doc holds the records in Character fields
/// Field1..FieldN and is changed; otherwise doc is left as it was. Whatever the bytes hold,
/// doc satisfies every invariant afterwards.
ImportOutcome importAsciiBytes(Document &doc, std::string_view bytes, std::string_view filePath,
                               const ImportProgress &progress = {});

/// Imports a file (the chosen path with ".TXT") into doc as importAsciiBytes does. A missing
/// or empty file is refused, and an empty file of that name is deleted. The messages name the
/// file as messagePath (Windows-1252 text) when it is given, else as filePath.
ImportOutcome importAsciiFile(Document &doc, const std::string &filePath,
                              const ImportProgress &progress = {},
                              std::string_view messagePath = {});

/// importAsciiFile with the size of the blocks a file bigger than one is read in (plain ASCII
/// text; other files are read whole, since their encoding is told by all their bytes). The
/// records are the same whatever the block size.
ImportOutcome importAsciiFileInBlocks(Document &doc, const std::string &filePath,
                                      std::size_t blockBytes, const ImportProgress &progress = {},
                                      std::string_view messagePath = {});

} // namespace dorvane
