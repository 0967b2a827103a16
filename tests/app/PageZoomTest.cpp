/*
 * Drives the main window with simulated keys, wheel turns and mouse clicks, and checks that a
 * change of zoom reaches the page, the editors laid over it, the status bar and the design tools.
 * The window is built anew for each test and stands at 100 percent. Expected pixels follow from
 * page inches: 96 pixels an inch at 100 percent, 192 at 200 percent. Positions and sizes in the
 * document stay in page inches whatever the zoom, while widgets are compared as multiples of their
 * size at 100 percent. Five steps up from 100 percent reach 200, the set-up that many tests begin
 * with.
 */
#include "RecordFixture.h"
#include "TestMessageFilter.h"
#include "WindowFixture.h"

#include "CommandTable.h"
#include "Designer.h"
#include "DocumentSession.h"
#include "PageView.h"
#include "PageZoom.h"
#include "RecordView.h"
#include "ToolStrip.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

#include <memory>

using namespace dorvane;
using namespace dorvane::testing;

/// The zoom of the page through the window: its keys, Ctrl and the wheel, the drawing of the
/// page at the new size, drags in design mode and the zoom kept for the user.
class PageZoomTest : public QObject
{
    Q_OBJECT

private:
    // Rebuilt by init for each test. The test that restarts the program resets only f->window and
    // calls start again, so the program folder and the kept zoom outlive the window.
    std::unique_ptr<WindowFixture> f;

    // Looks the window up at each call, which keeps the helpers right after a restart has replaced
    // f->window. A reference held across a restart would dangle.
    MainWindow &window() { return *f->window; }
    PageZoom &zoom() { return *window().findChild<PageZoom *>(); }
    QWindow *handle() { return window().windowHandle(); }
    QLabel *prompt() { return window().pageView().prompt(1); }
    // The key goes to the top-level QWindow and not to a widget, so it passes through shortcuts
    // and focus as a typed key does. Ctrl is held with each key sent this way; plain letters need
    // QTest::keyClick itself.
    void key(int key) { QTest::keyClick(handle(), Qt::Key(key), Qt::ControlModifier); }
    // Sends the characters one by one without Ctrl. They land in whatever widget has the focus, so
    // callers settle the focus first.
    void typeText(const char *text)
    {
        for (const char *c = text; *c; ++c)
            QTest::keyClick(handle(), *c);
    }
    // Mouse events sent to the QWindow take window coordinates, so a point inside a nested widget
    // has to be mapped before it is clicked.
    QPoint inWindow(QWidget *widget, QPoint at) { return widget->mapTo(&window(), at); }
    // Takes its own copy because it locks the design before writing. A failed check returns from
    // this helper only, not from the test that called it.
    void openInDataMode(Document doc)
    {
        // A document stored with its design locked opens straight in data mode, which the last
        // check below confirms.
        doc.designLocked = true;
        const std::string path = f->inProgramFolder("ZOOMED");
        QVERIFY(writeDocument(doc, path));
        QVERIFY(window().session().openWithoutDialog(path));
        QCOMPARE(window().mode(), WindowMode::Data);
    }

    /// A turn of the wheel over the page as the window system hands it over: to the
    /// top-level window's QWindow, which finds the widget under the pointer.
    void wheelOverPage(Qt::KeyboardModifiers modifiers, int delta)
    {
        const QPoint at = inWindow(window().pageView().viewport(), {200, 200});
        // Without a widget under the point the event would have no target, and a test that expects
        // no zoom would pass for the wrong reason.
        QVERIFY(window().childAt(at));
        // The turn is given as an angle with an empty pixel delta, as from a plain mouse wheel:
        // 120 is one notch away from the user, -120 one notch back.
        QWheelEvent wheel(at, window().mapToGlobal(at), {}, {0, delta}, Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        // sendEvent returns after the event has been handled, so the caller can check the zoom on
        // its next line.
        QGuiApplication::sendEvent(handle(), &wheel);
    }

private slots:
    void init()
    {
        f = std::make_unique<WindowFixture>();
        f->writeConfiguration();
        f->start();
    }
    void cleanup() { f.reset(); }

    // Walks the steps up to the upper limit, back to 100 percent and down to the lower limit, and
    // compares prompt, box and scroll bars with what was measured at the start.
    void keysStepThroughTheZoomsAndThePageFollows()
    {
        // Measured before any key, as the base for the comparisons. They are copies, since the
        // prompt itself changes with the zoom.
        const QRect actual = prompt()->geometry();
        const qreal points = prompt()->font().pointSizeF();
        const int boxLeft = window().pageView().fieldBox(1)->x();
        QCOMPARE(zoom().zoom(), 100);
        key(Qt::Key_Plus);
        QCOMPARE(zoom().zoom(), 110);
        // Plus and the equals sign both zoom in, so the plus of a main keyboard works without
        // Shift as well.
        key(Qt::Key_Equal);
        QCOMPARE(zoom().zoom(), 125);
        for (int k = 0; k < 3; ++k)
            key(Qt::Key_Plus);
        QCOMPARE(zoom().zoom(), 200);
        QCOMPARE(prompt()->font().pointSizeF(), 2 * points);
        // Positions are rounded to whole pixels at each zoom, so twice the rounded value may be
        // one pixel off.
        QVERIFY(qAbs(window().pageView().fieldBox(1)->x() - 2 * boxLeft) <= 1);
        // The width of text does not grow in exact step with its point size, so a fifth of the
        // width is allowed here where the box position gets one pixel.
        QVERIFY2(
            qAbs(prompt()->width() - 2 * actual.width()) <= actual.width() / 5,
            qPrintable(QString::number(prompt()->width()) + " " + QString::number(actual.width())));
        // The range of the scroll bar is counted in pixels of the zoomed page: 2 * 1008 = 2016 at
        // 200 percent.
        QCOMPARE(window().pageView().scrollBar()->maximum(), 2 * 1008);
        QVERIFY(window().pageView().page()->width() > window().pageView().viewport()->width());
        QVERIFY(zoom().horizontalBar()->isVisible());

        // Twenty presses are more than there are steps, so the last ones arrive at the limit and
        // must leave the zoom at 300.
        for (int k = 0; k < 20; ++k)
            key(Qt::Key_Plus);
        QCOMPARE(zoom().zoom(), 300);
        key(Qt::Key_0);
        QCOMPARE(zoom().zoom(), 100);
        // The geometry has to match exactly: sizes worked out from the last shown size, and not
        // from page inches, would have gathered rounding errors on the way.
        QCOMPARE(prompt()->geometry(), actual);
        QVERIFY(!zoom().horizontalBar()->isVisible());
        for (int k = 0; k < 20; ++k)
            key(Qt::Key_Minus);
        QCOMPARE(zoom().zoom(), 50);
        QCOMPARE(prompt()->font().pointSizeF(), points / 2);
    }

    // Enters data mode first and zooms after, so editors that already exist have to follow the
    // page.
    void dataModeEditorsAreLaidOverTheZoomedBoxes()
    {
        key(Qt::Key_K);
        QCOMPARE(window().mode(), WindowMode::Data);
        QWidget *editor = window().recordView().editorOf(1);
        const QRect actual = editor->geometry();
        for (int k = 0; k < 5; ++k)
            key(Qt::Key_Plus);
        QCOMPARE(zoom().zoom(), 200);
        // Asked for again after the zoom, so the test does not depend on the same editor widget
        // being kept.
        editor = window().recordView().editorOf(1);
        QVERIFY(qAbs(editor->width() - 2 * actual.width()) <= 2);
        QVERIFY(qAbs(editor->x() - 2 * actual.x()) <= 2);
        // The expected size comes from the font in the document, which the zoom leaves as it is: a
        // 10 point font would show at 20 points.
        QCOMPARE(editor->font().pointSizeF(), 2 * window().document().fieldBoxes[1].font.size);
    }

    // Goes to both limits with one box and compares its height with the one at 100 percent: half
    // of it at 50, three times it at 300.
    void fieldBoxesKeepTheirHeightInPageInches()
    {
        // The box's lowest height is its font's line at the zoom the font is shown in: at half
        // the size the boxes of a column must not grow over one another.
        QLabel *box = window().pageView().fieldBox(1);
        const int actual = box->height();
        for (int k = 0; k < 20; ++k)
            key(Qt::Key_Minus);
        QCOMPARE(zoom().zoom(), 50);
        // The division drops a half pixel and the box rounds its own height, hence the two pixels.
        // A box held up by the unzoomed line height of its font would miss by far more.
        QVERIFY2(qAbs(box->height() - actual / 2) <= 2,
                 qPrintable(QString::number(box->height()) + " " + QString::number(actual)));
        for (int k = 0; k < 20; ++k)
            key(Qt::Key_Plus);
        QCOMPARE(zoom().zoom(), 300);
        QVERIFY2(qAbs(box->height() - 3 * actual) <= 3,
                 qPrintable(QString::number(box->height()) + " " + QString::number(actual)));
    }

    void typingIntoTheTextBoxGoesOnAfterAZoom()
    {
        QLineEdit *lineText = window().toolStrip().lineText();
        QVERIFY(lineText->hasFocus());
        // The text starts out selected, so the first letter typed would replace it. Moving to the
        // end without selecting makes the letters add to it.
        lineText->end(false);
        const QString before = lineText->text();
        QTest::keyClick(handle(), 'N');
        QTest::keyClick(handle(), 'a');
        // One step in and two out go from 100 over 110 and 100 to 90, so the zoom really changes
        // between "Na" and "me". The Ctrl keys must leave no character in the text.
        key(Qt::Key_Plus);
        key(Qt::Key_Minus);
        key(Qt::Key_Minus);
        QCOMPARE(zoom().zoom(), 90);
        QVERIFY(lineText->hasFocus());
        QTest::keyClick(handle(), 'm');
        QTest::keyClick(handle(), 'e');
        // Checked on the page and in the document: the typed text has to reach both, with the
        // caret still behind "Na" after the zoom.
        QCOMPARE(prompt()->text(), before + QStringLiteral("Name"));
        QCOMPARE(window().document().prompts[1].text,
                 (before + QStringLiteral("Name")).toStdString());
    }

    // Three commands that place a field box: one adds a field, the other two change the width of
    // the prompt that the box stands beside.
    void aFieldBoxGoesBesideItsPromptAtAnyZoom_data()
    {
        QTest::addColumn<int>("commandKey");
        QTest::newRow("Add Field") << int(Qt::Key_F);
        QTest::newRow("Bold") << int(Qt::Key_B);
        QTest::newRow("Italic") << int(Qt::Key_I);
    }

    void aFieldBoxGoesBesideItsPromptAtAnyZoom()
    {
        QFETCH(int, commandKey);
        for (int k = 0; k < 5; ++k)
            key(Qt::Key_Plus);
        QCOMPARE(zoom().zoom(), 200);
        QVERIFY(window().toolStrip().lineText()->hasFocus());
        key(commandKey);
        const Document &doc = window().document();
        const int i = window().currentField();
        // Add Field makes the new field 2 the current one, while Bold and Italic work on field 1,
        // so the gap is measured at the field the command has just laid out.
        QCOMPARE(i, commandKey == Qt::Key_F ? 2 : 1);
        // The box stands 0.07 inch to the right of its prompt, in page inches.
        const float promptRight =
            doc.prompts[std::size_t(i)].left + window().pageView().promptSize(i).width;
        const float gap = doc.fieldBoxes[std::size_t(i)].left - promptRight;
        // At 200 percent 0.07 inch is 13.44 pixels, so whole pixels cannot hit it exactly. The
        // tolerance of 0.02 inch is just under 4 of them.
        QVERIFY2(qAbs(gap - 0.07f) < 0.02f, qPrintable(QString::number(gap)));
    }

    void anAddedPictureTakesItsOwnSizeAtAnyZoom()
    {
        // 192 by 48 pixels of a 96 dpi screen: 2 by 0.5 inches, however large the page is shown.
        QImage image(192, 48, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(QString::fromStdString(f->inProgramFolder("LOGO.BMP")), "BMP"));
        for (int k = 0; k < 5; ++k)
            key(Qt::Key_Plus);
        QCOMPARE(zoom().zoom(), 200);
        // The answer is queued before the click, because the button asks the chooser while the
        // click is being handled. The path is given without its .BMP.
        f->chooser.queuePath(f->inProgramFolder("LOGO"));
        QToolButton *button = window().toolStrip().button(ToolButton::Picture);
        QTest::mouseClick(handle(), Qt::LeftButton, {}, inWindow(button, {5, 5}));
        const Document &doc = window().document();
        QCOMPARE(doc.pictureCount, 1);
        // The document gets 192 / 96 = 2 and 48 / 96 = 0.5 inches. On the page those become 2 *
        // 192 = 384 and 0.5 * 192 = 96 pixels.
        QCOMPARE(doc.pictures[1].width, 2.0f);
        QCOMPARE(doc.pictures[1].height, 0.5f);
        QCOMPARE(window().pageView().picture(1)->size(), QSize(384, 96));
    }

    void newObjectsGoToTheVisiblePartOfAScrolledPage()
    {
        for (int k = 0; k < 5; ++k)
            key(Qt::Key_Plus);
        QCOMPARE(zoom().zoom(), 200);
        // A page step to the right, clicked on the horizontal bar near its right end.
        QScrollBar *bar = zoom().horizontalBar();
        QVERIFY(bar->isVisible());
        // A click on the bar is used and not setValue, so the page scrolls as it does for the
        // user. The test needs only some scrolling, not a set amount.
        QTest::mouseClick(handle(), Qt::LeftButton, {},
                          inWindow(bar, {bar->width() - 30, bar->height() / 2}));
        QVERIFY(bar->value() > 0);
        // Turns scrolled pixels into page inches, at 192 pixels an inch. A bar at 96 means the
        // visible part begins at 0.5 inch, and the new prompt is then expected at 0.55.
        const float visibleLeft = float(bar->value()) / 192;
        const Document &doc = window().document();
        QWidget *viewport = window().pageView().viewport();

        key(Qt::Key_F);
        QCOMPARE(fieldCount(doc), 2);
        QVERIFY(qAbs(doc.prompts[2].left - (visibleLeft + 0.05f)) < 0.01f);
        // The document is right and the widget too: the left edge of the new prompt must not lie
        // to the left of what the viewport shows.
        QVERIFY(window().pageView().prompt(2)->mapTo(viewport, QPoint(0, 0)).x() >= 0);

        QToolButton *label = window().toolStrip().button(ToolButton::Label);
        QTest::mouseClick(handle(), Qt::LeftButton, {}, inWindow(label, {5, 5}));
        QCOMPARE(doc.labelCount, 1);
        QVERIFY(qAbs(doc.labels[1].left - (visibleLeft + 0.03f)) < 0.01f);
        QVERIFY(window().pageView().label(1)->mapTo(viewport, QPoint(0, 0)).x() >= 0);
    }

    void aPromptsPlaceAndSizeAreTheSameAtEveryZoom()
    {
        // A click on a prompt drops it where it is and puts its field box beside it: in the
        // same page inches, with the same figures in the status bar, at any zoom.
        const Document &doc = window().document();
        const QLabel *status = window().designer().statusText();
        QTest::mouseClick(handle(), Qt::LeftButton, {}, inWindow(prompt(), {4, 4}));
        // A copy, because doc refers to the live document and each later click writes the box
        // again.
        const FieldBox actual = doc.fieldBoxes[1];
        const QString figures = status->text();
        QVERIFY(figures.startsWith(QStringLiteral("Prompt 1")));
        // Five steps in reach 200 percent, the 0 key returns to 100 and two steps out go below it.
        // Each click starts from the place the last one left, so even a small drift would add up
        // and show.
        for (const int zoomKey :
             {int(Qt::Key_Plus), int(Qt::Key_Plus), int(Qt::Key_Plus), int(Qt::Key_Plus),
              int(Qt::Key_Plus), int(Qt::Key_0), int(Qt::Key_Minus), int(Qt::Key_Minus)}) {
            key(zoomKey);
            QTest::mouseClick(handle(), Qt::LeftButton, {}, inWindow(prompt(), {4, 4}));
            QCOMPARE(doc.fieldBoxes[1].left, actual.left);
            QCOMPARE(status->text(), figures);
            // The handles stay on the prompt as it is shown.
            const QRect shown = prompt()->geometry();
            // Handle 3 belongs to the right edge of the prompt. Its centre may be off by up to its
            // own width.
            QVERIFY(qAbs(window().designer().handle(3)->geometry().center().x() - shown.right()) <=
                    window().designer().handle(3)->width());
        }
    }

    void typingGoesOnInTheFieldAcrossAZoom_data()
    {
        QTest::addColumn<bool>("queryRecord");
        QTest::addColumn<int>("zoomKey");
        QTest::newRow("data mode, in") << false << int(Qt::Key_Plus);
        QTest::newRow("data mode, out") << false << int(Qt::Key_Minus);
        QTest::newRow("query record, in") << true << int(Qt::Key_Equal);
        QTest::newRow("query record, actual size") << true << int(Qt::Key_0);
    }
    void typingGoesOnInTheFieldAcrossAZoom()
    {
        QFETCH(bool, queryRecord);
        QFETCH(int, zoomKey);
        // At 100 percent the actual size key would change nothing, so this row starts from 150.
        // The check after the key then proves that the zoom has moved.
        if (zoomKey == Qt::Key_0)
            zoom().setZoom(150);
        key(Qt::Key_K);
        if (queryRecord)
            key(Qt::Key_Q);
        QCOMPARE(window().mode(), queryRecord ? WindowMode::QueryRecord : WindowMode::Data);
        auto *editor = qobject_cast<QLineEdit *>(window().recordView().editorOf(1));
        QVERIFY(editor);
        QTRY_COMPARE(QApplication::focusWidget(), editor);
        // Empties the field, so that exactly "abcd" is expected and Undo has an empty text to go
        // back to.
        editor->clear();
        typeText("ab");
        key(zoomKey);
        QVERIFY(zoom().zoom() != 150);
        // The field keeps the focus: the next keys land in it, after the text typed before.
        editor = qobject_cast<QLineEdit *>(window().recordView().editorOf(1));
        QCOMPARE(QApplication::focusWidget(), editor);
        typeText("cd");
        QCOMPARE(editor->text(), QStringLiteral("abcd"));
        if (queryRecord)
            return;
        // A zoom is not leaving the field: Undo Field Change goes back to the value before "ab".
        QMenu *edit = window().commands().menu(Menu::Edit);
        // Alt+E goes to the window and opens the menu; the letter of the item then goes to the
        // menu itself, once it is visible.
        QTest::keyClick(handle(), Qt::Key_E, Qt::AltModifier);
        QTRY_VERIFY(edit->isVisible());
        QTest::keyClick(edit, Qt::Key_U);
        // Had the zoom counted as leaving the field, "ab" would have become the value to go back
        // to, and Undo would stop there.
        QTRY_COMPARE(editor->text(), QString());
    }

    // A field beyond the right edge of a zoomed page is scrolled into view when Tab takes the
    // focus to it, and the field at the left when Tab comes back.
    void tabScrollsTheZoomedPageSidewaysToTheField()
    {
        Document doc = sampleDocument(2, 1);
        // At 200 percent the second box begins at 4.5 * 192 = 864 pixels and ends at 1056, too far
        // right to be seen until the page is scrolled.
        doc.prompts[2].left = 3.5f;
        doc.prompts[2].top = 0.0f;
        doc.fieldBoxes[2].left = 4.5f;
        doc.fieldBoxes[2].top = 0.0f;
        for (int i = 1; i <= 2; ++i)
            doc.fieldBoxes[std::size_t(i)].width = 1.0f;
        doc.designLocked = true;
        const std::string path = f->inProgramFolder("WIDE");
        QVERIFY(writeDocument(doc, path));
        QVERIFY(window().session().openWithoutDialog(path));
        QCOMPARE(window().mode(), WindowMode::Data);
        zoom().setZoom(200);
        QVERIFY(zoom().horizontalBar()->isVisible());
        QWidget *holder = window().pageView().viewport();
        // Looks only at the left and right edges. QRect::right is the last pixel inside the
        // editor, so it has to be less than the width of the viewport.
        const auto inView = [holder](QWidget *editor) {
            const QRect at(editor->mapTo(holder, QPoint(0, 0)), editor->size());
            return at.left() >= 0 && at.right() < holder->width();
        };
        QWidget *first = window().recordView().editorOf(1);
        QWidget *second = window().recordView().editorOf(2);
        first->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), first);
        QVERIFY(inView(first));
        // Makes sure the second field starts out of view; otherwise the check after Tab would
        // prove nothing.
        QVERIFY(!inView(second));
        QTest::keyClick(handle(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), second);
        QVERIFY(inView(second));
        // With one record of two fields, Tab from the last field goes round to the first, and the
        // page has to scroll back.
        QTest::keyClick(handle(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), first);
        QVERIFY(inView(first));
    }

    void atStartUpTheTextBoxHasTheFocusWithItsTextSelected()
    {
        QLineEdit *text = window().toolStrip().lineText();
        // The focus comes with the activation of the window, which may need some turns of the
        // event loop, so the comparison is retried.
        QTRY_COMPARE(QApplication::focusWidget(), text);
        // With an empty text the comparison of the selection below would hold without anything
        // being selected.
        QVERIFY(!text->text().isEmpty());
        QCOMPARE(text->selectedText(), text->text());
    }

    void bitmapsInPictureFieldsScaleWithThePage()
    {
        QImage bitmap(QSize(80, 40), QImage::Format_RGB32);
        bitmap.fill(Qt::red);
        const std::string file = f->inProgramFolder("RED.BMP");
        QVERIFY(bitmap.save(QString::fromStdString(file), "BMP"));
        Document doc = photoDocument("Zoomed pictures");
        setFieldValue(doc.records.edit(1), 2, file);
        openInDataMode(std::move(doc));
        QWidget *holder = window().recordView().pictureHolder();
        QCOMPARE(holder->size(), QSize(80, 40));
        zoom().setZoom(50);
        // The holder is fetched after each zoom, so a holder made anew is measured as well. Its 80
        // x 40 pixels become 40 x 20 and then 160 x 80.
        holder = window().recordView().pictureHolder();
        QCOMPARE(holder->size(), QSize(40, 20));
        zoom().setZoom(200);
        QCOMPARE(window().recordView().pictureHolder()->size(), QSize(160, 80));
    }

    void listButtonsScaleTheirCaption()
    {
        openInDataMode(recordDocument(2));
        // Finds the button by its object name at each call, so no pointer is kept across a zoom.
        const auto button = [this] {
            return window().findChild<QPushButton *>(QStringLiteral("FldCom(1)"));
        };
        QVERIFY(button() && button()->isVisible());
        const qreal points = button()->font().pointSizeF();
        // pointSizeF gives -1 for a font set in pixels, and the products below would then mean
        // nothing.
        QVERIFY(points > 0);
        for (const int percent : {50, 300}) {
            zoom().setZoom(percent);
            QPushButton *add = button();
            QVERIFY(add->isVisible());
            QCOMPARE(add->font().pointSizeF(), points * percent / 100);
            // The caption has to fit at both ends of the zoom range, so the button must grow and
            // shrink along with its font.
            QVERIFY2(add->fontMetrics().horizontalAdvance(QStringLiteral("Add")) <= add->width(),
                     qPrintable(QString::number(add->width())));
        }
    }

    void zoomedInThePageTakesTheWindowsWidthAndZoomedOutItIsCentred()
    {
        window().resize(1600, 900);
        QTRY_COMPARE(window().width(), 1600);
        QWidget *holder = window().pageView().viewport();
        // What the page may take of the window: its width less 0.2 inch, which is 19 pixels at 96
        // an inch.
        const int room = window().centralWidget()->width() - int(std::lround(0.2 * 96));
        const int actual = holder->width();
        QCOMPARE(holder->x(), 0);
        zoom().setZoom(300);
        // At 300 percent the page is wider than the room, so the viewport stops at the room and
        // the rest is reached with the horizontal bar.
        QVERIFY2(std::abs(holder->width() - room) <= 1,
                 qPrintable(QStringLiteral("%1 of %2").arg(holder->width()).arg(room)));
        QVERIFY(zoom().horizontalBar()->isVisible());
        zoom().setZoom(50);
        QVERIFY(std::abs(holder->width() - actual / 2) <= 1);
        // What is left of the room is shared between both sides. With a room of 1581 and a page of
        // 401 pixels the page begins at 590.
        QVERIFY(std::abs(holder->x() - (room - holder->width()) / 2) <= 1);
        QVERIFY(!zoom().horizontalBar()->isVisible());
        // The page's scroll bar stays at the right edge of the page.
        QCOMPARE(window().pageView().scrollBar()->x(), holder->geometry().right() + 1);
    }

    void theZoomIsShownInTheStatusBar()
    {
        QLabel *shown = window().findChild<QLabel *>(QStringLiteral("LabelZoom"));
        QVERIFY(shown);
        QVERIFY(shown->isVisible());
        QCOMPARE(shown->text(), QStringLiteral("Zoom 100 %"));
        key(Qt::Key_Plus);
        QCOMPARE(shown->text(), QStringLiteral("Zoom 110 %"));
        key(Qt::Key_0);
        QCOMPARE(shown->text(), QStringLiteral("Zoom 100 %"));
    }

    void theMenuItemsZoomAsTheKeysDo()
    {
        QMenu *view = window().commands().menu(Menu::View);
        QAction *in = window().commands().action(Command::ViewZoomIn);
        QCOMPARE(in->text(), QStringLiteral("Zoom &In"));
        QCOMPARE(window().commands().action(Command::ViewActualSize)->text(),
                 QStringLiteral("&Actual Size"));
        QTest::keyClick(handle(), Qt::Key_V, Qt::AltModifier);
        QTRY_VERIFY(view->isVisible());
        QTest::keyClick(view, Qt::Key_I);
        QCOMPARE(zoom().zoom(), 110);
    }

    void controlAndTheWheelOverThePageZoom()
    {
        wheelOverPage(Qt::ControlModifier, 120);
        QCOMPARE(zoom().zoom(), 110);
        wheelOverPage(Qt::ControlModifier, -120);
        // Two notches back from 110 go over 100 to 90.
        wheelOverPage(Qt::ControlModifier, -120);
        QCOMPARE(zoom().zoom(), 90);
        // Without Ctrl the wheel must leave the zoom alone.
        wheelOverPage(Qt::NoModifier, 120);
        QCOMPARE(zoom().zoom(), 90);
    }

    void dragsAndTheSnapWorkInPageInchesAtAnyZoom()
    {
        key(Qt::Key_Plus);
        for (int k = 0; k < 4; ++k)
            key(Qt::Key_Plus);
        QCOMPARE(zoom().zoom(), 200);
        Document &doc = window().document();
        doc.snapToGrid = true;
        doc.gridSize = 0.125f;
        const float left = doc.prompts[1].left;
        const float top = doc.prompts[1].top;
        // 100 and 50 pixels at 192 pixels an inch: 0.52 and 0.26 inch, snapped to 0.5 and 0.25.
        const QPoint from = inWindow(prompt(), {4, 4});
        // Pressed, moved in two parts and released through the window, so the drag runs as a real
        // one. The end lies (100, 50) pixels from the start.
        QTest::mousePress(handle(), Qt::LeftButton, {}, from);
        QTest::mouseMove(handle(), from + QPoint(50, 25));
        QTest::mouseMove(handle(), from + QPoint(100, 50));
        QTest::mouseRelease(handle(), Qt::LeftButton, {}, from + QPoint(100, 50));
        // Taken at 96 pixels an inch the same drag would be 1.04 inches and snap to 1.0, so a drag
        // that ignored the zoom fails here.
        QCOMPARE(doc.prompts[1].left, left + 0.5f);
        QCOMPARE(doc.prompts[1].top, top + 0.25f);
        QCOMPARE(prompt()->pos(), QPoint(int(std::lround((left + 0.5) * 192)),
                                         int(std::lround((top + 0.25) * 192))));
    }

    void theZoomIsKeptForTheUserAndNotInTheDocument()
    {
        key(Qt::Key_Plus);
        key(Qt::Key_Plus);
        f->chooser.queuePath(f->inProgramFolder("ZOOMED"));
        window().runCommand(Command::FileSave);
        // Read before the restarts, to be compared with the file after it has been opened at
        // another zoom than 100.
        const auto bytes = readFileBytes(f->inProgramFolder("ZOOMED.DNF"));
        // The old window is gone before the next one starts, so the zoom can only come from what
        // was kept outside it.
        f->window.reset();
        f->start();
        QCOMPARE(zoom().zoom(), 125);
        QCOMPARE(prompt()->font().pointSizeF(), 1.25 * window().document().prompts[1].font.size);
        f->window.reset();
        // This start opens the saved document. The zoom is still the user's 125, and opening the
        // file has not rewritten it.
        f->start(f->inProgramFolder("ZOOMED.DNF"));
        QCOMPARE(zoom().zoom(), 125);
        QVERIFY(bytes == readFileBytes(f->inProgramFolder("ZOOMED.DNF")));
    }
};

DORVANE_QTEST_MAIN(PageZoomTest)
#include "PageZoomTest.moc"
