/*
 * Runs the commands that query, sort, total, search and replace records and that print a query
 * history. Each handler separates options from plain words and checks how many words there are
 * before it opens anything. Wrong usage leaves as a thrown UsageError, while other failures print
 * a message and end in a failure status. Sorting and replacing go through changeDocument, whose
 * callback decides whether the file is saved; the other handlers open their file themselves. The
 * table at the end ties each command name to its handler.
 */
#include "CliCommandTable.h"
#include "CliSupport.h"
#include "QueryOptions.h"
#include "common/Charset.h"
#include "document/DocumentFile.h"
#include "files/FileSystem.h"
#include "query/QueryHistory.h"
#include "query/QueryRecordMode.h"
#include "query/QuickSum.h"
#include "query/SearchReplace.h"
#include "query/Sort.h"

#include <ostream>

namespace dorvane::cli {
namespace {

// The arguments of a command that works on "the records": its own words and options, and the
// query options among them.
struct RecordArguments
{
    std::vector<std::string> words;
    std::vector<QueryOption> query;
};

// Offers each argument first to the query options, then to ownOption, and keeps what neither takes
// as a word. ownOption must return true when it took args[i] and leave i on the last argument it
// used, because the loop then steps past it.
template<typename OwnOption>
RecordArguments splitArguments(const std::vector<std::string> &args, OwnOption ownOption)
{
    RecordArguments split;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (takeOperandsAfterEndOfOptions(args, i, split.words))
            break;
        if (auto option = parseQueryOption(args, i))
            split.query.push_back(std::move(*option));
        else if (!ownOption(args, i)) {
            // rfind from position 0 matches at the start alone, so "--bogus" is refused while "-x"
            // and "a--b" count as words.
            if (args[i].rfind("--", 0) == 0)
                throw UsageError{"unknown option \"" + args[i] + "\""};
            split.words.push_back(args[i]);
        }
    }
    return split;
}

// Turns a field name from the command line into its field number. findField answers 0 for an
// unknown name, so 0 never reaches the callers.
int fieldArgument(const Document &doc, const std::string &name, std::ostream &err)
{
    const int i = findField(doc, documentText(name, err));
    if (i == 0)
        throw UsageError{"the document has no field named \"" + name + "\""};
    return i;
}

// Entry 0 of the match list is a placeholder and is skipped: {0, 4, 9} prints 4 and 9, and {0} or
// an empty list prints nothing.
void printMatches(const Document &doc, std::ostream &out)
{
    for (std::size_t k = 1; k < doc.query.matches.size(); ++k)
        out << doc.query.matches[k] << '\n';
}

// An argument with the .DHF extension is used as it stands; any other goes through
// historyFilePath.
std::string historyFileArgument(const std::string &argument)
{
    return sameExtension(extensionOf(argument), ".DHF") ? argument : historyFilePath(argument);
}

// Empty items are kept and spaces are not trimmed: "A,,B" gives "A", "" and "B", and an empty list
// gives one empty item. An empty item from --totals is then looked up as a field name like the
// others.
std::vector<std::string> commaSeparated(const std::string &list)
{
    std::vector<std::string> items;
    std::size_t start = 0;
    while (true) {
        const auto comma = list.find(',', start);
        items.push_back(
            list.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos)
            return items;
        start = comma + 1;
    }
}

// Prepares a session with totals and history, fills in the conditions, applies the query, and then
// prints before it writes files. The opened document itself is not saved; --save-matches writes to
// a path of its own.
int queryCommand(Invocation &call)
{
    std::string totalsList;
    std::string historyFile;
    std::string saveMatches;
    const RecordArguments split = splitArguments(call.args, [&](const auto &args, std::size_t &i) {
        if (args[i] == "--totals")
            totalsList = optionValue(args, i);
        else if (args[i] == "--history")
            historyFile = historyFileArgument(optionValue(args, i));
        else if (args[i] == "--save-matches")
            saveMatches = documentPath(optionValue(args, i));
        else
            return false;
        return true;
    });
    if (split.words.size() != 1)
        throw UsageError{"expects exactly one document"};
    if (split.query.empty())
        throw UsageError{"expects at least one query option"};
    auto doc = openDocument(documentPath(split.words[0]), call.err);
    if (!doc)
        return kExitFailed;

    QuerySession session;
    if (!totalsList.empty()) {
        const auto names = commaSeparated(totalsList);
        // The count is checked before the loop below stores one field number per name into the
        // slots.
        if (names.size() > 3)
            throw UsageError{"--totals takes at most three fields"};
        SumFields fields;
        for (std::size_t k = 0; k < names.size(); ++k)
            fields.fields[k] = fieldArgument(*doc, names[k], call.err);
        setQueryTotalFields(session.totals, fields);
    }
    // A history file that does not exist yet is no error: nothing is loaded, and saveHistory later
    // writes under the name that was given.
    if (const auto existing =
            historyFile.empty() ? std::nullopt : resolveCaseInsensitive(historyFile)) {
        // The entry goes into the file that was read, whatever the letter case of its name,
        // and a file that cannot be read is never replaced by a new history.
        if (!readFileBytes(*existing)) {
            call.err << "dorvane-cli: cannot read " << *existing << '\n';
            return kExitFailed;
        }
        historyFile = *existing;
        // loadHistory gets a copy, so the totals chosen with --totals stay in the session whatever
        // it does to its argument.
        QueryTotals loadedTotals = session.totals;
        loadHistory(session.history, loadedTotals, historyFile);
    }
    // False means that the message has been printed already, so only the status is left to return.
    if (!fillQueryRecord(*doc, session.conditions, split.query, call.err))
        return kExitFailed;
    const DateConventions conventions = DateConventions::fromSystem();
    const ApplyOutcome outcome =
        applyQueryRecord(*doc, session, conventions, currentHistoryStamp(conventions));
    // A message from the query ends the command before any match is printed or any file is
    // written.
    if (outcome.message) {
        reportMessage(call.err, outcome.message->text);
        return kExitFailed;
    }
    leaveQueryRecordMode(*doc);
    doc->query.applied = outcome.applied;
    printMatches(*doc, call.out);
    // The matches are already printed at this point, so a failure here still leaves them on the
    // output. It also returns before the --save-matches document is written.
    if (!historyFile.empty() && !saveHistory(session.history, historyFile)) {
        call.err << "dorvane-cli: the history could not be written to " << historyFile << '\n';
        return kExitFailed;
    }
    if (!saveMatches.empty() && !writeDocument(*doc, saveMatches, RecordSelection::QueryMatches)) {
        reportMessage(call.err,
                      "File Error! Check To Make Sure You Have A Disk In The Specified Drive.");
        return kExitFailed;
    }
    return kExitOk;
}

// Sorts by up to three keys in the order given. Without a query the sorted document is saved; with
// one, the matches are printed instead.
int sortCommand(Invocation &call)
{
    std::vector<std::string> keys;
    SortSettings settings;
    bool descending = false;
    const RecordArguments split = splitArguments(call.args, [&](const auto &args, std::size_t &i) {
        if (args[i] == "--key")
            keys.push_back(optionValue(args, i));
        else if (args[i] == "--descending")
            descending = true;
        else if (args[i] == "--numeric")
            chooseSlowMethod(settings);
        else
            return false;
        return true;
    });
    if (split.words.size() != 1)
        throw UsageError{"expects exactly one document"};
    if (keys.empty() || keys.size() > 3)
        throw UsageError{"expects one to three --key options"};
    // Checked once all options are read, so their order does not matter. chooseDescending waits
    // until the combination is known to be allowed.
    if (descending && settings.method == SortMethod::Slow)
        throw UsageError{
            "--descending cannot be used with --numeric (the numeric/date sort is ascending only)"};
    if (descending)
        chooseDescending(settings);
    // Field names can be resolved only against an open document, so an unknown --key is reported
    // from inside this callback, before anything is sorted.
    return changeDocument(split.words[0], call.err, [&](Document &doc) {
        for (std::size_t k = 0; k < keys.size(); ++k)
            settings.keys[k] = fieldArgument(doc, keys[k], call.err);
        // The query is applied before sortDocument, so the match list exists when the sort
        // reorders it.
        const QueryApplication query = applyQueryOptions(doc, split.query, call.err);
        if (query == QueryApplication::Failed)
            return Change::Failed;
        sortDocument(doc, settings, DateConventions::fromSystem(), call.progress("record"));
        // With a query the reordered matches are printed and the file is left alone.
        if (query == QueryApplication::Applied) {
            printMatches(doc, call.out);
            return Change::Keep;
        }
        return Change::Save;
    });
}

// Adds up one to three fields. The command has no options of its own, so its callback declines
// everything and any "--" argument that is not a query option is refused.
int sumCommand(Invocation &call)
{
    const RecordArguments split =
        splitArguments(call.args, [](const auto &, std::size_t &) { return false; });
    if (split.words.size() < 2 || split.words.size() > 4)
        throw UsageError{"expects a document and one to three fields"};
    auto doc = openDocument(documentPath(split.words[0]), call.err);
    if (!doc)
        return kExitFailed;
    SumFields fields;
    // Word 0 is the document, so field word k goes into slot k - 1: "DOC Price Tax" fills slots 0
    // and 1.
    for (std::size_t k = 1; k < split.words.size(); ++k)
        fields.fields[k - 1] = fieldArgument(*doc, split.words[k], call.err);
    // Only a failure stops here; with or without matches the totals are worked out from the
    // document as it now stands.
    if (applyQueryOptions(*doc, split.query, call.err) == QueryApplication::Failed)
        return kExitFailed;
    const auto totals = quickSum(*doc, fields);
    const QuickSumTexts texts = quickSumTexts(*doc, fields, *totals);
    // Prints one line per named field and leaves unused slots out: with a document and two fields,
    // size is 3 and k runs over 0 and 1.
    for (std::size_t k = 0; k + 1 < split.words.size(); ++k)
        call.out << terminalText(trimSpaces(field(*doc, fields.fields[k]).name)) << '\t'
                 << terminalText(texts.totals[k]) << '\n';
    call.out << texts.grandTotalLabel << '\t' << terminalText(texts.grandTotal) << '\n';
    return kExitOk;
}

// The settings of search and replace from their options; words are left for the caller.
struct ScanArguments
{
    std::vector<std::string> words;
    SearchSettings settings;
    std::string fieldName;
};

// Query options are not accepted here, so --where is refused as unknown. Repeating --field keeps
// the last name.
ScanArguments scanArguments(const std::vector<std::string> &args)
{
    ScanArguments scan;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (takeOperandsAfterEndOfOptions(args, i, scan.words))
            break;
        if (args[i] == "--field")
            scan.fieldName = optionValue(args, i);
        else if (args[i] == "--whole-word")
            scan.settings.wholeWord = true;
        else if (args[i] == "--match-case")
            scan.settings.matchCase = true;
        else if (args[i].rfind("--", 0) == 0)
            throw UsageError{"unknown option \"" + args[i] + "\""};
        else
            scan.words.push_back(args[i]);
    }
    // Without a --field name, or with an empty one, the scan covers all fields.
    scan.settings.allFields = scan.fieldName.empty();
    return scan;
}

// Prints one line per occurrence, then the closing message of the scan. Finding nothing is not
// treated as a failure: the status is still kExitOk.
int searchCommand(Invocation &call)
{
    ScanArguments scan = scanArguments(call.args);
    if (scan.words.size() != 2)
        throw UsageError{"expects a document and the text to search for"};
    auto doc = openDocument(documentPath(scan.words[0]), call.err);
    if (!doc)
        return kExitFailed;
    // Without --field the scan is given field 1 as its current field.
    const int current = scan.fieldName.empty() ? 1 : fieldArgument(*doc, scan.fieldName, call.err);
    if (!acceptSearchSettings(scan.settings, documentText(scan.words[1], call.err), ""))
        throw UsageError{"the text to search for is empty"};
    // The callback answers Continue each time, so it never ends the scan itself.
    const ScanResult result = runSearch(*doc, scan.settings, current, [&](const Occurrence &o) {
        call.out << o.record << '\t' << terminalText(trimSpaces(field(*doc, o.field).name)) << '\n';
        return SearchAnswer::Continue;
    });
    call.out << terminalText(result.message.text) << '\n';
    return kExitOk;
}

// Replaces without asking. Word 0 is the document, word 1 the text to find and word 2 its
// replacement, which may be empty.
int replaceCommand(Invocation &call)
{
    ScanArguments scan = scanArguments(call.args);
    if (scan.words.size() != 3)
        throw UsageError{"expects a document, the text to search for and its replacement"};
    return changeDocument(scan.words[0], call.err, [&](Document &doc) {
        const int current =
            scan.fieldName.empty() ? 1 : fieldArgument(doc, scan.fieldName, call.err);
        if (!acceptSearchSettings(scan.settings, documentText(scan.words[1], call.err),
                                  storedText(scan.words[2])))
            throw UsageError{"the text to search for is empty"};
        // Set before the run because no callback is passed that could answer for single
        // occurrences.
        scan.settings.replaceAll = true;
        const ScanResult result = runReplace(doc, scan.settings, current, {});
        call.out << terminalText(result.message.text) << '\n';
        // The document's own changed flag decides, so a run that leaves it unset does not rewrite
        // the file.
        return doc.changed ? Change::Save : Change::Keep;
    });
}

// Collects the grand total formats in the history object first and then loads the file into that
// same object, whose view is printed.
int historyCommand(Invocation &call)
{
    std::vector<std::string> files;
    QueryHistory history;
    for (std::size_t i = 0; i < call.args.size(); ++i) {
        if (takeOperandsAfterEndOfOptions(call.args, i, files))
            break;
        if (call.args[i] == "--grand-format") {
            // The last value must be a valid index: for "FILE --grand-format 1 2", i is 1 and
            // there are 4 arguments, so 1 + 3 >= 4 is refused.
            if (i + 3 >= call.args.size())
                throw UsageError{"--grand-format needs K, STYLE and DIGITS"};
            const int k = integerArgument(call.args[i + 1], "K");
            const int style = integerArgument(call.args[i + 2], "STYLE");
            const int digits = integerArgument(call.args[i + 3], "DIGITS");
            if (k < 1 || k > 3 || style < 1 || style > 4 || digits > 10)
                throw UsageError{"--grand-format takes K 1..3, STYLE 1..4 and DIGITS 0..10"};
            // K counts from 1: "--grand-format 2 3 4" stores style 3 and 4 digits in formats[1].
            // Giving the same K again overwrites the earlier choice.
            history.formats[static_cast<std::size_t>(k - 1)] = {style, digits};
            // Skips the three values; the loop's own increment then moves to the next argument.
            i += 3;
        } else if (call.args[i].rfind("--", 0) == 0) {
            throw UsageError{"unknown option \"" + call.args[i] + "\""};
        } else {
            files.push_back(call.args[i]);
        }
    }
    if (files.empty())
        throw UsageError{"expects a history file"};
    if (files.size() > 1)
        throw UsageError{"unexpected argument \"" + files[1] + "\""};
    const std::string file = historyFileArgument(files[0]);
    const auto resolved = resolveCaseInsensitive(file);
    // A missing file and an unreadable one give the same message, with the name before its letter
    // case was resolved.
    if (!resolved || !readFileBytes(*resolved)) {
        call.err << "dorvane-cli: cannot read " << file << '\n';
        return kExitFailed;
    }
    QueryTotals totals;
    const HistoryView view = loadHistory(history, totals, *resolved);
    call.out << terminalText(withLineFeeds(view.logText)) << '\n';
    return kExitOk;
}

} // namespace

std::vector<CliCommand> queryCommands()
{
    return {
        {"query",
         "DOC QUERY-OPTIONS [--totals FIELD[,FIELD[,FIELD]]] [--history FILE] [--save-matches "
         "NEWDOC]",
         "applies a query and prints the matching record numbers; can log it in a history file",
         queryCommand},
        {"sort",
         "DOC --key FIELD [--key FIELD [--key FIELD]] [--descending] [--numeric] [QUERY-OPTIONS]",
         "sorts and saves the records, or prints the sorted matches of a query", sortCommand},
        {"sum", "DOC FIELD [FIELD [FIELD]] [QUERY-OPTIONS]",
         "prints the totals of up to three fields over the records or the matches", sumCommand},
        {"search", "DOC TEXT [--field FIELD] [--whole-word] [--match-case]",
         "prints every occurrence of a text (record number and field)", searchCommand},
        {"replace", "DOC TEXT REPLACEMENT [--field FIELD] [--whole-word] [--match-case]",
         "replaces every occurrence of a text and saves", replaceCommand},
        {"history", "FILE [--grand-format K STYLE DIGITS]...",
         "prints a query history file with its summary", historyCommand},
    };
}

} // namespace dorvane::cli
