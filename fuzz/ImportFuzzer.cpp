// Feeds arbitrary bytes to the ASCII import. Whatever the bytes, the document must satisfy its
// invariants; and when the imported values can be written back unambiguously (no double quote
// in a value, a comma within the first 30 bytes), exporting every field and importing that
// file again must give the same values.
#include "document/Charset.h"
#include "exchange/AsciiExport.h"
#include "exchange/AsciiImport.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

bool anyValueHoldsQuote(const dorvane::Document &doc)
{
    return std::any_of(doc.records.begin(), doc.records.end(), [](const std::string &record) {
        return record.find('"') != std::string::npos;
    });
}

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
    if (anyValueHoldsQuote(doc))
        return 0;
    const std::string exported = dorvane::commaDelimitedBytes(doc, fieldNames(doc));
    if (std::string_view(exported).substr(0, 30).find(',') == std::string_view::npos ||
        dorvane::isNonAsciiUtf8(exported))
        return 0;
    dorvane::Document again = dorvane::newDocument();
    const dorvane::ImportOutcome reread = dorvane::importAsciiBytes(again, exported, "again.TXT");
    if (reread.status != dorvane::ImportStatus::Imported || !reread.notes.empty() ||
        again.records != doc.records || again.fields != doc.fields)
        std::abort();
    return 0;
}
