#pragma once

#include "common/Message.h"
#include "document/Document.h"
#include "exchange/AsciiImport.h"
#include "formats/Formats.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dorvane {

/// The overwrite question before an export replaces a file that exists and is not empty, else
/// nullopt.
std::optional<Message> sqliteOverwriteQuestion(const std::string &filePath);

/// The table an SQLite export writes: the document's file name without its folder, as UTF-8.
std::string sqliteTableName(const Document &doc);

/// The view beside it that holds every value as the form shows it.
std::string sqliteShownViewName(const Document &doc);

/// Outcome of an SQLite export.
struct SqliteExportOutcome
{
    bool written = false;
    Message message; ///< the completion message or the reason it failed
};

/// The bytes of an SQLite database of the exported records (exportedRecords): one table named
/// after the document with one column per field in tab order (Numeric as REAL, Date as ISO 8601
/// text, Note with LF line breaks, Data List items one per line, the other types as TEXT; a
/// value that does not read as its type is kept as text, an empty one is NULL), and a view of
/// the same columns with the values as the form shows them. Empty with a reason in error when
/// SQLite fails.
std::string sqliteExportBytes(const Document &doc, const DateConventions &conventions,
                              std::string &error);

/// Writes the SQLite export crash-safely and clears "Save Query Records Only".
SqliteExportOutcome exportToSqlite(Document &doc, const std::string &filePath,
                                   const DateConventions &conventions);

/// The tables of an SQLite database, in name order (as UTF-8), without the tables of shown
/// texts an export writes for its views; nullopt with a reason in error when the file is not
/// one that can be read.
std::optional<std::vector<std::string>> sqliteTables(const std::string &filePath,
                                                     std::string &error);

/// Imports a table of an SQLite database into doc, which the caller has reset as New does.
/// Every column becomes a field by its declared type (INT, REAL, NUMERIC, FLOAT, DOUBLE,
/// DECIMAL as Numeric; DATE, TIME as Date; anything else as Character), at most 50 fields and
/// 32767 records; the notes say what was left out or read otherwise. On failure doc is left as
/// it was.
ImportOutcome importSqliteFile(Document &doc, const std::string &filePath, std::string_view table,
                               const DateConventions &conventions);

/// Imports the one table of a database as importSqliteFile does. A database of several tables
/// gives the one named as the file (letter case aside), else the first by name, and a note
/// says which; a database without tables is refused.
ImportOutcome importSqliteDatabase(Document &doc, const std::string &filePath,
                                   const DateConventions &conventions);

/// importSqliteFile for the bytes of a database.
ImportOutcome importSqliteBytes(Document &doc, std::string_view bytes, std::string_view table,
                                const DateConventions &conventions);

} // namespace dorvane
