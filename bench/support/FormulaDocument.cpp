#include "FormulaDocument.h"

#include "fields/AddField.h"

#include <string>
#include <vector>

namespace dorvane::bench {
namespace {

int add(Document &doc, const char *name, FieldType type, std::string formula = {})
{
    const int i = addField(doc, 1);
    FieldDef &def = field(doc, i);
    def.name = name;
    def.type = type;
    def.format = type == FieldType::Date ? 4 : 1;
    def.digits = type == FieldType::Numeric ? 2 : 0;
    def.formula = std::move(formula);
    return i;
}

} // namespace

Document formulaDocument(int records)
{
    Document doc = newDocument();
    field(doc, 1).name = "Customer";
    add(doc, "Qty", FieldType::Numeric);
    add(doc, "Price", FieldType::Numeric);
    add(doc, "Discount", FieldType::Numeric);
    add(doc, "Ordered", FieldType::Date);
    add(doc, "Region", FieldType::Character);
    add(doc, "Paid", FieldType::Character);
    add(doc, "Gross", FieldType::Formula, "<<Qty>> x <<Price>>");
    add(doc, "Net", FieldType::Formula, "<<Gross>> - <<Discount>>");
    add(doc, "Tax", FieldType::Formula, "<<Net>> x 0.07");
    add(doc, "Total", FieldType::Formula, "<<Net>> + <<Tax>>");
    add(doc, "Unit", FieldType::Formula, "<<Total>> / <<Qty>> + 0");
    add(doc, "Size", FieldType::Formula,
        "If <<Qty>> x <<Price>> > 1000 And <<Paid>> = \"No\" Display \"Call\"\r\n"
        "If <<Qty>> > 50 Or <<Price>> > 90 Display \"Large\"\r\n"
        "If <<Qty>> = 0 Display \"None\"");
    add(doc, "Season", FieldType::Formula,
        "If <<Ordered>> > 06/30/1995 And <<Ordered>> < 10/01/1995 Display \"Summer\"\r\n"
        "If <<Ordered>> < 04/01/1995 Or <<Ordered>> > 12/20/1995 Display \"Winter\"\r\n"
        "If <<Ordered>> > 01/01/1990 Display \"Other\"");
    add(doc, "Area", FieldType::Formula,
        "If <<Region>> = \"North\" Or <<Region>> = \"East\" Display 1\r\n"
        "If <<Region>> = \"South\" And <<Paid>> = \"Yes\" Display 2\r\n"
        "If <<Region>> <> \"West\" Display 3");
    add(doc, "Owing", FieldType::Formula,
        "If <<Paid>> = \"No\" And <<Total>> > 100 Display <<Total>>\r\n"
        "If <<Paid>> = \"No\" Display \"small\"");
    add(doc, "Score", FieldType::Formula, "<<Qty>> + <<Discount>> x 2 - 1 / 3");

    static const char *regions[] = {"North", "East", "South", "West"};
    const int n = fieldCount(doc);
    doc.records.assign(static_cast<std::size_t>(records) + 1, emptyRecord(n));
    for (int r = 1; r <= records; ++r) {
        std::string &record = doc.records[static_cast<std::size_t>(r)];
        std::vector<std::string> values(static_cast<std::size_t>(n));
        values[0] = "Customer " + std::to_string(r);
        values[1] = std::to_string(r % 97);
        values[2] = "$" + std::to_string(r % 113) + ".50";
        values[3] = "$" + std::to_string(r % 7) + ".00";
        values[4] = (r % 12 < 9 ? "0" : "") + std::to_string(r % 12 + 1) + "/" +
                    std::to_string(r % 28 + 10) + "/1995";
        values[5] = regions[r % 4];
        values[6] = r % 3 == 0 ? "No" : "Yes";
        record = joinRecord(values);
    }
    doc.currentRecord = 1;
    return doc;
}

} // namespace dorvane::bench
