/*
 * Checks the query history window against a log text, totals and a document that belong to the
 * fixture and that the window works on by reference. A test fills the history before it opens the
 * window, then triggers menu items or buttons and looks at three things: the fixture's history,
 * the text shown, and what the scripted platform, file chooser or printer was given. The log on
 * screen is longer than the stored history, since the window adds a summary and a trailer that
 * must not get into the history or into a saved file. Lines end in CR LF in the stored text but in
 * a single line break in the text box, so comparisons convert between the two.
 */
#include "HistoryWindow.h"
#include "ScriptedFileChooser.h"
#include "ScriptedPlatform.h"

#include "../core/query/QueryTestDocument.h"
#include "files/FileSystem.h"

#include <QAccessible>
#include <QAction>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace dorvane;
using dorvane::testing::makeDocument;

namespace {

// Round brackets are needed: with braces, 76 and '*' would be taken as a list of two characters.
// Header uses this string, so it has to be defined first.
const std::string Rule(76, '*');
// Must equal, byte for byte, what New History writes, as one test compares the two. The date has
// the form of the pattern set in init.
const std::string Header =
    "Dorvane Query History " + std::string(30, ' ') + "Initiated On: 12/31/95\r\n" + Rule + "\r\n";
// One complete query entry. It ends with a blank line, whose two characters the grand total test
// cuts off, and its 7 matches are what the expected sums are built on.
const std::string Entry = ".Query 1. SALES.DNF  12/31/95: 03:45 PM\r\n"
                          "        .City.:  Boston\r\n"
                          "    .Matching Records.: 7\r\n\r\n";

// The log box shows each CR LF as one line break.
QString shownText(const std::string &log)
{
    return QString::fromStdString(log).replace("\r\n", "\n");
}

} // namespace

class HistoryWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void withoutHistoryOnlyCloseLoadAndNewAreOffered();
    void pictureButtonsAreNamedForTheirCommands();
    void newHistoryShowsTheHeaderAndTheTrailer();
    void startedHistoryShowsItsSummary();
    void loadReadsTheChosenFile();
    void cancelledLoadChangesNothing();
    void saveWritesOnlyTheHistoryText();
    void saveOverAnExistingFileAsksFirst_data();
    void saveOverAnExistingFileAsksFirst();
    void selectAllAndCopyPutTheLogOnTheClipboard();
    void copyOfPartKeepsTheLineBreaks();
    void grandTotalFormatFollowsTheTotalsMenu();
    void closeKeepsTheHistory();
    void printFromTheMenuOrTheButtonAsksForTheHeaderFirst_data();
    void printFromTheMenuOrTheButtonAsksForTheHeaderFirst();

private:
    std::unique_ptr<HistoryWindow> openWindow();
    QAction *item(HistoryWindow &window, const char *name);
    QToolButton *button(HistoryWindow &window, const char *name);
    QString inDir(const QString &name) const { return m_dir->filePath(name); }

    std::unique_ptr<QTemporaryDir> m_dir;
    // The window is given this and the members below by reference. Windows are locals of the tests
    // and so are destroyed before them.
    Document m_doc;
    QueryHistory m_history;
    QueryTotals m_totals;
    testing::ScriptedPlatform m_platform;
    testing::ScriptedFileChooser m_chooser;
};

// The same object serves all test functions, so each one gets fresh state here. Assigning new
// values keeps the members at their addresses.
void HistoryWindowTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_doc = makeDocument({{"City", FieldType::Character}}, {{"Boston"}});
    m_history = QueryHistory();
    m_totals = QueryTotals();
    m_platform = testing::ScriptedPlatform();
    // Has to follow the replacement of the platform, which would otherwise wipe out the pattern.
    m_platform.conventions.shortDatePattern = "%m/%d/%y";
    m_chooser = testing::ScriptedFileChooser();
}

void HistoryWindowTest::cleanup()
{
    m_dir.reset();
}

// Shows the window at once, so history and totals must be set up before the call. A test that
// needs something set between building and showing builds the window itself.
std::unique_ptr<HistoryWindow> HistoryWindowTest::openWindow()
{
    auto window = std::make_unique<HistoryWindow>(m_history, m_totals, m_doc, m_platform, m_chooser,
                                                  m_dir->path().toStdString());
    window->show();
    return window;
}

// The name must match the action's object name exactly: findChild gives null for an unknown one,
// and the tests use the result directly.
QAction *HistoryWindowTest::item(HistoryWindow &window, const char *name)
{
    return window.findChild<QAction *>(name);
}

QToolButton *HistoryWindowTest::button(HistoryWindow &window, const char *name)
{
    return window.findChild<QToolButton *>(name);
}

void HistoryWindowTest::withoutHistoryOnlyCloseLoadAndNewAreOffered()
{
    auto window = openWindow();
    QCOMPARE(window->windowTitle(), QString("Query History"));
    QVERIFY(!window->findChild<QPlainTextEdit *>("TextHistory")->isVisible());
    // isVisible is true only when the parents are shown too, so these checks depend on openWindow
    // having called show.
    for (const char *shown : {"ComClose", "ComLoadHist", "ComClear"})
        QVERIFY2(button(*window, shown)->isVisible(), shown);
    for (const char *hidden : {"ComSaveHist", "ComPrintHist"})
        QVERIFY2(!button(*window, hidden)->isVisible(), hidden);
    QVERIFY(item(*window, "MenuNewHist")->isEnabled());
    QVERIFY(item(*window, "MenuLoadHist")->isEnabled());
    QVERIFY(!item(*window, "MenuSaveHist")->isEnabled());
    QVERIFY(!item(*window, "MenuPrintHist")->isEnabled());
    QVERIFY(!item(*window, "MenuSetupTotals")->isEnabled());
    // The space at the end is part of the caption.
    QCOMPARE(item(*window, "MenuPrintHist")->text(), QString("&Print "));
}

// The buttons show pictures only; a screen reader found no name on them.
void HistoryWindowTest::pictureButtonsAreNamedForTheirCommands()
{
    auto window = openWindow();
    const std::pair<const char *, QString> names[] = {{"ComClose", "Close"},
                                                      {"ComLoadHist", "Load History"},
                                                      {"ComSaveHist", "Save History"},
                                                      {"ComClear", "New History"},
                                                      {"ComPrintHist", "Print History"}};
    // Asks through the accessibility interface, as a screen reader does, instead of looking at a
    // property of the button.
    for (const auto &[name, spoken] : names)
        QCOMPARE(
            QAccessible::queryAccessibleInterface(button(*window, name))->text(QAccessible::Name),
            spoken);
}

void HistoryWindowTest::newHistoryShowsTheHeaderAndTheTrailer()
{
    m_history.text = Header + Entry;
    m_history.started = true;
    // Switched on beforehand so that the check below shows New History switching it off.
    m_totals.on = true;
    auto window = openWindow();
    QTest::mouseClick(button(*window, "ComClear"), Qt::LeftButton);

    // The old entry is gone from the fixture's own text, as the window writes to the history it
    // was given and not to a copy.
    QCOMPARE(m_history.text, Header);
    QVERIFY(!m_totals.on);
    // Only logText and the text box carry this trailer; the stored history just compared ends with
    // the header.
    const std::string trailer = "\r\n" + Rule + "\r\nEnd History";
    QCOMPARE(window->logText(), Header + trailer);
    auto *log = window->findChild<QPlainTextEdit *>("TextHistory");
    QVERIFY(log->isVisible());
    QCOMPARE(log->toPlainText(), shownText(Header + trailer));
    QVERIFY(button(*window, "ComSaveHist")->isVisible());
    QVERIFY(item(*window, "MenuSaveHist")->isEnabled());
    QVERIFY(item(*window, "MenuSetupTotals")->isEnabled());
}

void HistoryWindowTest::startedHistoryShowsItsSummary()
{
    // Two entries with 7 matches each make the total of 14 expected below.
    m_history.text = Header + Entry + Entry;
    m_history.started = true;
    auto window = openWindow();
    const QString shown = window->findChild<QPlainTextEdit *>("TextHistory")->toPlainText();
    QVERIFY(shown.startsWith(shownText(Header + Entry + Entry)));
    QVERIFY(shown.contains(".Total Matches All Queries.: 14\n"));
    QVERIFY(shown.endsWith(QString::fromStdString(Rule) + "\nEnd History"));
}

void HistoryWindowTest::loadReadsTheChosenFile()
{
    // The file has its extension while the path queued for the chooser has none: the window adds
    // ".DHF" to the chosen path.
    writeFileAtomically(inDir("OLD.DHF").toStdString(), Header + Entry);
    m_chooser.queuePath(inDir("OLD").toStdString());
    auto window = openWindow();
    item(*window, "MenuLoadHist")->trigger();

    QCOMPARE(m_chooser.requests().size(), std::size_t(1));
    QCOMPARE(m_chooser.requests()[0].mode, FileDialogMode::LoadHistory);
    QCOMPARE(m_chooser.requests()[0].extension, std::string(".DHF"));
    QCOMPARE(m_history.text, Header + Entry);
    QVERIFY(m_history.started);
    QVERIFY(window->findChild<QPlainTextEdit *>("TextHistory")->isVisible());
    // The summary is worked out from the loaded text, here one entry with 7 matches.
    QVERIFY(window->logText().find(".Total Matches All Queries.: 7") != std::string::npos);
    QVERIFY(button(*window, "ComSaveHist")->isVisible());
}

void HistoryWindowTest::cancelledLoadChangesNothing()
{
    auto window = openWindow();
    // No path was queued, so the chooser answers as if cancelled. The request is still counted,
    // which shows that the button did ask.
    QTest::mouseClick(button(*window, "ComLoadHist"), Qt::LeftButton);
    QCOMPARE(m_chooser.requests().size(), std::size_t(1));
    QVERIFY(!m_history.started);
    QVERIFY(!window->findChild<QPlainTextEdit *>("TextHistory")->isVisible());
}

void HistoryWindowTest::saveWritesOnlyTheHistoryText()
{
    m_history.text = Header + Entry;
    m_history.started = true;
    m_chooser.queuePath(inDir("KEPT").toStdString());
    auto window = openWindow();
    QTest::mouseClick(button(*window, "ComSaveHist"), Qt::LeftButton);

    QCOMPARE(m_chooser.requests().at(0).mode, FileDialogMode::SaveHistory);
    QFile saved(inDir("KEPT.DHF"));
    // Opened without text translation, so the CR LF pairs are compared exactly as they were
    // written.
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // Neither summary nor trailer is in the file, so loading it again gives the same history and
    // not a doubled ending.
    QCOMPARE(saved.readAll().toStdString(), Header + Entry);
    QVERIFY(m_platform.messages().empty());
}

void HistoryWindowTest::saveOverAnExistingFileAsksFirst_data()
{
    QTest::addColumn<MessageAnswer>("answer");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("ok-replaces") << MessageAnswer::Ok << true;
    QTest::newRow("cancel-keeps") << MessageAnswer::Cancel << false;
}

void HistoryWindowTest::saveOverAnExistingFileAsksFirst()
{
    QFETCH(MessageAnswer, answer);
    QFETCH(bool, replaced);
    writeFileAtomically(inDir("KEPT.DHF").toStdString(), "old");
    m_history.text = Header;
    m_history.started = true;
    // Written in lower case while the file on disk is "KEPT.DHF". The existing file must be found
    // all the same and replaced under its own name, which is the one read back below.
    m_chooser.queuePath(inDir("kept").toStdString());
    m_platform.queueAnswer(answer);
    auto window = openWindow();
    item(*window, "MenuSaveHist")->trigger();

    // The question shows the whole path in capitals, folders included, whatever case was chosen.
    QCOMPARE(m_platform.messageTexts(),
             (std::vector<std::string>{inDir("KEPT").toUpper().toStdString() +
                                       ".DHF already exists.  Overwrite it?"}));
    const Message &asked = m_platform.messages().front();
    QCOMPARE(asked.title, std::string("File Exists"));
    QCOMPARE(asked.icon, MessageIcon::Question);
    QFile kept(inDir("KEPT.DHF"));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    // After Cancel the old content must still be there.
    QCOMPARE(kept.readAll().toStdString(), replaced ? Header : std::string("old"));
}

void HistoryWindowTest::selectAllAndCopyPutTheLogOnTheClipboard()
{
    m_history.text = Header + Entry;
    m_history.started = true;
    auto window = openWindow();
    auto *edit = window->findChild<QMenu *>("MenuEdit");
    // The state of Copy is brought up to date when the menu is about to open. Emitting the signal
    // does this without putting a menu on the screen.
    emit edit->aboutToShow();
    QVERIFY(!item(*window, "MenuCopy")->isEnabled());

    item(*window, "MenuSelectAll")->trigger();
    emit edit->aboutToShow();
    QVERIFY(item(*window, "MenuCopy")->isEnabled());
    item(*window, "MenuCopy")->trigger();
    // The clipboard gets the log with its CR LF pairs, including summary and trailer, and not the
    // text box's single line breaks.
    QCOMPARE(m_platform.clipboardText(), window->logText());
    QVERIFY(!window->findChild<QPlainTextEdit *>("TextHistory")->textCursor().hasSelection());
}

void HistoryWindowTest::copyOfPartKeepsTheLineBreaks()
{
    m_history.text = Header + Entry;
    m_history.started = true;
    auto window = openWindow();
    auto *log = window->findChild<QPlainTextEdit *>("TextHistory");
    // From the start of the entry's second line to the end of its third.
    const QString shown = log->toPlainText();
    // Positions in the plain text can serve as cursor positions, because each line break counts as
    // one character in both.
    const int from = shown.indexOf("        .City");
    // Starts looking at the first position, so an earlier 7 cannot match. Adding 1 takes in the 7
    // but not the line break after it.
    const int to = shown.indexOf("7\n", from) + 1;
    QTextCursor cursor = log->textCursor();
    cursor.setPosition(from);
    // KeepAnchor leaves the other end at the first position, which is what makes this a selection
    // and not just a move.
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    log->setTextCursor(cursor);
    item(*window, "MenuCopy")->trigger();
    // The break inside the selection has become CR LF again, and none is added at the end.
    QCOMPARE(m_platform.clipboardText(),
             std::string("        .City.:  Boston\r\n    .Matching Records.: 7"));
}

void HistoryWindowTest::grandTotalFormatFollowsTheTotalsMenu()
{
    const std::string total =
        "                        .Total 1. Amount: " + std::string(25, ' ') + "$1,250.00\r\n";
    // Takes the blank line off the entry, adds the total line and puts the blank line back, so the
    // total still belongs to the entry.
    m_history.text = Header + Entry.substr(0, Entry.size() - 2) + total + "\r\n";
    m_history.started = true;
    auto window = openWindow();
    std::vector<std::pair<DigitsDialogMode, int>> asked;
    // Stands in for the dialog that asks for the number of digits: it notes what it was asked and
    // answers 2, so nothing blocks the test.
    window->setDigitsAsker([&asked](DigitsDialogMode mode, int digits) -> std::optional<int> {
        asked.emplace_back(mode, digits);
        return 2;
    });
    QVERIFY(window->logText().find(".Grand Total 1.: " + std::string(24, ' ') + "$1,250") !=
            std::string::npos);
    auto *format = window->findChild<QMenu *>("MenuFormatTotal1");
    QVERIFY(format->isEnabled());
    // The check marks are refreshed when the submenu is about to open, so the signal has to be
    // sent again after each change of format.
    emit format->aboutToShow();
    QVERIFY(item(*window, "MenuFormat1Style1")->isChecked());

    item(*window, "MenuFormat1Style2")->trigger();
    QCOMPARE(asked.size(), std::size_t(1));
    QCOMPARE(asked[0].first, DigitsDialogMode::Decimals);
    // The question starts from the decimals in force, still 0 at this point.
    QCOMPARE(asked[0].second, 0);
    // Total 1 is entry 0 of the list; it now has style 2 with the two decimals just answered.
    QCOMPARE(m_history.formats[0], (GrandTotalFormat{2, 2}));
    // The second style drops the currency sign and the thousands separator: "$1,250" becomes
    // "1250.00".
    QVERIFY(window->logText().find(".Grand Total 1.: " + std::string(26, ' ') + "1250.00\r\n") !=
            std::string::npos);
    emit format->aboutToShow();
    QVERIFY(item(*window, "MenuFormat1Style2")->isChecked());
    QVERIFY(!item(*window, "MenuFormat1Style1")->isChecked());
}

void HistoryWindowTest::closeKeepsTheHistory()
{
    m_history.text = Header + Entry;
    m_history.started = true;
    auto window = openWindow();
    QTest::mouseClick(button(*window, "ComClose"), Qt::LeftButton);
    QVERIFY(!window->isVisible());
    // The history belongs to the caller, so closing the window must leave it ready for the next
    // one.
    QCOMPARE(m_history.text, Header + Entry);
}

void HistoryWindowTest::printFromTheMenuOrTheButtonAsksForTheHeaderFirst_data()
{
    QTest::addColumn<bool>("fromTheMenu");
    QTest::newRow("menu") << true;
    QTest::newRow("button") << false;
}

// "&Print " of the File menu is offered with the print button: it stayed disabled once a
// printer was given to the window before it was shown. While the header is asked for, the
// five buttons are disabled and look it, the close button too.
void HistoryWindowTest::printFromTheMenuOrTheButtonAsksForTheHeaderFirst()
{
    QFETCH(bool, fromTheMenu);
    m_history.text = Header + Entry;
    m_history.started = true;
    // Built by hand and not with openWindow, because the printer has to be set before the window
    // is shown.
    auto window = std::make_unique<HistoryWindow>(m_history, m_totals, m_doc, m_platform, m_chooser,
                                                  m_dir->path().toStdString());
    std::vector<std::string> printed;
    // Records the header in place of printing, so the list also tells how often printing was
    // started.
    window->setHistoryPrinter(
        [&printed](const std::string &header, QWidget *) { printed.push_back(header); });
    window->show();
    // The clicks below go to the native window, which has to be on the screen first.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const char *names[] = {"ComClose", "ComLoadHist", "ComSaveHist", "ComClear", "ComPrintHist"};
    std::vector<QImage> enabledLooks;
    // Keeps a picture of each button while it is enabled, in the order of names, to compare with
    // its disabled look.
    for (const char *name : names)
        enabledLooks.push_back(button(*window, name)->grab().toImage());
    QVERIFY(item(*window, "MenuPrintHist")->isEnabled());

    if (fromTheMenu) {
        auto *bar = window->findChild<QMenuBar *>("HistoryMenus");
        auto *file = window->findChild<QMenu *>("MenuFile");
        // Clicks at a place in the window, so the event finds its way through the widgets like a
        // real one. Triggering the action directly would not show that a user can reach it.
        QTest::mouseClick(
            window->windowHandle(), Qt::LeftButton, {},
            bar->mapTo(window.get(), bar->actionGeometry(file->menuAction()).center()));
        QTRY_VERIFY(file->isVisible());
        // An open menu is a window of its own, so the click goes to its handle and uses its own
        // coordinates.
        QTest::mouseClick(file->windowHandle(), Qt::LeftButton, {},
                          file->actionGeometry(item(*window, "MenuPrintHist")).center());
        QTRY_VERIFY(!file->isVisible());
    } else {
        QWidget *print = button(*window, "ComPrintHist");
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                          print->mapTo(window.get(), print->rect().center()));
    }
    QTRY_VERIFY(window->findChild<QWidget *>("FrameHeader")->isVisible());
    // The index pairs each button with the picture taken of it earlier, so both lists must keep
    // the same order.
    for (std::size_t k = 0; k < std::size(names); ++k) {
        QToolButton *shown = button(*window, names[k]);
        QVERIFY2(!shown->isEnabled(), names[k]);
        QVERIFY2(shown->grab().toImage() != enabledLooks[k], names[k]);
    }
    // The menus are shut off as well, so no other command can start while the header is being
    // asked for.
    QVERIFY(!window->findChild<QMenu *>("MenuFile")->isEnabled());
    QVERIFY(!window->findChild<QMenu *>("MenuTotals")->isEnabled());

    // Escape gives up the printing, as the frame's "&Cancel"; it no longer closes the window.
    QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
    QVERIFY(window->isVisible());
    QVERIFY(!window->findChild<QWidget *>("FrameHeader")->isVisible());
    QVERIFY(button(*window, "ComClose")->isEnabled());
    // Asks once more after the cancelled attempt, which shows that the button works again, and
    // this time goes through to the end.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                      button(*window, "ComPrintHist")
                          ->mapTo(window.get(), button(*window, "ComPrintHist")->rect().center()));
    QTRY_VERIFY(window->findChild<QWidget *>("FrameHeader")->isVisible());
    QTest::keyClicks(window->findChild<QLineEdit *>("TextHeader"), "Spring");
    QTest::mouseClick(window->findChild<QPushButton *>("ComHeaderOkay"), Qt::LeftButton);
    // A single entry: the attempt given up with Escape printed nothing, and the header is just the
    // text typed.
    QCOMPARE(printed, std::vector<std::string>{"Spring"});
    QVERIFY(!window->findChild<QWidget *>("FrameHeader")->isVisible());
    for (const char *name : names)
        QVERIFY2(button(*window, name)->isEnabled(), name);
}

QTEST_MAIN(HistoryWindowTest)
#include "HistoryWindowTest.moc"
