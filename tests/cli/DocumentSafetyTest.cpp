// Commands that share a document with other programs, documents too big to hold, files that
// cannot be read and output that cannot be written.
#include "CliFixture.h"

#include "document/DocumentFile.h"
#include "files/DocumentLock.h"
#include "files/FileSystem.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using dorvane::testing::CliFixture;

class DocumentSafety : public CliFixture
{
protected:
    static constexpr int kStart = 3000;
};

// Two processes that add records to one document at once keep every record.
TEST_F(DocumentSafety, TwoProcessesChangingOneDocumentLoseNothing)
{
    // Records enough that each read, change and write takes a while.
    dorvane::Document start = dorvane::newDocument();
    start.records.assign(kStart + 1, std::string(300, 'x') + dorvane::emptyRecord(1));
    ASSERT_TRUE(dorvane::writeDocument(start, path("SHARED")));
    constexpr int kEach = 25;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    const std::string who = child == 0 ? "child" : "parent";
    int failures = 0;
    for (int i = 0; i < kEach; ++i)
        failures += cli({"add-record", path("SHARED"), "Field1=" + who + std::to_string(i)}) != 0;
    if (child == 0)
        ::_exit(failures);
    int how = 0;
    ASSERT_EQ(::waitpid(child, &how, 0), child);
    ASSERT_TRUE(WIFEXITED(how));
    EXPECT_EQ(WEXITSTATUS(how), 0);
    EXPECT_EQ(failures, 0);

    dorvane::Document doc = dorvane::newDocument();
    ASSERT_TRUE(dorvane::readDocument(doc, path("SHARED")).ok);
    EXPECT_EQ(dorvane::recordCount(doc), kStart + 2 * kEach)
        << "no edit undone by the other process";
}

TEST_F(DocumentSafety, DocumentHeldByAnotherProgramIsNotChanged)
{
    ASSERT_EQ(cli({"new", path("HELD")}), 0);
    const auto before = dorvane::readFileBytes(path("HELD.DNV"));
    dorvane::DocumentLock held;
    // Another program has it open (in another letter case).
    ASSERT_EQ(dorvane::DocumentLock::acquire(path("held"), dorvane::LockKind::Session,
                                             std::chrono::milliseconds(0), held),
              dorvane::DocumentLock::Result::Taken);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(cli({"add-record", path("HELD"), "Field1=x"}), 1);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::seconds(1))
        << "the command waits a while first";
    EXPECT_NE(err().find("is in use by another program"), std::string::npos) << err();
    EXPECT_EQ(dorvane::readFileBytes(path("HELD.DNV")), before);
    // Reading needs no more than the files themselves.
    EXPECT_EQ(cli({"show", path("HELD")}), 0);
}

TEST_F(DocumentSafety, TheLockHoldsWhateverTheEnvironmentSaysOfTheRunTimeFolder)
{
    // The desktop program and a command run from cron see different environments; both must
    // find the same lock.
    ASSERT_EQ(cli({"new", path("CRON")}), 0);
    std::filesystem::create_directories(path("elsewhere"));
    std::filesystem::permissions(path("elsewhere"), std::filesystem::perms::owner_all);
    const char *before = std::getenv("XDG_RUNTIME_DIR");
    const std::string saved = before != nullptr ? before : "";
    ::unsetenv("XDG_RUNTIME_DIR");
    dorvane::DocumentLock held;
    ASSERT_EQ(dorvane::DocumentLock::acquire(path("CRON"), dorvane::LockKind::Session,
                                             std::chrono::milliseconds(0), held),
              dorvane::DocumentLock::Result::Taken);
    ::setenv("XDG_RUNTIME_DIR", path("elsewhere").c_str(), 1);
    EXPECT_EQ(cli({"add-record", path("CRON"), "Field1=x"}), 1);
    EXPECT_NE(err().find("is in use by another program"), std::string::npos) << err();
    if (before != nullptr)
        ::setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
    else
        ::unsetenv("XDG_RUNTIME_DIR");
}

TEST_F(DocumentSafety, RecordsBeyondTheLimitAreReportedAndNeverSavedAway)
{
    dorvane::Document big = dorvane::newDocument();
    big.records.assign(static_cast<std::size_t>(dorvane::kMaxRecords) + 11,
                       dorvane::emptyRecord(1));
    ASSERT_TRUE(dorvane::writeDocument(big, path("BIG")));
    const auto before = dorvane::readFileBytes(path("BIG.DNV"));

    EXPECT_EQ(cli({"info", path("BIG")}), 0) << "reading still works";
    EXPECT_NE(err().find("10 were left out"), std::string::npos) << err();
    EXPECT_EQ(cli({"add-record", path("BIG"), "Field1=x"}), 1);
    EXPECT_NE(err().find("not changed"), std::string::npos) << err();
    EXPECT_EQ(dorvane::readFileBytes(path("BIG.DNV")), before);
}

TEST_F(DocumentSafety, UnreadableTemplateFailsTheCommand)
{
    ASSERT_EQ(cli({"new", path("DOC")}), 0);
    ASSERT_EQ(cli({"add-field", path("DOC"), "--name", "Second"}), 0);
    const auto before = dorvane::readFileBytes(path("DOC.DNF"));
    // A template that cannot be read (no permission, too many open files, a bad disk).
    struct FailTemplateOpen : dorvane::FileSystemFaults
    {
        int beforeCall(dorvane::SystemCall call, std::string_view file) override
        {
            return call == dorvane::SystemCall::Open && file.ends_with("DOC.DNF") ? EACCES : 0;
        }
        void atCommitStep(dorvane::CommitStep) override {}
    } faults;
    {
        dorvane::ScopedFileSystemFaults scope(faults);
        EXPECT_EQ(cli({"add-record", path("DOC")}), 1);
        EXPECT_EQ(cli({"info", path("DOC")}), 1);
    }
    EXPECT_NE(err().find("Permission denied"), std::string::npos) << err();
    EXPECT_EQ(dorvane::readFileBytes(path("DOC.DNF")), before);
}

// A document file that is a FIFO fails the command at once with the system's reason.
TEST_F(DocumentSafety, FifoInPlaceOfADocumentFileFailsAtOnce)
{
    ASSERT_EQ(cli({"new", path("PIPE")}), 0);
    std::filesystem::remove(path("PIPE.DNV"));
    ASSERT_EQ(::mkfifo(path("PIPE.DNV").c_str(), 0600), 0);
    EXPECT_EQ(cli({"info", path("PIPE")}), 1);
    EXPECT_EQ(cli({"show", path("PIPE")}), 1);
    EXPECT_NE(err().find("Invalid argument"), std::string::npos) << err();
}

// A commit record another user planted is left alone, and the command says so.
TEST_F(DocumentSafety, ForeignCommitRecordIsReportedAndLeftAlone)
{
    ASSERT_EQ(cli({"new", path("SHARED")}), 0);
    const std::string record = path(".SHARED.DNF.dvcommit");
    std::ofstream(record) << "junk";
    struct OtherOwner : dorvane::FileSystemFaults
    {
        int beforeCall(dorvane::SystemCall, std::string_view) override { return 0; }
        void atCommitStep(dorvane::CommitStep) override {}
        void afterStatus(std::string_view file, struct ::stat &info) override
        {
            if (file.ends_with(".dvcommit"))
                info.st_uid = ::geteuid() + 1;
        }
    } faults;
    dorvane::ScopedFileSystemFaults scope(faults);
    EXPECT_EQ(cli({"add-record", path("SHARED"), "Field1=x"}), 0) << err();
    EXPECT_NE(err().find(record + " was left alone"), std::string::npos) << err();
    EXPECT_EQ(dorvane::readFileBytes(record), "junk");
}

// A lock that cannot be taken fails the command with the reason, never goes on unlocked.
TEST_F(DocumentSafety, LockThatCannotBeTakenFailsTheCommand)
{
    ASSERT_EQ(cli({"new", path("LOCK")}), 0);
    const auto before = dorvane::readFileBytes(path("LOCK.DNV"));
    struct FailLockFile : dorvane::FileSystemFaults
    {
        int beforeCall(dorvane::SystemCall call, std::string_view file) override
        {
            return call == dorvane::SystemCall::Open &&
                           file.find("dorvane-locks") != std::string_view::npos
                       ? ENOSPC
                       : 0;
        }
        void atCommitStep(dorvane::CommitStep) override {}
    } faults;
    dorvane::ScopedFileSystemFaults scope(faults);
    EXPECT_EQ(cli({"add-record", path("LOCK"), "Field1=x"}), 1);
    EXPECT_NE(err().find("cannot lock"), std::string::npos) << err();
    EXPECT_NE(err().find("No space left on device"), std::string::npos) << err();
    EXPECT_EQ(dorvane::readFileBytes(path("LOCK.DNV")), before);
}

// Another user who makes the lock folder in /tmp first does not switch the locks off: the
// command keeps them in the user's cache folder and says so.
TEST_F(DocumentSafety, LockFolderMadeFirstByAnotherUserIsNotUsed)
{
    if (::geteuid() != 0 || std::system("command -v setpriv >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "acting as two other users needs root and setpriv; the core's lock "
                        "tests present such a folder through the file layer's seam";
    // A user id that no one on this machine uses, and "nobody" as the other user.
    const std::string uid = "64123";
    const std::string planted = "/tmp/dorvane-locks-" + uid;
    const auto as = [](const std::string &user, const std::string &command) {
        return "setpriv --reuid=" + user + " --regid=" + user + " --clear-groups -- " + command;
    };
    std::filesystem::remove_all(planted);
    ASSERT_EQ(std::system(as("65534", "mkdir -m 777 " + planted).c_str()), 0);
    std::filesystem::create_directories(path("home"));
    std::filesystem::create_directories(path("docs"));
    ASSERT_EQ(
        std::system(("chown " + uid + ":" + uid + " '" + path("home") + "' '" + path("docs") + "'")
                        .c_str()),
        0);
    const std::string cli = std::string(DORVANE_CLI_PATH);
    const std::string env = "env HOME='" + path("home") + "' XDG_RUNTIME_DIR= ";
    const std::string doc = path("docs") + "/DOC";
    const int made = std::system(
        as(uid, env + cli + " new '" + doc + "' 2> '" + path("docs") + "/err.txt'").c_str());
    const int changed =
        std::system(as(uid, env + cli + " add-record '" + doc + "' Field1=x > /dev/null 2>> '" +
                                path("docs") + "/err.txt'")
                        .c_str());
    const std::string told = dorvane::readFileBytes(path("docs") + "/err.txt").value_or("");
    const bool plantedEmpty = std::filesystem::is_empty(planted);
    std::filesystem::remove_all(planted);
    EXPECT_EQ(made, 0) << told;
    EXPECT_EQ(changed, 0) << told;
    EXPECT_TRUE(plantedEmpty) << "no lock was taken in the other user's folder";
    const std::string fallback = path("home") + "/.cache/dorvane-locks";
    struct ::stat info
    {
    };
    ASSERT_EQ(::lstat(fallback.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 64123u);
    EXPECT_EQ(info.st_mode & 07777, 0700u);
    EXPECT_NE(told.find(planted + " is not a private folder"), std::string::npos) << told;
    EXPECT_NE(told.find(fallback), std::string::npos) << told;
}

// The command's own output cut short by a full disk is a failure.
TEST_F(DocumentSafety, FailedOutputWriteExitsOne)
{
    ASSERT_EQ(cli({"new", path("OUT")}), 0);
    const std::string command = std::string(DORVANE_CLI_PATH) + " show '" + path("OUT") +
                                "' > /dev/full 2> '" + path("err.txt") + "'";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(dorvane::readFileBytes(path("err.txt")).value_or("").find("No space left on device"),
              std::string::npos);
}
