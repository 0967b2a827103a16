// Feeds arbitrary bytes to the document reader: the first half as the template file, the rest
// as the data file. Whatever the bytes, the result must be a whole document that writes and
// reads back to the same bytes.
#include "document/DocumentFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const std::size_t split =
        bytes.find('\x1E') != std::string_view::npos ? bytes.find('\x1E') : size / 2;
    dorvane::Document doc = dorvane::newDocument();
    dorvane::readDocumentBytes(doc, bytes.substr(0, split),
                               bytes.substr(std::min(split + 1, size)));
    if (!dorvane::invariantViolation(doc).empty())
        std::abort();
    const std::string templ = dorvane::templateFileBytes(doc);
    const std::string records = dorvane::dataFileBytes(doc);
    dorvane::Document again = dorvane::newDocument();
    dorvane::readDocumentBytes(again, templ, records);
    if (dorvane::templateFileBytes(again) != templ || dorvane::dataFileBytes(again) != records)
        std::abort();
    return 0;
}
