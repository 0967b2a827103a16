/*
 * Turns query options into a filled query record and conditions, and applies them to a document.
 * parseQueryOption only collects the texts from the command line, since field names and operators
 * need an open document to be used. fillQueryRecord resolves them later, driving the same model
 * functions as the conditions dialog, and applyQueryOptions then matches the records and stores
 * the result in the document's query state.
 */
#include "QueryOptions.h"

#include "CliCommandTable.h"
#include "CliSupport.h"
#include "formats/Formats.h"
#include "query/ConditionsDialogModel.h"
#include "query/QueryMatch.h"
#include "query/QueryRecordMode.h"

#include <algorithm>
#include <ostream>

namespace dorvane::cli {
namespace {

int fieldNamed(const Document &doc, const std::string &name, std::ostream &err)
{
    const int i = findField(doc, documentText(name, err));
    if (i == 0)
        throw UsageError{"the document has no field named \"" + name + "\""};
    return i;
}

} // namespace

// Leaves i alone when it returns nullopt, so the caller can test the same argument against other
// options.
std::optional<QueryOption> parseQueryOption(const std::vector<std::string> &args, std::size_t &i)
{
    const std::string &option = args[i];
    if (option == "--where") {
        const std::string assignment = optionValue(args, i);
        // The first equals sign splits the text: "Note=a=b" gives the field "Note" and the value
        // "a=b".
        const auto equals = assignment.find('=');
        if (equals == std::string::npos)
            throw UsageError{"--where expects FIELD=VALUE, not \"" + assignment + "\""};
        // An empty value would leave the field out of the query, and with no other field
        // the command would work on every record.
        if (equals + 1 == assignment.size())
            throw UsageError{"--where " + assignment + " has no value (use --condition " +
                             assignment.substr(0, equals) + " \"Is Blank\" \"\" for empty values)"};
        return QueryOption{QueryOption::Kind::Where,
                           assignment.substr(0, equals),
                           {},
                           assignment.substr(equals + 1)};
    }
    if (option != "--condition" && option != "--or-condition")
        return std::nullopt;
    // All three values must exist, even for operators that need no string. They are taken as they
    // stand, also when they start with "--".
    if (i + 3 >= args.size())
        throw UsageError{"option " + option + " needs FIELD, OPERATOR and STRING"};
    QueryOption condition{option == "--condition" ? QueryOption::Kind::Condition
                                                  : QueryOption::Kind::OrCondition,
                          args[i + 1], args[i + 2], args[i + 3]};
    i += 3;
    return condition;
}

// Plain values are typed in at once, while conditions gather in one dialog state per field and are
// confirmed at the end. A throw or a false result can therefore leave the record partly filled.
bool fillQueryRecord(Document &doc, QueryConditions &conditions,
                     const std::vector<QueryOption> &options, std::ostream &err)
{
    std::vector<int> plainFields;
    std::vector<int> conditionFields;
    std::vector<ConditionsDialogState> dialogs;
    for (const QueryOption &option : options) {
        const int i = fieldNamed(doc, option.field, err);
        if (option.kind == QueryOption::Kind::Where) {
            plainFields.push_back(i);
            const std::string typed = documentText(option.text, err);
            // A text that was not empty on the command line can still be empty after conversion,
            // and would then leave the field out of the query.
            if (typed.empty())
                throw UsageError{"--where " + option.field + "=" + option.text +
                                 " has no value the document can hold"};
            typeQueryValue(doc, i, typed);
            continue;
        }
        const auto op = operatorFromName(option.op);
        if (!op)
            throw UsageError{
                "unknown operator \"" + option.op +
                "\" (use one of \"Equals\", "
                "\"Doesn't Equal\", \"Is Greater Than\", \"Is Less Than\", \"Contains\", "
                "\"Doesn't Contain\", \"Is Blank\", \"Is Not Blank\")"};
        // Further conditions on a field must land in the dialog already opened for it, so that
        // they fill its next row.
        auto dialog = std::find_if(dialogs.begin(), dialogs.end(),
                                   [i](const ConditionsDialogState &d) { return d.field == i; });
        if (dialog == dialogs.end()) {
            dialogs.push_back(openConditionsDialog(doc, conditions, i));
            // push_back may move the elements, so the iterator is taken afresh.
            dialog = dialogs.end() - 1;
            conditionFields.push_back(i);
        }
        // Position 0 marks an unused row. Rows are filled from the top, so the count of used ones
        // is also the index of the next free row: with one used, the new condition goes into row
        // 1.
        const auto used =
            std::count_if(dialog->operatorPositions.begin(), dialog->operatorPositions.end(),
                          [](int position) { return position != 0; });
        if (used == 3)
            throw UsageError{"field \"" + option.field + "\" has three conditions already"};
        const auto row = static_cast<int>(used);
        // Connector row - 1 joins this row to the one above, so an "Or" on the second condition
        // toggles connector 0. For a field's first condition there is nothing to join and the kind
        // makes no difference.
        if (row > 0 && option.kind == QueryOption::Kind::OrCondition)
            toggleConnector(*dialog, row - 1);
        chooseOperator(*dialog, row, positionOfOperator(*op), doc, conditions);
        editSearchText(*dialog, row, documentText(option.text, err));
    }
    // Compared after all options are read, so the clash is found whichever of the two came first.
    for (const int i : plainFields) {
        if (std::find(conditionFields.begin(), conditionFields.end(), i) != conditionFields.end())
            throw UsageError{"a field takes either --where or conditions, not both"};
    }
    // Confirms the dialogs in the order their fields first appeared. The first message stops the
    // loop, with the earlier dialogs already confirmed.
    for (ConditionsDialogState &dialog : dialogs) {
        const ConditionsOkayResult result = pressConditionsOkay(dialog, doc, conditions);
        if (result.message) {
            reportMessage(err, result.message->text);
            return false;
        }
    }
    return true;
}

QueryApplication applyQueryOptions(Document &doc, const std::vector<QueryOption> &options,
                                   std::ostream &err)
{
    if (options.empty())
        return QueryApplication::None;
    QueryConditions conditions;
    if (!fillQueryRecord(doc, conditions, options, err))
        return QueryApplication::Failed;
    const QueryMatchResult result =
        matchRecords(doc, conditions, QueryTotals{}, DateConventions::fromSystem());
    // When the query does not count as applied, the match list is left alone and the caller goes
    // on as if there were no query options.
    if (!result.applied)
        return QueryApplication::None;
    // Entry 0 is a placeholder, so matches 3 and 7 are stored as {0, 3, 7} and no match at all as
    // {0}.
    doc.query.matches = {0};
    doc.query.matches.insert(doc.query.matches.end(), result.matches.begin(), result.matches.end());
    leaveQueryRecordMode(doc);
    doc.query.applied = true;
    return QueryApplication::Applied;
}

} // namespace dorvane::cli
