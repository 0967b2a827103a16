#pragma once

#include "common/Message.h"
#include "document/Document.h"
#include "editing/RecordEditing.h"
#include "formats/Formats.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dorvane {

/// Rows of cells, each cell one value.
using CellRows = std::vector<std::vector<std::string>>;

/// Cells of the table (Windows-1252) as tab-separated UTF-8 text that spreadsheets and text
/// editors paste: cells divided by tabs, each row ended by a line feed. A value that holds a
/// tab, a line break or begins with a double quote is put in double quotes, its quotes doubled.
std::string tabSeparatedText(const CellRows &rows);

/// Reads tab-separated text (UTF-8 as the clipboard holds it) into rows of UTF-8 cells: lines
/// ended by LF or CR LF (a last line break adds no row), quoted cells as tabSeparatedText
/// writes them and spreadsheets do; a quote inside an unquoted cell is an ordinary character.
CellRows readTabSeparated(std::string_view utf8);

/// One cell a paste fills: record, field and the value (Windows-1252) as pasted.
struct CellValue
{
    int record = 0;
    int field = 0;
    std::string value;

    bool operator==(const CellValue &) const = default;
};

/// What a paste of cells will do, or why it is refused.
struct CellPaste
{
    std::vector<CellValue> cells;
    std::optional<Message> refusal; ///< set when nothing may be pasted
};

/// Checks a paste of rows (UTF-8) into the table whose rows show the given records and whose
/// columns from the target on show the given fields (0 for the record-number column): the
/// first cell lands on the first record and field. Every cell must fit: a column to fill, a
/// field typed or chosen in the table (not Formula, Pic/Sound or Data List), characters a
/// record can hold, no line break but in a Note, a number in a Numeric field, a date in a Date
/// field, a choice of the list in a List field (any of them may be left empty). The first cell
/// that does not fit refuses the whole paste, its field named.
CellPaste checkCellPaste(const Document &doc, const std::vector<int> &records,
                         const std::vector<int> &fields, const CellRows &rows,
                         const DateConventions &conventions);

/// The records as they were before a paste, to undo it by.
struct PastedCells
{
    std::vector<std::pair<int, std::string>> before; ///< record and its text before the paste
    std::vector<std::pair<int, std::string>> after;  ///< record and its text after the paste
    bool wasChanged = false;
};

/// Fills the cells of a checked paste as typing each value into its cell and leaving it does
/// (numbers in their style, dates formatted, formulas recalculated), marking the document
/// changed.
PastedCells pasteCells(Document &doc, const CellPaste &paste, const EditContext &context);

/// Puts the records a paste changed back as they were: false (nothing changed) when any of them
/// has been changed since or is gone.
bool undoPastedCells(Document &doc, const PastedCells &pasted);

} // namespace dorvane
