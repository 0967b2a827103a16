#pragma once

#include "CommandPart.h"
#include "Platform.h"
#include "menus/MenuCommand.h"
#include "output/RecordPrinting.h"
#include "query/QueryHistory.h"

#include <QObject>

#include <functional>
#include <string>

class QPrinter;
class QWidget;

namespace dorvane {

class MainWindow;

/// Printing of records and of the query history. It keeps the print settings of the run and
/// asks the system's print dialog for the printer.
class PrintCommands : public QObject, public CommandPart
{
    Q_OBJECT

public:
    /// Chooses and sets up the printer; false when the user gives up.
    using PrinterChooser = std::function<bool(QPrinter &printer, QWidget *parent)>;

    PrintCommands(MainWindow &window, Platform &platform, std::string programFolder);

    std::span<const Command> commands() const override;
    bool run(Command command) override;

    /// Prints the query history under a header.
    void printHistory(const QueryHistory &history, const std::string &header, QWidget *parent);

    /// What the print service says: why no printer can be chosen, why a printer would not
    /// take a job (empty when it would).
    struct ServiceReasons
    {
        std::function<std::string()> noPrinter;
        std::function<std::string(const QPrinter &printer)> refusal;
    };

    /// Replaces the system's print dialog (tests print to a PDF file).
    void setPrinterChooser(PrinterChooser chooser) { m_choosePrinter = std::move(chooser); }
    /// Replaces the questions to the system's print service (tests play a refusing one).
    void setServiceReasons(ServiceReasons reasons) { m_reasons = std::move(reasons); }

    const PrintSettings &settings() const { return m_settings; }

private:
    void printRecords();
    bool choosePrinter(QPrinter &printer, QWidget *parent);

    MainWindow &m_window;
    Platform &m_platform;
    std::string m_programFolder;
    PrintSettings m_settings;
    PrinterChooser m_choosePrinter;
    ServiceReasons m_reasons;
};

} // namespace dorvane
