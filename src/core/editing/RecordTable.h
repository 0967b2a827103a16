#pragma once

#include "document/Document.h"
#include "editing/RecordEditing.h"
#include "fields/FormulaEvaluation.h"
#include "formats/Formats.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dorvane {

/// The fields as the table of records shows them, one column each: in tab order (fields of
/// equal tab-order numbers in field order).
std::vector<int> tableFields(const Document &doc);

/// The record shown in row k (0-based): the k-th match while a query is applied, else record
/// k + 1.
int recordOfRow(const Document &doc, int row);

/// The number of rows: the match count while a query is applied, else the record count.
int tableRowCount(const Document &doc);

/// The row that shows the current record: while a query is applied the row of its match, or of
/// the match position when the record is none.
int currentRow(const Document &doc);

/// The text of field i of record r in the table, as the form shows it: a Numeric value in its
/// style, a Date that does not read as a date passed through its style, the first line of a
/// Note, the file name (without folder) of a picture or else of a sound, the first entry of a
/// Data List, any other value as it is.
std::string tableText(const Document &doc, int r, int i, const DateConventions &conventions);

/// True when the table shows field i of record r shortened: a Note of more than one line.
bool tableTextHasMoreLines(const Document &doc, int r, int i);

/// True when the cell of field i of record r, showing the given text, is a number and so
/// aligned to the right: a Numeric value, and a Formula result that reads as a number.
bool tableCellIsNumber(const Document &doc, int r, int i, std::string_view shown);

/// The texts of the table as tableText gives them, with Formula fields computed from the
/// record as the form computes them when it shows the record (the document is not written).
/// Made for one state of the document: a new reader is taken after the document changed.
class TableTextReader
{
public:
    TableTextReader(const Document &doc, DateConventions conventions);
    std::string text(const Document &doc, int r, int i) const;

private:
    DateConventions m_conventions;
    std::optional<FormulaProgram> m_formulas;
    mutable int m_computedRecord = -1; ///< the record of m_computed
    mutable std::vector<FormulaDisplay> m_computed;
};

/// True when field i of record r can be typed into or chosen in the table: Character, Numeric,
/// Date and Note fields are typed, List and Data List fields chosen from their drop-down.
/// Pic/Sound values are chosen in the form; Formula values are computed.
bool tableCellEditable(const Document &doc, int r, int i);

/// True when one typed character (its UTF-8 bytes) can be held by a record: it has a
/// Windows-1252 form and is none of the four characters the document reserves for itself.
bool recordCanHold(std::string_view utf8Character);

/// The characters of UTF-8 text that a record cannot hold (as recordCanHold), each once, in the
/// order they first appear, as UTF-8; a byte that is not UTF-8 is named as "\xNN". Empty when
/// every character can be held.
std::vector<std::string> unholdableCharacters(std::string_view utf8);

/// Typing text into the cell and leaving it, as typing into the form and leaving the field
/// does: characters a record cannot hold are dropped, the value is stored and the document
/// marked changed, then the leave-field processing formats or checks it and recalculates the
/// formulas. A Note's lines may end in LF or CR LF; the record keeps CR LF. Nothing happens (no
/// message, no change) for a cell that cannot be typed into (List and Data List cells are
/// chosen) or when the text is the value already held.
LeftField typeIntoCell(Document &doc, int r, int i, std::string_view text,
                       const EditContext &context);

/// Choosing an entry of the drop-down of a List or Data List cell, as choosing it in the
/// form's drop-down does: a List field's choice becomes the value, the document is marked
/// changed and the formulas of the record recalculated; a Data List only shows its items, so
/// choosing one stores nothing. False when nothing changed (no such choice, the value already
/// held, any other field type).
bool chooseInCell(Document &doc, int r, int i, std::string_view choice,
                  const DateConventions &conventions);

} // namespace dorvane
