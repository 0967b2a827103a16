/*
 * Maps a document to the rows and cells of a table: rows count from 0, records and fields from 1,
 * and record 0 stands for none. With a query applied the rows are its matches, otherwise all
 * records. Cell text is shortened or formatted for display, with formula results coming from a
 * reader that keeps those of the last computed record. Typing passes the same test that tells
 * whether a cell is editable, then stores the value and leaves the field.
 */
#include "document/RecordTable.h"

#include "document/Charset.h"
#include "files/FileSystem.h"

#include <algorithm>
#include <numeric>

namespace dorvane {

namespace {

bool typedInTable(FieldType type)
{
    return type == FieldType::Character || type == FieldType::Numeric || type == FieldType::Date ||
           type == FieldType::Note;
}

} // namespace

std::vector<int> tableFields(const Document &doc)
{
    std::vector<int> fields(static_cast<std::size_t>(fieldCount(doc)));
    std::iota(fields.begin(), fields.end(), 1);
    // Stable, so fields with the same tab order stay in field order: tab orders 2, 1, 2 give
    // fields 2, 1, 3.
    std::stable_sort(fields.begin(), fields.end(),
                     [&](int a, int b) { return field(doc, a).tabOrder < field(doc, b).tabOrder; });
    return fields;
}

int recordOfRow(const Document &doc, int row)
{
    // Matches are read from index 1, so row 0 is matches[1]; with 5 matches, row 4 is the last and
    // row 5 gives 0.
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
    return (doc.query.applied ? doc.query.position : doc.currentRecord) - 1;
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
    if (formulaCount(doc) > 0)
        m_formulas.emplace(doc, m_conventions);
}

std::string TableTextReader::text(const Document &doc, int r, int i) const
{
    if (field(doc, i).type != FieldType::Formula || !m_formulas)
        return tableText(doc, r, i, m_conventions);
    // The formulas of a row are computed once for all its Formula cells.
    if (m_computedRecord != r) {
        // The formulas run on a copy, so the document's record keeps its text.
        std::string record = doc.records[static_cast<std::size_t>(r)];
        m_computed = m_formulas->run(record);
        m_computedRecord = r;
    }
    for (const FormulaDisplay &shown : m_computed) {
        if (shown.field == i)
            return shown.text;
    }
    // A Formula field without a result among the computed ones shows its stored value.
    return tableText(doc, r, i, m_conventions);
}

bool tableCellEditable(const Document &doc, int r, int i)
{
    if (r < 1 || r > recordCount(doc) || i < 1 || i > fieldCount(doc))
        return false;
    const FieldType type = field(doc, i).type;
    if (!typedInTable(type))
        return false;
    // The table shows only a note's first line, so typing over a note of several lines here would
    // lose the rest.
    return type != FieldType::Note || value(doc, r, i).find_first_of("\r\n") == std::string::npos;
}

LeftField typeIntoCell(Document &doc, int r, int i, std::string_view text,
                       const EditContext &context)
{
    if (!tableCellEditable(doc, r, i))
        return {};
    std::string typed(text);
    dropReserved(typed);
    if (field(doc, i).type == FieldType::Note)
        std::erase_if(typed, [](char c) { return c == '\r' || c == '\n'; });
    // Compared after cleaning, and with the stored value rather than the displayed one, so text
    // that changes nothing neither stores a value nor leaves the field.
    if (typed == value(doc, r, i))
        return {};
    if (!storeTypedValue(doc, r, i, typed))
        return {};
    return leaveField(doc, r, i, true, context);
}

} // namespace dorvane
