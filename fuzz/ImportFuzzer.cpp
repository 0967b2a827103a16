// Feeds arbitrary bytes to the ASCII import. Whatever the bytes, the document must satisfy its
// invariants; and exporting every field and importing that file again must give the same
// values, unless the exported Windows-1252 bytes happen to read as UTF-8 characters.
#include "common/Charset.h"
#include "exchange/AsciiExport.h"
#include "exchange/AsciiImport.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

std::vector<std::string> fieldNames(const dorvane::Document &doc)
{
    std::vector<std::string> names;
    for (const auto &def : doc.fields)
        names.push_back(def.name);
    return names;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    dorvane::Document doc = dorvane::newDocument();
    const dorvane::ImportOutcome outcome = dorvane::importAsciiBytes(doc, bytes, "fuzz.TXT");
    if (!dorvane::invariantViolation(doc).empty())
        std::abort();
    if (outcome.status != dorvane::ImportStatus::Imported)
        return 0;
    // As an export file holds it: the reserved letters as themselves.
    const std::string exported =
        dorvane::unescapeLetters(dorvane::commaDelimitedBytes(doc, fieldNames(doc)));
    // Some UTF-8 sequence in the export: the import would convert or report it.
    if (dorvane::unescapeLetters(dorvane::utf8ToCp1252(exported).text).size() != exported.size())
        return 0;
    dorvane::Document again = dorvane::newDocument();
    const dorvane::ImportOutcome reread = dorvane::importAsciiBytes(again, exported, "again.TXT");
    if (reread.status != dorvane::ImportStatus::Imported || !reread.notes.empty() ||
        again.records != doc.records || again.fields != doc.fields)
        std::abort();
    return 0;
}
