/*
 * Checks recovery copies with a program that is really killed. The test executable plays two
 * parts: started normally it runs the tests, and started with the child option it opens a
 * document, types and waits to be killed. The two processes share the program folder; the child
 * passes over the expected data in a file and reports on standard output when that file can be
 * read. The other tests stay in one process and watch the recovery folder while a document is
 * edited, saved, closed or dropped.
 */
#include "TestMessageFilter.h"
#include "WindowFixture.h"

#include "PageView.h"
#include "RecordView.h"
#include "RecoveryController.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QSignalSpy>

#include <cstdio>
#include <memory>

using namespace dorvane;
using namespace dorvane::testing;

namespace {

// First argument that turns the test executable into the child; main compares it before any test
// is set up.
constexpr const char *kChildOption = "--recovery-child";

/// Short intervals, so that a copy follows a fifth of a second after the last key.
void useShortIntervals(MainWindow &window)
{
    window.recovery().setIntervals({200, 2000}, 50);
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

/// The program of the child: opens the document, types into two records, waits until the
/// recovery copy holds every key and reports the records it holds; then it runs until killed.
int runChild(const QStringList &arguments)
{
    // Position 0 is the program and 1 the child option; the folder, the document and the file for
    // the expected data follow in the order the parent passes them.
    const QString programFolder = arguments.value(2);
    const QString document = arguments.value(3);
    const QString expectedFile = arguments.value(4);
    ScriptedPlatform platform;
    ScriptedFileChooser chooser;
    MainWindow window(platform, chooser,
                      StartupOptions{programFolder.toStdString(), document.toStdString()});
    useShortIntervals(window);
    window.show();
    window.activateWindow();
    // The failures in this function have exit codes of their own (2, 3 and 4), which the parent
    // shows when READY does not arrive.
    if (!QTest::qWaitForWindowActive(&window))
        return 2;
    clickIntoField(window, 1);
    typeIntoWindow(window, QStringLiteral(" typed"));
    nextRecord(window);
    clickIntoField(window, 1);
    typeIntoWindow(window, QStringLiteral("Second"));
    nextRecord(window); // leaves the field, as the user moving on does
    const std::string expected = dataFileBytes(window.document());
    const std::string copy =
        joinPath(window.recovery().folder(), recoveryCopyName(window.document().path) + ".DNV");
    // Waiting runs the event loop, which the recovery timers need in order to write at all. The
    // comparison is with the full data, because an earlier copy may hold just some of the keys.
    if (!QTest::qWaitFor([&] { return readFileBytes(copy) == expected; }, 20000))
        return 3;
    // Has to be written before READY is printed, since the parent kills the child and reads this
    // file as soon as it sees that word.
    if (!writeFileAtomically(expectedFile.toStdString(), expected))
        return 4;
    std::fputs("READY\n", stdout);
    // Output to a pipe is buffered; without the flush the parent would go on waiting for a word
    // already printed.
    std::fflush(stdout);
    return QApplication::exec();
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

    void killedProgramIsRecoveredWithEveryRecord()
    {
        const QString expectedFile = QString::fromStdString(f->inProgramFolder("expected.dnv"));
        QProcess child;
        // Errors of the child appear in the test's own output, while its standard output stays a
        // separate channel to be searched for READY.
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
                    {kChildOption, QString::fromStdString(f->programFolder()),
                     QString::fromStdString(documentPath + ".DNF"), expectedFile});
        QVERIFY(child.waitForStarted());
        QString output;
        // The word may arrive in pieces, so the output is collected. The loop also ends if the
        // child exits by itself, and the check below then reports its exit code.
        while (!output.contains(QLatin1String("READY")) && child.state() == QProcess::Running) {
            child.waitForReadyRead(30000);
            output += QString::fromLatin1(child.readAllStandardOutput());
        }
        QVERIFY2(output.contains(QLatin1String("READY")),
                 qPrintable(QStringLiteral("child ended with %1").arg(child.exitCode())));
        child.kill();
        QVERIFY(child.waitForFinished());
        // Confirms that the child was ended from outside; a normal exit might have removed the
        // copy that the rest of the test relies on.
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        const auto expected = readFileBytes(expectedFile.toStdString());
        QVERIFY(expected);
        // Read before the restart, to prove later that recovering changes the document in memory
        // but not its file.
        const auto onDisk = readFileBytes(documentPath + ".DNV");

        f->platform.queueAnswer(MessageAnswer::Yes);
        startWithPeople();
        QCOMPARE(f->platform.messages().size(), std::size_t(1));
        const Message asked = f->platform.messages().front();
        QVERIFY2(asked.text.starts_with("Dorvane was not closed normally. Unsaved changes to "
                                        "PEOPLE.DNF in " +
                                        f->programFolder() + " were kept at "),
                 asked.text.c_str());
        QCOMPARE(asked.buttons, MessageButtons::YesNo);

        const Document &doc = window().document();
        // Compares the complete data, so a loss in any record shows. The two values below are the
        // edited ones: one extended and left, the other typed in a second record.
        QCOMPARE(dataFileBytes(doc), *expected);
        QCOMPARE(std::string(value(doc, 1, 1)), std::string("R1F1 typed"));
        QCOMPARE(std::string(value(doc, 2, 1)), std::string("R2F1Second"));
        // The recovered work counts as unsaved and keeps the original path, so an ordinary save
        // puts it where it belongs.
        QVERIFY(doc.changed);
        QCOMPARE(doc.path, documentPath);
        QCOMPARE(window().windowTitle(), QStringLiteral("Dorvane: PEOPLE.DNF"));
        QCOMPARE(window().pageView().fieldBox(1)->text(), QStringLiteral("R1F1 typed"));
        QVERIFY(readFileBytes(documentPath + ".DNV") == onDisk); // the document itself untouched

        // Saving the recovered work makes the copy needless.
        QTest::keyClick(window().windowHandle(), Qt::Key_S, Qt::ControlModifier);
        f->platform.queueAnswer(MessageAnswer::Ok); // overwrite question, when asked
        QTRY_VERIFY(!window().document().changed);
        QVERIFY(copiesIn(folder()).isEmpty());
        Document back = newDocument();
        QVERIFY(readDocument(back, documentPath).ok);
        QCOMPARE(std::string(value(back, 2, 1)), std::string("R2F1Second"));
    }

    void discardedCopyIsRemovedAndTheDocumentOpensAsSaved()
    {
        startWithPeople();
        typeAndWaitForCopy();
        // Copied now because folder() asks the window, which is gone after the next line.
        const std::string copyFolder = folder();
        f->window.reset(); // gone without being closed, as after a crash
        QVERIFY(!copiesIn(copyFolder).isEmpty());

        f->platform.queueAnswer(MessageAnswer::No);
        startWithPeople();
        QCOMPARE(f->platform.messages().size(), std::size_t(1));
        QVERIFY(copiesIn(copyFolder).isEmpty());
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
