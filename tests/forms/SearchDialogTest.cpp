/*
 * Checks a search and replace dialog in its two set-up modes and in the two questions it asks
 * while a scan runs. In set-up the test fills in the controls, presses a button and then reads
 * goOn() and settings(). The questions are asked through waitForAnswer() and askReplace(), which
 * return after a button is pressed, so the tests queue a timer beforehand that inspects the dialog
 * and clicks from inside the wait. The layout tests compare window heights and widget positions
 * between modes.
 */
#include "SearchDialog.h"

#include "../core/query/QueryTestDocument.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace dorvane;
using dorvane::testing::makeDocument;

// Both enums travel through test data columns, which needs them registered as metatypes outside
// any namespace.
Q_DECLARE_METATYPE(dorvane::SearchDialogMode)
Q_DECLARE_METATYPE(dorvane::ReplaceAnswer)

class SearchDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void setUpModesShowTheirControls_data();
    void setUpModesShowTheirControls();
    void searchStoresTheTrimmedStringsAndOptions();
    void emptySearchOrCancelStartsNoScan_data();
    void emptySearchOrCancelStartsNoScan();
    void continueSearchingWaitsWithoutBlocking_data();
    void continueSearchingWaitsWithoutBlocking();
    void replaceThisAsksModally_data();
    void replaceThisAsksModally();
    void questionsDisableWhatTheyDoNotUseWithinTheirHalf_data();
    void questionsDisableWhatTheyDoNotUseWithinTheirHalf();
    void searchSetUpLeavesNoGapForTheReplacement();

private:
    std::unique_ptr<SearchDialog> openDialog(SearchDialogMode mode, const SearchSettings &settings);
    template<typename T>
    static T *control(SearchDialog &dialog, const char *name)
    {
        T *found = dialog.findChild<T *>(name);
        if (!found)
            qFatal("no control %s", name);
        return found;
    }

    Document m_doc;
};

void SearchDialogTest::init()
{
    // The blanks after "Name" are deliberate: the dialog must show the field as "[Name]", without
    // them.
    m_doc = makeDocument({{"Name  ", FieldType::Character}, {"City", FieldType::Character}},
                         {{"cat", "Rome"}});
}

std::unique_ptr<SearchDialog> SearchDialogTest::openDialog(SearchDialogMode mode,
                                                           const SearchSettings &settings)
{
    auto dialog = std::make_unique<SearchDialog>(m_doc, 1, mode, settings);
    // show() returns at once even for a modal dialog, so the test can go on working with it;
    // exec() would block until it closed.
    dialog->show();
    return dialog;
}

void SearchDialogTest::setUpModesShowTheirControls_data()
{
    QTest::addColumn<SearchDialogMode>("mode");
    QTest::addColumn<bool>("replace");
    // The flag serves twice: it picks the matching default settings and is the expected state of
    // the controls that differ between the modes.
    QTest::newRow("search") << SearchDialogMode::SetUpSearch << false;
    QTest::newRow("replace") << SearchDialogMode::SetUpReplace << true;
}

void SearchDialogTest::setUpModesShowTheirControls()
{
    QFETCH(SearchDialogMode, mode);
    QFETCH(bool, replace);
    auto dialog = openDialog(mode, replace ? replaceDefaults() : searchDefaults());
    QCOMPARE(dialog->windowTitle(), QString("Search"));
    QVERIFY(dialog->isModal());
    QCOMPARE(control<QLabel>(*dialog, "Label1")->text(),
             QString("Search For: (Enter '<<blank>>' for empty field)"));
    QCOMPARE(control<QLabel>(*dialog, "Label4")->text(), QString("[Name]"));
    QCOMPARE(control<QLineEdit>(*dialog, "Text2")->isVisible(), replace);
    QCOMPARE(control<QLabel>(*dialog, "Label3")->isVisible(), replace);
    QCOMPARE(control<QCheckBox>(*dialog, "Check2")->isEnabled(), replace);
    // The two modes start with different options: a search with Option1, a replace with Option2.
    QCOMPARE(control<QRadioButton>(*dialog, "Option1")->isChecked(), !replace);
    QCOMPARE(control<QRadioButton>(*dialog, "Option2")->isChecked(), replace);
    // The question label and its answer buttons belong to the later questions, so in set-up the
    // label is hidden and the buttons are disabled.
    QVERIFY(!control<QLabel>(*dialog, "Label2")->isVisible());
    QVERIFY(!control<QPushButton>(*dialog, "ComReplace")->isEnabled());
    QVERIFY(!control<QPushButton>(*dialog, "ComSkip")->isEnabled());
    const std::pair<const char *, const char *> captions[] = {
        {"Check3D1", "W&hole Word Only"}, {"Check1", "&Match Case"}, {"Check2", "Re&place All"}};
    for (const auto &[name, caption] : captions)
        QCOMPARE(control<QCheckBox>(*dialog, name)->text(), QString(caption));
    QCOMPARE(control<QPushButton>(*dialog, "ComSearch")->text(), QString("&Search"));
    QCOMPARE(control<QPushButton>(*dialog, "ComCancel")->text(), QString("&Cancel"));
}

void SearchDialogTest::searchStoresTheTrimmedStringsAndOptions()
{
    auto dialog = openDialog(SearchDialogMode::SetUpReplace, replaceDefaults());
    // Real key events are sent with blanks on both sides, so the stored strings show that trimming
    // happens at both ends.
    QTest::keyClicks(control<QLineEdit>(*dialog, "Text1"), "  cat ");
    QTest::keyClicks(control<QLineEdit>(*dialog, "Text2"), " dog  ");
    control<QCheckBox>(*dialog, "Check3D1")->setChecked(true);
    control<QCheckBox>(*dialog, "Check2")->setChecked(true);
    // A replace starts with Option2 chosen, so switching to Option1 is what makes allFields true
    // below.
    control<QRadioButton>(*dialog, "Option1")->setChecked(true);
    // F3 acts as "&Search".
    dialog->activateWindow();
    // Shortcuts are delivered to the active window, so pressing F3 before activation could have no
    // effect.
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    QTest::keyClick(control<QLineEdit>(*dialog, "Text1"), Qt::Key_F3);

    QVERIFY(!dialog->isVisible());
    QVERIFY(dialog->goOn());
    // The expected value starts from a default SearchSettings and the whole object is compared, so
    // an option the test did not touch, such as matching case, must have kept its default.
    SearchSettings expected;
    expected.searchText = "cat";
    expected.replacement = "dog";
    expected.wholeWord = true;
    expected.replaceAll = true;
    expected.allFields = true;
    QCOMPARE(dialog->settings(), expected);
}

void SearchDialogTest::emptySearchOrCancelStartsNoScan_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("button");
    // Three blanks trim to an empty string, so even the Search button closes the dialog without
    // starting a scan. In the other row there is text to look for, but Cancel overrides it.
    QTest::newRow("spaces-only") << "   "
                                 << "ComSearch";
    QTest::newRow("cancel") << "cat"
                            << "ComCancel";
}

void SearchDialogTest::emptySearchOrCancelStartsNoScan()
{
    QFETCH(QString, typed);
    QFETCH(QString, button);
    auto dialog = openDialog(SearchDialogMode::SetUpSearch, searchDefaults());
    QTest::keyClicks(control<QLineEdit>(*dialog, "Text1"), typed);
    // The temporary made by qPrintable() lives until the end of the full expression, which is long
    // enough for the lookup.
    QTest::mouseClick(control<QPushButton>(*dialog, qPrintable(button)), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    QVERIFY(!dialog->goOn());
}

void SearchDialogTest::continueSearchingWaitsWithoutBlocking_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("goesOn");
    QTest::newRow("search-continues") << "ComSearch" << true;
    QTest::newRow("cancel-stops") << "ComCancel" << false;
}

void SearchDialogTest::continueSearchingWaitsWithoutBlocking()
{
    QFETCH(QString, button);
    QFETCH(bool, goesOn);
    // The dialog is not shown here; waitForAnswer() has to show it, which the timer's first check
    // confirms.
    SearchDialog dialog(m_doc, 1, SearchDialogMode::SetUpSearch, searchDefaults());
    bool checked = false;
    // The timer is queued before the wait starts and fires from the event loop that runs during
    // it. The click at its end is what lets waitForAnswer() return. Naming the dialog as context
    // drops the call if the dialog is destroyed first.
    QTimer::singleShot(0, &dialog, [&] {
        checked = true;
        QVERIFY(dialog.isVisible());
        // The window must not be modal here, so the rest of the program stays usable while the
        // question is open.
        QVERIFY(!dialog.isModal());
        QCOMPARE(control<QLabel>(dialog, "Label2")->text(), QString("Continue Searching?"));
        QVERIFY(control<QLabel>(dialog, "Label2")->isVisible());
        QVERIFY(!control<QLineEdit>(dialog, "Text1")->isEnabled());
        QVERIFY(!control<QCheckBox>(dialog, "Check1")->isEnabled());
        control<QPushButton>(dialog, qPrintable(button))->click();
    });
    const SearchAnswer answer = dialog.waitForAnswer();
    // Proves that the checks in the timer really ran and that the answer did not come back without
    // them.
    QVERIFY(checked);
    QCOMPARE(answer, goesOn ? SearchAnswer::Continue : SearchAnswer::Stop);
    // Going on keeps the window open for the continuing scan, while stopping closes it.
    QCOMPARE(dialog.isVisible(), goesOn);
}

void SearchDialogTest::replaceThisAsksModally_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<ReplaceAnswer>("answer");
    QTest::newRow("replace") << "ComReplace" << ReplaceAnswer::Replace;
    QTest::newRow("skip") << "ComSkip" << ReplaceAnswer::Skip;
    QTest::newRow("cancel") << "ComCancel" << ReplaceAnswer::Cancel;
}

void SearchDialogTest::replaceThisAsksModally()
{
    QFETCH(QString, button);
    QFETCH(ReplaceAnswer, answer);
    SearchDialog dialog(m_doc, 1, SearchDialogMode::SetUpReplace, replaceDefaults());
    // As with the other question, the timer runs inside the wait and its click ends it, but this
    // question has to be modal.
    QTimer::singleShot(0, &dialog, [&] {
        QVERIFY(dialog.isModal());
        QCOMPARE(control<QLabel>(dialog, "Label2")->text(), QString("Replace This Occurance?"));
        // Search has no meaning while a single replacement is being decided, so it is disabled and
        // Replace and Skip take over.
        QVERIFY(!control<QPushButton>(dialog, "ComSearch")->isEnabled());
        QVERIFY(control<QPushButton>(dialog, "ComReplace")->isVisible());
        QVERIFY(control<QPushButton>(dialog, "ComSkip")->isVisible());
        control<QPushButton>(dialog, qPrintable(button))->click();
    });
    QCOMPARE(dialog.askReplace(), answer);
}

void SearchDialogTest::questionsDisableWhatTheyDoNotUseWithinTheirHalf_data()
{
    // A row pairs a question with the set-up mode it follows: continuing belongs to a search,
    // replacing to a replace.
    QTest::addColumn<SearchDialogMode>("setUp");
    QTest::addColumn<SearchDialogMode>("question");
    QTest::newRow("continue searching")
        << SearchDialogMode::SetUpSearch << SearchDialogMode::ContinueSearching;
    QTest::newRow("replace this") << SearchDialogMode::SetUpReplace
                                  << SearchDialogMode::ReplaceThis;
}

// The questions cut the window to half its height: what they ask and the buttons stay inside
// it, and the search text and the options are disabled, not hidden.
void SearchDialogTest::questionsDisableWhatTheyDoNotUseWithinTheirHalf()
{
    QFETCH(SearchDialogMode, setUp);
    QFETCH(SearchDialogMode, question);
    auto dialog = openDialog(setUp, setUp == SearchDialogMode::SetUpSearch ? searchDefaults()
                                                                           : replaceDefaults());
    // The height must be taken before the mode changes, since the question shrinks the window.
    const int fullHeight = dialog->height();
    // Changing to a question changes the window's flags, which hides it until shown again.
    dialog->setMode(question);
    dialog->show();
    QVERIFY(dialog->height() < fullHeight);
    QTRY_VERIFY(control<QLabel>(*dialog, "Label2")->isVisible());
    for (const char *name : {"Label2", "ComSearch", "ComReplace", "ComSkip", "ComCancel"}) {
        const QWidget *widget = dialog->findChild<QWidget *>(name);
        QVERIFY2(widget && widget->isVisible(), name);
        // bottom() is the widget's last row of pixels, so it must be less than the height: in a
        // window 200 pixels high the lowest row allowed is 199.
        QVERIFY2(widget->geometry().bottom() < dialog->height(), name);
    }
    // Being visible and disabled are both required, so the user can still read what is being
    // searched for. Disabling a frame also disables the controls inside it.
    for (const char *name : {"Text1", "Frame3D1", "Frame3D2"}) {
        const QWidget *widget = dialog->findChild<QWidget *>(name);
        QVERIFY2(widget && widget->isVisible() && !widget->isEnabled(), name);
    }
    const bool replaceThis = question == SearchDialogMode::ReplaceThis;
    // The two buttons trade places: replacing enables Replace and disables Search, and continuing
    // does the reverse.
    QCOMPARE(control<QPushButton>(*dialog, "ComReplace")->isEnabled(), replaceThis);
    QCOMPARE(control<QPushButton>(*dialog, "ComSearch")->isEnabled(), !replaceThis);
}

// Set up for a search the dialog has no room left where the replacement is for a replace.
void SearchDialogTest::searchSetUpLeavesNoGapForTheReplacement()
{
    // Both dialogs are open at the same time, so their heights are compared under the same font
    // and style instead of against fixed numbers.
    auto search = openDialog(SearchDialogMode::SetUpSearch, searchDefaults());
    auto replace = openDialog(SearchDialogMode::SetUpReplace, replaceDefaults());
    QVERIFY(!control<QLineEdit>(*search, "Text2")->isVisible());
    // Measures the space from the top of the caption to the bottom of its box. With a caption at
    // 60 and a box ending at 109, the search window must be at least 49 pixels shorter than the
    // replace window.
    const int replacementRow = control<QLineEdit>(*replace, "Text2")->geometry().bottom() -
                               control<QLabel>(*replace, "Label3")->geometry().top();
    QVERIFY(search->height() + replacementRow <= replace->height());
}

QTEST_MAIN(SearchDialogTest)
#include "SearchDialogTest.moc"
