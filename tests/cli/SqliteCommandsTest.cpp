/*
 * Runs the command line's SQLite export and import on real files and checks the results with the
 * sqlite3 program. The fixture first writes a document LIST with six fields and three records.
 * Export tests turn it into a database and query that through sqlite(). Import tests go the other
 * way: sqlite() builds a database, the command makes a document from it, and readDocument loads
 * that for the checks. The last, parameterised suite gives the import files or table names it has
 * to refuse.
 */
#include "CliFixture.h"

#include "common/Charset.h"
#include "document/DocumentFile.h"
#include "files/FileSystem.h"

#include <cstdio>
#include <memory>

using dorvane::testing::CliFixture;

namespace {

// A stream from popen has to be closed with pclose, which also waits for the child process; fclose
// would not do that. unique_ptr does not call its deleter for a null pointer, so a failed popen
// needs no case of its own here.
struct ClosePipe
{
    void operator()(std::FILE *pipe) const { pclose(pipe); }
};

} // namespace

// The SQLite export and import, with the sqlite3 program reading and writing the databases.
class SqliteCommands : public CliFixture
{
protected:
    void SetUp() override
    {
        CliFixture::SetUp();
        using dorvane::FieldType;
        dorvane::Document doc = dorvane::newDocument();
        // A new document already has a field; it goes, so that the six definitions below become
        // fields 1 to 6.
        doc.fields.clear();
        const struct
        {
            const char *name;
            FieldType type;
            // Differs from the storage order on purpose for two fields: Amount is field 2 with tab
            // order 3, Born is field 3 with tab order 2. An export in storage order would
            // therefore fail the column check.
            int tabOrder;
        } fields[] = {{"Name", FieldType::Character, 1}, {"Amount", FieldType::Numeric, 3},
                      {"Born", FieldType::Date, 2},      {"Notes", FieldType::Note, 4},
                      {"Calls", FieldType::DataList, 5}, {"Size", FieldType::List, 6}};
        for (const auto &f : fields) {
            dorvane::FieldDef def;
            def.name = f.name;
            def.type = f.type;
            def.tabOrder = f.tabOrder;
            doc.fields.push_back(def);
        }
        // Each item ends with ITEM_SEP, the last one too, so two items carry two separators.
        const std::string items =
            std::string("call") + dorvane::ITEM_SEP + "visit" + dorvane::ITEM_SEP;
        // Entry 0 is the query record and not a row of data: the four entries here make three
        // records, which is why the exports count 3.
        doc.records = {dorvane::emptyRecord(6),
                       dorvane::joinRecord({"K\x8Foln \"Ann\"", "$1,234.50", "12/31/1995",
                                            "line one\r\nline two", items, "Large"}),
                       dorvane::joinRecord({"Bob", "", "", "", "", ""}),
                       dorvane::joinRecord({"Cy", "not a number", "soon", "", "", ""})};
        ASSERT_TRUE(dorvane::writeDocument(doc, path("LIST")));
    }

    // What sqlite3 prints for a statement on a database, one row a line, columns split by "|".
    std::string sqlite(const std::string &database, const std::string &sql) const
    {
        // The shell gets the statement in double quotes and the path in single quotes, so a
        // statement must not contain a double quote, a dollar sign or a backquote, and a path no
        // single quote. Errors are sent into the same pipe: they show up in the returned text, and
        // comparing with "" also proves that a statement ran without complaint.
        const std::string command =
            std::string(DORVANE_SQLITE3_PATH) + " '" + database + "' \"" + sql + "\" 2>&1";
        std::unique_ptr<std::FILE, ClosePipe> pipe(popen(command.c_str(), "r"));
        std::string printed;
        char buffer[4096];
        // Reads until fread returns 0. When popen failed, the test on pipe skips the loop and the
        // result is empty.
        for (std::size_t n; pipe && (n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;)
            printed.append(buffer, n);
        return printed;
    }
};

// The table holds converted values, the view LIST_shown the texts of the document. For the first
// record "$1,234.50" becomes the number 1234.5 and 12/31/1995 becomes 1995-12-31 in the table,
// while the view gives both back unchanged.
TEST_F(SqliteCommands, ExportWritesATableOfTypedValuesInTabOrderAndAViewAsShown)
{
    const std::string db = path("out.sqlite");
    ASSERT_EQ(cli({"export", path("LIST"), db, "--sqlite"}), 0) << err();
    EXPECT_EQ(out(), "File: " + db + " Has Been Created.\n");
    EXPECT_EQ(sqlite(db, "SELECT count(*) FROM LIST"), "3\n");
    // Only the numeric field gets a REAL column. Dates are TEXT, as SQLite has no date type of its
    // own.
    EXPECT_EQ(sqlite(db, "SELECT name, type FROM pragma_table_info('LIST')"),
              "Name|TEXT\nBorn|TEXT\nAmount|REAL\nNotes|TEXT\nCalls|TEXT\nSize|TEXT\n");
    EXPECT_EQ(sqlite(db, "SELECT Name, Born, typeof(Amount), Amount, Notes, Calls, Size FROM LIST "
                         "WHERE rowid = 1"),
              "K\xC3\xB6ln \"Ann\"|1995-12-31|real|1234.5|line one\nline two|call\nvisit|Large\n");
    // Empty values are NULL; values that do not read as their type are kept as text.
    EXPECT_EQ(sqlite(db, "SELECT typeof(Amount), typeof(Born) FROM LIST WHERE Name = 'Bob'"),
              "null|null\n");
    // A declared type is only a preference in SQLite, so a REAL column can hold the text "not a
    // number".
    EXPECT_EQ(sqlite(db, "SELECT Amount, Born FROM LIST WHERE Name = 'Cy'"), "not a number|soon\n");
    EXPECT_EQ(sqlite(db, "SELECT Amount, Born, Calls FROM LIST_shown WHERE Name LIKE 'K%'"),
              "$1,234.50|12/31/1995|call\nvisit\n");
    EXPECT_EQ(sqlite(db, "SELECT count(*) FROM LIST_shown"), "3\n");
}

TEST_F(SqliteCommands, ExportWithAQueryWritesOnlyTheMatches)
{
    const std::string db = path("bob.sqlite");
    ASSERT_EQ(cli({"export", path("LIST"), db, "--sqlite", "--where", "Name=Bob"}), 0) << err();
    EXPECT_EQ(sqlite(db, "SELECT Name FROM LIST"), "Bob\n");
}

// Status 2 is given for options that do not go together, against 1 for an import that fails. The
// command has to stop before it creates the database.
TEST_F(SqliteCommands, ExportRefusesFieldOptions)
{
    EXPECT_EQ(cli({"export", path("LIST"), path("x.sqlite"), "--sqlite", "--fields", "Name"}), 2);
    EXPECT_FALSE(dorvane::readFileBytes(path("x.sqlite")));
}

TEST_F(SqliteCommands, ImportMakesFieldsByDeclaredTypeAndSaysWhatItLeftOut)
{
    const std::string db = path("in.sqlite");
    ASSERT_EQ(sqlite(db, "CREATE TABLE people (name VARCHAR(30), qty INTEGER, price REAL, day "
                         "DATE, photo BLOB, note);"
                         "INSERT INTO people VALUES ('Bj\xC3\xB6rk', 3, 2.125, '1995-12-31', "
                         "x'0102', 'a' || char(10) || 'b');"
                         "INSERT INTO people VALUES (NULL, -1, 0.5, NULL, NULL, '\xE4\xB8\xAD');"
                         "INSERT INTO people VALUES ('x', 'n/a', 1e-7, NULL, NULL, NULL);"),
              "");
    ASSERT_EQ(cli({"import-sqlite", db, "people", path("NEW")}), 0) << err();
    EXPECT_EQ(out(), "Operation complete.\n");
    // Just the photo of the first row counts as left out, since the NULLs in that column lose
    // nothing. The one replaced character is the note of the second row.
    EXPECT_EQ(err(), "1 binary value(s) (BLOB) were left out.\n1 character(s) without a "
                     "Windows-1252 form were imported as \"?\".\n");
    dorvane::Document doc = dorvane::newDocument();
    ASSERT_TRUE(dorvane::readDocument(doc, path("NEW")).ok);
    ASSERT_EQ(dorvane::fieldCount(doc), 6);
    using dorvane::FieldType;
    // INTEGER and REAL both become Numeric; BLOB and a column without a type become Character.
    const FieldType types[] = {FieldType::Character, FieldType::Numeric,   FieldType::Numeric,
                               FieldType::Date,      FieldType::Character, FieldType::Character};
    const char *names[] = {"name", "qty", "price", "day", "photo", "note"};
    // Fields are numbered from 1, the two arrays from 0.
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(dorvane::field(doc, i).type, types[i - 1]) << i;
        EXPECT_EQ(dorvane::field(doc, i).name, names[i - 1]);
    }
    EXPECT_EQ(dorvane::recordCount(doc), 3);
    EXPECT_EQ(std::string(dorvane::value(doc, 1, 1)), "Bj\x8Fork");
    EXPECT_EQ(std::string(dorvane::value(doc, 1, 2)), "3");
    EXPECT_EQ(std::string(dorvane::value(doc, 1, 3)), "2.1250000");
    EXPECT_EQ(std::string(dorvane::value(doc, 2, 2)), "-1");
    // Fixed with the decimals the column needs, as the field would show it.
    EXPECT_EQ(std::string(dorvane::value(doc, 2, 3)), ".5000000");
    // Text in a numeric column is kept as it is; the decimals follow the values, up to 10.
    EXPECT_EQ(std::string(dorvane::value(doc, 3, 2)), "n/a");
    // 1e-7 is 0.0000001 and needs seven decimals, more than the other values of the column. That
    // number holds for the whole column: 2.125 reads 2.1250000 and 0.5 reads .5000000.
    EXPECT_EQ(dorvane::field(doc, 3).digits, 7);
    EXPECT_EQ(std::string(dorvane::value(doc, 3, 3)), ".0000001");
    // The field of the BLOB column is still made; its value is just empty.
    EXPECT_EQ(std::string(dorvane::value(doc, 1, 5)), "");
    // The LF from char(10) becomes CR LF, the line break used inside document values.
    EXPECT_EQ(std::string(dorvane::value(doc, 1, 6)), "a\r\nb");
    EXPECT_EQ(std::string(dorvane::value(doc, 2, 6)), "?");
    EXPECT_EQ(dorvane::invariantViolation(doc), "");
}

// The way back starts from the table and not from the view, so 1234.5 returns without its dollar
// sign, comma and last zero. Fields follow the columns and so the old tab order: Amount was field
// 2 and is now field 3.
TEST_F(SqliteCommands, ExportedDocumentImportsWithItsValues)
{
    const std::string db = path("out.sqlite");
    ASSERT_EQ(cli({"export", path("LIST"), db, "--sqlite"}), 0) << err();
    ASSERT_EQ(cli({"import-sqlite", db, "LIST", path("BACK")}), 0) << err();
    dorvane::Document back = dorvane::newDocument();
    ASSERT_TRUE(dorvane::readDocument(back, path("BACK")).ok);
    ASSERT_EQ(dorvane::fieldCount(back), 6);
    EXPECT_EQ(dorvane::field(back, 1).name, "Name");
    EXPECT_EQ(dorvane::field(back, 3).type, dorvane::FieldType::Numeric);
    EXPECT_EQ(std::string(dorvane::value(back, 1, 1)), "K\x8Foln \"Ann\"");
    EXPECT_EQ(std::string(dorvane::value(back, 1, 3)), "1234.5");
    EXPECT_EQ(std::string(dorvane::value(back, 1, 4)), "line one\r\nline two");
}

struct SqliteFailureCase
{
    const char *name;
    std::string bytes; ///< the file given as the database
    // The table name given to the command, whether or not the database has it.
    std::string table;
    std::string message;
};

// Builds on SqliteCommands for sqlite() and path(); its SetUp runs too, so LIST is written before
// each case although these cases do not use it.
class SqliteImportFailure : public SqliteCommands,
                            public ::testing::WithParamInterface<SqliteFailureCase>
{
};

TEST_P(SqliteImportFailure, SaysWhyAndWritesNoDocument)
{
    const std::string db = path("in.sqlite");
    // "@table" is a marker and not file content: it asks for a real database with a table t, so
    // that the import gets as far as looking for the table.
    if (GetParam().bytes == "@table")
        ASSERT_EQ(sqlite(db, "CREATE TABLE t (a);"), "");
    else
        ASSERT_TRUE(dorvane::writeFileAtomically(db, GetParam().bytes));
    EXPECT_EQ(cli({"import-sqlite", db, GetParam().table, path("NEW")}), 1);
    EXPECT_EQ(err(), GetParam().message + "\n");
    EXPECT_FALSE(dorvane::readFileBytes(path("NEW.DNF")));
}

// DamagedHeader has the right first 16 bytes, "SQLite format 3" and its zero byte, followed by 84
// bytes of 0xFF, which makes up the 100 bytes of an SQLite header. The length 16 is given because
// the literal would otherwise end at the zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, SqliteImportFailure,
    ::testing::Values(
        SqliteFailureCase{"NotADatabase", "plain text, no database", "t",
                          "The file is not an SQLite database that can be read: file is not a "
                          "database."},
        SqliteFailureCase{"DamagedHeader",
                          std::string("SQLite format 3\0", 16) + std::string(84, '\xFF'), "t",
                          "The file is not an SQLite database that can be read: file is not a "
                          "database."},
        SqliteFailureCase{"NoSuchTable", "@table", "people",
                          "The database has no table named \"people\"."}),
    [](const auto &info) { return std::string(info.param.name); });
