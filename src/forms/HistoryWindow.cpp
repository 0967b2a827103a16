/*
 * Shows the query log and offers its commands through picture buttons and a menu bar. Commands
 * that change what is shown hand the run's history and totals to the query functions and pass the
 * HistoryView they get back to showView(), which refills the log box and switches the controls
 * that depend on it. Printing takes two steps: printClicked() opens a header frame and locks the
 * other commands, and headerOkayClicked() or closeHeader() ends that state. The log is kept with
 * CR LF in m_logText but shown with single line breaks, so positions in the box and in the log
 * differ.
 */
#include "HistoryWindow.h"

#include "FormWidgets.h"

#include "DigitsDialog.h"
#include "QuickSumDialog.h"
#include "TextConversion.h"
#include "common/Charset.h"
#include "layout/Units.h"

#include <QAction>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <QTextBlock>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace dorvane {

namespace {

// A twip is 1/1440 inch: at 96 dpi a pixel is 15 twips, which makes the window 617 by 343 pixels.
constexpr int WindowWidthTwips = 9255;
constexpr int WindowHeightTwips = 5145;

// The format items in menu order with the style each sets.
struct FormatItem
{
    const char *caption;
    int style;
};
// The style numbers do not follow the menu order (style 4 stands before 3), so a style must be
// read from its entry and never worked out from the position. The loops over this table and the
// inner size of m_formatItems count on four entries.
constexpr FormatItem FormatItems[] = {
    {"&Currency", 1}, {"&Fixed Number", 2}, {"&Leading Zeros", 4}, {"C&ommas", 3}};

// The style hint and fixed pitch steer Qt to another monospaced font where Courier New is not
// installed, so that columns in the log still line up.
QFont logFont()
{
    QFont font("Courier New");
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSizeF(8.25);
    font.setBold(true);
    return font;
}

} // namespace

// The history, totals, document, platform and chooser are held by reference and must outlive the
// window. The build order matters: buildMenus() hangs its bar on the layout that buildControls()
// creates, and showView() uses controls and menu items from both. The window flags leave out a
// close button in the title bar, so the window is left by its Close commands or by Escape.
HistoryWindow::HistoryWindow(QueryHistory &history, QueryTotals &totals, const Document &doc,
                             Platform &platform, FileChooser &chooser, std::string programFolder,
                             QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_history(history)
    , m_totals(totals)
    , m_doc(doc)
    , m_platform(platform)
    , m_chooser(chooser)
    , m_programFolder(std::move(programFolder))
{
    setObjectName("HistoryForm");
    setWindowTitle(tr("Query History"));
    setModal(true);
    buildControls();
    buildMenus();
    const double dpi = logicalDpiX() > 0 ? logicalDpiX() : STANDARD_DPI;
    setFixedSize(roundedPixels(WindowWidthTwips, dpi), roundedPixels(WindowHeightTwips, dpi));
    showView(openHistoryWindow(m_history, m_totals));
}

// The tip doubles as the accessible name, since a button with only a picture has no text for a
// screen reader. A caller whose tip is not the command's name has to set the accessible name
// afterwards, as is done for the print button.
QToolButton *HistoryWindow::pictureButton(const char *name, const QIcon &icon, const QString &tip)
{
    auto *button = new QToolButton(this);
    button->setObjectName(name);
    // The disabled picture is drawn from the normal one, so that a disabled button looks it
    // whatever the icon theme provides.
    QIcon shown;
    const QPixmap normal = icon.pixmap(QSize(28, 28));
    shown.addPixmap(normal, QIcon::Normal);
    const QStyleOption option;
    shown.addPixmap(style()->generatedIconPixmap(QIcon::Disabled, normal, &option),
                    QIcon::Disabled);
    button->setIcon(shown);
    button->setIconSize(QSize(28, 28));
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setAutoRaise(false);
    button->setFixedSize(44, 40);
    return button;
}

void HistoryWindow::buildControls()
{
    m_log = new QPlainTextEdit(this);
    m_log->setObjectName("TextHistory");
    m_log->setFont(logFont());
    m_log->setReadOnly(true);
    // Must follow setReadOnly(), which sets interaction flags of its own that allow selecting by
    // mouse but not by keyboard.
    m_log->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_log->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_log->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Keeps Qt's standard menu, which has a Copy of its own, off the box; the Edit menu's Copy
    // takes its text from m_logText instead.
    m_log->setContextMenuPolicy(Qt::NoContextMenu);

    QStyle *look = style();
    QToolButton *close =
        pictureButton("ComClose", look->standardIcon(QStyle::SP_DialogCloseButton), tr("Close"));
    QToolButton *load = pictureButton(
        "ComLoadHist", look->standardIcon(QStyle::SP_DialogOpenButton), tr("Load History"));
    m_save = pictureButton("ComSaveHist", look->standardIcon(QStyle::SP_DialogSaveButton),
                           tr("Save History"));
    QToolButton *clear = pictureButton(
        "ComClear", look->standardIcon(QStyle::SP_FileDialogNewFolder), tr("New History"));
    m_print = pictureButton("ComPrintHist", look->standardIcon(QStyle::SP_FileIcon),
                            tr("Printing is not available"));
    m_print->setAccessibleName(tr("Print History"));
    // No printer is set yet at this point; setHistoryPrinter() enables the button.
    m_print->setEnabled(false);

    auto *buttons = new QVBoxLayout;
    // This list is what printClicked() disables and closeHeader() enables again, so a button added
    // to the column must be in it to be locked while a header is asked for.
    m_buttons = {close, load, m_save, clear, m_print};
    for (QToolButton *button : m_buttons)
        buttons->addWidget(button);
    buttons->addStretch();

    // Creates m_headerFrame, which the left column takes in just below.
    buildHeaderFrame();
    auto *left = new QVBoxLayout;
    // The log has the stretch, so in this window of fixed size it gives up height while the header
    // frame is shown and takes it back when the frame hides.
    left->addWidget(m_log, 1);
    left->addWidget(m_headerFrame);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);

    // Close goes to accept() directly and so does not pass through the reject() override, which
    // serves Escape.
    connect(close, &QToolButton::clicked, this, &QDialog::accept);
    connect(load, &QToolButton::clicked, this, &HistoryWindow::loadClicked);
    connect(m_save, &QToolButton::clicked, this, &HistoryWindow::saveClicked);
    connect(clear, &QToolButton::clicked, this, &HistoryWindow::newHistoryClicked);
    connect(m_print, &QToolButton::clicked, this, &HistoryWindow::printClicked);
}

// Builds the frame hidden; printClicked() shows it. Its two buttons end the header step, Continue
// by printing first and Cancel without printing.
void HistoryWindow::buildHeaderFrame()
{
    m_headerFrame = new QGroupBox(
        tr("Enter A Header For The History Printout (optional; 50 characters max.):"), this);
    m_headerFrame->setObjectName("FrameHeader");
    m_header = new QLineEdit(m_headerFrame);
    m_header->setObjectName("TextHeader");
    m_header->setMaxLength(50); // as the frame's caption promises
    QFont headerFont("Courier New");
    headerFont.setStyleHint(QFont::TypeWriter);
    headerFont.setPointSize(12);
    headerFont.setBold(true);
    m_header->setFont(headerFont);
    auto *okay = new QPushButton(tr("C&ontinue"), m_headerFrame);
    okay->setObjectName("ComHeaderOkay");
    // Without this, Continue would become the default button whenever it had the focus. Cancel
    // stays the default, so Enter in the header box gives up the printout.
    okay->setAutoDefault(false);
    auto *cancel = new QPushButton(tr("&Cancel"), m_headerFrame);
    cancel->setObjectName("ComHeaderCancel");
    cancel->setDefault(true);
    auto *row = new QHBoxLayout(m_headerFrame);
    row->addWidget(m_header, 1);
    row->addWidget(okay);
    row->addWidget(cancel);
    m_headerFrame->hide();
    connect(okay, &QPushButton::clicked, this, &HistoryWindow::headerOkayClicked);
    connect(cancel, &QPushButton::clicked, this, &HistoryWindow::closeHeader);
}

// An empty function takes printing away again. May be called before or after the window is shown,
// but needs the controls and menus that the constructor builds.
void HistoryWindow::setHistoryPrinter(HistoryPrinter printer)
{
    m_printer = std::move(printer);
    m_print->setEnabled(bool(m_printer));
    m_print->setToolTip(m_printer ? tr("Print History") : tr("Printing is not available"));
    // The button is hidden or not by the history shown; before the window itself is shown,
    // isVisible() would say no for every control.
    m_printItem->setEnabled(m_printer && !m_print->isHidden());
}

// First step of printing: nothing is printed yet. The File and Totals menus and all picture
// buttons are locked so that the history cannot be replaced or reformatted from them while the
// header is typed. The Edit menu stays usable, as selecting and copying leave the history alone.
void HistoryWindow::printClicked()
{
    if (!m_printer || m_print->isHidden())
        return;
    m_headerFrame->show();
    for (QToolButton *button : m_buttons)
        button->setEnabled(false);
    m_fileMenu->setEnabled(false);
    m_totalsMenu->setEnabled(false);
    m_header->setFocus();
}

// Ends the header step, after printing as well as on giving up. The print button is enabled again
// only if there is a printer. The menus were disabled as a whole, so the items in them still have
// the states that showView() and setHistoryPrinter() gave them.
void HistoryWindow::closeHeader()
{
    m_headerFrame->hide();
    for (QToolButton *button : m_buttons)
        button->setEnabled(button != m_print || bool(m_printer));
    m_fileMenu->setEnabled(true);
    m_totalsMenu->setEnabled(true);
}

void HistoryWindow::reject()
{
    if (!m_headerFrame->isHidden()) {
        closeHeader();
        return;
    }
    QDialog::reject();
}

void HistoryWindow::headerOkayClicked()
{
    // The printer runs while the frame is still open, so the other commands stay locked until it
    // returns. The header is handed over as Windows-1252, like the log text.
    if (m_printer)
        m_printer(toCp1252(m_header->text()), this);
    closeHeader();
}

void HistoryWindow::buildMenus()
{
    auto *bar = new QMenuBar(this);
    bar->setObjectName("HistoryMenus");
    // Needs the layout made in buildControls(); a dialog has no menu bar of its own, and the
    // layout keeps the room for it above the contents.
    layout()->setMenuBar(bar);

    QMenu *file = bar->addMenu(tr("&File"));
    m_fileMenu = file;
    file->setObjectName("MenuFile");
    file->addAction(tr("&New History"), this, &HistoryWindow::newHistoryClicked)
        ->setObjectName("MenuNewHist");
    file->addAction(tr("&Load History"), this, &HistoryWindow::loadClicked)
        ->setObjectName("MenuLoadHist");
    file->addSeparator();
    m_saveItem = file->addAction(tr("&Save History"), this, &HistoryWindow::saveClicked);
    m_saveItem->setObjectName("MenuSaveHist");
    file->addSeparator();
    m_printItem = file->addAction(tr("&Print "), this, &HistoryWindow::printClicked);
    m_printItem->setObjectName("MenuPrintHist");
    m_printItem->setEnabled(false);
    file->addSeparator();
    file->addAction(tr("&Close"), this, &QDialog::accept)->setObjectName("MenuClose");

    QMenu *edit = bar->addMenu(tr("&Edit"));
    edit->setObjectName("MenuEdit");
    edit->addAction(tr("&Select All"), this, &HistoryWindow::selectAllClicked)
        ->setObjectName("MenuSelectAll");
    m_copyItem = edit->addAction(tr("&Copy"), this, &HistoryWindow::copyClicked);
    m_copyItem->setObjectName("MenuCopy");
    // Selecting text does not update the Copy item. Its state is worked out just before the menu
    // opens.
    connect(edit, &QMenu::aboutToShow, this, &HistoryWindow::refreshCopyItem);

    QMenu *totals = bar->addMenu(tr("&Totals"));
    m_totalsMenu = totals;
    totals->setObjectName("MenuTotals");
    m_setupTotalsItem =
        totals->addAction(tr("&Setup Query Totals"), this, &HistoryWindow::setupTotalsClicked);
    m_setupTotalsItem->setObjectName("MenuSetupTotals");
    totals->addSeparator();
    // The grand totals are numbered 1 to 3 in object names and in the calls to the history, while
    // the member arrays start at 0: total 3 is kept at index 2.
    for (int k = 1; k <= 3; ++k) {
        const char *caption = k == 1 ? "Format: Grand Total &1" : k == 2 ? "&2" : "&3";
        QMenu *format = totals->addMenu(tr(caption));
        format->setObjectName(QStringLiteral("MenuFormatTotal%1").arg(k));
        const auto kk = std::size_t(k - 1);
        for (std::size_t item = 0; item < 4; ++item) {
            const FormatItem &entry = FormatItems[item];
            QAction *action = format->addAction(tr(entry.caption));
            // Qt toggles a checkable item by itself when it is clicked. The marks are therefore
            // set afresh from the history each time the submenu is about to open, and the toggled
            // state is not read.
            action->setCheckable(true);
            action->setObjectName(QStringLiteral("MenuFormat%1Style%2").arg(k).arg(entry.style));
            connect(action, &QAction::triggered, this,
                    [this, k, style = entry.style] { formatChosen(k, style); });
            m_formatItems[kk][item] = action;
        }
        connect(format, &QMenu::aboutToShow, this, [this, k] { checkFormatItems(k); });
        m_formatMenus[kk] = format;
    }
}

// Brings the whole window in line with a view, and is the one place that sets m_logText and
// m_lineBreaks, which must change together with the text of the box. Refilling the box drops the
// user's selection.
void HistoryWindow::showView(const HistoryView &view)
{
    m_logText = view.logText;
    // The box shows each CR LF as one line break; the positions are kept to map selections
    // back onto the log text.
    m_lineBreaks.clear();
    std::string shown;
    shown.reserve(m_logText.size());
    // Drops the CR of each pair and records where its LF lands in the shown text. For
    // "ab\r\ncd\r\n" the box gets "ab\ncd\n" and m_lineBreaks becomes {2, 5}, ascending as the
    // binary search in logSelection() requires. A CR without an LF after it is kept and not
    // recorded.
    for (std::size_t at = 0; at < m_logText.size(); ++at) {
        if (m_logText[at] == '\r' && at + 1 < m_logText.size() && m_logText[at + 1] == '\n') {
            m_lineBreaks.push_back(shown.size());
            continue;
        }
        shown.push_back(m_logText[at]);
    }
    // Recorded positions count Windows-1252 bytes and cursor positions count QChars, so the
    // mapping relies on each byte becoming exactly one QChar.
    m_log->setPlainText(fromCp1252(shown));
    m_log->setVisible(view.logShown);
    m_save->setVisible(view.saveAndPrintOffered);
    m_print->setVisible(view.saveAndPrintOffered);
    m_saveItem->setEnabled(view.saveAndPrintOffered);
    // Two conditions meet here: the view must offer printing and a printer must be set.
    // setHistoryPrinter() applies the same pair when the printer arrives later.
    m_printItem->setEnabled(view.saveAndPrintOffered && m_printer);
    m_setupTotalsItem->setEnabled(view.saveAndPrintOffered);
    for (QMenu *format : m_formatMenus)
        format->setEnabled(view.saveAndPrintOffered);
}

// Turns the selection in the box into a start and length in m_logText. Without a selection both
// ends coincide and the length is 0.
TextSelection HistoryWindow::logSelection() const
{
    const QTextCursor cursor = m_log->textCursor();
    const auto inLog = [this](int shownPosition) {
        const auto position = std::size_t(std::max(0, shownPosition));
        // Each break before a shown position hides one CR, so their number is added. With breaks
        // at {2, 5}, shown position 3 has one break before it and becomes 4, the "c" of
        // "ab\r\ncd\r\n". Position 2 stays 2, in front of the CR, so a selection takes in either
        // both characters of a pair or neither.
        const auto before = std::lower_bound(m_lineBreaks.begin(), m_lineBreaks.end(), position) -
                            m_lineBreaks.begin();
        return std::min(position + std::size_t(before), m_logText.size());
    };
    const std::size_t start = inLog(cursor.selectionStart());
    return {start, inLog(cursor.selectionEnd()) - start};
}

void HistoryWindow::refreshCopyItem()
{
    m_copyItem->setEnabled(canCopy(logSelection()));
}

void HistoryWindow::newHistoryClicked()
{
    const std::string date = shortDateText(m_platform.today(), m_platform.dateConventions());
    showView(newHistory(m_history, m_totals, displayName(m_doc), date));
}

FileDialogRequest HistoryWindow::historyRequest(FileDialogMode mode) const
{
    return fileDialogRequest(mode, m_doc, m_programFolder);
}

void HistoryWindow::loadClicked()
{
    const FileDialogResult chosen = m_chooser.choose(historyRequest(FileDialogMode::LoadHistory));
    const std::string path(trimSpaces(chosen.chosenPath));
    // An empty path, also one of spaces only, counts as cancelled: history, totals and view stay
    // as they are.
    if (path.empty())
        return;
    m_platform.setBusy(true);
    const HistoryView view = loadHistory(m_history, m_totals, historyFilePath(path));
    m_platform.setBusy(false);
    showView(view);
}

void HistoryWindow::saveClicked()
{
    const FileDialogResult chosen = m_chooser.choose(historyRequest(FileDialogMode::SaveHistory));
    const std::string path(trimSpaces(chosen.chosenPath));
    if (path.empty())
        return;
    // A question is returned only when one has to be asked; any answer but Ok leaves before
    // anything is written.
    if (const auto question = historyOverwriteQuestion(path)) {
        if (m_platform.showMessage(*question) != MessageAnswer::Ok)
            return;
    }
    // A failed save leaves the old file in place and the window usable; there is no message.
    m_platform.setBusy(true);
    saveHistory(m_history, historyFilePath(path));
    m_platform.setBusy(false);
}

void HistoryWindow::selectAllClicked()
{
    const TextSelection all = selectAllText(m_logText);
    // With an empty selection from selectAllText() the box and its cursor are left alone.
    if (all.length > 0)
        m_log->selectAll();
}

void HistoryWindow::copyClicked()
{
    const TextSelection selection = logSelection();
    // Checked here as well, since the item's enabled state dates from the last time the Edit menu
    // opened.
    if (!canCopy(selection))
        return;
    // Copies from the log and not from the box, whose line breaks have lost their CR.
    m_platform.setClipboardText(copiedText(m_logText, selection));
    const TextSelection collapsed = afterCopy(selection);
    QTextCursor cursor = m_log->textCursor();
    const auto shown =
        collapsed.start -
        std::size_t(std::lower_bound(m_lineBreaks.begin(), m_lineBreaks.end(), collapsed.start) -
                    m_lineBreaks.begin());
    cursor.setPosition(int(std::min(shown, std::size_t(cursor.document()->characterCount() - 1))));
    m_log->setTextCursor(cursor);
}

void HistoryWindow::setupTotalsClicked()
{
    // Busy covers only the building of the dialog; it has to be off again before exec() waits for
    // the user.
    m_platform.setBusy(true);
    QuickSumDialog dialog(m_doc, SumSetupMode::QueryTotals, m_totals.fields, this);
    m_platform.setBusy(false);
    // The chosen fields reach the totals only on acceptance, so cancelling leaves the earlier
    // ones.
    if (dialog.exec() == QDialog::Accepted)
        setQueryTotalFields(m_totals, dialog.choices());
}

// Checks the item whose style the history reports for total k and clears the others; a style not
// in the table leaves all four unchecked.
void HistoryWindow::checkFormatItems(int k)
{
    const int style = checkedGrandTotalStyle(m_history, k);
    for (std::size_t item = 0; item < 4; ++item)
        m_formatItems[std::size_t(k - 1)][item]->setChecked(FormatItems[item].style == style);
}

// The style is chosen first, and the returned mode tells whether digits have to be asked for.
// Cancelling that question skips only setGrandTotalDigits(); the style choice is not taken back,
// which is why the view is refreshed in either case.
void HistoryWindow::formatChosen(int k, int style)
{
    const DigitsDialogMode mode = chooseGrandTotalStyle(m_history, k, style);
    if (mode != DigitsDialogMode::None) {
        const int digits = m_history.formats[std::size_t(k - 1)].digits;
        // An asker given through setDigitsAsker() takes the place of the dialog.
        if (const auto chosen = m_askDigits ? m_askDigits(mode, digits) : askDigits(mode, digits))
            setGrandTotalDigits(m_history, k, *chosen);
    }
    showView(refreshHistoryView(m_history, m_totals));
}

// Any mode other than Zeros is asked as decimals. The optional keeps a cancelled dialog apart from
// every number the user can select.
std::optional<int> HistoryWindow::askDigits(DigitsDialogMode mode, int digits)
{
    DigitsDialog dialog(
        openDigitsDialog(mode == DigitsDialogMode::Zeros ? DigitsMode::Zeros : DigitsMode::Decimals,
                         digits, 0),
        this);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.result().selected;
}

void HistoryWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Done on showing, after the base class, and so repeated each time the window is shown again.
    centreOnScreen(*this);
}

} // namespace dorvane
