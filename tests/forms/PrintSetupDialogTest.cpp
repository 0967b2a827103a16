/*
 * Drives a PrintSetupDialog through its widgets and checks both what it shows and what it writes
 * into the PrintSettings handed to it. Controls are looked up by object name, so renaming one in
 * the dialog breaks these tests. Each test that opens a dialog has its own settings, declared
 * first so that they outlive it. Tests that depend on keyboard focus first wait until the window
 * is exposed. The application palette is the one piece of shared state changed here, and the test
 * that changes it puts it back.
 */
#include "PrintSetupDialog.h"

#include "Contrast.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace dorvane;

class PrintSetupDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void opensWithItsControls();
    void textBoxesAreNamedByTheirCaptions();
    void adviceStaysReadable_data();
    void adviceStaysReadable();
    void queriedRecordsNeedAnAppliedQuery();
    void allRecordsBlockTypingIntoTheCopies();
    void marginIsCheckedWhenItsBoxIsLeft_data();
    void marginIsCheckedWhenItsBoxIsLeft();
    void printStoresTheSettings();
    void cancelMarksThePrintCancelled();

private:
    // Stops the whole test program, naming the control, when no control has both this name and
    // type T. Callers can therefore use the result without a null check.
    template<typename T>
    static T *child(const QWidget &dialog, const char *name)
    {
        T *found = dialog.findChild<T *>(name);
        if (!found)
            qFatal("no control %s", name);
        return found;
    }
};

// A screen reader named all three boxes by their frame, "Configuration".
void PrintSetupDialogTest::textBoxesAreNamedByTheirCaptions()
{
    PrintSettings settings;
    PrintSetupDialog dialog(settings, false);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Asks the accessibility interface for the name, which is what a screen reader receives. The
    // expected names are the texts of the labels beside the boxes.
    const auto name = [&dialog](const char *box) {
        return QAccessible::queryAccessibleInterface(child<QLineEdit>(dialog, box))
            ->text(QAccessible::Name);
    };
    QCOMPARE(name("TextPages"), "Number of copies?");
    QCOMPARE(name("TextTopMargin"), "Top Margin:");
    QCOMPARE(name("TextLeftMargin"), "Left Margin:");
}

void PrintSetupDialogTest::adviceStaysReadable_data()
{
    QTest::addColumn<QColor>("window");
    // The two greys lie on either side of the lightness limit of 128 used in the test: 0xef is 239
    // and 0x30 is 48. Only the light row therefore goes on to the check for the exact dark red.
    QTest::newRow("light") << QColor(0xef, 0xef, 0xef);
    QTest::newRow("dark") << QColor(0x30, 0x30, 0x30);
}

// The dark-red advice stood at 1.17 : 1 on a dark theme's window.
void PrintSetupDialogTest::adviceStaysReadable()
{
    QFETCH(QColor, window);
    const QPalette before = QApplication::palette();
    QPalette theme = before;
    theme.setColor(QPalette::Window, window);
    // Set before the dialog is constructed, so that the advice gets its colour with this window
    // colour already in force.
    QApplication::setPalette(theme);
    PrintSettings settings;
    PrintSetupDialog dialog(settings, false);
    const QLabel *advice = child<QLabel>(dialog, "Label4");
    const double ratio = contrastRatio(advice->palette().color(QPalette::WindowText),
                                       advice->palette().color(QPalette::Window));
    // The palette belongs to the whole application, and a failing check returns at once, so it is
    // restored before the first check. The ratio is taken earlier, while the theme still applies.
    QApplication::setPalette(before);
    QVERIFY2(ratio >= 3.0, qPrintable(QString::number(ratio)));
    // On a light window it keeps its dark red.
    if (window.lightness() > 128)
        QCOMPARE(advice->palette().color(QPalette::WindowText), QColor(0x80, 0x00, 0x00));
}

void PrintSetupDialogTest::opensWithItsControls()
{
    PrintSettings settings;
    // The seven stored copies are not offered again: the box is expected to open at " 1". The
    // stored left margin is shown, with 0.5 written as " .5", a leading space and no zero before
    // the point.
    settings.copies = 7;
    settings.leftMargin = 0.5f;
    PrintSetupDialog dialog(settings, false);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.objectName(), "PrintConfig");
    QCOMPARE(dialog.windowTitle(), "Print Record");
    QCOMPARE(child<QGroupBox>(dialog, "Frame1")->title(), "Configuration");
    QCOMPARE(child<QLabel>(dialog, "Label2")->text(), "Number of copies?");
    QCOMPARE(child<QLabel>(dialog, "Label1")->text(), "Top Margin:");
    QCOMPARE(child<QLabel>(dialog, "Label6")->text(), "Left Margin:");
    QCOMPARE(child<QLineEdit>(dialog, "TextPages")->text(), " 1");
    QCOMPARE(child<QLineEdit>(dialog, "TextTopMargin")->text(), " 0");
    QCOMPARE(child<QLineEdit>(dialog, "TextLeftMargin")->text(), " .5");
    QCOMPARE(child<QRadioButton>(dialog, "Option3D1")->text(), "Print Current Record");
    QVERIFY(child<QRadioButton>(dialog, "Option3D1")->isChecked());
    QCOMPARE(child<QRadioButton>(dialog, "Option3D2")->text(), "Print All Records");
    QCOMPARE(child<QRadioButton>(dialog, "Option3D3")->text(), "Print Queried Records");
    QCOMPARE(child<QCheckBox>(dialog, "Check3D1")->text(), "Print In Color");
    QVERIFY(!child<QCheckBox>(dialog, "Check3D1")->isChecked());
    QCOMPARE(child<QPushButton>(dialog, "Command1")->text(), "&Print");
    QVERIFY(child<QPushButton>(dialog, "Command1")->isDefault());
    QCOMPARE(child<QPushButton>(dialog, "Command2")->text(), "&Cancel");
    QCOMPARE(child<QLabel>(dialog, "Label4")->text(),
             "If your printer has problems printing .BMP pictures from Dorvane, be sure your "
             "Print Manager is sending graphics to the printer as \"RASTER\" or as "
             "\"BITMAPS\".  For example, HP Laserjet 4 users should be sure \"Graphics Mode:\" "
             "is set to  \"Raster\".");
    // Focus arrives through the event loop, so the check is repeated until it holds or times out.
    QTRY_COMPARE(QApplication::focusWidget(), child<QLineEdit>(dialog, "TextPages"));
}

// The dialog's second argument decides whether queried records can be chosen. Neither dialog is
// shown, since the enabled state can be read without that.
void PrintSetupDialogTest::queriedRecordsNeedAnAppliedQuery()
{
    PrintSettings settings;
    PrintSetupDialog without(settings, false);
    QVERIFY(!child<QRadioButton>(without, "Option3D3")->isEnabled());
    PrintSetupDialog with(settings, true);
    QVERIFY(child<QRadioButton>(with, "Option3D3")->isEnabled());
}

void PrintSetupDialogTest::allRecordsBlockTypingIntoTheCopies()
{
    PrintSettings settings;
    PrintSetupDialog dialog(settings, true);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *copies = child<QLineEdit>(dialog, "TextPages");
    copies->setText("4");
    // Choosing all records puts the copies back from 4 to " 1", and the keys pressed after it must
    // leave that text as it is.
    child<QRadioButton>(dialog, "Option3D2")->click();
    QCOMPARE(copies->text(), " 1");
    copies->setFocus();
    QTest::keyClicks(copies, "9");
    QTest::keyClick(copies, Qt::Key_Backspace);
    QCOMPARE(copies->text(), " 1");
    child<QRadioButton>(dialog, "Option3D1")->click();
    // With the old text selected, the typed 3 replaces it; otherwise it would be added to " 1".
    // The result has no leading space, because typed text is not reformatted here.
    copies->selectAll();
    QTest::keyClicks(copies, "3");
    QCOMPARE(copies->text(), "3");
}

void PrintSetupDialogTest::marginIsCheckedWhenItsBoxIsLeft_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain") << "1.5"
                           << "1.5";
    // Further decimals are cut off, not rounded: rounding 1.23456 to three places would give
    // 1.235.
    QTest::newRow("threedecimals") << "1.23456"
                                   << "1.234";
    // Of 150 only the last two digits remain, so the box ends at 50.
    QTest::newRow("lasttwodigits") << "150"
                                   << "50";
    // A refused entry is replaced by the stored top margin, which the test sets to 0.25 and the
    // dialog writes as " .25". Zero is refused in the same way as text that is no number.
    QTest::newRow("zerorefused") << "0"
                                 << " .25";
    QTest::newRow("textrefused") << "wide"
                                 << " .25";
    QTest::newRow("emptykept") << ""
                               << "";
}

void PrintSetupDialogTest::marginIsCheckedWhenItsBoxIsLeft()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    PrintSettings settings;
    settings.topMargin = 0.25f;
    PrintSetupDialog dialog(settings, false);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *margin = child<QLineEdit>(dialog, "TextTopMargin");
    // The check under test runs when the box loses focus, so the box must really have it first.
    // Without this wait, moving to the other box might not count as leaving this one.
    margin->setFocus();
    QTRY_VERIFY(margin->hasFocus());
    margin->setText(typed);
    child<QLineEdit>(dialog, "TextLeftMargin")->setFocus();
    QTRY_COMPARE(margin->text(), shown);
}

void PrintSetupDialogTest::printStoresTheSettings()
{
    PrintSettings settings;
    // Starts as cancelled, so that the last check proves printing clears the flag.
    settings.cancelled = true;
    PrintSetupDialog dialog(settings, true);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The fraction is not cut off: 2.6 copies are stored as 3.
    child<QLineEdit>(dialog, "TextPages")->setText("2.6");
    child<QRadioButton>(dialog, "Option3D1")->click();
    child<QCheckBox>(dialog, "Check3D1")->click();
    auto *left = child<QLineEdit>(dialog, "TextLeftMargin");
    left->setFocus();
    QTRY_VERIFY(left->hasFocus());
    left->setText("12345.5");
    // Enter prints from the margin box: the box is checked as if it had been left.
    QTest::keyClick(left, Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(settings.copies, 3);
    // 12345.5 is stored as 345.5, which shows that the entry was checked before it was saved
    // although focus never left the box. The untouched top margin stays 0.
    QCOMPARE(settings.leftMargin, 345.5f);
    QCOMPARE(settings.topMargin, 0.0f);
    QVERIFY(settings.colour);
    QVERIFY(!settings.cancelled);
}

void PrintSetupDialogTest::cancelMarksThePrintCancelled()
{
    PrintSettings settings;
    PrintSetupDialog dialog(settings, false);
    dialog.show();
    // click() reaches the button directly, so this test need not wait for the window to be
    // exposed. Cancelling shows in two places, the dialog's result and the flag in the settings.
    child<QPushButton>(dialog, "Command2")->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(settings.cancelled);
}

// Makes the application object that widgets need before any test runs. As the test class is
// declared in a .cpp file, its moc output has to be included below.
QTEST_MAIN(PrintSetupDialogTest)
#include "PrintSetupDialogTest.moc"
