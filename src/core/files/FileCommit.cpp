#include "files/FileCommit.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <filesystem>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dorvane {
namespace {

// The first records named every file by its full path; since the second, the files in the
// record's own folder are named by their bare names.
constexpr std::string_view kRecordHeaderFull = "dorvane commit 1\n";
constexpr std::string_view kRecordHeader = "dorvane commit 2\n";
// More than any record of this program holds.
constexpr std::int64_t kMostRecordBytes = 65536;
constexpr std::string_view kRecordEnd = "end\n";

FileStatus lastError(const std::string &path)
{
    return FileStatus::failed(errno != 0 ? errno : EIO, path);
}

FileStatus writeAll(int fd, std::string_view bytes, const std::string &path)
{
    while (!bytes.empty()) {
        const long written = sys::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return lastError(path);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

FileStatus syncFolder(const std::string &folder)
{
    const int dir = sys::open(folder, O_RDONLY | O_DIRECTORY);
    if (dir < 0)
        return lastError(folder);
    FileStatus status;
    // Some file systems cannot flush a folder; their renames are as durable as they get.
    if (sys::fsync(dir) != 0 && errno != EINVAL && errno != ENOTSUP)
        status = lastError(folder);
    ::close(dir);
    return status;
}

/// A target of a commit: where it writes, and what the file there is now.
struct Target
{
    std::string path; ///< the file written (a link's target)
    bool exists = false;
    unsigned mode = 0;
    unsigned owner = 0;
    unsigned group = 0;
};

FileStatus inspectTarget(const std::string &path, Target &target)
{
    target.path = linkTarget(path);
    struct ::stat info
    {
    };
    if (sys::status(target.path, info) != 0) {
        if (errno == ENOENT)
            return {};
        return lastError(target.path);
    }
    if (S_ISDIR(info.st_mode))
        return FileStatus::failed(EISDIR, target.path);
    if (!S_ISREG(info.st_mode))
        return FileStatus::failed(EINVAL, target.path);
    // A file that nobody may write is not replaced, whatever rights the user has over the
    // folder: writing it in place would fail as well.
    if ((info.st_mode & 0222) == 0)
        return FileStatus::failed(EACCES, target.path);
    // The system's reason: a read-only file system is not a matter of permissions.
    if (sys::access(target.path, W_OK) != 0)
        return lastError(target.path);
    target.exists = true;
    target.mode = info.st_mode & 07777;
    target.owner = info.st_uid;
    target.group = info.st_gid;
    return {};
}

unsigned newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Writes a file's bytes to a new temporary file beside target, with the target's mode and
// owner; size is what was written.
FileStatus writeTemporary(const Target &target, const FileContent &file, std::string &temporary,
                          long long &size)
{
    const std::string folder = folderOrDot(target.path);
    const std::string prefix =
        "." + std::string(bareFileName(target.path)) + std::string(kTemporaryMarker);
    const int fd = createFreshFile(joinPath(folder, prefix), temporary);
    if (fd < 0) {
        FileStatus status = lastError(temporary);
        temporary.clear();
        return status;
    }
    FileStatus status;
    size = 0;
    const BytePut put = [&](std::string_view piece) {
        if (status)
            status = writeAll(fd, piece, temporary);
        size += static_cast<long long>(piece.size());
        return static_cast<bool>(status);
    };
    if (file.produce)
        file.produce(put);
    else
        put(file.bytes);
    if (status && sys::fchmod(fd, target.exists ? target.mode : newFileMode()) != 0)
        status = lastError(temporary);
    // Another owner is kept where the user may give files away; elsewhere the file is the
    // user's own, as any file the user writes.
    if (status && target.exists && (target.owner != ::geteuid() || target.group != ::getegid()) &&
        sys::fchown(fd, target.owner, target.group) != 0 && errno != EPERM)
        status = lastError(temporary);
    if (status && sys::fsync(fd) != 0)
        status = lastError(temporary);
    if (sys::close(fd) != 0 && status)
        status = lastError(temporary);
    if (!status) {
        sys::unlink(temporary);
        temporary.clear();
    }
    return status;
}

void appendField(std::string &out, std::string_view text)
{
    out += std::to_string(text.size());
    out += ':';
    out += text;
    out += '\n';
}

// True when two paths name the same place, spelled alike once made absolute and normal.
bool samePlace(const std::string &a, const std::string &b)
{
    return std::filesystem::path(absolutePath(a)).lexically_normal() ==
           std::filesystem::path(absolutePath(b)).lexically_normal();
}

// The name a record gives a path: the bare name for a file in the record's folder, else the
// full path.
std::string recordName(const std::string &path, const std::string &recordFolder)
{
    return samePlace(folderOrDot(path), recordFolder) ? std::string(bareFileName(path))
                                                      : absolutePath(path);
}

std::string recordBytes(const std::vector<CommitEntry> &entries, const std::string &recordFolder)
{
    std::string out(kRecordHeader);
    out += std::to_string(entries.size()) + "\n";
    for (const auto &entry : entries) {
        appendField(out, recordName(entry.target, recordFolder));
        appendField(out, bareFileName(entry.temporary));
        out += std::to_string(entry.size) + "\n";
    }
    out += kRecordEnd;
    return out;
}

// Reads a field written by appendField from the front of text.
bool takeField(std::string_view &text, std::string &field)
{
    std::size_t length = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), length);
    if (error != std::errc() || end == text.data() + text.size() || *end != ':')
        return false;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()) + 1);
    if (text.size() < length + 1 || text[length] != '\n')
        return false;
    field.assign(text.substr(0, length));
    text.remove_prefix(length + 1);
    return true;
}

bool takeNumber(std::string_view &text, long long &number)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end == text.data() + text.size() || *end != '\n')
        return false;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()) + 1);
    return true;
}

// Writes a new record at recordPath, or at a fresh variant of it when a file is in the way
// there; written receives the record's name.
FileStatus writeRecord(const std::string &recordPath, const std::vector<CommitEntry> &entries,
                       std::string &written)
{
    written = recordPath;
    int fd = createNewFile(recordPath);
    if (fd < 0 && errno == EEXIST)
        fd = createFreshFile(recordPath + "-", written);
    if (fd < 0) {
        FileStatus status = lastError(written);
        written.clear();
        return status;
    }
    const std::string folder = folderOrDot(recordPath);
    FileStatus status = writeAll(fd, recordBytes(entries, folder), written);
    if (status && sys::fsync(fd) != 0)
        status = lastError(written);
    if (sys::close(fd) != 0 && status)
        status = lastError(written);
    if (status)
        status = syncFolder(folder);
    return status;
}

bool exists(const std::string &path)
{
    struct ::stat info
    {
    };
    return sys::linkStatus(path, info) == 0;
}

// Renames every temporary file still there over its target; true when all are in place.
FileStatus renameRemaining(const std::vector<CommitEntry> &entries)
{
    FileStatus status;
    for (const auto &entry : entries) {
        // A temporary that is gone was renamed already; one the system cannot look at may
        // still wait for its rename, and the commit is not complete.
        struct ::stat info
        {
        };
        if (sys::linkStatus(entry.temporary, info) != 0) {
            if (errno != ENOENT && status)
                status = lastError(entry.temporary);
            continue;
        }
        if (sys::rename(entry.temporary, entry.target) != 0) {
            if (status)
                status = lastError(entry.target);
            continue;
        }
        sys::commitStep(CommitStep::FileRenamed);
    }
    return status;
}

FileStatus syncTargetFolders(const std::vector<CommitEntry> &entries)
{
    std::vector<std::string> folders;
    for (const auto &entry : entries) {
        const std::string folder = folderOrDot(entry.target);
        if (std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(folder);
    }
    FileStatus status;
    for (const auto &folder : folders)
        if (FileStatus synced = syncFolder(folder); !synced && status)
            status = synced;
    return status;
}

// Ends a commit whose renames are done: the folders are flushed, then the record goes.
FileStatus finishCommit(const std::vector<CommitEntry> &entries, const std::string &recordPath)
{
    FileStatus status = syncTargetFolders(entries);
    sys::commitStep(CommitStep::FolderSynced);
    if (!recordPath.empty()) {
        // A record left behind names only files already renamed: the next open removes it.
        if (sys::unlink(recordPath) == 0)
            syncFolder(folderOrDot(recordPath));
        sys::commitStep(CommitStep::RecordRemoved);
    }
    return status;
}

void removeTemporaries(const std::vector<CommitEntry> &entries)
{
    for (const auto &entry : entries)
        if (!entry.temporary.empty())
            sys::unlink(entry.temporary);
}

} // namespace

namespace {

// The entries of a record's bytes as paths of today (bare names taken from the record's
// folder); false when the record is not whole.
bool parseRecord(std::string_view text, const std::string &recordFolder,
                 std::vector<CommitEntry> &entries)
{
    const bool full = text.starts_with(kRecordHeaderFull);
    if (!full && !text.starts_with(kRecordHeader))
        return false;
    text.remove_prefix(kRecordHeader.size());
    long long count = 0;
    if (!takeNumber(text, count) || count < 1 || count > 16)
        return false;
    entries.assign(static_cast<std::size_t>(count), {});
    for (auto &entry : entries) {
        if (!takeField(text, entry.target) || !takeField(text, entry.temporary) ||
            !takeNumber(text, entry.size) || entry.target.empty() || entry.temporary.empty())
            return false;
        if (full)
            continue;
        if (entry.target.find('/') == std::string::npos)
            entry.target = joinPath(recordFolder, entry.target);
        if (entry.temporary.find('/') != std::string::npos)
            return false;
        entry.temporary = joinPath(folderOrDot(entry.target), entry.temporary);
    }
    return text == kRecordEnd;
}

// Judges the record at path for a save of targets.
PendingCommit judgeRecord(const std::string &path, const std::vector<std::string> &targets)
{
    PendingCommit record;
    record.recordPath = path;
    struct ::stat info
    {
    };
    if (sys::linkStatus(path, info) != 0 || !S_ISREG(info.st_mode)) {
        record.why = "it is not an ordinary file";
        return record;
    }
    if (info.st_uid != ::geteuid()) {
        record.why = "it belongs to another user";
        return record;
    }
    std::string bytes;
    std::vector<CommitEntry> entries;
    if (!readFile(path, bytes, kMostRecordBytes) ||
        !parseRecord(bytes, folderOrDot(path), entries)) {
        record.kind = PendingCommit::Kind::Partial;
        return record;
    }
    std::vector<std::string> allowed;
    for (const auto &target : targets)
        allowed.push_back(linkTarget(target));
    bool whole = true;
    for (const auto &entry : entries) {
        const auto own = std::find_if(allowed.begin(), allowed.end(), [&](const std::string &a) {
            return samePlace(a, entry.target);
        });
        if (own == allowed.end()) {
            record.why = "it names " + entry.target + ", which is not a file of this document";
            return record;
        }
        allowed.erase(own); // each file once
        const std::string prefix =
            "." + std::string(bareFileName(entry.target)) + std::string(kTemporaryMarker);
        if (!samePlace(folderOrDot(entry.temporary), folderOrDot(entry.target)) ||
            !isFreshName(bareFileName(entry.temporary), prefix)) {
            record.why =
                "it names " + entry.temporary + ", which is not a temporary file of this document";
            return record;
        }
        struct ::stat temporary
        {
        };
        if (sys::linkStatus(entry.temporary, temporary) != 0)
            continue; // renamed already
        if (!S_ISREG(temporary.st_mode) || temporary.st_uid != ::geteuid()) {
            record.why = "its file " + entry.temporary + " is not an ordinary file of the user's";
            return record;
        }
        if (temporary.st_size != entry.size)
            whole = false;
    }
    record.kind = whole ? PendingCommit::Kind::Whole : PendingCommit::Kind::Partial;
    if (whole)
        record.entries = std::move(entries);
    return record;
}

} // namespace

std::vector<PendingCommit> findPendingCommits(const std::string &recordPath,
                                              const std::vector<std::string> &targets)
{
    std::vector<PendingCommit> found;
    if (recordPath.empty())
        return found;
    const std::string folder = folderOrDot(recordPath);
    const std::string name(bareFileName(recordPath));
    const auto names = sys::listFolder(folder);
    if (!names) {
        if (exists(recordPath))
            found.push_back(judgeRecord(recordPath, targets));
        return found;
    }
    std::vector<std::string> records;
    for (const auto &candidate : *names)
        if (candidate == name || isFreshName(candidate, name + "-"))
            records.push_back(candidate);
    std::sort(records.begin(), records.end());
    for (const auto &record : records)
        found.push_back(judgeRecord(joinPath(folder, record), targets));
    return found;
}

std::string foreignRecordNotice(const PendingCommit &record)
{
    return record.recordPath + " was left alone: " + record.why + ".";
}

FileStatus completePendingCommits(const std::string &recordPath,
                                  const std::vector<std::string> &targets,
                                  std::vector<std::string> *notices)
{
    FileStatus status;
    for (const PendingCommit &record : findPendingCommits(recordPath, targets)) {
        switch (record.kind) {
        case PendingCommit::Kind::Foreign:
            if (notices != nullptr)
                notices->push_back(foreignRecordNotice(record));
            break;
        case PendingCommit::Kind::Partial:
            // The record was not written to its end, so no rename had begun: the previous
            // files stay, and the temporary files are removed as stale ones.
            if (sys::unlink(record.recordPath) != 0) {
                if (status)
                    status = lastError(record.recordPath);
                break;
            }
            syncFolder(folderOrDot(record.recordPath));
            break;
        case PendingCommit::Kind::Whole:
            if (FileStatus renamed = renameRemaining(record.entries); !renamed) {
                if (status)
                    status = renamed;
                break;
            }
            if (FileStatus finished = finishCommit(record.entries, record.recordPath);
                !finished && status)
                status = finished;
            break;
        }
    }
    return status;
}

FileStatus commitFiles(const std::vector<FileContent> &files, const std::string &recordPath,
                       std::vector<std::string> *notices)
{
    const bool recorded = files.size() > 1;
    if (recorded) {
        std::vector<std::string> paths;
        for (const auto &file : files)
            paths.push_back(file.path);
        if (FileStatus pending = completePendingCommits(recordPath, paths, notices); !pending)
            return pending;
    }
    std::vector<Target> targets(files.size());
    for (std::size_t i = 0; i < files.size(); ++i)
        if (FileStatus inspected = inspectTarget(files[i].path, targets[i]); !inspected)
            return inspected;

    std::vector<CommitEntry> entries;
    for (std::size_t i = 0; i < files.size(); ++i) {
        CommitEntry entry{absolutePath(targets[i].path), {}, 0};
        FileStatus written = writeTemporary(targets[i], files[i], entry.temporary, entry.size);
        if (!written) {
            removeTemporaries(entries);
            return written;
        }
        entry.temporary = absolutePath(entry.temporary);
        entries.push_back(std::move(entry));
    }
    sys::commitStep(CommitStep::TemporariesWritten);

    std::string record;
    if (recorded) {
        if (FileStatus written = writeRecord(recordPath, entries, record); !written) {
            // A record that is not whole is discarded by whoever finds it.
            if (!record.empty())
                sys::unlink(record);
            removeTemporaries(entries);
            return written;
        }
        sys::commitStep(CommitStep::RecordWritten);
    }

    if (sys::rename(entries.front().temporary, entries.front().target) != 0) {
        const FileStatus failed = lastError(entries.front().target);
        // Nothing was renamed: without its record the commit is undone. A record that cannot
        // be removed means the commit must go forward instead.
        if (!recorded || sys::unlink(record) == 0) {
            removeTemporaries(entries);
            return failed;
        }
        if (renameRemaining(entries))
            finishCommit(entries, record);
        return failed;
    }
    sys::commitStep(CommitStep::FileRenamed);
    if (recorded) {
        // Past the first rename the commit goes forward: the record names the rest.
        FileStatus renamed = renameRemaining(entries);
        if (!renamed)
            renamed = renameRemaining(entries);
        if (!renamed)
            return renamed;
    }
    return finishCommit(entries, record);
}

void removeStaleTemporaries(const std::vector<std::string> &targets)
{
    for (const auto &target : targets) {
        const std::string written = linkTarget(target);
        const std::string folder = folderOrDot(written);
        const std::string name(bareFileName(written));
        const auto names = sys::listFolder(folder);
        if (!names)
            continue;
        const std::string ours = "." + name + std::string(kTemporaryMarker);
        for (const auto &candidate : *names) {
            if (candidate.size() == ours.size() + 6 && candidate.starts_with(ours)) {
                const std::string path = joinPath(folder, candidate);
                // Another user's file of that name is not the program's to remove.
                if (isOwnOrdinaryFile(path))
                    sys::unlink(path);
            }
        }
    }
}

} // namespace dorvane
