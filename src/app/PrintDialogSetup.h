#pragma once

class QPrintDialog;
class QPrinter;

namespace dorvane {

/// The system print dialog chooses the printer only: the Print Record dialog owns the number
/// of copies and the records, so the dialog's copies, collation and page range are switched
/// off and cannot disagree with it.
void limitToPrinterChoice(QPrintDialog &dialog);

/// After the system print dialog: every page, one copy each, whatever was left in the printer;
/// the copies asked for in the Print Record dialog are set when the job begins.
void keepPrinterChoiceOnly(QPrinter &printer);

} // namespace dorvane
