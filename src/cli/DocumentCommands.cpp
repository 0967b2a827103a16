#include "CliSupport.h"
#include "CommandTable.h"
#include "document/Charset.h"
#include "document/DocumentFile.h"
#include "formats/NumberText.h"

#include <array>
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

// The terminal form of every byte of a value: escaped where it would break the line, UTF-8
// for Windows-1252 letters. Made once, it keeps "show" as quick as reading the document.
class ShownText
{
public:
    ShownText()
    {
        for (int c = 0; c < 256; ++c) {
            const char byte = static_cast<char>(c);
            m_forms[static_cast<std::size_t>(c)] = terminalText(escapedValue({&byte, 1}));
        }
    }

    void append(std::string &out, std::string_view value) const
    {
        for (const char c : value) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte >= 0x20 && byte < 0x80 && c != '\\')
                out += c;
            else
                out += m_forms[byte];
        }
    }

private:
    std::array<std::string, 256> m_forms;
};

// One line of "show": the record number and the record's first n values, tab-separated (values
// the record lacks are empty).
void appendShownRecord(std::string &out, int r, std::string_view record, int n,
                       const ShownText &shown)
{
    out += std::to_string(r);
    std::size_t start = 0;
    for (int i = 1; i <= n; ++i) {
        out += '\t';
        if (start >= record.size())
            continue;
        std::size_t end = record.find(FIELD_SEP, start);
        if (end == std::string_view::npos)
            end = record.size();
        shown.append(out, record.substr(start, end - start));
        start = end + 1;
    }
    out += '\n';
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
    std::string document;
    int only = -1;
    for (std::size_t i = 0; i < call.args.size(); ++i) {
        if (call.args[i] == "--record")
            only = integerArgument(optionValue(call.args, i), "--record");
        else if (document.empty())
            document = call.args[i];
        else
            throw UsageError{"unexpected argument \"" + call.args[i] + "\""};
    }
    if (document.empty())
        throw UsageError{"expects a document"};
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
    const ShownText shown;
    std::string lines;
    constexpr std::size_t kWriteSize = 1 << 16;
    lines.reserve(2 * kWriteSize);
    for (int r = first; r <= last; ++r) {
        appendShownRecord(lines, r, doc->records[static_cast<std::size_t>(r)], fieldCount(*doc),
                          shown);
        if (lines.size() >= kWriteSize) {
            call.out.write(lines.data(), static_cast<std::streamsize>(lines.size()));
            lines.clear();
        }
    }
    call.out.write(lines.data(), static_cast<std::streamsize>(lines.size()));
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
