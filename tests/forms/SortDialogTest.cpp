/*
 * Checks the dialog that chooses up to three sort fields, a direction and a method for a document.
 * The document is rebuilt before every test and data row, and the tests then work the combo boxes
 * and radio buttons by object name and read the outcome from settings(). A key is the row chosen
 * in its list: 0 stands for "Don't Use" and n for the document's field n, counted from 1. The last
 * test compares a reused dialog with a newly made one instead of with written-out values.
 */
#include "SortDialog.h"

#include "../core/query/QueryTestDocument.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

using namespace dorvane;
using dorvane::testing::makeDocument;

class SortDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void keyListsOfferDontUseAndTheFieldNames();
    void storedKeysAreShownAndDirectionAndMethodReset();
    void choicesFollowTheDirectionAndMethodRules_data();
    void choicesFollowTheDirectionAndMethodRules();
    void okayHandsBackTheChosenKeys();
    void cancelRejects();
    void reopenedDialogShowsWhatANewOneShows_data();
    void reopenedDialogShowsWhatANewOneShows();

private:
    // The caller owns the dialog, which stays alive after it closes, so its result and settings
    // can still be read then.
    std::unique_ptr<SortDialog> openDialog(const SortSettings &stored);
    QComboBox *keyList(SortDialog &dialog, int k);
    QRadioButton *option(SortDialog &dialog, const char *name);

    Document m_doc;
};

void SortDialogTest::init()
{
    // The first name is padded with spaces on purpose: the lists are expected to show it trimmed,
    // as "Name".
    m_doc = makeDocument({{"  Name  ", FieldType::Character},
                          {"Amount", FieldType::Numeric},
                          {"Due", FieldType::Date}},
                         {{"b", "9", "1/2/95"}, {"A", "10", ""}});
}

std::unique_ptr<SortDialog> SortDialogTest::openDialog(const SortSettings &stored)
{
    auto dialog = std::make_unique<SortDialog>(m_doc, stored);
    dialog->show();
    return dialog;
}

QComboBox *SortDialogTest::keyList(SortDialog &dialog, int k)
{
    // k runs from 0 to 2, so the first list is "Combo1(0)". A name that does not exist gives null.
    return dialog.findChild<QComboBox *>(QStringLiteral("Combo1(%1)").arg(k));
}

QRadioButton *SortDialogTest::option(SortDialog &dialog, const char *name)
{
    return dialog.findChild<QRadioButton *>(name);
}

void SortDialogTest::keyListsOfferDontUseAndTheFieldNames()
{
    auto dialog = openDialog({});
    const QStringList expected{"Don't Use", "Name", "Amount", "Due"};
    QStringList captions;
    // All labels are gathered and compared as one list, so an extra, missing or reordered caption
    // fails too.
    for (QLabel *label : dialog->findChildren<QLabel *>())
        captions << label->text();
    QCOMPARE(captions, (QStringList{"Sort Field One", "Sort Field Two", "Sort Field Three"}));
    for (int k = 0; k < 3; ++k) {
        QComboBox *list = keyList(*dialog, k);
        // Checked before use, so a missing list is reported by name instead of crashing the test.
        QVERIFY2(list, qPrintable(QStringLiteral("Combo1(%1)").arg(k)));
        QStringList entries;
        for (int row = 0; row < list->count(); ++row)
            entries << list->itemText(row);
        QCOMPARE(entries, expected);
    }
    const std::pair<const char *, const char *> options[] = {
        {"Option1", "Ascending"},
        {"Option2", "Descending"},
        {"Option3", "Alphanumeric Sort (Fast)"},
        {"Option4", "Numeric/Date  (Slow)"}};
    for (const auto &[name, caption] : options) {
        QVERIFY2(option(*dialog, name), name);
        QCOMPARE(option(*dialog, name)->text(), QString(caption));
    }
    QCOMPARE(dialog->findChild<QPushButton *>("ComOkay")->text(), QString("&Okay"));
    QCOMPARE(dialog->findChild<QPushButton *>("Command1")->text(), QString("&Cancel"));
}

void SortDialogTest::storedKeysAreShownAndDirectionAndMethodReset()
{
    SortSettings stored;
    // Keys 3, 0 and 1 must show as "Due", "Don't Use" and "Name".
    stored.keys = {3, 0, 1};
    // Both values differ from what the dialog is expected to open with. The stored direction and
    // method are dropped in favour of ascending and fast, while the stored keys are kept.
    stored.descending = true;
    stored.method = SortMethod::Slow;
    auto dialog = openDialog(stored);
    QCOMPARE(keyList(*dialog, 0)->currentText(), QString("Due"));
    QCOMPARE(keyList(*dialog, 1)->currentText(), QString("Don't Use"));
    QCOMPARE(keyList(*dialog, 2)->currentText(), QString("Name"));
    QVERIFY(option(*dialog, "Option1")->isChecked());
    QVERIFY(option(*dialog, "Option3")->isChecked());
    // settings() is read without pressing Okay, so it reflects the current choices and not just
    // accepted ones.
    QCOMPARE(dialog->settings().descending, false);
    QCOMPARE(dialog->settings().method, SortMethod::Fast);
}

void SortDialogTest::choicesFollowTheDirectionAndMethodRules_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<bool>("descending");
    QTest::addColumn<bool>("slow");

    QTest::newRow("descending-fast") << QStringList{"Option2"} << true << false;
    // The slow method sorts upwards only, so the second click changes nothing: Option1 and Option4
    // stay checked.
    QTest::newRow("descending-refused-while-slow")
        << QStringList{"Option4", "Option2"} << false << true;
    // Choosing the slow method after descending moves the direction back to ascending by itself.
    QTest::newRow("slow-selects-ascending") << QStringList{"Option2", "Option4"} << false << true;
    // Going back to the fast method lifts the block, and the click on Option2 then takes effect.
    QTest::newRow("fast-again-allows-descending")
        << QStringList{"Option4", "Option3", "Option2"} << true << false;
    QTest::newRow("ascending-again") << QStringList{"Option2", "Option1"} << false << false;
}

void SortDialogTest::choicesFollowTheDirectionAndMethodRules()
{
    QFETCH(QStringList, clicks);
    QFETCH(bool, descending);
    QFETCH(bool, slow);
    auto dialog = openDialog({});
    // Simulated mouse clicks take the path of a user's click, so the dialog has the chance to
    // refuse one. Calling setChecked() would bypass the mouse handling.
    for (const QString &name : clicks)
        QTest::mouseClick(option(*dialog, qPrintable(name)), Qt::LeftButton);
    // Both buttons of each pair are checked, so a state with both or neither selected fails as
    // well.
    QCOMPARE(option(*dialog, "Option2")->isChecked(), descending);
    QCOMPARE(option(*dialog, "Option1")->isChecked(), !descending);
    QCOMPARE(option(*dialog, "Option4")->isChecked(), slow);
    QCOMPARE(option(*dialog, "Option3")->isChecked(), !slow);
    QCOMPARE(dialog->settings().descending, descending);
    QCOMPARE(dialog->settings().method, slow ? SortMethod::Slow : SortMethod::Fast);
}

void SortDialogTest::okayHandsBackTheChosenKeys()
{
    auto dialog = openDialog({});
    keyList(*dialog, 0)->setCurrentIndex(2);
    // The middle list is left alone, giving keys 2, 0 and 1. The gap must stay where it is and not
    // be closed up.
    keyList(*dialog, 2)->setCurrentIndex(1);
    QTest::mouseClick(option(*dialog, "Option2"), Qt::LeftButton);
    QTest::mouseClick(dialog->findChild<QPushButton *>("ComOkay"), Qt::LeftButton);
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    // Okay hides the dialog without destroying it, and settings() must still give the choices
    // afterwards.
    QVERIFY(!dialog->isVisible());
    const SortSettings settings = dialog->settings();
    QCOMPARE(settings.keys[0], 2);
    QCOMPARE(settings.keys[1], 0);
    QCOMPARE(settings.keys[2], 1);
    QVERIFY(settings.descending);
}

void SortDialogTest::cancelRejects()
{
    auto dialog = openDialog({});
    QTest::mouseClick(dialog->findChild<QPushButton *>("Command1"), Qt::LeftButton);
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    QVERIFY(!dialog->isVisible());
}

void SortDialogTest::reopenedDialogShowsWhatANewOneShows_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<int>>("keys");

    QTest::newRow("same-fields") << QStringList{"  Name  ", "Amount", "Due"} << QList<int>{2, 3, 1};
    // The long name calls for wider lists than the first document did, which the size comparison
    // in the test picks up.
    QTest::newRow("a-longer-name")
        << QStringList{"Name", "Amount Outstanding At The End Of The Year", "Due"}
        << QList<int>{2, 0, 0};
    // The lists must shrink from four entries to two, leaving no fields of the former document
    // behind.
    QTest::newRow("fewer-fields") << QStringList{"Name"} << QList<int>{1, 0, 0};
    // Key 3 points past the two fields. The row does not say what should be shown, only that both
    // dialogs treat it alike.
    QTest::newRow("key-beyond-the-fields") << QStringList{"Name", "Due"} << QList<int>{3, 2, 0};
}

// A dialog opened again for another document and other keys looks as a new one made for them:
// its lists, their widths, the chosen keys, direction and method.
void SortDialogTest::reopenedDialogShowsWhatANewOneShows()
{
    QFETCH(QStringList, names);
    QFETCH(QList<int>, keys);
    std::vector<dorvane::testing::TestField> fields;
    // Only the name is given; the other members of the field keep their defaults.
    for (const QString &name : names)
        fields.push_back({name.toStdString()});
    const Document other = makeDocument(fields, {});
    SortSettings stored;
    stored.keys = {keys[0], keys[1], keys[2]};

    auto reopened = openDialog({});
    // Leaves traces of a first use, a second key, the slow method and an accepted result, so that
    // anything reopen() fails to reset shows up as a difference.
    keyList(*reopened, 1)->setCurrentIndex(2);
    QTest::mouseClick(option(*reopened, "Option4"), Qt::LeftButton);
    QTest::mouseClick(reopened->findChild<QPushButton *>("ComOkay"), Qt::LeftButton);
    reopened->reopen(other, stored);
    reopened->show();
    auto fresh = std::make_unique<SortDialog>(other, stored);
    // Both dialogs are shown before the comparison, so their size hints are taken in the same
    // state.
    fresh->show();

    for (int k = 0; k < 3; ++k) {
        QComboBox *shown = keyList(*reopened, k);
        QComboBox *expected = keyList(*fresh, k);
        QStringList shownEntries;
        QStringList expectedEntries;
        for (int row = 0; row < shown->count(); ++row)
            shownEntries << shown->itemText(row);
        for (int row = 0; row < expected->count(); ++row)
            expectedEntries << expected->itemText(row);
        QCOMPARE(shownEntries, expectedEntries);
        QCOMPARE(shown->currentIndex(), expected->currentIndex());
        // Catches a list still sized for the names of the document it was first opened with.
        QCOMPARE(shown->sizeHint(), expected->sizeHint());
    }
    for (const char *name : {"Option1", "Option2", "Option3", "Option4"})
        QCOMPARE(option(*reopened, name)->isChecked(), option(*fresh, name)->isChecked());
    QCOMPARE(reopened->settings(), fresh->settings());
}

QTEST_MAIN(SortDialogTest)
#include "SortDialogTest.moc"
