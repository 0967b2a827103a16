/*
 * Drives the fonts dialog in two settings: alone, against a scripted platform and a bare document,
 * and through the commands of a running main window. Tests of the dialog alone prepare it from
 * m_doc, work its lists and boxes, then read back the pending font, the sample or the document.
 * Because runFor and the fonts command block in a modal dialog, whenFontsDialogOpens must queue
 * the user's actions beforehand. init renews the shared platform and document before a test and
 * cleanup drops the window fixture, so tests do not build on each other.
 */
#include "FontsDialog.h"
#include "ScriptedPlatform.h"
#include "TestMessageFilter.h"

#include "../app/WindowFixture.h"

#include "FontColourCommands.h"
#include "PageView.h"
#include "ToolStrip.h"
#include "layout/Units.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <map>
#include <memory>

using namespace dorvane;
using namespace dorvane::testing;

namespace {

// A platform whose "Courier" is a bitmap font of three real sizes, counting every measure.
class MeasuringPlatform : public ScriptedPlatform
{
public:
    // Gives the size a font really comes out at for a wanted one. For "Courier", 9 gives 8.25, 10
    // to 12 give 9.75 and 13 gives 12, so many wanted sizes share one real size and the dialog has
    // to drop the repeats.
    float realFontSize(const std::string &family, float points) override
    {
        ++measures;
        if (family == "Courier")
            return points < 10 ? 8.25f : points <= 12 ? 9.75f : 12.0f;
        return ScriptedPlatform::realFontSize(family, points);
    }

    int measures = 0;
};

QStringList entries(const QComboBox *list)
{
    QStringList texts;
    for (int k = 0; k < list->count(); ++k)
        texts << list->itemText(k);
    return texts;
}

// Works the fonts dialog as soon as it opens modally; seen tells whether it opened.
void whenFontsDialogOpens(const std::function<void(FontsDialog &)> &action, bool *seen)
{
    // The zero timer only queues the action; it runs when an event loop next turns, which is meant
    // to be the dialog's own modal loop. Call this right before the blocking call, and keep seen
    // alive until that returns. If another window is modal instead, it is closed, so that the test
    // fails on seen and does not hang.
    QTimer::singleShot(0, [action, seen] {
        auto *dialog = qobject_cast<FontsDialog *>(QApplication::activeModalWidget());
        *seen = dialog != nullptr;
        if (dialog)
            action(*dialog);
        else if (QWidget *other = QApplication::activeModalWidget())
            other->close();
    });
}

void clickOkay(FontsDialog &dialog)
{
    dialog.findChild<QPushButton *>("ComOkay")->click();
}

} // namespace

/// The fonts dialog on its own, and "&Fonts" and the style commands of the main window.
class FontsDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void controlsCaptionAndTabOrder();
    void preparingShowsThePromptsFont();
    void bitmapFontListsEachRealSizeOnce();
    void choosingAFontSelectsTheNearestSize_data();
    void choosingAFontSelectsTheNearestSize();
    void measuredFontIsNotMeasuredAgain();
    void styleBoxesChangeTheSample();
    void okayGivesThePromptAndItsBoxTheFont();
    void cancelChangesNothing();
    void fontsCommandAppliesAndPlacesTheFieldBox();
    void fontsCommandOkayWithoutChangesMarksTheDocument();
    void styleCommandsChangePromptAndBox();

private:
    void startWindow();
    // Usable only after startWindow, since f is null until then.
    MainWindow &window() { return *f->window; }

    MeasuringPlatform m_platform;
    Document m_doc;
    std::unique_ptr<WindowFixture> f;
};

void FontsDialogTest::init()
{
    m_platform = MeasuringPlatform();
    // The dialog lists these in this order, and the tests choose by index: 0 is Arial, 1 the
    // bitmap Courier, 3 Times New Roman.
    m_platform.fonts = {"Arial", "Courier", "Symbol", "Times New Roman"};
    m_doc = newDocument();
    // The three flags are bold, italic and underline. A default DesignSelection leads the dialog
    // to prompts[1], so this is the font it starts from.
    m_doc.prompts[1].font = FontSpec{"Times New Roman", 12.0f, true, false, true};
}

void FontsDialogTest::cleanup()
{
    f.reset();
}

void FontsDialogTest::startWindow()
{
    // The window works with the fixture's platform and its own document, so what init put into
    // m_platform and m_doc has no effect on the window tests.
    f = std::make_unique<WindowFixture>();
    f->writeConfiguration();
    f->start();
}

void FontsDialogTest::controlsCaptionAndTabOrder()
{
    FontsDialog dialog(m_platform);
    dialog.prepare(m_doc, DesignSelection{});
    dialog.show();
    QCOMPARE(dialog.objectName(), QStringLiteral("FontForm"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Dorvane Fonts"));
    const double dpi = dialog.logicalDpiX();
    QCOMPARE(dialog.size(), QSize(roundedPixels(5865, dpi), roundedPixels(2445, dpi)));
    QCOMPARE(dialog.findChild<QGroupBox *>("Frame3")->title(), QStringLiteral("Fonts"));
    QCOMPARE(dialog.findChild<QGroupBox *>("Frame4")->title(), QStringLiteral("Style"));
    QCOMPARE(dialog.findChild<QLabel *>("Label16")->text(), QStringLiteral("Name"));
    QCOMPARE(dialog.findChild<QLabel *>("Label15")->text(), QStringLiteral("Size"));
    QCOMPARE(dialog.findChild<QCheckBox *>("Check1")->text(), QStringLiteral("Bold"));
    QCOMPARE(dialog.findChild<QCheckBox *>("Check2")->text(), QStringLiteral("Italic"));
    QCOMPARE(dialog.findChild<QCheckBox *>("Check3")->text(), QStringLiteral("Under"));
    QCOMPARE(dialog.findChild<QLabel *>("PicFontSample")->text(), QStringLiteral("Sample Text"));
    auto *okay = dialog.findChild<QPushButton *>("ComOkay");
    QCOMPARE(okay->text(), QStringLiteral("&Okay"));
    QVERIFY(okay->isDefault());
    QCOMPARE(dialog.findChild<QPushButton *>("ComCancel")->text(), QStringLiteral("&Cancel"));
    QCOMPARE(entries(dialog.findChild<QComboBox *>("Combo1")),
             (QStringList{"Arial", "Courier", "Symbol", "Times New Roman"}));

    QStringList order;
    QWidget *widget = dialog.findChild<QComboBox *>("Combo1");
    // Follows the focus chain from the font list for seven stops. The inner loop passes over
    // labels and other widgets that Tab does not reach, because they are in the chain too. Under
    // comes before Bold and Italic in this order.
    for (int step = 0; step < 7; ++step, widget = widget->nextInFocusChain()) {
        while (!(widget->focusPolicy() & Qt::TabFocus))
            widget = widget->nextInFocusChain();
        order << widget->objectName();
    }
    QCOMPARE(order, (QStringList{"Combo1", "Combo2", "Check3", "Check1", "Check2", "ComOkay",
                                 "ComCancel"}));
}

void FontsDialogTest::preparingShowsThePromptsFont()
{
    FontsDialog dialog(m_platform);
    dialog.prepare(m_doc, DesignSelection{});
    QCOMPARE(dialog.nameList()->currentText(), QStringLiteral("Times New Roman"));
    QCOMPARE(dialog.sizeList()->count(), 15);
    QCOMPARE(dialog.sizeList()->currentText(), QStringLiteral("12"));
    QVERIFY(dialog.styleBox(TextAttribute::Bold)->isChecked());
    QVERIFY(!dialog.styleBox(TextAttribute::Italic)->isChecked());
    QVERIFY(dialog.styleBox(TextAttribute::Underline)->isChecked());
    const QFont sample = dialog.sample()->font();
    QCOMPARE(sample.family(), QStringLiteral("Times New Roman"));
    QCOMPARE(sample.pointSizeF(), 12.0);
    QVERIFY(sample.bold() && sample.underline() && !sample.italic());
}

void FontsDialogTest::bitmapFontListsEachRealSizeOnce()
{
    FontsDialog dialog(m_platform);
    dialog.prepare(m_doc, DesignSelection{});
    dialog.nameList()->setCurrentIndex(1);
    QCOMPARE(entries(dialog.sizeList()), (QStringList{"8.25", "9.75", "12"}));
    // A depth of 0 shows that no busy state is left on once the sizes are listed.
    QCOMPARE(m_platform.busyDepth(), 0);
}

// Courier's list is 8.25, 9.75 and 12. The choice is the first size not below the prompt's, else
// the last: 10 goes up to 12 although 9.75 is closer, 36 falls back to 12 and 6 takes 8.25.
void FontsDialogTest::choosingAFontSelectsTheNearestSize_data()
{
    QTest::addColumn<float>("promptSize");
    QTest::addColumn<QString>("selected");
    QTest::newRow("equal") << 9.75f << "9.75";
    QTest::newRow("nextLarger") << 10.0f << "12";
    QTest::newRow("largerThanAll") << 36.0f << "12";
    QTest::newRow("smallerThanAll") << 6.0f << "8.25";
}

void FontsDialogTest::choosingAFontSelectsTheNearestSize()
{
    QFETCH(float, promptSize);
    QFETCH(QString, selected);
    // Must be set before prepare, which takes over the prompt's font. Choosing Courier then looks
    // for this size in the new list.
    m_doc.prompts[1].font.size = promptSize;
    FontsDialog dialog(m_platform);
    dialog.prepare(m_doc, DesignSelection{});
    dialog.nameList()->setCurrentIndex(1);
    QCOMPARE(dialog.sizeList()->currentText(), selected);
    QCOMPARE(dialog.model().pending().size, selected.toFloat());
    QCOMPARE(dialog.sample()->font().pointSizeF(), double(selected.toFloat()));
}

void FontsDialogTest::measuredFontIsNotMeasuredAgain()
{
    FontsDialog dialog(m_platform);
    dialog.prepare(m_doc, DesignSelection{});
    dialog.nameList()->setCurrentIndex(1);
    // Read after Courier has been measured for the first time. Times New Roman was measured when
    // prepare showed it, so neither going back and forth nor a second prepare may add a measure.
    const int measures = m_platform.measures;
    dialog.nameList()->setCurrentIndex(3);
    dialog.nameList()->setCurrentIndex(1);
    dialog.prepare(m_doc, DesignSelection{});
    QCOMPARE(m_platform.measures, measures);
}

void FontsDialogTest::styleBoxesChangeTheSample()
{
    FontsDialog dialog(m_platform);
    dialog.prepare(m_doc, DesignSelection{});
    dialog.show();
    QTest::mouseClick(dialog.styleBox(TextAttribute::Italic), Qt::LeftButton);
    QTest::mouseClick(dialog.styleBox(TextAttribute::Bold), Qt::LeftButton);
    QVERIFY(dialog.sample()->font().italic());
    QVERIFY(!dialog.sample()->font().bold());
    QVERIFY(dialog.model().pending().italic);
    QVERIFY(!dialog.model().pending().bold);
}

void FontsDialogTest::okayGivesThePromptAndItsBoxTheFont()
{
    FontsDialog dialog(m_platform);
    bool seen = false;
    whenFontsDialogOpens(
        [](FontsDialog &shown) {
            // The font comes first because choosing it fills the size list anew, and a size picked
            // earlier could be replaced. For Arial, index 5 is 14.
            shown.nameList()->setCurrentIndex(0);
            shown.sizeList()->setCurrentIndex(5);
            shown.styleBox(TextAttribute::Italic)->click();
            clickOkay(shown);
        },
        &seen);
    QVERIFY(dialog.runFor(m_doc, DesignSelection{}));
    QVERIFY(seen);
    // Bold and underline come from the prompt's font set in init; the name, size and italic come
    // from the dialog.
    const FontSpec expected{"Arial", 14.0f, true, true, true};
    QCOMPARE(m_doc.prompts[1].font, expected);
    QCOMPARE(m_doc.fieldBoxes[1].font, expected);
    QVERIFY(m_doc.changed);
    QVERIFY(!dialog.isVisible());
}

void FontsDialogTest::cancelChangesNothing()
{
    FontsDialog dialog(m_platform);
    const Document before = m_doc;
    bool seen = false;
    whenFontsDialogOpens(
        [](FontsDialog &shown) {
            // Changes the pending font first, otherwise Escape would have nothing to discard.
            shown.nameList()->setCurrentIndex(1);
            QTest::keyClick(&shown, Qt::Key_Escape);
        },
        &seen);
    QVERIFY(!dialog.runFor(m_doc, DesignSelection{}));
    QVERIFY(seen);
    QVERIFY(m_doc == before);
}

void FontsDialogTest::fontsCommandAppliesAndPlacesTheFieldBox()
{
    startWindow();
    bool seen = false;
    whenFontsDialogOpens(
        [](FontsDialog &shown) {
            // Entries are found by text because this list comes from the fixture's platform.
            // findText gives -1 for a missing entry, which would leave the list without a choice.
            shown.nameList()->setCurrentIndex(shown.nameList()->findText("Courier New"));
            shown.sizeList()->setCurrentIndex(shown.sizeList()->findText("28"));
            clickOkay(shown);
        },
        &seen);
    window().runCommand(Command::TextFonts);
    QVERIFY(seen);
    const Document &doc = window().document();
    QCOMPARE(doc.prompts[1].font.name, std::string("Courier New"));
    QCOMPARE(doc.fieldBoxes[1].font.size, 28.0f);
    QVERIFY(doc.changed);
    // The larger prompt pushes its box right: 0.07 inch beyond the prompt's new right edge.
    QLabel *prompt = window().pageView().prompt(1);
    // The label is measured after the command, so this is the width in the new font. At 96 pixels
    // to the inch, a prompt 192 pixels wide is 2 inches; starting at 1 inch, it puts its box at
    // 3.07.
    const float promptWidth = float(pixelsToInches(prompt->width(), 96.0));
    QCOMPARE(doc.fieldBoxes[1].left, doc.prompts[1].left + promptWidth + 0.07f);
    QCOMPARE(f->platform.busyDepth(), 0);
}

void FontsDialogTest::fontsCommandOkayWithoutChangesMarksTheDocument()
{
    startWindow();
    // Copied, not referenced, to keep the font as it was before the command.
    const FontSpec font = window().document().prompts[1].font;
    bool seen = false;
    whenFontsDialogOpens(clickOkay, &seen);
    window().runCommand(Command::TextFonts);
    QVERIFY(seen);
    QCOMPARE(window().document().prompts[1].font, font);
    QVERIFY(window().document().changed);
}

void FontsDialogTest::styleCommandsChangePromptAndBox()
{
    startWindow();
    window().runCommand(Command::TextItalic);
    window().runCommand(Command::TextUnderline);
    // A reference to the window's live document, so the checks after TextNormal see its result
    // without fetching it again.
    const Document &doc = window().document();
    QVERIFY(doc.prompts[1].font.italic && doc.fieldBoxes[1].font.italic);
    QVERIFY(doc.prompts[1].font.underline && doc.fieldBoxes[1].font.underline);
    QVERIFY(window().toolStrip().button(ToolButton::Italic)->isChecked());
    // The fonts dialog is not opened in this test; its boxes must follow the style commands all
    // the same, as the tool strip buttons do.
    QVERIFY(window().fontColours().fontsDialog().styleBox(TextAttribute::Italic)->isChecked());
    window().runCommand(Command::TextNormal);
    QVERIFY(!doc.prompts[1].font.italic && !doc.fieldBoxes[1].font.italic);
    QVERIFY(!doc.fieldBoxes[1].font.underline);
    QVERIFY(!window().toolStrip().button(ToolButton::Under)->isChecked());
    QVERIFY(!window().fontColours().fontsDialog().styleBox(TextAttribute::Underline)->isChecked());
}

DORVANE_QTEST_MAIN(FontsDialogTest)
#include "FontsDialogTest.moc"
