#pragma once

#include "FileChooser.h"
#include "Platform.h"
#include "document/Document.h"
#include "query/QueryHistory.h"
#include "query/QuickSum.h"

#include <QDialog>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QToolButton;

namespace dorvane {

/// The query history window: the log of the queries applied in this run with its summary, a
/// new history, loading and saving ".DHF" files, copying, the query-totals set-up and the
/// formats of the grand totals. It works on the history and the totals of the run directly.
class HistoryWindow : public QDialog
{
    Q_OBJECT

public:
    /// Asks for the digits of a grand total (Fixed and Commas: decimals, Leading Zeros:
    /// digits); nullopt when the user cancels.
    using DigitsAsker = std::function<std::optional<int>(DigitsDialogMode mode, int digits)>;

    HistoryWindow(QueryHistory &history, QueryTotals &totals, const Document &doc,
                  Platform &platform, FileChooser &chooser, std::string programFolder,
                  QWidget *parent = nullptr);

    /// Prints the history under a header, the window given as the parent of printer dialogs.
    using HistoryPrinter = std::function<void(const std::string &header, QWidget *window)>;

    /// Offers printing through a printer; without one the print button stays disabled.
    void setHistoryPrinter(HistoryPrinter printer);

    /// Replaces the digits dialog of the grand-total formats (DigitsDialog).
    void setDigitsAsker(DigitsAsker asker) { m_askDigits = std::move(asker); }

    /// The log as the window shows it, lines ended by CR LF.
    const std::string &logText() const { return m_logText; }

protected:
    void showEvent(QShowEvent *event) override;
    /// Escape closes the window like its close button, except while the header of a printout
    /// is asked for: then the close button is disabled and Escape gives up the printing.
    void reject() override;

private:
    void newHistoryClicked();
    void loadClicked();
    void saveClicked();
    void selectAllClicked();
    void copyClicked();
    void setupTotalsClicked();
    void printClicked();
    void headerOkayClicked();
    void closeHeader();
    void buildHeaderFrame();
    void buildMenus();
    void buildControls();
    QToolButton *pictureButton(const char *name, const QIcon &icon, const QString &tip);
    void showView(const HistoryView &view);
    void refreshCopyItem();
    void checkFormatItems(int k);
    void formatChosen(int k, int style);
    std::optional<int> askDigits(DigitsDialogMode mode, int digits);
    TextSelection logSelection() const;
    FileDialogRequest historyRequest(FileDialogMode mode) const;

    QueryHistory &m_history;
    QueryTotals &m_totals;
    const Document &m_doc;
    Platform &m_platform;
    FileChooser &m_chooser;
    std::string m_programFolder;
    DigitsAsker m_askDigits;
    HistoryPrinter m_printer;
    std::string m_logText;
    /// Where the log's CR LF pairs stand in the box, which shows each as one line break.
    std::vector<std::size_t> m_lineBreaks;

    QPlainTextEdit *m_log = nullptr;
    QToolButton *m_save = nullptr;
    QToolButton *m_print = nullptr;
    QAction *m_saveItem = nullptr;
    QAction *m_printItem = nullptr;
    QAction *m_copyItem = nullptr;
    QMenu *m_fileMenu = nullptr;
    QMenu *m_totalsMenu = nullptr;
    std::vector<QToolButton *> m_buttons;
    QGroupBox *m_headerFrame = nullptr;
    QLineEdit *m_header = nullptr;
    QAction *m_setupTotalsItem = nullptr;
    std::array<QMenu *, 3> m_formatMenus{};
    std::array<std::array<QAction *, 4>, 3> m_formatItems{};
};

} // namespace dorvane
