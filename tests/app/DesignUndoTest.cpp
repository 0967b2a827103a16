/*
 * Drives undo and redo in design mode by sending mouse and key events to the main window's native
 * window, then checks the document, the widgets on the page and the wording of the menu items.
 * Each test, and each data row, starts from a new fixture with the same sample opened from disk,
 * so the undo stack is empty and the document counts as unchanged. The tests then make changes,
 * step back and forward with Ctrl+Z and Ctrl+Y, and compare field values or a whole template state
 * taken earlier. Undo labels such as "&Undo Move Label" serve as the evidence of which step lies
 * on top of the stack. The changed flag is followed as well, since it has to agree with what was
 * last saved.
 */
#include "TestMessageFilter.h"
#include "WindowFixture.h"

#include "CommandTable.h"
#include "DesignUndo.h"
#include "Designer.h"
#include "PageView.h"
#include "ToolStrip.h"

#include "layout/DesignHistory.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <memory>

using namespace dorvane;
using namespace dorvane::testing;

/// Undo and Redo, the arrow keys and Delete, the status line and the grid points of design
/// mode, worked through the main window's native window as a user works them.
class DesignUndoTest : public QObject
{
    Q_OBJECT

private:
    // Rebuilt by init() and destroyed by cleanup() for every test, so no window, queued answer or
    // beep count passes from one test to the next. The accessors below dereference it without a
    // check and hold only between those two calls.
    std::unique_ptr<WindowFixture> f;

    MainWindow &window() { return *f->window; }
    QWindow *native() { return window().windowHandle(); }
    Document &doc() { return window().document(); }
    PageView &view() { return window().pageView(); }
    Designer &designer() { return window().designer(); }
    QLineEdit *lineText() { return window().toolStrip().lineText(); }
    QAction *item(Command command) { return window().commands().action(command); }

    static float inches(int pixels) { return float(pixels) / 96.0f; }

    // The key goes to the native window, not to a widget, so Qt chooses the receiver: a menu
    // shortcut or the widget with the focus. Sending it to a widget directly would bypass the
    // routing that several tests here are about.
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(native(), k, modifiers);
    }
    // Works through the shortcut instead of runCommand(), so the enabled state of the menu item
    // counts too.
    void undoKey() { key(Qt::Key_Z, Qt::ControlModifier); }
    void redoKey() { key(Qt::Key_Y, Qt::ControlModifier); }

    // A snapshot of the template to compare later; equality of two snapshots shows that an undo
    // brought back everything they cover, not just the one value that was changed.
    TemplateState shownTemplate() { return templateState(doc()); }

    // Three fields with values, two labels and two boxes; opened from its files, so unchanged.
    void openSample()
    {
        // The sample makes a round trip through the disk, because a document opened from its files
        // is what gives undo a saved state to return to. The path has to be queued before FileOpen
        // runs, as the command gets its file name from the chooser.
        Document saved = designSampleDocument(2);
        QVERIFY(writeDocument(saved, f->inProgramFolder("SAMPLE")));
        f->chooser.queuePath(f->inProgramFolder("SAMPLE"));
        window().runCommand(Command::FileOpen);
        // A failing QVERIFY returns from this helper only, not from its caller. As init() is the
        // caller, Qt Test still records the failure and skips the test function.
        QVERIFY(!doc().changed);
    }

private slots:
    void init()
    {
        // The order matters: the configuration has to be written before start() brings up the
        // window, and the sample can be opened only once there is a window. The record is cleared
        // last, so the beeps a test counts are its own.
        f = std::make_unique<WindowFixture>();
        f->writeConfiguration();
        f->start();
        openSample();
        f->platform.clearRecord();
    }
    void cleanup() { f.reset(); }

    void undoAndRedoStepThroughManyChanges()
    {
        // Five steps are built up in this test: Move Label, Resize Box, Add Label, Move Prompt and
        // Bold. The snapshots taken before the first and after the first are the two states that
        // the last undos must reach.
        const TemplateState original = shownTemplate();
        QVERIFY(!item(Command::EditUndo)->isEnabled());

        f->drag(view().label(1), {5, 5}, {48, 24});
        QCOMPARE(item(Command::EditUndo)->text(), QStringLiteral("&Undo Move Label"));
        const TemplateState moved = shownTemplate();
        // The click selects the box so that its handles appear; handle 5 is the bottom-right one.
        // Selecting the box puts no step on the stack: further down, the undo of the resize leads
        // straight back to the state stored in moved.
        f->click(view().box(1), {10, 10});
        f->drag(designer().handle(5), {1, 1}, {24, 24});
        QCOMPARE(item(Command::EditUndo)->text(), QStringLiteral("&Undo Resize Box"));
        window().runCommand(Command::DesignAddLabel);
        // Makes prompt 2 the current object, which Bold then works on. The click itself adds a
        // step, because it moves the prompt's field box, and so one more undo is needed between
        // Bold and Add Label.
        f->click(view().prompt(2));
        window().runCommand(Command::TextBold);
        QCOMPARE(item(Command::EditUndo)->text(), QStringLiteral("&Undo Bold"));
        QVERIFY(doc().prompts[2].font.bold);

        // The keys work while the line text has the focus, as it mostly has.
        QVERIFY(lineText()->hasFocus());
        undoKey();
        QVERIFY(!doc().prompts[2].font.bold);
        QCOMPARE(item(Command::EditRedo)->text(), QStringLiteral("&Redo Bold"));
        // The click put prompt 2's field box beside it.
        QCOMPARE(item(Command::EditUndo)->text(), QStringLiteral("&Undo Move Prompt"));
        undoKey();
        QCOMPARE(item(Command::EditUndo)->text(), QStringLiteral("&Undo Add Label"));
        undoKey();
        // The added label was number 3, so taking it back leaves a count of 2 and must also hide
        // the third label's widget.
        QCOMPARE(doc().labelCount, 2);
        QVERIFY(!view().label(3)->isVisible());
        undoKey();
        // The drag of 24 pixels, a quarter of an inch, had widened the box beyond 2.0 inches.
        QCOMPARE(doc().boxes[1].width, 2.0f);
        QCOMPARE(shownTemplate(), moved);
        undoKey();
        QCOMPARE(shownTemplate(), original);
        // With all five steps taken back the document equals its saved files again, so the changed
        // flag must go off by itself, without a save.
        QVERIFY(!doc().changed);
        QVERIFY(!item(Command::EditUndo)->isEnabled());
        undoKey();
        QCOMPARE(f->platform.beeps(), 0); // the disabled item does not run

        // Two redos bring back the label move and the box resize. Add Label is then the next step
        // to redo, which the new drag below must throw away together with the ones after it.
        redoKey();
        redoKey();
        QCOMPARE(item(Command::EditRedo)->text(), QStringLiteral("&Redo Add Label"));
        QVERIFY(doc().boxes[1].width > 2.0f);
        QVERIFY(doc().changed);
        // A new change drops what could be redone.
        f->drag(view().label(2), {5, 5}, {0, 48});
        QVERIFY(!item(Command::EditRedo)->isEnabled());
    }

    // Four keystrokes must merge into one step, so a single undo goes from "Name" to "Prompt 1"
    // and not to "Nam". Ctrl+Z has to reach the document's undo even though the focused line edit
    // has an undo of its own.
    void typingIsOneChangeAndItsKeysStayTheLineTexts()
    {
        f->click(view().prompt(1));
        // The click selects the whole text, so the first typed letter replaces "Prompt 1" and the
        // others follow it.
        QCOMPARE(lineText()->selectedText(), QStringLiteral("Prompt 1"));
        for (const char c : {'N', 'a', 'm', 'e'})
            QTest::keyClick(native(), c);
        QCOMPARE(doc().prompts[1].text, std::string("Name"));
        QCOMPARE(item(Command::EditUndo)->text(), QStringLiteral("&Undo Typing"));
        undoKey();
        QCOMPARE(doc().prompts[1].text, std::string("Prompt 1"));
        // The text is held in the document, the line text and the prompt on the page; an undo has
        // to refresh all three.
        QCOMPARE(lineText()->text(), QStringLiteral("Prompt 1"));
        QCOMPARE(view().prompt(1)->text(), QStringLiteral("Prompt 1"));
        redoKey();
        QCOMPARE(lineText()->text(), QStringLiteral("Name"));
    }

    void gridSettingsAndFieldSettingsUndo()
    {
        // Switching snap on and choosing a grid size are two separate steps. The first undo
        // returns the size to 0.125 and leaves snap on; the second switches snap off and must also
        // release the tool strip button.
        key(Qt::Key_G, Qt::ControlModifier);
        window().runCommand(Command::DesignGridSize1);
        QVERIFY(doc().snapToGrid);
        QCOMPARE(item(Command::EditUndo)->text(), QStringLiteral("&Undo Grid Size"));
        undoKey();
        QCOMPARE(doc().gridSize, 0.125f);
        undoKey();
        QVERIFY(!doc().snapToGrid);
        QVERIFY(!window().toolStrip().isPressed(ToolButton::Grid));

        // A double click on a prompt opens Field Settings; the rename is one change.
        // The dialog is answered once it is open.
        QTimer answer;
        // The timer looks for a modal dialog every 10 ms from within the event loop, so the dialog
        // gets its answer even if the double click does not return before it closes. Ticks that
        // come too early find no dialog and wait for the next one.
        answer.setInterval(10);
        connect(&answer, &QTimer::timeout, this, [&answer] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            // Stopped before the dialog is filled in, so that no later tick answers it a second
            // time.
            answer.stop();
            auto *name = dialog->findChild<QLineEdit *>("TextFieldName");
            // Selecting the old name first makes the typed text replace it instead of adding to
            // it.
            name->selectAll();
            QTest::keyClicks(name, "Renamed");
            dialog->findChild<QPushButton *>("ComOkay")->click();
        });
        answer.start();
        const QPoint at = view().prompt(2)->mapTo(&window(), QPoint(3, 3));
        QTest::mouseDClick(native(), Qt::LeftButton, {}, at);
        // The window system gives the main window back its activation when the dialog closes.
        QTRY_VERIFY(!QApplication::activeModalWidget());
        // The shortcut for undo works only in an active window, so the test waits for the
        // activation before it sends Ctrl+Z.
        window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window()));
        QCOMPARE(field(doc(), 2).name, std::string("Renamed"));
        QCOMPARE(item(Command::EditUndo)->text(), QStringLiteral("&Undo Field Settings"));
        undoKey();
        QCOMPARE(field(doc(), 2).name, std::string("Name2"));
        // The field box shows the field's name and type, so the undone rename must reach the page
        // as well as the field list.
        QCOMPARE(view().fieldBox(2)->text(), QStringLiteral("Name2: Character"));
    }

    void addAndDeleteFieldUndoWithTheirValues()
    {
        // Kept from before the first change and compared after each undo, to show that the values
        // in the records come back along with the field definitions.
        const RecordList records = doc().records;
        key(Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(fieldCount(doc()), 4);
        undoKey();
        QCOMPARE(fieldCount(doc()), 3);
        QCOMPARE(doc().records, records);
        QVERIFY(!view().prompt(4)->isVisible());

        f->click(view().prompt(2));
        // The answer for the confirmation must be queued before the command runs, since the
        // question comes up inside it.
        f->platform.queueAnswer(MessageAnswer::Ok);
        window().runCommand(Command::FieldDelete);
        QCOMPARE(fieldCount(doc()), 2);
        QCOMPARE(item(Command::EditUndo)->text(), QStringLiteral("&Undo Delete Field"));
        undoKey();
        QCOMPARE(fieldCount(doc()), 3);
        QCOMPARE(doc().records, records);
        QCOMPARE(field(doc(), 2).name, std::string("Name2"));
        QCOMPARE(view().fieldBox(2)->text(), QStringLiteral("Name2: Character"));
        // The redo deletes field 2 again, and the third field moves down into its place: index 2
        // now holds "Name3". No second answer is queued for it.
        redoKey();
        QCOMPARE(fieldCount(doc()), 2);
        QCOMPARE(field(doc(), 2).name, std::string("Name3"));
    }

    // Saving must not empty the stack. The flag follows the position in the stack relative to the
    // save: one undo leaves the saved state and sets it, one redo returns to that state and clears
    // it again.
    void saveKeepsTheStackAndTheChangedFlagFollowsIt()
    {
        f->drag(view().label(1), {5, 5}, {48, 0});
        f->drag(view().label(1), {5, 5}, {48, 0});
        window().runCommand(Command::FileSave);
        QVERIFY(!doc().changed);
        QVERIFY(item(Command::EditUndo)->isEnabled());
        undoKey();
        QVERIFY(doc().changed);
        // The title must still name the file after an undo across the save.
        QVERIFY(window().windowTitle().contains(QStringLiteral("SAMPLE")));
        redoKey();
        QVERIFY(!doc().changed);
    }

    // Ctrl+K switches between design and data mode. Leaving design mode drops all steps, so on
    // return the item is visible but disabled, and its text is the bare "&Undo" with no step
    // named.
    void dataModeClearsTheStack()
    {
        f->drag(view().label(1), {5, 5}, {48, 0});
        QVERIFY(item(Command::EditUndo)->isEnabled());
        key(Qt::Key_K, Qt::ControlModifier);
        QCOMPARE(window().mode(), WindowMode::Data);
        QVERIFY(!item(Command::EditUndo)->isVisible());
        key(Qt::Key_K, Qt::ControlModifier);
        QCOMPARE(window().mode(), WindowMode::Design);
        QVERIFY(item(Command::EditUndo)->isVisible());
        QVERIFY(!item(Command::EditUndo)->isEnabled());
        QCOMPARE(item(Command::EditUndo)->text(), QStringLiteral("&Undo"));
        // Undoing cannot make the unsaved label move count as saved.
        f->drag(view().label(1), {5, 5}, {48, 0});
        // This takes back only the second move. The first was never saved and can no longer be
        // undone, so an empty stack does not mean the saved state here and the flag must stay on.
        undoKey();
        QVERIFY(doc().changed);
    }

    // Modifiers travel as int and are turned back into Qt::KeyboardModifiers in the test. The
    // three rows cover the choice of step: the grid size with snap on, and a hundredth of an inch
    // when Ctrl is held or snap is off.
    void arrowKeysMoveTheSelectedObject_data()
    {
        QTest::addColumn<bool>("snap");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<float>("step");
        QTest::newRow("snap on: one grid step") << true << int(Qt::NoModifier) << 0.125f;
        QTest::newRow("snap on, Ctrl: 1/100 inch") << true << int(Qt::ControlModifier) << 0.01f;
        QTest::newRow("snap off: 1/100 inch") << false << int(Qt::NoModifier) << 0.01f;
    }

    void arrowKeysMoveTheSelectedObject()
    {
        QFETCH(bool, snap);
        QFETCH(int, modifiers);
        QFETCH(float, step);
        // The sample opens with snap off, so running the command once switches it on; the
        // comparison after it would catch a sample that starts otherwise.
        if (snap)
            window().runCommand(Command::DesignGrid);
        QCOMPARE(doc().snapToGrid, snap);
        f->click(view().box(1), {10, 10});
        // A box has no text to edit, so the line text must not hold the focus; otherwise it would
        // take the arrow keys for its cursor.
        QVERIFY(QApplication::focusWidget() != lineText());
        const float left = doc().boxes[1].left;
        const float top = doc().boxes[1].top;
        const auto shift = Qt::KeyboardModifiers(modifiers);
        key(Qt::Key_Right, shift);
        key(Qt::Key_Right, shift);
        key(Qt::Key_Down, shift);
        // The step is added to the position and not rounded to the grid. With snap on, left goes
        // from 0.5 to 0.75 and top from 1.2 to 1.325, which is no multiple of 0.125. The tolerance
        // allows for the rounding of repeated float additions.
        QVERIFY(qAbs(doc().boxes[1].left - (left + 2 * step)) < 1e-4f);
        QVERIFY(qAbs(doc().boxes[1].top - (top + step)) < 1e-4f);
        QCOMPARE(view().box(1)->x(), int(std::lround(doc().boxes[1].left * 96)));
        QCOMPARE(designer().handle(1)->isVisible(), true);
        QCOMPARE(item(Command::EditUndo)->text(), QStringLiteral("&Undo Move Box"));
        // The opposite keys in a mixed order must lead back to the start, so no error may build up
        // from step to step.
        key(Qt::Key_Left, shift);
        key(Qt::Key_Up, shift);
        key(Qt::Key_Left, shift);
        QVERIFY(qAbs(doc().boxes[1].left - left) < 1e-4f);
        QVERIFY(qAbs(doc().boxes[1].top - top) < 1e-4f);
    }

    void arrowKeysAndDeleteLeaveTheLineTextAlone()
    {
        f->click(view().label(1));
        QVERIFY(lineText()->hasFocus());
        const float left = doc().labels[1].left;
        // End begins the editing of the text, at its end.
        key(Qt::Key_End);
        // Left puts the cursor before the final "e" and Delete removes it, so "Label One" becomes
        // "Label On". The label's position and the number of labels must not change, although the
        // same keys move and delete objects elsewhere.
        key(Qt::Key_Left);
        key(Qt::Key_Delete);
        QCOMPARE(doc().labels[1].text, std::string("Label On"));
        QCOMPARE(doc().labels[1].left, left);
        QCOMPARE(doc().labelCount, 2);
        // Away from the text box Delete deletes the label.
        window().toolStrip().button(ToolButton::Picture)->setFocus();
        key(Qt::Key_Delete);
        QCOMPARE(doc().labelCount, 1);
        QCOMPARE(item(Command::EditUndo)->text(), QStringLiteral("&Undo Delete Label"));
    }

    void deleteKeyDeletesTheSelectedBox()
    {
        f->click(view().box(2), {10, 10});
        key(Qt::Key_Delete);
        QCOMPARE(doc().boxCount, 1);
        undoKey();
        QCOMPARE(doc().boxCount, 2);
        // The count alone would not show that the page was refreshed, so the widget is checked
        // too.
        QVERIFY(view().box(2)->isVisible());
    }

    void statusLineShowsTheObjectWhileItIsDragged()
    {
        QLabel *status = designer().statusText();
        QVERIFY(status->isVisible());
        f->click(view().box(1), {10, 10});
        QCOMPARE(status->text(),
                 QStringLiteral("Box 1   Left 0.50\"   Top 1.20\"   Width 2.00\"   Height 1.00\""));
        // Press, move and release are sent one by one, because the status line has to be read
        // while the button is still down. With snap off, 48 pixels are half an inch, so Left goes
        // from 0.50 to 1.00 before the drop.
        const QPoint start = view().box(1)->mapTo(&window(), QPoint(10, 10));
        QTest::mousePress(native(), Qt::LeftButton, {}, start);
        QTest::mouseMove(native(), start + QPoint(48, 0));
        QCOMPARE(status->text(),
                 QStringLiteral("Box 1   Left 1.00\"   Top 1.20\"   Width 2.00\"   Height 1.00\""));
        // Ends the drag before the next click starts a new press.
        QTest::mouseRelease(native(), Qt::LeftButton, {}, start + QPoint(48, 0));
        f->click(view().prompt(2));
        QVERIFY(status->text().startsWith(QStringLiteral("Prompt 2   Left 0.00\"   Top 0.30\"")));
        // Data mode has no current design object to describe, so the status line must be empty.
        key(Qt::Key_K, Qt::ControlModifier);
        QCOMPARE(status->text(), QString());
    }

    void showGridDrawsPointsAndIsRemembered()
    {
        QAction *showGrid = item(Command::DesignShowGrid);
        QVERIFY(!showGrid->isChecked());
        QVERIFY(!view().gridPointsShown());
        // The page is grabbed before and after the switch and a single pixel is compared, so the
        // test needs no knowledge of the colour of the points.
        const QImage before = view().page()->grab().toImage();
        showGrid->trigger();
        QVERIFY(showGrid->isChecked());
        QVERIFY(view().gridPointsShown());
        // A point of the 1/8 inch grid where nothing else stands: at 5.5, 4.0 inches.
        const QImage after = view().page()->grab().toImage();
        // Both coordinates are multiples of 1/8 inch (44 and 32 steps), which gives pixel 528, 384
        // at 96 DPI.
        const QPoint point(int(std::lround(5.5 * 96)), int(std::lround(4.0 * 96)));
        QVERIFY(after.pixelColor(point) != before.pixelColor(point));
        QVERIFY(!doc().changed); // the grid points are no part of the document

        // The next run shows them again.
        f->window.reset();
        f->start();
        QVERIFY(window().commands().action(Command::DesignShowGrid)->isChecked());
        QVERIFY(window().pageView().gridPointsShown());
    }

    // Zooming changes only how the page is shown. The template is compared after each key, so a
    // position read back from zoomed pixels would show up at once, and the label move must stay
    // the top step of the stack.
    void zoomingChangesNoLabelAndUndoTakesBackTheLastMove()
    {
        const float left = doc().labels[1].left;
        f->drag(view().label(1), {5, 5}, {48, 0});
        const TemplateState moved = shownTemplate();
        for (const Qt::Key zoomKey : {Qt::Key_Plus, Qt::Key_Plus, Qt::Key_Plus, Qt::Key_Plus,
                                      Qt::Key_Plus, Qt::Key_0, Qt::Key_Minus, Qt::Key_Minus}) {
            key(zoomKey, Qt::ControlModifier);
            QVERIFY(shownTemplate() == moved);
        }
        QCOMPARE(item(Command::EditUndo)->text(), QStringLiteral("&Undo Move Label"));
        undoKey();
        QCOMPARE(doc().labels[1].left, left);
        QCOMPARE(item(Command::EditRedo)->text(), QStringLiteral("&Redo Move Label"));
        QVERIFY(!doc().changed);
    }

    void fieldBoxesGrowWithTheirFont()
    {
        f->click(view().prompt(1));
        // The sizes are written straight into the document, which does not redraw anything; the
        // command below makes the page take them up.
        doc().fieldBoxes[1].font.size = 18.0f;
        doc().prompts[1].font.size = 18.0f;
        window().runCommand(Command::TextBold); // shows the page again
        // Built after the command, so the metrics belong to the font as it then stands in the
        // document.
        const QFontMetrics metrics(toQFont(doc().fieldBoxes[1].font));
        QVERIFY(view().fieldBox(1)->height() >= metrics.height());
        QCOMPARE(doc().fieldBoxes[1].height, 0.22f); // the stored height keeps its value
        // Field box 2 keeps its font and so its stored height: 0.22 inch times 96 is 21.12, shown
        // as 21 pixels. Only the box with the larger font grows.
        QVERIFY(view().fieldBox(2)->height() == int(std::lround(0.22f * 96)));
        // The width handle stands at the middle of the box as it is shown.
        const QRect box = view().fieldBox(1)->geometry();
        // One pixel of difference is allowed, since the centre of an even height falls between two
        // pixels.
        QVERIFY(qAbs(designer().fieldWidthHandle()->geometry().center().y() - box.center().y()) <=
                1);
        key(Qt::Key_K, Qt::ControlModifier);
        QVERIFY(view().fieldBox(1)->height() >= metrics.height());
    }
};

// The moc output has to be included after this line, because the Q_OBJECT class is declared in a
// .cpp file and not in a header.
DORVANE_QTEST_MAIN(DesignUndoTest)
#include "DesignUndoTest.moc"
