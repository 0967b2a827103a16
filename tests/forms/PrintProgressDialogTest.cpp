/*
 * Runs small jobs inside a PrintProgressDialog to show that exec starts the job, closes when it
 * returns, and that Cancel only raises a request which the job must poll for.
 */
#include "PrintProgressDialog.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace dorvane;

class PrintProgressDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void runsTheJobOnceShownAndCloses();
    void cancelAsksTheJobToStop();
};

void PrintProgressDialogTest::runsTheJobOnceShownAndCloses()
{
    int runs = 0;
    QString during;
    PrintProgressDialog dialog([&](PrintProgressDialog &shown) {
        ++runs;
        // Copied at once, because the job replaces the label's text on the next line.
        during = shown.findChild<QLabel *>("Label1")->text();
        shown.setProgressText("Printing Record 2");
    });
    QCOMPARE(dialog.objectName(), "PrintInform");
    QCOMPARE(dialog.findChild<QLabel *>("Label2")->text(), "Dorvane");
    QVERIFY(dialog.findChild<QLabel *>("Label2")->font().bold());
    QCOMPARE(dialog.findChild<QLabel *>("Label1")->text(), "Printing...");
    QCOMPARE(dialog.findChild<QPushButton *>("Command1")->text(), "&Cancel");
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(runs, 1);
    // The label changes from Printing... to this text before the job starts.
    QCOMPARE(during, "Printing Records...");
    QCOMPARE(dialog.findChild<QLabel *>("Label1")->text(), "Printing Record 2");
}

void PrintProgressDialogTest::cancelAsksTheJobToStop()
{
    int polls = 0;
    PrintProgressDialog dialog([&](PrintProgressDialog &shown) {
        // A failed QVERIFY in here leaves only the job, not the test function; exec still returns.
        QVERIFY(!shown.pollCancel());
        shown.findChild<QPushButton *>("Command1")->click();
        // The dialog stays open until the job has ended.
        QVERIFY(shown.isVisible());
        // The limit of 100 ends the loop if the request is never seen. Zero polls means the first
        // call after the click reported it.
        while (!shown.pollCancel() && polls < 100)
            ++polls;
    });
    dialog.exec();
    QVERIFY(dialog.cancelRequested());
    QCOMPARE(polls, 0);
}

QTEST_MAIN(PrintProgressDialogTest)
#include "PrintProgressDialogTest.moc"
