/*
 * Creates documents, looks up their fields and keeps the record texts in step with the field
 * definitions. A record is one string in which a separator ends each value, so reads and writes of
 * a single value go through fieldBounds, which finds it by counting separators. The definitions
 * and the records are changed by separate calls: whoever adds or removes a field must also call
 * appendFieldValue or removeFieldValue, or the separator counts no longer match.
 * invariantViolation checks that agreement along with name, pool and object limits.
 */
#include "document/Document.h"

#include "common/Charset.h"
#include "formats/NumberText.h"

#include <algorithm>
#include <numeric>
#include <set>

namespace dorvane {

Document newDocument(const FontSpec &promptFont)
{
    Document doc;
    doc.prompts[0].font = promptFont;
    doc.fieldBoxes[0].font = promptFont;
    doc.labels[0].font = promptFont;
    // Slot 0 of each array must have its fonts before this loop, because the slots from 1 up start
    // as copies of it.
    for (int i = 1; i <= kMaxFields; ++i) {
        auto &prompt = doc.prompts[static_cast<std::size_t>(i)];
        prompt = doc.prompts[0];
        prompt.text = "Blank Prompt";
        auto &box = doc.fieldBoxes[static_cast<std::size_t>(i)];
        box = doc.fieldBoxes[0];
        box.font = promptFont;
        box.tabOrder = i;
    }
    for (int j = 1; j <= kMaxLabels; ++j)
        doc.labels[static_cast<std::size_t>(j)] = doc.labels[0];
    for (int k = 1; k <= kMaxBoxes; ++k)
        doc.boxes[static_cast<std::size_t>(k)] = doc.boxes[0];
    for (int m = 1; m <= kMaxPictures; ++m)
        doc.pictures[static_cast<std::size_t>(m)] = doc.pictures[0];

    // Field 1 starts at the top-left corner of the page with its box beside the prompt.
    doc.fieldBoxes[1].left = 1.25f;

    FieldDef first;
    first.type = FieldType::Character;
    first.name = "Field1";
    first.format = 1;
    first.digits = 2;
    first.tabOrder = 1;
    doc.fields.push_back(first);

    doc.path = "UNTITLED";
    // Index 0 is the query record and index 1 the first data record. Both have one value, to match
    // the single field added above.
    doc.records = {emptyRecord(1), emptyRecord(1)};
    doc.currentRecord = 1;
    return doc;
}

int findField(const Document &doc, std::string_view name)
{
    // Both sides are trimmed, so " Name " finds "Name", but case still counts. The first match in
    // field order wins.
    const std::string_view wanted = trimSpaces(name);
    for (int i = 1; i <= fieldCount(doc); ++i) {
        if (trimSpaces(field(doc, i).name) == wanted)
            return i;
    }
    return 0;
}

int poolUsed(const Document &doc, EditorPool pool)
{
    if (pool == EditorPool::None)
        return 0;
    return static_cast<int>(
        std::count_if(doc.fields.begin(), doc.fields.end(),
                      [pool](const FieldDef &f) { return poolOf(f.type) == pool; }));
}

// The count runs up to and including field i, so the first field of a pool gets slot 1. With
// fields 1 and 3 in one pool and field 2 in another, field 3 gets slot 2, and fieldOfSlot turns
// slot 2 of that pool back into 3.
int editorSlot(const Document &doc, int i)
{
    const EditorPool pool = poolOf(field(doc, i).type);
    if (pool == EditorPool::None)
        return 0;
    int slot = 0;
    for (int k = 1; k <= i; ++k) {
        if (poolOf(field(doc, k).type) == pool)
            ++slot;
    }
    return slot;
}

int fieldOfSlot(const Document &doc, EditorPool pool, int slot)
{
    if (pool == EditorPool::None || slot < 1)
        return 0;
    int seen = 0;
    for (int i = 1; i <= fieldCount(doc); ++i) {
        // The pool test must come first: the short circuit keeps seen from counting fields of
        // other pools.
        if (poolOf(field(doc, i).type) == pool && ++seen == slot)
            return i;
    }
    return 0;
}

int formulaCount(const Document &doc)
{
    return static_cast<int>(
        std::count_if(doc.fields.begin(), doc.fields.end(),
                      [](const FieldDef &f) { return f.type == FieldType::Formula; }));
}

std::vector<int> fieldsInTabOrder(const Document &doc)
{
    std::vector<int> order(static_cast<std::size_t>(fieldCount(doc)));
    std::iota(order.begin(), order.end(), 1);
    // The sort has to be stable for fields with equal numbers to keep their field order: tab
    // orders 2, 1, 1 give fields 2, 3, 1.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return field(doc, a).tabOrder < field(doc, b).tabOrder; });
    return order;
}

std::string spokenFieldName(const Document &doc, int i)
{
    const std::string &prompt = doc.prompts[std::size_t(i)].text;
    const auto first = prompt.find_first_not_of(" \t");
    if (first == std::string::npos)
        return field(doc, i).name;
    return prompt.substr(first, prompt.find_last_not_of(" \t") - first + 1);
}

std::string displayName(const Document &doc)
{
    // "\\" is a character of a file name on this system, not a separator.
    std::string_view path = doc.path;
    const auto slash = path.find_last_of('/');
    if (slash != std::string_view::npos)
        path.remove_prefix(slash + 1);
    // "/data/club" becomes "CLUB.DNF"; a path without a slash is used whole.
    return toUpperCp1252(path) + ".DNF";
}

std::string windowCaption(const Document &doc)
{
    return "Dorvane: " + displayName(doc);
}

std::string emptyRecord(int n)
{
    // A negative n would turn into a huge size in the cast, so it counts as 0.
    return std::string(static_cast<std::size_t>(std::max(n, 0)), FIELD_SEP);
}

// Skips i - 1 separators, then needs one more to end the value. Writing | for the separator, field
// 2 of "A|B|" gives begin 2 and end 3, while field 3 finds no separator after position 4 and gives
// npos.
FieldBounds fieldBounds(std::string_view record, int i)
{
    if (i < 1)
        return {std::string_view::npos, std::string_view::npos};
    std::size_t begin = 0;
    for (int k = 1; k < i; ++k) {
        const auto sep = record.find(FIELD_SEP, begin);
        if (sep == std::string_view::npos)
            return {std::string_view::npos, std::string_view::npos};
        begin = sep + 1;
    }
    const auto end = record.find(FIELD_SEP, begin);
    if (end == std::string_view::npos)
        return {std::string_view::npos, std::string_view::npos};
    return {begin, end};
}

// The result is a view into the record, so it must not be used after that record changes. A
// missing value and an empty one look the same here.
std::string_view fieldValue(std::string_view record, int i)
{
    const FieldBounds bounds = fieldBounds(record, i);
    if (bounds.end == std::string_view::npos)
        return {};
    return record.substr(bounds.begin, bounds.end - bounds.begin);
}

void setFieldValue(std::string &record, int i, std::string_view value)
{
    const FieldBounds bounds = fieldBounds(record, i);
    if (bounds.end == std::string_view::npos)
        return;
    // The new value must not contain FIELD_SEP, or every later field would move up by one.
    record.replace(bounds.begin, bounds.end - bounds.begin, value);
}

std::vector<std::string_view> recordValues(std::string_view record)
{
    std::vector<std::string_view> values;
    std::size_t begin = 0;
    while (true) {
        const auto sep = record.find(FIELD_SEP, begin);
        // Text after the last separator is not a value and is left out, as in fieldBounds.
        if (sep == std::string_view::npos)
            break;
        values.push_back(record.substr(begin, sep - begin));
        begin = sep + 1;
    }
    return values;
}

std::string joinRecord(const std::vector<std::string> &values)
{
    std::string record;
    for (const auto &v : values) {
        record += v;
        record += FIELD_SEP;
    }
    return record;
}

std::string_view value(const Document &doc, int r, int i)
{
    // Index 0 is accepted, so the query record is read in the same way as a data record.
    if (r < 0 || r >= static_cast<int>(doc.records.size()))
        return {};
    return fieldValue(doc.records[static_cast<std::size_t>(r)], i);
}

void setValue(Document &doc, int r, int i, std::string_view text)
{
    if (r < 0 || r >= static_cast<int>(doc.records.size()))
        return;
    // A value set to what it holds leaves a record read from a file in its buffer.
    if (fieldValue(doc.records[static_cast<std::size_t>(r)], i) == text)
        return;
    setFieldValue(doc.records.edit(static_cast<std::size_t>(r)), i, text);
}

void appendFieldValue(Document &doc)
{
    for (std::size_t r = 0; r < doc.records.size(); ++r)
        doc.records.edit(r) += FIELD_SEP;
}

void removeFieldValue(Document &doc, int i)
{
    for (std::size_t r = 0; r < doc.records.size(); ++r) {
        const FieldBounds bounds = fieldBounds(doc.records[r], i);
        // The extra 1 takes the value's separator too: removing field 2 from "A|B|C|" erases two
        // characters and leaves "A|C|".
        if (bounds.end != std::string_view::npos)
            doc.records.edit(r).erase(bounds.begin, bounds.end - bounds.begin + 1);
    }
}

void newRecord(Document &doc)
{
    doc.records.push_back(emptyRecord(fieldCount(doc)));
    // Read after the push, the record count equals the index of the record just added.
    const int index = recordCount(doc);
    doc.currentRecord = index;
    for (int i = 1; i <= fieldCount(doc); ++i) {
        const FieldDef &def = field(doc, i);
        // The number comes from the record's index, not from the values of earlier records: a
        // start of 100 gives record 3 the value 102. Widening to long long first keeps a start
        // near the 32-bit limit from overflowing.
        if (def.type == FieldType::Numeric && def.format == 5)
            setValue(doc, index, i,
                     integerToText(static_cast<long long>(def.incrementStart) + index - 1));
    }
    doc.changed = true;
}

void blankQueryRecord(Document &doc)
{
    // Replacing record 0 needs it to exist, so an empty list gets a placeholder first.
    if (doc.records.empty())
        doc.records.push_back({});
    doc.records.set(0, emptyRecord(fieldCount(doc)));
}

// Expects n of at least 0. With n = 3, "A|B|C|D|" is cut after the third separator to "A|B|C|",
// and "A|B" is closed and padded to "A|B||".
void normaliseRecord(std::string &record, int n)
{
    int seen = 0;
    std::size_t pos = 0;
    while (seen < n) {
        const auto sep = record.find(FIELD_SEP, pos);
        if (sep == std::string::npos)
            break;
        ++seen;
        pos = sep + 1;
    }
    if (seen == n) {
        record.erase(pos);
        return;
    }
    // Unterminated text after the last separator is the start of the next value.
    if (pos < record.size()) {
        record.push_back(FIELD_SEP);
        ++seen;
    }
    // Fewer than n values were seen before the tail was counted, so n - seen cannot be negative
    // here.
    record.append(static_cast<std::size_t>(n - seen), FIELD_SEP);
}

std::string invariantViolation(const Document &doc)
{
    const int n = fieldCount(doc);
    if (n < 1 || n > kMaxFields)
        return "field count out of range";
    if (doc.records.size() < 2)
        return "no data record";
    for (std::size_t r = 0; r < doc.records.size(); ++r) {
        const std::string_view record = doc.records[r];
        if (std::count(record.begin(), record.end(), FIELD_SEP) != n)
            return "record " + std::to_string(r) + " does not hold N values";
        // ITEM_SEP is allowed in a record because Data List values use it between their items.
        if (std::any_of(record.begin(), record.end(),
                        [](char c) { return c == CR_ESC || c == LF_ESC; }))
            return "record " + std::to_string(r) + " holds an escape character";
    }
    // The set holds views into the field names, which stay valid because the document is not
    // changed here. Names are compared trimmed, as in findField, where the second of two equal
    // names could never be found.
    std::set<std::string_view> names;
    for (const auto &f : doc.fields) {
        const auto name = trimSpaces(f.name);
        if (name.empty() || name.size() > static_cast<std::size_t>(kMaxNameLength))
            return "field name length";
        if (!names.insert(name).second)
            return "duplicate field name";
        if (std::any_of(f.name.begin(), f.name.end(), isReserved) ||
            std::any_of(f.formula.begin(), f.formula.end(), isReserved))
            return "reserved character in a field definition";
        for (const auto &choice : f.choices) {
            if (std::any_of(choice.begin(), choice.end(), isReserved))
                return "reserved character in a choice";
        }
    }
    for (const auto pool :
         {EditorPool::Numeric, EditorPool::Note, EditorPool::List, EditorPool::Picture}) {
        if (poolUsed(doc, pool) > poolCapacity(pool))
            return "pool over its capacity";
    }
    if (doc.labelCount < 0 || doc.labelCount > kMaxLabels || doc.boxCount < 0 ||
        doc.boxCount > kMaxBoxes || doc.pictureCount < 0 || doc.pictureCount > kMaxPictures)
        return "object count out of range";
    // Every slot from 1 up is checked, whether or not a field uses it; the labels below are
    // treated alike.
    for (int i = 1; i <= kMaxFields; ++i) {
        const auto &text = doc.prompts[static_cast<std::size_t>(i)].text;
        if (std::any_of(text.begin(), text.end(), isReserved))
            return "reserved character in a prompt";
    }
    for (int j = 1; j <= kMaxLabels; ++j) {
        const auto &text = doc.labels[static_cast<std::size_t>(j)].text;
        if (std::any_of(text.begin(), text.end(), isReserved))
            return "reserved character in a label";
    }
    return {};
}

} // namespace dorvane
