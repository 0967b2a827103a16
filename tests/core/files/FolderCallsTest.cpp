/*
 * Exercises the file layer's folder, status, absolute-path and change-mode calls on a real
 * temporary tree, then again with one kind of system call made to fail. The fixture builds the
 * tree and restores the process's working folder, which the path table moves. In the failing tests
 * a fault object is installed for a scope, the call under test meets the chosen error, and the
 * test reads errno or the number of calls that were intercepted. The fault object is declared
 * before its installer, so it is destroyed after it.
 */
#include "files/FileSystem.h"

#include "../exchange/ExchangeTestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include <sys/stat.h>

namespace dorvane {
namespace {

namespace fs = std::filesystem;

// Fails one kind of system call with an error of the test's choice and counts the calls made.
struct FailingCall : FileSystemFaults
{
    FailingCall(SystemCall call, int error)
        : call(call)
        , error(error)
    {
    }
    // Returning 0 lets the real call go ahead; any other value is the errno the caller is to see.
    // Calls of other kinds pass through uncounted, so calls measures the chosen kind alone.
    int beforeCall(SystemCall made, std::string_view) override
    {
        if (made != call)
            return 0;
        ++calls;
        return error;
    }
    void atCommitStep(CommitStep) override {}

    SystemCall call;
    int error;
    int calls = 0;
};

class FolderCalls : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fs::create_directories(m_root.file("letters"));
        // Four bytes, which is the size the status test expects to read back through note-link.
        std::ofstream(m_root.file("notes.txt")) << "four";
        fs::create_directory_symlink(m_root.file("letters"), m_root.file("shortcut"));
        fs::create_symlink(m_root.file("notes.txt"), m_root.file("note-link"));
        m_working = fs::current_path();
    }
    // The working folder belongs to the whole process. It is put back here, before m_root is
    // destroyed, so later tests do not start in a deleted folder.
    void TearDown() override { fs::current_path(m_working); }

    testing::TemporaryFolder m_root;
    fs::path m_working;
};

TEST_F(FolderCalls, FolderAndOrdinaryFileFollowLinks)
{
    // Starts at -1 so that the 4 checked below must have been written by isOrdinaryFile.
    std::int64_t size = -1;
    EXPECT_TRUE(isFolder(m_root.file("letters")));
    EXPECT_TRUE(isFolder(m_root.file("shortcut")));
    EXPECT_FALSE(isFolder(m_root.file("notes.txt")));
    EXPECT_FALSE(isFolder(m_root.file("gone")));
    EXPECT_FALSE(isFolder(""));
    EXPECT_TRUE(isOrdinaryFile(m_root.file("note-link"), size));
    EXPECT_EQ(size, 4);
    EXPECT_FALSE(isOrdinaryFile(m_root.file("letters"), size));
    EXPECT_FALSE(isOrdinaryFile(m_root.file("gone"), size));
}

TEST_F(FolderCalls, AStatusTheSystemRefusesIsNeitherFolderNorFile)
{
    FailingCall faults(SystemCall::Status, EACCES);
    const ScopedFileSystemFaults installed(faults);
    std::int64_t size = -1;
    EXPECT_FALSE(isFolder(m_root.file("letters")));
    EXPECT_FALSE(isOrdinaryFile(m_root.file("notes.txt"), size));
    // One status call for each of the two questions: a refusal is neither retried nor checked a
    // second way.
    EXPECT_EQ(faults.calls, 2);
}

TEST_F(FolderCalls, MakeFoldersMakesTheMissingFoldersAbove)
{
    const std::string deep = m_root.file("a/b/c");
    EXPECT_TRUE(makeFolders(deep, 0700));
    EXPECT_TRUE(fs::is_directory(deep));
    struct ::stat info
    {
    };
    // Looks at a/b rather than a/b/c, because the mode must also reach the folders made on the way
    // down.
    ASSERT_EQ(::stat(m_root.file("a/b").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    // There already, or there through a link: nothing to make.
    EXPECT_TRUE(makeFolders(deep + "/", 0700));
    EXPECT_TRUE(makeFolders(m_root.file("shortcut"), 0700));
}

TEST_F(FolderCalls, MakeFoldersRefusesAFileInTheWay)
{
    EXPECT_FALSE(makeFolders(m_root.file("notes.txt/inner")));
    // Here the file is the last part of the path, not a parent as above. It exists already but is
    // no folder, so this must fail with ENOTDIR instead of counting as done.
    EXPECT_FALSE(makeFolders(m_root.file("notes.txt")));
    EXPECT_EQ(errno, ENOTDIR);
    EXPECT_FALSE(makeFolders(""));
}

TEST_F(FolderCalls, AFolderTheSystemWillNotMakeIsReported)
{
    FailingCall faults(SystemCall::MakeFolder, EROFS);
    const ScopedFileSystemFaults installed(faults);
    EXPECT_FALSE(makeFolders(m_root.file("x/y")));
    EXPECT_EQ(errno, EROFS);
    EXPECT_FALSE(fs::exists(m_root.file("x")));
    // A folder that is there needs no call.
    EXPECT_TRUE(makeFolders(m_root.file("letters")));
    // Making x/y stops at x, the first missing folder, which is one call. The folder letters
    // exists and adds none, so the count stays 1.
    EXPECT_EQ(faults.calls, 1);
}

struct AbsoluteCase
{
    const char *name;
    std::string path;
    std::string absolute; ///< "{w}" stands for the working folder
};

class AbsolutePath : public FolderCalls, public ::testing::WithParamInterface<AbsoluteCase>
{
};

TEST_P(AbsolutePath, TakesARelativePathFromTheWorkingFolder)
{
    fs::current_path(m_root.path());
    std::string expected = GetParam().absolute;
    // The expected text uses the working folder as the system reports it, which can differ from
    // m_root.path() if the temporary folder is itself reached through a link.
    if (const auto at = expected.find("{w}"); at != std::string::npos)
        expected.replace(at, 3, fs::current_path().string());
    EXPECT_EQ(absolutePath(GetParam().path), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, AbsolutePath,
    ::testing::Values(AbsoluteCase{"Absolute", "/home/ann/LETTER", "/home/ann/LETTER"},
                      AbsoluteCase{"Relative", "letters/LETTER", "{w}/letters/LETTER"},
                      AbsoluteCase{"Dot", ".", "{w}/."}, AbsoluteCase{"Empty", "", ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(FolderCalls, WithoutTheWorkingFolderARelativePathStaysAsItIs)
{
    FailingCall faults(SystemCall::WorkingFolder, ENOENT);
    const ScopedFileSystemFaults installed(faults);
    EXPECT_EQ(absolutePath("letters/LETTER"), "letters/LETTER");
    EXPECT_EQ(absolutePath("/home/ann"), "/home/ann");
    // The relative path asked for the working folder once; the absolute one had no need to, so the
    // count is 1 and not 2.
    EXPECT_EQ(faults.calls, 1);
}

TEST_F(FolderCalls, ChangeModeByNameGoesThroughTheSeam)
{
    {
        FailingCall faults(SystemCall::Chmod, EPERM);
        const ScopedFileSystemFaults installed(faults);
        EXPECT_EQ(sys::changeMode(m_root.file("letters"), 0700), -1);
        EXPECT_EQ(errno, EPERM);
    }
    // The faults went out of scope with the block above, so this call reaches the system and
    // really changes the mode.
    ASSERT_EQ(sys::changeMode(m_root.file("letters"), 0700), 0);
    EXPECT_EQ(fs::status(m_root.file("letters")).permissions(), fs::perms::owner_all);
}

} // namespace
} // namespace dorvane
