/*
 * Turns a document into an SQLite database and an SQLite table back into a document, with the
 * database held in memory on both paths. An export builds two tables and a view that joins them,
 * then hands SQLite's own memory block to the file layer as one write. An import reads the whole
 * file, copies it into SQLite, picks a table, collects its rows, settles the field types from what
 * the rows hold, and then builds the new document. Failures travel as a reason in an error string
 * that the public functions put into a message. Database and Statement own the SQLite handles, and
 * a statement has to go before its database.
 */
#include "SqliteExchange.h"

#include "common/Charset.h"
#include "document/DocumentFlows.h"
#include "exchange/AsciiExport.h"
#include "fields/AddField.h"
#include "files/FileSystem.h"
#include "formats/DateReader.h"
#include "formats/NumberText.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <memory>

namespace dorvane {
namespace {

constexpr std::string_view kImportTitle = "Import SQLite Database";

Message importNote(std::string text)
{
    return notice(std::move(text), std::string(kImportTitle));
}

// An import note with names or numbers in it, looked up by its key.
Message keyedImportNote(std::string key, std::vector<std::string> args)
{
    return keyedNotice(std::move(key), std::move(args), std::string(kImportTitle));
}

// sqlite3_close refuses to close while a statement is still open, so a Statement has to be
// declared after its Database or reset earlier: locals are destroyed in reverse order.
struct CloseDatabase
{
    void operator()(sqlite3 *db) const { sqlite3_close(db); }
};
using Database = std::unique_ptr<sqlite3, CloseDatabase>;

struct FinalizeStatement
{
    void operator()(sqlite3_stmt *statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// A database in memory only: exports are built there and written through the file layer in
// one piece, imports read from the bytes the file layer read.
Database memoryDatabase(std::string &error)
{
    // On failure the error is filled and the result is null. The connection is opened without a
    // mutex, so two threads must not use it at the same time.
    sqlite3 *raw = nullptr;
    const int status =
        sqlite3_open_v2(":memory:", &raw,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // Ownership is taken before the status is looked at, because sqlite3_open_v2 usually hands
    // back a handle even when it fails, and that handle must be closed too. The handle is null
    // when SQLite could not allocate it, and then the reason comes from the status code alone.
    Database db(raw);
    if (status != SQLITE_OK) {
        error = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(status);
        return nullptr;
    }
    // The schema of a file from elsewhere runs no function with side effects.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    return db;
}

bool run(sqlite3 *db, const std::string &sql, std::string &error)
{
    char *message = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    // The text has to be copied into error before sqlite3_free releases it. sqlite3_free accepts
    // null, so the case without a message needs no branch.
    error = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return false;
}

// Compiles one statement; null means failure, with the reason in error. Tables named in the SQL
// must already exist, as SQLite resolves names here and not at the first step.
Statement prepare(sqlite3 *db, const std::string &sql, std::string &error)
{
    sqlite3_stmt *raw = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &raw, nullptr) !=
        SQLITE_OK) {
        error = sqlite3_errmsg(db);
        return nullptr;
    }
    return Statement(raw);
}

// An SQL identifier in double quotes, a double quote inside it written twice.
std::string quoted(std::string_view name)
{
    // Table and column names cannot be bound as parameters, so they go into the SQL text through
    // here. For example, the name my"t becomes "my""t".
    std::string out = "\"";
    for (const char c : name) {
        out += c;
        if (c == '"')
            out += '"';
    }
    return out + '"';
}

// A file name as UTF-8: names that are UTF-8 already stay, others are Windows-1252.
std::string fileNameUtf8(std::string_view name)
{
    // ASCII bytes are the same in both encodings, so conversion matters just for names with bytes
    // from 0x80 up. Windows-1252 bytes that also form valid UTF-8 are taken as UTF-8.
    const bool ascii = std::all_of(name.begin(), name.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    return ascii || isNonAsciiUtf8(name) ? std::string(name) : cp1252ToUtf8(name);
}

// Makes each line break CR LF without doubling the ones that are CR LF already: a LF gets a CR
// when none stands before it, and a lone CR gets its LF. So "a\nb\rc\r\n" becomes
// "a\r\nb\r\nc\r\n".
std::string withCrLf(std::string_view text)
{
    std::string out;
    // A guess of one added byte per 16; the string still grows if the text has more line breaks.
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            out += '\r';
        else if (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')) {
            // The pair is written whole here, so the loop must skip the append below, which would
            // add the CR a second time.
            out += "\r\n";
            continue;
        }
        out += text[i];
    }
    return out;
}

// Dates are declared TEXT, since SQLite has no date type. typeOfColumn reads TEXT as Character, so
// a Date field that is exported and imported again comes back as a Character field.
const char *declaredType(FieldType type)
{
    switch (type) {
    case FieldType::Numeric: return "REAL";
    default: return "TEXT";
    }
}

// A field whose value in the table differs from the text its box shows, so that the view shows
// it from the table of shown texts. (A Note's lines and a Data List's items one per line are
// what the form shows.)
bool shownApart(FieldType type)
{
    // exportDatabase asks this twice, once when it lays out the table of shown texts and once when
    // it binds each row. Both answers must agree, or values land in the wrong column.
    return type == FieldType::Numeric || type == FieldType::Date;
}

bool bindText(sqlite3_stmt *statement, int column, std::string text)
{
    // SQLITE_TRANSIENT makes SQLite take its own copy, which is needed because text is a local of
    // this call and is gone before the statement is stepped.
    return sqlite3_bind_text64(statement, column, text.data(), text.size(), SQLITE_TRANSIENT,
                               SQLITE_UTF8) == SQLITE_OK;
}

bool isAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Document text as a column's UTF-8: most values are ASCII and are bound where they stand, as
// the record outlives the row's insertion.
bool bindDocumentText(sqlite3_stmt *statement, int column, std::string_view text)
{
    if (isAscii(text))
        return sqlite3_bind_text64(statement, column, text.data(), text.size(), SQLITE_STATIC,
                                   SQLITE_UTF8) == SQLITE_OK;
    // The converted text is a temporary, so it goes through bindText, which lets SQLite copy it.
    return bindText(statement, column, cp1252ToUtf8(text));
}

// Fills the template from the right, each call getting the index of its last digit and a width.
// For 7 March 1987, year 1987 fills places 3 down to 0, month 3 gives "03" at 5 and 6, and day 7
// gives "07" at 8 and 9: "1987-03-07". Digits beyond the width are dropped.
std::string isoDate(const Date &date)
{
    std::string text = "0000-00-00";
    const auto digits = [&](std::size_t end, int value, int count) {
        for (int k = 0; k < count; ++k, value /= 10)
            text[end - static_cast<std::size_t>(k)] = static_cast<char>('0' + value % 10);
    };
    digits(3, date.year, 4);
    digits(6, date.month, 2);
    digits(9, date.day, 2);
    return text;
}

// Binds the value of a field as its column holds it.
bool bindValue(sqlite3_stmt *statement, int column, FieldType type, std::string_view stored,
               const DateReader &dates)
{
    // An empty field becomes NULL whatever its type, so the cases below see text with at least one
    // character.
    if (stored.empty())
        return sqlite3_bind_null(statement, column) == SQLITE_OK;
    switch (type) {
    case FieldType::Numeric: {
        bool whole = false;
        const double number = fieldTextToNumber(stored, whole);
        // Text that is not a number as a whole, or reads as an infinity or NaN, leaves the switch
        // and is bound as text at the end, so the value is not lost.
        if (whole && std::isfinite(number))
            return sqlite3_bind_double(statement, column, number) == SQLITE_OK;
        break;
    }
    case FieldType::Date:
        if (const std::optional<Date> date = dates.read(stored))
            return bindText(statement, column, isoDate(*date));
        // A date that cannot be read is kept as typed, through the same fallback as a number that
        // cannot be read.
        break;
    case FieldType::Note: return bindText(statement, column, cp1252ToUtf8(withLineFeeds(stored)));
    case FieldType::DataList: {
        std::string items(stored);
        // The separator after the last item is dropped first, since it would otherwise turn into a
        // line feed and add an empty last line. Two items, each followed by a separator, give two
        // lines with one line feed between them.
        if (!items.empty() && items.back() == ITEM_SEP)
            items.pop_back();
        std::replace(items.begin(), items.end(), ITEM_SEP, '\n');
        return bindText(statement, column, cp1252ToUtf8(items));
    }
    default: break;
    }
    return bindDocumentText(statement, column, stored);
}

std::string shownTableName(const Document &doc)
{
    // tablesOf hides tables by this same prefix, so a change here must be made in its pattern too,
    // or imports will offer these helper tables.
    return "dorvane_shown_" + sqliteTableName(doc);
}

} // namespace

std::optional<Message> sqliteOverwriteQuestion(const std::string &filePath)
{
    // A missing file and an empty one both count as nothing to lose, so no question is asked.
    if (!existsAndNotEmpty(filePath))
        return std::nullopt;
    return keyedQuestion("%1 already exists.  Overwrite it?", {toUpperCp1252(filePath)},
                         MessageButtons::OkCancel, 2, "File Exists");
}

std::string sqliteTableName(const Document &doc)
{
    // Just '/' counts as a folder separator. A path of "/data/orders" gives the table "orders",
    // the helper table "dorvane_shown_orders" and the view "orders_shown"; an empty path, or one
    // that ends in a slash, gives "records".
    std::string_view path = doc.path;
    const std::size_t slash = path.find_last_of('/');
    if (slash != std::string_view::npos)
        path.remove_prefix(slash + 1);
    return path.empty() ? std::string("records") : fileNameUtf8(path);
}

std::string sqliteShownViewName(const Document &doc)
{
    return sqliteTableName(doc) + "_shown";
}

namespace {

// The exported database, held by SQLite in one block of memory.
Database exportDatabase(const Document &doc, const DateConventions &conventions, std::string &error)
{
    Database db = memoryDatabase(error);
    if (!db)
        return {};
    // An empty database of SQLite's memory store, whose bytes can be read without a copy.
    if (sqlite3_deserialize(db.get(), "main", nullptr, 0, 0,
                            SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE) !=
        SQLITE_OK) {
        error = sqlite3_errmsg(db.get());
        return {};
    }
    // The five SQL texts are built in one pass over the fields in tab order, so column k + 1 of
    // the main table is parameter k + 1 of its INSERT. The binding loop below walks the same order
    // and depends on that.
    const std::vector<int> order = fieldsInTabOrder(doc);
    const std::string table = quoted(sqliteTableName(doc));
    const std::string shownTable = quoted(shownTableName(doc));
    std::string create = "CREATE TABLE " + table + " (";
    std::string createShown = "CREATE TABLE " + shownTable + " (id INTEGER PRIMARY KEY";
    std::string insert = "INSERT INTO " + table + " VALUES (";
    std::string insertShown = "INSERT INTO " + shownTable + " VALUES (?1";
    std::string view = "CREATE VIEW " + quoted(sqliteShownViewName(doc)) + " AS SELECT ";
    // Starts at 1 because ?1 of the second INSERT is the id. With the fields Name (Character),
    // Price (Numeric) and Due (Date), the main table binds ?1 to ?3, the shown table binds the id
    // as ?1, Price as ?2 and Due as ?3, and the view takes Name from t and the other two from s.
    int shownColumns = 1;
    for (std::size_t k = 0; k < order.size(); ++k) {
        const FieldDef &f = field(doc, order[k]);
        const std::string column = quoted(cp1252ToUtf8(trimSpaces(f.name)));
        const std::string separator = k == 0 ? "" : ", ";
        create += separator + column + ' ' + declaredType(f.type);
        insert += separator + '?' + std::to_string(k + 1);
        if (shownApart(f.type)) {
            ++shownColumns;
            createShown += ", " + column + " TEXT";
            insertShown += ", ?" + std::to_string(shownColumns);
            view += separator + "s." + column + " AS " + column;
        } else {
            view += separator + "t." + column + " AS " + column;
        }
    }
    create += ")";
    createShown += ")";
    insert += ")";
    insertShown += ")";
    // The join relies on the main table numbering its rows 1, 2, 3 and so on as they are inserted,
    // in step with the ids given to the shown table.
    view += " FROM " + table + " AS t JOIN " + shownTable + " AS s ON s.id = t.rowid";

    // Nothing to roll back to: a failed export writes no file at all.
    if (!run(db.get(), "PRAGMA page_size = 65536", error) ||
        !run(db.get(), "PRAGMA journal_mode = OFF", error) || !run(db.get(), create, error) ||
        !run(db.get(), createShown, error) || !run(db.get(), view, error) ||
        !run(db.get(), "BEGIN", error))
        return {};
    // Prepared after the CREATE statements have run, as the tables must exist by then.
    Statement rows = prepare(db.get(), insert, error);
    Statement shown = prepare(db.get(), insertShown, error);
    if (!rows || !shown)
        return {};
    const std::vector<int> records = exportedRecords(doc);
    const DateReader dates(conventions);
    sqlite3_int64 id = 0;
    for (const int r : records) {
        // The values are views into the record's text. ASCII values are bound without a copy, so
        // the document must not change until both statements have been stepped.
        const std::vector<std::string_view> values = recordValues(doc.records[std::size_t(r)]);
        ++id;
        // A statement that has been stepped refuses new bindings until it is reset, so both resets
        // come before the first bind of the row.
        sqlite3_reset(rows.get());
        sqlite3_reset(shown.get());
        sqlite3_bind_int64(shown.get(), 1, id);
        // Counts the parameters of the shown table, which run behind k whenever a field is not
        // shown apart. It is raised before each use, so the first value goes to ?2, after the id.
        int shownColumn = 1;
        bool bound = true;
        for (std::size_t k = 0; k < order.size(); ++k) {
            // Field numbers start at 1 and values at 0, hence the i - 1 below. A record with fewer
            // values than the document has fields gives an empty value, not a read past the end.
            const int i = order[k];
            const FieldType type = field(doc, i).type;
            const std::string_view stored =
                std::size_t(i) <= values.size() ? values[std::size_t(i - 1)] : std::string_view();
            bound = bound && bindValue(rows.get(), static_cast<int>(k + 1), type, stored, dates);
            if (shownApart(type))
                bound = bound && bindDocumentText(shown.get(), ++shownColumn, stored);
        }
        // The two inserts go together: if one row were written without the other, the ids and row
        // numbers would part and the view would pair the wrong rows.
        if (!bound || sqlite3_step(rows.get()) != SQLITE_DONE ||
            sqlite3_step(shown.get()) != SQLITE_DONE) {
            error = sqlite3_errmsg(db.get());
            return {};
        }
    }
    // Both statements are finalized before the commit, so nothing is left open on the connection
    // that the caller receives and later closes.
    rows.reset();
    shown.reset();
    if (!run(db.get(), "COMMIT", error))
        return {};
    return db;
}

// The bytes of a database of SQLite's memory store, as long as it stays open and unchanged.
std::string_view databaseBytes(sqlite3 *db)
{
    sqlite3_int64 size = 0;
    // With NOCOPY SQLite returns its own block, not a new one, so nothing is freed here. It
    // returns null when the database is not held in one block, and the callers see that as an
    // empty view.
    const unsigned char *bytes = sqlite3_serialize(db, "main", &size, SQLITE_SERIALIZE_NOCOPY);
    return bytes ? std::string_view(reinterpret_cast<const char *>(bytes),
                                    static_cast<std::size_t>(size))
                 : std::string_view();
}

} // namespace

std::string sqliteExportBytes(const Document &doc, const DateConventions &conventions,
                              std::string &error)
{
    const Database db = exportDatabase(doc, conventions, error);
    // The bytes are copied into a string here because db, which owns them, is closed on return.
    return db ? std::string(databaseBytes(db.get())) : std::string();
}

SqliteExportOutcome exportToSqlite(Document &doc, const std::string &filePath,
                                   const DateConventions &conventions)
{
    std::string error;
    // db must stay alive until the file is written, as bytes points into its memory.
    const Database db = exportDatabase(doc, conventions, error);
    const std::string_view bytes = db ? databaseBytes(db.get()) : std::string_view();
    // Cleared after the database has been built from the document, and on failure as well as on
    // success.
    doc.query.saveQueryRecordsOnly = false;
    SqliteExportOutcome outcome;
    if (bytes.empty()) {
        // databaseBytes can come back empty without giving a reason, so one is supplied for the
        // message.
        if (error.empty())
            error = "out of memory";
        outcome.message = keyedNotice("The SQLite database could not be made: %1.", {error});
        return outcome;
    }
    const FileStatus written = writeFileAtomically(filePath, bytes);
    outcome.written = static_cast<bool>(written);
    outcome.message = outcome.written ? keyedNotice("File: %1 Has Been Created.", {filePath})
                                      : fileErrorMessage(written);
    return outcome;
}

namespace {

// A database read from bytes; null with a reason when they are not an SQLite database.
Database databaseFromBytes(std::string_view bytes, std::string &error)
{
    Database db = memoryDatabase(error);
    if (!db)
        return nullptr;
    const auto size = static_cast<sqlite3_int64>(bytes.size());
    // One byte more is asked for because sqlite3_malloc64 returns null for a size of 0, and empty
    // input would then be reported as a lack of memory.
    auto *copy = static_cast<unsigned char *>(sqlite3_malloc64(bytes.size() + 1));
    if (copy == nullptr) {
        error = "out of memory";
        return nullptr;
    }
    std::copy(bytes.begin(), bytes.end(), copy);
    // The copy belongs to SQLite from here on. With FREEONCLOSE it is freed when the database
    // closes, and also when this call fails, so it must not be freed here. It has to come from
    // SQLite's allocator for that reason.
    if (sqlite3_deserialize(db.get(), "main", copy, size, size,
                            SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE) !=
        SQLITE_OK) {
        error = sqlite3_errmsg(db.get());
        return nullptr;
    }
    // Reading the schema tells a database from other bytes.
    if (!run(db.get(), "SELECT count(*) FROM sqlite_schema", error))
        return nullptr;
    return db;
}

std::optional<std::vector<std::string>> tablesOf(sqlite3 *db, std::string &error)
{
    // The underscores are escaped because a bare one matches any single character in LIKE.
    // SQLite's internal tables and the shown tables of an export are left out; views are not
    // listed at all.
    Statement list = prepare(db,
                             "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT "
                             "LIKE 'sqlite\\_%' ESCAPE '\\' AND name NOT LIKE "
                             "'dorvane\\_shown\\_%' ESCAPE '\\' ORDER BY name",
                             error);
    if (!list)
        return std::nullopt;
    std::vector<std::string> names;
    int status = SQLITE_ROW;
    while ((status = sqlite3_step(list.get())) == SQLITE_ROW) {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(list.get(), 0));
        names.emplace_back(text ? text : "");
    }
    // The loop also ends on an error, so anything but SQLITE_DONE discards the names read so far
    // and does not pass for a complete list.
    if (status != SQLITE_DONE) {
        error = sqlite3_errmsg(db);
        return std::nullopt;
    }
    return names;
}

// The field type a declared column type gives, by the words SQLite's own affinity rules use.
FieldType typeOfColumn(std::string declared)
{
    // The words are searched anywhere in the declared type and the first group that matches wins.
    // VARCHAR(10) is Character by CHAR, DATETIME and TIMESTAMP are Date, BIGINT and DECIMAL(8,2)
    // are Numeric, and an empty type is Character.
    std::transform(declared.begin(), declared.end(), declared.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    const auto has = [&](std::string_view word) {
        return declared.find(word) != std::string::npos;
    };
    if (has("CHAR") || has("CLOB") || has("TEXT"))
        return FieldType::Character;
    if (has("DATE") || has("TIME"))
        return FieldType::Date;
    if (has("INT") || has("REAL") || has("FLOA") || has("DOUB") || has("NUMERIC") || has("DECIMAL"))
        return FieldType::Numeric;
    return FieldType::Character;
}

// Document text of outside UTF-8: line breaks as CR LF, no reserved or control separators.
std::string importedText(std::string_view utf8, std::size_t &unmappable)
{
    // The count is added to the caller's, so that one total can cover all names and values of an
    // import.
    Cp1252Conversion converted = utf8ToCp1252(utf8);
    unmappable += converted.unmappable;
    dropReserved(converted.text);
    return converted.text;
}

// The number as decimal digits without an exponent, as the field formats read numbers: the
// shortest such text that reads back as the same double (at most 309 digits before the point
// and 324 after it).
std::string plainDecimal(double number)
{
    char text[400];
    // Fixed notation keeps exponents out: 1e21 gives 1 followed by 21 zeros, and 0.1 gives "0.1".
    // The text is not null-terminated, so its end is taken from the result.
    const auto result = std::to_chars(text, text + sizeof text, number, std::chars_format::fixed);
    if (result.ec != std::errc())
        return "0";
    return std::string(text, result.ptr);
}

// The decimal places a number needs, at most 10.
int decimalsOf(std::string_view digits)
{
    // For "12.345" the point is at 2 and the size is 6, which gives 3 places. Digits without a
    // point need none.
    const std::size_t point = digits.find('.');
    if (point == std::string_view::npos)
        return 0;
    return static_cast<int>(std::min<std::size_t>(digits.size() - point - 1, 10));
}

// A field name from a column name: 1..20 characters, unique, as the names of Add Field are.
std::string fieldName(std::string name, const std::vector<std::string> &taken, std::size_t k)
{
    name =
        std::string(trimSpaces(name.substr(0, std::min<std::size_t>(name.size(), kMaxNameLength))));
    // A stand-in is two bytes: one cut in half would stand for nothing.
    if (!name.empty() && name.back() == LETTER_ESC)
        name.pop_back();
    name = std::string(trimSpaces(name));
    const auto used = [&](const std::string &candidate) {
        return std::find(taken.begin(), taken.end(), candidate) != taken.end();
    };
    // k is the column's number from 1. A second column called "Total" in place 2 becomes "Field2",
    // and if "Field2" is taken as well the loop tries "Field2_2", "Field2_3" and so on. Names that
    // differ in letter case count as different.
    if (name.empty() || used(name))
        name = "Field" + std::to_string(k);
    for (int n = 2; used(name); ++n)
        name = "Field" + std::to_string(k) + "_" + std::to_string(n);
    return name;
}

} // namespace

std::optional<std::vector<std::string>> sqliteTables(const std::string &filePath,
                                                     std::string &error)
{
    std::string bytes;
    if (const FileStatus read = readFile(filePath, bytes); !read) {
        error = read.reason();
        return std::nullopt;
    }
    Database db = databaseFromBytes(bytes, error);
    if (!db)
        return std::nullopt;
    return tablesOf(db.get(), error);
}

ImportOutcome importSqliteBytes(Document &doc, std::string_view bytes, std::string_view table,
                                const DateConventions &conventions)
{
    ImportOutcome outcome;
    // Set first, so that the early returns below report a failure unless they choose another
    // status.
    outcome.status = ImportStatus::Failed;
    std::string error;
    Database db = databaseFromBytes(bytes, error);
    std::optional<std::vector<std::string>> tables;
    if (db)
        tables = tablesOf(db.get(), error);
    if (!tables) {
        outcome.message =
            keyedImportNote("The file is not an SQLite database that can be read: %1.", {error});
        return outcome;
    }
    // The name must match a listed one exactly, letter case included. Tables that tablesOf leaves
    // out are therefore reported as not found, too.
    if (std::find(tables->begin(), tables->end(), table) == tables->end()) {
        outcome.status = ImportStatus::NotFound;
        std::size_t ignored = 0;
        outcome.message = keyedImportNote("The database has no table named \"%1\".",
                                          {importedText(table, ignored)});
        return outcome;
    }
    Statement rows = prepare(db.get(), "SELECT * FROM " + quoted(table), error);
    if (!rows) {
        outcome.message = keyedImportNote("The table cannot be read: %1.", {error});
        return outcome;
    }

    const int columns = sqlite3_column_count(rows.get());
    const int kept = std::min(columns, kMaxFields);
    std::vector<FieldType> types(static_cast<std::size_t>(kept));
    std::vector<std::string> names;
    int numericFields = 0;
    std::size_t unmappable = 0;
    for (int c = 0; c < kept; ++c) {
        const char *declared = sqlite3_column_decltype(rows.get(), c);
        FieldType type = typeOfColumn(declared ? declared : "");
        // The count rises for numeric columns alone. With a capacity of 15 the 16th becomes
        // Character and adds the note, as 16 equals 15 + 1; the 17th becomes Character without a
        // second note. The 15 in the note is fixed text and must be changed along with the
        // capacity.
        if (type == FieldType::Numeric && ++numericFields > poolCapacity(EditorPool::Numeric)) {
            type = FieldType::Character;
            if (numericFields == poolCapacity(EditorPool::Numeric) + 1)
                outcome.notes.push_back(
                    importNote("A document has at most 15 Numeric fields: the numeric columns "
                               "after the 15th were imported as Character fields."));
        }
        types[static_cast<std::size_t>(c)] = type;
        const char *name = sqlite3_column_name(rows.get(), c);
        // The names accepted so far are passed in, which is what makes each new one unique.
        names.push_back(fieldName(importedText(name ? name : "", unmappable), names,
                                  static_cast<std::size_t>(c + 1)));
    }

    // The values as they come, then the digits each Numeric field needs.
    std::vector<std::vector<std::optional<std::string>>> values;
    std::vector<int> digits(static_cast<std::size_t>(kept), 0);
    // One value that is not a date turns the whole column into Character. This is known only after
    // the last row, which is why rows are collected first and the fields are built afterwards.
    std::vector<bool> dateColumnHoldsOther(static_cast<std::size_t>(kept), false);
    int blobs = 0;
    bool recordsLeftOut = false;
    int status = SQLITE_ROW;
    while ((status = sqlite3_step(rows.get())) == SQLITE_ROW) {
        // Tested once a further row has arrived, so a table of exactly kMaxRecords rows gets no
        // note. Leaving the loop here keeps status at SQLITE_ROW, which the check after the loop
        // accepts as success.
        if (static_cast<int>(values.size()) == kMaxRecords) {
            recordsLeftOut = true;
            break;
        }
        auto &record = values.emplace_back(static_cast<std::size_t>(kept));
        for (int c = 0; c < kept; ++c) {
            const auto k = static_cast<std::size_t>(c);
            // The type is asked before the text is read, as sqlite3_column_text may convert the
            // value and leave its type undefined. NULL and BLOB values stay unset and become empty
            // fields, but blobs are counted for a note.
            const int kind = sqlite3_column_type(rows.get(), c);
            if (kind == SQLITE_NULL)
                continue;
            if (kind == SQLITE_BLOB) {
                ++blobs;
                continue;
            }
            if (types[k] == FieldType::Numeric &&
                (kind == SQLITE_INTEGER || kind == SQLITE_FLOAT)) {
                const double number = sqlite3_column_double(rows.get(), c);
                if (std::isfinite(number)) {
                    std::string text = plainDecimal(number);
                    // Keeps the largest number of places in the column: 1.5 and 2.25 give 2.
                    digits[k] = std::max(digits[k], decimalsOf(text));
                    record[k] = std::move(text);
                    continue;
                }
            }
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(rows.get(), c));
            // Asked after sqlite3_column_text, so that it is the length of the UTF-8 text just
            // fetched.
            const int length = sqlite3_column_bytes(rows.get(), c);
            std::string converted =
                withCrLf(importedText(std::string_view(text ? text : "", length), unmappable));
            if (types[k] == FieldType::Date && !readDate(converted, conventions))
                dateColumnHoldsOther[k] = true;
            record[k] = std::move(converted);
        }
    }
    if (status != SQLITE_ROW && status != SQLITE_DONE) {
        outcome.message =
            keyedImportNote("The table cannot be read: %1.", {sqlite3_errmsg(db.get())});
        return outcome;
    }

    // The import is built in a copy and moved into doc at the end, so that the failures above
    // leave doc untouched.
    Document imported = doc;
    imported.fields.clear();
    // At least one field is made, even for a result without columns.
    for (int c = 0; c < std::max(kept, 1); ++c)
        addField(imported, 0, importedFieldPlacement(imported, c + 1), true);
    for (int c = 0; c < kept; ++c) {
        const auto k = static_cast<std::size_t>(c);
        FieldDef &f = field(imported, c + 1);
        f.name = names[k];
        imported.prompts[static_cast<std::size_t>(c + 1)].text = names[k] + ":";
        FieldType type = types[k];
        // The format and digits below are taken from the type after this change, so that a former
        // Date column does not keep a date format.
        if (type == FieldType::Date && dateColumnHoldsOther[k]) {
            type = FieldType::Character;
            outcome.notes.push_back(keyedImportNote("The column \"%1\" holds values that are not "
                                                    "dates: it was imported as a Character field.",
                                                    {names[k]}));
        }
        f.type = type;
        f.format = traitsOf(type).defaultFormat;
        f.digits = traitsOf(type).defaultDigits;
        if (type == FieldType::Numeric) {
            f.format = 2; // fixed, with the decimals the values need
            f.digits = digits[k];
        }
    }

    RecordList records;
    // Entry 0 is a placeholder and the imported rows start at 1, which is why currentRecord is 1
    // and a size below 2 means that there are no rows.
    records.assign(1, emptyRecord(std::max(kept, 1)));
    records.reserve(values.size() + 1);
    for (const auto &row : values) {
        std::string record;
        for (int c = 0; c < kept; ++c) {
            const auto k = static_cast<std::size_t>(c);
            const FieldDef &f = field(imported, c + 1);
            // An unset value adds no text, but its separator is still written, so each field keeps
            // its place: NULL followed by "Ann" gives separator, Ann, separator.
            if (const auto &v = row[k]; v) {
                bool number = false;
                // Called for its flag alone, which tells whether the text is a number; the value
                // returned is not needed.
                if (f.type == FieldType::Numeric)
                    fieldTextToNumber(*v, number);
                // Text in a numeric column ("n/a") is kept as it is, as a field holds typed text.
                if (number)
                    record += formatNumber(f.format, f.digits, *v);
                else if (f.type == FieldType::Date)
                    record += formatDate(f.format, *v, conventions);
                else
                    record += *v;
            }
            record += FIELD_SEP;
        }
        if (kept == 0)
            record += FIELD_SEP;
        records.push_back(std::move(record));
    }
    // A table without rows still gives a document with one empty record for currentRecord to point
    // at.
    if (records.size() < 2)
        records.push_back(emptyRecord(std::max(kept, 1)));
    imported.records = std::move(records);
    imported.currentRecord = 1;
    imported.query = QueryState{};
    imported.changed = true;
    doc = std::move(imported);

    if (columns > kMaxFields)
        outcome.notes.push_back(
            keyedImportNote("The table has %1 columns, but a document has at most 50 fields: the "
                            "columns after the 50th were left out.",
                            {std::to_string(columns)}));
    if (recordsLeftOut)
        outcome.notes.push_back(importNote(
            "The table holds more than 32767 rows: only the first 32767 were imported."));
    if (blobs > 0)
        outcome.notes.push_back(
            keyedImportNote("%1 binary value(s) (BLOB) were left out.", {std::to_string(blobs)}));
    if (unmappable > 0)
        outcome.notes.push_back(
            keyedImportNote("%1 character(s) without a Windows-1252 form were imported as \"?\".",
                            {std::to_string(unmappable)}));
    outcome.status = ImportStatus::Imported;
    outcome.message = importNote("Operation complete.");
    return outcome;
}

ImportOutcome importSqliteDatabase(Document &doc, const std::string &filePath,
                                   const DateConventions &conventions)
{
    std::string error;
    const std::optional<std::vector<std::string>> tables = sqliteTables(filePath, error);
    // No list means that the file could not be read as a database, an empty list that it has no
    // table to offer; each gets its own message.
    if (!tables || tables->empty()) {
        ImportOutcome refused;
        refused.status = ImportStatus::Failed;
        refused.message =
            tables ? importNote("The database holds no table to import.")
                   : keyedImportNote("The file is not an SQLite database that can be read: %1.",
                                     {error});
        return refused;
    }
    std::string_view base = filePath;
    const std::size_t slash = base.find_last_of('/');
    if (slash != std::string_view::npos)
        base.remove_prefix(slash + 1);
    // Drops the last extension only: "orders.2024.db" gives "orders.2024". Without a dot the whole
    // name stays.
    base = base.substr(0, base.find_last_of('.'));
    const std::string wanted = toUpperCp1252(fileNameUtf8(base));
    // Both names are raised to upper case, so "/data/Orders.db" finds the table "orders". If none
    // matches, the first by name is taken; the list is known not to be empty here.
    auto chosen = std::find_if(tables->begin(), tables->end(),
                               [&](const std::string &t) { return toUpperCp1252(t) == wanted; });
    if (chosen == tables->end())
        chosen = tables->begin();
    // Reads the file a second time, so this can still fail although the list was read, and the
    // outcome is then passed on without the note below.
    ImportOutcome outcome = importSqliteFile(doc, filePath, *chosen, conventions);
    if (tables->size() > 1 && outcome.status == ImportStatus::Imported) {
        std::size_t unmappable = 0;
        // Put before the other notes, so that the choice of table is read first.
        outcome.notes.insert(
            outcome.notes.begin(),
            keyedImportNote("The database holds %1 tables: \"%2\" was imported.",
                            {std::to_string(tables->size()), importedText(*chosen, unmappable)}));
    }
    return outcome;
}

ImportOutcome importSqliteFile(Document &doc, const std::string &filePath, std::string_view table,
                               const DateConventions &conventions)
{
    std::string bytes;
    if (const FileStatus read = readFile(filePath, bytes); !read) {
        ImportOutcome outcome;
        outcome.status = ImportStatus::NotFound;
        outcome.message = importNote("The database cannot be read: " + read.reason() + ".");
        return outcome;
    }
    return importSqliteBytes(doc, bytes, table, conventions);
}

} // namespace dorvane
