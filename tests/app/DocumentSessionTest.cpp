/*
 * Runs the new, open and save commands of a DocumentSession against real files in the fixture's
 * program folder, with message boxes and file dialogs answered from queues. Each test sets up
 * files and the shared document, queues the answers, calls the session, then checks the return
 * value, the messages shown, the document in memory and the files read back from disk. Fault
 * objects make chosen system calls fail, and a second DocumentLock plays another program. A
 * command that is refused or fails must leave the open document as it was.
 */
#include "TestMessageFilter.h"
#include "WindowFixture.h"

#include "DocumentSession.h"
#include "common/Charset.h"
#include "document/DocumentFlows.h"
#include "files/DocumentLock.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

using namespace dorvane;
using namespace dorvane::testing;

namespace {

// File errors start with this text; the session adds a blank line and the system's reason, which
// the tests build with strerror.
const std::string kFileError =
    "File Error! Check To Make Sure You Have A Disk In The Specified Drive.";

// Builds the answer of a file dialog that was confirmed. Paths are given without an extension, as
// the session adds .DNF and .DNV itself.
FileDialogResult chosen(const std::string &path, const std::string &description = "Sample",
                        bool queryRecordsOnly = false)
{
    FileDialogResult result;
    result.chosenPath = path;
    result.description = description;
    result.saveQueryRecordsOnly = queryRecordsOnly;
    return result;
}

} // namespace

/// The file commands on a document of their own, without a window.
class DocumentSessionTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<WindowFixture> f;
    // The session works on this very object, so tests change it by assignment and the session sees
    // the new contents without being told.
    Document doc;
    // Built on the document and on the fixture's platform and chooser, so it must go before the
    // fixture does; cleanup() resets it first.
    std::unique_ptr<DocumentSession> session;

    std::string folder() const { return f->programFolder(); }
    std::string at(const std::string &name) const { return joinPath(folder(), name); }

    // Gives the document two fields and three records, and puts the same contents on disk. The
    // changed flag is set after writing, so the document counts as edited although the file
    // matches it. The session's open() is not involved.
    void useNamedDocument(const std::string &name)
    {
        doc = sampleDocument(2, 3);
        doc.path = at(name);
        QVERIFY(writeDocument(doc, doc.path));
        doc.changed = true;
    }

private slots:
    void init()
    {
        f = std::make_unique<WindowFixture>();
        // A blank document has one field and an untitled path, which is how later checks tell it
        // from the two-field sample.
        doc = blankDocument(FontSpec{}, folder());
        session = std::make_unique<DocumentSession>(doc, f->platform, f->chooser, folder());
    }
    void cleanup()
    {
        session.reset();
        f.reset();
    }

    // Whether the document is replaced and whether it is saved are separate outcomes: Yes gives
    // both, No only the first, Cancel neither.
    void askToSaveAnswers_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("replaced");
        QTest::addColumn<bool>("saved");
        QTest::newRow("yes saves then goes on") << int(MessageAnswer::Yes) << true << true;
        QTest::newRow("no goes on without saving") << int(MessageAnswer::No) << true << false;
        QTest::newRow("cancel stops") << int(MessageAnswer::Cancel) << false << false;
    }

    void askToSaveAnswers()
    {
        QFETCH(int, answer);
        QFETCH(bool, replaced);
        QFETCH(bool, saved);
        useNamedDocument("REPORT");
        // Changes record 1, field 1 in memory only; the file still says "R1F1" until something
        // saves it.
        setValue(doc, 1, 1, "edited");
        f->platform.queueAnswer(MessageAnswer(answer));
        QCOMPARE(session->startNew(false), replaced);

        QCOMPARE(f->platform.messages().size(), std::size_t(1));
        const Message &ask = f->platform.messages()[0];
        QCOMPARE(ask.text, std::string("REPORT.DNF Has Not Been Saved Since Last Changed. Save It "
                                       "Now?"));
        QCOMPARE(ask.buttons, MessageButtons::YesNoCancel);
        QCOMPARE(ask.icon, MessageIcon::Question);
        QCOMPARE(ask.defaultButton, 2);
        QCOMPARE(ask.title, std::string(""));
        // The blank document has one field and REPORT has two, so the count shows which of them is
        // open.
        QCOMPARE(fieldCount(doc), replaced ? 1 : 2);
        QCOMPARE(doc.path, replaced ? untitledPath(folder()) : at("REPORT"));

        // Read into a separate document, so that the check sees the file and not what the session
        // holds in memory.
        Document onDisk = newDocument();
        QVERIFY(readDocument(onDisk, at("REPORT")).ok);
        QCOMPARE(std::string(value(onDisk, 1, 1)), saved ? std::string("edited") : "R1F1");
        // The current name was used: no dialog.
        QVERIFY(f->chooser.requests().empty());
    }

    void unchangedDocumentIsNotAsked()
    {
        useNamedDocument("REPORT");
        // useNamedDocument() sets the flag, so it is cleared here; without it New must go ahead
        // with no question.
        doc.changed = false;
        QVERIFY(session->startNew(false));
        QVERIFY(f->platform.messages().empty());
    }

    void yesThenCancelledDialogKeepsUntitledDocument()
    {
        doc.changed = true;
        setValue(doc, 1, 1, "unsaved");
        // Yes leads to a save, and an untitled document needs a name first. No path is queued, so
        // the dialog counts as cancelled, and that must stop New as well.
        f->platform.queueAnswer(MessageAnswer::Yes);
        QVERIFY(!session->startNew(false));
        QCOMPARE(f->chooser.requests().size(), std::size_t(1));
        QCOMPARE(f->chooser.requests()[0].mode, FileDialogMode::SaveDocument);
        QCOMPARE(std::string(value(doc, 1, 1)), std::string("unsaved"));
        QVERIFY(doc.changed);
    }

    void saveOfUntitledAsksForName()
    {
        doc.changed = true;
        f->chooser.queueResult(chosen(at("FIRST"), "My first"));
        // Asks for the current name, but an untitled document has none, so the save dialog opens
        // anyway.
        QVERIFY(session->save(SaveMode::CurrentName));
        QCOMPARE(f->chooser.requests().size(), std::size_t(1));
        QCOMPARE(f->chooser.requests()[0].extension, std::string(".DNF"));
        QCOMPARE(displayName(doc), std::string("FIRST.DNF"));
        QCOMPARE(doc.description, std::string("My first"));
        QVERIFY(!doc.changed);
        // One document is a pair of files, and a save has to write both.
        QVERIFY(existsAndNotEmpty(at("FIRST.DNF")));
        QVERIFY(existsAndNotEmpty(at("FIRST.DNV")));
        QVERIFY(f->platform.messages().empty());
        // Back at zero, each start of the busy state has been matched by an end.
        QCOMPARE(f->platform.busyDepth(), 0);
    }

    void saveAsOverExistingFile_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("saved");
        QTest::newRow("ok overwrites") << int(MessageAnswer::Ok) << true;
        QTest::newRow("cancel keeps the old name") << int(MessageAnswer::Cancel) << false;
    }

    void saveAsOverExistingFile()
    {
        QFETCH(int, answer);
        QFETCH(bool, saved);
        // The file in the way has four fields and the open document two, so the count read back
        // tells whether it was overwritten.
        QVERIFY(writeDocument(sampleDocument(4, 1, "Other"), at("OTHER")));
        useNamedDocument("REPORT");
        f->chooser.queueResult(chosen(at("OTHER")));
        f->platform.queueAnswer(MessageAnswer(answer));
        QCOMPARE(session->save(SaveMode::ChosenName), saved);

        QCOMPARE(f->platform.messages().size(), std::size_t(1));
        const Message &ask = f->platform.messages()[0];
        // The question shows the whole path in capitals, folder included, and without the
        // extension.
        QCOMPARE(ask.text, toUpperCp1252(at("OTHER")) + " already exists.  Overwrite it?");
        QCOMPARE(ask.title, std::string("File Exists"));
        QCOMPARE(ask.buttons, MessageButtons::OkCancel);
        QCOMPARE(ask.defaultButton, 2);
        QCOMPARE(displayName(doc), saved ? std::string("OTHER.DNF") : "REPORT.DNF");
        // A completed save clears the flag and takes the new name; a cancelled one changes
        // neither.
        QCOMPARE(doc.changed, !saved);
        Document onDisk = newDocument();
        QVERIFY(readDocument(onDisk, at("OTHER")).ok);
        QCOMPARE(fieldCount(onDisk), saved ? 2 : 4);
    }

    void saveFailureKeepsDocumentAndOldFiles_data()
    {
        QTest::addColumn<bool>("readOnlyFolder");
        QTest::newRow("folder is a file") << false;
        QTest::newRow("read-only folder") << true;
    }

    void saveFailureKeepsDocumentAndOldFiles()
    {
        QFETCH(bool, readOnlyFolder);
        const std::string target = at("locked");
        std::filesystem::create_directory(target);
        // Written while the folder still allows it: the read-only row must later find this older
        // document undamaged.
        QVERIFY(writeDocument(sampleDocument(4, 1, "Old"), joinPath(target, "REPORT")));
        std::string chosenPath = joinPath(target, "REPORT");
        if (readOnlyFolder) {
            std::filesystem::permissions(target, std::filesystem::perms::owner_read |
                                                     std::filesystem::perms::owner_exec);
            // Some users, root among them, may write in spite of the permission bits. The probe
            // file finds this out, and the row is skipped because the save would not fail.
            if (QFile(QString::fromStdString(joinPath(target, "probe"))).open(QIODevice::WriteOnly))
                QSKIP("this user writes into read-only folders");
        } else {
            QVERIFY(writeFileAtomically(at("plain.txt"), "x"));
            // Uses an ordinary file as if it were a folder, which the system refuses with ENOTDIR;
            // the read-only folder gives EACCES.
            chosenPath = joinPath(at("plain.txt"), "REPORT");
        }
        useNamedDocument("MINE");
        f->chooser.queueResult(chosen(chosenPath));
        // Agrees to overwriting the existing REPORT, so that the read-only row gets as far as the
        // write itself.
        f->platform.queueAnswer(MessageAnswer::Ok);
        QVERIFY(!session->save(SaveMode::ChosenName));
        // Permissions come back ahead of the later checks, since a failing check leaves the test
        // at once.
        std::filesystem::permissions(target, std::filesystem::perms::owner_all);

        // The message names the system's reason, so that the user can act.
        QCOMPARE(f->platform.messageTexts().back(),
                 kFileError + "\n\n" + std::strerror(readOnlyFolder ? EACCES : ENOTDIR));
        QVERIFY(doc.changed);
        QCOMPARE(doc.path, at("MINE"));
        QVERIFY(!doc.query.saveQueryRecordsOnly);
        QCOMPARE(f->platform.busyDepth(), 0);
        Document old = newDocument();
        QVERIFY(readDocument(old, joinPath(target, "REPORT")).ok);
        QCOMPARE(old.description, std::string("Old"));
        // A failed save keeps the changed flag, so leaving still asks.
        f->platform.queueAnswer(MessageAnswer::Cancel);
        QVERIFY(!session->askToSave());
    }

    void queryRecordsOnlyWritesMatchesAndKeepsName()
    {
        useNamedDocument("REPORT");
        doc.query.applied = true;
        // Slot 0 is a filler, as in the record list, so the matches are records 2 and 3.
        doc.query.matches = {0, 2, 3};
        doc.query.position = 1;
        f->chooser.queueResult(chosen(at("MATCHES"), "Sample", true));
        QVERIFY(session->save(SaveMode::ChosenName));

        QCOMPARE(f->platform.messageTexts(),
                 std::vector<std::string>{"Query Records Saved Under Filename: " +
                                          toUpperCp1252(at("MATCHES")) + ".DNF"});
        QCOMPARE(displayName(doc), std::string("REPORT.DNF"));
        // The choice holds for one save only, so that the next ordinary save does not write just
        // the matches.
        QVERIFY(!doc.query.saveQueryRecordsOnly);
        // Only a copy was saved: the open document still has unsaved changes.
        QVERIFY(doc.changed);
        Document copy = newDocument();
        QVERIFY(readDocument(copy, at("MATCHES")).ok);
        // Two matches make two records, and the first in the copy is the original's record 2,
        // hence "R2F1".
        QCOMPARE(recordCount(copy), 2);
        QCOMPARE(std::string(value(copy, 1, 1)), std::string("R2F1"));
    }

    void queryRecordsOnlyOverExistingFileWarns()
    {
        QVERIFY(writeDocument(sampleDocument(1, 1), at("MATCHES")));
        useNamedDocument("REPORT");
        doc.query.applied = true;
        // One real match, record 2, after the filler in slot 0.
        doc.query.matches = {0, 2};
        f->chooser.queueResult(chosen(at("MATCHES"), "Sample", true));
        f->platform.queueAnswer(MessageAnswer::Cancel);
        // An existing file brings a stronger question here than for a full save, and Cancel must
        // also clear the choice of query records.
        QVERIFY(!session->save(SaveMode::ChosenName));
        QCOMPARE(f->platform.messageTexts(),
                 std::vector<std::string>{
                     toUpperCp1252(at("MATCHES")) +
                     " already exists.  WARNING!  Saving only the Query Records in this file "
                     "will destroy its original contents!  If this is not your intention you "
                     "should save the Query Records in a file with a DIFFERENT name!  "
                     "Continue?"});
        QVERIFY(!doc.query.saveQueryRecordsOnly);
    }

    void openReadsDocumentInItsSavedMode()
    {
        Document saved = sampleDocument(3, 5, "Locked one");
        // The lock is stored with the document, so opening the file must bring it back along with
        // the fields and records.
        saved.designLocked = true;
        QVERIFY(writeDocument(saved, at("LOCKED")));
        f->chooser.queuePath(at("LOCKED"));
        QVERIFY(session->open());
        QCOMPARE(f->chooser.requests()[0].mode, FileDialogMode::OpenDocument);
        QVERIFY(doc.designLocked);
        QCOMPARE(recordCount(doc), 5);
        QCOMPARE(doc.description, std::string("Locked one"));
        QCOMPARE(displayName(doc), std::string("LOCKED.DNF"));
        QVERIFY(!doc.changed);
    }

    void cancelledOpenKeepsDocument()
    {
        useNamedDocument("REPORT");
        doc.changed = false;
        // Set in memory only, so a reload from disk by mistake would show as a different
        // description.
        doc.description = "Mine";
        QVERIFY(!session->open());
        QCOMPARE(doc.description, std::string("Mine"));
        QCOMPARE(fieldCount(doc), 2);
    }

    void unreadableDataFileKeepsDocument()
    {
        QVERIFY(writeDocument(sampleDocument(4, 2), at("BROKEN")));
        // Removes one file of the pair: the template can still be read, but the data file gives
        // ENOENT. A count of four fields below would mean the open document was replaced before
        // both parts had been read.
        std::filesystem::remove(at("BROKEN.DNV"));
        useNamedDocument("REPORT");
        doc.changed = false;
        f->chooser.queuePath(at("BROKEN"));
        QVERIFY(!session->open());
        QCOMPARE(f->platform.messageTexts(),
                 std::vector<std::string>{kFileError + "\n\n" + std::strerror(ENOENT)});
        QCOMPARE(fieldCount(doc), 2);
        QCOMPARE(displayName(doc), std::string("REPORT.DNF"));
    }

    void unreadableTemplateKeepsDocument()
    {
        QVERIFY(writeDocument(sampleDocument(4, 2), at("BROKEN")));
        useNamedDocument("REPORT");
        doc.changed = false;
        // A returned errno value makes the system call fail with it, and 0 lets the call through.
        // Only opening BROKEN.DNF fails here, so writing the files and reading others work as
        // usual.
        struct FailTemplateOpen : FileSystemFaults
        {
            int beforeCall(SystemCall call, std::string_view path) override
            {
                return call == SystemCall::Open && path.ends_with("BROKEN.DNF") ? EIO : 0;
            }
            void atCommitStep(CommitStep) override {}
        } faults;
        f->chooser.queuePath(at("BROKEN"));
        {
            // The faults apply only inside this block, so the checks after it run on the ordinary
            // file system.
            ScopedFileSystemFaults scope(faults);
            QVERIFY(!session->open());
        }
        QCOMPARE(f->platform.messageTexts(),
                 std::vector<std::string>{kFileError + "\n\n" + std::strerror(EIO)});
        QCOMPARE(fieldCount(doc), 2);
        QCOMPARE(displayName(doc), std::string("REPORT.DNF"));
    }

    void lockThatCannotBeTakenKeepsDocument()
    {
        QVERIFY(writeDocument(sampleDocument(4, 2), at("LOCKED")));
        useNamedDocument("REPORT");
        doc.changed = false;
        // Fails the opening of lock files alone. Being unable to take a lock is reported as a file
        // error with its reason, unlike a lock held by someone else, which brings a question.
        struct FailLockFiles : FileSystemFaults
        {
            int beforeCall(SystemCall call, std::string_view path) override
            {
                return call == SystemCall::Open &&
                               path.find("dorvane-locks") != std::string_view::npos
                           ? EMFILE
                           : 0;
            }
            void atCommitStep(CommitStep) override {}
        } faults;
        f->chooser.queuePath(at("LOCKED"));
        {
            ScopedFileSystemFaults scope(faults);
            QVERIFY(!session->open());
        }
        QCOMPARE(f->platform.messageTexts(),
                 std::vector<std::string>{kFileError + "\n\n" + std::strerror(EMFILE)});
        QCOMPARE(fieldCount(doc), 2);
        QCOMPARE(displayName(doc), std::string("REPORT.DNF"));
    }

    void foreignCommitRecordIsToldAndLeftAlone()
    {
        QVERIFY(writeDocument(sampleDocument(4, 2), at("SHARED")));
        const std::string record = at(".SHARED.DNF.dvcommit");
        // The unnamed stream closes at the end of this statement, so the bytes are on disk before
        // the document is opened.
        std::ofstream(record) << "junk";
        struct OtherOwner : FileSystemFaults
        {
            int beforeCall(SystemCall, std::string_view) override { return 0; }
            void atCommitStep(CommitStep) override {}
            // Changes the owner in the status result so that the commit record seems to belong to
            // another user; the file itself stays as it is.
            void afterStatus(std::string_view path, struct ::stat &info) override
            {
                if (path.ends_with(".dvcommit"))
                    info.st_uid = ::geteuid() + 1;
            }
        } faults;
        ScopedFileSystemFaults scope(faults);
        f->chooser.queuePath(at("SHARED"));
        // A record of another owner does not stop the opening: the four fields load, one message
        // names the record, and its bytes stay "junk".
        QVERIFY(session->open());
        QCOMPARE(fieldCount(doc), 4);
        const std::vector<std::string> told = f->platform.messageTexts();
        QCOMPARE(told.size(), std::size_t(1));
        QVERIFY2(told.front().starts_with(record + " was left alone"), told.front().c_str());
        QCOMPARE(readFileBytes(record), std::optional<std::string>("junk"));
    }

    void documentInUseAsksBeforeOpening_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("cancel keeps the open document") << int(MessageAnswer::Cancel);
        QTest::newRow("ok opens it anyway") << int(MessageAnswer::Ok);
    }

    void documentInUseAsksBeforeOpening()
    {
        QFETCH(int, answer);
        QVERIFY(writeDocument(sampleDocument(4, 2), at("SHARED")));
        // Stands for another program and keeps the lock until the test returns. The wait of zero
        // milliseconds makes acquire() answer at once.
        DocumentLock other;
        QCOMPARE(DocumentLock::acquire(at("SHARED"), LockKind::Session,
                                       std::chrono::milliseconds(0), other),
                 DocumentLock::Result::Taken);
        f->chooser.queuePath(at("SHARED"));
        f->platform.queueAnswer(MessageAnswer(answer));
        QCOMPARE(session->open(), answer == int(MessageAnswer::Ok));
        QCOMPARE(f->platform.messageTexts().front(),
                 std::string("SHARED.DNF Is In Use By Another Program.  Open It Anyway?"));
        // After Ok the four fields of SHARED are open; after Cancel the blank document with its
        // single field remains.
        QCOMPARE(fieldCount(doc), answer == int(MessageAnswer::Ok) ? 4 : 1);
    }

    void saveOverADocumentInUseAsksFirst()
    {
        QVERIFY(writeDocument(sampleDocument(4, 1, "Theirs"), at("THEIRS")));
        DocumentLock other;
        QCOMPARE(DocumentLock::acquire(at("THEIRS"), LockKind::Session,
                                       std::chrono::milliseconds(0), other),
                 DocumentLock::Result::Taken);
        useNamedDocument("MINE");
        f->chooser.queueResult(chosen(at("THEIRS")));
        // Answers are used in order: the question about the existing file comes first, the one
        // about its use second.
        f->platform.queueAnswer(MessageAnswer::Ok);     // overwrite it
        f->platform.queueAnswer(MessageAnswer::Cancel); // but not while it is in use
        QVERIFY(!session->save(SaveMode::ChosenName));
        QCOMPARE(f->platform.messageTexts().back(),
                 std::string("THEIRS.DNF Is In Use By Another Program.  Save It Anyway?"));
        // Refusing the second question must undo nothing halfway: the document keeps its own name
        // and the other file its contents.
        QCOMPARE(doc.path, at("MINE"));
        Document onDisk = newDocument();
        QVERIFY(readDocument(onDisk, at("THEIRS")).ok);
        QCOMPARE(onDisk.description, std::string("Theirs"));
    }

    void openDocumentIsHeldAgainstOtherPrograms()
    {
        QVERIFY(writeDocument(sampleDocument(3, 1), at("MINE")));
        QVERIFY(session->openWithoutDialog(at("MINE")));
        DocumentLock other;
        // Busy is reported even though both locks belong to one process, which lets a single test
        // play two programs.
        QCOMPARE(DocumentLock::acquire(at("MINE"), LockKind::Session, std::chrono::milliseconds(0),
                                       other),
                 DocumentLock::Result::Busy);
        doc.changed = true;
        QVERIFY(session->save(SaveMode::CurrentName));
        // The session's own lock must not be taken for another program's when it saves under the
        // current name.
        QVERIFY(f->platform.messageTexts().empty());
        // The save above cleared the changed flag, so New goes on without a question and gives up
        // the lock.
        QVERIFY(session->startNew(false));
        QCOMPARE(DocumentLock::acquire(at("MINE"), LockKind::Session, std::chrono::milliseconds(0),
                                       other),
                 DocumentLock::Result::Taken); // New lets go of it
    }

    void filesChangedOnDiskAskBeforeSaving()
    {
        QVERIFY(writeDocument(sampleDocument(3, 1, "Mine"), at("EDITED")));
        QVERIFY(session->openWithoutDialog(at("EDITED")));
        // Another program (one that opened it anyway) saves its own version.
        QVERIFY(writeDocument(sampleDocument(5, 1, "Theirs"), at("EDITED")));
        doc.changed = true;
        f->platform.queueAnswer(MessageAnswer::Cancel);
        // Cancel keeps the other program's version on disk. The refused save leaves the session
        // able to ask again, and Ok then overwrites it.
        QVERIFY(!session->save(SaveMode::CurrentName));
        QCOMPARE(f->platform.messageTexts(),
                 std::vector<std::string>{"EDITED.DNF Has Been Changed By Another Program Since "
                                          "It Was Read.  Overwrite It?"});
        Document onDisk = newDocument();
        QVERIFY(readDocument(onDisk, at("EDITED")).ok);
        QCOMPARE(onDisk.description, std::string("Theirs"));
        f->platform.queueAnswer(MessageAnswer::Ok);
        QVERIFY(session->save(SaveMode::CurrentName));
        QVERIFY(readDocument(onDisk, at("EDITED")).ok);
        QCOMPARE(onDisk.description, std::string("Mine"));
    }

    void recordsBeyondTheLimitAreToldAndAskedAbout()
    {
        Document big = sampleDocument(1, 1);
        // Slot 0 is not a record, so kMaxRecords + 6 entries hold kMaxRecords + 5 records, five
        // more than can be loaded.
        big.records.assign(static_cast<std::size_t>(kMaxRecords) + 6, emptyRecord(1));
        QVERIFY(writeDocument(big, at("BIG")));
        QVERIFY(session->openWithoutDialog(at("BIG")));
        QCOMPARE(f->platform.messageTexts(),
                 std::vector<std::string>{recordsDroppedMessage(5).text});
        QCOMPARE(recordCount(doc), kMaxRecords);
        doc.changed = true;
        f->platform.queueAnswer(MessageAnswer::Cancel);
        // The document in memory lacks those five records, so saving under the same name would
        // remove them from the file; the session therefore asks first.
        QVERIFY(!session->save(SaveMode::CurrentName));
        QCOMPARE(f->platform.messageTexts().back(), saveDropsRecordsQuestion(5).text);
        Document onDisk = newDocument();
        QCOMPARE(readDocument(onDisk, at("BIG")).droppedRecords, 5); // the file keeps them
    }

    void saveWritesTheFilesUnderTheirOwnNames()
    {
        QVERIFY(writeDocument(sampleDocument(2, 1, "Old"), at("letter")));
        // Puts the extensions in small letters, so that the files differ from the chosen LETTER in
        // both name and extension.
        QDir(QString::fromStdString(folder())).rename("letter.DNF", "letter.dnf");
        QDir(QString::fromStdString(folder())).rename("letter.DNV", "letter.dnv");
        useNamedDocument("REPORT");
        f->chooser.queueResult(chosen(at("LETTER")));
        f->platform.queueAnswer(MessageAnswer::Ok);
        QVERIFY(session->save(SaveMode::ChosenName));
        QCOMPARE(f->platform.messageTexts().front(),
                 toUpperCp1252(at("LETTER")) + " already exists.  Overwrite it?");
        // The save must go to the existing files, found without regard to case, and not create a
        // second pair in capitals beside them.
        QVERIFY(!QFile::exists(QString::fromStdString(at("LETTER.DNF"))));
        QVERIFY(!QFile::exists(QString::fromStdString(at("LETTER.DNV"))));
        Document onDisk = newDocument();
        QVERIFY(readDocument(onDisk, at("letter")).ok);
        QCOMPARE(onDisk.description, std::string("Sample"));
    }

    void captionShowsTheNameAsTheFileSystemHasIt()
    {
        // The literal is split after \xA9 because the following "e" is a hexadecimal digit and
        // would be read as part of the escape.
        doc.path = "/home/ann/Mes donn\xC3\xA9"
                   "es/Fichier \xC3\xA9t\xC3\xA9";
        // Only the last part of the path appears, with accented letters put in capitals too: é
        // becomes É.
        QCOMPARE(DocumentSession::caption(doc),
                 QString::fromUtf8("Dorvane: FICHIER \xC3\x89T\xC3\x89.DNF"));
        // Only the slash separates folders here, so a backslash is part of the file name and stays
        // in the caption.
        doc.path = "/data/my\\doc";
        QCOMPARE(DocumentSession::caption(doc), QStringLiteral("Dorvane: MY\\DOC.DNF"));
    }

    void newStartsInTheUntitledFolder()
    {
        // The folder is not created by the test: New only builds the untitled path from it.
        session->setUntitledFolder(at("home"));
        QVERIFY(session->startNew(false));
        QCOMPARE(doc.path, joinPath(at("home"), "UNTITLED"));
    }

    void newUsingCurrentTemplateKeepsFields()
    {
        doc = sampleDocument(12, 7);
        doc.path = at("TWELVE");
        doc.designLocked = true;
        doc.fields[2].choices = {"a", "b"};
        // With true, fields, choices and prompts stay, while the seven records shrink to one empty
        // record and the path becomes untitled.
        QVERIFY(session->startNew(true));
        QCOMPARE(fieldCount(doc), 12);
        QCOMPARE(recordCount(doc), 1);
        QCOMPARE(doc.records[1], emptyRecord(12));
        // Slot 0 has to fit the template as well, with room for all twelve fields.
        QCOMPARE(doc.records[0], emptyRecord(12));
        QCOMPARE(doc.fields[2].choices, (std::vector<std::string>{"a", "b"}));
        QCOMPARE(doc.prompts[5].text, std::string("Prompt 5"));
        // A locked design must not carry over, or the new document could not be changed in design
        // mode.
        QVERIFY(!doc.designLocked);
        QVERIFY(!doc.changed);
        QCOMPARE(doc.path, untitledPath(folder()));
        QCOMPARE(f->platform.messageTexts(),
                 std::vector<std::string>{"New Dorvane has been created."});
        QCOMPARE(f->platform.messages()[0].title, std::string("Dorvane"));
    }

    void newEmptiesClipboard()
    {
        useNamedDocument("REPORT");
        // Cleared so that no save question comes up, since no answer is queued for one.
        doc.changed = false;
        f->platform.setClipboardText("Dor\xF0");
        QVERIFY(session->startNew(false));
        QCOMPARE(f->platform.clipboardText(), std::string());
        QCOMPARE(fieldCount(doc), 1);
        QCOMPARE(recordCount(doc), 1);
    }
};

DORVANE_QTEST_MAIN(DocumentSessionTest)
#include "DocumentSessionTest.moc"
