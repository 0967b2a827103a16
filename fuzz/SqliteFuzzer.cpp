// Feeds arbitrary bytes to the SQLite import as a database, importing its table "t". Whatever
// the bytes, the import refuses them with a reason or gives a document that satisfies its
// invariants and exports again.
#include "SqliteExchange.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const dorvane::DateConventions conventions;
    dorvane::Document doc = dorvane::newDocument();
    const dorvane::ImportOutcome outcome = dorvane::importSqliteBytes(doc, bytes, "t", conventions);
    if (!dorvane::invariantViolation(doc).empty())
        std::abort();
    if (outcome.status != dorvane::ImportStatus::Imported) {
        if (outcome.message.text.empty())
            std::abort();
        return 0;
    }
    std::string error;
    if (dorvane::sqliteExportBytes(doc, conventions, error).empty())
        std::abort();
    return 0;
}
