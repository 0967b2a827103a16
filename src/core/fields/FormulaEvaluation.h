#pragma once

#include "document/Document.h"
#include "formats/DateReader.h"
#include "formats/Formats.h"

#include <functional>
#include <string>
#include <vector>

namespace dorvane {

/// The value a Formula field shows after a recalculation.
struct FormulaDisplay
{
    int field = 0;
    std::string text;
    bool rightAligned = false; ///< arithmetic results are right-aligned, If results are not
};

/// The Formula fields of a document prepared once for evaluating many records: their lines
/// split into tokens and their field references looked up.
class FormulaProgram
{
public:
    /// Prepares every Formula field of the document, in ascending tab order.
    FormulaProgram(const Document &doc, const DateConventions &conventions);
    ~FormulaProgram();
    FormulaProgram(FormulaProgram &&) noexcept;
    FormulaProgram &operator=(FormulaProgram &&) noexcept;

    /// Evaluates every Formula field of a record text in order and writes each result into it,
    /// so that a later formula sees the result of an earlier one. Returns what each field shows.
    std::vector<FormulaDisplay> run(std::string &record) const;
    /// Runs record r of a record list; a record whose values do not change is left as it is.
    std::vector<FormulaDisplay> run(RecordList &records, std::size_t r) const;

    /// Evaluates records first..last of a document's record list, as run() does for each.
    /// Many records are shared out among up to `threads` threads (0: as many as the processor
    /// runs at once, at most eight; 1: the calling thread alone). progress is called on the
    /// calling thread with first, first + 1, ... up to last, as that many records are done.
    void runRecords(RecordList &records, int first, int last,
                    const std::function<void(int record)> &progress, unsigned threads = 0) const;

    /// True when the document has no Formula field.
    bool empty() const;

    /// One Formula field prepared for evaluation.
    struct Compiled;
    /// What evaluating one record needs besides the program, kept from record to record.
    struct Workspace;

private:
    // Evaluates a record text; the record with its results is left in the workspace.
    void runRecord(std::string_view record, Workspace &workspace,
                   std::vector<FormulaDisplay> *displays) const;
    // Runs record r of a list and stores what changed.
    void runListed(RecordList &records, std::size_t r, Workspace &workspace,
                   std::vector<FormulaDisplay> *displays) const;
    void runRecordsInTurn(RecordList &records, int first, int last,
                          const std::function<void(int record)> &progress) const;

    std::vector<Compiled> formulas_;
    std::vector<int> writtenFields_; ///< the Formula fields in ascending field order
    std::size_t lastField_ = 0;      ///< the last field any formula uses or writes
    DateReader dates_;
};

/// Recalculate(record, show): evaluates every Formula field of record index r in ascending tab
/// order and stores the results. The displays are for showing; a caller that does not show
/// ignores them. Does not set the changed flag.
std::vector<FormulaDisplay> recalculate(Document &doc, int r, const DateConventions &conventions);

/// "Re-Calculate Formula Fields": recalculates records 1..R, on several threads when there are
/// many (see FormulaProgram::runRecords); progress is called with record 1 and every record with
/// an even number, in order. Does not set the changed flag.
void recalculateAll(Document &doc, const DateConventions &conventions,
                    const std::function<void(int record)> &progress = {}, unsigned threads = 0);

} // namespace dorvane
