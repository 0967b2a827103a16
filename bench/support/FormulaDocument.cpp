/*
 * Builds two documents in memory whose Formula fields draw on one another and on plain input
 * fields. formulaDocument starts from newDocument, appends its fields in a fixed order and derives
 * the input values from the record number, so repeated runs give the same records.
 * realisticFormulaDocument takes the document of makeBenchDocument and swaps ten field definitions
 * for formulas. Neither function calculates the formulas; that is left to the caller.
 */
#include "FormulaDocument.h"

#include "BenchDocument.h"
#include "fields/AddField.h"
#include "fields/FormulaLanguage.h"

#include <stdexcept>

#include <string>
#include <vector>

namespace dorvane::bench {
namespace {

// Returns the field's number and not a reference, since a later addField may move the definitions.
// Two digits go to Numeric fields alone, so the Formula fields made here have 0.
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
    // newDocument already holds a first field, which is renamed instead of added, so Customer is
    // field 1 and Qty becomes field 2.
    field(doc, 1).name = "Customer";
    add(doc, "Qty", FieldType::Numeric);
    add(doc, "Price", FieldType::Numeric);
    add(doc, "Discount", FieldType::Numeric);
    add(doc, "Ordered", FieldType::Date);
    add(doc, "Region", FieldType::Character);
    add(doc, "Paid", FieldType::Character);
    // The formulas form a chain: Gross feeds Net, Net feeds Tax and Total, and Total feeds Unit
    // and Owing. Record 10 has Qty 10, Price $10.50 and Discount $3.00, so Gross is 105 and Net
    // 102.
    add(doc, "Gross", FieldType::Formula, "<<Qty>> x <<Price>>");
    add(doc, "Net", FieldType::Formula, "<<Gross>> - <<Discount>>");
    add(doc, "Tax", FieldType::Formula, "<<Net>> x 0.07");
    add(doc, "Total", FieldType::Formula, "<<Net>> + <<Tax>>");
    // Qty is 0 in record 97 and its multiples, so the divisor is zero there.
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
    // Records count from 1, so one slot more than asked for is made and slot 0 stays empty. The
    // fields must all exist by now, as n sets the width of the empty record.
    doc.records.assign(static_cast<std::size_t>(records) + 1, emptyRecord(n));
    for (int r = 1; r <= records; ++r) {
        std::string &record = doc.records.edit(static_cast<std::size_t>(r));
        std::vector<std::string> values(static_cast<std::size_t>(n));
        // The index is the field number minus one and follows the order of the add calls above.
        // The Formula fields, from index 7 on, keep empty values.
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

Document realisticFormulaDocument(int records)
{
    struct Formula
    {
        int field;
        int format;
        const char *text;
    };
    static const Formula formulas[] = {
        {10, 1, "<<Balance3>> + <<Paid7>>"},
        {20, 2, "<<Number5>> x <<Rate8>> / 100"},
        {30, 4, "<<Spare10>> - <<Balance13>> x 0.07"},
        {40, 2, "<<Number15>> + <<Rate18>> - <<Paid17>> / 12"},
        {50, 1, "<<Spare20>> + <<Spare30>> x 2"},
        {9, 1,
         "If <<Balance3>> > 50000 And <<First1>> = \"Anna\" Display \"Key\"\r\n"
         "If <<Number5>> > 90000 Or <<Rate8>> < 10 Display \"Watch\"\r\n"
         "If <<Balance3>> = 0 Display \"None\""},
        {19, 1,
         "If <<Joined4>> > 12/31/1979 And <<Joined4>> < 01/01/1990 Display \"Eighties\"\r\n"
         "If <<Joined4>> < 01/01/1960 Or <<Joined14>> > 12/31/2010 Display \"Edge\"\r\n"
         "If <<Joined4>> > 01/01/1900 Display \"Other\""},
        {29, 2,
         "If <<Last2>> = \"Baker\" Or <<Last2>> = \"Costa\" Display 1\r\n"
         "If <<First11>> = \"Hugo\" And <<Last12>> < \"Novak\" Display 2\r\n"
         "If <<Last22>> > \"Olsen\" Display 3"},
        {39, 1,
         "If <<First21>> = \"Greta\" And <<Spare10>> > 100 Display <<Spare10>>\r\n"
         "If <<Paid7>> > 50000 Display \"high\""},
        {49, 2,
         "If <<Joined24>> > <<Joined34>> And <<Number25>> > 500 Display <<Joined24>>\r\n"
         "If <<Rate28>> x 2 > 1000 Or <<Last32>> = \"Moreau\" Display \"double\"\r\n"
         "If <<Balance23>> + <<Paid27>> > 100000 Display 12.5"},
    };
    Document doc = makeBenchDocument(records);
    for (const Formula &formula : formulas) {
        // The name is kept, so formulas that refer to this field by name still find it.
        FieldDef &def = field(doc, formula.field);
        def.type = FieldType::Formula;
        def.format = formula.format;
        def.digits = 2;
        def.formula = formula.text;
    }
    // A formula the program would refuse would measure a path no user can reach.
    for (const Formula &formula : formulas) {
        // Checked in a second pass because some formulas name Spare fields that have become
        // formulas themselves.
        if (!validateFormula(doc, formula.field, formula.text).accepted())
            throw std::logic_error(std::string("formula refused: ") + formula.text);
    }
    doc.changed = false;
    return doc;
}

} // namespace dorvane::bench
