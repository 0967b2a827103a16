/*
 * Works design mode by key events alone and checks the status line, the handles, the line text and
 * the document after them. The status line tells which object is current, as it begins with the
 * object's kind and number. Each test starts with the sample freshly opened, prompt 1 current and
 * the focus in the line text. From there Tab changes the current object, the arrows act on it, and
 * F8 adds it to a selection that the arrows then move as a whole.
 */
#include "TestMessageFilter.h"
#include "WindowFixture.h"

#include "CommandTable.h"
#include "Designer.h"
#include "PageView.h"
#include "ToolStrip.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include <memory>

using namespace dorvane;
using namespace dorvane::testing;

/// Design mode with the keyboard alone: Tab through the page's objects, the arrows to move and
/// with Shift to resize, F8 to make a selection that moves as a group and becomes a box.
class DesignerKeysTest : public QObject
{
    Q_OBJECT

private:
    // Made new by init() for every test and data row, so each starts from the same current object
    // and an empty selection.
    std::unique_ptr<WindowFixture> f;

    MainWindow &window() { return *f->window; }
    Document &doc() { return window().document(); }
    Designer &designer() { return window().designer(); }
    QLineEdit *lineText() { return window().toolStrip().lineText(); }
    QString status() { return designer().statusText()->text(); }

    // Sent to the native window so that Tab, the arrows and F8 pass through Qt's normal routing,
    // with the line text as a possible receiver.
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(window().windowHandle(), k, modifiers);
    }

    // Handle 1 stands for the whole set of handles here.
    bool handlesShown() { return designer().handle(1)->isVisible(); }

private slots:
    void init()
    {
        f = std::make_unique<WindowFixture>();
        f->writeConfiguration();
        f->start();
        Document saved = designSampleDocument(2);
        QVERIFY(writeDocument(saved, f->inProgramFolder("SAMPLE")));
        f->chooser.queuePath(f->inProgramFolder("SAMPLE"));
        window().runCommand(Command::FileOpen);
        // The keys under test belong to design mode, so a sample that opened in another mode would
        // make every later check meaningless.
        QCOMPARE(window().mode(), WindowMode::Design);
        f->platform.clearRecord();
    }
    void cleanup() { f.reset(); }

    // Tab never left the line text, the only control that took the focus.
    void tabGoesThroughThePagesObjects_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Tab") << int(Qt::NoModifier);
        QTest::newRow("Ctrl+Tab") << int(Qt::ControlModifier);
    }

    // Seven presses pass the three prompts, two labels and two boxes of the sample. Prompt 1 is
    // current at the start, so the walk begins at prompt 2 and must wrap from box 2 to prompt 1.
    void tabGoesThroughThePagesObjects()
    {
        QFETCH(int, modifiers);
        const auto with = Qt::KeyboardModifiers(modifiers);
        QVERIFY(lineText()->hasFocus());
        const QStringList expected = {"Prompt 2", "Prompt 3", "Label 1", "Label 2",
                                      "Box 1",    "Box 2",    "Prompt 1"};
        for (const QString &next : expected) {
            key(Qt::Key_Tab, with);
            // The added space keeps the number whole, so that "Prompt 1" would not also match
            // "Prompt 10".
            QVERIFY2(status().startsWith(next + ' '), qPrintable(status()));
            QVERIFY(handlesShown());
        }
        // A prompt or label brings its text to the line text, which keeps the keys.
        QVERIFY(lineText()->hasFocus());
        QCOMPARE(lineText()->text(), QStringLiteral("Prompt 1"));
        // Shift reverses the walk: from prompt 1 it wraps to box 2. A box has no text, so the line
        // text is disabled there, and it must get both its text and the focus back when the walk
        // reaches label 2 two presses later.
        key(Qt::Key_Tab, with | Qt::ShiftModifier);
        QVERIFY2(status().startsWith("Box 2 "), qPrintable(status()));
        QVERIFY(!lineText()->isEnabled());
        key(Qt::Key_Tab, with | Qt::ShiftModifier);
        key(Qt::Key_Tab, with | Qt::ShiftModifier);
        QVERIFY2(status().startsWith("Label 2 "), qPrintable(status()));
        QCOMPARE(lineText()->text(), QStringLiteral("Label Two"));
        QVERIFY(lineText()->hasFocus());
    }

    void shiftAndTheArrowsResize()
    {
        // Box 2 is 1 x 0.5 inch; snap is off, so a step is a hundredth of an inch.
        QVERIFY(!doc().snapToGrid);
        // Six presses lead from prompt 1 past prompts 2 and 3, labels 1 and 2 and box 1 to box 2.
        for (int k = 0; k < 6; ++k)
            key(Qt::Key_Tab);
        QVERIFY2(status().startsWith("Box 2 "), qPrintable(status()));
        key(Qt::Key_Right, Qt::ShiftModifier);
        key(Qt::Key_Right, Qt::ShiftModifier);
        key(Qt::Key_Up, Qt::ShiftModifier);
        // Two steps to the right widen the box from 1 to 1.02 inches and one step up lowers the
        // height from 0.5 to 0.49. The left edge stays at 4.0, so the resize works on the right
        // and bottom edges.
        QVERIFY(qAbs(doc().boxes[2].width - 1.02f) < 1e-4f);
        QVERIFY(qAbs(doc().boxes[2].height - 0.49f) < 1e-4f);
        QCOMPARE(doc().boxes[2].left, 4.0f);
        QCOMPARE(window().commands().action(Command::EditUndo)->text(),
                 QStringLiteral("&Undo Resize Box"));
        // The arrows alone still move it.
        key(Qt::Key_Left);
        QVERIFY(qAbs(doc().boxes[2].left - 3.99f) < 1e-4f);
        QVERIFY(qAbs(doc().boxes[2].width - 1.02f) < 1e-4f);
    }

    // Without a mouse no selection could be made, and Draw Box never came on.
    void theSelectionKeyGathersObjectsForAGroupMoveAndDrawBox()
    {
        key(Qt::Key_Tab); // prompt 2
        key(Qt::Key_F8);
        QVERIFY(designer().selectionPresent());
        key(Qt::Key_Tab); // prompt 3
        key(Qt::Key_F8);
        // The parentheses are needed because the comma inside the braces would otherwise split the
        // macro's argument. Tab between the two F8 presses must not end the selection.
        QCOMPARE(designer().selection()->prompts, (std::vector<int>{2, 3}));
        const float top2 = doc().prompts[2].top;
        const float top3 = doc().prompts[3].top;
        key(Qt::Key_Down);
        QVERIFY(qAbs(doc().prompts[2].top - (top2 + 0.01f)) < 1e-4f);
        QVERIFY(qAbs(doc().prompts[3].top - (top3 + 0.01f)) < 1e-4f);
        // Prompt 1 is outside the selection and must not move with the group.
        QCOMPARE(doc().prompts[1].top, 0.0f);

        // Kept before drawing, because Draw Box ends the selection and its frame would be gone. It
        // is read after the group move, so it is the moved frame that the new box must match.
        const Rect frame = designer().selection()->frame;
        const int boxes = doc().boxCount;
        QMenu *design = window().commands().menu(Menu::Design);
        key(Qt::Key_D, Qt::AltModifier);
        // The menu opens through the event loop, so the test waits for it. The W is then sent to
        // the menu itself, which takes the keys while it is open.
        QTRY_VERIFY(design->isVisible());
        QVERIFY(window().commands().action(Command::DesignDraw)->isEnabled());
        QTest::keyClick(design, Qt::Key_W);
        QTRY_COMPARE(doc().boxCount, boxes + 1);
        QVERIFY(!designer().selectionPresent());
        // Boxes are numbered from 1, so the count is also the index of the last one, the box just
        // drawn.
        const Box &drawn = doc().boxes[std::size_t(doc().boxCount)];
        QCOMPARE(drawn.left, frame.left);
        QCOMPARE(drawn.top, frame.top);
        QCOMPARE(drawn.width, frame.width);
    }

    void escapeEndsTheSelection()
    {
        // F8 without a Tab before it selects the object that is current after opening. The line
        // text is disabled while there is a selection, so Escape has to enable it before it can
        // return the focus.
        key(Qt::Key_F8);
        QVERIFY(designer().selectionPresent());
        QVERIFY(!lineText()->isEnabled());
        key(Qt::Key_Escape);
        QVERIFY(!designer().selectionPresent());
        QVERIFY(lineText()->isEnabled());
        QVERIFY(lineText()->hasFocus());
        QCOMPARE(f->platform.beeps(), 0);
    }
};

DORVANE_QTEST_MAIN(DesignerKeysTest)
#include "DesignerKeysTest.moc"
