#include "TestMessageFilter.h"
#include "WindowFixture.h"

#include "DocumentSession.h"
#include "PageView.h"
#include "RecordView.h"
#include "RecoveryController.h"
#include "RecoveryCopiesDialog.h"
#include "TextConversion.h"
#include "document/DocumentFlows.h"
#include "files/DocumentLock.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QSessionManager>
#include <QSignalSpy>
#include <QTimer>
#include <QTreeWidget>

#include <csignal>
#include <cstdio>
#include <memory>

using namespace dorvane;
using namespace dorvane::testing;

namespace {

constexpr const char *kChildOption = "--recovery-child";
/// The time the child's copies are kept at, as its clock says.
constexpr UnixSeconds kChildClock = 1'700'000'000;

/// Short intervals, so that a copy follows a fifth of a second after the last key.
void useShortIntervals(MainWindow &window)
{
    window.recovery().setIntervals({200, 2000, 200}, 50);
}

/// Intervals no test waits for: no copy comes by itself.
void useLongIntervals(MainWindow &window)
{
    window.recovery().setIntervals({600'000, 600'000, 600'000}, 50);
}

// Sends the keys to the window, which passes them to the widget with focus, so a field has to be
// clicked first. The characters have to be Latin-1; others would be sent as 0.
void typeIntoWindow(MainWindow &window, const QString &text)
{
    for (const QChar c : text)
        QTest::keyClick(window.windowHandle(), c.toLatin1());
}

/// Clicks into field i of the shown record and puts the cursor at the end of its text.
void clickIntoField(MainWindow &window, int i)
{
    QWidget *editor = window.recordView().editorOf(i);
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {},
                      editor->mapTo(&window, editor->rect().center()));
    // The click lands in the middle of the editor and so may put the cursor inside the text.
    // Without End, " typed" might split "R1F1" instead of giving "R1F1 typed".
    QTest::keyClick(window.windowHandle(), Qt::Key_End);
}

void nextRecord(MainWindow &window)
{
    QTest::keyClick(window.windowHandle(), Qt::Key_Right, Qt::ControlModifier);
}

QStringList copiesIn(const std::string &folder)
{
    // Hidden files are listed too, so that an empty result means no file of either kind is left. A
    // folder that does not exist also gives an empty list.
    return QDir(QString::fromStdString(folder)).entryList(QDir::Files | QDir::Hidden);
}

std::string copyDataFile(MainWindow &window)
{
    return joinPath(window.recovery().folder(), recoveryCopyName(window.document().path) + ".DNV");
}

/// Types " typed" into the first record and "Second" into the second, leaving the field.
void typeTwoRecords(MainWindow &window)
{
    clickIntoField(window, 1);
    typeIntoWindow(window, QStringLiteral(" typed"));
    nextRecord(window);
    clickIntoField(window, 1);
    typeIntoWindow(window, QStringLiteral("Second"));
    nextRecord(window); // leaves the field, as the user moving on does
}

/// The program of the child: opens the document and does what the scenario says, writes the
/// data the next start should offer (or, after a save, find on disk) to the expected file and
/// reports READY; then it runs until it is killed.
///  typed: types into two records and waits until the recovery copy holds every key.
///  saved: the same, then saves; the copy is gone.
///  idle:  the program's own intervals: the first copy comes a few seconds after the typing;
///         then more typing, which the next copy would only take after a minute of quiet.
///  unsaved: types with no copy due for minutes.
int runChild(const QStringList &arguments)
{
    const QString programFolder = arguments.value(2);
    const QString document = arguments.value(3);
    const QString expectedFile = arguments.value(4);
    const QString scenario = arguments.value(5);
    ScriptedPlatform platform;
    ScriptedFileChooser chooser;
    MainWindow window(platform, chooser,
                      StartupOptions{programFolder.toStdString(), document.toStdString()});
    window.recovery().setClock([] { return kChildClock; });
    if (scenario == QLatin1String("unsaved"))
        useLongIntervals(window);
    else if (scenario != QLatin1String("idle"))
        useShortIntervals(window);
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        return 2;
    typeTwoRecords(window);
    std::string expected = dataFileBytes(window.document());
    const std::string copy = copyDataFile(window);
    if (scenario != QLatin1String("unsaved") &&
        !QTest::qWaitFor([&] { return readFileBytes(copy) == expected; }, 20000))
        return 3;
    if (scenario == QLatin1String("saved")) {
        QTest::keyClick(window.windowHandle(), Qt::Key_S, Qt::ControlModifier);
        if (!QTest::qWaitFor([&] { return !window.document().changed && !readFileBytes(copy); }))
            return 4;
        expected = dataFileBytes(window.document());
    }
    if (scenario == QLatin1String("idle")) {
        clickIntoField(window, 1);
        typeIntoWindow(window, QStringLiteral("Later"));
        nextRecord(window);
        QTest::qWait(1500); // longer than the first copy's wait: no copy follows now
    }
    if (!writeFileAtomically(expectedFile.toStdString(), expected))
        return 5;
    std::fputs("READY\n", stdout);
    std::fflush(stdout);
    return QApplication::exec();
}

/// Runs the child program in a scenario and ends it with a signal once it is ready; returns
/// the data it expects to be kept ("" on failure, with the test failed).
std::string runChildAndEnd(const std::string &programFolder, const std::string &document,
                           const QString &scenario, int signalNumber)
{
    const QString expectedFile = QString::fromStdString(joinPath(programFolder, "expected.dnv"));
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {kChildOption, QString::fromStdString(programFolder),
                 QString::fromStdString(document), expectedFile, scenario});
    if (!child.waitForStarted())
        return {};
    QString output;
    while (!output.contains(QLatin1String("READY")) && child.state() == QProcess::Running) {
        child.waitForReadyRead(30000);
        output += QString::fromLatin1(child.readAllStandardOutput());
    }
    if (!output.contains(QLatin1String("READY"))) {
        qWarning("child ended with %d", child.exitCode());
        return {};
    }
    ::kill(pid_t(child.processId()), signalNumber);
    if (!child.waitForFinished(30000) || child.exitStatus() != QProcess::CrashExit) {
        qWarning("child did not end by the signal");
        return {};
    }
    return readFileBytes(expectedFile.toStdString()).value_or(std::string());
}

QString keptAt(UnixSeconds at)
{
    return QLocale::system().toString(QDateTime::fromSecsSinceEpoch(at), QLocale::ShortFormat);
}

} // namespace

/// Recovery copies of unsaved work: written while the user pauses, offered after a kill,
/// removed once the work is saved or closed.
class RecoveryTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<WindowFixture> f;
    // Kept without an extension, which is the form writeDocument and Document::path use; the tests
    // add ".DNF" or ".DNV" where they need one of the files.
    std::string documentPath;

    MainWindow &window() { return *f->window; }

    QMenu *openMenu(const char *name) { return f->openMenu(name); }

    void chooseItem(QMenu *menu, const char *name)
    {
        QAction *action = nullptr;
        for (QAction *item : menu->actions())
            if (item->objectName() == QLatin1String(name))
                action = item;
        QVERIFY2(action, name);
        QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {},
                          menu->actionGeometry(action).center());
    }
    std::string folder() { return window().recovery().folder(); }

    /// The people document, saved in data mode.
    void writePeople()
    {
        Document saved = sampleDocument(3, 4);
        saved.designLocked = true;
        documentPath = f->inProgramFolder("PEOPLE");
        QVERIFY(writeDocument(saved, documentPath));
    }

    // A question about a kept copy is asked during start, so its answer has to be queued before
    // this call. It can be called again after the window has been destroyed, to act as the next
    // run of the program.
    void startWithPeople()
    {
        f->start(documentPath + ".DNF");
        useShortIntervals(window());
        QCOMPARE(window().mode(), WindowMode::Data);
    }

    /// Types into the first record and waits for the copy.
    void typeAndWaitForCopy()
    {
        // The spy has to exist before the first key, or a copy written early would go unnoticed
        // and the wait would time out.
        QSignalSpy written(&window().recovery(), &RecoveryController::copyWritten);
        clickIntoField(window(), 1);
        typeIntoWindow(window(), QStringLiteral("X"));
        QVERIFY(window().document().changed);
        QVERIFY(written.wait(10000));
        QVERIFY(!copiesIn(folder()).isEmpty());
    }

private slots:
    void init()
    {
        // The window is not started here, because the kill test must let the child work on the
        // document first.
        f = std::make_unique<WindowFixture>();
        f->writeConfiguration();
        writePeople();
    }
    void cleanup() { f.reset(); }

    void aProgramEndedAtAChosenMomentKeepsWhatWasTyped_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<int>("signalNumber");
        QTest::addColumn<bool>("offered");
        QTest::newRow("killed after typing") << "typed" << SIGKILL << true;
        QTest::newRow("killed after a save") << "saved" << SIGKILL << false;
        QTest::newRow("killed in the quiet minute") << "idle" << SIGKILL << true;
        // A desktop ending the session, systemctl, a closed terminal: no copy was due yet.
        QTest::newRow("terminated") << "unsaved" << SIGTERM << true;
        QTest::newRow("hung up") << "unsaved" << SIGHUP << true;
    }
    void aProgramEndedAtAChosenMomentKeepsWhatWasTyped()
    {
        QFETCH(QString, scenario);
        QFETCH(int, signalNumber);
        QFETCH(bool, offered);
        const std::string expected =
            runChildAndEnd(f->programFolder(), documentPath + ".DNF", scenario, signalNumber);
        QVERIFY(!expected.empty());
        const auto onDisk = readFileBytes(documentPath + ".DNV");

        f->platform.queueAnswer(MessageAnswer::Yes);
        f->start();
        useShortIntervals(window());
        if (!offered) {
            QVERIFY(f->platform.messages().empty());
            QCOMPARE(*onDisk, expected);
            QVERIFY(window().session().openWithoutDialog(documentPath));
            QVERIFY(f->platform.messages().empty());
            QCOMPARE(dataFileBytes(window().document()), expected);
            return;
        }
        QCOMPARE(f->platform.messages().size(), std::size_t(1));
        const Message asked = f->platform.messages().front();
        QCOMPARE(fromCp1252(asked.text),
                 QStringLiteral("Dorvane was not closed normally. Unsaved changes to PEOPLE.DNF "
                                "in %1 were kept at %2.\n\nRecover them? No keeps them for a "
                                "week; File, Recover Unsaved Changes\u2026 opens them until then.")
                     .arg(QString::fromStdString(f->programFolder()), keptAt(kChildClock)));
        QCOMPARE(asked.buttons, MessageButtons::YesNo);

        const Document &doc = window().document();
        QCOMPARE(dataFileBytes(doc), expected);
        QCOMPARE(std::string(value(doc, 1, 1)), std::string("R1F1 typed"));
        QCOMPARE(std::string(value(doc, 2, 1)), std::string("R2F1Second"));
        QVERIFY(doc.changed);
        QCOMPARE(doc.path, documentPath);
        QCOMPARE(window().windowTitle(), QStringLiteral("Dorvane: PEOPLE.DNF"));
        QCOMPARE(window().pageView().fieldBox(1)->text(), QStringLiteral("R1F1 typed"));
        QVERIFY(readFileBytes(documentPath + ".DNV") == onDisk); // the document itself untouched

        // Saving the recovered work makes the copy needless; nobody changed the files since.
        QTest::keyClick(window().windowHandle(), Qt::Key_S, Qt::ControlModifier);
        QTRY_VERIFY(!window().document().changed);
        QCOMPARE(f->platform.messages().size(), std::size_t(1));
        QVERIFY(copiesIn(folder()).isEmpty());
        Document back = newDocument();
        QVERIFY(readDocument(back, documentPath).ok);
        QCOMPARE(std::string(value(back, 2, 1)), std::string("R2F1Second"));
    }

    // A copy older than the saved document used to be offered as if it were the latest work;
    // Yes and Save then wrote it over the newer save. Started by the document's name, the
    // program did not offer the copy at all.
    void aCopyOlderThanTheSavedDocumentOpensBesideIt_data()
    {
        QTest::addColumn<bool>("moved");
        QTest::addColumn<QString>("said");
        QTest::newRow("saved by another program")
            << false
            << "\n\nThe saved document is newer than these changes. Recovered, they open beside "
               "it as the untitled document PEOPLE (recovered); the saved document stays as it "
               "is.";
        QTest::newRow("moved away") << true
                                    << "\n\nThe document is no longer there. Recovered, the "
                                       "changes open as the untitled document PEOPLE (recovered).";
    }
    void aCopyOlderThanTheSavedDocumentOpensBesideIt()
    {
        QFETCH(bool, moved);
        QFETCH(QString, said);
        const std::string typed =
            runChildAndEnd(f->programFolder(), documentPath + ".DNF", "typed", SIGKILL);
        QVERIFY(!typed.empty());
        if (moved) {
            for (const char *extension : {".DNF", ".DNV"})
                QVERIFY(
                    QFile::rename(QString::fromStdString(documentPath + extension),
                                  QString::fromStdString(f->inProgramFolder("MOVED") + extension)));
        } else {
            // Another program saves newer work, as dorvane-cli set does.
            Document other = newDocument();
            QVERIFY(readDocument(other, documentPath).ok);
            setValue(other, 3, 1, "saved later");
            QVERIFY(writeDocument(other, documentPath));
        }
        const auto newer = readFileBytes(documentPath + ".DNV");

        f->platform.queueAnswer(MessageAnswer::Yes);
        startWithPeople();
        QCOMPARE(f->platform.messages().size(), std::size_t(1));
        QVERIFY2(f->platform.messages()[0].text.find(said.toStdString()) != std::string::npos,
                 f->platform.messages()[0].text.c_str());

        const Document &doc = window().document();
        QCOMPARE(dataFileBytes(doc), typed);
        QVERIFY(doc.changed);
        QVERIFY(doc.untitled);
        QCOMPARE(window().windowTitle(), QStringLiteral("Dorvane: PEOPLE (recovered)"));
        QVERIFY(readFileBytes(documentPath + ".DNV") == newer);

        // Save asks where; both edits are kept.
        const std::string beside = f->inProgramFolder("PEOPLE2");
        f->chooser.queuePath(beside);
        QTest::keyClick(window().windowHandle(), Qt::Key_S, Qt::ControlModifier);
        QTRY_VERIFY(!window().document().changed);
        QCOMPARE(f->chooser.requests().size(), std::size_t(1));
        QCOMPARE(f->chooser.requests()[0].documentPath, f->inProgramFolder("PEOPLE (recovered)"));
        QVERIFY(readFileBytes(documentPath + ".DNV") == newer);
        QCOMPARE(readFileBytes(beside + ".DNV").value_or(""), typed);
        QCOMPARE(window().windowTitle(), QStringLiteral("Dorvane: PEOPLE2.DNF"));
        QVERIFY(copiesIn(folder()).isEmpty());

        // Nothing is offered any more.
        f->platform.clearRecord();
        QVERIFY(window().close());
        f->start();
        QVERIFY(f->platform.messages().empty());
    }

    // No used to delete the copy for ever. Declined, it waits a week in the File menu, even
    // after the document was changed and saved.
    void aDeclinedCopyOpensFromTheFileMenuAsAnUntitledDocument()
    {
        const std::string typed =
            runChildAndEnd(f->programFolder(), documentPath + ".DNF", "typed", SIGKILL);
        QVERIFY(!typed.empty());
        f->platform.queueAnswer(MessageAnswer::No);
        startWithPeople();
        QCOMPARE(f->platform.messages().size(), std::size_t(1));
        QCOMPARE(std::string(value(window().document(), 1, 1)), std::string("R1F1"));
        QVERIFY(copiesIn(folder()).isEmpty()); // out of the way of the next question

        clickIntoField(window(), 1);
        typeIntoWindow(window(), QStringLiteral("Z"));
        QTest::keyClick(window().windowHandle(), Qt::Key_S, Qt::ControlModifier);
        QTRY_VERIFY(!window().document().changed);
        QCOMPARE(f->platform.messages().size(), std::size_t(1)); // no "changed on disk" question
        const auto saved = readFileBytes(documentPath + ".DNV");
        QVERIFY(window().close());

        f->platform.clearRecord();
        f->start();
        QVERIFY(f->platform.messages().empty());
        QStringList rows;
        auto *poll = new QTimer(f->window.get());
        connect(poll, &QTimer::timeout, poll, [poll, &rows] {
            auto *dialog = qobject_cast<RecoveryCopiesDialog *>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            poll->stop();
            auto *list = dialog->findChild<QTreeWidget *>("ListCopies");
            for (int k = 0; list && k < list->topLevelItemCount(); ++k) {
                const QTreeWidgetItem *item = list->topLevelItem(k);
                rows << item->text(0) + "|" + item->text(1) + "|" + item->text(2);
            }
            dialog->findChild<QAbstractButton *>("ComOkay")->click();
        });
        poll->start(10);
        QMenu *file = openMenu("MenuFile");
        QVERIFY(file);
        chooseItem(file, "MenuFileRecover");
        QTRY_VERIFY(window().document().untitled);
        QCOMPARE(rows, QStringList{QStringLiteral("PEOPLE.DNF|%1|%2")
                                       .arg(QString::fromStdString(f->programFolder()),
                                            keptAt(kChildClock))});
        QCOMPARE(dataFileBytes(window().document()), typed);
        QCOMPARE(window().windowTitle(), QStringLiteral("Dorvane: PEOPLE (recovered)"));
        QVERIFY(readFileBytes(documentPath + ".DNV") == saved);
    }

    void openingADocumentOffersItsCopy()
    {
        const std::string typed =
            runChildAndEnd(f->programFolder(), documentPath + ".DNF", "typed", SIGKILL);
        QVERIFY(!typed.empty());
        // Started with another document, the copy of PEOPLE waits for PEOPLE to be opened.
        Document other = sampleDocument(1, 1);
        const std::string otherPath = f->inProgramFolder("OTHER");
        QVERIFY(writeDocument(other, otherPath));
        f->start(otherPath + ".DNF");
        QVERIFY(f->platform.messages().empty());

        // Opened under another spelling of its name, it is the same document.
        const std::string spelled = f->inProgramFolder("people");
        f->platform.queueAnswer(MessageAnswer::Yes);
        f->chooser.queuePath(spelled);
        QTest::keyClick(window().windowHandle(), Qt::Key_O, Qt::ControlModifier);
        QTRY_COMPARE(f->platform.messages().size(), std::size_t(1));
        QVERIFY(f->platform.messages()[0].text.starts_with(
            "Dorvane was not closed normally. Unsaved changes to PEOPLE.DNF"));
        QTRY_COMPARE(dataFileBytes(window().document()), typed);
        QCOMPARE(window().document().path, documentPath);
        QVERIFY(window().document().changed);

        // Another program changes the files: the save asks, as for any document read from them.
        Document changed = newDocument();
        QVERIFY(readDocument(changed, documentPath).ok);
        setValue(changed, 3, 1, "elsewhere");
        QVERIFY(writeDocument(changed, documentPath));
        f->platform.queueAnswer(MessageAnswer::Cancel);
        QTest::keyClick(window().windowHandle(), Qt::Key_S, Qt::ControlModifier);
        QTRY_COMPARE(f->platform.messages().size(), std::size_t(2));
        QCOMPARE(f->platform.messages()[1].text, changedOnDiskQuestion(documentPath).text);
        QVERIFY(window().document().changed);
        QVERIFY(!copiesIn(folder()).isEmpty());

        f->platform.queueAnswer(MessageAnswer::Ok);
        QTest::keyClick(window().windowHandle(), Qt::Key_S, Qt::ControlModifier);
        QTRY_VERIFY(!window().document().changed);
        QVERIFY(copiesIn(folder()).isEmpty());
    }

    void aSessionThatCannotWaitKeepsACopy()
    {
        startWithPeople();
        useLongIntervals(window());
        clickIntoField(window(), 1);
        typeIntoWindow(window(), QStringLiteral("X"));
        nextRecord(window());
        QVERIFY(copiesIn(folder()).isEmpty());
        auto *manager = qApp->findChild<QSessionManager *>();
        QVERIFY(manager);
        QVERIFY(!manager->allowsInteraction()); // the offscreen session lets nobody ask
        emit qApp->commitDataRequest(*manager);
        QVERIFY(f->platform.messages().empty());
        QCOMPARE(readFileBytes(copyDataFile(window())).value_or(""),
                 dataFileBytes(window().document()));
        QVERIFY(window().document().changed);
    }

    void aSessionThatMayAskAsksAsACloseDoes_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("sessionEnds");
        QTest::addColumn<bool>("saved");
        QTest::newRow("yes") << int(MessageAnswer::Yes) << true << true;
        QTest::newRow("no") << int(MessageAnswer::No) << true << false;
        QTest::newRow("cancel") << int(MessageAnswer::Cancel) << false << false;
    }
    void aSessionThatMayAskAsksAsACloseDoes()
    {
        QFETCH(int, answer);
        QFETCH(bool, sessionEnds);
        QFETCH(bool, saved);
        startWithPeople();
        typeAndWaitForCopy();
        f->platform.queueAnswer(MessageAnswer(answer));
        QCOMPARE(window().endSession(true), sessionEnds);
        QCOMPARE(f->platform.messages().size(), std::size_t(1));
        QCOMPARE(f->platform.messages()[0].text, askToSaveQuestion(window().document()).text);
        QCOMPARE(window().document().changed, !saved);
        // Kept while the session goes on, gone when it ends as a close would.
        QCOMPARE(copiesIn(folder()).isEmpty(), sessionEnds);
    }

    void aProgramThatDoesNotHoldTheDocumentKeepsItsCopyUnderItsOwnName()
    {
        DocumentLock other; // another program holds the document
        QCOMPARE(DocumentLock::acquire(documentPath, LockKind::Session,
                                       std::chrono::milliseconds(0), other),
                 DocumentLock::Result::Taken);
        // The holder's copy, which must stay the holder's.
        Document holders = newDocument();
        QVERIFY(readDocument(holders, documentPath).ok);
        holders.path = documentPath;
        setValue(holders, 1, 1, "the holder's");
        const std::string copies = recoveryFolder(
            qEnvironmentVariable("XDG_STATE_HOME").toStdString(), f->home.path().toStdString());
        const std::string holderCopy =
            writeRecoveryCopy(copies, takeRecoverySnapshot(holders), 500, 1);
        QVERIFY(!holderCopy.empty());

        f->platform.queueAnswer(MessageAnswer::Ok); // open it anyway
        startWithPeople();
        QCOMPARE(f->platform.messages().size(), std::size_t(1));
        typeAndWaitForCopy();
        QCOMPARE(window().recovery().copyBase(),
                 holderCopy + "-p" + std::to_string(QCoreApplication::applicationPid()));
        Document kept = newDocument();
        QVERIFY(readDocument(kept, holderCopy).ok);
        QCOMPARE(std::string(value(kept, 1, 1)), std::string("the holder's"));
    }

    void aRecoveryFolderThatCannotBeWrittenIsToldOnce()
    {
        QVERIFY(writeFileAtomically(joinPath(f->home.path().toStdString(), "state-file"), "x"));
        qputenv("XDG_STATE_HOME", (f->home.path() + "/state-file").toUtf8());
        startWithPeople();
        clickIntoField(window(), 1);
        typeIntoWindow(window(), QStringLiteral("X"));
        QTRY_COMPARE(f->platform.messages().size(), std::size_t(1));
        // The next attempts fail as quietly.
        typeIntoWindow(window(), QStringLiteral("Y"));
        QTest::qWait(800);
        QCOMPARE(f->platform.messages().size(), std::size_t(1));
        QVERIFY2(f->platform.messages()[0].text.starts_with(
                     "Dorvane cannot keep recovery copies of unsaved changes in " +
                     f->home.path().toStdString() + "/state-file/dorvane/recovery: "),
                 f->platform.messages()[0].text.c_str());
        // Work goes on.
        QTest::keyClick(window().windowHandle(), Qt::Key_S, Qt::ControlModifier);
        QTRY_VERIFY(!window().document().changed);
    }

    void aDeclinedCopyIsSetAsideAndTheDocumentOpensAsSaved()
    {
        startWithPeople();
        typeAndWaitForCopy();
        const std::string copyFolder = folder();
        f->window.reset(); // gone without being closed, as after a crash
        QVERIFY(!copiesIn(copyFolder).isEmpty());

        f->platform.queueAnswer(MessageAnswer::No);
        startWithPeople();
        QCOMPARE(f->platform.messages().size(), std::size_t(1));
        QVERIFY(copiesIn(copyFolder).isEmpty());
        QCOMPARE(copiesIn(joinPath(copyFolder, "declined")).size(), 3);
        QCOMPARE(std::string(value(window().document(), 1, 1)), std::string("R1F1"));
        QVERIFY(!window().document().changed);
    }

    void aCleanCloseAndASaveRemoveTheCopy_data()
    {
        QTest::addColumn<bool>("save");
        QTest::newRow("save") << true;
        QTest::newRow("close without saving") << false;
    }
    void aCleanCloseAndASaveRemoveTheCopy()
    {
        QFETCH(bool, save);
        startWithPeople();
        typeAndWaitForCopy();
        if (save) {
            QTest::keyClick(window().windowHandle(), Qt::Key_S, Qt::ControlModifier);
            QTRY_VERIFY(!window().document().changed);
        } else {
            // Closing with unsaved changes asks first; No gives them up, and the copy has to go
            // with them.
            f->platform.queueAnswer(MessageAnswer::No);
            QVERIFY(window().close());
        }
        QVERIFY(copiesIn(folder()).isEmpty());
    }

    void noCopyWhileTheDocumentIsSaved()
    {
        startWithPeople();
        QSignalSpy written(&window().recovery(), &RecoveryController::copyWritten);
        QTest::keyClick(window().windowHandle(), Qt::Key_Right, Qt::ControlModifier);
        // Moving to another record is no edit. The wait of 600 ms is three times the 200 ms pause
        // after which an edit would have been copied.
        QVERIFY(!written.wait(600));
        QVERIFY(copiesIn(folder()).isEmpty());
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    // Without arguments value(1) is an empty string, so the tests run. The child has to branch off
    // here, before the test framework could read its arguments as test names.
    if (arguments.value(1) == QLatin1String(kChildOption))
        return runChild(arguments);
    QTEST_SET_MAIN_SOURCE_PATH
    RecoveryTest test;
    return runQtTest(test, argc, argv);
}

#include "RecoveryTest.moc"
