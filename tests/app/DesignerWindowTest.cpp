#include "TestMessageFilter.h"
#include "WindowFixture.h"

#include "Designer.h"
#include "FontColourCommands.h"
#include "FontsDialog.h"
#include "PageView.h"
#include "ToolStrip.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <memory>

using namespace dorvane;
using namespace dorvane::testing;

// Qt Test carries data columns as QVariant values, so addColumn and QFETCH accept these two enums
// only once they are declared as metatypes.
Q_DECLARE_METATYPE(dorvane::ObjectKind)
Q_DECLARE_METATYPE(dorvane::Command)

/// The designer worked as a user works it: every press, move, release and key goes to the
/// main window's native window, which picks the widget as the window system's events do
/// (the pressed widget keeps the pointer until the release, and a hidden one loses it).
class DesignerWindowTest : public QObject
{
    Q_OBJECT

private:
    // Lives for one test or data row: init() makes it and cleanup() destroys it, so no window or
    // document carries over to the next.
    std::unique_ptr<WindowFixture> f;

    MainWindow &window() { return *f->window; }
    QWindow *native() { return window().windowHandle(); }
    Document &doc() { return window().document(); }
    PageView &view() { return window().pageView(); }
    Designer &designer() { return window().designer(); }
    QLineEdit *lineText() { return window().toolStrip().lineText(); }
    // Cast to int so that tests can compare it with plain numbers: they expect 1 for a picture and
    // 3 for a label.
    int currentKind() { return int(window().menuContext().currentObjectKind); }

    // Page widgets are measured at 96 pixels to the inch, while the document stores inches: 48
    // pixels give 0.5.
    static float inches(int pixels) { return float(pixels) / 96.0f; }

    // Keys to the window, which hands them to its focused control.
    void typeText(const char *text)
    {
        for (const char *c = text; *c; ++c)
            QTest::keyClick(native(), *c);
    }

    // Three fields, two labels, two boxes and a picture whose stored folder is gone, so that
    // it is found in the program folder.
    void openSample(const std::function<void(Document &)> &adjust = {})
    {
        // At 96 pixels to the inch this image measures 1.0 by 0.5 inches, the same as the width
        // and height stored for the picture below.
        QImage image(96, 48, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QVERIFY(image.save(QString::fromStdString(f->inProgramFolder("LOGO.BMP")), "BMP"));
        Document saved = designSampleDocument(1);
        saved.pictures[1].fileName = "/no/such/folder/LOGO.BMP";
        saved.pictures[1].top = 2.5f;
        saved.pictures[1].left = 0.6f;
        saved.pictures[1].width = 1.0f;
        saved.pictures[1].height = 0.5f;
        saved.pictureCount = 1;
        // Runs after picture 1 is filled in, so a test can copy or overwrite any part of the
        // sample. An empty function tests false and is skipped.
        if (adjust)
            adjust(saved);
        QVERIFY(writeDocument(saved, f->inProgramFolder("SAMPLE")));
        // The chooser answers from a queue, so the path must be in it before the command runs.
        f->chooser.queuePath(f->inProgramFolder("SAMPLE"));
        window().runCommand(Command::FileOpen);
        // Finding the picture in another folder than the stored one must not count as a change to
        // the document.
        QVERIFY(!doc().changed);
    }

    // The record is cleared last, so that later counts, such as the beeps after a drag, leave out
    // whatever starting and opening caused.
    void startWith(const std::function<void(Document &)> &adjust = {})
    {
        f->start();
        openSample(adjust);
        f->platform.clearRecord();
    }

    // Maps a data row's kind and index to the widget on the page; a value outside the four kinds
    // gives a null pointer.
    QWidget *objectWidget(ObjectKind kind, int index)
    {
        switch (kind) {
        case ObjectKind::Prompt: return view().prompt(index);
        case ObjectKind::Picture: return view().picture(index);
        case ObjectKind::Box: return view().box(index);
        case ObjectKind::Label: return view().label(index);
        }
        return nullptr;
    }

private slots:
    // Qt Test calls this before each test function and each data row. It writes the configuration
    // but leaves starting the window to the test, which can first change the fonts or write
    // another configuration.
    void init()
    {
        f = std::make_unique<WindowFixture>();
        f->writeConfiguration();
    }
    void cleanup() { f.reset(); }

    void handlesResizeBoxesAndPictures_data()
    {
        QTest::addColumn<ObjectKind>("kind");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("handle");
        QTest::addColumn<QPoint>("by");
        // Which edges follow the pointer: left, top, right, bottom.
        QTest::addColumn<QString>("edges");
        // Handles run clockwise from the top left corner. Odd numbers are corners and move two
        // edges, even numbers are sides and move one. Offsets are in pixels, so 24 is a quarter of
        // an inch.
        const QList<std::tuple<int, QPoint, QString>> handles = {
            {1, {-24, -24}, "lt"}, {2, {0, -24}, "t"}, {3, {24, -24}, "rt"}, {4, {24, 0}, "r"},
            {5, {48, 24}, "rb"},   {6, {0, 24}, "b"},  {7, {-24, 24}, "lb"}, {8, {-24, 0}, "l"},
        };
        for (const auto &[handle, by, edges] : handles)
            QTest::addRow("box handle %d", handle) << ObjectKind::Box << 1 << handle << by << edges;
        QTest::newRow("picture handle 5")
            << ObjectKind::Picture << 1 << 5 << QPoint(48, 24) << "rb";
        QTest::newRow("picture handle 1")
            << ObjectKind::Picture << 1 << 1 << QPoint(-24, -24) << "lt";
        QTest::newRow("picture handle 6") << ObjectKind::Picture << 1 << 6 << QPoint(0, 30) << "b";
    }

    void handlesResizeBoxesAndPictures()
    {
        QFETCH(ObjectKind, kind);
        QFETCH(int, index);
        QFETCH(int, handle);
        QFETCH(QPoint, by);
        QFETCH(QString, edges);
        startWith();
        f->click(objectWidget(kind, index), {10, 10});
        QCOMPARE(currentKind(), int(kind));
        // A copy taken before the drag: the edges that should stay put are compared with it
        // afterwards.
        const Rect before = objectRect(doc(), kind, index);
        QLabel *grip = designer().handle(handle);
        QVERIFY(grip->isVisible());
        // Worked out before the drag, because the grip moves with the object and would map to
        // another place later. The result is the pointer's last position in page pixels.
        const QPoint end = grip->mapTo(view().page(), QPoint(1, 1)) + by;
        f->drag(grip, {1, 1}, by);

        const Rect after = objectRect(doc(), kind, index);
        // One pixel is 1/96, about 0.0104 inch, so this tolerance allows an edge to be off by one
        // pixel and no more.
        const auto near = [](float a, float b) { return qAbs(a - b) < 0.011f; };
        const float x = inches(end.x());
        const float y = inches(end.y());
        // An edge named in the row must end at the pointer, and the others must stay where they
        // were. For handle 5, "rb", the right edge equals x and the bottom edge y, while left and
        // top keep their old values.
        QVERIFY2(near(after.left, edges.contains('l') ? x : before.left), "left edge");
        QVERIFY2(near(after.top, edges.contains('t') ? y : before.top), "top edge");
        QVERIFY2(near(after.right(), edges.contains('r') ? x : before.right()), "right edge");
        QVERIFY2(near(after.bottom(), edges.contains('b') ? y : before.bottom()), "bottom edge");
        QVERIFY(objectRect(doc(), kind, index) != before);
        // The object shows at its new size with its handles; the outline is gone.
        QWidget *shown = objectWidget(kind, index);
        QVERIFY(shown->isVisible());
        QVERIFY(qAbs(shown->width() - int(std::lround(after.width * 96))) <= 1);
        // The slot one past the last box is the outline drawn during a drag, so it is looked up
        // like a box but is never one of the document's.
        QVERIFY(!view().box(kMaxBoxes + 1)->isVisible());
        QVERIFY(designer().handle(5)->isVisible());
        QCOMPARE(f->platform.beeps(), 0);
    }

    // Selecting prompt 2 brings up the handle of its field box. Dragging that handle 96 pixels,
    // one inch, must take the box's right edge to the pointer and leave both box and handle
    // visible.
    void fieldWidthHandleThroughTheWindow()
    {
        startWith();
        f->click(view().prompt(2));
        QLabel *grip = designer().fieldWidthHandle();
        QVERIFY(grip->isVisible());
        const QPoint end = grip->mapTo(view().page(), QPoint(1, 1)) + QPoint(96, 0);
        f->drag(grip, {1, 1}, {96, 0});
        QVERIFY(qAbs(fieldBoxRect(doc(), 2).right() - inches(end.x())) < 0.011f);
        QVERIFY(view().fieldBox(2)->isVisible());
        QVERIFY(grip->isVisible());
    }

    // The stored path leads nowhere, so a blue pixel can only come from the LOGO.BMP that
    // openSample() wrote into the program folder.
    void designPagePicturesUseTheProgramFolder()
    {
        startWith();
        QVERIFY(view().picture(1)->isVisible());
        QVERIFY(!view().picture(1)->pixmap().isNull());
        QCOMPARE(view().picture(1)->pixmap().toImage().pixelColor(5, 5), QColor(Qt::blue));
    }

    void lineTextKeepsShowingTheLabelAfterATextCommand_data()
    {
        QTest::addColumn<Command>("command");
        QTest::newRow("bold") << Command::TextBold;
        QTest::newRow("italic") << Command::TextItalic;
        QTest::newRow("underline") << Command::TextUnderline;
        QTest::newRow("normal") << Command::TextNormal;
        QTest::newRow("fonts okay") << Command::TextFonts;
        QTest::newRow("colour") << Command::DesignColor;
    }

    // A command may open a modal dialog, which keeps runCommand() from returning until it closes.
    // The timer is therefore started first and answers from inside the dialog's own event loop.
    void lineTextKeepsShowingTheLabelAfterATextCommand()
    {
        QFETCH(Command, command);
        startWith();
        f->click(view().label(1));
        QCOMPARE(currentKind(), 3);
        // The dialogs are answered once open: Okay, or the red swatch.
        QTimer answer;
        answer.setInterval(10);
        // Polls until a modal dialog is up, and stops before clicking so that a later tick cannot
        // answer twice. When the command opens no dialog, each tick simply returns.
        connect(&answer, &QTimer::timeout, this, [&answer] {
            QWidget *dialog = QApplication::activeModalWidget();
            if (!dialog)
                return;
            answer.stop();
            if (auto *okay = dialog->findChild<QPushButton *>("ComOkay"))
                okay->click();
            else if (auto *swatch = dialog->findChild<QWidget *>("ImagePalette(4)"))
                QTest::mouseClick(swatch, Qt::LeftButton);
        });
        answer.start();
        window().runCommand(command);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        // A widget reports focus only while its window is active, so the main window has to be
        // active again before the line text is checked.
        window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window()));
        if (command == Command::DesignColor)
            QCOMPARE(doc().labels[1].textColour, kPalette[4]);
        QCOMPARE(lineText()->text(), QStringLiteral("Label One"));
        QVERIFY(lineText()->hasFocus());
        // Moves the cursor to the end and drops any selection; otherwise the typed letter would
        // replace the selected text instead of making "Label OneZ".
        lineText()->end(false);
        typeText("Z");
        QCOMPARE(doc().labels[1].text, std::string("Label OneZ"));
        // Prompt 1 must be untouched: it shows that the typing went to the label and not to a
        // field.
        QCOMPARE(doc().prompts[1].text, std::string("Prompt 1"));
    }

    void labelsSizeThemselvesToTheirText()
    {
        const std::string text = "A label far longer than one inch";
        startWith([&](Document &saved) {
            saved.labels[1].text = text;
            saved.labels[1].font.size = 18.0f;
        });
        // Measured with the font the opened document holds, so the expected width follows the 18
        // point size set above.
        const QFontMetrics metrics(toQFont(doc().labels[1].font));
        const auto wholeText = [&] {
            QLabel *label = view().label(1);
            return label->width() >= metrics.horizontalAdvance(QString::fromStdString(text)) &&
                   label->height() >= metrics.height();
        };
        QVERIFY(wholeText());
        // The template keeps the size the label shows: its handles go round all of it.
        QVERIFY(qAbs(doc().labels[1].width - inches(view().label(1)->width())) < 0.011f);
        f->click(view().label(1));
        // QRect::right() is the last pixel inside the label, so adding 1 gives the first pixel
        // beyond it, where handle 5 begins.
        QCOMPARE(designer().handle(5)->x(), view().label(1)->geometry().right() + 1);
        // Typing a longer text widens it at once.
        const int width = view().label(1)->width();
        lineText()->end(false);
        typeText(" and more");
        QVERIFY(view().label(1)->width() > width);
        // Switches from design to data mode, where the label must still be wide enough for the
        // lengthened text.
        window().runCommand(Command::EditLock);
        QCOMPARE(window().mode(), WindowMode::Data);
        QVERIFY(view().label(1)->width() >=
                metrics.horizontalAdvance(QString::fromStdString(text + " and more")));
    }

    void addFieldPlacesTheBoxBesideTheNewPrompt()
    {
        startWith([](Document &saved) { saved.prompts[3].text = "A prompt of many words"; });
        f->click(view().prompt(3));
        f->platform.setClipboardText("Dorcopied record");
        // Ctrl+F adds a field to the sample's three, and the new one becomes number 4.
        QTest::keyClick(native(), Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(fieldCount(doc()), 4);
        // The box's position depends on the prompt's width as shown, so the width is read from the
        // widget.
        const float promptWidth = inches(view().prompt(4)->width());
        QVERIFY(qAbs(doc().fieldBoxes[4].left - (doc().prompts[4].left + promptWidth + 0.07f)) <
                0.011f);
        // The gap of 0.07 inch is 6.72 pixels, which rounds to 7; the 1 steps past the prompt's
        // last pixel.
        QCOMPARE(view().fieldBox(4)->x(), view().prompt(4)->geometry().right() + 1 + 7);
        QCOMPARE(f->platform.clipboardText(), std::string());
        // The line text holds the new prompt's whole text selected: typing names it.
        typeText("Qty");
        QCOMPARE(doc().prompts[4].text, std::string("Qty"));
    }

    void deleteFieldEmptiesTheClipboard()
    {
        startWith();
        f->click(view().prompt(2));
        f->platform.setClipboardText("Dorcopied record");
        // Cancel must leave both the field and the clipboard alone; only the confirmed deletion
        // below takes the count from 3 to 2 and empties the clipboard.
        f->platform.queueAnswer(MessageAnswer::Cancel);
        window().runCommand(Command::FieldDelete);
        QCOMPARE(fieldCount(doc()), 3);
        QCOMPARE(f->platform.clipboardText(), std::string("Dorcopied record"));
        f->platform.queueAnswer(MessageAnswer::Ok);
        window().runCommand(Command::FieldDelete);
        QCOMPARE(fieldCount(doc()), 2);
        QCOMPARE(f->platform.clipboardText(), std::string());
    }

    void lowerPositionsStandInFront()
    {
        // Prompts 1 and 2 on one place, and their field boxes too.
        startWith([](Document &saved) {
            // With the same top and the same text, prompt 2 covers the same area as prompt 1, so
            // only the stacking order decides which one is found there.
            saved.prompts[2].top = saved.prompts[1].top;
            saved.prompts[2].text = saved.prompts[1].text;
            saved.fieldBoxes[2].top = saved.fieldBoxes[1].top;
        });
        const QPoint onPrompt = view().prompt(1)->geometry().center();
        QCOMPARE(view().page()->childAt(onPrompt), view().prompt(1));
        QCOMPARE(view().page()->childAt(view().fieldBox(1)->geometry().center()),
                 view().fieldBox(1));
        // Aimed at prompt 2, but the window hands the press to the widget in front, so field 1
        // becomes the current one.
        f->click(view().prompt(2), view().prompt(2)->rect().center());
        QCOMPARE(window().currentField(), 1);
    }

    void handlesStandAtStartAndAfterDataMode()
    {
        // Started without the sample, because the first checks concern the handles before any
        // document is opened.
        f->start();
        QVERIFY(designer().handle(1)->isVisible());
        QVERIFY(designer().fieldWidthHandle()->isVisible());
        openSample();
        QTest::keyClick(native(), Qt::Key_K, Qt::ControlModifier);
        QCOMPARE(window().mode(), WindowMode::Data);
        QVERIFY(!designer().handle(1)->isVisible());
        QTest::keyClick(native(), Qt::Key_K, Qt::ControlModifier);
        QCOMPARE(window().mode(), WindowMode::Design);
        QVERIFY(designer().handle(1)->isVisible());
        const QRect prompt = view().prompt(window().currentField())->geometry();
        // Handle 1 ends one pixel diagonally outside the prompt: for a prompt at (100, 50) its
        // last pixel is (99, 49).
        QCOMPARE(designer().handle(1)->geometry().bottomRight(), prompt.topLeft() - QPoint(1, 1));
    }

    void clickSelectsTheWholeText_data()
    {
        QTest::addColumn<ObjectKind>("kind");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        QTest::newRow("prompt") << ObjectKind::Prompt << 2 << "Prompt 2";
        QTest::newRow("label") << ObjectKind::Label << 2 << "Label Two";
    }

    void clickSelectsTheWholeText()
    {
        QFETCH(ObjectKind, kind);
        QFETCH(int, index);
        QFETCH(QString, text);
        startWith();
        f->click(objectWidget(kind, index));
        QVERIFY(lineText()->hasFocus());
        QCOMPARE(lineText()->selectedText(), text);
        // Replaces the whole text only because all of it is selected; with a bare cursor at the
        // end the result would be "Prompt 2New".
        typeText("New");
        QCOMPARE(kind == ObjectKind::Label ? doc().labels[std::size_t(index)].text
                                           : doc().prompts[std::size_t(index)].text,
                 std::string("New"));
    }

    void deletedObjectsLeaveANewObjectsSettings()
    {
        // Picture 1, with a green background, is deleted; picture 2 moves down one place.
        startWith([](Document &saved) {
            // Copied before picture 1 turns green, so that picture 2 keeps the original background
            // and green belongs to the deleted picture alone.
            saved.pictures[2] = saved.pictures[1];
            saved.pictures[2].fileName = "/no/such/folder/CHART.WMF";
            saved.pictures[2].left = 3.0f;
            saved.pictures[1].backColour = 0x00FF00;
            saved.pictureCount = 2;
        });
        f->click(view().picture(1), {10, 10});
        QCOMPARE(currentKind(), 1);
        QTest::keyClick(native(), Qt::Key_Delete);
        QCOMPARE(doc().pictureCount, 1);
        // The second picture has moved into slot 1, which frees slot 2 for the picture added
        // below.
        QCOMPARE(doc().pictures[1].fileName, std::string("/no/such/folder/CHART.WMF"));
        // The picture added next has a new picture's background, not the deleted one's.
        f->chooser.queuePath(f->inProgramFolder("LOGO"));
        window().runCommand(Command::DesignAddPicture);
        QCOMPARE(doc().pictureCount, 2);
        // Slot 0 is no picture on the page: it holds the settings a new picture starts with.
        QCOMPARE(doc().pictures[2].backColour, doc().pictures[0].backColour);
    }

    void fontsDialogOpensOnAMissingFontByName()
    {
        startWith([](Document &saved) { saved.prompts[1].font.name = "Gone Sans"; });
        f->click(view().prompt(1));
        FontsDialog &dialog = window().fontColours().fontsDialog();
        // Queued before the command, since runCommand() returns only after the dialog closes; the
        // zero timer fires once the dialog's event loop runs.
        QTimer::singleShot(0, &dialog, [&dialog] {
            // A font that is not installed has no entry to select, so the index is -1 and the name
            // appears as placeholder text. Accepting the dialog in that state must keep the name.
            QCOMPARE(dialog.nameList()->currentIndex(), -1);
            QCOMPARE(dialog.nameList()->placeholderText(), QStringLiteral("Gone Sans"));
            dialog.accept();
        });
        window().runCommand(Command::TextFonts);
        QCOMPARE(doc().prompts[1].font.name, std::string("Gone Sans"));
    }

    void defaultFontAtAFirstStartIsAPlainFamily()
    {
        // Set before start(), so that the window finds these fonts when it first chooses one.
        // Arial comes first in the list, so a result of Courier New shows that the configured name
        // was followed, without its bracketed part.
        f->platform.fonts = {"Arial", "Courier New", "Symbol"};
        f->writeConfiguration("", "Courier New [Foundry]");
        f->start();
        QCOMPARE(doc().prompts[1].font.name, std::string("Courier New"));
    }
};

// The class with Q_OBJECT is defined in a source file, so the generated moc code has to be
// included after it.
DORVANE_QTEST_MAIN(DesignerWindowTest)
#include "DesignerWindowTest.moc"
