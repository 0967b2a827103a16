/*
 * Drives a real main window with F1 and Ctrl shortcuts and checks what they do to the mode, the
 * document and the current record. init() builds a fresh WindowFixture before each test function
 * and data row, so no state carries over. All tests but the F1 one start with openInDataMode() and
 * send keys through press(), which adds Ctrl unless told otherwise. Results are read back from the
 * window's document, the tool strip, and the requests and messages that the fixture's platform and
 * chooser have recorded.
 */
#include "TestMessageFilter.h"
#include "WindowFixture.h"

#include "DocumentSession.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

#include <memory>

using namespace dorvane;
using namespace dorvane::testing;

/// The keys the window handles before its focused control.
class KeysTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<WindowFixture> f;

    MainWindow &window() { return *f->window; }

    // Gets its document from disk through the session, then runs EditLock once to go from design
    // to data mode. A failed check returns from this helper alone: the test is marked as failed,
    // but its remaining lines still run.
    void openInDataMode(int records)
    {
        const std::string path = f->inProgramFolder("KEYS");
        QVERIFY(writeDocument(sampleDocument(2, records), path));
        QVERIFY(window().session().openWithoutDialog(path));
        window().runCommand(Command::EditLock);
        QCOMPARE(window().mode(), WindowMode::Data);
    }

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        // To the window's native window: the application hands the key to the focus widget.
        QTest::keyClick(window().windowHandle(), key, modifiers);
    }

private slots:
    void init()
    {
        f = std::make_unique<WindowFixture>();
        f->writeConfiguration();
        f->start();
    }
    void cleanup() { f.reset(); }

    void f1OpensHelpFromAnyControl()
    {
        window().toolStrip().lineText()->setFocus();
        QTest::keyClick(window().toolStrip().lineText(), Qt::Key_F1);
        QCOMPARE(f->platform.helpRequests(),
                 std::vector<std::string>{f->inProgramFolder("dorvane.hlp")});
        // The menu command adds a second request to the same list, so the count of 2 shows that F1
        // and the command both reach the platform.
        window().runCommand(Command::HelpContents);
        QCOMPARE(f->platform.helpRequests().size(), std::size_t(2));
    }

    // All rows run on 40 records. The 15-record steps are cut off at the end: from 3 the key leads
    // to 3 + 15 = 18, but from 30 it leads to 40, not 45. Going back, 20 - 15 gives 5.
    void recordKeys_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("expected");
        QTest::newRow("next") << 1 << int(Qt::Key_Right) << 2;
        QTest::newRow("next stops at the last") << 40 << int(Qt::Key_Right) << 40;
        QTest::newRow("previous") << 5 << int(Qt::Key_Left) << 4;
        QTest::newRow("previous stops at the first") << 1 << int(Qt::Key_Left) << 1;
        QTest::newRow("15 forward") << 3 << int(Qt::Key_Down) << 18;
        QTest::newRow("15 forward ends at the last") << 30 << int(Qt::Key_Down) << 40;
        QTest::newRow("15 back") << 20 << int(Qt::Key_Up) << 5;
        QTest::newRow("15 back ends at the first") << 16 << int(Qt::Key_Up) << 1;
        QTest::newRow("home") << 17 << int(Qt::Key_Home) << 1;
        QTest::newRow("end") << 17 << int(Qt::Key_End) << 40;
    }

    void recordKeys()
    {
        QFETCH(int, start);
        QFETCH(int, key);
        QFETCH(int, expected);
        openInDataMode(40);
        // The start record is set through the scroller, and the check after it makes sure the
        // document followed before the key is pressed.
        window().toolStrip().recordScroller()->setValue(start);
        QCOMPARE(window().document().currentRecord, start);
        press(Qt::Key(key));
        QCOMPARE(window().document().currentRecord, expected);
        QCOMPARE(window().toolStrip().recordCounter()->text(),
                 QStringLiteral("%1 of 40").arg(expected));
    }

    void recordKeysDoNothingOutsideDataMode()
    {
        openInDataMode(5);
        window().runCommand(Command::ViewQueryEdit);
        press(Qt::Key_End);
        // Query record mode has 0 as its current record, so End must leave it at 0 and not jump to
        // 5.
        QCOMPARE(window().document().currentRecord, 0);
        window().runCommand(Command::ViewExitQuery);
        window().runCommand(Command::EditLock);
        QCOMPARE(window().mode(), WindowMode::Design);
        // In design mode Ctrl+Right belongs to the prompt text box again.
        QLineEdit *lineText = window().toolStrip().lineText();
        lineText->setFocus();
        // Starting from position 0 makes the cursor movement visible. The record must stay at 1,
        // since a Ctrl+Right taken by the window would have gone to record 2.
        lineText->setCursorPosition(0);
        QTest::keyClick(lineText, Qt::Key_Right, Qt::ControlModifier);
        QVERIFY(lineText->cursorPosition() > 0);
        QCOMPARE(window().document().currentRecord, 1);
    }

    // A disabled menu takes the shortcuts of its items with it: File and Edit in query record
    // mode, Design, Field and Text outside design mode.
    void shortcutsOfADisabledMenuDoNothing_data()
    {
        QTest::addColumn<bool>("queryRecordMode");
        QTest::addColumn<int>("key");
        QTest::newRow("lock design in query record mode") << true << int(Qt::Key_K);
        QTest::newRow("add record in query record mode") << true << int(Qt::Key_R);
        QTest::newRow("save in query record mode") << true << int(Qt::Key_S);
        QTest::newRow("exit in query record mode") << true << int(Qt::Key_X);
        QTest::newRow("snap to grid in data mode") << false << int(Qt::Key_G);
        QTest::newRow("add field in data mode") << false << int(Qt::Key_F);
    }

    void shortcutsOfADisabledMenuDoNothing()
    {
        QFETCH(bool, queryRecordMode);
        QFETCH(int, key);
        openInDataMode(3);
        // The flag must still be set at the end, which lets the test notice a save.
        window().document().changed = true;
        if (queryRecordMode)
            window().runCommand(Command::ViewQueryEdit);
        const WindowMode mode = window().mode();
        // This is a copy, not a reference, because the window changes its document in place and
        // there would be nothing to compare with afterwards.
        const Document before = window().document();
        press(Qt::Key(key));
        QCOMPARE(window().mode(), mode);
        QCOMPARE(recordCount(window().document()), recordCount(before));
        QCOMPARE(fieldCount(window().document()), fieldCount(before));
        QCOMPARE(window().document().snapToGrid, before.snapToGrid);
        QVERIFY(window().document().changed);
        // These checks cover the commands that leave the document alone: an exit would hide the
        // window, and a file choice or a message would be recorded by the fixture.
        QVERIFY(window().isVisible());
        QVERIFY(f->chooser.requests().empty());
        QVERIFY(f->platform.messages().empty());
    }

    void addRecordShortcutAppendsInDataMode()
    {
        openInDataMode(3);
        press(Qt::Key_R);
        // The new record goes after the three others and becomes the current one, so the count,
        // the position and the counter text all say 4.
        QCOMPARE(recordCount(window().document()), 4);
        QCOMPARE(window().document().currentRecord, 4);
        QCOMPARE(window().toolStrip().recordCounter()->text(), QStringLiteral("4 of 4"));
        QVERIFY(window().document().changed);
    }
};

// The class has Q_OBJECT and is defined in a .cpp file, so its generated meta-object code has to
// be included here, after the class.
DORVANE_QTEST_MAIN(KeysTest)
#include "KeysTest.moc"
