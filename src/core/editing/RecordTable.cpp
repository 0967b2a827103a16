/*
 * Presents a document as a grid: rows stand for records, columns for fields in tab order, and
 * stored values become the text of cells. Rows count from 0 while records and fields count from 1,
 * and an applied query narrows the rows to its match list. Cells are read through tableText, or
 * through TableTextReader where Formula fields must be computed. Edits go through typeIntoCell or
 * chooseInCell, which turn away cells that cannot be edited and values already held before they
 * store anything and have the formulas recalculated.
 */
#include "editing/RecordTable.h"

#include "common/Charset.h"
#include "fields/ListEditor.h"
#include "files/FileSystem.h"
#include "formats/NumberText.h"

#include <algorithm>

namespace dorvane {

namespace {

// True for list types as well, so a true result does not mean free typing; typeIntoCell turns
// those away itself.
bool typedInTable(FieldType type)
{
    return type == FieldType::Character || type == FieldType::Numeric || type == FieldType::Date ||
           type == FieldType::Note || isListType(type);
}

} // namespace

std::vector<int> tableFields(const Document &doc)
{
    return fieldsInTabOrder(doc);
}

int recordOfRow(const Document &doc, int row)
{
    // Match k sits at index k, so row 0 reads matches[1]. A row outside the table gives 0, which
    // is no data record.
    if (doc.query.applied)
        return row >= 0 && row < doc.query.matchCount()
                   ? doc.query.matches[static_cast<std::size_t>(row + 1)]
                   : 0;
    return row >= 0 && row < recordCount(doc) ? row + 1 : 0;
}

int tableRowCount(const Document &doc)
{
    return std::max(0, doc.query.applied ? doc.query.matchCount() : recordCount(doc));
}

int currentRow(const Document &doc)
{
    const QueryState &query = doc.query;
    if (!query.applied)
        return doc.currentRecord - 1;
    // A search shows the matches it finds before the match position follows them; a record
    // that is no match leaves the row of the position.
    const auto &matches = query.matches;
    // The search skips index 0, which holds no match, so matches must have that entry whenever a
    // query is applied. With matches 4, 7, 9 at indexes 1 to 3 and record 7 current, the distance
    // is 2 and the row 1.
    const auto found = std::find(matches.begin() + 1, matches.end(), doc.currentRecord);
    return (found == matches.end() ? query.position : int(found - matches.begin())) - 1;
}

std::string tableText(const Document &doc, int r, int i, const DateConventions &conventions)
{
    const FieldDef &def = field(doc, i);
    const std::string_view v = value(doc, r, i);
    switch (def.type) {
    case FieldType::Numeric: return formatNumber(def.format, def.digits, v);
    case FieldType::Date:
        if (v.empty() || readDate(v, conventions))
            return std::string(v);
        return formatDate(def.format, v, conventions);
    // Without a line break the search gives npos and substr keeps the whole note.
    case FieldType::Note: return std::string(v.substr(0, v.find_first_of("\r\n")));
    case FieldType::Picture: {
        const PictureValue parts = splitPictureValue(v);
        return std::string(bareFileName(parts.picture.empty() ? parts.sound : parts.picture));
    }
    case FieldType::DataList: return std::string(v.substr(0, v.find(ITEM_SEP)));
    default: return std::string(v);
    }
}

TableTextReader::TableTextReader(const Document &doc, DateConventions conventions)
    : m_conventions(std::move(conventions))
{
    // Built only when there are formulas; otherwise text falls back to tableText for every cell.
    // It takes the member because the argument has been moved from.
    if (formulaCount(doc) > 0)
        m_formulas.emplace(doc, m_conventions);
}

std::string TableTextReader::text(const Document &doc, int r, int i) const
{
    if (field(doc, i).type != FieldType::Formula || !m_formulas)
        return tableText(doc, r, i, m_conventions);
    // The formulas of a row are computed once for all its Formula cells.
    if (m_computedRecord != r) {
        // The program runs on a copy, so the document's record stays as it is. Only one record's
        // results are kept: reading row by row computes each record once, while going down a
        // column computes again for every cell.
        std::string record(doc.records[static_cast<std::size_t>(r)]);
        m_computed = m_formulas->run(record);
        m_computedRecord = r;
    }
    for (const FormulaDisplay &shown : m_computed) {
        if (shown.field == i)
            return shown.text;
    }
    return tableText(doc, r, i, m_conventions);
}

bool tableTextHasMoreLines(const Document &doc, int r, int i)
{
    if (r < 0 || r > recordCount(doc) || i < 1 || i > fieldCount(doc) ||
        field(doc, i).type != FieldType::Note)
        return false;
    const std::string_view note = value(doc, r, i);
    const std::size_t end = note.find_first_of("\r\n");
    // Line breaks alone do not count as more text: "one\r\n" gives false, "one\r\n\r\ntwo" true.
    return end != std::string_view::npos &&
           note.find_first_not_of("\r\n", end) != std::string_view::npos;
}

bool tableCellIsNumber(const Document &doc, int r, int i, std::string_view shown)
{
    if (r < 0 || r > recordCount(doc) || i < 1 || i > fieldCount(doc))
        return false;
    switch (field(doc, i).type) {
    case FieldType::Numeric: return true;
    case FieldType::Formula: {
        bool whole = false;
        // Only the flag matters here; the number itself is dropped.
        fieldTextToNumber(shown, whole);
        return whole;
    }
    default: return false;
    }
}

bool tableCellEditable(const Document &doc, int r, int i)
{
    if (r < 1 || r > recordCount(doc) || i < 1 || i > fieldCount(doc))
        return false;
    return typedInTable(field(doc, i).type);
}

bool recordCanHold(std::string_view utf8Character)
{
    const Cp1252Conversion held = utf8ToCp1252(utf8Character);
    return held.validUtf8 && held.unmappable == 0 &&
           std::none_of(held.text.begin(), held.text.end(), isReserved);
}

std::vector<std::string> unholdableCharacters(std::string_view utf8)
{
    std::vector<std::string> found;
    std::size_t at = 0;
    while (at < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[at]);
        // A stray continuation byte such as 0x80 also gets length 2 here, but the lead check below
        // rejects it.
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        std::string character(utf8.substr(at, length));
        if (lead < 0x80) {
            ++at;
            continue;
        }
        if (!utf8ToCp1252(character).validUtf8 || lead < 0xC2 || lead > 0xF4) {
            static constexpr char hex[] = "0123456789ABCDEF";
            character = std::string("\\x") + hex[lead >> 4] + hex[lead & 0x0F];
            // Only the bad byte is passed, so a good character right after it is still read: 0xFF
            // followed by "é" names \xFF, then examines "é".
            at += 1;
        } else {
            at += length;
            if (recordCanHold(character))
                continue;
        }
        if (std::find(found.begin(), found.end(), character) == found.end())
            found.push_back(std::move(character));
    }
    return found;
}

LeftField typeIntoCell(Document &doc, int r, int i, std::string_view text,
                       const EditContext &context)
{
    const FieldType type = field(doc, i).type;
    if (!tableCellEditable(doc, r, i) || isListType(type))
        return {};
    // The text is brought to its stored form before the comparison, so a Note held as "a\r\nb" and
    // typed as "a\nb" counts as unchanged.
    std::string typed(text);
    dropReserved(typed);
    if (type == FieldType::Note)
        typed = withRecordLineEnds(typed);
    if (typed == value(doc, r, i))
        return {};
    if (!storeTypedValue(doc, r, i, typed))
        return {};
    return leaveField(doc, r, i, true, context);
}

bool chooseInCell(Document &doc, int r, int i, std::string_view choice,
                  const DateConventions &conventions)
{
    // Data List cells count as editable but stop here, since only a List stores its choice.
    if (!tableCellEditable(doc, r, i) || field(doc, i).type != FieldType::List)
        return false;
    const std::vector<std::string> &choices = field(doc, i).choices;
    if (choice == value(doc, r, i) ||
        std::find(choices.begin(), choices.end(), choice) == choices.end())
        return false;
    pickListChoice(doc, r, i, choice);
    // The new results are not handed back as typeIntoCell does, so a caller has to read the
    // record's Formula cells again.
    if (formulaCount(doc) > 0)
        recalculate(doc, r, conventions);
    return true;
}

} // namespace dorvane
