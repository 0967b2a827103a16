// Writes the benchmark document's 32767 records x 50 fields as a comma-delimited file, the
// input of bench/compare-sqlite.sh.
#include "BenchDocument.h"

#include "exchange/AsciiExport.h"

#include <fstream>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::cerr << "usage: dorvane_make_bench_data OUT.CSV\n";
        return 2;
    }
    using namespace dorvane;
    const Document doc = bench::makeBenchDocument(kMaxRecords);
    std::vector<std::string> names;
    for (const FieldDef &def : doc.fields)
        names.push_back(def.name);
    const std::string bytes = commaDelimitedBytes(doc, names);
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out.flush()) {
        std::cerr << "cannot write " << argv[1] << '\n';
        return 1;
    }
    return 0;
}
