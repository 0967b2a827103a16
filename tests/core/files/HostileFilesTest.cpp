// Files another local user can put in the way of a document, a picture or a sound: FIFOs,
// devices, huge sparse files, planted commit records and temporaries, links at the names a save
// creates, lock folders that are not the user's own. Each must give a bounded outcome and leave
// every file that is not the document's own pair as it was.
#include "document/DocumentFile.h"
#include "document/DocumentFlows.h"
#include "exchange/AsciiImport.h"
#include "files/DocumentLock.h"
#include "files/FileCommit.h"
#include "files/FileSystem.h"
#include "pictures/PictureRules.h"
#include "sound/SoundRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace dorvane;
namespace fs = std::filesystem;

namespace {

// The name goes into both the description and the first field, so two versions give different
// template bytes and a comparison can tell which one is on disk.
Document version(const std::string &name)
{
    Document doc = newDocument();
    doc.description = name;
    field(doc, 1).name = name;
    doc.records.push_back(emptyRecord(1));
    return doc;
}

std::string templateOf(const Document &doc)
{
    return templateFileBytes(doc);
}

// A commit record as this program writes them: each file's target and temporary names, and
// the temporary's size.
struct PlantedEntry
{
    // Both names are written out just as given, so a test can plant paths that a real save would
    // not produce.
    std::string target;
    std::string temporary;
    // Stated by the test, not measured from the temporary. It has to equal the planted file's
    // length if a size mismatch is not to be the reason for a refusal.
    std::size_t size = 0;
};

// version 1 names every file by its full path, version 2 by names relative to its folder.
std::string recordText(const std::vector<PlantedEntry> &entries, int version = 1)
{
    // The version changes the header number and nothing else; the caller must pass names in the
    // form that version expects.
    std::string out =
        "dorvane commit " + std::to_string(version) + "\n" + std::to_string(entries.size()) + "\n";
    for (const auto &entry : entries) {
        // Each name is preceded by its length in bytes, so /tmp/DOC.DNF is written as
        // 12:/tmp/DOC.DNF. The length tells a reader where the name ends, whatever characters it
        // holds.
        out += std::to_string(entry.target.size()) + ":" + entry.target + "\n";
        out += std::to_string(entry.temporary.size()) + ":" + entry.temporary + "\n";
        out += std::to_string(entry.size) + "\n";
    }
    return out + "end\n";
}

/// Presents files as the system would show them to this user if another user had made them:
/// owned by someone else, a link, or open to others; and fails calls on chosen paths.
class PresentAs : public FileSystemFaults
{
public:
    // The three hooks start out neutral, so an untouched PresentAs behaves like the real system
    // and each test replaces just the hook it needs.
    std::function<bool(std::string_view)> foreign = [](std::string_view) { return false; };
    std::function<bool(std::string_view)> openToOthers = [](std::string_view) { return false; };
    std::function<int(SystemCall, std::string_view)> fail = [](SystemCall, std::string_view) {
        return 0;
    };

    int beforeCall(SystemCall call, std::string_view path) override { return fail(call, path); }
    void atCommitStep(CommitStep) override {}
    // Runs on the result of a real status call and edits the copy the caller will see. The file on
    // disk keeps its owner and mode, so no second user or root rights are needed.
    void afterStatus(std::string_view path, struct ::stat &info) override
    {
        // One above our own effective user id is certain to differ from it, which is all an
        // ownership check looks at. A result without a path is left as the system gave it.
        if (!path.empty() && foreign(path))
            info.st_uid = ::geteuid() + 1;
        // Adds every permission for group and others and keeps the owner's bits: a folder of mode
        // 0700 appears as 0777.
        if (!path.empty() && openToOthers(path))
            info.st_mode |= 0077;
    }
};

// Gives each test its own root holding docs, with a saved DOC pair, and outside, with a victim
// file that must not change. Members are public because the table's functions work on the fixture
// from outside the class.
class HostileFiles : public ::testing::Test
{
public:
    void SetUp() override
    {
        const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info->name();
        // Names of parameterised tests contain a slash, which would otherwise be taken as a
        // further folder level below the temporary folder.
        std::replace(name.begin(), name.end(), '/', '-');
        root = fs::temp_directory_path() /
               ("dorvane-hostile-" + std::to_string(::getpid()) + "-" + name);
        // Clears what an earlier run with the same process id and test name may have left, since
        // stray files would upset the checks on the folder's names.
        fs::remove_all(root);
        folder = root / "docs";
        fs::create_directories(folder);
        outside = root / "outside";
        fs::create_directories(outside);
        // The starting pair is written before any test installs its faults, so it comes from an
        // ordinary save on the real system.
        ASSERT_TRUE(writeDocument(oldDoc, at("DOC")));
        write(outside / "victim", "the user's own file\n");
    }
    void TearDown() override
    {
        // The error code overload reports failure without throwing, so cleanup trouble does not
        // hide the test's own result.
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    std::string at(const std::string &name) const { return (folder / name).string(); }
    static void write(const fs::path &path, const std::string &bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string bytes(const fs::path &path)
    {
        return readFileBytes(path.string()).value_or("<none>");
    }
    // Lists hidden names too, so leftover commit records and temporaries, which begin with a dot,
    // show up in a comparison.
    std::set<std::string> names() const
    {
        std::set<std::string> found;
        for (const auto &entry : fs::directory_iterator(folder))
            found.insert(entry.path().filename().string());
        return found;
    }
    void replaceByFifo(const std::string &name)
    {
        // mkfifo refuses a name that exists, so the ordinary file has to go first.
        fs::remove(at(name));
        ASSERT_EQ(::mkfifo(at(name).c_str(), 0600), 0);
    }

    const Document oldDoc = version("Old");
    const Document newDoc = version("New");
    // Installed by reference from within a test, so it lives in the fixture and outlasts the
    // scope. Setting its hooks has no effect until then.
    PresentAs faults;
    // Not constant: the case with a moved folder points it at the new place, and at() follows.
    fs::path folder;
    fs::path outside;
    // Keeps the result of the last read made by the shared checks, so that later checks can look
    // at its notices.
    ReadResult read;
    fs::path root;
};

// ---- one table: the hostile file, and what reading or saving past it must give ----

struct HostileCase
{
    const char *name;
    // Runs before the faults are installed, so it works on the real system, though it may set the
    // hooks that will apply during the check.
    std::function<void(HostileFiles &)> plant;
    std::function<void(HostileFiles &)> check;
};

// The document still opens as the user left it; nothing outside its pair was touched.
void opensAsBefore(HostileFiles &t)
{
    Document doc = newDocument();
    t.read = readDocument(doc, t.at("DOC"));
    // A failed assertion leaves this function but not its caller, so checks that follow in a table
    // case still run.
    ASSERT_TRUE(t.read.ok) << t.read.error;
    EXPECT_EQ(templateOf(doc), templateOf(t.oldDoc));
    EXPECT_EQ(HostileFiles::bytes(t.outside / "victim"), "the user's own file\n");
}

// The open fails with the file error and the system's reason, at once and unread.
std::function<void(HostileFiles &)> openFailsWith(int error)
{
    // Returns a check bound to one errno, so the table can name the expected error in place. The
    // error is captured by value because the function outlives this call.
    return [error](HostileFiles &t) {
        Document doc = newDocument();
        // A marker in the caller's document: if a failed open had replaced or cleared the
        // document, the description would no longer read kept.
        doc.description = "kept";
        t.read = readDocument(doc, t.at("DOC"));
        EXPECT_FALSE(t.read.ok);
        EXPECT_EQ(t.read.status.error, error) << t.read.error;
        EXPECT_EQ(doc.description, "kept");
    };
}

// The record planted at name was left alone and reported by name.
void recordLeftAlone(HostileFiles &t, const std::string &name, const std::string &content)
{
    // Relies on t.read, so a read through opensAsBefore has to come first. Exactly one notice is
    // expected, and it must contain the record's full path.
    EXPECT_EQ(HostileFiles::bytes(t.at(name)), content) << "the record is neither used nor removed";
    ASSERT_EQ(t.read.notices.size(), 1u);
    EXPECT_NE(t.read.notices.front().find(t.at(name)), std::string::npos) << t.read.notices.front();
}

const std::string kEvil = "attacker's bytes";
// Follows the pattern for a temporary of DOC.DNF: a dot, the target's name, .dvtmp- and six
// characters. A record naming it therefore cannot be refused for the shape of the name.
const std::string kTemporary = ".DOC.DNF.dvtmp-AAAAAA";

class HostileFileTable : public HostileFiles, public ::testing::WithParamInterface<HostileCase>
{
};

TEST_P(HostileFileTable, GivesABoundedOutcomeAndTouchesNothingElse)
{
    GetParam().plant(*this);
    // Installed after planting, so the hostile files are made by real calls, and kept until the
    // check has finished.
    ScopedFileSystemFaults scope(faults);
    GetParam().check(*this);
}

const std::string kPlantedRecord = ".DOC.DNF.dvcommit";

// A record as a save of the document would write it, naming a temporary with other bytes.
std::string recordNamingTheTemplate(const HostileFiles &t)
{
    // Target, temporary and size all agree with what is planted. That leaves the owner, or the
    // link, as the reason a case expects the record to be refused.
    return recordText({{t.at("DOC.DNF"), t.at(kTemporary), kEvil.size()}});
}

void plantRecordAndTemporary(HostileFiles &t)
{
    HostileFiles::write(t.at(kPlantedRecord), recordNamingTheTemplate(t));
    HostileFiles::write(t.at(kTemporary), kEvil);
}

// A save of the new document, killed after its first rename, then the folder is renamed.
void saveStoppedBetweenItsRenamesThenFolderMoved(HostileFiles &t)
{
    // The save runs in a child process because it has to die midway. SIGKILL cannot be caught and
    // runs no destructors, so the files stay on disk as a crash would leave them.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        struct KillAtFirstRename : FileSystemFaults
        {
            int beforeCall(SystemCall, std::string_view) override { return 0; }
            void atCommitStep(CommitStep step) override
            {
                // The first rename has been done and the second has not, so one file of the pair
                // is new and the other still old.
                if (step == CommitStep::FileRenamed)
                    ::raise(SIGKILL);
            }
        } kill;
        ScopedFileSystemFaults scope(kill);
        writeDocument(t.newDoc, t.at("DOC"));
        ::_exit(0);
    }
    int how = 0;
    ASSERT_EQ(::waitpid(child, &how, 0), child);
    // If the save had run to its end, the child would have exited normally and there would be no
    // interrupted commit to recover. This stops the case there.
    ASSERT_TRUE(WIFSIGNALED(how));
    const fs::path moved = t.folder.string() + "-moved";
    // The folder goes from docs to docs-moved within the same root, so teardown still removes it,
    // while any full path noted before the move no longer leads anywhere.
    fs::rename(t.folder, moved);
    t.folder = moved;
}

INSTANTIATE_TEST_SUITE_P(
    Files, HostileFileTable,
    ::testing::Values(
        HostileCase{"DataFileIsAFifo", [](HostileFiles &t) { t.replaceByFifo("DOC.DNV"); },
                    openFailsWith(EINVAL)},
        HostileCase{"TemplateFileIsAFifo", [](HostileFiles &t) { t.replaceByFifo("DOC.DNF"); },
                    openFailsWith(EINVAL)},
        HostileCase{"DataFileIsADevice",
                    [](HostileFiles &t) {
                        fs::remove(t.at("DOC.DNV"));
                        // The device behind this link never reaches an end of file, so a reader
                        // that did not look at the file's type first would go on until its own
                        // limit.
                        fs::create_symlink("/dev/zero", t.at("DOC.DNV"));
                    },
                    openFailsWith(EINVAL)},
        HostileCase{"DataFileLargerThanAnyDocument",
                    [](HostileFiles &t) {
                        // One byte above the limit is the smallest size that must be refused.
                        // Extending the file sets its length without writing the data, so the case
                        // stays quick.
                        fs::resize_file(t.at("DOC.DNV"),
                                        static_cast<std::uintmax_t>(kMostDocumentFileBytes) + 1);
                    },
                    openFailsWith(EFBIG)},
        HostileCase{"PictureIsAFifo",
                    [](HostileFiles &t) { ASSERT_EQ(::mkfifo(t.at("P.BMP").c_str(), 0600), 0); },
                    [](HostileFiles &t) { EXPECT_FALSE(readPictureFile(t.at("P.BMP"))); }},
        HostileCase{"PictureIsADevice", [](HostileFiles &) {},
                    [](HostileFiles &) { EXPECT_FALSE(readPictureFile("/dev/zero")); }},
        HostileCase{"SparsePictureIsReadAsFarAsItsHeaderSays",
                    [](HostileFiles &t) {
                        // A 2 x 2 bitmap of 24 bits: 54 bytes of headers and 16 of pixels.
                        std::string head(54, '\0');
                        head[0] = 'B';
                        head[1] = 'M';
                        // The size field is 54 bytes of headers plus 16 of pixels, 70 in all. A
                        // row of two pixels takes 6 bytes and is padded to 8, and there are two
                        // rows. These fields are little-endian, so for values this small setting
                        // the lowest byte is enough.
                        head[2] = 70;
                        head[10] = 54;
                        head[14] = 40;
                        head[18] = 2;
                        head[22] = 2;
                        head[26] = 1;
                        head[28] = 24;
                        HostileFiles::write(t.at("P.BMP"), head);
                        // The file claims 10 GiB while its header accounts for 70 bytes. The check
                        // below expects those 70, so the length on disk must not decide how much
                        // is read.
                        fs::resize_file(t.at("P.BMP"), std::uintmax_t(10) << 30);
                    },
                    [](HostileFiles &t) {
                        const auto bytes = readPictureFile(t.at("P.BMP"));
                        ASSERT_TRUE(bytes);
                        EXPECT_EQ(bytes->size(), 70u);
                    }},
        HostileCase{"SparsePictureWithoutAHeaderIsReadNoFurtherThanTheBound",
                    [](HostileFiles &t) {
                        HostileFiles::write(t.at("P.PNG"), "");
                        // Nothing but zeros, so no header states a size and the general limit has
                        // to end the read.
                        fs::resize_file(t.at("P.PNG"), std::uintmax_t(10) << 30);
                    },
                    [](HostileFiles &t) {
                        const auto bytes = readPictureFile(t.at("P.PNG"));
                        ASSERT_TRUE(bytes);
                        EXPECT_EQ(static_cast<std::int64_t>(bytes->size()), kMostPictureFileBytes);
                    }},
        HostileCase{"SoundIsAFifo",
                    [](HostileFiles &t) { ASSERT_EQ(::mkfifo(t.at("S.WAV").c_str(), 0600), 0); },
                    [](HostileFiles &t) { EXPECT_FALSE(readSoundFile(t.at("S.WAV"), 1 << 20)); }},
        HostileCase{"ImportFileIsAFifo",
                    [](HostileFiles &t) { ASSERT_EQ(::mkfifo(t.at("LIST.TXT").c_str(), 0600), 0); },
                    [](HostileFiles &t) {
                        Document doc = newDocument();
                        EXPECT_EQ(importAsciiFile(doc, t.at("LIST.TXT"), {}).status,
                                  ImportStatus::Failed);
                        // The failed import must leave the FIFO in place, neither removed nor
                        // replaced by a file.
                        EXPECT_TRUE(fs::is_fifo(t.at("LIST.TXT")));
                    }},
        HostileCase{"RecordOfAnotherUser",
                    [](HostileFiles &t) {
                        plantRecordAndTemporary(t);
                        // Matches by the end of the path because the hook is given whole paths.
                        // The temporary still appears as our own, so the record's owner alone has
                        // to be enough for a refusal.
                        t.faults.foreign = [](std::string_view path) {
                            return path.ends_with(kPlantedRecord);
                        };
                    },
                    [](HostileFiles &t) {
                        opensAsBefore(t);
                        recordLeftAlone(t, kPlantedRecord, recordNamingTheTemplate(t));
                    }},
        HostileCase{"RecordNamingAFileOutsideTheDocument",
                    [](HostileFiles &t) {
                        // Dropping the last 6 characters, the word victim, leaves the folder with
                        // its slash, so the temporary lies beside its target under a well-formed
                        // name. What is wrong with this record is that its target does not belong
                        // to DOC.
                        const std::string victim = (t.outside / "victim").string();
                        HostileFiles::write(t.at(kPlantedRecord),
                                            recordText({{victim,
                                                         victim.substr(0, victim.size() - 6) +
                                                             ".victim.dvtmp-AAAAAA",
                                                         kEvil.size()}}));
                        HostileFiles::write(t.outside / ".victim.dvtmp-AAAAAA", kEvil);
                    },
                    [](HostileFiles &t) {
                        opensAsBefore(t);
                        // Carrying out the record would have renamed this file over the victim.
                        // Its presence shows that it was neither moved nor cleaned up.
                        EXPECT_TRUE(fs::exists(t.outside / ".victim.dvtmp-AAAAAA"));
                        ASSERT_EQ(t.read.notices.size(), 1u);
                    }},
        HostileCase{"RecordNamingATemporaryOfAnotherPattern",
                    [](HostileFiles &t) {
                        // The reverse of the case above: the target is the document's own
                        // template, but the temporary's name does not fit the pattern of a save.
                        HostileFiles::write(
                            t.at(kPlantedRecord),
                            recordText({{t.at("DOC.DNF"), t.at("planted"), kEvil.size()}}));
                        HostileFiles::write(t.at("planted"), kEvil);
                    },
                    [](HostileFiles &t) {
                        opensAsBefore(t);
                        EXPECT_EQ(HostileFiles::bytes(t.at("planted")), kEvil);
                        ASSERT_EQ(t.read.notices.size(), 1u);
                    }},
        HostileCase{"RecordIsALink",
                    [](HostileFiles &t) {
                        // The content would be acceptable as a record; it is reached through a
                        // link at the record's name, and that must be enough to refuse it.
                        HostileFiles::write(t.outside / "record", recordNamingTheTemplate(t));
                        HostileFiles::write(t.at(kTemporary), kEvil);
                        fs::create_symlink(t.outside / "record", t.at(kPlantedRecord));
                    },
                    [](HostileFiles &t) {
                        opensAsBefore(t);
                        EXPECT_TRUE(fs::is_symlink(t.at(kPlantedRecord)));
                        ASSERT_EQ(t.read.notices.size(), 1u);
                    }},
        HostileCase{"TemporaryOfAnotherUser",
                    [](HostileFiles &t) {
                        plantRecordAndTemporary(t);
                        // Here the record is our own and the temporary is not. Using it would put
                        // another user's bytes into the document, so the whole record is left
                        // alone and reported.
                        t.faults.foreign = [](std::string_view path) {
                            return path.ends_with(kTemporary);
                        };
                    },
                    [](HostileFiles &t) {
                        opensAsBefore(t);
                        recordLeftAlone(t, kPlantedRecord, recordNamingTheTemplate(t));
                    }},
        HostileCase{
            "JunkRecordOfAnotherUserDoesNotStopASave",
            [](HostileFiles &t) {
                HostileFiles::write(t.at(kPlantedRecord), "junk");
                t.faults.foreign = [](std::string_view path) {
                    return path.ends_with(kPlantedRecord);
                };
            },
            [](HostileFiles &t) {
                std::vector<std::string> notices;
                // The usual record name is taken by a file that must not be touched, so the save
                // has to succeed with a record under another name and mention the obstacle once.
                ASSERT_TRUE(writeDocument(t.newDoc, t.at("DOC"), RecordSelection::All, &notices));
                ASSERT_EQ(notices.size(), 1u);
                EXPECT_NE(notices.front().find(t.at(kPlantedRecord)), std::string::npos);
                EXPECT_EQ(HostileFiles::bytes(t.at(kPlantedRecord)), "junk");
                EXPECT_EQ(HostileFiles::bytes(t.at("DOC.DNF")), templateOf(t.newDoc));
                // The two document files and the junk remain. A fourth name would be a temporary
                // or a record that the save did not clear away.
                EXPECT_EQ(t.names(), (std::set<std::string>{"DOC.DNF", "DOC.DNV", kPlantedRecord}))
                    << "the save's own fresh record is gone";
            }},
        HostileCase{
            "LinkAtTheRecordNameIsNotWrittenThrough",
            [](HostileFiles &t) { fs::create_symlink(t.outside / "victim", t.at(kPlantedRecord)); },
            [](HostileFiles &t) {
                ASSERT_TRUE(writeDocument(t.newDoc, t.at("DOC")));
                EXPECT_EQ(HostileFiles::bytes(t.outside / "victim"), "the user's own file\n");
                // The link itself must survive as well: the save may neither follow it to the
                // victim nor replace it with a file of its own.
                EXPECT_TRUE(fs::is_symlink(t.at(kPlantedRecord)));
                EXPECT_EQ(HostileFiles::bytes(t.at("DOC.DNF")), templateOf(t.newDoc));
            }},
        HostileCase{"SaveStoppedBetweenItsRenamesInAFolderMovedSince",
                    saveStoppedBetweenItsRenamesThenFolderMoved,
                    [](HostileFiles &t) {
                        Document doc = newDocument();
                        // Opening the document has to finish the interrupted save, even though the
                        // folder now has another path than when the record was written.
                        ASSERT_TRUE(readDocument(doc, t.at("DOC")).ok);
                        EXPECT_EQ(templateFileBytes(doc), templateOf(t.newDoc));
                        EXPECT_EQ(dataFileBytes(doc), dataFileBytes(t.newDoc))
                            << "the new pair, never a mix";
                        // Once recovery is done the record and the temporaries must be gone, or a
                        // later open would find them again.
                        EXPECT_EQ(t.names(), (std::set<std::string>{"DOC.DNF", "DOC.DNV"}));
                    }}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- the names a save creates ----

TEST_F(HostileFiles, NewFilesAreNeverCreatedThroughALink)
{
    fs::create_symlink(outside / "victim", at("new"));
    // The name is taken by a link to an existing file. Creation must fail on the link itself with
    // EEXIST, not open the victim behind it.
    EXPECT_LT(createNewFile(at("new")), 0);
    EXPECT_EQ(errno, EEXIST);
    std::string fresh;
    // Takes the beginning of a path, makes a file with a name of its own choosing and hands the
    // full path back in fresh. The descriptor belongs to the caller, which closes it.
    const int fd = createFreshFile(at("new-"), fresh);
    ASSERT_GE(fd, 0);
    ::close(fd);
    // The name check works on the bare file name, so the folder is stripped first and the prefix
    // is given without it.
    EXPECT_TRUE(isFreshName(fs::path(fresh).filename().string(), "new-"));
    EXPECT_EQ(bytes(outside / "victim"), "the user's own file\n");
}

TEST_F(HostileFiles, ReadOnlyFileSystemIsReportedAsSuch)
{
    // Just the access call is refused, so a save has to notice the read-only system from that
    // answer and pass the error on unchanged.
    faults.fail = [](SystemCall call, std::string_view) {
        return call == SystemCall::Access ? EROFS : 0;
    };
    ScopedFileSystemFaults scope(faults);
    const FileStatus status = writeDocument(newDoc, at("DOC"));
    EXPECT_EQ(status.error, EROFS);
    EXPECT_TRUE(fileErrorMessage(status).text.ends_with("Read-only file system"))
        << fileErrorMessage(status).text;
}

// ---- locks ----

// The folder the locks are kept in when nothing is in the way.
std::string usualLockFolder()
{
    // Repeats the program's own choice of folder, since the tests must name exactly the path it
    // will try first. For user 1000 that is /run/user/1000/dorvane-locks, or else
    // /tmp/dorvane-locks-1000.
    const std::string uid = std::to_string(::geteuid());
    struct ::stat info
    {
    };
    const std::string runtime = "/run/user/" + uid;
    // The runtime folder counts if it is a real folder, owned by this user and closed to everyone
    // else. lstat is used so that a link at that name does not qualify.
    if (::lstat(runtime.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
        info.st_uid == ::geteuid() && (info.st_mode & 077) == 0)
        return runtime + "/dorvane-locks";
    return "/tmp/dorvane-locks-" + uid;
}

struct LockFolderCase
{
    const char *name;
    // The folder is passed by value because the hooks capture a copy and are called after this
    // function has returned.
    void (*present)(PresentAs &, std::string folder);
};

// Points HOME into the test's own root for the duration of a test, so the fallback lock folder is
// not made in the user's real cache.
class LockFolderInTheWay : public HostileFiles, public ::testing::WithParamInterface<LockFolderCase>
{
protected:
    void SetUp() override
    {
        // Has to come first: it sets outside, from which the new HOME is built.
        HostileFiles::SetUp();
        const char *home = std::getenv("HOME");
        m_home = home != nullptr ? home : "";
        ::setenv("HOME", (outside / "home").c_str(), 1);
    }
    void TearDown() override
    {
        ::setenv("HOME", m_home.c_str(), 1);
        HostileFiles::TearDown();
    }

private:
    std::string m_home;
};

TEST_P(LockFolderInTheWay, LocksMoveToAPrivateFolderAndStillHold)
{
    fs::create_directories(outside / "home");
    // Names the folder the locks would normally use, and the hooks then spoil just that path. The
    // fallback folder is seen as it really is.
    GetParam().present(faults, usualLockFolder());
    ScopedFileSystemFaults scope(faults);
    ::testing::internal::CaptureStderr();
    DocumentLock first;
    DocumentLock second;
    // A wait of zero makes each attempt answer at once; the second would otherwise wait for a lock
    // that this same test is holding.
    const auto taken =
        DocumentLock::acquire(at("DOC"), LockKind::Session, std::chrono::milliseconds(0), first);
    const auto again =
        DocumentLock::acquire(at("DOC"), LockKind::Session, std::chrono::milliseconds(0), second);
    // Collected before the first assertion that can leave the test, so an early return does not
    // leave standard error captured.
    const std::string told = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(taken, DocumentLock::Result::Taken);
    EXPECT_EQ(again, DocumentLock::Result::Busy) << "another holder is kept out";
    const std::string fallback = (outside / "home" / ".cache" / "dorvane-locks").string();
    EXPECT_TRUE(first.path().starts_with(fallback + "/")) << first.path();
    // The fallback must be open to its owner alone, mode 0700, or it would have the same fault as
    // the folder it replaces.
    EXPECT_EQ(fs::status(fallback).permissions(), fs::perms::owner_all);
    // Said once in a process (each test runs in its own), naming both folders.
    EXPECT_EQ(told.find(fallback), told.rfind(fallback)) << told;
    // The message may have been given by an earlier test in the same process, so no output is
    // accepted. The comparison above holds then too, as both searches find nothing.
    if (!told.empty()) {
        EXPECT_NE(told.find(usualLockFolder()), std::string::npos) << told;
        EXPECT_NE(told.find(fallback), std::string::npos) << told;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Folders, LockFolderInTheWay,
    ::testing::Values(LockFolderCase{"OfAnotherUser",
                                     [](PresentAs &faults, std::string folder) {
                                         // Compares the whole path, so the folder alone looks
                                         // foreign and lock files inside it keep their true owner.
                                         faults.foreign = [folder](std::string_view path) {
                                             return path == folder;
                                         };
                                     }},
                      LockFolderCase{"OpenToOthers",
                                     [](PresentAs &faults, std::string folder) {
                                         faults.openToOthers = [folder](std::string_view path) {
                                             return path == folder;
                                         };
                                     }}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(HostileFiles, LockFileGoesWithItsLastHolder)
{
    DocumentLock session;
    DocumentLock commit;
    ASSERT_EQ(
        DocumentLock::acquire(at("DOC"), LockKind::Session, std::chrono::milliseconds(0), session),
        DocumentLock::Result::Taken);
    // A commit lock can be taken while a session lock is held on the same document: the two kinds
    // do not shut each other out, and they share one file.
    ASSERT_EQ(
        DocumentLock::acquire(at("DOC"), LockKind::Commit, std::chrono::milliseconds(0), commit),
        DocumentLock::Result::Taken);
    // Copied while the lock is held, because the path is still needed after the release.
    const std::string file = session.path();
    ASSERT_EQ(commit.path(), file);
    session.release();
    // The file must outlast the first release. Removing it now would let another process create a
    // new file at that name and lock it while the commit lock is still held on the old one.
    EXPECT_TRUE(fs::exists(file)) << "the commit lock still holds it";
    commit.release();
    EXPECT_FALSE(fs::exists(file));
    // Taken again afresh.
    ASSERT_EQ(
        DocumentLock::acquire(at("DOC"), LockKind::Session, std::chrono::milliseconds(0), session),
        DocumentLock::Result::Taken);
    EXPECT_TRUE(fs::exists(file));
}

TEST_F(HostileFiles, LockThatCannotBeTakenIsReported)
{
    faults.fail = [](SystemCall call, std::string_view path) {
        // Matches part of the name, so it covers the usual lock folder and the fallback alike;
        // otherwise moving to the fallback would hide the error. The test's own folder does not
        // contain this text, so document files still open.
        return call == SystemCall::Open && path.find("dorvane-locks") != std::string_view::npos
                   ? EMFILE
                   : 0;
    };
    ScopedFileSystemFaults scope(faults);
    DocumentLock lock;
    EXPECT_EQ(
        DocumentLock::acquire(at("DOC"), LockKind::Session, std::chrono::milliseconds(0), lock),
        DocumentLock::Result::Failed);
    EXPECT_EQ(lock.failure().error, EMFILE);
    // Reading and saving take their own lock, so both must stop with the same EMFILE instead of
    // going on unlocked.
    Document doc = newDocument();
    const ReadResult result = readDocument(doc, at("DOC"));
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.status.error, EMFILE);
    EXPECT_EQ(writeDocument(newDoc, at("DOC")).error, EMFILE);
    // The refused save must have changed nothing: the template is still that of the old version.
    EXPECT_EQ(bytes(at("DOC.DNF")), templateOf(oldDoc));
}

// ---- a real second user ----

// Runs a shell command as the user "nobody"; false when that cannot be done here.
bool asAnotherUser(const std::string &command)
{
    // The command is placed between single quotes for the inner shell, so it must not contain a
    // single quote itself. Error output is dropped because a failure shows in the return value.
    const std::string line =
        "setpriv --reuid=65534 --regid=65534 --clear-groups -- sh -c '" + command + "' 2>/dev/null";
    // Zero means that the shell, setpriv and the command all succeeded; a missing program or a
    // refused change of user gives another value.
    return std::system(line.c_str()) == 0;
}

TEST_F(HostileFiles, RecordsPlantedByARealSecondUserAreLeftAlone)
{
    if (::geteuid() != 0 || std::system("command -v setpriv >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "acting as a second user needs root and setpriv; the same checks run "
                        "through the file layer's seam above";
    // A folder every user may write to, as /tmp is.
    fs::permissions(root, fs::perms::all | fs::perms::sticky_bit);
    // The sticky bit lets everyone create files here but keeps users from removing or renaming
    // those of others, root excepted.
    fs::permissions(folder, fs::perms::all | fs::perms::sticky_bit);
    // Prepared outside the document's folder and then copied in by the second user, because a copy
    // newly created by that user belongs to that user.
    write(root / "record", recordNamingTheTemplate(*this));
    write(root / "temporary", kEvil);
    // The second user must be able to read the prepared files in order to copy them.
    fs::permissions(root / "record", fs::perms::all);
    fs::permissions(root / "temporary", fs::perms::all);
    ASSERT_TRUE(asAnotherUser("cp " + (root / "record").string() + " " + at(kPlantedRecord) +
                              " && cp " + (root / "temporary").string() + " " + at(kTemporary)))
        << "the second user plants its files";
    struct ::stat info
    {
    };
    ASSERT_EQ(::lstat(at(kPlantedRecord).c_str(), &info), 0);
    // Makes sure the planted record really has the foreign owner; without that, the checks below
    // would not show that ownership is what protects the document.
    ASSERT_EQ(info.st_uid, 65534u);

    opensAsBefore(*this);
    recordLeftAlone(*this, kPlantedRecord, recordNamingTheTemplate(*this));
    EXPECT_EQ(bytes(at(kTemporary)), kEvil);
    std::vector<std::string> notices;
    // A save must get past the planted record as well: it writes the new pair, gives one notice
    // and leaves the record byte for byte as it was, even though root could have removed it.
    ASSERT_TRUE(writeDocument(newDoc, at("DOC"), RecordSelection::All, &notices));
    EXPECT_EQ(notices.size(), 1u);
    EXPECT_EQ(bytes(at("DOC.DNF")), templateOf(newDoc));
    EXPECT_EQ(bytes(at(kPlantedRecord)), recordNamingTheTemplate(*this));
}

} // namespace
