/*
 * Works the record view of a window in data mode through real key events, list signals, the record
 * scroller and Edit commands, and compares what the editors show with what the document stores. A
 * value is stored while it is typed, but formatting messages, date checks and formula results wait
 * until the field is left, so the tests distinguish typing from typing and leaving. Questions are
 * answered by the fixture's platform, whose answer must be queued before the command that asks.
 */
#include "RecordFixture.h"
#include "TestMessageFilter.h"

#include "PageView.h"
#include "common/Charset.h"
#include "formats/Formats.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

#include <memory>

using namespace dorvane;
using namespace dorvane::testing;

/// Data mode's record view: the editors, typing, leaving a field, browsing and the record
/// commands of the Edit menu.
class RecordViewTest : public QObject
{
    Q_OBJECT

private:
    // Rebuilt before each test, with three records unless a test replaces it with a fixture of its
    // own.
    std::unique_ptr<RecordFixture> f;

    MainWindow &window() { return *f->window; }
    QString counter() { return window().toolStrip().recordCounter()->text(); }
    // Moves the tool strip's scroller as a user would, so the window's own reaction runs. Setting
    // the value it already has does nothing, because Qt then emits no change.
    void scrollTo(int value) { window().toolStrip().recordScroller()->setValue(value); }

private slots:
    void init() { f = std::make_unique<RecordFixture>(); }
    void cleanup() { f.reset(); }

    void editorsMatchTheFieldTypes()
    {
        QCOMPARE(window().mode(), WindowMode::Data);
        QCOMPARE(f->view().editorOf(Name), f->view().boxEditor(Name));
        // Box editors are numbered by field, but numeric, list and note editors are numbered
        // within their own kind: Amount is field 3 and the first numeric field, hence
        // numericEditor(1).
        QCOMPARE(f->view().editorOf(Amount), f->view().numericEditor(1));
        QVERIFY(f->view().numericEditor(1)->alignment() & Qt::AlignRight);
        QCOMPARE(f->view().numericEditor(1)->text(), QStringLiteral("$1.00"));
        // The numeric editor stands in for the page's own box, which must be hidden or both would
        // show the value.
        QVERIFY(!window().pageView().fieldBox(Amount)->isVisible());
        QCOMPARE(f->view().editorOf(Colours), f->view().listEditor(1));
        QCOMPARE(f->view().listEditor(1)->count(), 3);
        QCOMPARE(f->view().listEditor(1)->currentText(), QStringLiteral("red"));
        QCOMPARE(f->view().listButton(1)->text(), QStringLiteral("&Add"));
        QCOMPARE(f->view().listButton(1)->focusPolicy(), Qt::ClickFocus);
        QCOMPARE(f->view().editorOf(Notes), f->view().noteEditor(1));
        QVERIFY(f->view().noteEditor(1)->isVisible());
        QVERIFY(f->view().boxEditor(Double)->isReadOnly());
        // Record 1 has an Amount of 1, so the formula gives 1 x 2, shown in the same currency
        // style as Amount.
        QCOMPARE(f->view().boxEditor(Double)->text(), QStringLiteral("$2.00"));
        QCOMPARE(window().pageView().label(1)->text(), QStringLiteral("Total: $1.00"));
        // The fixture ran this command once to enter data mode; run again it leaves that mode, so
        // the editors go and the label shows its reference instead of a value.
        window().runCommand(Command::EditLock);
        QVERIFY(!f->view().numericEditor(1)->isVisible());
        QCOMPARE(window().pageView().label(1)->text(), QStringLiteral("Total: <<Amount>>"));
    }

    // Laid out again over a template that stands, the editors are shown and stacked as at
    // the first layout: every field's editor (and the list's button) over the page, in the
    // order of the fields, every other editor hidden.
    void layingOutAgainShowsAndStacksTheEditorsAsBefore_data()
    {
        // Each row is a pair of commands that ends in data mode again, the second undoing the
        // first.
        QTest::addColumn<QList<int>>("commands");
        QTest::newRow("zoomed-in-and-out")
            << QList<int>{int(Command::ViewZoomIn), int(Command::ViewZoomOut)};
        QTest::newRow("table-shown-and-hidden")
            << QList<int>{int(Command::ViewTable), int(Command::ViewTable)};
        QTest::newRow("query-record-and-back")
            << QList<int>{int(Command::ViewQueryEdit), int(Command::ViewExitQuery)};
    }
    void layingOutAgainShowsAndStacksTheEditorsAsBefore()
    {
        QFETCH(QList<int>, commands);
        QWidget *page = window().pageView().page();
        // Qt keeps a parent's children in stacking order, the topmost last, so this list gives the
        // order as well as the selection. Widgets without a fieldNumber property yield 0 and are
        // left out. isHidden is asked for each widget's own state, which does not depend on
        // whether its parents are showing.
        const auto shownEditors = [page] {
            QList<QObject *> shown;
            for (QObject *child : page->children()) {
                auto *widget = qobject_cast<QWidget *>(child);
                if (widget && !widget->isHidden() && widget->property("fieldNumber").toInt() > 0)
                    shown << widget;
            }
            return shown;
        };
        const QList<QObject *> first = shownEditors();
        // Seven widgets for six fields, because Colours brings both a button and a list. The
        // button comes first and so lies below the list.
        const QList<QObject *> expected{f->view().boxEditor(Name),  f->view().boxEditor(Born),
                                        f->view().numericEditor(1), f->view().boxEditor(Double),
                                        f->view().listButton(1),    f->view().listEditor(1),
                                        f->view().noteEditor(1)};
        QCOMPARE(first, expected);
        // The last seven children of the page must be exactly these, which means that no prompt,
        // box, label or hidden editor lies above them.
        QCOMPARE(page->children().mid(page->children().size() - expected.size()), expected);

        for (int command : commands)
            window().runCommand(Command(command));
        QCOMPARE(window().mode(), WindowMode::Data);
        QCOMPARE(shownEditors(), expected);
        QCOMPARE(page->children().mid(page->children().size() - expected.size()), expected);
        QVERIFY(!window().pageView().fieldBox(Amount)->isVisible());
        // Name keeps its page box, since its editor works together with that box, while Amount's
        // numeric editor replaces the box.
        QVERIFY(window().pageView().fieldBox(Name)->isVisible());
        QCOMPARE(f->view().numericEditor(1)->text(), QStringLiteral("$1.00"));
    }

    void typingStoresEveryKeyAndMarksTheDocumentChanged()
    {
        QVERIFY(!f->doc().changed);
        f->type(Name, "Ann");
        // The focus is still in the field, so the value must have been stored by the key presses
        // themselves.
        QCOMPARE(f->stored(1, Name), std::string("Ann"));
        QVERIFY(f->doc().changed);
        QVERIFY(f->view().fieldChanged());
        QCOMPARE(window().currentField(), int(Name));
        f->type(Notes, "one");
        // Return in a note starts a new line, which the record stores as carriage return and line
        // feed.
        QTest::keyClick(window().windowHandle(), Qt::Key_Return);
        f->typeText(QStringLiteral("two"));
        QCOMPARE(f->stored(1, Notes), std::string("one\r\ntwo"));
    }

    void formulaBoxOfADataRecordTakesNoTyping()
    {
        f->type(Double, "99");
        // The keys reach the box but change neither the calculated value nor the changed flag.
        QCOMPARE(f->stored(1, Double), std::string("$2.00"));
        QVERIFY(!f->doc().changed);
    }

    void leavingAFieldFormatsOrChecksIt_data()
    {
        QTest::addColumn<int>("fieldNumber");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("message");
        // The text expected for the fixture's today, 31 December 1995, built with the program's
        // own function so that it follows the default date conventions.
        const QString today =
            QString::fromStdString(shortDateText(Date{1995, 12, 31}, DateConventions{}));
        // 31 cannot be a month in either position, so the text is reported and replaced by today's
        // date.
        QTest::newRow("invalid date")
            << int(Born) << "31/31/95" << today << "31/31/95 Is An Invalid Date!";
        // Blanks count as no date: they are accepted without a message and kept as typed.
        QTest::newRow("blank date") << int(Born) << "  "
                                    << "  "
                                    << "";
        // Two digits and the currency style turn 1234.5 into $1,234.50, with the thousands
        // separated.
        QTest::newRow("currency") << int(Amount) << "1234.5"
                                  << "$1,234.50"
                                  << "";
        QTest::newRow("character kept") << int(Name) << "  x "
                                        << "  x "
                                        << "";
    }

    void leavingAFieldFormatsOrChecksIt()
    {
        QFETCH(int, fieldNumber);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, message);
        f->typeAndLeave(fieldNumber, typed);
        QCOMPARE(f->lineEditor(fieldNumber)->text(), shown);
        QCOMPARE(f->stored(1, fieldNumber), shown.toStdString());
        const std::vector<std::string> expected =
            message.isEmpty() ? std::vector<std::string>{}
                              : std::vector<std::string>{message.toStdString()};
        QCOMPARE(f->platform.messageTexts(), expected);
        // Typing sets this flag; leaving the field must clear it, or the next field would seem to
        // have been edited already.
        QVERIFY(!f->view().fieldChanged());
    }

    void formulasAreRecalculatedOnLeaving()
    {
        // Leaving Amount is what starts the recalculation: 10 x 2 is stored in Double and shown at
        // once, without visiting that field.
        f->typeAndLeave(Amount, "10");
        QCOMPARE(f->stored(1, Double), std::string("$20.00"));
        QCOMPARE(f->view().boxEditor(Double)->text(), QStringLiteral("$20.00"));
        QVERIFY(f->view().boxEditor(Double)->alignment() & Qt::AlignRight);
    }

    void browsingShowsOtherRecords()
    {
        scrollTo(2);
        QCOMPARE(f->doc().currentRecord, 2);
        QCOMPARE(counter(), QStringLiteral("2 of 3"));
        QCOMPARE(f->view().boxEditor(Name)->text(), QStringLiteral("Name 2"));
        QCOMPARE(f->view().numericEditor(1)->text(), QStringLiteral("$2.00"));
        QCOMPARE(f->view().listEditor(1)->currentText(), QStringLiteral("Blue"));
        QCOMPARE(window().pageView().label(1)->text(), QStringLiteral("Total: $2.00"));
        // The snapshot is the text "Dor" followed by the whole record, the same form that Copy
        // Record puts on the clipboard, so the first three characters are cut off before a field
        // is read.
        const std::string &snapshot = f->view().snapshot();
        QCOMPARE(snapshot.substr(0, 3), std::string("Dor"));
        QCOMPARE(std::string(fieldValue(snapshot.substr(3), Name)), std::string("Name 2"));
        QCOMPARE(std::string(fieldValue(snapshot.substr(3), Amount)), std::string("$2.00"));
    }

    void aFieldBeingTypedIsFinishedOnItsOwnRecord()
    {
        f->type(Amount, "7");
        // Amount still has the focus when the record changes. The edit must be finished before the
        // position moves: 7 becomes $7.00 and Double $14.00 on record 1, while record 3 keeps its
        // own $3.00.
        scrollTo(3);
        QCOMPARE(f->stored(1, Amount), std::string("$7.00"));
        QCOMPARE(f->stored(1, Double), std::string("$14.00"));
        QCOMPARE(f->stored(3, Amount), std::string("$3.00"));
    }

    void pickingAListChoiceStoresIt()
    {
        QComboBox *colour = f->list(Colours);
        const int green = colour->findText(QStringLiteral("green"));
        colour->setCurrentIndex(green);
        // Choosing by code does not emit this signal, so it is sent by hand to stand for the
        // user's pick.
        emit colour->activated(green);
        QCOMPARE(f->stored(1, Colours), std::string("green"));
        QVERIFY(f->doc().changed);
    }

    void tabOrderFollowsTheTabOrderNumbers()
    {
        Document doc = recordDocument(2);
        // Reverses the order: Name gets 6 and Notes gets 1. Colours then has 2 and Double 3, so
        // Double follows Colours, and Born (5) follows Amount (4).
        for (int i = 1; i <= 6; ++i)
            field(doc, i).tabOrder = 7 - i;
        f = std::make_unique<RecordFixture>(2, doc);
        QCOMPARE(f->view().editorOf(Colours)->nextInFocusChain(), f->view().editorOf(Double));
        QCOMPARE(f->view().editorOf(Amount)->nextInFocusChain(), f->view().editorOf(Born));
        window().runCommand(Command::EditAddRecord);
        // A new record puts the focus on the field with the lowest tab number, here Notes and not
        // field 1.
        QCOMPARE(QApplication::focusWidget(), f->view().editorOf(Notes));
    }

    void addRecordShowsAnEmptyRecord()
    {
        window().runCommand(Command::EditAddRecord);
        QCOMPARE(recordCount(f->doc()), 4);
        // The new record is added at the end and becomes current, so counter and scroller must
        // both grow to 4.
        QCOMPARE(f->doc().currentRecord, 4);
        QCOMPARE(counter(), QStringLiteral("4 of 4"));
        QCOMPARE(window().toolStrip().recordScroller()->maximum(), 4);
        QCOMPARE(f->view().boxEditor(Name)->text(), QString());
        // An empty amount need not look empty, so the expected text comes from the formatter with
        // the field's own style and digits.
        QCOMPARE(f->view().numericEditor(1)->text(),
                 QString::fromStdString(formatNumber(1, 2, "")));
        QVERIFY(f->doc().changed);
        QCOMPARE(QApplication::focusWidget(), f->view().editorOf(Name));
    }

    void deleteRecordAsksAndShowsTheFollowingRecord_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("records");
        QTest::addColumn<QString>("shownName");
        // After record 2 is removed, the former record 3 moves into its place, so the position
        // stays 2 and the counter reads "2 of 2". On cancel it reads "2 of 3".
        QTest::newRow("ok") << int(MessageAnswer::Ok) << 2 << "Name 3";
        QTest::newRow("cancel") << int(MessageAnswer::Cancel) << 3 << "Name 2";
    }

    void deleteRecordAsksAndShowsTheFollowingRecord()
    {
        QFETCH(int, answer);
        QFETCH(int, records);
        QFETCH(QString, shownName);
        scrollTo(2);
        f->platform.queueAnswer(MessageAnswer(answer));
        window().runCommand(Command::EditDeleteRecord);
        QCOMPARE(f->platform.messageTexts(),
                 std::vector<std::string>{"Delete This Record From The Database?  Are you sure?"});
        QCOMPARE(f->platform.messages()[0].title, std::string("Delete Dorvane Record"));
        QCOMPARE(f->platform.messages()[0].defaultButton, 2);
        QCOMPARE(recordCount(f->doc()), records);
        QCOMPARE(f->view().boxEditor(Name)->text(), shownName);
        QCOMPARE(counter(), QStringLiteral("2 of %1").arg(records));
    }

    void theLastRecordCannotBeDeleted()
    {
        f = std::make_unique<RecordFixture>(1);
        window().runCommand(Command::EditDeleteRecord);
        // With a single record the command gives this message and a beep instead of the question,
        // so no answer is queued.
        QCOMPARE(f->platform.messageTexts(),
                 std::vector<std::string>{"You cannot delete the last Record!"});
        QCOMPARE(f->platform.beeps(), 1);
        QCOMPARE(recordCount(f->doc()), 1);
    }

    void copiedRecordPastesOverAnother_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("nameAfter");
        QTest::newRow("ok") << int(MessageAnswer::Ok) << "Name 1";
        QTest::newRow("cancel") << int(MessageAnswer::Cancel) << "Name 2";
    }

    void copiedRecordPastesOverAnother()
    {
        QFETCH(int, answer);
        QFETCH(QString, nameAfter);
        const std::string first(f->doc().records[1]);
        window().runCommand(Command::EditCopyRecord);
        // The prefix "Dor" marks the clipboard text as a record; the rest is the record as stored,
        // separators included.
        QCOMPARE(f->platform.clipboardText(), "Dor" + first);
        scrollTo(2);
        f->platform.queueAnswer(MessageAnswer(answer));
        window().runCommand(Command::EditPaste);
        QCOMPARE(f->platform.messageTexts(),
                 std::vector<std::string>{"Paste Record Over Current Record?"});
        QCOMPARE(f->view().boxEditor(Name)->text(), nameAfter);
        QCOMPARE(f->stored(2, Name), nameAfter.toStdString());
        // Declining the question must leave both the record and the changed flag as they were.
        QCOMPARE(f->doc().changed, answer == int(MessageAnswer::Ok));
    }

    void pasteOfARecordWithFewerValuesFillsTheRest()
    {
        // One value only, where the document has six fields. Name takes it and the others become
        // empty: Colours loses its red and does not keep the old value, and the record again holds
        // six values.
        f->platform.setClipboardText(std::string("DorOnly") + FIELD_SEP);
        f->platform.queueAnswer(MessageAnswer::Ok);
        window().runCommand(Command::EditPaste);
        QCOMPARE(f->stored(1, Name), std::string("Only"));
        QCOMPARE(f->stored(1, Colours), std::string());
        QCOMPARE(recordValues(f->doc().records[1]).size(), std::size_t(6));
    }

    void undoRecordChangesRestoresTheShownRecord()
    {
        // Copied before the edits, to compare the whole record later. The change to Amount also
        // recalculates Double, so the undo has to bring back more than the two fields typed into.
        const std::string shown(f->doc().records[1]);
        f->typeAndLeave(Name, "Changed");
        f->typeAndLeave(Amount, "55");
        // Cleared so that the last check proves that the undo itself marks the document as
        // changed.
        window().document().changed = false;
        window().runCommand(Command::EditUndoRecord);
        QCOMPARE(f->doc().records[1], shown);
        QCOMPARE(f->view().boxEditor(Name)->text(), QStringLiteral("Name 1"));
        QCOMPARE(f->view().numericEditor(1)->text(), QStringLiteral("$1.00"));
        QVERIFY(f->doc().changed);
    }

    void undoFieldChangeRestoresTheValueAtFocus()
    {
        f->type(Name, "Other");
        // Runs while the focus is still in Name, so the value to go back to is the one from when
        // the field was entered, not the one before the last key.
        window().runCommand(Command::EditUndoField);
        QCOMPARE(f->view().boxEditor(Name)->text(), QStringLiteral("Name 1"));
        QCOMPARE(f->stored(1, Name), std::string("Name 1"));
    }

    void insertDatePutsTodayIntoTheCurrentField()
    {
        // The command writes into the field that has the focus, so this must come first.
        f->view().editorOf(Born)->setFocus();
        window().runCommand(Command::EditDate);
        const std::string today = shortDateText(Date{1995, 12, 31}, DateConventions{});
        // The date passes through the field's own format, as a typed date would, and is then
        // stored in that form.
        const std::string expected = formatDate(1, std::string_view(today), DateConventions{});
        QCOMPARE(f->stored(1, Born), expected);
        QCOMPARE(f->view().boxEditor(Born)->text(), QString::fromStdString(expected));
        QCOMPARE(QApplication::focusWidget(), f->view().editorOf(Born));
        QVERIFY(f->doc().changed);
    }

    void recalculateFormulaFieldsCoversEveryRecord()
    {
        for (int r = 1; r <= 3; ++r)
            setValue(f->doc(), r, Amount, std::to_string(10 * r));
        window().runCommand(Command::EditRecalc);
        QCOMPARE(f->stored(3, Double), std::string("$60.00"));
        QCOMPARE(f->stored(2, Double), std::string("$40.00"));
        QCOMPARE(f->view().boxEditor(Double)->text(), QStringLiteral("$20.00"));
        // The progress display must be gone once the run over the records has ended.
        QVERIFY(!window().toolStrip().progressVisible());
    }
};

DORVANE_QTEST_MAIN(RecordViewTest)
#include "RecordViewTest.moc"
