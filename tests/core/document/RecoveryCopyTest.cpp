/*
 * Checks the copies kept of unsaved documents: where they go, how they are named, written, found,
 * read back and removed, and when the next one is due. The path under test runs from a changed
 * document through takeRecoverySnapshot and writeRecoveryCopy to the recovery folder, then through
 * findRecoveryCopies and readRecoveryCopy into a new document. A snapshot has to be taken before
 * writing, and it is what lets the writing run on another thread. The fixture gives each of its
 * tests a folder of its own, while the schedule is tested with plain millisecond values and no
 * files.
 */
#include "document/RecoveryCopy.h"
#include "document/DocumentFile.h"
#include "files/FileSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

using namespace dorvane;
namespace fs = std::filesystem;

namespace {

// Holds a private folder tree for one test. SetUp picks the paths but does not create the folder,
// so writeRecoveryCopy has to make the missing levels itself.
class RecoveryCopyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The test's name keeps tests that run side by side out of each other's files. The same
        // name can come back in a later run, so what an aborted run left there is deleted first.
        root = fs::temp_directory_path() /
               ("dorvane-recovery-" +
                std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        folder = (root / "state" / "dorvane" / "recovery").string();
    }
    void TearDown() override { fs::remove_all(root); }

    // Gives an unsaved document of two records. The second record must be added before its value
    // is set, and that value holds a line break so that a copy has to carry one.
    Document changedDocument(const std::string &path) const
    {
        Document doc = newDocument();
        doc.path = path;
        doc.records.push_back(emptyRecord(1));
        setValue(doc, 1, 1, "Smith");
        setValue(doc, 2, 1, "Line\r\nbreak");
        doc.changed = true;
        return doc;
    }

    /// Writes a copy of the changed document at path into the folder.
    std::string copyOf(const std::string &path, UnixSeconds writtenAt, long processId) const
    {
        Document doc = changedDocument(path);
        return writeRecoveryCopy(folder, takeRecoverySnapshot(doc), writtenAt, processId);
    }

    // Searches with a default time of 1,000,000 seconds, which is in January 1970 and so before
    // any file a test writes: temporaries look young unless a test passes a later time. With no
    // running check given, copies written as process 42 are still returned.
    std::vector<RecoveryCopy> find(UnixSeconds now = 1'000'000,
                                   const ProcessRunning &running = {}) const
    {
        return findRecoveryCopies(folder, 1, running, now);
    }

    fs::path root;
    std::string folder;
};

TEST(RecoveryFolder, FollowsTheStateHomeAndFallsBackToTheHomeFolder)
{
    // The first argument is the state home, the second the home folder. With the first one
    // absolute, the second is not used.
    EXPECT_EQ(recoveryFolder("/x/state", "/home/ann"), "/x/state/dorvane/recovery");
    EXPECT_EQ(recoveryFolder("", "/home/ann"), "/home/ann/.local/state/dorvane/recovery");
    // A relative value is ignored, as the base directory rules ask.
    EXPECT_EQ(recoveryFolder("state", "/home/ann"), "/home/ann/.local/state/dorvane/recovery");
    // Never a folder relative to wherever the documents are.
    EXPECT_EQ(recoveryFolder("", ""), "");
    // With both values relative there is no fixed place left, and the empty result means that no
    // copies are kept.
    EXPECT_EQ(recoveryFolder("state", "home"), "");
}

TEST(RecoveryCopyName, KeepsDocumentsOfOneNameInTwoFoldersApart)
{
    // The name starts with the document's name in upper case, and the part after the dash depends
    // on the whole path. The same path gives the same name again, which is what lets a later copy
    // replace an earlier one.
    const std::string a = recoveryCopyName("/home/ann/Address");
    const std::string b = recoveryCopyName("/home/ann/old/Address");
    EXPECT_TRUE(a.starts_with("ADDRESS-"));
    EXPECT_NE(a, b);
    EXPECT_EQ(a, recoveryCopyName("/home/ann/Address"));
    // Nothing of an odd name reaches the file name but letters and digits.
    EXPECT_TRUE(recoveryCopyName("/tmp/../a b\xE9/..").starts_with("DOCUMENT-"));
    // The space and the byte E9 are dropped, which leaves "AB". The name ".." above has no letter
    // or digit at all, so DOCUMENT stands in for it.
    EXPECT_TRUE(recoveryCopyName("/tmp/a b\xE9").starts_with("AB-"));
}

TEST_F(RecoveryCopyTest, CopyReadsBackAsTheChangedDocumentUnderItsOwnPath)
{
    Document doc = changedDocument("/home/ann/Address");
    const std::string base = writeRecoveryCopy(folder, takeRecoverySnapshot(doc), 500, 42);
    ASSERT_FALSE(base.empty());
    // The base is a full path without an extension; the files of the copy add .DNF, .DNV and .info
    // to it.
    EXPECT_EQ(folderOf(base), folder);
    EXPECT_FALSE(fs::exists("/home/ann/Address.DNV")) << "never next to the document";
    // The copies hold the user's data, so the folder is open to its owner and to nobody else.
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);

    const auto copies = find();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].documentPath, "/home/ann/Address");
    EXPECT_EQ(copies[0].writtenAt, 500);
    EXPECT_EQ(copies[0].processId, 42);

    Document back = newDocument();
    ASSERT_TRUE(readRecoveryCopy(copies[0], back));
    EXPECT_EQ(back.records, doc.records);
    EXPECT_EQ(back.path, doc.path);
    // A recovered document still counts as unsaved, since its contents are not yet in the file at
    // its path.
    EXPECT_TRUE(back.changed);

    removeRecoveryCopy(copies[0].base);
    EXPECT_TRUE(find().empty());
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(RecoveryCopyTest, ALaterCopyReplacesTheEarlierOneOfTheSameDocument)
{
    Document doc = changedDocument("/home/ann/Address");
    writeRecoveryCopy(folder, takeRecoverySnapshot(doc), 500, 42);
    setValue(doc, 1, 1, "Jones");
    writeRecoveryCopy(folder, takeRecoverySnapshot(doc), 560, 42);
    Document other = changedDocument("/home/ann/Other");
    // Written last but with an earlier time than the copy before it, so the order of the result
    // has to come from the times and not from the order of writing.
    writeRecoveryCopy(folder, takeRecoverySnapshot(other), 530, 42);

    const auto copies = find();
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0].writtenAt, 560) << "newest first";
    Document back = newDocument();
    ASSERT_TRUE(readRecoveryCopy(copies[0], back));
    EXPECT_EQ(value(back, 1, 1), "Jones");
}

TEST_F(RecoveryCopyTest, TheSnapshotDoesNotFollowLaterTyping)
{
    Document doc = changedDocument("/home/ann/Address");
    // A full copy taken before the snapshot, to show that taking one leaves the document as it
    // was.
    const Document before = doc;
    const RecoverySnapshot snapshot = takeRecoverySnapshot(doc);
    EXPECT_EQ(doc, before) << "the records are back in place";
    setValue(doc, 1, 1, "typed after the snapshot");
    writeRecoveryCopy(folder, snapshot, 500, 42);
    Document back = newDocument();
    ASSERT_TRUE(readRecoveryCopy(find().at(0), back));
    EXPECT_EQ(value(back, 1, 1), "Smith");
}

TEST_F(RecoveryCopyTest, ACopyIsWrittenOnAnotherThreadWhileTypingGoesOn)
{
    Document doc = changedDocument("/home/ann/Address");
    // Adds 2000 records so that writing takes long enough to overlap with the typing below.
    for (int r = 0; r < 2000; ++r)
        doc.records.push_back(doc.records[1]);
    const Document atSnapshot = doc;
    const RecoverySnapshot snapshot = takeRecoverySnapshot(doc);
    std::string base;
    // The thread sets base through a reference, so base must not be read before the join.
    std::thread writer([&] { base = writeRecoveryCopy(folder, snapshot, 500, 42); });
    for (int k = 0; k < 2000; ++k)
        setValue(doc, 1 + k % recordCount(doc), 1, "typed " + std::to_string(k));
    // Drops the records from index 2 on while the writer may still be busy. A snapshot that shared
    // them with the document would fail here.
    doc.records.resize(2);
    writer.join();
    ASSERT_FALSE(base.empty());
    Document back = newDocument();
    ASSERT_TRUE(readRecoveryCopy(find().at(0), back));
    EXPECT_EQ(back.records, atSnapshot.records);
}

TEST_F(RecoveryCopyTest, IncompleteAndDamagedCopiesAreRemovedAndCopiesOfRunningProgramsKept)
{
    const std::string complete = copyOf("/a/Kept", 500, 7);
    const std::string running = copyOf("/a/Busy", 500, 99);
    const std::string noData = copyOf("/a/NoData", 500, 7);
    // A copy needs its files together: without the .DNV file the .DNF and .info files are of no
    // use, and the search deletes them.
    fs::remove(noData + ".DNV");
    const std::string damaged = copyOf("/a/Damaged", 500, 7);
    // The third line is no number and nothing follows it, so the description cannot be read and
    // the whole copy goes, its data files included.
    std::ofstream(damaged + ".info", std::ios::trunc)
        << "Dorvane recovery copy\n/a/Damaged\nsoon\n";
    std::ofstream(folder + "/.KEPT.DNV.tmp.abc123") << "half written";

    // Process 99 counts as running, so its copy is neither returned nor deleted. Process 7 does
    // not, which leaves "Kept" as the one result.
    const auto copies = find(1'000'000, [](long pid) { return pid == 99 || pid == 1; });
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].base, complete);
    EXPECT_TRUE(fs::exists(running + ".DNV")) << "another program's copy is left alone";
    EXPECT_FALSE(fs::exists(noData + ".DNF"));
    EXPECT_FALSE(fs::exists(noData + ".info"));
    EXPECT_FALSE(fs::exists(damaged + ".DNV"));

    // A young temporary may belong to a write in progress; an old one is gone.
    EXPECT_TRUE(fs::exists(folder + "/.KEPT.DNV.tmp.abc123"));
    // Taken from the real clock, because the temporary file carries a real time. One hour later it
    // is too old to belong to a write in progress.
    const UnixSeconds later = std::chrono::duration_cast<std::chrono::seconds>(
                                  std::chrono::system_clock::now().time_since_epoch())
                                  .count() +
                              3600;
    // The result is not needed: the call is made for the cleaning up that a search does.
    find(later);
    EXPECT_FALSE(fs::exists(folder + "/.KEPT.DNV.tmp.abc123"));
}

TEST_F(RecoveryCopyTest, AFolderThatCannotBeMadeGivesNoCopy)
{
    fs::create_directories(root);
    // A plain file stands where a parent folder would be needed, so creating the folder below it
    // fails. The failure shows as an empty base.
    std::ofstream((root / "file").string()) << "x";
    Document doc = changedDocument("/a/B");
    const std::string base =
        writeRecoveryCopy((root / "file" / "recovery").string(), takeRecoverySnapshot(doc), 1, 1);
    EXPECT_EQ(base, "");
    EXPECT_EQ(writeRecoveryCopy("", takeRecoverySnapshot(doc), 1, 1), "");
    EXPECT_TRUE(findRecoveryCopies((root / "missing").string(), 1, {}, 1).empty());
    EXPECT_TRUE(findRecoveryCopies("", 1, {}, 1).empty());
}

TEST(RecoveryQuestion, NamesTheDocumentItsFolderAndTheTime)
{
    RecoveryCopy copy;
    copy.documentPath = "/home/ann/Address";
    // The path is taken apart for the text: the name in upper case with .DNF added, and the folder
    // as it stands. The time arrives already formatted.
    const Message message = recoveryQuestion(copy, "20/12/2026 15:04");
    EXPECT_EQ(message.text, "Dorvane was not closed normally. Unsaved changes to ADDRESS.DNF in "
                            "/home/ann were kept at 20/12/2026 15:04.\n\nRecover them?");
    EXPECT_EQ(message.buttons, MessageButtons::YesNo);
    EXPECT_EQ(message.icon, MessageIcon::Question);
    EXPECT_EQ(message.defaultButton, 1);
}

TEST(RecoverySchedule, WritesAfterAMinuteOfQuietAndAtLeastEveryFiveMinutes)
{
    RecoverySchedule schedule;
    EXPECT_FALSE(schedule.due(1'000'000, true)) << "nothing typed yet";
    // Times are in milliseconds, so a minute of quiet after input at 0 ends at 60,000 and not at
    // 59,999.
    schedule.noteInput(0);
    EXPECT_FALSE(schedule.due(59'999, true));
    EXPECT_TRUE(schedule.due(60'000, true));
    EXPECT_FALSE(schedule.due(60'000, false)) << "saved documents need no copy";

    // Typing without a pause still gets a copy five minutes after the first key.
    for (std::int64_t t = 0; t < 300'000; t += 1000) {
        schedule.noteInput(t);
        EXPECT_FALSE(schedule.due(t, true)) << t;
    }
    schedule.noteInput(300'000);
    EXPECT_TRUE(schedule.due(300'000, true));

    // A copy resets both waits. Nothing is due even ten minutes later, until new input at 900,000
    // starts another minute of quiet.
    schedule.noteCopied(300'000);
    EXPECT_FALSE(schedule.due(900'000, true)) << "the copy holds every key so far";
    schedule.noteInput(900'000);
    EXPECT_TRUE(schedule.due(960'000, true));
}

} // namespace
