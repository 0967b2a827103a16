// Writes the example document "7example.dnf" / "7example.dnv" that the program opens on its
// first start: a small inventory of a record shop, laid out as a card.
#include "document/Document.h"
#include "document/DocumentFile.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace dorvane;

struct FieldSpec
{
    std::string name;
    FieldType type;
    std::string prompt;
    float width;
    int format;
    int digits;
};

const std::vector<FieldSpec> kFields = {
    {"Title", FieldType::Character, "Title", 3.0f, 1, 2},
    {"Artist", FieldType::Character, "Artist", 3.0f, 1, 2},
    {"Format", FieldType::List, "Format", 1.5f, 0, 0},
    {"Year", FieldType::Numeric, "Year", 1.5f, 2, 0},
    {"Price", FieldType::Numeric, "Price", 1.5f, 1, 2},
    {"InStock", FieldType::Numeric, "In Stock", 1.5f, 2, 0},
    {"Added", FieldType::Date, "Added", 1.5f, 1, 0},
    {"Notes", FieldType::Note, "Notes", 4.0f, 0, 0},
};

const std::vector<std::vector<std::string>> kRecords = {
    {"Blue Train", "John Coltrane", "LP", "1957", "$24.00", "3", "03/14/1995",
     "Original mono pressing; sleeve in fine condition."},
    {"Kind of Blue", "Miles Davis", "CD", "1959", "$12.50", "7", "01/09/1995",
     "Best seller. Reorder when fewer than three."},
    {"Horses", "Patti Smith", "LP", "1975", "$18.00", "1", "06/02/1995", "Gatefold sleeve."},
    {"Moondance", "Van Morrison", "Cassette", "1970", "$6.00", "4", "07/21/1995", ""},
    {"Blue", "Joni Mitchell", "CD", "1971", "$13.00", "5", "09/30/1995",
     "Customer request list: 2 names."},
    {"Remain in Light", "Talking Heads", "LP", "1980", "$21.00", "2", "11/11/1995", ""},
};

Document exampleDocument()
{
    FontSpec font;
    font.name = "Arial";
    font.size = 10.0f;
    Document doc = newDocument(font);
    doc.description = "Record shop inventory: an example Dorvane";
    doc.fields.clear();
    doc.pageColour = 0xE8E4DC; // a warm light grey
    doc.window = WindowSettings{0, 12000, 9000, 600, 600};
    const float top = 0.75f;
    const float rowHeight = 0.36f;
    for (std::size_t k = 0; k < kFields.size(); ++k) {
        const FieldSpec &spec = kFields[k];
        const int i = int(k) + 1;
        FieldDef def;
        def.name = spec.name;
        def.type = spec.type;
        def.format = spec.format;
        def.digits = spec.digits;
        def.tabOrder = i;
        if (spec.type == FieldType::List)
            def.choices = {"CD", "Cassette", "LP"};
        doc.fields.push_back(def);
        Prompt &prompt = doc.prompts[std::size_t(i)];
        prompt.text = spec.prompt;
        prompt.font = font;
        prompt.font.bold = true;
        prompt.backColour = doc.pageColour;
        prompt.top = top + rowHeight * float(k);
        prompt.left = 0.5f;
        FieldBox &box = doc.fieldBoxes[std::size_t(i)];
        box.font = font;
        box.top = prompt.top;
        box.left = 1.6f;
        box.width = spec.width;
    }
    doc.labelCount = 1;
    Label &heading = doc.labels[1];
    heading.text = "Second Spin Records - Stock Card";
    heading.font = font;
    heading.font.size = 14.0f;
    heading.font.bold = true;
    heading.textColour = 0x603010;
    heading.top = 0.2f;
    heading.left = 0.5f;
    heading.width = 4.5f;
    heading.height = 0.35f;
    doc.boxCount = 1;
    Box &frame = doc.boxes[1];
    frame.top = 0.62f;
    frame.left = 0.35f;
    frame.width = 5.5f;
    frame.height = rowHeight * float(kFields.size()) + 0.85f;

    doc.records = {emptyRecord(int(kFields.size()))};
    for (const auto &values : kRecords)
        doc.records.push_back(joinRecord(values));
    return doc;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s PATH-WITHOUT-EXTENSION\n", argv[0]);
        return 2;
    }
    if (!writeDocument(exampleDocument(), argv[1])) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
