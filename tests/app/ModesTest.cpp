/*
 * Drives a real main window through design, data and query record modes and checks which buttons,
 * texts and counters it shows in each, then checks design edits, page geometry and the progress
 * bar. Qt Test runs init before and cleanup after each test and each data row, so every run starts
 * on a new window in design mode. Tests that need records call openSample first, then lock the
 * design to reach data mode, from which query record mode is entered. The rest work on the
 * document the fixture starts with. Input goes in as button clicks, typed keys or runCommand, and
 * results are read back from the widgets and the document.
 */
#include "TestMessageFilter.h"
#include "WindowFixture.h"

#include "CommandTable.h"
#include "DocumentSession.h"
#include "PageView.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QToolButton>

#include <memory>

using namespace dorvane;
using namespace dorvane::testing;

// Lets WindowMode be carried in a QVariant, which is how addColumn and QFETCH pass test data.
Q_DECLARE_METATYPE(WindowMode)

/// Design mode, data mode and query record mode, and what the window shows in each.
class ModesTest : public QObject
{
    Q_OBJECT

private:
    // Null outside a test, so window() may only be used between init and cleanup.
    std::unique_ptr<WindowFixture> f;

    MainWindow &window() { return *f->window; }
    // Asks for the button's own hidden flag rather than isVisible(), which would also be false
    // whenever a parent is not on screen.
    bool shown(ToolButton button) { return !window().toolStrip().button(button)->isHidden(); }

    // A failed check in here returns from this helper only; the calling test is marked as failed
    // but runs on.
    void openSample(int fields, int records)
    {
        const std::string path = f->inProgramFolder("SAMPLE");
        QVERIFY(writeDocument(sampleDocument(fields, records), path));
        QVERIFY(window().session().openWithoutDialog(path));
    }

private slots:
    void init()
    {
        f = std::make_unique<WindowFixture>();
        f->writeConfiguration();
        f->start();
    }
    void cleanup() { f.reset(); }

    // A button in neither list of a row goes unchecked: the data row, for example, says nothing
    // about Italic, Under or Center.
    void toolStripShowsTheButtonsOfTheMode_data()
    {
        QTest::addColumn<WindowMode>("mode");
        QTest::addColumn<QList<int>>("visible");
        QTest::addColumn<QList<int>>("hidden");
        // Buttons travel as ints to fit the QList<int> columns; the test casts them back to
        // ToolButton.
        auto list = [](std::initializer_list<ToolButton> buttons) {
            QList<int> result;
            for (ToolButton b : buttons)
                result.append(int(b));
            return result;
        };
        using B = ToolButton;
        QTest::newRow("design") << WindowMode::Design
                                << list({B::Lock, B::OpenIt, B::SaveIt, B::Field, B::Label,
                                         B::Picture, B::Fonts, B::Bold, B::Italic, B::Under,
                                         B::Center, B::Grid})
                                << list({B::AddRecord, B::Query, B::QueryHist, B::QueryClear,
                                         B::Search, B::Sort, B::QueryCancel, B::QueryConditions});
        QTest::newRow("data") << WindowMode::Data
                              << list({B::Lock, B::OpenIt, B::SaveIt, B::AddRecord, B::Query,
                                       B::QueryHist, B::QueryClear, B::Search, B::Sort})
                              << list({B::Field, B::Label, B::Picture, B::Fonts, B::Bold, B::Grid,
                                       B::QueryCancel, B::QueryConditions});
        QTest::newRow("query record")
            << WindowMode::QueryRecord
            << list({B::Query, B::QueryHist, B::QueryClear, B::QueryCancel, B::QueryConditions})
            << list({B::Lock, B::AddRecord, B::SaveIt, B::OpenIt, B::Search, B::Sort, B::Field});
    }

    void toolStripShowsTheButtonsOfTheMode()
    {
        QFETCH(WindowMode, mode);
        QFETCH(QList<int>, visible);
        QFETCH(QList<int>, hidden);
        openSample(2, 3);
        // The modes are reached in steps: one click on Lock for data, then one on Query for query
        // record. Query is hidden in design mode, so the order matters.
        if (mode != WindowMode::Design)
            QTest::mouseClick(window().toolStrip().button(ToolButton::Lock), Qt::LeftButton);
        if (mode == WindowMode::QueryRecord)
            QTest::mouseClick(window().toolStrip().button(ToolButton::Query), Qt::LeftButton);
        QCOMPARE(window().mode(), mode);
        for (int b : visible)
            QVERIFY2(shown(ToolButton(b)),
                     qPrintable(window().toolStrip().button(ToolButton(b))->objectName()));
        for (int b : hidden)
            QVERIFY2(!shown(ToolButton(b)),
                     qPrintable(window().toolStrip().button(ToolButton(b))->objectName()));
        QCOMPARE(!window().toolStrip().lineText()->isHidden(), mode == WindowMode::Design);
        QCOMPARE(!window().toolStrip().recordScroller()->isHidden(), mode == WindowMode::Data);
        QCOMPARE(!window().toolStrip().recordCounter()->isHidden(), mode != WindowMode::Design);
        if (mode != WindowMode::Design)
            QCOMPARE(window().toolStrip().recordCounter()->text(),
                     mode == WindowMode::Data ? QStringLiteral("1 of 3")
                                              : QStringLiteral("Query Record"));
    }

    void lockDesignShowsRecordsAndBack()
    {
        openSample(2, 3);
        PageView &page = window().pageView();
        QCOMPARE(page.fieldBox(2)->text(), QStringLiteral("Name2: Character"));
        window().runCommand(Command::EditLock);
        QCOMPARE(window().mode(), WindowMode::Data);
        QVERIFY(window().document().designLocked);
        QCOMPARE(page.fieldBox(2)->text(), QStringLiteral("R1F2"));
        QCOMPARE(window().toolStrip().recordCounter()->text(), QStringLiteral("1 of 3"));
        // The same command toggles the lock, so the second run must restore the design texts:
        // field 2 goes from "Name2: Character" to its value "R1F2" in record 1 and back.
        window().runCommand(Command::EditLock);
        QCOMPARE(window().mode(), WindowMode::Design);
        QCOMPARE(page.fieldBox(2)->text(), QStringLiteral("Name2: Character"));
        QCOMPARE(window().toolStrip().lineText()->text(), QStringLiteral("Prompt 1"));
    }

    void leavingQueryRecordModeCountsRecordsAgain()
    {
        openSample(2, 3);
        window().runCommand(Command::EditLock);
        window().runCommand(Command::ViewQueryEdit);
        window().runCommand(Command::ViewExitQuery);
        QCOMPARE(window().mode(), WindowMode::Data);
        QCOMPARE(window().toolStrip().recordCounter()->text(), QStringLiteral("1 of 3"));
    }

    // The query is marked as applied directly in the document, so the refusal is tested without
    // running one.
    void lockDesignIsRefusedWhileAQueryIsApplied()
    {
        openSample(2, 3);
        window().runCommand(Command::EditLock);
        window().document().query.applied = true;
        window().document().query.matches = {0, 2};
        window().runCommand(Command::EditLock);
        // Comparing the whole list proves that exactly one message appeared, and makes index 0
        // valid below.
        QCOMPARE(f->platform.messageTexts(),
                 std::vector<std::string>{"Query must first be cleared."});
        QCOMPARE(f->platform.messages()[0].title, std::string("Dorvane"));
        QCOMPARE(f->platform.messages()[0].icon, MessageIcon::Exclamation);
        QCOMPARE(window().mode(), WindowMode::Data);
    }

    void lockButtonBeepsWhileLockDesignIsDisabled()
    {
        // Only the command's action is disabled; the click still reaches the button, which must
        // answer with one beep and no change of mode.
        window().commands().action(Command::EditLock)->setEnabled(false);
        QTest::mouseClick(window().toolStrip().button(ToolButton::Lock), Qt::LeftButton);
        QCOMPARE(f->platform.beeps(), 1);
        QCOMPARE(window().mode(), WindowMode::Design);
    }

    void boldButtonShowsPressedWithThePrompt()
    {
        QToolButton *bold = window().toolStrip().button(ToolButton::Bold);
        QVERIFY(!bold->isChecked());
        QTest::mouseClick(bold, Qt::LeftButton);
        QVERIFY(window().document().prompts[1].font.bold);
        QVERIFY(bold->isChecked());
        QVERIFY(window().document().changed);
        // Clearing bold through a command shows that the button follows the prompt and not just
        // its own clicks.
        window().runCommand(Command::TextNormal);
        QVERIFY(!bold->isChecked());
    }

    void gridButtonFollowsSnap()
    {
        QToolButton *grid = window().toolStrip().button(ToolButton::Grid);
        QTest::mouseClick(grid, Qt::LeftButton);
        QVERIFY(window().document().snapToGrid);
        QVERIFY(grid->isChecked());
        window().runCommand(Command::DesignGrid);
        QVERIFY(!grid->isChecked());
    }

    void typingInLineTextRenamesThePrompt()
    {
        QLineEdit *lineText = window().toolStrip().lineText();
        lineText->setFocus();
        // With the old text selected, the first key replaces it; otherwise "Surname" would be
        // added to it.
        lineText->selectAll();
        QTest::keyClicks(lineText, "Surname");
        QCOMPARE(window().document().prompts[1].text, std::string("Surname"));
        QCOMPARE(window().pageView().prompt(1)->text(), QStringLiteral("Surname"));
        QVERIFY(window().document().changed);
    }

    void addFieldShowsTheNewField()
    {
        window().runCommand(Command::FieldAdd);
        // The starting document has one field, so the added one is number 2 and becomes the
        // current field.
        QCOMPARE(fieldCount(window().document()), 2);
        QCOMPARE(window().currentField(), 2);
        QVERIFY(window().pageView().fieldBox(2)->isVisible());
        QCOMPARE(window().pageView().fieldBox(2)->text(), QStringLiteral("Field2: Character"));
    }

    void layoutKeepsTheViewportBelowTheStrip()
    {
        window().resize(700, 560);
        // A resize may arrive late, so this waits before any geometry is read.
        QTRY_COMPARE(window().width(), 700);
        const QWidget *holder = window().pageView().viewport();
        const QWidget *inside = window().centralWidget();
        QCOMPARE(holder->y(), 36);
        // Inside width less 0.2 inch, and inside height less 0.37 inch.
        QCOMPARE(holder->width(), qRound(inside->width() - 0.2 * 96));
        // 0.37 inch is 35.52 pixels: an inside height of 500 gives 464.48, rounded to 464, which
        // with the top at 36 fills the 500 exactly.
        QCOMPARE(holder->height(), qRound(inside->height() - 0.37 * 96));
        QCOMPARE(window().pageView().page()->height(), 1008);
        QCOMPARE(window().pageView().scrollBar()->x(), holder->width());
        // The range is the page's full height, not the height less the viewport; a page step of
        // 336 is a third of it.
        QCOMPARE(window().pageView().scrollBar()->maximum(), 1008);
        QCOMPARE(window().pageView().scrollBar()->pageStep(), 336);
        QVERIFY(window().minimumWidth() > 0);
    }

    void pageScrollsWithItsScrollBar()
    {
        window().pageView().scrollBar()->setValue(90);
        // One scroll bar unit is one pixel, and the page moves up by it, hence the negative
        // position.
        QCOMPARE(window().pageView().page()->y(), -90);
    }

    void progressBarShowsTheShareDone()
    {
        ToolStrip &strip = window().toolStrip();
        window().beginProgress();
        QVERIFY(strip.progressVisible());
        window().showProgress(5, 10);
        auto *holder = strip.findChild<QWidget *>("PicProgHolder");
        auto *bar = strip.findChild<QWidget *>("PicProgress");
        // 5 of 10 is half the holder; the integer division rounds an odd width down, so 101 would
        // expect 50.
        QCOMPARE(bar->width(), holder->width() / 2);
        window().endProgress();
        QVERIFY(!strip.progressVisible());
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its moc output has to be included after
// it.
DORVANE_QTEST_MAIN(ModesTest)
#include "ModesTest.moc"
