/*
 * Drives the main window through its file commands, by toolbar click or by command, and checks
 * what page, caption, mode and document hold afterwards. Each test runs on a new fixture with its
 * own program folder, so no file or window state passes from one test to the next. The scripted
 * chooser and platform stand in for dialogs: a test queues the path or answer first, then runs the
 * command that uses it up.
 */
#include "TestMessageFilter.h"
#include "WindowFixture.h"

#include "PageView.h"
#include "files/DocumentLock.h"

#include <QDir>
#include <QLabel>
#include <QToolButton>

#include <memory>

using namespace dorvane;
using namespace dorvane::testing;

/// The file commands as the window runs them: what the page, caption and mode show after.
class WindowFileCommandsTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<WindowFixture> f;

    MainWindow &window() { return *f->window; }

private slots:
    // The configuration has to be on disk before start() builds the window.
    void init()
    {
        f = std::make_unique<WindowFixture>();
        f->writeConfiguration();
        f->start();
    }
    // The fixture declares its window last, so the window is destroyed before the platform and
    // chooser it was built over.
    void cleanup() { f.reset(); }

    void openOfALockedDocumentShowsItsRecords()
    {
        Document saved = sampleDocument(3, 4);
        saved.designLocked = true;
        QVERIFY(writeDocument(saved, f->inProgramFolder("PEOPLE")));
        f->chooser.queuePath(f->inProgramFolder("PEOPLE"));
        QTest::mouseClick(window().toolStrip().button(ToolButton::OpenIt), Qt::LeftButton);
        QCOMPARE(window().mode(), WindowMode::Data);
        QCOMPARE(window().windowTitle(), QStringLiteral("Dorvane: PEOPLE.DNF"));
        QCOMPARE(window().pageView().fieldBox(3)->text(), QStringLiteral("R1F3"));
        QCOMPARE(window().pageView().prompt(2)->text(), QStringLiteral("Prompt 2"));
        QVERIFY(window().pageView().fieldBox(3)->isVisible());
        // The page has a fourth box although the document has three fields; it must exist but stay
        // hidden.
        QVERIFY(!window().pageView().fieldBox(4)->isVisible());
        QCOMPARE(window().toolStrip().recordCounter()->text(), QStringLiteral("1 of 4"));
    }

    // The caption shows the file name in capitals, accented letters included, with the extension
    // added: é (C3 A9) becomes É (C3 89).
    void captionShowsTheFileSystemName()
    {
        // The literal is split because "e" is a hex digit: unsplit, the escape would read on as
        // \xA9e and no longer fit a char.
        const std::string folder = f->inProgramFolder("Mes donn\xC3\xA9"
                                                      "es");
        QVERIFY(QDir().mkpath(QString::fromStdString(folder)));
        const std::string path = folder + "/Fichier \xC3\xA9t\xC3\xA9";
        QVERIFY(writeDocument(sampleDocument(2, 1), path));
        f->chooser.queuePath(path);
        QTest::mouseClick(window().toolStrip().button(ToolButton::OpenIt), Qt::LeftButton);
        QCOMPARE(window().windowTitle(),
                 QString::fromUtf8("Dorvane: FICHIER \xC3\x89T\xC3\x89.DNF"));
    }

    // A document locked elsewhere is opened only after a question, and Cancel leaves the current
    // document in place.
    void openOfADocumentInUseAsksFirst()
    {
        QVERIFY(writeDocument(sampleDocument(3, 1), f->inProgramFolder("SHARED")));
        // The lock has to stay in scope until after the click, or the question would have no
        // cause.
        DocumentLock other;
        QCOMPARE(DocumentLock::acquire(f->inProgramFolder("SHARED"), LockKind::Session,
                                       std::chrono::milliseconds(0), other),
                 DocumentLock::Result::Taken);
        const QString before = window().windowTitle();
        f->chooser.queuePath(f->inProgramFolder("SHARED"));
        f->platform.queueAnswer(MessageAnswer::Cancel);
        QTest::mouseClick(window().toolStrip().button(ToolButton::OpenIt), Qt::LeftButton);
        QCOMPARE(
            f->platform.messageTexts(),
            std::vector<std::string>{"SHARED.DNF Is In Use By Another Program.  Open It Anyway?"});
        QCOMPARE(window().windowTitle(), before);
        // One field is the starting document; the shared one has three, so a count of 1 shows it
        // was not loaded.
        QCOMPARE(fieldCount(window().document()), 1);
    }

    // Saving an untitled document takes its name from the chooser; NAMED comes without an
    // extension and is written as NAMED.DNF.
    void saveRenamesTheCaption()
    {
        f->chooser.queuePath(f->inProgramFolder("NAMED"));
        window().runCommand(Command::FileSave);
        QCOMPARE(window().windowTitle(), QStringLiteral("Dorvane: NAMED.DNF"));
        QVERIFY(existsAndNotEmpty(f->inProgramFolder("NAMED.DNF")));
    }

    // The size is stored at 15 units to the pixel: saving 700 pixels gives 10500, and opening 9000
    // by 6000 gives 600 by 400.
    void windowPlacementTravelsWithTheDocument()
    {
        window().resize(700, 500);
        // A resize may reach the window only after events are processed, so the test waits before
        // saving.
        QTRY_COMPARE(window().width(), 700);
        f->chooser.queuePath(f->inProgramFolder("PLACED"));
        window().runCommand(Command::FileSaveAs);
        QCOMPARE(window().document().window.state, 0);
        QCOMPARE(window().document().window.width, 700 * 15);

        Document saved = sampleDocument(1, 1);
        saved.window = WindowSettings{0, 9000, 6000, 1500, 3000};
        QVERIFY(writeDocument(saved, f->inProgramFolder("SMALL")));
        f->chooser.queuePath(f->inProgramFolder("SMALL"));
        window().runCommand(Command::FileOpen);
        QTRY_COMPARE(window().width(), 600);
        QCOMPARE(window().height(), 400);
    }

    void closeAsksFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closes");
        QTest::newRow("cancel keeps the window") << int(MessageAnswer::Cancel) << false;
        QTest::newRow("no closes") << int(MessageAnswer::No) << true;
        // No path is queued for this row, so the save that Yes starts ends without a file and the
        // close is called off.
        QTest::newRow("yes with a cancelled dialog keeps the window")
            << int(MessageAnswer::Yes) << false;
    }

    void closeAsksFirst()
    {
        QFETCH(int, answer);
        QFETCH(bool, closes);
        // The added field marks the document as changed, which is what makes closing ask.
        window().runCommand(Command::FieldAdd);
        QVERIFY(window().document().changed);
        f->platform.queueAnswer(MessageAnswer(answer));
        QCOMPARE(window().close(), closes);
        QCOMPARE(window().isVisible(), !closes);
        QCOMPARE(f->platform.messages().size(), std::size_t(1));
        QCOMPARE(fieldCount(window().document()), 2);
    }

    // Cancel leaves the document changed, so the second exit asks again and needs its own queued
    // answer.
    void exitCommandTakesTheSamePath()
    {
        window().runCommand(Command::FieldAdd);
        f->platform.queueAnswer(MessageAnswer::Cancel);
        window().runCommand(Command::FileExit);
        QVERIFY(window().isVisible());
        f->platform.queueAnswer(MessageAnswer::No);
        window().runCommand(Command::FileExit);
        QVERIFY(!window().isVisible());
    }

    // The template keeps the three fields but cuts four records to one, drops the file name and
    // leaves Data mode even though the opened document was locked.
    void newUsingCurrentTemplateEndsInDesignMode()
    {
        Document saved = sampleDocument(3, 4);
        saved.designLocked = true;
        QVERIFY(writeDocument(saved, f->inProgramFolder("PEOPLE")));
        f->chooser.queuePath(f->inProgramFolder("PEOPLE"));
        window().runCommand(Command::FileOpen);
        QCOMPARE(window().mode(), WindowMode::Data);
        window().runCommand(Command::FileTemplate);
        QCOMPARE(window().mode(), WindowMode::Design);
        QCOMPARE(fieldCount(window().document()), 3);
        QCOMPARE(recordCount(window().document()), 1);
        QCOMPARE(window().windowTitle(), QStringLiteral("Dorvane: UNTITLED.DNF"));
        // In design mode a box shows its field's name and type instead of a record's value such as
        // R1F3.
        QCOMPARE(window().pageView().fieldBox(3)->text(), QStringLiteral("Name3: Character"));
        QCOMPARE(f->platform.messageTexts(),
                 std::vector<std::string>{"New Dorvane has been created."});
    }
};

DORVANE_QTEST_MAIN(WindowFileCommandsTest)
#include "WindowFileCommandsTest.moc"
