// Saving and opening a document through failing system calls, kills at every step of a save,
// other processes, letter case, links and file modes.
#include "common/Charset.h"
#include "document/DocumentFile.h"
#include "fields/AddField.h"
#include "files/DocumentLock.h"
#include "files/FileCommit.h"
#include "files/FileSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace dorvane;
namespace fs = std::filesystem;

namespace {

// A document whose template and data both tell which version it is.
Document version(const std::string &name, int fields)
{
    // A new document already has one field, so the loop below starts at 2 and passes the number of
    // the last field so far. With fields = 3 it calls addField for 1 and then 2, and the document
    // ends with three fields.
    Document doc = newDocument();
    doc.description = name;
    for (int i = 2; i <= fields; ++i)
        addField(doc, i - 1);
    // Fields and prompts are numbered from 1, so entry 0 of prompts is left alone. Each text
    // carries the version's name, which makes the template bytes of two versions differ.
    for (int i = 1; i <= fields; ++i) {
        field(doc, i).name = name + std::to_string(i);
        doc.prompts[static_cast<std::size_t>(i)].text = name + " prompt " + std::to_string(i);
    }
    // The record is empty and carries nothing of the name. Tests that compare two versions
    // therefore give them different field counts, so that the records differ as well.
    doc.records.push_back(emptyRecord(fields));
    return doc;
}

// Holds both files of a document as raw bytes. Because the two are compared together, the template
// of one version beside the data of another equals neither version's pair, which is how the tests
// recognise a mix.
struct Pair
{
    std::string templ;
    std::string data;
    bool operator==(const Pair &) const = default;
};

// Builds the expected pair in memory without touching the disk, so it can be called while faults
// are installed and does not depend on the save under test.
Pair bytesOf(const Document &doc)
{
    return {templateFileBytes(doc), dataFileBytes(doc)};
}

/// Fails the k-th system call (counting from 1) with an error, once; counts every call.
class FailNthCall : public FileSystemFaults
{
public:
    // An nth of 0 matches no call, because the count is raised before it is compared. The object
    // then only counts, which is how callsOf uses it.
    FailNthCall(int nth, int error)
        : m_nth(nth)
        , m_error(error)
    {
    }
    // The hook runs before each system call: a returned error number makes that call fail, and 0
    // lets it go ahead.
    int beforeCall(SystemCall call, std::string_view) override
    {
        // Counting comes before the comparison, so the first call is number 1. The test for
        // equality makes the failure happen once, and the calls an operation makes afterwards to
        // clean up go through again.
        ++calls;
        if (calls == m_nth) {
            failed = call;
            return m_error;
        }
        return 0;
    }
    void atCommitStep(CommitStep) override {}

    int calls = 0;
    std::optional<SystemCall> failed;

private:
    int m_nth;
    int m_error;
};

/// Fails every call of one kind after it let the first few through.
class FailCallsOfKind : public FileSystemFaults
{
public:
    // The pass argument is the number of calls of this kind that still succeed. With 0 the very
    // first one fails.
    FailCallsOfKind(SystemCall kind, int pass, int error)
        : m_kind(kind)
        , m_pass(pass)
        , m_error(error)
    {
    }
    int beforeCall(SystemCall call, std::string_view) override
    {
        // Calls of other kinds go through uncounted, so pass refers to this kind alone, whatever
        // happens in between.
        if (call != m_kind)
            return 0;
        // With m_pass = 1 the first call gives 1 > 1, which is false, and succeeds; the second
        // gives 2 > 1 and fails, and so do all later ones. A retry therefore fails too, unlike
        // with FailNthCall.
        return ++m_seen > m_pass ? m_error : 0;
    }
    void atCommitStep(CommitStep) override {}

private:
    SystemCall m_kind;
    int m_pass;
    int m_error;
    int m_seen = 0;
};

/// Kills the process at the n-th commit step or before the n-th system call.
class KillAt : public FileSystemFaults
{
public:
    // Chooses which of the two hooks counts. One class serves both, so the same parameterized test
    // can kill at commit steps or at system calls.
    enum class At { Step, Call };
    KillAt(At at, int nth)
        : m_at(at)
        , m_nth(nth)
    {
    }
    // SIGKILL cannot be caught or ignored, so no destructor and no cleanup code of the save runs.
    // What is on disk at that moment is what the next open has to deal with.
    int beforeCall(SystemCall, std::string_view) override
    {
        // The mode is tested first, and the short circuit keeps m_count still in the other mode.
        // Steps and calls are thus not added together.
        if (m_at == At::Call && ++m_count == m_nth)
            ::raise(SIGKILL);
        return 0;
    }
    void atCommitStep(CommitStep) override
    {
        if (m_at == At::Step && ++m_count == m_nth)
            ::raise(SIGKILL);
    }

private:
    At m_at;
    int m_nth;
    int m_count = 0;
};

// The error each kind of call fails with in the table: what the system reports there.
int errorFor(SystemCall call)
{
    // The switch has no default, so a compiler that checks switches over enums can point out a
    // kind added later without an error of its own.
    switch (call) {
    case SystemCall::Open: return EMFILE;
    case SystemCall::Read: return EIO;
    case SystemCall::Write: return ENOSPC;
    case SystemCall::Sync: return EIO;
    case SystemCall::Close: return EIO;
    // EXDEV is what a rename between two file systems reports.
    case SystemCall::Rename: return EXDEV;
    case SystemCall::Unlink: return EIO;
    case SystemCall::Status: return EACCES;
    case SystemCall::Chmod: return EPERM;
    case SystemCall::List: return EIO;
    case SystemCall::Lock: return ENOLCK;
    case SystemCall::Access: return EROFS;
    case SystemCall::ChangeFolder: return ENOENT;
    case SystemCall::MakeFolder: return EROFS;
    case SystemCall::WorkingFolder: return ENOENT;
    case SystemCall::ReadLink: return EIO;
    }
    // Reached for a value outside the cases. It has to be nonzero, because a hook that returns 0
    // lets the call succeed and the test would inject nothing.
    return EIO;
}

// Gives each test an empty folder of its own, and helpers that look at the folder directly,
// without going through the code under test where that is possible.
class DocumentSave : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
        // One folder per process (the same test may run in another build at the same time),
        // beside the others rather than below a folder of the test suite.
        std::string name = info->name();
        // The name of a parameterized test contains a slash, as in
        // "ResolveBothFilesTogether/Exact". Left in, it would turn the last part into a folder
        // inside another one.
        std::replace(name.begin(), name.end(), '/', '-');
        m_folder =
            fs::temp_directory_path() / ("dorvane-save-" + std::to_string(::getpid()) + "-" + name);
        // A process number can come round again, so a folder of the same name may be left from an
        // earlier run. It is cleared before the tests count on an empty one.
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    void TearDown() override
    {
        // The overload with an error code does not throw, so a folder that cannot be removed does
        // not turn a finished test into a failure.
        std::error_code ec;
        fs::remove_all(m_folder, ec);
    }

    // Takes a file name as well as a document's base name: at("DOC") is what a save or an open is
    // given, at("DOC.DNF") is one file of the pair.
    std::string at(const std::string &name) const { return (m_folder / name).string(); }

    // The iterator also returns names that begin with a dot, so hidden temporary files show up
    // here. It does not descend into subfolders, and the set makes the order of the entries
    // irrelevant.
    std::set<std::string> namesIn(const fs::path &folder) const
    {
        std::set<std::string> names;
        for (const auto &entry : fs::directory_iterator(folder))
            names.insert(entry.path().filename().string());
        return names;
    }

    // The pair on disk as the next open sees it (which completes a stopped commit).
    Pair onDisk(const std::string &doc)
    {
        // The open has to come before the bytes are read, since it finishes or clears away a
        // stopped save. Tests that want to see the folder as the save left it must look before
        // calling this.
        Document read = newDocument();
        // EXPECT is used because the ASSERT macros return without a value and cannot stand in a
        // function that returns one.
        EXPECT_TRUE(readDocument(read, at(doc)).ok);
        return {readFileBytes(at(doc + ".DNF")).value_or("<none>"),
                readFileBytes(at(doc + ".DNV")).value_or("<none>")};
    }

    fs::path m_folder;
};

// Counts the system calls of an operation.
template<typename Operation>
int callsOf(Operation operation)
{
    // The count depends on the state the operation starts from. Callers that inject by number
    // should count over the same kind of starting state.
    FailNthCall counter(0, 0);
    ScopedFileSystemFaults scope(counter);
    operation();
    return counter.calls;
}

// Counts the calls of one undisturbed save, then repeats that save once for each of them with that
// call failing. Each round checks the result reported, the pair found, the names in the folder and
// that saving still works.
TEST_F(DocumentSave, EveryFailingCallOfASaveLeavesOnePairAndReportsIt)
{
    const Document oldDoc = version("Old", 3);
    const Document newDoc = version("New", 2);
    ASSERT_TRUE(writeDocument(oldDoc, at("DOC")));
    // The counted save replaces an existing pair, just as the saves in the loop do, so the numbers
    // 1 to calls fit them.
    const int calls = callsOf([&] { ASSERT_TRUE(writeDocument(newDoc, at("DOC"))); });
    // Guards the loop: if the hook were not reached, calls would be 0 and the test would pass
    // without checking anything.
    ASSERT_GT(calls, 10);
    for (int k = 1; k <= calls; ++k) {
        // Which call is the k-th of this save, so that it fails with the error it would give.
        ASSERT_TRUE(writeDocument(oldDoc, at("DOC")));
        // Lets a whole save through and only notes the kind of its k-th call. This works because
        // the same save from the same starting pair makes its calls in the same order.
        struct KindOfCall : FileSystemFaults
        {
            int nth = 0;
            int seen = 0;
            SystemCall kind = SystemCall::Open;
            int beforeCall(SystemCall call, std::string_view) override
            {
                if (++seen == nth)
                    kind = call;
                return 0;
            }
            void atCommitStep(CommitStep) override {}
        } find;
        find.nth = k;
        {
            ScopedFileSystemFaults scope(find);
            ASSERT_TRUE(writeDocument(newDoc, at("DOC")));
        }
        SCOPED_TRACE("failing call " + std::to_string(k) + " (kind " +
                     std::to_string(static_cast<int>(find.kind)) + ")");
        // The probing save has left the new pair on disk, so the old one is written back before
        // the save that fails.
        ASSERT_TRUE(writeDocument(oldDoc, at("DOC")));
        FailNthCall inject(k, errorFor(find.kind));
        FileStatus status;
        {
            // The inner block ends the injection before the checks, so that the opens and saves
            // made by the checks do not run into it.
            ScopedFileSystemFaults scope(inject);
            status = writeDocument(newDoc, at("DOC"));
        }
        const Pair found = onDisk("DOC");
        // A failed call does not have to fail the save. When success is reported, though, nothing
        // but the new pair will do.
        if (status) {
            EXPECT_EQ(found, bytesOf(newDoc)) << "a save reported done wrote the new pair";
        } else {
            // A call that fails late can leave a save that the next open completes, so the new
            // pair is allowed here although an error was reported.
            EXPECT_TRUE(found == bytesOf(oldDoc) || found == bytesOf(newDoc))
                << "the old pair or the new pair, never a mix";
            EXPECT_NE(status.error, 0);
        }
        // This comes after onDisk, whose open clears away what a stopped save left behind.
        EXPECT_EQ(namesIn(m_folder), (std::set<std::string>{"DOC.DNF", "DOC.DNV"}))
            << "no temporary file or commit record is left";
        ASSERT_TRUE(writeDocument(newDoc, at("DOC"))) << "a later save works";
        EXPECT_EQ(onDisk("DOC"), bytesOf(newDoc));
    }
}

// The same method for opening: each call of a clean open fails in turn, with three different
// errors. The open must either fail and leave the caller's document alone, or deliver the full
// content.
TEST_F(DocumentSave, EveryFailingCallOfAnOpenFailsItOrReadsTheWholeDocument)
{
    const Document doc = version("Kept", 3);
    ASSERT_TRUE(writeDocument(doc, at("DOC")));
    const int calls = callsOf([&] {
        Document read = newDocument();
        ASSERT_TRUE(readDocument(read, at("DOC")).ok);
    });
    for (int k = 1; k <= calls; ++k) {
        // None of the three errors says that a file is missing. That matters because a template
        // that does not exist is accepted as a new one, while these must not be mistaken for it.
        for (const int error : {EACCES, EIO, EMFILE}) {
            SCOPED_TRACE("failing call " + std::to_string(k) + " with " + std::to_string(error));
            Document read = newDocument();
            // Marks the document the caller had before, so a failing open that changed it would be
            // noticed below.
            read.description = "open before";
            FailNthCall faults(k, error);
            ReadResult result;
            {
                ScopedFileSystemFaults scope(faults);
                result = readDocument(read, at("DOC"));
            }
            if (result.ok) {
                EXPECT_EQ(bytesOf(read), bytesOf(doc)) << "what opens is the document itself";
            } else {
                EXPECT_EQ(read.description, "open before");
                EXPECT_NE(result.status.error, 0);
            }
        }
    }
}

TEST_F(DocumentSave, UnreadableTemplateFailsTheOpen)
{
    ASSERT_TRUE(writeDocument(version("Real", 4), at("DOC")));
    for (const int error : {EACCES, EIO, EMFILE}) {
        struct FailTemplateOpen : FileSystemFaults
        {
            int error;
            int beforeCall(SystemCall call, std::string_view path) override
            {
                // Only the template's open fails; "DOC.DNV" does not match the ending and goes
                // through. The path arrives with its folder, hence the comparison of the end.
                return call == SystemCall::Open && path.ends_with("DOC.DNF") ? error : 0;
            }
            void atCommitStep(CommitStep) override {}
        } faults;
        faults.error = error;
        Document read = newDocument();
        ReadResult result;
        {
            ScopedFileSystemFaults scope(faults);
            result = readDocument(read, at("DOC"));
        }
        EXPECT_FALSE(result.ok) << "a template that cannot be read is not replaced by a blank one";
        EXPECT_EQ(result.status.error, error);
        // Still the single field of a new document and not the four in the file: the failed open
        // has changed nothing.
        EXPECT_EQ(fieldCount(read), 1);
    }
    // A template that is not there at all reads as a new one.
    fs::remove(at("DOC.DNF"));
    Document read = newDocument();
    EXPECT_TRUE(readDocument(read, at("DOC")).ok);
    // With the template gone, the four fields can come only from the data file that is left.
    EXPECT_EQ(fieldCount(read), 4);
}

// One rename succeeds and the rest fail, which stops the save in the middle of its exchange of
// files. Both names must still exist then, and the save must be one that can be completed.
TEST_F(DocumentSave, FailingRenamesNeverRemoveTheTemplate)
{
    const Document oldDoc = version("Old", 3);
    const Document newDoc = version("New", 2);
    ASSERT_TRUE(writeDocument(oldDoc, at("DOC")));
    FileStatus status;
    {
        // The first rename goes through, every later one fails (a file system without links,
        // a network share that went away).
        FailCallsOfKind faults(SystemCall::Rename, 1, EIO);
        ScopedFileSystemFaults scope(faults);
        status = writeDocument(newDoc, at("DOC"));
    }
    EXPECT_FALSE(status);
    // Both checks stand before onDisk, because its open completes the save and would hide a file
    // that was missing in between.
    EXPECT_TRUE(fs::exists(at("DOC.DNF")));
    EXPECT_TRUE(fs::exists(at("DOC.DNV")));
    // The commit record names the new data file: the next open completes the save.
    EXPECT_EQ(onDisk("DOC"), bytesOf(newDoc));
    EXPECT_EQ(namesIn(m_folder), (std::set<std::string>{"DOC.DNF", "DOC.DNV"}));
}

// Four flushes succeed and the fifth, the first one after the renames, fails. The save reports the
// error although the new pair is already in place.
TEST_F(DocumentSave, FolderThatCannotBeFlushedAfterTheRenamesIsReported)
{
    const Document newDoc = version("New", 2);
    ASSERT_TRUE(writeDocument(version("Old", 3), at("DOC")));
    // Two temporary files, the record and its folder are flushed before the renames.
    FailCallsOfKind faults(SystemCall::Sync, 4, EIO);
    FileStatus status;
    {
        ScopedFileSystemFaults scope(faults);
        status = writeDocument(newDoc, at("DOC"));
    }
    EXPECT_EQ(status.error, EIO) << "the renames may not last: the user is told";
    EXPECT_EQ(onDisk("DOC"), bytesOf(newDoc));
}

TEST_F(DocumentSave, ReadOnlyFolderReadsAStoppedCommitWhereItIs)
{
    const Document newDoc = version("New", 2);
    ASSERT_TRUE(writeDocument(version("Old", 3), at("DOC")));
    {
        // Letting one rename through leaves a commit that an open would normally complete by
        // renaming the rest.
        FailCallsOfKind faults(SystemCall::Rename, 1, EIO);
        ScopedFileSystemFaults scope(faults);
        ASSERT_FALSE(writeDocument(newDoc, at("DOC")));
    }
    Document read = newDocument();
    {
        // With 0 let through, every rename fails as on a read-only file system. The open cannot
        // complete the commit and has to read the new files under the names they have now.
        FailCallsOfKind faults(SystemCall::Rename, 0, EROFS);
        ScopedFileSystemFaults scope(faults);
        ASSERT_TRUE(readDocument(read, at("DOC")).ok);
    }
    // Compares the document that was read. Calling onDisk would open once more without the fault,
    // complete the commit and so test something else.
    EXPECT_EQ(bytesOf(read), bytesOf(newDoc)) << "the new template with the new data";
}

// A child process saves and is killed at one point; the next open finds one whole pair.
class DocumentSaveKilled : public DocumentSave, public ::testing::WithParamInterface<KillAt::At>
{
};

// Runs once for each mode of KillAt. Every round saves the old pair, lets a child process die at
// point n while saving the new one, and then opens the document in the parent.
TEST_P(DocumentSaveKilled, NextOpenFindsTheOldPairOrTheNewOne)
{
    const Document oldDoc = version("Old", 3);
    const Document newDoc = version("New", 2);
    // Steps use a fixed number, calls are counted. Each point has to lie within the save: past its
    // end the child would exit normally, and the WIFSIGNALED check would fail.
    const int points = GetParam() == KillAt::At::Step
                           ? 6
                           : callsOf([&] { ASSERT_TRUE(writeDocument(newDoc, at("COUNT"))); });
    bool sawNew = false;
    bool sawOld = false;
    for (int n = 1; n <= points; ++n) {
        SCOPED_TRACE("killed at " + std::to_string(n));
        // Starts every round from an empty folder, so that nothing left by the previous kill, or
        // by the counting save, can influence this one.
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        ASSERT_TRUE(writeDocument(oldDoc, at("DOC")));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The fault is installed after the fork and so affects the child alone. The child leaves
        // through _exit, which skips the exit handlers and buffered output it has copied from the
        // test process.
        if (child == 0) {
            KillAt kill(GetParam(), n);
            ScopedFileSystemFaults scope(kill);
            writeDocument(newDoc, at("DOC"));
            ::_exit(0);
        }
        int how = 0;
        ASSERT_EQ(::waitpid(child, &how, 0), child);
        // Tells death by a signal from a normal exit, which would mean that point n was not
        // reached.
        ASSERT_TRUE(WIFSIGNALED(how)) << "the child was killed";
        const Pair found = onDisk("DOC");
        EXPECT_TRUE(found == bytesOf(oldDoc) || found == bytesOf(newDoc))
            << "never the new template with the old data";
        // Gathered over all rounds. Seeing both outcomes shows that the kills fell on both sides
        // of the point from which a save is completed; a save that changed nothing would otherwise
        // pass.
        sawNew = sawNew || found == bytesOf(newDoc);
        sawOld = sawOld || found == bytesOf(oldDoc);
        EXPECT_EQ(namesIn(m_folder), (std::set<std::string>{"DOC.DNF", "DOC.DNV"}))
            << "the next open removes what the killed save left";
    }
    EXPECT_TRUE(sawOld);
    EXPECT_TRUE(sawNew) << "a save killed after its first rename is completed";
}

// The generator gives readable test names, which may contain only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Points, DocumentSaveKilled,
                         ::testing::Values(KillAt::At::Step, KillAt::At::Call),
                         [](const auto &info) {
                             return info.param == KillAt::At::Step ? std::string("AtEveryStep")
                                                                   : std::string("AtEveryCall");
                         });

// Opening clears the leftovers, no save is needed. The four extra files cover both files of the
// pair, a hidden name without the ".dvtmp-" part and a temporary file of another document; the
// last two must survive.
TEST_F(DocumentSave, StaleTemporaryFilesOfTheDocumentAreRemoved)
{
    ASSERT_TRUE(writeDocument(version("Old", 2), at("DOC")));
    std::ofstream(at(".DOC.DNF.dvtmp-abc123")) << "left by a killed save";
    std::ofstream(at(".DOC.DNV.dvtmp-XYZ789")) << "left by a killed save";
    std::ofstream(at(".DOC.DNF.backup")) << "the user's own";
    std::ofstream(at(".OTHER.DNF.dvtmp-abc123")) << "another document's";
    Document read = newDocument();
    ASSERT_TRUE(readDocument(read, at("DOC")).ok);
    EXPECT_EQ(namesIn(m_folder), (std::set<std::string>{"DOC.DNF", "DOC.DNV", ".DOC.DNF.backup",
                                                        ".OTHER.DNF.dvtmp-abc123"}));
}

// Takes the locks of one document from several objects within one process, so the lock has to keep
// out a second holder there too.
TEST_F(DocumentSave, CommitLockKeepsAnotherSaveOut)
{
    ASSERT_TRUE(writeDocument(version("Old", 2), at("DOC")));
    DocumentLock held;
    ASSERT_EQ(
        DocumentLock::acquire(at("doc"), LockKind::Commit, std::chrono::milliseconds(0), held),
        DocumentLock::Result::Taken)
        << "the lock ignores letter case";
    // This attempt waits up to 50 ms and still finds the lock busy. The same object is used again
    // after the release below, so a refused acquire must leave it usable.
    DocumentLock second;
    EXPECT_EQ(
        DocumentLock::acquire(at("DOC"), LockKind::Commit, std::chrono::milliseconds(50), second),
        DocumentLock::Result::Busy);
    DocumentLock session;
    EXPECT_EQ(
        DocumentLock::acquire(at("DOC"), LockKind::Session, std::chrono::milliseconds(0), session),
        DocumentLock::Result::Taken)
        << "the session lock is a lock of its own";
    held.release();
    EXPECT_EQ(
        DocumentLock::acquire(at("DOC"), LockKind::Commit, std::chrono::milliseconds(0), second),
        DocumentLock::Result::Taken);
}

// ---- names ----

struct CaseResolution
{
    const char *name;
    // Files created before the lookup; each contains its own name.
    std::vector<std::string> onDisk;
    // The base name handed to the lookup, without an extension.
    std::string asked;
    // The expected names. They need not exist, as in the rows where only one file or no file is
    // there.
    std::string templ;
    std::string data;
};

class DocumentNames : public DocumentSave, public ::testing::WithParamInterface<CaseResolution>
{
};

TEST_P(DocumentNames, ResolveBothFilesTogether)
{
    for (const auto &name : GetParam().onDisk)
        std::ofstream(at(name)) << name;
    // Both paths come from one call, so that the template and the data file are chosen as a pair
    // and not each for itself.
    const DocumentFiles files = resolveDocumentFiles(at(GetParam().asked));
    EXPECT_EQ(files.templatePath, at(GetParam().templ));
    EXPECT_EQ(files.dataPath, at(GetParam().data));
}

// The rows set the order of choice. An exact pair wins over another letter case, but "MIXED.DNV"
// alone does not win over the complete pair "mixed". A lone "only.dnv" lends its base and the case
// of its extension to the missing "only.dnf". With nothing suitable, "New" gives "New.DNF" and
// "New.DNV".
INSTANTIATE_TEST_SUITE_P(
    Cases, DocumentNames,
    ::testing::Values(
        CaseResolution{"Exact", {"DOC.DNF", "DOC.DNV"}, "DOC", "DOC.DNF", "DOC.DNV"},
        CaseResolution{
            "OtherCase", {"letter.DNF", "letter.DNV"}, "LETTER", "letter.DNF", "letter.DNV"},
        CaseResolution{
            "LowerExtensions", {"lower.dnf", "lower.dnv"}, "lower", "lower.dnf", "lower.dnv"},
        CaseResolution{
            "ExactCaseFirst", {"a.DNF", "a.DNV", "A.DNF", "A.DNV"}, "A", "A.DNF", "A.DNV"},
        CaseResolution{"PairNotPickedApart",
                       {"mixed.DNF", "mixed.DNV", "MIXED.DNV"},
                       "MIXED",
                       "mixed.DNF",
                       "mixed.DNV"},
        CaseResolution{"LoneFileGivesItsBase", {"only.dnv"}, "ONLY", "only.dnf", "only.dnv"},
        CaseResolution{"NoneYet", {"other.DNF"}, "New", "New.DNF", "New.DNV"},
        CaseResolution{"BackslashIsACharacter",
                       {"my\\doc.DNF", "my\\doc.DNV"},
                       "my\\doc",
                       "my\\doc.DNF",
                       "my\\doc.DNV"}),
    [](const auto &info) { return std::string(info.param.name); });

// Saving as LETTER has to reuse the files named letter, otherwise two documents would differ only
// in case. The second half checks the same for a single file whose extension differs in case.
TEST_F(DocumentSave, SaveThroughACaseVariantWritesTheFilesOnDisk)
{
    ASSERT_TRUE(writeDocument(version("Old", 2), at("letter")));
    ASSERT_TRUE(writeDocument(version("New", 3), at("LETTER")));
    EXPECT_EQ(namesIn(m_folder), (std::set<std::string>{"letter.DNF", "letter.DNV"}))
        << "no second case variant";
    Document read = newDocument();
    ASSERT_TRUE(readDocument(read, at("letter")).ok);
    EXPECT_EQ(read.description, "New");

    fs::create_directories(at("sub"));
    ASSERT_TRUE(writeFileAtomically(at("sub/lower.txt"), "old"));
    ASSERT_TRUE(writeFileAtomically(at("sub/lower.TXT"), "new"));
    EXPECT_EQ(namesIn(at("sub")), std::set<std::string>{"lower.txt"});
    EXPECT_EQ(readFileBytes(at("sub/lower.txt")), "new");
}

// On Linux a backslash is an ordinary character of a file name. The literal "my\\doc" is the name
// my\doc, and no folder "my" may be looked for.
TEST_F(DocumentSave, BackslashInANameStaysInTheFolder)
{
    ASSERT_TRUE(writeDocument(version("Mine", 2), at("my\\doc")));
    EXPECT_EQ(namesIn(m_folder), (std::set<std::string>{"my\\doc.DNF", "my\\doc.DNV"}));
}

// ---- links and modes ----

TEST_F(DocumentSave, LinksWriteTheirTargets)
{
    fs::create_directories(at("real"));
    ASSERT_TRUE(writeDocument(version("Old", 2), at("real/DOC")));
    // One link is relative and the other absolute. The relative one is resolved from the folder
    // that holds the link.
    fs::create_symlink("real/DOC.DNF", at("DOC.DNF"));
    fs::create_symlink(at("real/DOC.DNV"), at("DOC.DNV"));
    const Document newDoc = version("New", 3);
    ASSERT_TRUE(writeDocument(newDoc, at("DOC")));
    // A rename onto a link replaces the link itself, so the save has to work on the target's path
    // for the links to remain.
    EXPECT_TRUE(fs::is_symlink(at("DOC.DNF")));
    EXPECT_TRUE(fs::is_symlink(at("DOC.DNV")));
    EXPECT_EQ(readFileBytes(at("real/DOC.DNF")), bytesOf(newDoc).templ);
    EXPECT_EQ(readFileBytes(at("real/DOC.DNV")), bytesOf(newDoc).data);
    // The folder of the targets is checked too, since temporary files may not stay behind there
    // either.
    EXPECT_EQ(namesIn(at("real")), (std::set<std::string>{"DOC.DNF", "DOC.DNV"}));
}

TEST_F(DocumentSave, FilesNobodyMayWriteAreNotReplaced)
{
    const Document oldDoc = version("Old", 2);
    ASSERT_TRUE(writeDocument(oldDoc, at("DOC")));
    // Read-only for everybody. Replacing a file by rename needs write permission for the folder
    // and not for the file, so the refusal must come from the save's own check.
    fs::permissions(at("DOC.DNF"),
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const FileStatus status = writeDocument(version("New", 3), at("DOC"));
    EXPECT_FALSE(status);
    EXPECT_EQ(status.error, EACCES);
    EXPECT_EQ(status.reason(), "Permission denied");
    EXPECT_EQ(onDisk("DOC"), bytesOf(oldDoc));
    EXPECT_EQ(namesIn(m_folder), (std::set<std::string>{"DOC.DNF", "DOC.DNV"}));
}

TEST_F(DocumentSave, ModeAndOwnerAreKept)
{
    ASSERT_TRUE(writeDocument(version("Old", 2), at("DOC")));
    ::chmod(at("DOC.DNF").c_str(), 0640);
    ::chmod(at("DOC.DNV").c_str(), 0604);
    // Only root may give a file to another user, so the part about the owner runs under root
    // alone.
    const bool mayGiveAway = ::geteuid() == 0;
    if (mayGiveAway) {
        ASSERT_EQ(::chown(at("DOC.DNV").c_str(), 4321, 4321), 0);
    }
    ASSERT_TRUE(writeDocument(version("New", 3), at("DOC")));
    // The keyword struct is needed because stat is also the name of a function. The empty braces
    // clear the structure.
    struct ::stat info
    {
    };
    ASSERT_EQ(::stat(at("DOC.DNF").c_str(), &info), 0);
    // The mask removes the file type and keeps the permission, set-id and sticky bits. The two
    // files have different modes, so exchanging them would be noticed.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    ASSERT_EQ(::stat(at("DOC.DNV").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0604u);
    if (mayGiveAway) {
        EXPECT_EQ(info.st_uid, 4321u);
    }

    // A mode that cannot be set fails the save rather than leave the files private.
    FailCallsOfKind faults(SystemCall::Chmod, 0, EPERM);
    ScopedFileSystemFaults scope(faults);
    EXPECT_FALSE(writeDocument(version("Other", 2), at("DOC")));
}

// ---- records beyond the most a document holds ----

TEST(DocumentRecords, RecordsBeyondTheLimitAreCounted)
{
    Document big = newDocument();
    // Entry 0 does not count as a record. A vector of kMaxRecords + 1001 entries therefore holds
    // 1001 - 1 = 1000 records too many.
    big.records.assign(static_cast<std::size_t>(kMaxRecords) + 1001, emptyRecord(1));
    Document read = newDocument();
    const ReadNotes notes = readDocumentBytes(read, templateFileBytes(big), dataFileBytes(big));
    EXPECT_EQ(notes.droppedRecords, 1000);
    EXPECT_EQ(recordCount(read), kMaxRecords);

    // Exactly at the limit: one entry more than kMaxRecords means kMaxRecords records, and none is
    // dropped.
    big.records.resize(static_cast<std::size_t>(kMaxRecords) + 1);
    EXPECT_EQ(readDocumentBytes(read, templateFileBytes(big), dataFileBytes(big)).droppedRecords,
              0);
}

} // namespace

namespace {

// A document of about 10 MB, whose data file is read in several blocks and written in several
// pieces; values of many lengths put the ends of blocks at every place of a line.
Document bigDocument()
{
    Document doc = version("Big", 3);
    // Keeps entry 0 and drops the empty record that version() added, so the 4000 records below are
    // numbered from 1.
    doc.records.resize(1);
    for (int r = 1; r <= 4000; ++r) {
        // Lengths run from 0 to 4999: r = 1 gives 2919, r = 2 gives 15838 % 5000 = 838. As 7919
        // and 5000 have no common factor, no length repeats within 4000 records. The average near
        // 2500 makes up the 10 MB.
        const std::string value(static_cast<std::size_t>((r * 7919) % 5000), 'a' + r % 26);
        // Three values, each closed by a separator, to match the three fields of the template. The
        // record number makes a lost or exchanged record visible.
        doc.records.push_back(value + FIELD_SEP + std::to_string(r) + FIELD_SEP + "x" + FIELD_SEP);
    }
    return doc;
}

struct BigLineEndCase
{
    const char *name;
    std::string lineEnd;
};

class BigDocumentLineEnds : public DocumentSave,
                            public ::testing::WithParamInterface<BigLineEndCase>
{
};

} // namespace

// A data file bigger than a block reads back the same with each kind of line break, from a
// file on the disk as from bytes in memory.
TEST_P(BigDocumentLineEnds, ReadsInBlocksAsWhole)
{
    // Writes the big document, replaces its data file by one with other line breaks, and compares
    // an open from disk with a read of the same bytes from memory.
    const Document doc = bigDocument();
    ASSERT_TRUE(writeDocument(doc, at("BIG")));
    std::string data = dataFileBytes(doc);
    std::string converted;
    // Copies line by line with the break exchanged. The data must end in "\r\n": if find came back
    // with npos, end + 2 would wrap round to 1 and the loop would not stop.
    for (std::size_t start = 0; start < data.size();) {
        const std::size_t end = data.find("\r\n", start);
        converted += data.substr(start, end - start) + GetParam().lineEnd;
        start = end + 2;
    }
    ASSERT_TRUE(writeFileAtomically(at("BIG.DNV"), converted));
    Document fromDisk = newDocument();
    ASSERT_TRUE(readDocument(fromDisk, at("BIG")).ok);
    Document fromBytes = newDocument();
    readDocumentBytes(fromBytes, templateFileBytes(doc), converted);
    EXPECT_EQ(fromDisk.records.size(), doc.records.size());
    // EXPECT_TRUE around the comparison keeps a failure from printing the long records, as
    // EXPECT_EQ would. The sizes above are compared first to give a useful number.
    EXPECT_TRUE(fromDisk.records == doc.records);
    EXPECT_TRUE(fromDisk.records == fromBytes.records);
    // Written out again, the data has "\r\n" whatever breaks were read.
    EXPECT_EQ(dataFileBytes(fromDisk), data);
}

INSTANTIATE_TEST_SUITE_P(Cases, BigDocumentLineEnds,
                         ::testing::Values(BigLineEndCase{"CrLf", "\r\n"},
                                           BigLineEndCase{"LineFeed", "\n"},
                                           BigLineEndCase{"CarriageReturn", "\r"}),
                         [](const auto &info) { return std::string(info.param.name); });

// A big data file that cannot be read to its end fails the open: no part of it is taken for
// the whole, which the next save would write.
TEST_F(DocumentSave, BigFileThatFailsPartWayFailsTheOpen)
{
    const Document doc = bigDocument();
    ASSERT_TRUE(writeDocument(doc, at("BIG")));
    struct CountReads : FileSystemFaults
    {
        int reads = 0;
        int beforeCall(SystemCall call, std::string_view) override
        {
            // Counts the reads alone, so the number can serve below as the limit of
            // FailCallsOfKind for the same kind.
            reads += call == SystemCall::Read ? 1 : 0;
            return 0;
        }
        void atCommitStep(CommitStep) override {}
    } counter;
    {
        ScopedFileSystemFaults scope(counter);
        Document read = newDocument();
        ASSERT_TRUE(readDocument(read, at("BIG")).ok);
    }
    // The data file is read last: its last read finds the end, the ones before read its
    // blocks. Failing from the last block on leaves the first blocks read.
    ASSERT_GT(counter.reads, 3);
    // With 12 reads in a clean open, 10 would pass, and the 11th, the last block, would fail along
    // with the 12th, which finds the end.
    FailCallsOfKind inject(SystemCall::Read, counter.reads - 2, EIO);
    Document read = newDocument();
    // A full copy, so that the check at the end covers every part of the document and not just its
    // description.
    const Document before = read;
    ReadResult result;
    {
        ScopedFileSystemFaults scope(inject);
        result = readDocument(read, at("BIG"));
    }
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.status.error, EIO);
    EXPECT_TRUE(read == before);
}

// The records go to the disk in pieces: a write that fails after some of them keeps the
// previous pair and leaves no temporary file.
TEST_F(DocumentSave, BigSaveFailingPartWayKeepsThePreviousPair)
{
    const Document oldDoc = version("Old", 3);
    const Document big = bigDocument();
    ASSERT_TRUE(writeDocument(oldDoc, at("DOC")));
    // The template takes one write and each piece of the data file one: this fails the third
    // piece.
    FailCallsOfKind faults(SystemCall::Write, 3, ENOSPC);
    FileStatus status;
    {
        ScopedFileSystemFaults scope(faults);
        status = writeDocument(big, at("DOC"));
    }
    EXPECT_FALSE(status);
    EXPECT_EQ(status.error, ENOSPC);
    // The failure comes before any rename, so only the old pair is accepted here, unlike in the
    // test that fails each call in turn.
    EXPECT_EQ(onDisk("DOC"), bytesOf(oldDoc));
    EXPECT_EQ(namesIn(m_folder), (std::set<std::string>{"DOC.DNF", "DOC.DNV"}));
}
