/*
 * Changes the fields, list choices and records of an existing document, following the steps the
 * interactive dialogs and data mode take. Each command runs its edits in a callback given to
 * changeDocument and answers Change::Save or Change::Failed; some pass a second callback that
 * prints the result. Field settings go through parseSettings and applySettings, record values
 * through parseAssignments and enterValues. Lookups of fields and records report their own error
 * and return 0, which is free as a failure value because both are numbered from 1.
 */
#include "CliCommandTable.h"
#include "CliSupport.h"
#include "common/Charset.h"
#include "editing/RecordEditing.h"
#include "fields/AddField.h"
#include "fields/FieldDefinition.h"
#include "fields/FormulaEvaluation.h"
#include "fields/ListEditor.h"
#include "fields/NumericSettings.h"
#include "formats/NumberText.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <optional>
#include <ostream>

namespace dorvane::cli {
namespace {

// Settings of add-field and field, as the field description dialog and the Field Format
// items with the digits dialog take them.
struct FieldSettings
{
    // An option that was not given stays nullopt and leaves that setting of the field as it is. An
    // empty --name or --formula is therefore different from none.
    std::optional<std::string> name;
    std::optional<std::string> type;
    std::optional<std::string> formula;
    std::optional<int> format;
    std::optional<int> digits;
    std::optional<std::int32_t> start;
    std::optional<int> tab;
};

// Accepts negative numbers. The whole text has to be used up, so "12x" is refused, as are an empty
// text, "+5" and a number beyond 32 bits, for which from_chars reports an error.
std::int32_t signedArgument(std::string_view text, std::string_view what)
{
    std::int32_t value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size())
        throw UsageError{std::string(what) + " must be a whole number, not \"" + std::string(text) +
                         "\""};
    return value;
}

// Parses the settings options; the remaining arguments are returned in order.
std::vector<std::string> parseSettings(const std::vector<std::string> &args,
                                       FieldSettings &settings)
{
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (takeOperandsAfterEndOfOptions(args, i, rest))
            break;
        const std::string &arg = args[i];
        if (arg == "--name")
            settings.name = optionValue(args, i);
        else if (arg == "--type")
            settings.type = optionValue(args, i);
        else if (arg == "--formula")
            settings.formula = optionValue(args, i);
        else if (arg == "--format")
            settings.format = integerArgument(optionValue(args, i), "--format");
        else if (arg == "--digits")
            settings.digits = integerArgument(optionValue(args, i), "--digits");
        else if (arg == "--start")
            settings.start = signedArgument(optionValue(args, i), "--start");
        else if (arg == "--tab")
            settings.tab = integerArgument(optionValue(args, i), "--tab");
        else if (arg.starts_with("--"))
            throw UsageError{"unknown option " + arg};
        else
            rest.push_back(arg);
    }
    // These ranges do not depend on the document, so they are checked before it is opened. The
    // range of --tab depends on the number of fields and is checked in applySettings.
    if (settings.format && (*settings.format < 1 || *settings.format > 5))
        throw UsageError{"--format must be 1..5"};
    if (settings.digits && *settings.digits > 10)
        throw UsageError{"--digits must be 0..10"};
    return rest;
}

// Line breaks given as newlines become the CR LF pairs the document keeps.
std::string withCrLf(std::string_view text)
{
    std::string out;
    for (std::size_t k = 0; k < text.size(); ++k) {
        // The test looks at the input, not at the output: "a\nb" becomes "a\r\nb", an existing CR
        // LF stays as it is, and two newlines in a row become two pairs. A CR on its own is left
        // alone.
        if (text[k] == '\n' && (k == 0 || text[k - 1] != '\r'))
            out += '\r';
        out += text[k];
    }
    return out;
}

void reportAll(std::ostream &err, const std::vector<Message> &messages)
{
    for (const auto &message : messages)
        reportMessage(err, message.text);
}

// Runs a command that may ask questions, answering every question with OK.
Outcome answeringOk(const std::function<Outcome(const std::vector<MessageAnswer> &)> &step)
{
    // The step is run from its start each time with one more OK: first with no answers, then with
    // one, then two. A step must therefore be repeatable for as long as it returns Ask.
    std::vector<MessageAnswer> answers;
    while (true) {
        Outcome outcome = step(answers);
        // The bound ends the loop for a step that keeps asking. After the tenth call, made with
        // nine answers, the Ask outcome itself is returned to the caller.
        if (outcome.status != Outcome::Status::Ask || answers.size() > 8)
            return outcome;
        answers.push_back(MessageAnswer::Ok);
    }
}

// Returns the field's number, or 0 once the error has been written, so callers just stop on 0.
int fieldArgument(const Document &doc, std::string_view name, std::ostream &err)
{
    const std::string text = documentText(name, err);
    const int i = findField(doc, text);
    if (i == 0)
        err << "dorvane-cli: the document has no field \"" << terminalText(text) << "\"\n";
    return i;
}

// Works in two stages: the description is edited in dialog and put into the document by
// okayFieldDescription, then the format and digits are set on the field directly. A false return
// means the reason has been reported where there was one; callers answer it with Change::Failed,
// also when the first stage had already gone through.
bool applySettings(Document &doc, int i, const FieldSettings &settings, std::ostream &err)
{
    FieldDescription dialog = openFieldDescription(doc, i);
    if (settings.name)
        dialog.name = storedText(*settings.name);
    if (settings.type) {
        const auto type = fieldTypeFromWord(*settings.type);
        if (!type)
            throw UsageError{"unknown type \"" + *settings.type + "\""};
        // The type is chosen before the formula is looked at, because the formula test reads
        // dialog.type. That is what makes "--type Formula --formula TEXT" work in one command.
        if (auto refusal = chooseFieldType(doc, dialog, *type)) {
            reportMessage(err, refusal->text);
            return false;
        }
    }
    if (settings.formula) {
        if (dialog.type != FieldType::Formula)
            throw UsageError{"--formula needs a Formula field"};
        dialog.formula = withCrLf(storedText(*settings.formula));
    }
    if (settings.tab) {
        if (*settings.tab < 1 || *settings.tab > fieldCount(doc))
            throw UsageError{"--tab must be 1.." + std::to_string(fieldCount(doc))};
        // The dialog holds the tab order as text, the way it would be typed, hence the conversion
        // back from the number.
        dialog.tabText = integerToText(*settings.tab);
    }
    const Outcome outcome = answeringOk(
        [&](const auto &answers) { return okayFieldDescription(doc, dialog, answers); });
    reportAll(err, outcome.messages);
    if (!outcome.isDone())
        return false;

    // Without any format option the field's present format is not chosen again.
    if (!settings.format && !settings.digits && !settings.start)
        return true;
    // The type is read from the document, not from the settings, so a type changed by --type above
    // already counts here.
    if (!hasFieldFormats(field(doc, i).type))
        throw UsageError{"--format, --digits and --start need a Numeric, Formula, Date or "
                         "Picture field"};
    // When only --digits or --start is given, the current format is chosen once more to learn
    // which digits dialogs belong to it.
    const int k = settings.format.value_or(field(doc, i).format);
    const FormatChoice choice = chooseFieldFormat(doc, i, k);
    if (choice.refusal) {
        reportMessage(err, choice.refusal->text);
        return false;
    }
    // An option that no digits dialog of the chosen style asks for would be dropped silently.
    const auto asks = [&](DigitsMode mode) {
        return std::find(choice.dialogs.begin(), choice.dialogs.end(), mode) !=
               choice.dialogs.end();
    };
    if (settings.digits && !asks(DigitsMode::Decimals) && !asks(DigitsMode::Zeros))
        throw UsageError{"--digits needs format 2, 3, 4 or 5 of a Numeric or Formula field"};
    if (settings.start && !asks(DigitsMode::Start))
        throw UsageError{"--start needs format 5 (Incremental) of a Numeric field"};
    for (const DigitsMode mode : choice.dialogs) {
        // Each dialog is opened on the field's current values, including those an earlier round
        // has just applied. A dialog whose option was not given is thus applied with the values it
        // opened with.
        DigitsChoice digits =
            openDigitsDialog(mode, field(doc, i).digits, field(doc, i).incrementStart);
        if (mode == DigitsMode::Start && settings.start)
            digits.incrementText = std::to_string(*settings.start);
        else if (mode != DigitsMode::Start && settings.digits)
            digits.selected = *settings.digits;
        applyDigitsDialog(doc, i, digits);
    }
    return true;
}

int addFieldCommand(Invocation &call)
{
    FieldSettings settings;
    const auto rest = parseSettings(call.args, settings);
    if (rest.size() != 1)
        throw UsageError{"expects exactly one document"};
    // Shared by the two callbacks below: the first stores the number of the new field, the second
    // prints it.
    int i = 0;
    return changeDocument(
        rest[0], call.err,
        [&](Document &doc) {
            // Passing the present field count puts the new field after the last one. A return of 0
            // means that the document is full.
            i = addField(doc, fieldCount(doc));
            if (i == 0) {
                call.err << "dorvane-cli: the document already has 50 fields\n";
                return Change::Failed;
            }
            return applySettings(doc, i, settings, call.err) ? Change::Save : Change::Failed;
        },
        [&](const Document &) { call.out << i << '\n'; });
}

int fieldCommand(Invocation &call)
{
    FieldSettings settings;
    const auto rest = parseSettings(call.args, settings);
    if (rest.size() != 2)
        throw UsageError{"expects a document and a field"};
    return changeDocument(rest[0], call.err, [&](Document &doc) {
        const int i = fieldArgument(doc, rest[1], call.err);
        if (i == 0 || !applySettings(doc, i, settings, call.err))
            return Change::Failed;
        return Change::Save;
    });
}

int deleteFieldCommand(Invocation &call)
{
    if (call.args.size() != 2)
        throw UsageError{"expects a document and a field"};
    return changeDocument(call.args[0], call.err, [&](Document &doc) {
        const int i = fieldArgument(doc, call.args[1], call.err);
        if (i == 0)
            return Change::Failed;
        // deleteField takes the current field besides the one to delete. Both are the same here,
        // and the value is not used afterwards.
        int current = i;
        const Outcome outcome =
            answeringOk([&](const auto &answers) { return deleteField(doc, i, current, answers); });
        // A beep comes without a text of its own here, so the reason is written by the command.
        if (outcome.status == Outcome::Status::Beep) {
            call.err << "dorvane-cli: the only field of a document cannot be deleted\n";
            return Change::Failed;
        }
        return outcome.isDone() ? Change::Save : Change::Failed;
    });
}

int choicesCommand(Invocation &call)
{
    std::vector<std::string> positional;
    // Additions and deletions share one list to keep their order: "--delete A --add A" first
    // removes A and then adds it again.
    std::vector<std::pair<bool, std::string>> edits; // true: add
    for (std::size_t k = 0; k < call.args.size(); ++k) {
        if (takeOperandsAfterEndOfOptions(call.args, k, positional))
            break;
        if (call.args[k] == "--add")
            edits.emplace_back(true, optionValue(call.args, k));
        else if (call.args[k] == "--delete")
            edits.emplace_back(false, optionValue(call.args, k));
        else if (call.args[k].starts_with("--"))
            throw UsageError{"unknown option " + call.args[k]};
        else
            positional.push_back(call.args[k]);
    }
    if (positional.size() != 2)
        throw UsageError{"expects a document and a field"};
    int i = 0;
    return changeDocument(
        positional[0], call.err,
        [&](Document &doc) {
            i = fieldArgument(doc, positional[1], call.err);
            if (i == 0)
                return Change::Failed;
            if (field(doc, i).type != FieldType::List) {
                call.err << "dorvane-cli: \"" << positional[1] << "\" is not a List field\n";
                return Change::Failed;
            }
            // The edits are made through the editor, and close is reached only when all of them
            // have succeeded. A refused edit leaves by Change::Failed without it. With no edits at
            // all, the list is closed and printed as it stands.
            ListEditor editor(doc, i, doc.currentRecord);
            for (const auto &[adding, utf8] : edits) {
                const std::string text = storedText(utf8);
                if (adding) {
                    if (!editor.add(text)) {
                        call.err << "dorvane-cli: a blank choice is added as <<blank>>\n";
                        return Change::Failed;
                    }
                    continue;
                }
                // The items are fetched anew for each deletion, since earlier edits may have
                // changed them. The match is exact, including case, and the first equal choice is
                // taken.
                const auto &items = editor.items();
                const auto it = std::find(items.begin(), items.end(), text);
                if (it == items.end()) {
                    call.err << "dorvane-cli: the list has no choice \"" << utf8 << "\"\n";
                    return Change::Failed;
                }
                // The distance from the beginning is the zero-based position in the list.
                editor.select(static_cast<int>(it - items.begin()));
                editor.deleteSelected();
            }
            editor.close(doc);
            return Change::Save;
        },
        [&](const Document &doc) {
            for (const auto &choice : field(doc, i).choices)
                call.out << terminalText(choice) << '\n';
        });
}

// The field is kept by number, already looked up, and the value still in the form it was typed in.
struct Assignment
{
    int field = 0;
    std::string value;
};

// Resolves every FIELD=VALUE from position from onwards before any value is entered, so a misspelt
// field is found before a record is added or changed. A malformed argument throws; an unknown
// field gives nullopt after its message has been written.
std::optional<std::vector<Assignment>> parseAssignments(const Document &doc,
                                                        const std::vector<std::string> &args,
                                                        std::size_t from, std::ostream &err)
{
    std::vector<Assignment> assignments;
    for (std::size_t k = from; k < args.size(); ++k) {
        if (args[k] == "--")
            continue; // the end of the options; these commands have none
        // The first equals sign divides the argument: "Note=a=b" sets Note to "a=b", and "Note="
        // gives an empty value. A field name that itself contains an equals sign cannot be
        // addressed.
        const auto equals = args[k].find('=');
        if (equals == std::string::npos)
            throw UsageError{"expects FIELD=VALUE, not \"" + args[k] + "\""};
        const int i = fieldArgument(doc, std::string_view(args[k]).substr(0, equals), err);
        if (i == 0)
            return std::nullopt;
        assignments.push_back({i, args[k].substr(equals + 1)});
    }
    return assignments;
}

// A value given on the command line entered into field i of record r as data mode would take
// it: typed and the field left, picked from the list, or chosen as picture or sound.
bool enterValue(Document &doc, int r, const Assignment &assignment, const EditContext &context,
                std::ostream &err)
{
    const int i = assignment.field;
    const FieldDef &def = field(doc, i);
    // Converted before the type is looked at, so list choices are compared in stored form and line
    // breaks are already CR LF when a data list is split.
    const std::string text = withCrLf(storedText(assignment.value));
    switch (def.type) {
    case FieldType::Formula:
        err << "dorvane-cli: \"" << terminalText(trimSpaces(def.name))
            << "\" is a Formula field; its value is calculated\n";
        return false;
    case FieldType::List:
        // Only an exact, existing choice is accepted; new ones are added with the choices command.
        if (std::find(def.choices.begin(), def.choices.end(), text) == def.choices.end()) {
            err << "dorvane-cli: \"" << terminalText(text) << "\" is not a choice of \""
                << terminalText(trimSpaces(def.name)) << "\"\n";
            return false;
        }
        pickListChoice(doc, r, i, text);
        break;
    case FieldType::DataList: {
        std::vector<std::string> items;
        std::size_t start = 0;
        // Splits at CR LF: "a\r\nb" gives "a" and "b", "a\r\n" gives "a" and an empty item, and an
        // empty text gives no items at all.
        while (!text.empty() && start <= text.size()) {
            const auto cr = text.find("\r\n", start);
            items.push_back(
                text.substr(start, cr == std::string::npos ? std::string::npos : cr - start));
            if (cr == std::string::npos)
                break;
            start = cr + 2;
        }
        setValue(doc, r, i, dataListValue(items));
        // This case and the picture case write with setValue directly and mark the document as
        // changed themselves.
        doc.changed = true;
        break;
    }
    case FieldType::Picture:
        // An empty text clears the value. Otherwise the new text is combined with the value
        // already there, which is why that is read first.
        setValue(doc, r, i,
                 text.empty() ? std::string() : combinePictureValue(value(doc, r, i), text));
        doc.changed = true;
        break;
    default: {
        storeTypedValue(doc, r, i, text);
        // A message from leaving the field is reported but does not fail the command. This case
        // returns here, so the recalculation after the switch serves the list, data list and
        // picture cases.
        const LeftField left = leaveField(doc, r, i, true, context);
        if (left.message)
            reportMessage(err, left.message->text);
        return true;
    }
    }
    // Formula fields of the record may depend on the value just entered; without formulas there is
    // nothing to recalculate.
    if (formulaCount(doc) > 0)
        recalculate(doc, r, context.conventions);
    return true;
}

bool enterValues(Document &doc, int r, const std::vector<Assignment> &assignments,
                 std::ostream &err)
{
    // The conventions and today's date are taken once, so all assignments of one command are
    // entered under the same ones.
    const DateConventions conventions = DateConventions::fromSystem();
    const EditContext context{conventions, today()};
    showRecord(doc, r, conventions);
    // Values are entered in the order given, so a later one meets the record as the earlier ones
    // left it. The first failure stops the loop; the values before it are already in the document
    // in memory, and the callers answer with Change::Failed.
    for (const auto &assignment : assignments) {
        if (!enterValue(doc, r, assignment, context, err))
            return false;
    }
    return true;
}

int addRecordCommand(Invocation &call)
{
    if (call.args.empty())
        throw UsageError{"expects a document"};
    int r = 0;
    return changeDocument(
        call.args[0], call.err,
        [&](Document &doc) {
            // The assignments are resolved before addRecord runs, so an unknown field name ends
            // the command with no record added.
            const auto assignments = parseAssignments(doc, call.args, 1, call.err);
            if (!assignments)
                return Change::Failed;
            const Outcome outcome = addRecord(doc);
            reportAll(call.err, outcome.messages);
            if (!outcome.isDone())
                return Change::Failed;
            // addRecord leaves the new record as the current one, and its number is read from
            // there, both for entering the values and for printing.
            r = doc.currentRecord;
            return enterValues(doc, r, *assignments, call.err) ? Change::Save : Change::Failed;
        },
        [&](const Document &) { call.out << r << '\n'; });
}

// Accepts 1 up to recordCount and returns the number itself. Record 0 is refused like any number
// past the end, which keeps 0 free to mean failure.
int recordArgument(const Document &doc, std::string_view text, std::ostream &err)
{
    const int r = integerArgument(text, "RECORD");
    if (r < 1 || r > recordCount(doc)) {
        err << "dorvane-cli: record " << r << " does not exist (the document has "
            << recordCount(doc) << " records)\n";
        return 0;
    }
    return r;
}

int setCommand(Invocation &call)
{
    if (call.args.size() < 2)
        throw UsageError{"expects a document, a record and FIELD=VALUE"};
    return changeDocument(call.args[0], call.err, [&](Document &doc) {
        const int r = recordArgument(doc, call.args[1], call.err);
        if (r == 0)
            return Change::Failed;
        const auto assignments = parseAssignments(doc, call.args, 2, call.err);
        if (!assignments)
            return Change::Failed;
        // The record is made current before its values are entered, matching the state addRecord
        // leaves behind in the add-record command.
        doc.currentRecord = r;
        return enterValues(doc, r, *assignments, call.err) ? Change::Save : Change::Failed;
    });
}

int deleteRecordCommand(Invocation &call)
{
    if (call.args.size() != 2)
        throw UsageError{"expects a document and a record"};
    return changeDocument(call.args[0], call.err, [&](Document &doc) {
        const int r = recordArgument(doc, call.args[1], call.err);
        if (r == 0)
            return Change::Failed;
        // deleteRecord is given no record number, so the record to delete has to be made the
        // current one first.
        doc.currentRecord = r;
        const Outcome outcome =
            answeringOk([&](const auto &answers) { return deleteRecord(doc, answers); });
        reportAll(call.err, outcome.messages);
        return outcome.isDone() ? Change::Save : Change::Failed;
    });
}

int recalcCommand(Invocation &call)
{
    if (call.args.size() != 1)
        throw UsageError{"expects exactly one document"};
    return changeDocument(call.args[0], call.err, [&](Document &doc) {
        const DateConventions conventions = DateConventions::fromSystem();
        // Stays empty when call.progress gives no callback, and is passed on empty in that case.
        std::function<void(int)> recordDone;
        if (const ProgressCallback progress = call.progress("record")) {
            const int total = recordCount(doc);
            // Captured by copy, because progress exists only inside the if statement while
            // recordDone is called later, from recalculateAll. The total is counted once
            // beforehand.
            recordDone = [progress, total](int record) { progress(record, total); };
        }
        recalculateAll(doc, conventions, recordDone);
        call.phase("saving");
        return Change::Save;
    });
}

constexpr std::string_view kSettingsUsage =
    "[--name NAME] [--type TYPE] [--format K] [--digits N] [--start S] [--formula TEXT] [--tab N]";

} // namespace

std::vector<CliCommand> fieldCommands()
{
    // Static, so that the joined texts outlive this function and a table entry that refers to them
    // stays valid after the return.
    static const std::string addFieldUsage = "DOC " + std::string(kSettingsUsage);
    static const std::string fieldUsage = "DOC FIELD " + std::string(kSettingsUsage);
    return {
        {"add-field", addFieldUsage, "adds a field with the given settings; prints its number",
         addFieldCommand},
        {"field", fieldUsage, "changes the settings of a field", fieldCommand},
        {"delete-field", "DOC FIELD", "deletes a field and its values", deleteFieldCommand},
        {"choices", "DOC FIELD [--add TEXT]... [--delete TEXT]...",
         "edits the choices of a List field; prints them", choicesCommand},
        {"add-record", "DOC [FIELD=VALUE]...",
         "adds a record with the given values; prints its number", addRecordCommand},
        {"set", "DOC RECORD FIELD=VALUE...", "enters values into a record", setCommand},
        {"delete-record", "DOC RECORD", "deletes a record", deleteRecordCommand},
        {"recalc", "DOC", "recalculates the Formula fields of every record", recalcCommand},
    };
}

} // namespace dorvane::cli
