#pragma once

#include "document/Document.h"

#include <string>
#include <utility>
#include <vector>

namespace dorvane::testing {

/// A field of a test document: name, type and, for numbers, format code and digits.
struct TestField
{
    std::string name;
    FieldType type = FieldType::Character;
    int format = 1;
    int digits = 2;
};

/// A document with the given fields and data records (values in field order).
inline Document makeDocument(const std::vector<TestField> &fields,
                             const std::vector<std::vector<std::string>> &records)
{
    Document doc = newDocument();
    doc.fields.clear();
    for (std::size_t k = 0; k < fields.size(); ++k) {
        FieldDef def;
        def.name = fields[k].name;
        def.type = fields[k].type;
        def.format = fields[k].format;
        def.digits = fields[k].digits;
        def.tabOrder = static_cast<int>(k) + 1;
        doc.fields.push_back(def);
    }
    doc.records = {emptyRecord(static_cast<int>(fields.size()))};
    for (const auto &values : records)
        doc.records.push_back(joinRecord(values));
    doc.path = "/tmp/SALES";
    return doc;
}

/// The values of field i over the data records, in record order.
inline std::vector<std::string> columnOf(const Document &doc, int i)
{
    std::vector<std::string> column;
    for (int r = 1; r <= recordCount(doc); ++r)
        column.emplace_back(value(doc, r, i));
    return column;
}

} // namespace dorvane::testing
