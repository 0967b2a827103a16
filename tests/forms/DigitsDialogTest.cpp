/*
 * Drives the digits dialog through its named controls and checks both what the user sees and what
 * ends up in the document. Two routes are used. A dialog built with openDigitsDialog is shown
 * without blocking and inspected in place, while runForField blocks until its dialog closes, so
 * the clicks for it come from a zero timer queued beforehand. That timer fires inside the modal
 * loop, finds the active modal widget and presses Okay or Cancel; the checks on the field and on
 * doc.changed follow once the call has returned.
 */
#include "DigitsDialog.h"
#include "ScriptedPlatform.h"
#include "TestMessageFilter.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using namespace dorvane;

// addColumn and QFETCH pass test data by metatype, so the enum is registered as one.
Q_DECLARE_METATYPE(dorvane::DigitsMode)

class DigitsDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void modeShapesTheDialog_data();
    void modeShapesTheDialog();
    void okayStoresTheChosenDigits();
    void cancelKeepsTheDigits();
    void startValueMustBeConfirmedWhenNoneIsSet();
    void startValueIsReadFromTheBox();
};

void DigitsDialogTest::modeShapesTheDialog_data()
{
    QTest::addColumn<DigitsMode>("mode");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("option0");
    QTest::addColumn<int>("options");
    QTest::addColumn<bool>("incrementShown");
    QTest::newRow("decimals") << DigitsMode::Decimals
                              << "How many digits to the right of the decimal?"
                              << " 0 digits." << 11 << false;
    QTest::newRow("zeros") << DigitsMode::Zeros << "\nHow Many Leading Zeros?"
                           << " 0 zeros." << 11 << false;
    QTest::newRow("start") << DigitsMode::Start << "\nStart Increment at what value?"
                           << " 0 digits." << 1 << true;
}

void DigitsDialogTest::modeShapesTheDialog()
{
    QFETCH(DigitsMode, mode);
    QFETCH(QString, question);
    QFETCH(QString, option0);
    QFETCH(int, options);
    QFETCH(bool, incrementShown);
    // The 3 is the digit choice to preselect, which is why option(3) is expected to be checked
    // further down.
    DigitsDialog dialog(openDigitsDialog(mode, 3, 10));
    dialog.show();
    QCOMPARE(dialog.findChild<QLabel *>("Label1")->text(), question);
    QCOMPARE(dialog.findChild<QPushButton *>("Command1")->text(), "&Okay");
    QCOMPARE(dialog.findChild<QPushButton *>("Command2")->text(), "&Cancel");
    // Eleven buttons stand for 0 to 10; start mode keeps just the one for 0.
    QCOMPARE(dialog.findChildren<QRadioButton *>().size(), options);
    QCOMPARE(dialog.option(0)->text(), option0);
    QCOMPARE(dialog.option(0)->isEnabled(), !incrementShown);
    QVERIFY(dialog.option(0)->isVisible()); // disabled in start mode, never hidden
    QCOMPARE(dialog.findChild<QLineEdit *>("TextIncrement")->isVisible(), incrementShown);
    if (options > 1) {
        QCOMPARE(dialog.option(10)->text(), " 10");
        QCOMPARE(dialog.findChild<QRadioButton *>("OptionDecimal(1)")->text(), " 1");
        QVERIFY(dialog.option(3)->isChecked());
    }
}

void DigitsDialogTest::okayStoresTheChosenDigits()
{
    Document doc = newDocument();
    field(doc, 1).type = FieldType::Numeric;
    field(doc, 1).digits = 2;
    // Has to be queued before runForField, which does not return until something closes the
    // dialog.
    QTimer::singleShot(0, [] {
        auto *dialog = qobject_cast<DigitsDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        dialog->option(5)->click();
        dialog->findChild<QPushButton *>("Command1")->click();
    });
    QVERIFY(DigitsDialog::runForField(nullptr, doc, 1, DigitsMode::Zeros));
    // Zeros mode writes the choice to the same digits member that the cancel test watches in
    // Decimals mode.
    QCOMPARE(field(doc, 1).digits, 5);
    QVERIFY(doc.changed);
}

void DigitsDialogTest::cancelKeepsTheDigits()
{
    Document doc = newDocument();
    field(doc, 1).type = FieldType::Numeric;
    field(doc, 1).digits = 2;
    QTimer::singleShot(0, [] {
        auto *dialog = qobject_cast<DigitsDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        // Picks 7 before cancelling, so a Cancel that stored the choice would show up as 7 instead
        // of 2.
        dialog->option(7)->click();
        dialog->findChild<QPushButton *>("Command2")->click();
    });
    QVERIFY(!DigitsDialog::runForField(nullptr, doc, 1, DigitsMode::Decimals));
    QCOMPARE(field(doc, 1).digits, 2);
    QVERIFY(!doc.changed);
}

void DigitsDialogTest::startValueMustBeConfirmedWhenNoneIsSet()
{
    DigitsDialog dialog(openDigitsDialog(DigitsMode::Start, 0, 0));
    dialog.show();
    // A start value of 0 counts as none set: the box offers 1, and neither Cancel nor Escape may
    // dismiss the dialog.
    QCOMPARE(dialog.findChild<QLineEdit *>("TextIncrement")->text(), "1");
    QVERIFY(!dialog.findChild<QPushButton *>("Command2")->isEnabled());
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(dialog.isVisible());
}

void DigitsDialogTest::startValueIsReadFromTheBox()
{
    Document doc = newDocument();
    field(doc, 1).type = FieldType::Numeric;
    field(doc, 1).incrementStart = 7;
    QTimer::singleShot(0, [] {
        auto *dialog = qobject_cast<DigitsDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        auto *box = dialog->findChild<QLineEdit *>("TextIncrement");
        QCOMPARE(box->text(), "7");
        // With the old text selected, typing replaces it; otherwise the new digits would be joined
        // to the 7.
        box->selectAll();
        QTest::keyClicks(box, "100");
        dialog->findChild<QPushButton *>("Command1")->click();
    });
    QVERIFY(DigitsDialog::runForField(nullptr, doc, 1, DigitsMode::Start));
    QCOMPARE(field(doc, 1).incrementStart, 100);
}

DORVANE_QTEST_MAIN(DigitsDialogTest)
#include "DigitsDialogTest.moc"
