/*
 * Moves records between documents and other file forms: comma-delimited or label-style text and
 * SQLite databases going out, ASCII files and SQLite tables coming in. An export parses its
 * options, opens the document, applies the query options to it and then takes either the SQLite or
 * the text path. Both imports fill a new document in memory and end in finishImport, which alone
 * locks and saves it. Result messages go to call.out, notes and refusals to call.err.
 */
#include "CliCommandTable.h"
#include "CliSupport.h"
#include "QueryOptions.h"
#include "SqliteExchange.h"
#include "common/Charset.h"
#include "exchange/AsciiExport.h"
#include "exchange/AsciiImport.h"
#include "files/FileSystem.h"

#include <ostream>

namespace dorvane::cli {
namespace {

// An ASCII file named on the command line: ".TXT" is appended when it has no extension.
std::string asciiFileArgument(std::string_view argument)
{
    return extensionOf(argument).empty() ? asciiFilePath(argument) : std::string(argument);
}

// Parts are trimmed and empty ones are kept: "A, B," gives "A", "B" and "", and an empty text
// gives one empty part. A field name that contains a comma cannot be expressed this way.
std::vector<std::string> splitAtCommas(std::string_view text)
{
    std::vector<std::string> parts;
    while (true) {
        const std::size_t comma = text.find(',');
        parts.emplace_back(trimSpaces(text.substr(0, comma)));
        if (comma == std::string_view::npos)
            return parts;
        text.remove_prefix(comma + 1);
    }
}

// Once parseExportArguments has returned, exactly one of fields, labelTemplateFile and sqlite is
// set. The code after it relies on this when it picks the style and dereferences the template file
// name.
struct ExportArguments
{
    std::string document;
    std::string output;
    // Optional rather than empty by default, so that an empty list given with --fields still
    // counts as given.
    std::optional<std::string> fields;
    std::optional<std::string> labelTemplateFile;
    bool sqlite = false;
    std::vector<QueryOption> query;
};

ExportArguments parseExportArguments(const std::vector<std::string> &args)
{
    ExportArguments parsed;
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (takeOperandsAfterEndOfOptions(args, i, positional))
            break;
        // Query options are tried first and kept in the order typed; only what parseQueryOption
        // does not recognise is compared with the options of export itself.
        if (auto option = parseQueryOption(args, i))
            parsed.query.push_back(std::move(*option));
        else if (args[i] == "--fields")
            parsed.fields = optionValue(args, i);
        else if (args[i] == "--label-template")
            parsed.labelTemplateFile = optionValue(args, i);
        else if (args[i] == "--sqlite")
            parsed.sqlite = true;
        else if (args[i].starts_with("--"))
            throw UsageError{"unknown option \"" + args[i] + "\""};
        else
            positional.push_back(args[i]);
    }
    if (positional.size() != 2)
        throw UsageError{"expects a document and an output file"};
    if (parsed.sqlite && (parsed.fields || parsed.labelTemplateFile))
        throw UsageError{"--sqlite writes every field: it takes neither --fields nor "
                         "--label-template"};
    // Equal has_value results mean that both or neither were given, and either is refused.
    if (!parsed.sqlite && parsed.fields.has_value() == parsed.labelTemplateFile.has_value())
        throw UsageError{"expects either --fields, --label-template or --sqlite"};
    parsed.document = positional[0];
    parsed.output = positional[1];
    return parsed;
}

// The export settings of the command line; nullopt when the template file cannot be read.
std::optional<ExportSettings> exportSettings(const ExportArguments &parsed, const Document &doc,
                                             std::ostream &err)
{
    ExportSettings settings;
    if (parsed.fields) {
        for (const std::string &name : splitAtCommas(documentText(*parsed.fields, err))) {
            // An unknown name only draws a warning. It is still added, so "A,X,B" without a field
            // X passes three names on and B remains the third.
            if (findField(doc, name) == 0)
                err << "dorvane-cli: no field is named \"" << terminalText(name)
                    << "\"; it gives no value\n";
            settings.exportFields.push_back(name);
        }
        return settings;
    }
    // The file name can be dereferenced untested: without --fields and --sqlite, parsing has made
    // sure that it is there.
    const std::optional<std::string> typed = readFileBytes(*parsed.labelTemplateFile);
    if (!typed) {
        err << "dorvane-cli: cannot read the label template " << *parsed.labelTemplateFile << '\n';
        return std::nullopt;
    }
    settings.labelTemplate = labelTemplateText(documentText(*typed, err));
    return settings;
}

int exportCommand(Invocation &call)
{
    const ExportArguments parsed = parseExportArguments(call.args);
    const CommandDocument doc = openDocument(documentPath(parsed.document), call.err);
    if (!doc)
        return kExitFailed;
    // The query is applied before either export path is taken, so it narrows SQLite and text
    // exports alike.
    switch (applyQueryOptions(*doc, parsed.query, call.err)) {
    case QueryApplication::Failed: return kExitFailed;
    // Without this flag the export would not be told to keep to the records the query found. It is
    // set on the document in memory, which this command does not save.
    case QueryApplication::Applied: doc->query.saveQueryRecordsOnly = true; break;
    case QueryApplication::None: break;
    }
    if (parsed.sqlite) {
        // The file is named as given: an SQLite database has no extension of its own.
        const SqliteExportOutcome outcome =
            exportToSqlite(*doc, parsed.output, DateConventions::fromSystem());
        if (!outcome.written) {
            reportMessage(call.err, outcome.message.text);
            return kExitFailed;
        }
        call.out << outcome.message.text << '\n';
        return kExitOk;
    }
    const std::optional<ExportSettings> settings = exportSettings(parsed, *doc, call.err);
    if (!settings)
        return kExitFailed;
    // Testing fields alone is enough, since the SQLite case has returned above and the label
    // template is the one choice left.
    const ExportStyle style = parsed.fields ? ExportStyle::CommaDelimited : ExportStyle::LabelStyle;
    const ExportOutcome outcome = writeExport(*doc, asciiFileArgument(parsed.output), style,
                                              *settings, call.progress("record"));
    if (!outcome.written) {
        // A failed export must carry a message, as it is dereferenced here without a test; after a
        // successful one it may be absent.
        reportMessage(call.err, outcome.message->text);
        return kExitFailed;
    }
    // The message names the file as given, in the terminal's own encoding.
    if (outcome.message)
        call.out << outcome.message->text << '\n';
    return kExitOk;
}

// What every import does once its records are read: the notes on stderr, then the new document
// saved under its lock, or the refusal.
int finishImport(Invocation &call, Document &doc, const ImportOutcome &outcome)
{
    // Notes are printed before the status is looked at, so they also appear when the import is
    // refused.
    for (const Message &note : outcome.notes)
        reportMessage(call.err, note.text);
    if (outcome.status != ImportStatus::Imported) {
        reportMessage(call.err, outcome.message.text);
        return kExitFailed;
    }
    DocumentLock lock;
    // The order matters: if the lock is not obtained, saveDocument is not called at all.
    if (!lockDocument(doc.path, lock, call.err) || !saveDocument(doc, call.err))
        return kExitFailed;
    // Printed only after the save has succeeded, so that standard output does not announce an
    // import that was not written.
    call.out << outcome.message.text << '\n';
    return kExitOk;
}

int importCommand(Invocation &call)
{
    if (call.args.size() != 2)
        throw UsageError{"expects an ASCII file and a document"};
    const CommandDocument imported(newDocument());
    // The reference points into imported, which therefore has to live until finishImport has
    // returned.
    Document &doc = *imported;
    doc.path = documentPath(call.args[1]);
    const std::string file = asciiFileArgument(call.args[0]);
    // The messages put the file's name in upper case as Windows-1252 text, so they are given
    // that form of the UTF-8 name and turned back into UTF-8 for the terminal.
    ImportProgress progress;
    // The callback must be in place before importAsciiFile is called, since that is where the
    // records are read.
    progress.recordRead = call.progress("record");
    const ImportOutcome outcome = importAsciiFile(doc, file, progress, utf8ToCp1252(file).text);
    call.phase("saving");
    return finishImport(call, doc, outcome);
}

int importSqliteCommand(Invocation &call)
{
    if (call.args.size() != 3)
        throw UsageError{"expects an SQLite database, a table and a document"};
    Document doc = newDocument();
    doc.path = documentPath(call.args[2]);
    // Database and table names are passed as typed; the .TXT rule for ASCII files does not apply
    // to them.
    const ImportOutcome outcome =
        importSqliteFile(doc, call.args[0], call.args[1], DateConventions::fromSystem());
    return finishImport(call, doc, outcome);
}

} // namespace

std::vector<CliCommand> exchangeCommands()
{
    return {
        {"export",
         "DOC OUT (--fields FIELD[,FIELD...] | --label-template FILE | --sqlite) [QUERY-OPTIONS]",
         "writes the records to OUT (.TXT added when it has no extension), comma-delimited or in "
         "label style, or as an SQLite database (OUT as given) with a table named after the "
         "document and a view of the values as shown",
         exportCommand},
        {"import", "FILE DOC",
         "imports a comma-delimited FILE (.TXT added when it has no extension) as the new "
         "document DOC",
         importCommand},
        {"import-sqlite", "DB TABLE DOC",
         "imports TABLE of the SQLite database DB as the new document DOC, a field per column by "
         "its declared type",
         importSqliteCommand},
    };
}

} // namespace dorvane::cli
