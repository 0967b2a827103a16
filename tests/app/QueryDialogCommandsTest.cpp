/*
 * Runs the sort, search, replace, query, export and import commands through a real main window and
 * checks the document, the messages and the widgets afterwards. A command that opens a dialog
 * returns only when the dialog is done with, so a test arranges the answers first: a path in the
 * chooser, a message answer in the platform, or a timer callback that clicks inside the dialog.
 * Only then does it call runCommand and compare results. init and cleanup put a fresh fixture
 * around each test, and openRecords loads the small document whose values the expected results are
 * worked out from.
 */
#include "WindowFixture.h"

#include "PageView.h"
#include "QueryDialogCommands.h"
#include "RecordView.h"
#include "SearchDialog.h"
#include "TableView.h"
#include "ToolStrip.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

using namespace dorvane;
using namespace dorvane::testing;

/// The query dialog commands as the window runs them.
class QueryDialogCommandsTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<WindowFixture> f;
    // Polls that keep firing until they are deleted. They are children of the test object, which
    // outlives a single test, so cleanup has to end them; QPointer turns null if a timer has gone
    // already.
    std::vector<QPointer<QTimer>> m_polls;

    MainWindow &window() { return *f->window; }

    // Opens a locked document of three records whose first field reads C, A, B.
    void openRecords()
    {
        // Two fields and three records. Values not overwritten below follow the record and field
        // numbers, so the second field of record 2 reads R2F2; the searches and expected texts
        // rely on that.
        Document saved = sampleDocument(2, 3);
        saved.designLocked = true;
        const char *names[] = {"C", "A", "B"};
        // Records count from 1 and the array from 0, hence r - 1.
        for (int r = 1; r <= 3; ++r)
            setValue(saved, r, 1, names[r - 1]);
        QVERIFY(writeDocument(saved, f->inProgramFolder("PEOPLE")));
        // The path must be queued before the command runs, because FileOpen asks the chooser for
        // it while running.
        f->chooser.queuePath(f->inProgramFolder("PEOPLE"));
        window().runCommand(Command::FileOpen);
        QCOMPARE(window().mode(), WindowMode::Data);
    }

    // Runs once the next modal dialog has opened: the dialog is answered by its own buttons.
    static void whenDialogOpens(std::function<void(QWidget *)> answer)
    {
        // The zero timer cannot fire until an event loop spins, and the next one to do so is the
        // dialog's own, inside the command. So this must be called before the command that opens
        // the dialog. It fires once: if no modal widget is active at that moment, the answer is
        // dropped. The lambda keeps its own copy of the callback, as this function has returned by
        // then.
        QTimer::singleShot(0, qApp, [answer] {
            if (QWidget *dialog = QApplication::activeModalWidget())
                answer(dialog);
        });
    }

    // Answers "Continue Searching?" once the search dialog waits for it.
    void whenSearchWaits(const char *button)
    {
        // One zero timer is not enough here, since the dialog first has to be filled in and the
        // scan has to reach an occurrence. The poll looks every 5 ms instead. It keeps only the
        // pointer to the button name, so callers pass string literals.
        auto *poll = new QTimer(this);
        connect(poll, &QTimer::timeout, this, [this, poll, button] {
            auto *dialog = window().findChild<SearchDialog *>();
            if (!dialog || !dialog->isVisible() ||
                dialog->mode() != SearchDialogMode::ContinueSearching)
                return;
            // This poll answers a single wait. Deletion is deferred because the timer is the
            // sender of the signal being handled and must outlive the slot.
            poll->deleteLater();
            click(dialog, button);
        });
        poll->start(5);
    }

    // Answers every "Replace This Occurance?" with "&Replace" until the scan is done.
    void whenReplaceAsksReplace()
    {
        // Unlike whenSearchWaits, this poll stays alive after a click, because each occurrence
        // brings up the question again.
        auto *poll = new QTimer(this);
        connect(poll, &QTimer::timeout, this, [this] {
            auto *dialog = window().findChild<SearchDialog *>();
            // Being visible in the right mode is not enough: the click waits until the search
            // dialog is itself the active modal widget, so nothing is pressed underneath another
            // modal window.
            if (dialog && dialog->isVisible() && dialog->mode() == SearchDialogMode::ReplaceThis &&
                QApplication::activeModalWidget() == dialog)
                click(dialog, "ComReplace");
        });
        poll->start(5);
        // Nothing in the slot ends this timer, so it is registered for cleanup to delete.
        m_polls.push_back(poll);
    }

    // Sets both texts and both choices explicitly, so the outcome does not hang on what the dialog
    // opened with. ComSearch is clicked last, because it starts the run with the values the dialog
    // holds at that moment.
    static void setUpSearch(QWidget *dialog, const QString &search, const QString &replacement,
                            bool replaceAll)
    {
        dialog->findChild<QLineEdit *>("Text1")->setText(search);
        dialog->findChild<QLineEdit *>("Text2")->setText(replacement);
        dialog->findChild<QCheckBox *>("Check2")->setChecked(replaceAll);
        dialog->findChild<QRadioButton *>("Option1")->setChecked(true);
        click(dialog, "ComSearch");
    }

    // Looks the button up by object name through QAbstractButton, so push buttons and radio
    // buttons both work. An unknown name fails with that name as the message and returns before
    // the pointer is used; the return leaves only this helper, not the calling test.
    static void click(QWidget *dialog, const char *name)
    {
        auto *button = dialog->findChild<QAbstractButton *>(name);
        QVERIFY2(button, name);
        button->click();
    }

    // A file that cannot be opened gives an empty array, the same as an empty file, so callers
    // compare with contents that are not empty.
    QByteArray fileBytes(const std::string &path)
    {
        QFile file(QString::fromStdString(path));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    // Qt Test runs this before each test function and each data row. The configuration is written
    // before start so that it is in place when the window comes up.
    void init()
    {
        f = std::make_unique<WindowFixture>();
        f->writeConfiguration();
        f->start();
    }
    // The polls go first because their slots reach the window through the fixture; a tick after
    // the reset would dereference a null pointer. Deleting a null QPointer's data does nothing.
    void cleanup()
    {
        for (const QPointer<QTimer> &poll : m_polls)
            delete poll.data();
        m_polls.clear();
        f.reset();
    }

    void sortReordersTheRecordsAndShowsTheFirst()
    {
        openRecords();
        // Cleared so that finding the flag set afterwards shows that the sort set it.
        window().document().changed = false;
        whenDialogOpens([](QWidget *dialog) {
            auto *first = dialog->findChild<QComboBox *>("Combo1(0)");
            // In the key combo, entry 0 means no key and entry n means field n, so 1 sorts by the
            // first field. With Option2 for Descending, C, A, B becomes C, B, A: record 1 stays
            // and the other two change places.
            first->setCurrentIndex(1);
            click(dialog, "Option2");
            click(dialog, "ComOkay");
        });
        window().runCommand(Command::EditSort);

        const Document &doc = window().document();
        QCOMPARE(std::string(value(doc, 1, 1)), std::string("C"));
        QCOMPARE(std::string(value(doc, 2, 1)), std::string("B"));
        QCOMPARE(std::string(value(doc, 3, 1)), std::string("A"));
        QVERIFY(doc.changed);
        QCOMPARE(doc.currentRecord, 1);
        QCOMPARE(window().toolStrip().recordCounter()->text(), QStringLiteral("1 of 3"));
    }

    // One Sort dialog serves every sort: opened again, it shows the keys last sorted by,
    // Ascending and the fast method, and its first control has the focus, whatever the
    // previous opening left in it.
    void aSecondSortStartsAsTheFirstDid_data()
    {
        // The second opening must show field 2 if the first was accepted, and no key (0) if it was
        // cancelled, since a cancelled choice is not a sort.
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("secondKey");
        QTest::newRow("after-okay") << QStringLiteral("ComOkay") << 2;
        QTest::newRow("after-cancel") << QStringLiteral("Command1") << 0;
    }
    void aSecondSortStartsAsTheFirstDid()
    {
        QFETCH(QString, answer);
        QFETCH(int, secondKey);
        openRecords();
        QString firstFocus;
        QString secondFocus;
        QList<bool> secondChecks;
        QList<int> secondKeys;
        // Focus can only be read once the dialog is the active window, so this waits for that. On
        // a timeout it returns an empty string, which then fails the comparison with Combo1(0).
        const auto focusOnceActive = [](QWidget *dialog) {
            if (!QTest::qWaitFor([dialog] { return QApplication::activeWindow() == dialog; }))
                return QString();
            QWidget *focused = QApplication::focusWidget();
            return focused ? focused->objectName() : QString();
        };
        // Sends a real mouse click to the dialog's native window instead of calling
        // button->click(), so that focus moves as it does for a user. The window handle takes
        // window coordinates, hence the mapping of the button's centre to the dialog.
        const auto clickOn = [](QWidget *dialog, const char *name) {
            auto *button = dialog->findChild<QAbstractButton *>(name);
            QVERIFY2(button, name);
            QTest::mouseClick(dialog->windowHandle(), Qt::LeftButton, {},
                              button->mapTo(dialog, button->rect().center()));
        };
        // Edit > Sort Records chosen with the mouse; the dialog it opens answered by steps.
        const auto sortThroughTheMenu = [this](std::function<void(QWidget *)> steps) {
            QMenu *edit = f->openMenu("MenuEdit");
            QVERIFY(edit);
            QAction *sort = nullptr;
            // Keeps the matching action while walking on; sort stays null if the menu has no such
            // item, which the next check catches.
            for (QAction *item : edit->actions())
                sort = item->objectName() == "MenuEditSort" ? item : sort;
            QVERIFY(sort);
            // Armed before the mouse click, because the click itself triggers the action and opens
            // the modal dialog.
            whenDialogOpens(std::move(steps));
            QTest::mouseClick(edit->windowHandle(), Qt::LeftButton, {},
                              edit->actionGeometry(sort).center());
            QTRY_VERIFY(!QApplication::activeModalWidget());
        };

        sortThroughTheMenu([&](QWidget *dialog) {
            firstFocus = focusOnceActive(dialog);
            // Field 2 as the first key by the keyboard, then Descending with the mouse, which
            // takes the focus along.
            QTest::keyClick(dialog->windowHandle(), Qt::Key_Down);
            // The combo opens at 0, so two presses lead through 1 to 2, the key that the
            // after-okay row expects to see again.
            QTest::keyClick(dialog->windowHandle(), Qt::Key_Down);
            clickOn(dialog, "Option2");
            QVERIFY(dialog->findChild<QRadioButton *>("Option2")->isChecked());
            clickOn(dialog, qPrintable(answer));
        });
        // The second opening only reads the dialog's state and then cancels. The results go into
        // locals of the test, which are alive because the steps run before sortThroughTheMenu
        // returns.
        sortThroughTheMenu([&](QWidget *dialog) {
            secondFocus = focusOnceActive(dialog);
            for (const char *name : {"Option1", "Option2", "Option3", "Option4"})
                secondChecks << dialog->findChild<QRadioButton *>(name)->isChecked();
            for (int k = 0; k < 3; ++k)
                secondKeys << dialog->findChild<QComboBox *>(QStringLiteral("Combo1(%1)").arg(k))
                                  ->currentIndex();
            clickOn(dialog, "Command1");
        });

        // The comparisons stand here and not in the callbacks, because a failing check inside a
        // lambda returns from the lambda only.
        QCOMPARE(firstFocus, QStringLiteral("Combo1(0)"));
        QCOMPARE(secondFocus, firstFocus);
        // The four options are two pairs: Ascending over Descending, then the fast method over the
        // other one.
        QCOMPARE(secondChecks, (QList<bool>{true, false, true, false}));
        QCOMPARE(secondKeys, (QList<int>{secondKey, 0, 0}));
    }

    // After the sort the first record shows where the records show: in the form's editors,
    // with the keys on the page, or in the table's rows.
    void sortShowsTheFirstRecordWhereTheRecordsShow_data()
    {
        QTest::addColumn<bool>("table");
        QTest::newRow("form") << false;
        QTest::newRow("table") << true;
    }
    void sortShowsTheFirstRecordWhereTheRecordsShow()
    {
        QFETCH(bool, table);
        openRecords();
        if (table)
            window().runCommand(Command::ViewTable);
        QCOMPARE(window().tableView().isVisible(), table);
        // Reading C before the sort makes the later A proof that the editor was refreshed.
        QCOMPARE(window().recordView().boxEditor(1)->text(), QStringLiteral("C"));
        whenDialogOpens([](QWidget *dialog) {
            dialog->findChild<QComboBox *>("Combo1(0)")->setCurrentIndex(1);
            click(dialog, "ComOkay");
        });
        window().runCommand(Command::EditSort);

        QCOMPARE(std::string(value(window().document(), 1, 1)), std::string("A"));
        QCOMPARE(window().recordView().boxEditor(1)->text(), QStringLiteral("A"));
        // The whole record moves, not just its key: A was record 2, so its second value R2F2 comes
        // to the front with it.
        QCOMPARE(window().recordView().boxEditor(2)->text(), QStringLiteral("R2F2"));
        if (table) {
            const QAbstractItemModel *rows = window().tableView().model();
            // The column is found by its header, so the test does not depend on where the table
            // places it. If no header matches, column ends past the last one, the cells read as
            // empty strings and the comparison fails.
            int column = 0;
            while (column < rows->columnCount() &&
                   rows->headerData(column, Qt::Horizontal).toString() != QStringLiteral("Name1"))
                ++column;
            QStringList names;
            for (int row = 0; row < rows->rowCount(); ++row)
                names << rows->index(row, column).data().toString();
            QCOMPARE(names, (QStringList{"A", "B", "C"}));
        }
        QCOMPARE(window().toolStrip().recordCounter()->text(), QStringLiteral("1 of 3"));
        // The closed dialog keeps no keys; the window's go where the sort leaves them.
        QWidget *focus = table ? static_cast<QWidget *>(&window().tableView())
                               : static_cast<QWidget *>(window().pageView().scrollBar());
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QVERIFY(!qobject_cast<QDialog *>(QApplication::activeWindow()));
        // The application has no focus widget while none of its windows is active, so null is
        // accepted here. The next check asks the window itself, which remembers its focus child
        // even when inactive.
        QVERIFY(!QApplication::focusWidget() || QApplication::focusWidget() == focus);
        QCOMPARE(window().focusWidget(), focus);
    }

    void cancelledSortChangesNothing()
    {
        openRecords();
        window().document().changed = false;
        // Command1 cancels in the sort dialog, while the button of the same name accepts in the
        // conditions and import dialogs, so the name alone does not tell what a click does.
        whenDialogOpens([](QWidget *dialog) { click(dialog, "Command1"); });
        window().runCommand(Command::EditSort);
        QCOMPARE(std::string(value(window().document(), 1, 1)), std::string("C"));
        QVERIFY(!window().document().changed);
    }

    void replaceAllChangesEveryOccurrence()
    {
        openRecords();
        window().document().changed = false;
        f->platform.clearRecord();
        // The search text has a blank at each end, yet R1F2 must become R1Z: the blanks are
        // trimmed before matching. F2 occurs once in each of the three records, which gives the
        // count in the message.
        whenDialogOpens([](QWidget *dialog) { setUpSearch(dialog, " F2 ", "Z", true); });
        window().runCommand(Command::EditReplace);
        const Document &doc = window().document();
        QCOMPARE(std::string(value(doc, 1, 2)), std::string("R1Z"));
        QCOMPARE(std::string(value(doc, 3, 2)), std::string("R3Z"));
        QVERIFY(doc.changed);
        QCOMPARE(f->platform.messageTexts(),
                 std::vector<std::string>{"Search Complete: 3 Occurances Found."});
        // Back at zero, so each busy state entered during the run has also been left.
        QCOMPARE(f->platform.busyDepth(), 0);
    }

    void searchShowsTheOccurrenceAndStopsOnCancel()
    {
        openRecords();
        auto *commands = window().findChild<QueryDialogCommands *>();
        QVERIFY(commands);
        QSignalSpy shown(commands, &QueryDialogCommands::occurrenceShown);
        QSignalSpy hidden(commands, &QueryDialogCommands::occurrenceHidden);
        f->platform.clearRecord();
        // R2 occurs only in R2F2, the second field of record 2, because the first field there
        // reads A. One occurrence means one wait, one shown signal and one hidden signal.
        whenDialogOpens([](QWidget *dialog) { setUpSearch(dialog, "R2", "", false); });
        whenSearchWaits("ComCancel");
        window().runCommand(Command::EditSearch);

        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0][0].toInt(), 2);
        QCOMPARE(hidden.size(), 1);
        QCOMPARE(window().document().currentRecord, 2);
        QCOMPARE(f->platform.messageTexts(),
                 std::vector<std::string>{"Search Complete: 1 Occurances Found."});
        QVERIFY(window().toolStrip().button(ToolButton::Sort)->isEnabled());
        // The search dialog does not outlive its run, so a poll that looks for it by type cannot
        // pick up one from an earlier search.
        QVERIFY(!window().findChild<SearchDialog *>());
    }

    // Showing an occurrence's record formats it: a Numeric value typed before its Field Format
    // changed takes its display form, and the record's text is written anew. The replacement is
    // built from the record as it is then, never from the text it had before.
    void replaceBuildsOnTheRecordAsShown()
    {
        Document saved = sampleDocument(2, 2);
        saved.fields[0].type = FieldType::Numeric;
        saved.fields[0].format = 2;
        saved.fields[0].digits = 2;
        saved.designLocked = true;
        setValue(saved, 1, 1, "1.00");
        setValue(saved, 2, 1, "5");
        // Contains the searched word once, so two records give two occurrences.
        const std::string tail = "a text long enough to live apart from its record";
        setValue(saved, 1, 2, "first " + tail);
        setValue(saved, 2, 2, "second " + tail);
        QVERIFY(writeDocument(saved, f->inProgramFolder("FORMATS")));
        f->chooser.queuePath(f->inProgramFolder("FORMATS"));
        window().runCommand(Command::FileOpen);
        // Opening leaves the value as typed. The 5.00 checked at the end therefore comes from
        // showing record 2 during the replace; record 1 already has its display form.
        QCOMPARE(std::string(value(window().document(), 2, 1)), std::string("5"));

        f->platform.clearRecord();
        whenDialogOpens([](QWidget *dialog) { setUpSearch(dialog, "apart", "APART", false); });
        whenReplaceAsksReplace();
        window().runCommand(Command::EditReplace);

        const Document &doc = window().document();
        QCOMPARE(std::string(value(doc, 1, 2)),
                 "first a text long enough to live APART from its record");
        QCOMPARE(std::string(value(doc, 2, 1)), std::string("5.00"));
        QCOMPARE(std::string(value(doc, 2, 2)),
                 "second a text long enough to live APART from its record");
        QCOMPARE(f->platform.messageTexts(),
                 std::vector<std::string>{"Search Complete: 2 Occurances Found."});
    }

    // The run's conditions belong to the fields by number: New and Open clear them, so that no
    // condition applies to another document's field; New Using Current Template keeps the
    // fields and the conditions with them.
    void newDocumentsClearTheConditions_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<bool>("kept");
        QTest::newRow("new") << int(Command::FileNew) << false;
        QTest::newRow("open") << int(Command::FileOpen) << false;
        QTest::newRow("new using current template") << int(Command::FileTemplate) << true;
    }

    void newDocumentsClearTheConditions()
    {
        QFETCH(int, command);
        QFETCH(bool, kept);
        openRecords();
        const Condition condition{ConditionOperator::Contains, "b"};
        window().querySession().conditions.of(1).conditions[0] = condition;
        // With no unsaved changes marked, the command has nothing to ask about saving.
        window().document().changed = false;
        f->chooser.queuePath(f->inProgramFolder("PEOPLE"));
        window().runCommand(Command(command));
        QCOMPARE(window().querySession().conditions.of(1).conditions[0] == condition, kept);
    }

    // While a query is applied the scan still covers every record, but the search ends on a
    // record the counter can show: the last one found if it matches, else where it started.
    void searchUnderAQueryEndsOnAMatch_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<int>("record");
        QTest::addColumn<QString>("counter");
        QTest::newRow("found in a match") << "R3F2" << 3 << "2 of 2";
        QTest::newRow("found outside the matches") << "R2F2" << 1 << "1 of 2";
    }

    void searchUnderAQueryEndsOnAMatch()
    {
        QFETCH(QString, search);
        QFETCH(int, record);
        QFETCH(QString, counter);
        openRecords();
        Document &doc = window().document();
        doc.query.applied = true;
        // Entry 0 is a filler, so positions count from 1: position 1 is record 1 and position 2 is
        // record 3. A hit in record 3 thus ends at "2 of 2", while a hit in record 2, which is not
        // listed, returns to record 1 and "1 of 2".
        doc.query.matches = {0, 1, 3};
        doc.query.position = 1;
        doc.currentRecord = 1;
        whenDialogOpens([search](QWidget *dialog) { setUpSearch(dialog, search, "", false); });
        // Goes on from the single occurrence instead of cancelling, so the scan runs to its end.
        whenSearchWaits("ComSearch");
        window().runCommand(Command::EditSearch);
        QCOMPARE(doc.currentRecord, record);
        QCOMPARE(window().toolStrip().recordCounter()->text(), counter);
    }

    // While "Continue Searching?" waits, the field of the occurrence is marked by a picture at
    // each side of its box; the marks go when the search goes on or ends.
    void occurrenceIsMarkedAtBothSidesOfItsBox()
    {
        openRecords();
        QLabel *left = window().findChild<QLabel *>("ImgMarkers(0)");
        QLabel *right = window().findChild<QLabel *>("ImgMarkers(1)");
        QVERIFY(left && right);
        QWidget *box = window().recordView().editorOf(2);
        bool seen = false;
        QRect leftAt;
        QRect rightAt;
        // A poll of its own is needed because the marks exist only during the wait: visibility and
        // positions are copied before the click that ends it. The references to locals stay valid,
        // since the command returns only after the search has ended.
        auto *poll = new QTimer(this);
        connect(poll, &QTimer::timeout, this, [&, poll] {
            auto *dialog = window().findChild<SearchDialog *>();
            if (!dialog || !dialog->isVisible() ||
                dialog->mode() != SearchDialogMode::ContinueSearching)
                return;
            poll->deleteLater();
            seen = left->isVisible() && right->isVisible();
            leftAt = left->geometry();
            rightAt = right->geometry();
            click(dialog, "ComCancel");
        });
        poll->start(5);
        whenDialogOpens([](QWidget *dialog) { setUpSearch(dialog, "R2F2", "", false); });
        window().runCommand(Command::EditSearch);
        QVERIFY(seen);
        const QRect boxAt = box->geometry();
        // QRect's right() is the last column inside the rectangle, so the strict comparisons mean
        // that picture and box do not overlap. geometry() is relative to the parent, so these
        // checks hold only while pictures and box share one.
        QVERIFY(leftAt.right() < boxAt.left());
        QVERIFY(rightAt.left() > boxAt.right());
        QVERIFY(leftAt.center().y() >= boxAt.top() && leftAt.center().y() <= boxAt.bottom());
        QCOMPARE(rightAt.center().y(), leftAt.center().y());
        QVERIFY(!left->isVisible());
        QVERIFY(!right->isVisible());
    }

    void conditionsOfTheCurrentFieldDecideTheQuery()
    {
        openRecords();
        window().runCommand(Command::ViewQueryEdit);
        QCOMPARE(window().mode(), WindowMode::QueryRecord);
        // The conditions dialog works on the current field, so this is why the results below are
        // looked up under field 1.
        QCOMPARE(window().currentField(), 1);
        whenDialogOpens([](QWidget *dialog) {
            auto *op = dialog->findChild<QComboBox *>("Combo1(0)");
            op->setCurrentIndex(5);
            // setCurrentIndex does not emit activated, which Qt reserves for a user's choice, so
            // the signal is sent by hand. Entry 5 is Contains.
            emit op->activated(5);
            QTest::keyClicks(dialog->findChild<QLineEdit *>("TextCondition1"), "b");
            click(dialog, "Command1");
        });
        window().runCommand(Command::ViewConditions);
        // Record 0 is the query record. Its cell shows only a marker, while the condition itself
        // is kept in the query session.
        QCOMPARE(std::string(value(window().document(), 0, 1)), std::string("<<Condition>>"));
        QCOMPARE(window().querySession().conditions.of(1).conditions[0],
                 (Condition{ConditionOperator::Contains, "b"}));

        window().runCommand(Command::ViewApply);
        // Of C, A and B only B contains "b", so the match ignores case.
        QCOMPARE(window().document().query.matchCount(), 1);
        const std::string &history = window().querySession().history.text;
        QVERIFY(history.find("        .Name1.:  .<<Condition>>.\r\n"
                             "             Contains: b\r\n") != std::string::npos);

        whenDialogOpens([](QWidget *dialog) {
            QVERIFY(dialog->findChild<QWidget *>("TextHistory")->isVisible());
            click(dialog, "ComClose");
        });
        window().runCommand(Command::ViewHistory);
        QCOMPARE(f->platform.busyDepth(), 0);
    }

    void exportWritesTheChosenFieldsAndSaysSo()
    {
        openRecords();
        window().runCommand(Command::FileExport);
        // One request came from opening the document and one from this export, for which no path
        // was queued.
        QCOMPARE(f->chooser.requests().size(), std::size_t(2));
        // A reference into the chooser's own list, used only before the next command adds another
        // request to it.
        const FileDialogRequest &request = f->chooser.requests().back();
        QCOMPARE(request.mode, FileDialogMode::AsciiExport);
        QCOMPARE(request.extension, std::string(".TXT"));
        QVERIFY(!request.exportFieldsSelected());

        // The file dialog's "&Select Fields" button opens the picker.
        whenDialogOpens([](QWidget *picker) {
            click(picker, "ComAddAll");
            click(picker, "ComOkay");
        });
        QVERIFY(request.pickExportFields(0));
        QVERIFY(request.exportFieldsSelected());

        f->chooser.queuePath(f->inProgramFolder("OUT"));
        window().runCommand(Command::FileExport);
        // Each value is quoted, commas separate the fields and CR LF ends each record; the records
        // keep their stored order C, A, B. The chosen name OUT gets the extension .TXT.
        QCOMPARE(fileBytes(f->inProgramFolder("OUT.TXT")),
                 QByteArray("\"C\",\"R1F2\"\r\n\"A\",\"R2F2\"\r\n\"B\",\"R3F2\"\r\n"));
        QCOMPARE(f->platform.messageTexts().back(),
                 "File: " + f->inProgramFolder("OUT") + ".TXT Has Been Created.");
    }

    void exportOverAFileAsksFirst()
    {
        openRecords();
        writeFileAtomically(f->inProgramFolder("OUT.TXT"), "kept");
        f->chooser.queuePath(f->inProgramFolder("OUT"));
        f->platform.queueAnswer(MessageAnswer::Cancel);
        f->platform.clearRecord();
        window().runCommand(Command::FileExport);
        // Exactly one message: the question was asked, and no "Has Been Created" notice followed
        // the Cancel.
        QCOMPARE(f->platform.messages().size(), std::size_t(1));
        QCOMPARE(f->platform.messages().front().title, std::string("File Exists"));
        QCOMPARE(fileBytes(f->inProgramFolder("OUT.TXT")), QByteArray("kept"));
    }

    // Import used to replace the open document without a word about its unsaved changes.
    void importOffersToSaveTheChangesFirst()
    {
        openRecords();
        window().document().changed = true;
        // Opening the document has already used the chooser, so the count is compared with this
        // value instead of zero. No new request means that Cancel ended the import before a file
        // was asked for.
        const std::size_t requestsBefore = f->chooser.requests().size();
        f->platform.clearRecord();
        f->platform.queueAnswer(MessageAnswer::Cancel);
        window().runCommand(Command::FileImport);
        QCOMPARE(f->platform.messages().size(), std::size_t(1));
        QCOMPARE(f->platform.messages().front().icon, MessageIcon::Question);
        QCOMPARE(f->chooser.requests().size(), requestsBefore);
        QCOMPARE(recordCount(window().document()), 3);
        QVERIFY(window().document().changed);
    }

    // The records go to an SQLite database and come back from it as a new document.
    void sqliteExportAndImportKeepTheRecords()
    {
        openRecords();
        // Copied as a string, because the import below replaces the document it comes from.
        const std::string firstName = field(window().document(), 1).name;
        f->chooser.queuePath(f->inProgramFolder("OUT"));
        window().runCommand(Command::FileExportSqlite);
        QCOMPARE(f->chooser.requests().back().mode, FileDialogMode::SqliteExport);
        QCOMPARE(f->chooser.requests().back().extension, std::string(".DB3"));
        QCOMPARE(f->platform.messageTexts().back(),
                 "File: " + f->inProgramFolder("OUT") + ".DB3 Has Been Created.");

        f->chooser.queuePath(f->inProgramFolder("OUT"));
        window().runCommand(Command::FileImportSqlite);
        QCOMPARE(f->chooser.requests().back().mode, FileDialogMode::SqliteImport);
        QCOMPARE(f->platform.messageTexts().back(), std::string("Operation complete."));
        const Document &doc = window().document();
        QCOMPARE(recordCount(doc), 3);
        QCOMPARE(field(doc, 1).name, firstName);
        // Record 2 still reads A, so the round trip kept the order C, A, B.
        QCOMPARE(std::string(value(doc, 2, 1)), std::string("A"));
        QCOMPARE(window().windowTitle(), QStringLiteral("Dorvane: UNTITLED.DNF"));
    }

    void sqliteImportOfAFileThatIsNoDatabaseKeepsTheDocument()
    {
        openRecords();
        writeFileAtomically(f->inProgramFolder("IN.DB3"), "not a database");
        f->chooser.queuePath(f->inProgramFolder("IN"));
        window().runCommand(Command::FileImportSqlite);
        // The part after the colon is SQLite's own error text, passed on to the user.
        QCOMPARE(f->platform.messageTexts().back(),
                 std::string("The file is not an SQLite database that can be read: file is not "
                             "a database."));
        QCOMPARE(recordCount(window().document()), 3);
        QCOMPARE(window().windowTitle(), QStringLiteral("Dorvane: PEOPLE.DNF"));
    }

    void importBuildsANewDocument()
    {
        openRecords();
        writeFileAtomically(f->inProgramFolder("IN.TXT"), "\"x\",\"y\"\r\n\"z\",\"w\"\r\n");
        f->chooser.queuePath(f->inProgramFolder("IN"));
        whenDialogOpens([](QWidget *dialog) { click(dialog, "Command1"); });
        window().runCommand(Command::FileImport);
        QCOMPARE(f->chooser.requests().back().mode, FileDialogMode::AsciiImport);
        const Document &doc = window().document();
        QCOMPARE(recordCount(doc), 2);
        // The text file carries no field names, so the fields are named by number. Its two lines
        // become two records, and z is the first value of the second.
        QCOMPARE(field(doc, 2).name, std::string("Field2"));
        QCOMPARE(std::string(value(doc, 2, 1)), std::string("z"));
        QCOMPARE(f->platform.messageTexts().back(), std::string("Operation complete."));
        QCOMPARE(window().windowTitle(), QStringLiteral("Dorvane: UNTITLED.DNF"));
    }
};

// Supplies main with a QApplication and runs the private slots as tests. The .moc include after it
// is needed because a class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(QueryDialogCommandsTest)
#include "QueryDialogCommandsTest.moc"
