#include "PrintDialogSetup.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>

namespace dorvane {

void limitToPrinterChoice(QPrintDialog &dialog)
{
    if (QPrinter *printer = dialog.printer())
        keepPrinterChoiceOnly(*printer);
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    // The copies box has no option of its own: the platform's dialog names its controls.
    for (const char *name : {"copies", "copiesLabel", "collateCopies", "reverse", "pageRange"})
        for (QWidget *control : dialog.findChildren<QWidget *>(QString::fromLatin1(name)))
            control->setEnabled(false);
}

void keepPrinterChoiceOnly(QPrinter &printer)
{
    printer.setPrintRange(QPrinter::AllPages);
    printer.setFromTo(0, 0);
    printer.setCopyCount(1);
    printer.setCollateCopies(false);
}

} // namespace dorvane
