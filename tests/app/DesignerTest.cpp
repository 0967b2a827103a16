/*
 * Checks the mouse side of the designer and the object commands of the Design menu: selecting,
 * dragging, resizing, deleting, adding, ordering and drawing a selection frame. Each test presses
 * or drags on widgets of the page, or runs a command on the object a click made current, then
 * compares the document in inches with the widgets in pixels at 96 DPI. The sample is written,
 * opened and left unchanged before every test, so its positions are fixed starting points for the
 * expected values. Beeps recorded by the platform show where a command or handle refuses an
 * object.
 */
#include "TestMessageFilter.h"
#include "WindowFixture.h"

#include "Designer.h"
#include "PageView.h"
#include "ToolStrip.h"

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>

#include <memory>

using namespace dorvane;
using namespace dorvane::testing;

// Lets Qt Test carry the enum in its data tables through addColumn and QFETCH. The macro has to
// stand at global scope, which is why the name is fully qualified.
Q_DECLARE_METATYPE(dorvane::ObjectKind)

/// The designer as the main window runs it: mouse presses, drags and handles on the page and
/// the Design menu's object commands, checked on the document and the page.
class DesignerTest : public QObject
{
    Q_OBJECT

private:
    // Replaced for every test; widgets and references obtained through it are valid only within
    // the test that took them.
    std::unique_ptr<WindowFixture> f;

    MainWindow &window() { return *f->window; }
    Document &doc() { return window().document(); }
    PageView &view() { return window().pageView(); }
    QLineEdit *lineText() { return window().toolStrip().lineText(); }

    // At the fixture's 96 DPI.
    static int px(float inches) { return int(std::lround(inches * 96.0f)); }
    static float inches(int pixels) { return float(pixels) / 96.0f; }

    // Three fields, two labels and two boxes, all in the top three inches of the page.
    void openSample()
    {
        Document saved = designSampleDocument(1);
        QVERIFY(writeDocument(saved, f->inProgramFolder("SAMPLE")));
        f->chooser.queuePath(f->inProgramFolder("SAMPLE"));
        // The chooser must already hold the path at this point, as the command asks it for the
        // file to open.
        window().runCommand(Command::FileOpen);
        QCOMPARE(doc().labelCount, 2);
        QVERIFY(!doc().changed);
    }

    QWidget *objectWidget(ObjectKind kind, int index)
    {
        switch (kind) {
        case ObjectKind::Prompt: return view().prompt(index);
        case ObjectKind::Picture: return view().picture(index);
        case ObjectKind::Box: return view().box(index);
        case ObjectKind::Label: return view().label(index);
        }
        // Reached only by a value outside the enumeration. Without a default case the compiler can
        // warn when a kind is added and not handled above.
        return nullptr;
    }

    // Through the window's native window, as the window system delivers the events.
    void drag(QWidget *widget, QPoint at, QPoint by) { f->drag(widget, at, by); }
    void click(QWidget *widget, QPoint at = {3, 3}) { f->click(widget, at); }

    // Given as a number so that QCOMPARE can print it. The plain numbers in the tests are 0 for a
    // prompt, 1 for a picture, 2 for a box and 3 for a label.
    int currentKind() { return int(window().menuContext().currentObjectKind); }

private slots:
    void init()
    {
        f = std::make_unique<WindowFixture>();
        f->writeConfiguration();
        f->start();
        openSample();
        f->platform.clearRecord();
    }
    void cleanup() { f.reset(); }

    void pressSelectsTheObject_data()
    {
        QTest::addColumn<ObjectKind>("kind");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("lineTextEnabled");
        QTest::newRow("prompt") << ObjectKind::Prompt << 2 << "Prompt 2" << true;
        QTest::newRow("label") << ObjectKind::Label << 1 << "Label One" << true;
        // A box has no text of its own: the line text keeps showing prompt 1, but disabled.
        QTest::newRow("box") << ObjectKind::Box << 1 << "Prompt 1" << false;
    }

    void pressSelectsTheObject()
    {
        QFETCH(ObjectKind, kind);
        QFETCH(int, index);
        QFETCH(QString, text);
        QFETCH(bool, lineTextEnabled);
        // Measured before the click, so the handles are compared with where the object stood when
        // it was pressed.
        const QRect object = objectWidget(kind, index)->geometry();
        click(objectWidget(kind, index));
        QCOMPARE(currentKind(), int(kind));
        QCOMPARE(lineText()->text(), text);
        QCOMPARE(lineText()->isEnabled(), lineTextEnabled);
        // In this test a mere click already marks the document as changed.
        QVERIFY(doc().changed);
        // Handle 1 stands left of and above the top-left corner, handle 5 at the bottom-right.
        const Designer &designer = window().designer();
        QVERIFY(designer.handle(1)->isVisible());
        // QRect::bottomRight() is the last pixel inside the rectangle, so this puts handle 1
        // directly against the corner without overlapping the object. Handle 5 begins just past
        // the opposite corner in the same way.
        QCOMPARE(designer.handle(1)->geometry().bottomRight(), object.topLeft() - QPoint(1, 1));
        QCOMPARE(designer.handle(5)->geometry().topLeft(),
                 object.topLeft() + QPoint(object.width(), object.height()));
        QCOMPARE(designer.fieldWidthHandle()->isVisible(), kind == ObjectKind::Prompt);
    }

    void dragMovesTheLabelAndSnapsOnDrop()
    {
        // Set directly in the document, so the drag is the only user action. In grid steps the
        // drop lies at 28.17 and 15.33, which round to 28 and 15.
        doc().snapToGrid = true;
        doc().gridSize = 0.125f;
        drag(view().label(1), {5, 5}, {50, 40});
        // 3 + 50/96 = 3.52 and 1.5 + 40/96 = 1.92 snap to 3.5 and 1.875.
        QCOMPARE(doc().labels[1].left, 3.5f);
        QCOMPARE(doc().labels[1].top, 1.875f);
        QCOMPARE(view().label(1)->pos(), QPoint(px(3.5f), px(1.875f)));
        QCOMPARE(currentKind(), 3);
    }

    // The drag of 96 by 48 pixels is 1.0 by 0.5 inch. The field box takes the prompt's new top,
    // and its left edge is the prompt's left plus the prompt's shown width plus a gap of 0.07
    // inch.
    void dragTakesThePromptsFieldBoxAlong()
    {
        drag(view().prompt(3), {4, 4}, {96, 48});
        QCOMPARE(doc().prompts[3].left, 1.0f);
        QCOMPARE(doc().prompts[3].top, 0.6f + 0.5f);
        const float promptWidth = inches(view().prompt(3)->width());
        QVERIFY(qAbs(doc().fieldBoxes[3].left - (1.0f + promptWidth + 0.07f)) < 1e-4f);
        QCOMPARE(doc().fieldBoxes[3].top, doc().prompts[3].top);
    }

    void dropOffThePageIsKeptOnIt()
    {
        // Box 1 starts at 0.5, 1.2 inches, about 48 and 115 pixels, so the drag would end at -7
        // and -5. Both coordinates must stop at zero.
        drag(view().box(1), {2, 2}, {-55, -120});
        QCOMPARE(doc().boxes[1].left, 0.0f);
        QCOMPARE(doc().boxes[1].top, 0.0f);
    }

    void bottomRightHandleResizesTheBox()
    {
        click(view().box(1));
        QLabel *handle = window().designer().handle(5);
        const QPoint start = handle->geometry().topLeft() + QPoint(1, 1);
        drag(handle, {1, 1}, {48, 24});
        const QPoint end = start + QPoint(48, 24);
        // The edge follows the pointer, not the distance dragged. The handle begins at pixel 240
        // and is gripped one pixel in, so the drag ends at 289, or 3.0104 inches; less the left
        // edge of 0.5 this gives a width of 2.5104.
        QVERIFY(qAbs(doc().boxes[1].width - (inches(end.x()) - 0.5f)) < 1e-4f);
        QVERIFY(qAbs(doc().boxes[1].height - (inches(end.y()) - 1.2f)) < 1e-4f);
        QCOMPARE(doc().boxes[1].left, 0.5f);
        QCOMPARE(doc().boxes[1].top, 1.2f);
        QCOMPARE(view().box(1)->width(), px(doc().boxes[1].width));
        QVERIFY(window().designer().handle(5)->isVisible());
        QCOMPARE(f->platform.beeps(), 0);
    }

    void handleOfALabelOnlyBeeps()
    {
        click(view().label(1));
        // Labels cannot be resized with a handle, so the drag must beep once and leave the label
        // as it was in this snapshot.
        const Document before = doc();
        drag(window().designer().handle(5), {1, 1}, {48, 24});
        QCOMPARE(f->platform.beeps(), 1);
        QCOMPARE(doc().labels[1], before.labels[1]);
    }

    void fieldWidthHandleSizesTheFieldBox()
    {
        // The click also puts the field box beside its prompt.
        click(view().prompt(1));
        QLabel *handle = window().designer().fieldWidthHandle();
        // The x position of the press, one pixel inside the handle. As with the box, the new right
        // edge is where the pointer ends, so the width is that point in inches less the left edge
        // of the field box.
        const int right = handle->geometry().left() + 1;
        drag(handle, {1, 1}, {96, 0});
        QVERIFY(qAbs(doc().fieldBoxes[1].width - (inches(right + 96) - doc().fieldBoxes[1].left)) <
                1e-4f);
        QVERIFY(view().fieldBox(1)->isVisible());
    }

    void deleteCurrentObject_data()
    {
        QTest::addColumn<ObjectKind>("kind");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("beeps");
        QTest::addColumn<int>("labelsLeft");
        QTest::addColumn<int>("boxesLeft");
        QTest::newRow("label") << ObjectKind::Label << 1 << 0 << 1 << 2;
        QTest::newRow("box") << ObjectKind::Box << 2 << 0 << 2 << 1;
        // A prompt belongs to a field and is not deleted by this command: it beeps and both counts
        // stay at 2.
        QTest::newRow("prompt") << ObjectKind::Prompt << 1 << 1 << 2 << 2;
    }

    void deleteCurrentObject()
    {
        QFETCH(ObjectKind, kind);
        QFETCH(int, index);
        QFETCH(int, beeps);
        QFETCH(int, labelsLeft);
        QFETCH(int, boxesLeft);
        click(objectWidget(kind, index));
        window().runCommand(Command::DesignDeleteObject);
        QCOMPARE(f->platform.beeps(), beeps);
        QCOMPARE(doc().labelCount, labelsLeft);
        QCOMPARE(doc().boxCount, boxesLeft);
        // Whatever was current, prompt 1 is current afterwards, and the last line checks that its
        // text is in the line text.
        QCOMPARE(currentKind(), 0);
        QCOMPARE(view().label(2)->isVisible(), labelsLeft == 2);
        if (kind == ObjectKind::Label) {
            // The remaining labels close the gap: label 2 takes slot 1, and the slot it leaves
            // gets the text "Blank Line".
            QCOMPARE(view().label(1)->text(), QStringLiteral("Label Two"));
            QCOMPARE(doc().labels[2].text, std::string("Blank Line"));
        }
        QCOMPARE(lineText()->text(), QStringLiteral("Prompt 1"));
    }

    void addLabelMakesABlankLabelCurrent()
    {
        window().runCommand(Command::DesignAddLabel);
        QCOMPARE(doc().labelCount, 3);
        QCOMPARE(doc().labels[3].text, std::string("Blank Label"));
        QCOMPARE(doc().labels[3].left, 0.03f);
        QCOMPARE(doc().labels[3].top, 0.03f);
        QVERIFY(view().label(3)->isVisible());
        QCOMPARE(currentKind(), 3);
        QCOMPARE(lineText()->text(), QStringLiteral("Blank Label"));
        QVERIFY(lineText()->isEnabled());
        QVERIFY(doc().changed);

        // Typing in the line text now changes the label.
        lineText()->selectAll();
        // The new label is already current, so typing needs no click on it first. Each change of
        // the line text goes on to the document and to the page.
        QTest::keyClicks(lineText(), "Total");
        QCOMPARE(doc().labels[3].text, std::string("Total"));
        QCOMPARE(view().label(3)->text(), QStringLiteral("Total"));
    }

    void addLabelBeyondTenBeeps()
    {
        // Raising the count is enough to reach the limit, so no labels have to be added one by
        // one. The command must then beep and leave the count alone.
        doc().labelCount = kMaxLabels;
        window().runCommand(Command::DesignAddLabel);
        QCOMPARE(f->platform.beeps(), 1);
        QCOMPARE(doc().labelCount, kMaxLabels);
    }

    void centerPutsThePromptAndItsBoxInTheMiddle()
    {
        click(view().prompt(2));
        window().runCommand(Command::DesignCenter);
        const float pageWidth = inches(view().page()->width());
        const float promptWidth = inches(view().prompt(2)->width());
        // Prompt and field box are centred as one, shifted left by 0.02 inch. For example, on a
        // page of 6 inches a prompt of 0.6 and a box of 1.4 would give (6 - 2) / 2 - 0.02 = 1.98,
        // with the field box at 1.98 + 0.6 + 0.07 = 2.65.
        const float expected = (pageWidth - (promptWidth + doc().fieldBoxes[2].width)) / 2 - 0.02f;
        QVERIFY(qAbs(doc().prompts[2].left - expected) < 1e-4f);
        QVERIFY(qAbs(doc().fieldBoxes[2].left - (expected + promptWidth + 0.07f)) < 1e-4f);
        QCOMPARE(view().prompt(2)->x(), px(doc().prompts[2].left));
    }

    void toBackMovesTheBoxAndKeepsItCurrent()
    {
        click(view().box(1));
        window().runCommand(Command::DesignToBack);
        // The two boxes change places, so sending a box to the back gives it the higher number.
        // The widths of 2.0 and 1.0 tell them apart.
        QCOMPARE(doc().boxes[2].width, 2.0f);
        QCOMPARE(doc().boxes[1].width, 1.0f);
        QCOMPARE(currentKind(), 2);
        // The handles must stay on the moved box under its new number: its corner is at 0.5 + 2.0
        // and 1.2 + 1.0 inches.
        QCOMPARE(window().designer().handle(5)->geometry().topLeft(), QPoint(px(2.5f), px(2.2f)));

        click(view().prompt(1));
        window().runCommand(Command::DesignToFront);
        // Prompts have no place in this order, so the command only beeps.
        QCOMPARE(f->platform.beeps(), 1);
    }

    void rectangleSelectsMovesTheGroupAndBecomesABox()
    {
        // From 2.9, 1.4 to 4.2, 1.8 inches: only label 1's top-left corner lies inside.
        drag(view().page(), {px(2.9f), px(1.4f)}, {px(1.3f), px(0.4f)});
        const Designer &designer = window().designer();
        QVERIFY(designer.selectionPresent());
        QCOMPARE(designer.selection()->labels, std::vector<int>{1});
        QVERIFY(designer.selection()->prompts.empty());
        QVERIFY(window().menuContext().selectionRectangle);
        // The selection frame is shown by the prompt widget one past the last field, which is
        // therefore the widget to drag when the group is moved.
        QVERIFY(view().prompt(kMaxFields + 1)->isVisible());

        // A press on an object inside the frame moves the whole group.
        drag(view().prompt(kMaxFields + 1), {4, 4}, {48, 96});
        // 48 and 96 pixels are 0.5 and 1.0 inch, taking label 1 from 3.0, 1.5 to 3.5, 2.5. The
        // tolerance is about one pixel, 1/96 inch. Label 2 was not selected and stays at 2.0.
        QVERIFY(qAbs(doc().labels[1].left - 3.5f) < 0.011f);
        QVERIFY(qAbs(doc().labels[1].top - 2.5f) < 0.011f);
        QCOMPARE(doc().labels[2].top, 2.0f);
        QVERIFY(designer.selectionPresent());

        // Turns the frame into box 3, ends the selection, hides the frame widget and makes the new
        // box current.
        window().runCommand(Command::DesignDraw);
        QCOMPARE(doc().boxCount, 3);
        QVERIFY(qAbs(doc().boxes[3].width - 1.31f) < 0.02f);
        QVERIFY(!designer.selectionPresent());
        QVERIFY(!view().prompt(kMaxFields + 1)->isVisible());
        QCOMPARE(currentKind(), 2);
    }

    void addPictureLoadsTheChosenBitmap()
    {
        // At 96 DPI the 192 by 48 pixels give a picture of 2.0 by 0.5 inches.
        QImage image(192, 48, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(QString::fromStdString(f->inProgramFolder("LOGO.BMP")), "BMP"));
        // Queued without an extension, although the stored file name must end in ".BMP".
        f->chooser.queuePath(f->inProgramFolder("LOGO"));
        window().runCommand(Command::DesignAddPicture);
        QCOMPARE(f->chooser.requests().back().mode, FileDialogMode::TemplatePicture);
        QCOMPARE(f->chooser.requests().back().extension, std::string(".BMP"));
        QCOMPARE(doc().pictureCount, 1);
        QCOMPARE(doc().pictures[1].fileName, f->inProgramFolder("LOGO.BMP"));
        QCOMPARE(doc().pictures[1].width, 2.0f);
        QCOMPARE(doc().pictures[1].height, 0.5f);
        QVERIFY(view().picture(1)->isVisible());
        QCOMPARE(currentKind(), 1);
        QVERIFY(!lineText()->isEnabled());

        // A cancelled dialog adds nothing.
        window().runCommand(Command::DesignAddPicture);
        QCOMPARE(doc().pictureCount, 1);
    }

    void rectangleDrawnUpAndLeftLeavesNoSelection()
    {
        // The same rectangle as in the selection test above, drawn from its bottom-right corner.
        // It selects nothing and leaves no current object: the line text is disabled and the
        // handles are hidden.
        drag(view().page(), {px(4.2f), px(1.8f)}, {-px(1.3f), -px(0.4f)});
        QVERIFY(!window().designer().selectionPresent());
        QVERIFY(!lineText()->isEnabled());
        QVERIFY(!window().designer().handle(1)->isVisible());

        // A click on an empty part of the page ends that state and makes an object with text
        // current again.
        click(view().page(), {px(5.5f), px(0.1f)});
        QVERIFY(lineText()->isEnabled());
        QVERIFY(window().designer().handle(1)->isVisible());
    }
};

DORVANE_QTEST_MAIN(DesignerTest)
#include "DesignerTest.moc"
