/*
 * Tests the colour dialog at two levels: alone over a scripted platform, and opened by the design
 * commands of a real main window. The dialog runs modally and blocks its caller, so a test first
 * queues a zero timer that works the dialog and then makes the blocking call. Tests of the dialog
 * alone use m_platform, while the window tests build a fixture in f and ask that fixture's own
 * platform about busy depth and beeps. Expected positions are computed from twips with the
 * dialog's own resolution, so they hold on different screens.
 */
#include "ColourDialog.h"
#include "ScriptedPlatform.h"
#include "TestMessageFilter.h"

#include "../app/WindowFixture.h"

#include "PageView.h"
#include "layout/FontsAndColours.h"
#include "layout/Units.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <functional>
#include <memory>

using namespace dorvane;
using namespace dorvane::testing;

// Lets a Command be stored in a test data column and fetched again with QFETCH.
Q_DECLARE_METATYPE(dorvane::Command)

namespace {

// Works the colour dialog as soon as a command opens it; seen tells whether it opened.
void whenColourDialogOpens(const std::function<void(ColourDialog &)> &action, bool *seen)
{
    // The timer must be started before the command runs, because it fires inside the dialog's own
    // event loop while the command is still blocked. The action is copied into the timer, but seen
    // is a bare pointer, so the caller's flag has to live until the timer has fired.
    QTimer::singleShot(0, [action, seen] {
        auto *dialog = qobject_cast<ColourDialog *>(QApplication::activeModalWidget());
        *seen = dialog != nullptr;
        // Another modal window is closed, since its event loop would otherwise keep the command
        // from returning.
        if (dialog)
            action(*dialog);
        else if (QWidget *other = QApplication::activeModalWidget())
            other->close();
    });
}

void clickSwatch(ColourDialog &dialog, int i)
{
    QTest::mouseClick(dialog.findChild<QLabel *>(QStringLiteral("ImagePalette(%1)").arg(i)),
                      Qt::LeftButton);
}

// There are 1440 twips to the inch, so 435 twips are 29 pixels at 96 dots per inch. A widget that
// reports no resolution is measured with STANDARD_DPI.
int pixels(const QWidget &widget, int twips)
{
    return roundedPixels(twips, widget.logicalDpiX() > 0 ? widget.logicalDpiX() : STANDARD_DPI);
}

} // namespace

/// The colour dialog on its own, and the four colour commands of the main window over it.
class ColourDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void swatchesShowThePaletteInTwoRows();
    void dialogIsBorderlessAndCentred();
    void clickingASwatchChoosesItAndCloses();
    void cancelChoosesNothing();
    void colourCommandColoursItsTarget_data();
    void colourCommandColoursItsTarget();
    void cancelledColourCommandChangesNothing();
    void colourCommandsWaitForDesignMode();

private:
    // Valid only after the test has made f, because the pointer is not checked here.
    MainWindow &window() { return *f->window; }

    ScriptedPlatform m_platform;
    std::unique_ptr<WindowFixture> f;
};

void ColourDialogTest::init()
{
    m_platform = ScriptedPlatform();
}

// Runs after each test and each data row, also when a check has failed, so no main window is left
// open for the next one.
void ColourDialogTest::cleanup()
{
    f.reset();
}

void ColourDialogTest::swatchesShowThePaletteInTwoRows()
{
    ColourDialog dialog(m_platform);
    dialog.show();
    auto *frame = dialog.findChild<QGroupBox *>("Frame6");
    QVERIFY(frame);
    QCOMPARE(frame->title(), QStringLiteral("Select Color"));
    for (int i = 0; i < 16; ++i) {
        QLabel *swatch = dialog.findChild<QLabel *>(QStringLiteral("ImagePalette(%1)").arg(i));
        QVERIFY(swatch);
        QCOMPARE(swatch, dialog.swatch(i));
        QCOMPARE(swatch->parentWidget(), frame);
        const Colour colour = kPalette[std::size_t(i)];
        // A Colour keeps red in its lowest byte, then green, then blue: 0xFF0000 is pure blue
        // here.
        QCOMPARE(swatch->palette().color(QPalette::Window),
                 QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
        QCOMPARE(swatch->frameShape(), QFrame::Box);
        const int column = i % 8;
        // Swatch 11, for example, is column 3 of the second row: its left edge is 60 + 3 * 465 =
        // 1455 twips and its top 705. The step of 465 leaves 30 twips between swatches 435 wide.
        const QRect expected(pixels(dialog, 60 + column * 465), pixels(dialog, i < 8 ? 270 : 705),
                             pixels(dialog, 435), pixels(dialog, 405));
        QCOMPARE(swatch->geometry(), expected);
    }
    QCOMPARE(dialog.findChild<QLabel *>("ImagePalette(15)")->palette().color(QPalette::Window),
             QColor(255, 255, 255));
    auto *cancel = dialog.findChild<QPushButton *>("ComCancel");
    QVERIFY(cancel);
    QCOMPARE(cancel->text(), QStringLiteral("&Cancel"));
}

void ColourDialogTest::dialogIsBorderlessAndCentred()
{
    m_platform.setBusy(true);
    ColourDialog dialog(m_platform);
    dialog.show();
    QVERIFY(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(dialog.size(), QSize(pixels(dialog, 3975), pixels(dialog, 1665)));
    // The dialog is centred on the whole screen, not on the area that panels leave free.
    const QRect screen = dialog.screen()->geometry();
    QCOMPARE(dialog.pos(), QPoint(screen.x() + (screen.width() - dialog.width()) / 2,
                                  screen.y() + (screen.height() - dialog.height()) / 2));
    QCOMPARE(m_platform.busyDepth(), 0);
}

void ColourDialogTest::clickingASwatchChoosesItAndCloses()
{
    QTimer::singleShot(0, [] {
        auto *dialog = qobject_cast<ColourDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        clickSwatch(*dialog, 11);
    });
    // The call returns only when the click in the timer has closed the dialog, and it gives the
    // index of the swatch.
    QCOMPARE(ColourDialog::choose(m_platform), 11);
}

void ColourDialogTest::cancelChoosesNothing()
{
    QTimer::singleShot(0, [] {
        auto *dialog = qobject_cast<ColourDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    // Escape counts as cancelling. The answer -1 lies outside the swatch numbers 0 to 15, so it
    // cannot be taken for a colour.
    QCOMPARE(ColourDialog::choose(m_platform), -1);
}

// What each colour command colours, read from the document after the swatch was clicked.
using ColourOf = Colour (*)(const Document &);

void ColourDialogTest::colourCommandColoursItsTarget_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<int>("swatch");
    QTest::addColumn<void *>("colourOf");
    QTest::addColumn<int>("expected");

    // The reader function travels through the data table as a void pointer and is cast back to
    // ColourOf before the call. The lambdas passed in must capture nothing, or they would not
    // convert to that plain function type.
    const auto row = [](const char *name, Command command, int swatch, ColourOf colourOf,
                        Colour expected) {
        QTest::newRow(name) << command << swatch << reinterpret_cast<void *>(colourOf)
                            << int(expected);
    };
    row(
        "promptText", Command::DesignColor, 4,
        [](const Document &d) { return d.prompts[1].textColour; }, rgb(128, 0, 0));
    row(
        "page", Command::DesignBackground, 9, [](const Document &d) { return d.pageColour; },
        rgb(0, 0, 255));
    row(
        "fieldBackground", Command::DesignFieldBack, 14,
        [](const Document &d) { return d.fieldBoxes[1].backColour; }, rgb(255, 255, 0));
    // White is kept as a background, in contrast to white field text, which the last row shows
    // being replaced.
    row(
        "whiteFieldBackground", Command::DesignFieldBack, 15,
        [](const Document &d) { return d.fieldBoxes[1].backColour; }, rgb(255, 255, 255));
    row(
        "fieldText", Command::DesignFieldFore, 2,
        [](const Document &d) { return d.fieldBoxes[1].textColour; }, rgb(0, 128, 0));
    // White field text would vanish in a white box: it takes the page colour of the start.
    row(
        "whiteFieldTextIsTheStartPageColour", Command::DesignFieldFore, 15,
        [](const Document &d) { return d.fieldBoxes[1].textColour; }, rgb(192, 192, 192));
}

void ColourDialogTest::colourCommandColoursItsTarget()
{
    QFETCH(Command, command);
    QFETCH(int, swatch);
    QFETCH(void *, colourOf);
    QFETCH(int, expected);
    f = std::make_unique<WindowFixture>();
    f->writeConfiguration();
    f->start();
    // A page coloured before must not change what swatch 15 gives a field's text.
    window().document().pageColour = kPalette[1];

    bool seen = false;
    whenColourDialogOpens([swatch](ColourDialog &dialog) { clickSwatch(dialog, swatch); }, &seen);
    window().runCommand(command);
    QVERIFY(seen);
    QCOMPARE(int(reinterpret_cast<ColourOf>(colourOf)(window().document())), expected);
    QVERIFY(window().document().changed);
    QCOMPARE(f->platform.busyDepth(), 0);
    QCOMPARE(f->platform.beeps(), 0);
}

void ColourDialogTest::cancelledColourCommandChangesNothing()
{
    f = std::make_unique<WindowFixture>();
    f->writeConfiguration();
    f->start();
    const Document before = window().document();
    // The four commands run one after another on the same document, so a change left by any of
    // them shows in the single comparison at the end.
    for (const Command command : {Command::DesignColor, Command::DesignBackground,
                                  Command::DesignFieldBack, Command::DesignFieldFore}) {
        bool seen = false;
        whenColourDialogOpens(
            [](ColourDialog &dialog) { dialog.findChild<QPushButton *>("ComCancel")->click(); },
            &seen);
        window().runCommand(command);
        QVERIFY(seen);
    }
    QVERIFY(window().document() == before);
    QVERIFY(!window().document().changed);
    QCOMPARE(f->platform.busyDepth(), 0);
}

void ColourDialogTest::colourCommandsWaitForDesignMode()
{
    f = std::make_unique<WindowFixture>();
    f->writeConfiguration();
    f->start();
    window().runCommand(Command::EditLock);
    // Copied after the lock command, so that whatever this command does to the document is not
    // held against the colour command.
    const Document before = window().document();
    bool seen = false;
    whenColourDialogOpens([](ColourDialog &dialog) { clickSwatch(dialog, 3); }, &seen);
    window().runCommand(Command::DesignBackground);
    // With no dialog there was no inner event loop for the timer to fire in. This runs the pending
    // events, so that seen is the timer's finding and not just its initial false.
    QTest::qWait(0);
    QVERIFY(!seen);
    QVERIFY(window().document() == before);
}

DORVANE_QTEST_MAIN(ColourDialogTest)
#include "ColourDialogTest.moc"
