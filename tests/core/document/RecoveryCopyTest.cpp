/*
 * Checks how unsaved changes are kept in a recovery folder and brought back, and when the next
 * copy is due. Most tests take a snapshot of a document, write it with writeRecoveryCopy, list the
 * folder and read a copy back into a new document. A copy is a group of files sharing one base
 * name, among them a .info file with the document's path, the time of writing and the process id.
 * recoveryState compares a copy with its document on disk, and that state decides under which path
 * the changes open. Times are passed in as numbers, so no test has to wait.
 */
#include "document/RecoveryCopy.h"
#include "ScratchFolder.h"
#include "document/DocumentFile.h"
#include "document/DocumentFlows.h"
#include "files/FileSystem.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

using namespace dorvane;
namespace fs = std::filesystem;

namespace {

// Empties the scratch folder before each test as well as after it, so that files left by an
// aborted run are not counted as copies.
class RecoveryCopyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        root = dorvane::testing::scratchFolder("dorvane-recovery");
        fs::remove_all(root);
        // Only the name is set here. The folder does not exist yet, so writeRecoveryCopy has to
        // make it together with its parents.
        folder = (root / "state" / "dorvane" / "recovery").string();
    }
    void TearDown() override { fs::remove_all(root); }

    Document changedDocument(const std::string &path) const
    {
        Document doc = newDocument();
        doc.path = path;
        doc.records.push_back(emptyRecord(1));
        // setValue takes the record first and then the field, so these two lines fill field 1 of
        // records 1 and 2.
        setValue(doc, 1, 1, "Smith");
        // The line break inside a value has to survive the trip through the copy's files.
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

    // The default time lies well after the small writing times, such as 500 or 600, that the tests
    // use. With the empty default for running, copies of processes 42 and 43 are listed.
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
    EXPECT_EQ(recoveryFolder("/x/state", "/home/ann"), "/x/state/dorvane/recovery");
    EXPECT_EQ(recoveryFolder("", "/home/ann"), "/home/ann/.local/state/dorvane/recovery");
    // A relative value is ignored, as the base directory rules ask.
    EXPECT_EQ(recoveryFolder("state", "/home/ann"), "/home/ann/.local/state/dorvane/recovery");
    // Never a folder relative to wherever the documents are.
    EXPECT_EQ(recoveryFolder("", ""), "");
    // With neither an absolute state folder nor an absolute home the result is empty, and
    // writeRecoveryCopy makes no copy for an empty folder name.
    EXPECT_EQ(recoveryFolder("state", "home"), "");
}

TEST(RecoveryCopyName, KeepsDocumentsOfOneNameInTwoFoldersApart)
{
    // The part before the dash comes from the file name alone, so it is ADDRESS for both; the rest
    // depends on the whole path and tells them apart. One path must give the same name each time,
    // because a later copy replaces the earlier one by taking its name.
    const std::string a = recoveryCopyName("/home/ann/Address");
    const std::string b = recoveryCopyName("/home/ann/old/Address");
    EXPECT_TRUE(a.starts_with("ADDRESS-"));
    EXPECT_NE(a, b);
    EXPECT_EQ(a, recoveryCopyName("/home/ann/Address"));
    // Nothing of an odd name reaches the file name but letters and digits.
    EXPECT_TRUE(recoveryCopyName("/tmp/../a b\xE9/..").starts_with("DOCUMENT-"));
    // The space and the byte E9 drop out and the rest is put in capitals, which gives AB. The name
    // ".." above has no letter or digit left and falls back to DOCUMENT.
    EXPECT_TRUE(recoveryCopyName("/tmp/a b\xE9").starts_with("AB-"));
}

TEST_F(RecoveryCopyTest, CopyReadsBackAsTheChangedDocumentUnderItsOwnPath)
{
    Document doc = changedDocument("/home/ann/Address");
    const std::string base = writeRecoveryCopy(folder, takeRecoverySnapshot(doc), 500, 42);
    ASSERT_FALSE(base.empty());
    EXPECT_EQ(folderOf(base), folder);
    EXPECT_FALSE(fs::exists("/home/ann/Address.DNV")) << "never next to the document";
    // Copies hold the contents of documents, so only the owner may list, read or write the folder.
    // The mask leaves out special bits, such as set-group-id, which a new folder can inherit from
    // its parent.
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);

    const auto copies = find();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].documentPath, "/home/ann/Address");
    EXPECT_EQ(copies[0].writtenAt, 500);
    EXPECT_EQ(copies[0].processId, 42);

    Document back = newDocument();
    ASSERT_TRUE(readRecoveryCopy(copies[0], RecoveryState::Current, back));
    EXPECT_EQ(back.records, doc.records);
    EXPECT_EQ(back.path, doc.path);
    // The document comes back as changed because its contents are not yet in the saved files.
    EXPECT_TRUE(back.changed);

    removeRecoveryCopy(copies[0].base);
    EXPECT_TRUE(find().empty());
    // An empty folder shows that every file of the copy went, the .info file included.
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(RecoveryCopyTest, ALaterCopyReplacesTheEarlierOneOfTheSameDocument)
{
    Document doc = changedDocument("/home/ann/Address");
    writeRecoveryCopy(folder, takeRecoverySnapshot(doc), 500, 42);
    setValue(doc, 1, 1, "Jones");
    // The path is the same, so this copy takes the place of the one from 500. Three writes leave
    // two copies, listed as 560 and then 530.
    writeRecoveryCopy(folder, takeRecoverySnapshot(doc), 560, 42);
    Document other = changedDocument("/home/ann/Other");
    writeRecoveryCopy(folder, takeRecoverySnapshot(other), 530, 42);

    const auto copies = find();
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0].writtenAt, 560) << "newest first";
    Document back = newDocument();
    ASSERT_TRUE(readRecoveryCopy(copies[0], RecoveryState::Current, back));
    EXPECT_EQ(value(back, 1, 1), "Jones");
}

TEST_F(RecoveryCopyTest, TheSnapshotDoesNotFollowLaterTyping)
{
    Document doc = changedDocument("/home/ann/Address");
    const Document before = doc;
    const RecoverySnapshot snapshot = takeRecoverySnapshot(doc);
    // The whole document is compared, not just its records, since taking a snapshot must leave
    // nothing altered.
    EXPECT_EQ(doc, before) << "the records are back in place";
    setValue(doc, 1, 1, "typed after the snapshot");
    writeRecoveryCopy(folder, snapshot, 500, 42);
    Document back = newDocument();
    ASSERT_TRUE(readRecoveryCopy(find().at(0), RecoveryState::Current, back));
    EXPECT_EQ(value(back, 1, 1), "Smith");
}

TEST_F(RecoveryCopyTest, ACopyIsWrittenOnAnotherThreadWhileTypingGoesOn)
{
    Document doc = changedDocument("/home/ann/Address");
    // The extra records give the writer enough work that typing is likely to overlap with it.
    for (int r = 0; r < 2000; ++r)
        doc.records.push_back(std::string(doc.records[1]));
    const Document atSnapshot = doc;
    const RecoverySnapshot snapshot = takeRecoverySnapshot(doc);
    std::string base;
    // The writer uses folder, snapshot and base, while this thread goes on changing doc. That
    // needs no lock only as long as the snapshot shares no data with doc. base may be read only
    // after the join.
    std::thread writer([&] { base = writeRecoveryCopy(folder, snapshot, 500, 42); });
    // The index runs from 1 to the record count and starts over, so the query record at 0 is not
    // written.
    for (int k = 0; k < 2000; ++k)
        setValue(doc, 1 + k % recordCount(doc), 1, "typed " + std::to_string(k));
    // Drops all but records 0 and 1 while the writer may still be busy. A snapshot that merely
    // pointed into doc would now refer to destroyed records.
    doc.records.resize(2);
    writer.join();
    ASSERT_FALSE(base.empty());
    Document back = newDocument();
    ASSERT_TRUE(readRecoveryCopy(find().at(0), RecoveryState::Current, back));
    EXPECT_EQ(back.records, atSnapshot.records);
}

TEST_F(RecoveryCopyTest, IncompleteAndDamagedCopiesAreRemovedAndCopiesOfRunningProgramsKept)
{
    // Process 7 counts as ended and process 99 as running in the call below, which decides which
    // of these copies may be offered or cleared away.
    const std::string complete = copyOf("/a/Kept", 500, 7);
    const std::string running = copyOf("/a/Busy", 500, 99);
    const std::string noData = copyOf("/a/NoData", 500, 7);
    fs::remove(noData + ".DNV");
    const std::string damaged = copyOf("/a/Damaged", 500, 7);
    // The third line should be the time of writing as a number, and the fourth, the process id, is
    // absent, so the description cannot be read.
    std::ofstream(damaged + ".info", std::ios::trunc)
        << "Dorvane recovery copy\n/a/Damaged\nsoon\n";
    std::ofstream(folder + "/.KEPT.DNV.tmp.abc123") << "half written";

    // The id 1 is the one find passes as its second argument. The running copy is left out of the
    // list, though its files stay.
    const auto copies = find(1'000'000, [](long pid) { return pid == 99 || pid == 1; });
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].base, complete);
    EXPECT_TRUE(fs::exists(running + ".DNV")) << "another program's copy is left alone";
    EXPECT_FALSE(fs::exists(noData + ".DNF"));
    EXPECT_FALSE(fs::exists(noData + ".info"));
    EXPECT_FALSE(fs::exists(damaged + ".DNV"));

    // A young temporary may belong to a write in progress; an old one is gone.
    EXPECT_TRUE(fs::exists(folder + "/.KEPT.DNV.tmp.abc123"));
    // The age of a temporary is measured from its file time, which the real clock sets. Seen from
    // 1'000'000 the file lies in the future and is kept; an hour past the real time it is old
    // enough to go.
    const UnixSeconds later = std::chrono::duration_cast<std::chrono::seconds>(
                                  std::chrono::system_clock::now().time_since_epoch())
                                  .count() +
                              3600;
    find(later);
    EXPECT_FALSE(fs::exists(folder + "/.KEPT.DNV.tmp.abc123"));
}

TEST_F(RecoveryCopyTest, AFolderThatCannotBeMadeGivesNoCopy)
{
    fs::create_directories(root);
    // A plain file stands where a parent folder would be needed, so making the folder fails. The
    // result is an empty base name.
    std::ofstream((root / "file").string()) << "x";
    Document doc = changedDocument("/a/B");
    const std::string base =
        writeRecoveryCopy((root / "file" / "recovery").string(), takeRecoverySnapshot(doc), 1, 1);
    EXPECT_EQ(base, "");
    EXPECT_EQ(writeRecoveryCopy("", takeRecoverySnapshot(doc), 1, 1), "");
    // Looking in a folder that does not exist, or in an empty name, finds no copies and is no
    // error.
    EXPECT_TRUE(findRecoveryCopies((root / "missing").string(), 1, {}, 1).empty());
    EXPECT_TRUE(findRecoveryCopies("", 1, {}, 1).empty());
}

struct QuestionCase
{
    const char *name;
    RecoveryState state;
    const char *middle; ///< what the question says between the time and "Recover them?"
};

class RecoveryQuestionTest : public ::testing::TestWithParam<QuestionCase>
{
};

TEST_P(RecoveryQuestionTest, NamesTheDocumentItsFolderTheTimeAndWhatRecoveringDoes)
{
    RecoveryCopy copy;
    copy.documentPath = "/home/ann/Address";
    const Message message = recoveryQuestion(copy, "20/12/2026 15:04", GetParam().state);
    // The document is named in capitals with its extension, while the recovered name in the cases
    // below keeps the spelling of the path. The byte 85 is the ellipsis in Windows-1252, so the
    // message is not UTF-8; the space after it ends the hex escape.
    EXPECT_EQ(message.text, std::string("Dorvane was not closed normally. Unsaved changes to "
                                        "ADDRESS.DNF in /home/ann were kept at 20/12/2026 15:04.") +
                                GetParam().middle +
                                "\n\nRecover them? No keeps them for a week; File, Recover "
                                "Unsaved Changes\x85 opens them until then.");
    EXPECT_EQ(message.buttons, MessageButtons::YesNo);
    EXPECT_EQ(message.icon, MessageIcon::Question);
    EXPECT_EQ(message.defaultButton, 1);
}

// The case names become part of the test names, which googletest limits to letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    States, RecoveryQuestionTest,
    ::testing::Values(
        QuestionCase{"current", RecoveryState::Current, ""},
        QuestionCase{"savedIsNewer", RecoveryState::SavedIsNewer,
                     "\n\nThe saved document is newer than these changes. Recovered, they open "
                     "beside it as the untitled document Address (recovered); the saved document "
                     "stays as it is."},
        QuestionCase{"documentMissing", RecoveryState::DocumentMissing,
                     "\n\nThe document is no longer there. Recovered, the changes open as the "
                     "untitled document Address (recovered)."}),
    [](const ::testing::TestParamInfo<QuestionCase> &info) { return info.param.name; });

TEST(RecoverySchedule, WritesAFewSecondsAfterTheFirstChangesThenAfterAMinuteOfQuiet)
{
    // Times here are in milliseconds, unlike the seconds of the copies. The second argument of due
    // tells whether the document has unsaved changes.
    RecoverySchedule schedule;
    EXPECT_FALSE(schedule.due(1'000'000, true)) << "nothing typed yet";
    // A crash in the first minute used to lose everything typed: the first copy waited for a
    // minute of quiet too.
    schedule.noteInput(0);
    // The first copy is due three seconds after the input at 0, so 2'999 is one millisecond too
    // early.
    EXPECT_FALSE(schedule.due(2'999, true));
    EXPECT_TRUE(schedule.due(3'000, true));
    EXPECT_FALSE(schedule.due(3'000, false)) << "saved documents need no copy";
    schedule.noteCopied(3'000);

    // Later copies keep to a minute of quiet.
    schedule.noteInput(10'000);
    // The input at 10'000 plus 60'000 of quiet makes the copy due at 70'000 exactly.
    EXPECT_FALSE(schedule.due(69'999, true));
    EXPECT_TRUE(schedule.due(70'000, true));
    schedule.noteCopied(70'000);

    // Typing without a pause still gets a copy five minutes after the first key.
    for (std::int64_t t = 100'000; t < 400'000; t += 1000) {
        // Each key restarts the minute of quiet, so that rule is never met in this loop. The other
        // limit counts from the first key after the last copy: 100'000 plus 300'000 is 400'000.
        schedule.noteInput(t);
        EXPECT_FALSE(schedule.due(t, true)) << t;
    }
    schedule.noteInput(400'000);
    EXPECT_TRUE(schedule.due(400'000, true));

    schedule.noteCopied(400'000);
    // A long wait alone makes nothing due; there must have been input since the last copy.
    EXPECT_FALSE(schedule.due(900'000, true)) << "the copy holds every key so far";

    // After a save the next changes are new again: their first copy comes soon.
    schedule.noteSaved();
    schedule.noteInput(1'000'000);
    // noteSaved brings back the short wait of three seconds, where a minute of quiet would have
    // applied after a mere copy.
    EXPECT_TRUE(schedule.due(1'003'000, true));
}

// ---- copies against their document on disk ----

/// How the document on disk changes after its copy was taken.
enum class Afterwards { Nothing, SavedAgain, Deleted, Renamed };

// What happens to the document after its copy was written, and the state the copy must then
// report.
struct StateCase
{
    const char *name;
    Afterwards afterwards;
    RecoveryState state;
};

// Takes the folders and helpers from RecoveryCopyTest and adds only the parameter. TestWithParam
// would bring in a second ::testing::Test base.
class RecoveryStateTest : public RecoveryCopyTest, public ::testing::WithParamInterface<StateCase>
{
};

TEST_P(RecoveryStateTest, TheCopyKnowsWhetherItsDocumentChangedSince)
{
    const std::string documents = (root / "documents").string();
    fs::create_directories(documents);
    const std::string path = joinPath(documents, "People");
    Document saved = changedDocument(path);
    ASSERT_TRUE(writeDocument(saved, path));
    Document doc = newDocument();
    // Reading the saved files gives the stamps of both of them. They go into the copy as its
    // origin and record which saved state the changes were made on.
    const ReadResult read = readDocument(doc, path);
    ASSERT_TRUE(read.ok);
    doc.path = path;
    setValue(doc, 1, 1, "typed");
    doc.changed = true;
    RecoveryOrigin origin;
    origin.templateStamp = read.templateStamp;
    origin.dataStamp = read.dataStamp;
    ASSERT_NE(writeRecoveryCopy(folder, takeRecoverySnapshot(doc, origin), 500, 42), "");

    switch (GetParam().afterwards) {
    case Afterwards::Nothing: break;
    case Afterwards::SavedAgain: {
        // As another program (or this one, after declining) saves newer work.
        setValue(saved, 2, 1, "saved later");
        ASSERT_TRUE(writeDocument(saved, path));
        break;
    }
    case Afterwards::Deleted:
        fs::remove(path + ".DNF");
        fs::remove(path + ".DNV");
        break;
    // A renamed document counts as missing, because the copy knows only the path it had when the
    // copy was taken.
    case Afterwards::Renamed:
        fs::rename(path + ".DNF", joinPath(documents, "Renamed.DNF"));
        fs::rename(path + ".DNV", joinPath(documents, "Renamed.DNV"));
        break;
    }

    const auto copies = find();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_TRUE(copies[0].stampsKnown);
    const RecoveryState state = recoveryState(copies[0]);
    EXPECT_EQ(state, GetParam().state);

    Document back = newDocument();
    // The state is passed in because it picks the path: the same copy opens under its own path
    // when Current and beside the document otherwise.
    ASSERT_TRUE(readRecoveryCopy(copies[0], state, back));
    EXPECT_EQ(value(back, 1, 1), "typed");
    EXPECT_TRUE(back.changed);
    if (state == RecoveryState::Current) {
        EXPECT_EQ(back.path, path);
        // Only a current copy may be saved straight over its document, without asking for a name.
        EXPECT_FALSE(saveNeedsDialog(back, SaveMode::CurrentName));
    } else {
        // Never over newer work, never to a name the user did not choose.
        EXPECT_EQ(back.path, joinPath(documents, "People (recovered)"));
        // Being untitled is what makes a plain save ask for a name, so the existing document is
        // not overwritten unnoticed.
        EXPECT_TRUE(back.untitled);
        EXPECT_TRUE(saveNeedsDialog(back, SaveMode::CurrentName));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Afterwards, RecoveryStateTest,
    ::testing::Values(StateCase{"nothing", Afterwards::Nothing, RecoveryState::Current},
                      StateCase{"savedAgain", Afterwards::SavedAgain, RecoveryState::SavedIsNewer},
                      StateCase{"deleted", Afterwards::Deleted, RecoveryState::DocumentMissing},
                      StateCase{"renamed", Afterwards::Renamed, RecoveryState::DocumentMissing}),
    [](const ::testing::TestParamInfo<StateCase> &info) { return info.param.name; });

TEST_F(RecoveryCopyTest, ACopyBelongsToItsDocumentUnderEverySpellingOfItsPath)
{
    const fs::path documents = root / "documents";
    fs::create_directories(documents);
    const std::string path = (documents / "People").string();
    ASSERT_TRUE(writeDocument(changedDocument(path), path));
    // This document really exists, so the refusal below rests on its being a different one and not
    // on a missing file.
    ASSERT_TRUE(writeDocument(changedDocument((documents / "Other").string()),
                              (documents / "Other").string()));
    fs::create_directory_symlink(documents, root / "link");
    copyOf(path, 500, 42);
    const RecoveryCopy copy = find().at(0);
    EXPECT_TRUE(isCopyOf(copy, path));
    // The same folder reached through a symbolic link has another path text, so comparing the
    // strings would not be enough.
    EXPECT_TRUE(isCopyOf(copy, (root / "link" / "People").string()));
    // Capitals make no difference, although the files were written as People.
    EXPECT_TRUE(isCopyOf(copy, (documents / "PEOPLE").string()));
    EXPECT_FALSE(isCopyOf(copy, (documents / "Other").string()));
    EXPECT_FALSE(isCopyOf(copy, (documents / "Missing").string()));
}

TEST_F(RecoveryCopyTest, AnUntitledDocumentComesBackUntitled)
{
    // This copy counts as untitled by the name in its path. The next one has an ordinary name, so
    // its untitled flag has to be carried in the copy.
    copyOf("/home/ann/UNTITLED", 500, 42);
    Document named = changedDocument("/home/ann/People (recovered)");
    named.untitled = true;
    writeRecoveryCopy(folder, takeRecoverySnapshot(named), 600, 42);
    const auto copies = find();
    ASSERT_EQ(copies.size(), 2u);
    for (const RecoveryCopy &copy : copies) {
        EXPECT_EQ(recoveryState(copy), RecoveryState::Untitled) << copy.documentPath;
        Document back = newDocument();
        ASSERT_TRUE(readRecoveryCopy(copy, RecoveryState::Untitled, back));
        EXPECT_EQ(back.path, copy.documentPath);
        EXPECT_TRUE(saveNeedsDialog(back, SaveMode::CurrentName));
    }
    // Two programs' untitled documents in one folder keep a copy each.
    Document another = changedDocument("/home/ann/UNTITLED");
    // The path equals that of the first copy, but process 43 writes this one. Without a base name
    // of its own it would replace the copy of process 42.
    writeRecoveryCopy(folder, takeRecoverySnapshot(another), 400, 43);
    EXPECT_EQ(find().size(), 3u);
    // copies is still the list from before the third write, with 600 ahead of 500.
    EXPECT_EQ(recoveryListEntry(copies[0]).document, "People (recovered)");
    EXPECT_EQ(recoveryListEntry(copies[1]).document, "UNTITLED.DNF");
}

TEST_F(RecoveryCopyTest, ACopyOfAnEarlierVersionIsNewerThanTheFilesUnlessTheyWereWrittenAfterIt)
{
    const std::string documents = (root / "documents").string();
    fs::create_directories(documents);
    const std::string path = joinPath(documents, "People");
    ASSERT_TRUE(writeDocument(changedDocument(path), path));
    const std::string base = copyOf(path, 500, 42);
    // File times count on the file clock, whose starting point may differ from the system clock's,
    // so they are converted before seconds are taken.
    const UnixSeconds fileTime =
        std::chrono::duration_cast<std::chrono::seconds>(
            std::chrono::file_clock::to_sys(fs::last_write_time(path + ".DNV")).time_since_epoch())
            .count();
    // Without stamps the times decide: a copy written 60 seconds after the files holds newer work,
    // and one written 60 seconds before them is older. The wide gap keeps rounding to seconds out
    // of the result.
    for (const auto &[writtenAt, state] : {std::pair{fileTime + 60, RecoveryState::Current},
                                           std::pair{fileTime - 60, RecoveryState::SavedIsNewer}}) {
        // The description as earlier versions wrote it: four lines, no stamps.
        std::ofstream(base + ".info", std::ios::trunc) << "Dorvane recovery copy\n"
                                                       << path << "\n"
                                                       << writtenAt << "\n42\n";
        const auto copies = find();
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_FALSE(copies[0].stampsKnown);
        EXPECT_EQ(recoveryState(copies[0]), state) << writtenAt;
    }
}

TEST_F(RecoveryCopyTest, ADeclinedCopyIsKeptAsideForAWeek)
{
    const UnixSeconds now = 1'000'000;
    copyOf("/a/People", 500, 42);
    copyOf("/a/Other", 600, 42);
    std::vector<RecoveryCopy> waiting = find(now);
    ASSERT_EQ(waiting.size(), 2u);
    // The list runs from newest to oldest, so Other from 600 comes first and People from 500
    // second.
    const RecoveryCopy people = waiting[1];
    const std::string aside = declineRecoveryCopy(people, now);
    ASSERT_NE(aside, "");
    // The copy moves to a subfolder, which find does not offer but listRecoveryCopies includes.
    EXPECT_EQ(folderOf(aside), folder + "/declined");

    // Out of the way of the next start's question, still in the list.
    waiting = find(now);
    ASSERT_EQ(waiting.size(), 1u);
    EXPECT_EQ(waiting[0].documentPath, "/a/Other");
    std::vector<RecoveryCopy> listed = listRecoveryCopies(folder, 1, {}, now);
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[1].documentPath, "/a/People");
    EXPECT_EQ(listed[1].declinedAt, now);
    Document back = newDocument();
    ASSERT_TRUE(readRecoveryCopy(listed[1], RecoveryState::SavedIsNewer, back));
    EXPECT_EQ(value(back, 1, 1), "Smith");

    // A later copy of the same document, declined too, keeps the earlier one.
    copyOf("/a/People", 700, 42);
    // The copy from 700 is now the newest, so at(0) is People. It is declined ten seconds after
    // the first, and the list then holds Other and both People copies.
    ASSERT_NE(declineRecoveryCopy(find(now).at(0), now + 10), "");
    EXPECT_EQ(listRecoveryCopies(folder, 1, {}, now + 10).size(), 3u);

    // A copy exactly as old as the lifetime is still kept; it goes only once it is older.
    EXPECT_EQ(listRecoveryCopies(folder, 1, {}, now + kDeclinedCopyLifetime).size(), 3u);
    // A week after, the declined copies are gone, from the disk too.
    find(now + kDeclinedCopyLifetime + 11);
    listed = listRecoveryCopies(folder, 1, {}, now + kDeclinedCopyLifetime + 11);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].documentPath, "/a/Other");
    EXPECT_TRUE(fs::is_empty(folder + "/declined"));
}

TEST_F(RecoveryCopyTest, AProgramThatDoesNotHoldTheDocumentKeepsItsCopyUnderItsOwnName)
{
    Document holder = changedDocument("/a/People");
    const std::string own = writeRecoveryCopy(folder, takeRecoverySnapshot(holder), 500, 42);
    Document other = changedDocument("/a/People");
    setValue(other, 1, 1, "the other program");
    RecoveryOrigin notOwned;
    // A program that does not own the document adds its process id to the base name, here "-p43",
    // so it cannot replace the copy of the program that does.
    notOwned.ownsDocument = false;
    const std::string others =
        writeRecoveryCopy(folder, takeRecoverySnapshot(other, notOwned), 510, 43);
    EXPECT_EQ(others, own + "-p43");
    const auto copies = find();
    ASSERT_EQ(copies.size(), 2u);
    Document back = newDocument();
    // The holder's copy from 500 is the older of the two and so comes second.
    ASSERT_TRUE(readRecoveryCopy(copies[1], RecoveryState::Current, back));
    EXPECT_EQ(value(back, 1, 1), "Smith") << "the holder's copy was not replaced";
}

TEST_F(RecoveryCopyTest, AFolderThatCannotBeWrittenNamesTheFolderAndTheReason)
{
    fs::create_directories(root);
    std::ofstream((root / "file").string()) << "x";
    Document doc = changedDocument("/a/B");
    FileStatus failure;
    const std::string target = (root / "file" / "recovery").string();
    EXPECT_EQ(writeRecoveryCopy(target, takeRecoverySnapshot(doc), 1, 1, &failure), "");
    // A FileStatus converts to true on success, so false here means that the failure was filled
    // in.
    EXPECT_FALSE(failure);
    EXPECT_EQ(recoveryCopiesFailedMessage(failure).text,
              "Dorvane cannot keep recovery copies of unsaved changes in " + target +
                  ": Not a directory.\n\nWork goes on, but save often: a crash would lose the "
                  "changes since the last save.");
}

// A folder the system refuses to make (a read-only disk) is reported with that reason, not as
// a missing folder.
TEST_F(RecoveryCopyTest, AFolderTheSystemWillNotMakeNamesItsReason)
{
    // Makes each attempt to create a folder fail with EROFS, as on a read-only disk. Returning 0
    // lets the other system calls go ahead.
    struct ReadOnlyDisk : FileSystemFaults
    {
        int beforeCall(SystemCall call, std::string_view) override
        {
            return call == SystemCall::MakeFolder ? EROFS : 0;
        }
        void atCommitStep(CommitStep) override {}
    } faults;
    // Declared after faults, so it is destroyed first and the faults outlive their installation.
    const ScopedFileSystemFaults installed(faults);
    Document doc = changedDocument("/a/B");
    FileStatus failure;
    EXPECT_EQ(writeRecoveryCopy(folder, takeRecoverySnapshot(doc), 1, 1, &failure), "");
    EXPECT_EQ(failure.error, EROFS);
    // The path is the recovery folder that was asked for, even though its parents do not exist
    // either.
    EXPECT_EQ(failure.path, folder);
    EXPECT_FALSE(fs::exists(root / "state"));
}

} // namespace
