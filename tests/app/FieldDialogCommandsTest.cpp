/*
 * Runs the field commands of a live main window and checks the document, the page and the recorded
 * messages they leave. Before each test, init() starts a window and loads a saved three-field
 * document into it. The dialogs are modal and hold up the command that opens them, so whenOpen()
 * must be called before that command to queue the work on the dialog. Its seen flag tells the test
 * whether the expected dialog came up.
 */
#include "TestMessageFilter.h"
#include "WindowFixture.h"

#include "DigitsDialog.h"
#include "FieldDialog.h"
#include "PageView.h"
#include "PreferencesDialog.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <functional>
#include <memory>

using namespace dorvane;
using namespace dorvane::testing;

/// The field dialogs as the main window runs them: what the document and the page show after.
class FieldDialogCommandsTest : public QObject
{
    Q_OBJECT

private:
    // Rebuilt by init() and dropped by cleanup(), so queued answers and recorded messages don't
    // carry over from one test to the next.
    std::unique_ptr<WindowFixture> f;

    MainWindow &window() { return *f->window; }

    // Opens a document of three fields: Name1 Character, Name2 Numeric, Name3 Formula.
    void openSample()
    {
        // The fields vector counts from 0 while the window counts fields from 1, so
        // saved.fields[1] is the field the tests select as 2.
        Document saved = sampleDocument(3, 2);
        saved.fields[1].type = FieldType::Numeric;
        saved.fields[1].format = 1;
        // Differs from the 4 that the digits test picks, so that test can tell a real change from
        // the loaded value.
        saved.fields[1].digits = 2;
        saved.fields[2].type = FieldType::Formula;
        saved.fields[2].format = 1;
        saved.fields[2].formula = "<<Name2>> x 2";
        // The file is written and its path queued before FileOpen runs, because the command asks
        // the chooser for a path while it executes.
        QVERIFY(writeDocument(saved, f->inProgramFolder("SAMPLE")));
        f->chooser.queuePath(f->inProgramFolder("SAMPLE"));
        window().runCommand(Command::FileOpen);
        QCOMPARE(fieldCount(window().document()), 3);
    }

    // Runs a command whose modal dialog the action then works.
    template<typename Dialog>
    static void whenOpen(const std::function<void(Dialog &)> &action, bool *seen)
    {
        // The zero timer fires when events are next processed, which is inside the loop of the
        // modal dialog. It keeps its own copy of action but only the address of seen, so the flag
        // must outlive the timer.
        QTimer::singleShot(0, [action, seen] {
            // The cast gives null both when no modal widget is up and when it is of another type.
            // In either case seen stays false and the caller's QVERIFY(seen) fails.
            auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
            *seen = dialog != nullptr;
            // A dialog of the wrong type is closed, because its loop would otherwise keep the
            // opening command from returning and the test would hang.
            if (dialog)
                action(*dialog);
            else if (QWidget *other = QApplication::activeModalWidget())
                other->close();
        });
    }

    // Makes field i current by a double click on its prompt, cancelling the settings it opens.
    void selectField(int i)
    {
        bool seen = false;
        whenOpen<FieldDialog>(
            [](FieldDialog &dialog) { dialog.findChild<QPushButton *>("ComCancel")->click(); },
            &seen);
        // The dialog's whole life passes inside this call, so the cancel click is done and seen is
        // set when it returns. A failed check below leaves only this helper; the calling test goes
        // on.
        QTest::mouseDClick(window().pageView().prompt(i), Qt::LeftButton);
        QVERIFY(seen);
        QCOMPARE(window().currentField(), i);
        // Clears what the platform has recorded so far, so that messages compared later come from
        // the command under test.
        f->platform.clearRecord();
    }

private slots:
    void init()
    {
        f = std::make_unique<WindowFixture>();
        // Written before start() so that the configuration is on disk when the window comes up.
        f->writeConfiguration();
        f->start();
        openSample();
    }
    void cleanup() { f.reset(); }

    void fieldSettingsShowsTheNewNameAndType()
    {
        bool seen = false;
        whenOpen<FieldDialog>(
            [](FieldDialog &dialog) {
                auto *name = dialog.findChild<QLineEdit *>("TextFieldName");
                // Without the selection the typed letters would be added to the old name instead
                // of replacing it.
                name->selectAll();
                QTest::keyClicks(name, "Amount");
                dialog.findChild<QRadioButton *>("OptionDate")->click();
                dialog.findChild<QPushButton *>("ComOkay")->click();
            },
            &seen);
        // No field has been selected here, so the command works on field 1, which is current after
        // opening. Its box turns from "Name1: Character" into "Amount: Date".
        window().runCommand(Command::FieldSettings);
        QVERIFY(seen);
        QCOMPARE(window().pageView().fieldBox(1)->text(), QStringLiteral("Amount: Date"));
        QVERIFY(window().document().changed);
    }

    void doubleClickOnAPromptOpensItsSettings()
    {
        bool seen = false;
        // 0 is no field number, so the comparison with 2 can't pass unless the dialog set it.
        int shownField = 0;
        whenOpen<FieldDialog>(
            [&shownField](FieldDialog &dialog) {
                shownField = dialog.description().field;
                dialog.findChild<QPushButton *>("ComCancel")->click();
            },
            &seen);
        QTest::mouseDClick(window().pageView().prompt(2), Qt::LeftButton);
        QVERIFY(seen);
        QCOMPARE(shownField, 2);
        QCOMPARE(window().currentField(), 2);
        QVERIFY(!window().document().changed);
    }

    void deleteFieldAsksThenMovesTheFieldsDown_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("fieldsLeft");
        QTest::newRow("ok") << int(MessageAnswer::Ok) << 2;
        QTest::newRow("cancel") << int(MessageAnswer::Cancel) << 3;
    }

    void deleteFieldAsksThenMovesTheFieldsDown()
    {
        QFETCH(int, answer);
        QFETCH(int, fieldsLeft);
        // Queued first, because the question is asked and answered while the command runs.
        f->platform.queueAnswer(MessageAnswer(answer));
        window().runCommand(Command::FieldDelete);
        QCOMPARE(f->platform.messageTexts(),
                 std::vector<std::string>{"Delete This Field From The Database?  Are "
                                          "you sure?"});
        QCOMPARE(f->platform.messages().front().title, std::string("Delete Field"));
        QCOMPARE(fieldCount(window().document()), fieldsLeft);
        // After Ok, Name1 is gone and Name2 has moved down to number 1. After Cancel, Name1 still
        // stands there.
        QCOMPARE(window().pageView().fieldBox(1)->text(), fieldsLeft == 2
                                                              ? QStringLiteral("Name2: Numeric")
                                                              : QStringLiteral("Name1: Character"));
        // The box of the vanished third field can still be asked for; it is hidden, not missing.
        QCOMPARE(window().pageView().fieldBox(3)->isVisible(), fieldsLeft == 3);
    }

    void incrementalFormulaIsRefused()
    {
        selectField(3);
        window().runCommand(Command::FieldFormat5);
        QCOMPARE(f->platform.messageTexts(),
                 std::vector<std::string>{"A Formula Field cannot be made incremental."});
        // The refused command must leave the format at the 1 it was loaded with.
        QCOMPARE(field(window().document(), 3).format, 1);
    }

    void fieldFormatOpensTheDigitsDialogs()
    {
        selectField(2);
        bool startSeen = false;
        bool zerosSeen = false;
        whenOpen<DigitsDialog>(
            [&zerosSeen](DigitsDialog &start) {
                auto *box = start.findChild<QLineEdit *>("TextIncrement");
                box->selectAll();
                QTest::keyClicks(box, "100");
                // Both dialogs are DigitsDialogs, so the type can't tell them apart. The second
                // action is therefore queued just before the click that finishes the first dialog;
                // queued along with the first, it would run on the wrong one.
                whenOpen<DigitsDialog>(
                    [](DigitsDialog &zeros) {
                        zeros.option(4)->click();
                        zeros.findChild<QPushButton *>("Command1")->click();
                    },
                    &zerosSeen);
                start.findChild<QPushButton *>("Command1")->click();
            },
            &startSeen);
        window().runCommand(Command::FieldFormat5);
        QVERIFY(startSeen);
        QVERIFY(zerosSeen);
        // Refers to the field inside the document, so the checks after the next command see its
        // new values without another lookup.
        const FieldDef &def = field(window().document(), 2);
        QCOMPARE(def.format, 5);
        QCOMPARE(def.incrementStart, 100);
        QCOMPARE(def.digits, 4);

        window().runCommand(Command::FieldFormat1); // Currency asks nothing
        QCOMPARE(def.format, 1);
        // Currency changes the format from 5 to 1 but keeps the digits chosen before.
        QCOMPARE(def.digits, 4);
    }

    void preferencesWriteTheConfiguration()
    {
        bool seen = false;
        whenOpen<PreferencesDialog>(
            [](PreferencesDialog &dialog) {
                dialog.findChild<QPushButton *>("Com_Close")->click();
            },
            &seen);
        window().runCommand(Command::EditPreferences);
        QVERIFY(seen);
        // Nothing is edited in the dialog: closing it is enough to write the file, with each value
        // in quotes on a line ended by CR LF.
        const auto bytes = readFileBytes(f->inProgramFolder("dnfiles/configur.dnl"));
        QVERIFY(bytes);
        QCOMPARE(*bytes, std::string("\"\"\r\n\"Arial\"\r\n"));
    }
};

// The .moc include that follows is needed because a class with Q_OBJECT is defined in a .cpp file.
DORVANE_QTEST_MAIN(FieldDialogCommandsTest)
#include "FieldDialogCommandsTest.moc"
