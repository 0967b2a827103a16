/*
 * Checks a dialog that lets the user pick three fields to total and can then show the totals. A
 * field choice is a number counted from 1, with 0 for no field, and equals the row in the list
 * because "Don't Use" takes row 0. During set-up the mode decides the wording, and choices() gives
 * the picks after Okay. For results, quickSum() adds up the document, quickSumTexts() formats the
 * sums and showResults() puts them in the labels before the dialog is shown.
 */
#include "QuickSumDialog.h"

#include "../core/query/QueryTestDocument.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace dorvane;
using dorvane::testing::makeDocument;

// Lets QTest::addColumn() and QFETCH carry the enum. The macro has to stand outside any namespace,
// hence the qualified name.
Q_DECLARE_METATYPE(dorvane::SumSetupMode)

class QuickSumDialogTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and each data row, so every run starts from a
    // fresh document.
    void init();

    void setUpModeSetsCaptionAndLabels_data();
    void setUpModeSetsCaptionAndLabels();
    void storedFieldsArePreselectedAndResultsHidden();
    void resultsAreFormattedByTheirFields();
    void cancelRejects();

private:
    QLabel *label(QuickSumDialog &dialog, int n);
    QComboBox *list(QuickSumDialog &dialog, int k);

    Document m_doc;
};

void QuickSumDialogTest::init()
{
    // Number style 1 is currency.
    m_doc = makeDocument({{"Amount", FieldType::Numeric, 1, 2},
                          {"Name", FieldType::Character},
                          {"Count", FieldType::Numeric, 1, 0}},
                         {{"$1,200.50", "x", "3"}, {"300", "y", "4"}});
}

// Returns null when the dialog has no such label. Labels are numbered from 1.
QLabel *QuickSumDialogTest::label(QuickSumDialog &dialog, int n)
{
    return dialog.findChild<QLabel *>(QStringLiteral("Label%1").arg(n));
}

// Lists are numbered from 0, so list k belongs to label k + 1 in the set-up checks.
QComboBox *QuickSumDialogTest::list(QuickSumDialog &dialog, int k)
{
    return dialog.findChild<QComboBox *>(QStringLiteral("Combo1(%1)").arg(k));
}

void QuickSumDialogTest::setUpModeSetsCaptionAndLabels_data()
{
    QTest::addColumn<SumSetupMode>("mode");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("labels");

    QTest::newRow("quick-sum") << SumSetupMode::QuickSum << "Set Quick Sum Fields"
                               << QStringList{"Sum Field One", "Sum Field Two", "Sum Field Three"};
    QTest::newRow("query-totals") << SumSetupMode::QueryTotals << "Query Totals"
                                  << QStringList{"Total Field One", "Total Field Two",
                                                 "Total Field Three"};
}

void QuickSumDialogTest::setUpModeSetsCaptionAndLabels()
{
    QFETCH(SumSetupMode, mode);
    QFETCH(QString, caption);
    QFETCH(QStringList, labels);
    QuickSumDialog dialog(m_doc, mode, {});
    dialog.show();
    QCOMPARE(dialog.windowTitle(), caption);
    for (int k = 0; k < 3; ++k) {
        QCOMPARE(label(dialog, k + 1)->text(), labels[k]);
        QStringList entries;
        for (int row = 0; row < list(dialog, k)->count(); ++row)
            entries << list(dialog, k)->itemText(row);
        // The character field Name is offered as well; the lists are not narrowed to numeric
        // fields.
        QCOMPARE(entries, (QStringList{"Don't Use", "Amount", "Name", "Count"}));
    }
    QCOMPARE(dialog.findChild<QPushButton *>("ComOkay")->text(), QString("&Okay"));
    QCOMPARE(dialog.findChild<QPushButton *>("Command1")->text(), QString("&Cancel"));
}

void QuickSumDialogTest::storedFieldsArePreselectedAndResultsHidden()
{
    // The stored choices 3, 0 and 1 select rows 3, 0 and 1: Count, "Don't Use" and Amount.
    QuickSumDialog dialog(m_doc, SumSetupMode::QuickSum, SumFields{{3, 0, 1}});
    dialog.show();
    QCOMPARE(list(dialog, 0)->currentText(), QString("Count"));
    QCOMPARE(list(dialog, 1)->currentText(), QString("Don't Use"));
    QCOMPARE(list(dialog, 2)->currentText(), QString("Amount"));
    // Labels 4 to 8 hold the results, so they must exist but stay hidden during set-up. The null
    // test comes first so that a missing label fails with its number instead of being
    // dereferenced.
    for (int n = 4; n <= 8; ++n)
        QVERIFY2(label(dialog, n) && !label(dialog, n)->isVisible(),
                 qPrintable(QString::number(n)));
    // Row 2 is Name, which turns the choices from 3, 0, 1 into 3, 2, 1.
    list(dialog, 1)->setCurrentIndex(2);
    QTest::mouseClick(dialog.findChild<QPushButton *>("ComOkay"), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.choices(), (SumFields{{3, 2, 1}}));
}

void QuickSumDialogTest::resultsAreFormattedByTheirFields()
{
    const SumFields fields{{1, 2, 3}};
    QuickSumDialog dialog(m_doc, SumSetupMode::QuickSum, fields);
    const auto totals = quickSum(m_doc, fields);
    QVERIFY(totals);
    dialog.showResults(quickSumTexts(m_doc, fields, *totals));
    dialog.show();
    QVERIFY(dialog.showsResults());
    // 1,200.50 and 300 add up to 1,500.50, in the currency style of the field.
    QCOMPARE(label(dialog, 4)->text(), QString("$1,500.50"));
    // Name holds no numbers, so its total is 0, and Count gives 3 + 4 = 7. The expected texts come
    // from formattedTotal(), so these two lines check which total lands in which label, not the
    // formatting itself.
    QCOMPARE(label(dialog, 5)->text(), QString::fromStdString(formattedTotal(m_doc, 2, 0)));
    QCOMPARE(label(dialog, 6)->text(), QString::fromStdString(formattedTotal(m_doc, 3, 7)));
    // The grand total is 1,500.50 + 0 + 7.
    QCOMPARE(label(dialog, 7)->text(), QString("$1,507.50"));
    QCOMPARE(label(dialog, 8)->text(), QString("Total All Fields"));
    for (int n = 4; n <= 8; ++n)
        QVERIFY(label(dialog, n)->isVisible());
    // With results on show there is nothing left to choose or cancel, so just Okay stays in use,
    // and it closes the dialog.
    QVERIFY(!list(dialog, 0)->isEnabled());
    QVERIFY(!dialog.findChild<QPushButton *>("Command1")->isEnabled());
    QTest::mouseClick(dialog.findChild<QPushButton *>("ComOkay"), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
}

void QuickSumDialogTest::cancelRejects()
{
    QuickSumDialog dialog(m_doc, SumSetupMode::QueryTotals, {});
    dialog.show();
    QTest::mouseClick(dialog.findChild<QPushButton *>("Command1"), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

QTEST_MAIN(QuickSumDialogTest)
#include "QuickSumDialogTest.moc"
