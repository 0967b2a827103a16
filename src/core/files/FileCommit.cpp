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

constexpr std::string_view kRecordHeader = "dorvane commit 1\n";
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

std::string randomSuffix()
{
    static constexpr std::string_view letters =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device device;
    std::uniform_int_distribution<std::size_t> pick(0, letters.size() - 1);
    std::string suffix;
    for (int i = 0; i < 6; ++i)
        suffix += letters[pick(device)];
    return suffix;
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
    if ((info.st_mode & 0222) == 0 || ::access(target.path.c_str(), W_OK) != 0)
        return FileStatus::failed(EACCES, target.path);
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
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = joinPath(folder, prefix + randomSuffix());
        fd = sys::open(temporary, O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd < 0 && errno != EEXIST)
            break;
    }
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

std::string absolute(const std::string &path)
{
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(path, ec);
    return ec ? path : full.string();
}

void appendField(std::string &out, std::string_view text)
{
    out += std::to_string(text.size());
    out += ':';
    out += text;
    out += '\n';
}

std::string recordBytes(const std::vector<CommitEntry> &entries)
{
    std::string out(kRecordHeader);
    out += std::to_string(entries.size()) + "\n";
    for (const auto &entry : entries) {
        appendField(out, entry.target);
        appendField(out, entry.temporary);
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

FileStatus writeRecord(const std::string &recordPath, const std::vector<CommitEntry> &entries)
{
    const int fd = sys::open(recordPath, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        return lastError(recordPath);
    FileStatus status = writeAll(fd, recordBytes(entries), recordPath);
    if (status && sys::fsync(fd) != 0)
        status = lastError(recordPath);
    if (sys::close(fd) != 0 && status)
        status = lastError(recordPath);
    if (status)
        status = syncFolder(folderOrDot(recordPath));
    return status;
}

bool exists(const std::string &path)
{
    struct ::stat info
    {
    };
    return ::lstat(path.c_str(), &info) == 0;
}

// Renames every temporary file still there over its target; true when all are in place.
FileStatus renameRemaining(const std::vector<CommitEntry> &entries)
{
    FileStatus status;
    for (const auto &entry : entries) {
        if (!exists(entry.temporary))
            continue;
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

std::vector<CommitEntry> readCommitRecord(const std::string &recordPath)
{
    std::string bytes;
    if (!readFile(recordPath, bytes))
        return {};
    std::string_view text = bytes;
    if (!text.starts_with(kRecordHeader))
        return {};
    text.remove_prefix(kRecordHeader.size());
    long long count = 0;
    if (!takeNumber(text, count) || count < 1 || count > 16)
        return {};
    std::vector<CommitEntry> entries(static_cast<std::size_t>(count));
    for (auto &entry : entries) {
        if (!takeField(text, entry.target) || !takeField(text, entry.temporary) ||
            !takeNumber(text, entry.size) || entry.target.empty() || entry.temporary.empty())
            return {};
    }
    if (text != kRecordEnd)
        return {};
    return entries;
}

FileStatus completePendingCommit(const std::string &recordPath)
{
    if (recordPath.empty() || !exists(recordPath))
        return {};
    const std::vector<CommitEntry> entries = readCommitRecord(recordPath);
    bool whole = !entries.empty();
    for (const auto &entry : entries) {
        struct ::stat info
        {
        };
        // A temporary file that is gone was renamed; one that is there must be whole.
        if (::lstat(entry.temporary.c_str(), &info) == 0 &&
            (!S_ISREG(info.st_mode) || info.st_size != entry.size))
            whole = false;
    }
    if (!whole) {
        // The record was not written to its end, so no rename had begun: the previous files
        // stay, and the temporary files are removed as stale ones.
        if (sys::unlink(recordPath) != 0)
            return lastError(recordPath);
        syncFolder(folderOrDot(recordPath));
        return {};
    }
    if (FileStatus renamed = renameRemaining(entries); !renamed)
        return renamed;
    return finishCommit(entries, recordPath);
}

FileStatus commitFiles(const std::vector<FileContent> &files, const std::string &recordPath)
{
    const bool recorded = files.size() > 1;
    if (recorded) {
        if (FileStatus pending = completePendingCommit(recordPath); !pending)
            return pending;
    }
    std::vector<Target> targets(files.size());
    for (std::size_t i = 0; i < files.size(); ++i)
        if (FileStatus inspected = inspectTarget(files[i].path, targets[i]); !inspected)
            return inspected;

    std::vector<CommitEntry> entries;
    for (std::size_t i = 0; i < files.size(); ++i) {
        CommitEntry entry{absolute(targets[i].path), {}, 0};
        FileStatus written = writeTemporary(targets[i], files[i], entry.temporary, entry.size);
        if (!written) {
            removeTemporaries(entries);
            return written;
        }
        entry.temporary = absolute(entry.temporary);
        entries.push_back(std::move(entry));
    }
    sys::commitStep(CommitStep::TemporariesWritten);

    if (recorded) {
        if (FileStatus record = writeRecord(recordPath, entries); !record) {
            // A record that is not whole is discarded by whoever finds it.
            sys::unlink(recordPath);
            removeTemporaries(entries);
            return record;
        }
        sys::commitStep(CommitStep::RecordWritten);
    }

    if (sys::rename(entries.front().temporary, entries.front().target) != 0) {
        const FileStatus failed = lastError(entries.front().target);
        // Nothing was renamed: without its record the commit is undone. A record that cannot
        // be removed means the commit must go forward instead.
        if (!recorded || sys::unlink(recordPath) == 0) {
            removeTemporaries(entries);
            return failed;
        }
        if (renameRemaining(entries))
            finishCommit(entries, recordPath);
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
    return finishCommit(entries, recorded ? recordPath : std::string());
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
                struct ::stat info
                {
                };
                if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode))
                    sys::unlink(path);
            }
        }
    }
}

} // namespace dorvane
