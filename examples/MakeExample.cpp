// Writes the example document "7example.dnf" / "7example.dnv" that the program opens on its
// first start: a record shop's stock cards, with a field of every type, the pictures and sounds
// its records name and a query history beside it.
#include "Cli.h"
#include "ExampleMedia.h"
#include "common/Charset.h"
#include "document/Document.h"
#include "document/DocumentFile.h"
#include "fields/FormulaEvaluation.h"
#include "files/FileSystem.h"
#include "formats/Formats.h"
#include "pictures/Metafile.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace dorvane;

// One row of kFields, filled by position. The members from format on have defaults, so a row can
// stop after the last one it needs.
struct FieldSpec
{
    std::string name;
    FieldType type;
    std::string prompt;
    float width;
    // The number is read together with the type: 1 is the style of both Price, a Numeric field,
    // and Added, a Date field.
    int format = 0;
    int digits = 0;
    int incrementStart = 0;
    std::string formula = {};
};

// Every field type: Character, Numeric in four styles (currency, fixed, commas, Incremental), List,
// Date in two styles, Note, Pic/Sound, Formula (arithmetic and If lines) and Data List.
const std::vector<FieldSpec> kFields = {
    {"StockNo", FieldType::Numeric, "Stock No.", 0.8f, 5, 0, 1001},
    {"Title", FieldType::Character, "Title", 2.3f},
    {"Artist", FieldType::Character, "Artist", 2.3f},
    {"Format", FieldType::List, "Format", 1.3f},
    {"Released", FieldType::Date, "Released", 1.6f, 3},
    {"Price", FieldType::Numeric, "Price", 1.0f, 1, 2},
    {"InStock", FieldType::Numeric, "In Stock", 0.6f, 2, 0},
    {"Sold", FieldType::Numeric, "Sold To Date", 1.0f, 4, 0},
    {"Added", FieldType::Date, "Added", 1.2f, 1},
    {"Value", FieldType::Formula, "Stock Value", 1.2f, 1, 2, 0, "<<Price>> x <<InStock>>"},
    {"Reorder", FieldType::Formula, "Reorder?", 1.2f, 0, 0, 0,
     "If <<InStock>> < 3 Display \"Reorder now\"\r\nIf <<InStock>> > 2 Display \"Enough\""},
    {"History", FieldType::DataList, "History", 2.5f},
    {"Notes", FieldType::Note, "Notes", 2.5f},
    {"Media", FieldType::Picture, "Picture/Sound", 1.2f, 0},
};

// The input of one record as plain text, before any style is applied. Stock number, Value and
// Reorder are absent because newRecord and recalculate supply them.
struct Example
{
    // kRecords fills these by position and they share one type, so two swapped values would still
    // compile. Media comes before notes here, unlike in kFields.
    std::string title, artist, format, released, price, inStock, sold, added, media, notes;
    std::vector<std::string> history;
};

// The Pic/Sound values name files of the program's data folder; a name without a folder is
// looked up there.
const std::vector<Example> kRecords = {
    {"Blue Train",
     "John Coltrane",
     "LP",
     "09/15/1957",
     "24",
     "3",
     "1250",
     "03/14/1995",
     "record.bmp",
     "Original mono pressing; sleeve in fine condition.",
     {"03/14/1995 Bought 5", "04/02/1995 Sold 2"}},
    {"Kind of Blue",
     "Miles Davis",
     "CD",
     "08/17/1959",
     "12.5",
     "7",
     "14200",
     "01/09/1995",
     "shopsign.wmf",
     "Best seller.\r\nReorder when fewer than three.",
     {"01/09/1995 Bought 10"}},
    {"Horses",
     "Patti Smith",
     "LP",
     "11/10/1975",
     "18",
     "1",
     "310",
     "06/02/1995",
     "chime.wav",
     "Gatefold sleeve.",
     {"06/02/1995 Bought 2", "06/20/1995 Sold 1"}},
    {"Moondance",
     "Van Morrison",
     "Cassette",
     "01/27/1970",
     "6",
     "4",
     "2075",
     "07/21/1995",
     "tune.mid",
     "",
     {}},
    {"Blue",
     "Joni Mitchell",
     "CD",
     "06/22/1971",
     "13",
     "5",
     "990",
     "09/30/1995",
     "record.bmp/tune.mid",
     "Customer request list: 2 names.",
     {"09/30/1995 Bought 5"}},
    {"Remain in Light",
     "Talking Heads",
     "LP",
     "10/08/1980",
     "21",
     "2",
     "45",
     "11/11/1995",
     "shopsign.wmf/chime.wav",
     "",
     {"11/11/1995 Bought 2"}},
};

constexpr float kTop = 0.75f;
constexpr float kRowHeight = 0.34f;
// Fields 1 to 8 stand in the first column and the other six take their rows from the table below.
// A further field needs an entry there too, or the lookup runs past its end.
constexpr int kFirstColumnRows = 8;
// The second column's rows: the note takes three, the picture below it three.
constexpr int kSecondColumnRows[] = {0, 1, 2, 3, 4, 7};
// The picture starts at row 7 and takes three rows, which gives ten.
constexpr int kCardRows = 10;

void layOutField(Document &doc, int i, const FontSpec &font)
{
    const FieldSpec &spec = kFields[std::size_t(i - 1)];
    const int row = i <= kFirstColumnRows ? i - 1 : kSecondColumnRows[i - 1 - kFirstColumnRows];
    const float left = i <= kFirstColumnRows ? 0.5f : 4.1f;
    Prompt &prompt = doc.prompts[std::size_t(i)];
    prompt.text = spec.prompt;
    prompt.font = font;
    prompt.font.bold = true;
    prompt.backColour = doc.pageColour;
    prompt.top = kTop + kRowHeight * float(row);
    prompt.left = left;
    FieldBox &box = doc.fieldBoxes[std::size_t(i)];
    box.font = font;
    box.top = prompt.top;
    box.left = left + 1.05f;
    box.width = spec.width;
    box.tabOrder = i;
    // The note starts at row 4 and the picture at row 7, which leaves 3 x 0.34 = 1.02 of height
    // for this box.
    if (spec.type == FieldType::Note)
        box.height = 0.6f;
}

// Labels, boxes and pictures are numbered from 1, and each count must agree with the highest
// number filled in.
void addDecorations(Document &doc, const FontSpec &font)
{
    doc.labelCount = 2;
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
    Label &footer = doc.labels[2];
    footer.text = "<<Title>> by <<Artist>>: <<InStock>> in stock";
    footer.font = font;
    footer.font.italic = true;
    // The frame ends at 0.62 + 3.4 + 0.25 = 4.27 and the footer starts at 4.40, just below it.
    footer.top = kTop + kRowHeight * float(kCardRows) + 0.25f;
    footer.left = 0.5f;
    footer.width = 5.0f;
    footer.height = 0.25f;
    doc.boxCount = 1;
    Box &frame = doc.boxes[1];
    frame.top = 0.62f;
    frame.left = 0.35f;
    frame.width = 7.5f;
    frame.height = kRowHeight * float(kCardRows) + 0.25f;
    doc.pictureCount = 1;
    TemplatePicture &sign = doc.pictures[1];
    sign.fileName = "shopsign.wmf";
    sign.top = 0.05f;
    sign.left = 5.3f;
    sign.width = 1.1f;
    // Half the width, as in the metafile itself, which is 2880 by 1440 units. The sign ends at
    // 0.60, above the frame's top of 0.62.
    sign.height = 0.55f;
    sign.backColour = doc.pageColour;
}

// The separator follows every item, the last one included, so two items give two separators and an
// empty list gives an empty value.
std::string itemsValue(const std::vector<std::string> &items)
{
    std::string value;
    for (const std::string &item : items)
        value += item + ITEM_SEP;
    return value;
}

// Every value as leaving its field stores it: numbers and dates in the field's style, the
// formulas calculated.
void addRecords(Document &doc)
{
    const DateConventions conventions;
    // Finds the field by name, so the names passed must be spelled as in kFields. Types other than
    // Numeric and Date are stored as given.
    const auto set = [&](int r, std::string_view name, const std::string &text) {
        const int i = findField(doc, name);
        const FieldDef &def = field(doc, i);
        std::string stored = text;
        if (def.type == FieldType::Numeric)
            stored = formatNumber(def.format, def.digits, text);
        else if (def.type == FieldType::Date)
            stored = formatDate(def.format, text, conventions);
        setValue(doc, r, i, stored);
    };
    // Starts over with the single empty record 0, sized to the present fields, so the fields must
    // be complete before this runs.
    doc.records = {emptyRecord(fieldCount(doc))};
    for (const Example &example : kRecords) {
        // The stock number has no entry in kRecords: the first set call reads back what the new
        // record holds and stores it in the field's style.
        newRecord(doc);
        const int r = recordCount(doc);
        set(r, "StockNo", std::string(value(doc, r, findField(doc, "StockNo"))));
        set(r, "Title", example.title);
        set(r, "Artist", example.artist);
        set(r, "Format", example.format);
        set(r, "Released", example.released);
        set(r, "Price", example.price);
        set(r, "InStock", example.inStock);
        set(r, "Sold", example.sold);
        set(r, "Added", example.added);
        set(r, "Media", example.media);
        set(r, "Notes", example.notes);
        set(r, "History", itemsValue(example.history));
        // Comes after the inputs are stored, since Value reads Price and InStock, and Reorder
        // reads InStock. Horses has 18 x 1 = 18 and falls under "Reorder now"; Blue Train has 24 x
        // 3 = 72 and "Enough".
        recalculate(doc, r, conventions);
    }
    doc.currentRecord = 1;
    doc.changed = false;
}

Document exampleDocument()
{
    FontSpec font;
    font.name = "Arial";
    font.size = 10.0f;
    Document doc = newDocument(font);
    doc.description = "Record shop inventory: an example Dorvane";
    // Drops the field newDocument supplies. Otherwise the numbers passed to layOutField would be
    // one behind the fields.
    doc.fields.clear();
    doc.pageColour = 0xE8E4DC; // a warm light grey
    doc.window = WindowSettings{0, 12000, 9000, 600, 600};
    for (std::size_t k = 0; k < kFields.size(); ++k) {
        const FieldSpec &spec = kFields[k];
        FieldDef def;
        def.name = spec.name;
        def.type = spec.type;
        def.format = spec.format;
        def.digits = spec.digits;
        def.incrementStart = spec.incrementStart;
        def.formula = spec.formula;
        def.tabOrder = int(k) + 1;
        // The format of each entry in kRecords is one of these choices.
        if (spec.type == FieldType::List)
            def.choices = {"CD", "Cassette", "LP"};
        if (spec.type == FieldType::DataList)
            def.choices = {"Bought", "Sold", "Returned"};
        doc.fields.push_back(def);
        layOutField(doc, int(k) + 1, font);
    }
    addDecorations(doc, font);
    addRecords(doc);
    return doc;
}

// Stops at the first failure and leaves the files written before it in place. The sign is tested
// with the program's own reader before anything is written.
bool writeMedia(const std::filesystem::path &folder)
{
    const std::string metafile = example::shopSignMetafile();
    if (!readMetafile(metafile).metafile) {
        std::cerr << "the shop sign is not a metafile this program reads\n";
        return false;
    }
    const std::pair<const char *, std::string> files[] = {
        {"record.bmp", example::recordBitmap()},
        {"shopsign.wmf", metafile},
        {"chime.wav", example::chimeWave()},
        {"tune.mid", example::tuneMidi()},
    };
    for (const auto &[name, bytes] : files) {
        if (!writeFileAtomically((folder / name).string(), bytes)) {
            std::cerr << "cannot write " << (folder / name).string() << '\n';
            return false;
        }
    }
    return true;
}

// The query history beside the example, logged by the same query command a user runs.
bool writeHistory(const std::string &documentPath)
{
    const std::string history = documentPath + ".dhf";
    std::error_code ec;
    // Clears the history of an earlier run. A missing file is no error here, and a failure goes to
    // ec instead of being thrown.
    std::filesystem::remove(history, ec);
    // The first query matches the three LPs, whose prices sum to 63 and stock to 6. The second
    // matches Horses and Remain in Light, whose values sum to 18 + 42 = 60.
    const std::vector<std::vector<std::string>> queries = {
        {"query", documentPath, "--where", "Format=LP", "--totals", "Price,InStock", "--history",
         history},
        {"query", documentPath, "--condition", "InStock", "Is Less Than", "3", "--totals", "Value",
         "--history", history},
    };
    for (const auto &query : queries) {
        // The normal output is dropped; the error text is shown if the query fails.
        std::ostringstream out;
        std::ostringstream err;
        if (cli::run(query, out, err) != 0) {
            std::cerr << err.str();
            return false;
        }
    }
    return true;
}

} // namespace

// The document has to be on disk before writeHistory, whose queries open it by its path. Returns 2
// for wrong usage and 1 when a step fails.
int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s PATH-WITHOUT-EXTENSION\n", argv[0]);
        return 2;
    }
    const std::string path = argv[1];
    // A bare name such as 7example has an empty parent path, so the current folder is used
    // instead.
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!writeMedia(folder.empty() ? std::filesystem::path(".") : folder))
        return 1;
    if (!writeDocument(exampleDocument(), path)) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return writeHistory(path) ? 0 : 1;
}
