/*
 * Moves table cells to and from the clipboard as tab-separated text. A copy goes out through
 * tabSeparatedText; a paste comes in through readTabSeparated, is tested as a whole by
 * checkCellPaste and only then written by pasteCells, so a cell that does not fit stops the paste
 * before the document is touched. Text is UTF-8 on the clipboard side and Windows-1252 in the
 * records, and the check does the conversion. What pasteCells returns is what undoPastedCells
 * needs to put the records back.
 */
#include "editing/CellClipboard.h"

#include "common/Charset.h"
#include "editing/RecordTable.h"
#include "fields/FormulaEvaluation.h"
#include "formats/NumberText.h"

#include <algorithm>

namespace dorvane {

namespace {

// A double quote matters only at the front, because the reader opens a quoted cell only there; 5"
// pipe can go out as it is.
bool needsQuotes(std::string_view value)
{
    return value.find_first_of("\t\r\n") != std::string_view::npos ||
           (!value.empty() && value.front() == '"');
}

void appendCell(std::string &out, std::string_view cp1252)
{
    if (!needsQuotes(cp1252)) {
        out += cp1252ToUtf8(cp1252);
        return;
    }
    out += '"';
    for (const char c : cp1252) {
        if (c == '"')
            out += '"';
        // Every Windows-1252 character is one byte, so converting byte by byte cannot split one.
        out += cp1252ToUtf8(std::string_view(&c, 1));
    }
    out += '"';
}

// The refusal of a value for a field; each reason is a fixed text, so that the message's key
// names the reason and only the value and the field's name are put in.
Message refusal(std::string_view value, const FieldDef &def, std::string_view reason)
{
    return keyedNotice("Cannot paste \"%1\" into %2: " + std::string(reason),
                       {std::string(value), std::string(trimSpaces(def.name))});
}

// Why the field cannot hold the value (Windows-1252), or "" when it can.
std::string_view unfitting(const FieldDef &def, std::string_view value,
                           const DateConventions &conventions)
{
    // Tested before the type, so an empty cell passes for every field, even one whose values
    // cannot be typed.
    if (value.empty())
        return {};
    switch (def.type) {
    case FieldType::Formula:
    case FieldType::Picture:
    case FieldType::DataList: return "its values are not typed in the table.";
    case FieldType::Numeric: {
        bool whole = false;
        // Only the flag counts here: text that is a number just in part is refused, and the number
        // itself is dropped.
        fieldTextToNumber(value, whole);
        return whole ? std::string_view{} : "it is not a number.";
    }
    case FieldType::Date:
        return readDate(value, conventions) ? std::string_view{} : "it is not a date.";
    case FieldType::List:
        // The match is exact, capitals and spaces included, and is made on the converted text
        // because the choices are stored that way.
        return std::find(def.choices.begin(), def.choices.end(), value) != def.choices.end()
                   ? std::string_view{}
                   : "it is not one of the field's choices.";
    default: return {};
    }
}

} // namespace

std::string tabSeparatedText(const CellRows &rows)
{
    std::string out;
    for (const std::vector<std::string> &row : rows) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c > 0)
                out += '\t';
            appendCell(out, row[c]);
        }
        out += '\n';
    }
    return out;
}

// Each pass of the loop reads one cell, and the divider after it decides what follows: a tab
// continues the row, a line break ends it, the end of the text ends everything. "a", tab, "b", CR
// LF, "c", LF gives the rows {a, b} and {c}.
CellRows readTabSeparated(std::string_view text)
{
    CellRows rows;
    if (text.empty())
        return rows;
    // A CR without an LF after it is no divider and stays in the cell.
    const auto atDivider = [&](std::size_t at) {
        return text[at] == '\t' || text[at] == '\n' ||
               (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n');
    };
    std::vector<std::string> row;
    std::size_t pos = 0;
    while (true) {
        std::string cell;
        if (pos < text.size() && text[pos] == '"') {
            // A quoted cell runs to the quote that is not doubled; anything after it up to the
            // next divider is kept, as spreadsheets keep it.
            ++pos;
            // Tabs and line breaks are ordinary text in here. A quote that is never closed takes
            // the rest of the clipboard into this cell.
            while (pos < text.size()) {
                if (text[pos] == '"' && pos + 1 < text.size() && text[pos + 1] == '"') {
                    cell += '"';
                    pos += 2;
                } else if (text[pos] == '"') {
                    ++pos;
                    break;
                } else {
                    cell += text[pos++];
                }
            }
        }
        while (pos < text.size() && !atDivider(pos))
            cell += text[pos++];
        row.push_back(std::move(cell));
        // Text that ends in a tab still gets its last, empty cell, since the cell was added before
        // this test.
        if (pos >= text.size()) {
            rows.push_back(std::move(row));
            break;
        }
        if (text[pos] == '\t') {
            ++pos;
            continue;
        }
        // A CR seen here has an LF behind it, as atDivider made sure, so skipping two stays within
        // the text.
        pos += text[pos] == '\r' ? 2 : 1;
        rows.push_back(std::move(row));
        row.clear();
        if (pos >= text.size())
            break; // a last line break adds no row
    }
    return rows;
}

CellPaste checkCellPaste(const Document &doc, const std::vector<int> &records,
                         const std::vector<int> &fields, const CellRows &rows,
                         const DateConventions &conventions)
{
    CellPaste paste;
    if (rows.size() > records.size()) {
        paste.refusal = notice("The pasted cells reach beyond the last row of the table.");
        return paste;
    }
    for (std::size_t k = 0; k < rows.size(); ++k) {
        if (rows[k].size() > fields.size()) {
            paste.refusal = notice("The pasted cells reach beyond the last column of the table.");
            return paste;
        }
        // Rows may differ in length; the columns a short row does not reach get no entry and keep
        // their values.
        for (std::size_t c = 0; c < rows[k].size(); ++c) {
            const int i = fields[c];
            const int r = records[k];
            // A column without a field accepts empty cells only, so a block copied with blanks
            // there still fits.
            if (i < 1 || i > fieldCount(doc)) {
                if (!rows[k][c].empty()) {
                    paste.refusal =
                        keyedNotice("Cannot paste \"%1\" into the record numbers.", {rows[k][c]});
                    return paste;
                }
                continue;
            }
            const FieldDef &def = field(doc, i);
            // The tests below and the stored value use the converted text, while refusals quote
            // the cell as it was pasted.
            const Cp1252Conversion held = utf8ToCp1252(rows[k][c]);
            const std::string &pasted = rows[k][c];
            if (!held.validUtf8 || held.unmappable > 0 ||
                std::any_of(held.text.begin(), held.text.end(), isReserved)) {
                paste.refusal = refusal(pasted, def, "it holds characters a record cannot hold.");
                return paste;
            }
            if (def.type != FieldType::Note &&
                held.text.find_first_of("\r\n") != std::string::npos) {
                paste.refusal = refusal(pasted, def, "only a Note holds line breaks.");
                return paste;
            }
            if (const std::string_view why = unfitting(def, held.text, conventions); !why.empty()) {
                paste.refusal = refusal(pasted, def, why);
                return paste;
            }
            // Placed after the tests on purpose of order: a cell aimed at a row without a record
            // is skipped, yet a bad value in it still refuses the paste.
            if (r < 1 || r > recordCount(doc))
                continue;
            paste.cells.push_back({r, i, held.text});
        }
    }
    return paste;
}

PastedCells pasteCells(Document &doc, const CellPaste &paste, const EditContext &context)
{
    PastedCells pasted;
    pasted.wasChanged = doc.changed;
    // With nothing in before, a later undo of this result changes nothing and returns false.
    if (paste.refusal)
        return pasted;
    for (const CellValue &cell : paste.cells) {
        // A record's text is kept once, ahead of its first cell; keeping it again for the second
        // cell would save a half-pasted record.
        const auto seen = std::find_if(pasted.before.begin(), pasted.before.end(),
                                       [&](const auto &kept) { return kept.first == cell.record; });
        if (seen == pasted.before.end())
            pasted.before.emplace_back(cell.record,
                                       doc.records[static_cast<std::size_t>(cell.record)]);
        if (field(doc, cell.field).type == FieldType::List) {
            if (cell.value.empty()) {
                // setValue only replaces the text, so the changed mark and the formulas are seen
                // to here, and only when there was a choice to clear.
                if (!value(doc, cell.record, cell.field).empty()) {
                    setValue(doc, cell.record, cell.field, "");
                    doc.changed = true;
                    if (formulaCount(doc) > 0)
                        recalculate(doc, cell.record, context.conventions);
                }
            } else {
                chooseInCell(doc, cell.record, cell.field, cell.value, context.conventions);
            }
        } else {
            typeIntoCell(doc, cell.record, cell.field, cell.value, context);
        }
    }
    // Taken after the last cell, so that the texts include recalculated formulas; undo compares
    // against exactly these.
    for (const auto &[r, text] : pasted.before)
        pasted.after.emplace_back(r, doc.records[static_cast<std::size_t>(r)]);
    return pasted;
}

bool undoPastedCells(Document &doc, const PastedCells &pasted)
{
    // All records are compared before the first is restored, so a failed undo never leaves the
    // paste half undone.
    for (const auto &[r, text] : pasted.after) {
        if (r < 1 || r > recordCount(doc) || doc.records[static_cast<std::size_t>(r)] != text)
            return false;
    }
    for (const auto &[r, text] : pasted.before)
        doc.records.set(static_cast<std::size_t>(r), text);
    doc.changed = pasted.wasChanged;
    return !pasted.before.empty();
}

} // namespace dorvane
