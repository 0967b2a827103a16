// Writes the benchmark document's 32767 records x 50 fields as a comma-delimited file, the
// input of bench/compare-sqlite.sh and bench/peak-memory.sh: --copies N writes the lines N
// times over (an import keeps the first 32767), --wide W makes every value that is not empty
// at least W bytes long by repeating it.
#include "BenchDocument.h"

#include "common/Charset.h"
#include "exchange/AsciiExport.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::string widened(std::string_view record, std::size_t width)
{
    std::string out;
    std::size_t start = 0;
    for (std::size_t sep = record.find(dorvane::FIELD_SEP); sep != std::string_view::npos;
         sep = record.find(dorvane::FIELD_SEP, start)) {
        const std::string_view value = record.substr(start, sep - start);
        std::string wide(value);
        while (!value.empty() && wide.size() < width) {
            wide += ' ';
            wide += value;
        }
        out += wide;
        out += dorvane::FIELD_SEP;
        start = sep + 1;
    }
    return out;
}

} // namespace

int main(int argc, char *argv[])
{
    std::string path;
    int copies = 1;
    std::size_t width = 0;
    bool usage = false;
    for (int a = 1; a < argc; ++a) {
        const std::string_view arg = argv[a];
        if (arg == "--copies" && a + 1 < argc)
            copies = std::max(1, std::atoi(argv[++a]));
        else if (arg == "--wide" && a + 1 < argc)
            width = static_cast<std::size_t>(std::max(0, std::atoi(argv[++a])));
        else if (path.empty() && !arg.starts_with("--"))
            path = arg;
        else
            usage = true;
    }
    if (path.empty() || usage) {
        std::cerr << "usage: dorvane_make_bench_data OUT.CSV [--copies N] [--wide W]\n";
        return 2;
    }
    using namespace dorvane;
    Document doc = bench::makeBenchDocument(kMaxRecords);
    if (width > 0)
        for (std::size_t r = 1; r < doc.records.size(); ++r)
            doc.records.set(r, widened(doc.records[r], width));
    std::vector<std::string> names;
    for (const FieldDef &def : doc.fields)
        names.push_back(def.name);
    const std::string bytes = commaDelimitedBytes(doc, names);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (int c = 0; c < copies; ++c)
        out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out.flush()) {
        std::cerr << "cannot write " << path << '\n';
        return 1;
    }
    return 0;
}
