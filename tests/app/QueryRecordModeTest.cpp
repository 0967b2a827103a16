/*
 * Puts a window with a three-record document into query record mode and checks what typing,
 * applying, clearing and leaving do to the document. The query lives in record 0, so the tests
 * fill it through the editors, run View commands and then compare stored values, the list of
 * matches, the history and the counter text. Applying computes the matches but stays in the mode;
 * leaving is the step that brings them into use for browsing.
 */
#include "RecordFixture.h"
#include "TestMessageFilter.h"

#include "PageView.h"
#include "QueryRecordController.h"
#include "query/Conditions.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

#include <memory>

using namespace dorvane;
using namespace dorvane::testing;

/// Query record mode in the window: the query record through the record view's editors,
/// applying, clearing and leaving for the matching records.
class QueryRecordModeTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<RecordFixture> f;

    MainWindow &window() { return *f->window; }
    QString counter() { return window().toolStrip().recordCounter()->text(); }

    // Calling setCurrentIndex does not emit activated, which Qt sends for a user's choice, so the
    // signal is emitted by hand. The choice must be one of the list's texts, because findText
    // returns -1 for anything else.
    void pickQueryColour(const QString &choice)
    {
        QComboBox *list = f->list(Colours);
        const int index = list->findText(choice);
        list->setCurrentIndex(index);
        emit list->activated(index);
    }

private slots:
    void init()
    {
        f = std::make_unique<RecordFixture>();
        // A fixed stamp keeps the history text independent of the clock.
        f->window->queryRecord().setStampSource([] {
            return HistoryStamp{"12/31/95", "10:00 AM"};
        });
        window().runCommand(Command::ViewQueryEdit);
    }
    void cleanup() { f.reset(); }

    void enteringShowsTheQueryRecord()
    {
        QCOMPARE(window().mode(), WindowMode::QueryRecord);
        QCOMPARE(f->doc().currentRecord, 0);
        QCOMPARE(counter(), QStringLiteral("Query Record"));
        QCOMPARE(f->view().boxEditor(Name)->text(), QString());
        QCOMPARE(f->view().numericEditor(1)->text(), QString());
        // The formula box is read-only in a data record, but in record 0 it accepts typing.
        QVERIFY(!f->view().boxEditor(Double)->isReadOnly());
        QCOMPARE(QApplication::focusWidget(), f->view().editorOf(Name));
    }

    void typingIntoTheQueryRecordLeavesTheDocumentUnchanged()
    {
        f->type(Name, "Name 2");
        QCOMPARE(f->stored(0, Name), std::string("Name 2"));
        QCOMPARE(f->stored(1, Name), std::string("Name 1"));
        QVERIFY(!f->doc().changed);
        QVERIFY(window().pageView().promptMarked(Name));
        QVERIFY(!window().pageView().promptMarked(Amount));
    }

    void numericQueryValuesAreFormattedAsTyped()
    {
        f->type(Amount, "5");
        // The focus is still in the field here, so the stored value is formatted while typing goes
        // on; the editor's own text is compared only after the field is left.
        QCOMPARE(f->stored(0, Amount), std::string("$5.00"));
        f->typeAndLeave(Amount, "7");
        QCOMPARE(f->view().numericEditor(1)->text(), QStringLiteral("$7.00"));
        QVERIFY(!f->doc().changed);
    }

    void aDateOfTheQueryRecordIsNotChecked()
    {
        // In a data record the same text brings a message and is replaced by today's date.
        f->typeAndLeave(Born, "31/31/95");
        QCOMPARE(f->stored(0, Born), std::string("31/31/95"));
        QVERIFY(f->platform.messages().empty());
    }

    void applyCountsTheMatchesAndExitBrowsesThem()
    {
        pickQueryColour(QStringLiteral("red"));
        window().runCommand(Command::ViewApply);
        QCOMPARE(counter(), QStringLiteral(" 2 Rec."));
        QCOMPARE(window().mode(), WindowMode::QueryRecord);
        // The leading 0 is not counted as a match, so match k stands at index k. Records 1 and 3
        // are red, which gives the two matches of the counter.
        QCOMPARE(f->doc().query.matches, (std::vector<int>{0, 1, 3}));
        QVERIFY(window().querySession().history.started);
        QCOMPARE(nextQueryNumber(window().querySession().history.text), 2);
        window().runCommand(Command::ViewExitQuery);
        QCOMPARE(window().mode(), WindowMode::Data);
        QVERIFY(f->doc().query.applied);
        QCOMPARE(counter(), QStringLiteral("1 of 2"));
        // While a query is applied the scroller counts matches, not records: position 2 is the
        // second match, record 3.
        window().toolStrip().recordScroller()->setValue(2);
        QCOMPARE(f->doc().currentRecord, 3);
        QCOMPARE(counter(), QStringLiteral("2 of 2"));
        QCOMPARE(f->view().boxEditor(Name)->text(), QStringLiteral("Name 3"));
        QVERIFY(window().pageView().promptMarked(Colours));
    }

    void applyingTwiceAppendsTwoHistoryEntries()
    {
        pickQueryColour(QStringLiteral("red"));
        window().runCommand(Command::ViewApply);
        window().runCommand(Command::ViewApply);
        // The same query applied again gets its own history entry, so the next number goes from 2
        // to 3, while the matches are replaced and not added up.
        QCOMPARE(nextQueryNumber(window().querySession().history.text), 3);
        QCOMPARE(f->doc().query.matchCount(), 2);
    }

    void aQueryWithoutMatchesLeavesForAllRecords()
    {
        f->type(Name, "nobody");
        window().runCommand(Command::ViewApply);
        window().runCommand(Command::ViewExitQuery);
        // With nothing to browse the query is not put into use on leaving, and the window falls
        // back to record 1 of all three.
        QVERIFY(!f->doc().query.applied);
        QCOMPARE(f->doc().currentRecord, 1);
        QCOMPARE(counter(), QStringLiteral("1 of 3"));
    }

    void aFullHistoryRefusesToApply()
    {
        window().querySession().history.started = true;
        // The text is put in place directly, long enough to be refused. The refusal comes before
        // any matching: the match count stays 0 and the counter keeps its text.
        window().querySession().history.text = std::string(15001, 'x');
        pickQueryColour(QStringLiteral("red"));
        window().runCommand(Command::ViewApply);
        QCOMPARE(f->platform.messageTexts(),
                 std::vector<std::string>{"Query History is too large!  Start a new History."});
        QCOMPARE(f->doc().query.matchCount(), 0);
        QCOMPARE(counter(), QStringLiteral("Query Record"));
    }

    void clearInTheQueryRecordEmptiesIt()
    {
        pickQueryColour(QStringLiteral("red"));
        f->type(Name, "Name");
        window().runCommand(Command::ViewApply);
        window().runCommand(Command::ViewClear);
        QCOMPARE(window().mode(), WindowMode::QueryRecord);
        QCOMPARE(f->stored(0, Name), std::string());
        QCOMPARE(f->view().boxEditor(Name)->text(), QString());
        // An index of -1 means that no choice is selected, the list's form of an empty value.
        QCOMPARE(f->list(Colours)->currentIndex(), -1);
        QVERIFY(!window().pageView().promptMarked(Colours));
        window().runCommand(Command::ViewExitQuery);
        QVERIFY(!f->doc().query.applied);
        QCOMPARE(counter(), QStringLiteral("1 of 3"));
    }

    void clearInDataModeKeepsTheQueryRecord()
    {
        pickQueryColour(QStringLiteral("red"));
        window().runCommand(Command::ViewApply);
        window().runCommand(Command::ViewExitQuery);
        QWidget *clear = window().toolStrip().button(ToolButton::QueryClear);
        f->click(clear, clear->rect().center());
        // Clearing from data mode ends the filtering and returns to record 1, but record 0 keeps
        // its values, so entering the mode again shows red once more.
        QVERIFY(!f->doc().query.applied);
        QCOMPARE(f->doc().currentRecord, 1);
        QCOMPARE(counter(), QStringLiteral("1 of 3"));
        window().runCommand(Command::ViewQueryEdit);
        QCOMPARE(f->list(Colours)->currentText(), QStringLiteral("red"));
    }

    void anEditorShowingTheConditionMarkerTakesNoTyping()
    {
        window().runCommand(Command::ViewExitQuery);
        // The marker is written straight into record 0 while data mode is on; entering the mode
        // afterwards makes the editors show it.
        setValue(f->doc(), 0, Name, kConditionMarker);
        setValue(f->doc(), 0, Colours, kConditionMarker);
        window().runCommand(Command::ViewQueryEdit);
        QVERIFY(f->view().boxEditor(Name)->isReadOnly());
        f->view().boxEditor(Name)->setFocus();
        f->typeText(QStringLiteral("x"));
        QCOMPARE(f->stored(0, Name), std::string(kConditionMarker));
        // A list has no entry for the marker, so the page's own field box shows it instead, at the
        // list's height, and is hidden again on leaving.
        QLabel *box = window().pageView().fieldBox(Colours);
        QVERIFY(box->isVisible());
        QCOMPARE(box->text(), QStringLiteral("<<Condition>>"));
        QCOMPARE(box->height(), f->list(Colours)->height());
        window().runCommand(Command::ViewExitQuery);
        QVERIFY(!box->isVisible());
    }

    void theListButtonOnlyBeepsInTheQueryRecord()
    {
        QWidget *button = f->view().listButton(1);
        f->click(button, button->rect().center());
        QCOMPARE(f->platform.beeps(), 1);
    }
};

DORVANE_QTEST_MAIN(QueryRecordModeTest)
#include "QueryRecordModeTest.moc"
