#include "CliSupport.h"
#include "CommandTable.h"
#include "document/Charset.h"
#include "document/DocumentFile.h"
#include "formats/NumberText.h"

#include <ostream>

namespace dorvane::cli {
namespace {

std::string singleDocumentArgument(const Invocation &call)
{
    if (call.args.size() != 1)
        throw UsageError{"expects exactly one document"};
    return documentPath(call.args[0]);
}

int newCommand(Invocation &call)
{
    Document doc = newDocument();
    doc.path = singleDocumentArgument(call);
    return saveDocument(doc, call.err) ? kExitOk : kExitFailed;
}

// Escapes a value so that one record stays on one line.
std::string escapedValue(std::string_view value)
{
    std::string out;
    for (const char c : value) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        default: out += c;
        }
    }
    return out;
}

int infoCommand(Invocation &call)
{
    const auto doc = openDocument(singleDocumentArgument(call), call.err);
    if (!doc)
        return kExitFailed;
    auto &out = call.out;
    out << "Description: " << terminalText(doc->description) << '\n';
    out << "Records: " << recordCount(*doc) << '\n';
    for (int i = 1; i <= fieldCount(*doc); ++i) {
        const FieldDef &def = field(*doc, i);
        out << i << '\t' << terminalText(trimSpaces(def.name)) << '\t' << typeWord(def.type) << '\t'
            << def.format << '\t' << def.digits << '\t' << def.incrementStart << '\t'
            << def.tabOrder << '\n';
        if (def.type == FieldType::Formula && !def.formula.empty())
            out << '\t' << terminalText(escapedValue(def.formula)) << '\n';
    }
    return kExitOk;
}

int showCommand(Invocation &call)
{
    std::vector<std::string> words;
    int only = -1;
    for (std::size_t i = 0; i < call.args.size(); ++i) {
        if (takeOperandsAfterEndOfOptions(call.args, i, words))
            break;
        if (call.args[i] == "--record")
            only = integerArgument(optionValue(call.args, i), "--record");
        else
            words.push_back(call.args[i]);
    }
    if (words.empty())
        throw UsageError{"expects a document"};
    if (words.size() > 1)
        throw UsageError{"unexpected argument \"" + words[1] + "\""};
    const std::string &document = words[0];
    const auto doc = openDocument(documentPath(document), call.err);
    if (!doc)
        return kExitFailed;
    if (only > recordCount(*doc)) {
        call.err << "dorvane-cli: record " << only << " does not exist (the document has "
                 << recordCount(*doc) << " records)\n";
        return kExitFailed;
    }
    const int first = only >= 0 ? only : 1;
    const int last = only >= 0 ? only : recordCount(*doc);
    for (int r = first; r <= last; ++r) {
        call.out << r;
        for (int i = 1; i <= fieldCount(*doc); ++i)
            call.out << '\t' << terminalText(escapedValue(value(*doc, r, i)));
        call.out << '\n';
    }
    return kExitOk;
}

} // namespace

std::vector<Command> documentCommands()
{
    return {
        {"new", "DOC", "writes a new document of one Character field and one empty record",
         newCommand},
        {"info", "DOC", "prints the description, the record count and the field definitions",
         infoCommand},
        {"show", "DOC [--record N]", "prints the data records, one line each, values tab-separated",
         showCommand},
    };
}

} // namespace dorvane::cli
