/*
 * Prints records and the query history through one common step, choosePrinter(), which sets up the
 * printer or ends the job. Records pass through the setup dialog, the printer choice and a
 * progress dialog that runs the job and can cancel it. The history is printed directly, with
 * neither setup nor progress dialog. The questions to the print service and the printer dialog are
 * replaceable functions, so both kinds of printing use whatever was set.
 */
#include "PrintCommands.h"

#include "MainWindow.h"
#include "PrintDialogSetup.h"
#include "PrintProgressDialog.h"
#include "PrintSetupDialog.h"
#include "PrintSystem.h"
#include "RecordPrinter.h"
#include "RecordView.h"
#include "TextConversion.h"

#include <QPrintDialog>
#include <QPrinter>

namespace dorvane {

PrintCommands::PrintCommands(MainWindow &window, Platform &platform, std::string programFolder)
    : QObject(&window)
    , m_window(window)
    , m_platform(platform)
    , m_programFolder(std::move(programFolder))
    , m_reasons{&PrintSystem::noPrinterReason, &PrintSystem::refusalReason}
{
}

std::span<const Command> PrintCommands::commands() const
{
    static constexpr Command kRun[] = {Command::FilePrint};
    return kRun;
}

bool PrintCommands::run(Command command)
{
    if (command != Command::FilePrint)
        return false;
    // In design mode the command is still taken as handled, but nothing is printed.
    if (m_window.mode() != WindowMode::Design)
        printRecords();
    return true;
}

bool PrintCommands::choosePrinter(QPrinter &printer, QWidget *parent)
{
    // Without a printer the system's dialog offers only a file, and would say nothing of it.
    if (const std::string reason = m_reasons.noPrinter(); !reason.empty())
        m_platform.showMessage(noPrinterMessage(toCp1252(QString::fromStdString(reason))));
    // The message about a missing printer does not end the choice: the dialog still opens, and its
    // file output can be used.
    bool chosen = false;
    if (m_choosePrinter) {
        chosen = m_choosePrinter(printer, parent);
    } else {
        QPrintDialog dialog(&printer, parent);
        limitToPrinterChoice(dialog);
        chosen = dialog.exec() == QDialog::Accepted;
    }
    if (!chosen)
        return false;
    // Repeated after the choice, because the dialog or a replaced chooser may have set copies or a
    // page range again.
    keepPrinterChoiceOnly(printer);
    // A queue that rejects jobs takes the job without a word and prints nothing.
    if (const std::string reason = m_reasons.refusal(printer); !reason.empty()) {
        m_platform.showMessage(printRefusedMessage(toCp1252(printer.printerName()),
                                                   toCp1252(QString::fromStdString(reason))));
        // Callers treat a refusal like a cancelled dialog and stay silent, so the message has to
        // be shown before this return.
        return false;
    }
    return true;
}

void PrintCommands::printRecords()
{
    // The value being typed is stored and checked before it is printed.
    m_window.recordView().finishField();
    Document &doc = m_window.document();
    {
        PrintSetupDialog config(m_settings, doc.query.applied, &m_window);
        config.exec();
    }
    // The answer is read from the settings, not from the result of exec(); they are a member and
    // stay for the next print.
    if (m_settings.cancelled)
        return;
    QPrinter printer(QPrinter::HighResolution);
    if (!choosePrinter(printer, &m_window))
        return;

    PrintOutcome outcome;
    const double screenDpi = m_window.logicalDpiX();
    // The job holds references to the printer, the document and the outcome, all locals of this
    // method, so it must run within progress.exec(). The outcome is read only after that.
    PrintProgressDialog progress(
        [&](PrintProgressDialog &dialog) {
            m_platform.setBusy(true);
            // repaint() draws at once, without waiting for the event loop, which the job may keep
            // from running.
            m_window.repaint();
            RecordPrinter surface(printer, m_programFolder, screenDpi);
            PrintHooks hooks;
            hooks.recordShown = [this] { m_window.recordView().showRecord(true); };
            hooks.progress = [&dialog](const std::string &text) { dialog.setProgressText(text); };
            hooks.cancelRequested = [&dialog] { return dialog.pollCancel(); };
            // The qualifier is needed: inside the class the plain name finds the member
            // printRecords(), not the free function.
            outcome = dorvane::printRecords(doc, m_settings, surface, hooks,
                                            m_platform.dateConventions());
            m_platform.setBusy(false);
        },
        &m_window);
    progress.exec();
    if (outcome.message)
        m_platform.showMessage(*outcome.message);
}

void PrintCommands::printHistory(const QueryHistory &history, const std::string &header,
                                 QWidget *parent)
{
    QPrinter printer(QPrinter::HighResolution);
    if (!choosePrinter(printer, parent))
        return;
    m_platform.setBusy(true);
    RecordPrinter surface(printer, m_programFolder, m_window.logicalDpiX());
    const bool printed = dorvane::printHistory(historyPrintText(history), header, surface);
    // Busy ends before a failure is shown, so the user does not answer a message under the busy
    // state.
    m_platform.setBusy(false);
    // A printer that cannot be used prints nothing, and says so; the window stays as it was.
    if (!printed)
        m_platform.showMessage(printFailedMessage(surface.failureReason()));
}

} // namespace dorvane
