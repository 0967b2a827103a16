/*
 * Exercises the help window against the real help document: its contents list, its search, its
 * message for a missing file and its lifetime beside the main window. Most tests load a file
 * directly into a HelpWindow that is never shown, then inspect its child widgets, found by object
 * name. The last one opens help through QtPlatform and runs the event loop to see that the program
 * ends.
 */
#include "HelpWindow.h"
#include "QtPlatform.h"
#include "TestMessageFilter.h"

#include <QApplication>
#include <QMainWindow>
#include <QTimer>

#include <QLineEdit>
#include <QListWidget>
#include <QTextBlock>
#include <QTextBrowser>

using namespace dorvane;

class HelpWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void contentsListTheSections();
    void searchNarrowsTheContents();
    void missingFileIsSaidInTheWindow();
    void helpFileSitsNextToTheProgram();
    void helpWindowDoesNotOutliveTheMainWindow();

private:
    QString m_helpFile;
};

void HelpWindowTest::initTestCase()
{
    // The path is looked up relative to the test's source. If it is not found, the check below
    // fails and Qt Test runs none of the test functions.
    m_helpFile = QFINDTESTDATA("../../docs/help/dorvane.html");
    QVERIFY(!m_helpFile.isEmpty());
}

void HelpWindowTest::contentsListTheSections()
{
    HelpWindow window;
    window.loadHelpFile(m_helpFile);
    const QStringList titles = window.sectionTitles();
    for (const char *title :
         {"The three modes", "Menus and commands", "Field types", "Formulas", "Queries", "Files"})
        QVERIFY2(titles.contains(title), title);
    QVERIFY(window.showSection("Queries"));
    auto *browser = window.findChild<QTextBrowser *>("HelpText");
    // showSection must also move the text cursor to the section's heading, not merely return true.
    QVERIFY(browser->textCursor().block().text().startsWith("Queries"));
    QVERIFY(!window.showSection("No such topic"));
}

void HelpWindowTest::searchNarrowsTheContents()
{
    HelpWindow window;
    window.loadHelpFile(m_helpFile);
    auto *contents = window.findChild<QListWidget *>("HelpContents");
    auto *search = window.findChild<QLineEdit *>("HelpSearch");
    // setText signals the change at once and no event loop runs before the checks, so filtering
    // must happen directly and not after a delay.
    search->setText("incremental");
    QStringList shown;
    for (int row = 0; row < contents->count(); ++row) {
        // Filtering hides rows and leaves them in the list, so count() stays the same and
        // visibility is what tells.
        if (!contents->item(row)->isHidden())
            shown << contents->item(row)->text().trimmed();
    }
    QCOMPARE(shown, QStringList{"Field types"});
    auto *browser = window.findChild<QTextBrowser *>("HelpText");
    // The first match is selected in the text, in whatever case the document has it.
    QCOMPARE(browser->textCursor().selectedText().toLower(), "incremental");

    search->clear();
    for (int row = 0; row < contents->count(); ++row)
        QVERIFY(!contents->item(row)->isHidden());
}

void HelpWindowTest::missingFileIsSaidInTheWindow()
{
    HelpWindow window;
    window.loadHelpFile("/nonexistent/dorvane.hlp");
    auto *browser = window.findChild<QTextBrowser *>("HelpText");
    QCOMPARE(browser->toPlainText(), "The help file /nonexistent/dorvane.hlp could not be opened.");
    QVERIFY(window.sectionTitles().isEmpty());
}

void HelpWindowTest::helpFileSitsNextToTheProgram()
{
    QVERIFY(HelpWindow::defaultHelpFile().endsWith("/dorvane.hlp"));
}

// Leaving the program by closing its main window must end it even while help is open.
void HelpWindowTest::helpWindowDoesNotOutliveTheMainWindow()
{
    QMainWindow main;
    main.show();
    // The main window must really be on screen, or closing it would not count as closing the last
    // window.
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QtPlatform platform(&main);
    platform.showHelp(m_helpFile.toStdString());
    auto *help = main.findChild<HelpWindow *>();
    QVERIFY(help);
    QVERIFY(help->isVisible());
    // Help is a top-level window yet a child of the main window. Qt leaves windows with a parent
    // out when it decides whether the last one has closed.
    QVERIFY(help->isWindow());

    // The program's own event loop: it ends (0) when the last window closes, else the guard
    // ends it with 1.
    QTimer::singleShot(0, &main, &QWidget::close);
    QTimer::singleShot(2000, qApp, [] { QCoreApplication::exit(1); });
    // Both timers fire only inside exec, so the close can't come before the loop that it has to
    // end.
    QCOMPARE(QApplication::exec(), 0);
}

DORVANE_QTEST_MAIN(HelpWindowTest)
#include "HelpWindowTest.moc"
