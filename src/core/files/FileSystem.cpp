/*
 * Wraps the POSIX file calls and builds reading, naming and path helpers on top of them. A call in
 * sys first asks the fault object installed on its thread, which can make it fail with a chosen
 * errno, and otherwise goes to the system. At the bottom a failure is -1 or nullopt with errno
 * set; the readers turn it into a FileStatus that also carries the path, so errno has to be copied
 * before a cleanup call can change it. The atomic writers only settle the paths and hand the
 * content to commitFiles.
 */
#include "files/FileSystem.h"

#include "common/Charset.h"
#include "files/FileCommit.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dorvane {

// Zero is answered here because strerror has a text for 0 as well, and a success must give an
// empty reason.
std::string FileStatus::reason() const
{
    return error == 0 ? std::string() : std::string(std::strerror(error));
}

// ---- the seam ----

namespace {

// The faults a test installed on this thread; none in the program.
thread_local FileSystemFaults *installedFaults = nullptr;

// True (with errno set) when the installed faults fail this call.
bool injected(SystemCall call, std::string_view path = {})
{
    if (installedFaults == nullptr)
        return false;
    // The hook answers with an errno value, or 0 to let the real call go ahead.
    const int error = installedFaults->beforeCall(call, path);
    if (error == 0)
        return false;
    errno = error;
    return true;
}

} // namespace

// The previous faults are saved before the body replaces them, so scopes can nest and must end in
// reverse order. The pointer is per thread: a scope has to end on the thread it began on, and the
// faults object must outlive it.
ScopedFileSystemFaults::ScopedFileSystemFaults(FileSystemFaults &faults)
    : m_previous(installedFaults)
{
    installedFaults = &faults;
}

ScopedFileSystemFaults::~ScopedFileSystemFaults()
{
    installedFaults = m_previous;
}

namespace sys {

// O_CLOEXEC is added to every open, so no descriptor passes to a program started with exec. The
// mode matters only when the flags create a file.
int open(const std::string &path, int flags, unsigned mode)
{
    if (injected(SystemCall::Open, path))
        return -1;
    return ::open(path.c_str(), flags | O_CLOEXEC, static_cast<mode_t>(mode));
}

// One plain read: it may return fewer bytes than asked or fail with EINTR, and the callers loop
// for both.
long read(int fd, void *buffer, std::size_t size)
{
    if (injected(SystemCall::Read))
        return -1;
    return ::read(fd, buffer, size);
}

// May write fewer bytes than asked; the count returned is what was taken.
long write(int fd, const void *buffer, std::size_t size)
{
    if (injected(SystemCall::Write))
        return -1;
    return ::write(fd, buffer, size);
}

int fsync(int fd)
{
    if (injected(SystemCall::Sync))
        return -1;
    return ::fsync(fd);
}

int close(int fd)
{
    if (injected(SystemCall::Close)) {
        ::close(fd); // the descriptor is gone either way, as after a failing close
        return -1;
    }
    return ::close(fd);
}

// The fault hook is told the new name, not the old one.
int rename(const std::string &from, const std::string &to)
{
    if (injected(SystemCall::Rename, to))
        return -1;
    return ::rename(from.c_str(), to.c_str());
}

int unlink(const std::string &path)
{
    if (injected(SystemCall::Unlink, path))
        return -1;
    return ::unlink(path.c_str());
}

// Moves the working folder of the whole process, so every relative path used afterwards, on any
// thread, starts from the new one.
int changeFolder(const std::string &folder)
{
    if (injected(SystemCall::ChangeFolder, folder))
        return -1;
    return ::chdir(folder.c_str());
}

std::optional<std::string> workingFolder()
{
    if (injected(SystemCall::WorkingFolder))
        return std::nullopt;
    std::error_code error;
    std::filesystem::path folder = std::filesystem::current_path(error);
    if (error) {
        // The error code is copied to errno so that this call reports failure the same way as its
        // neighbours.
        errno = error.value();
        return std::nullopt;
    }
    return folder.string();
}

int makeFolder(const std::string &folder, unsigned mode)
{
    if (injected(SystemCall::MakeFolder, folder))
        return -1;
    return ::mkdir(folder.c_str(), static_cast<mode_t>(mode));
}

int changeMode(const std::string &path, unsigned mode)
{
    if (injected(SystemCall::Chmod, path))
        return -1;
    return ::chmod(path.c_str(), static_cast<mode_t>(mode));
}

std::optional<std::string> readLink(const std::string &path)
{
    if (injected(SystemCall::ReadLink, path))
        return std::nullopt;
    // A target as long as the buffer may have been cut: the buffer grows until it is not.
    std::string target(256, '\0');
    for (;;) {
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0)
            return std::nullopt;
        // readlink neither ends the text with a zero nor tells that it was cut. A result of 256 in
        // a buffer of 256 is therefore doubtful and is read again with 512.
        if (static_cast<std::size_t>(length) < target.size()) {
            target.resize(static_cast<std::size_t>(length));
            return target;
        }
        target.resize(target.size() * 2);
    }
}

namespace {

// Shows the hook successful results only; a failure passes through with its errno untouched.
int statusSeen(int result, std::string_view path, struct ::stat &info)
{
    if (result == 0 && installedFaults != nullptr)
        installedFaults->afterStatus(path, info);
    return result;
}

} // namespace

// Describes a link itself, where status describes what the link leads to. Callers choose by
// whether a dangling link should count as there.
int linkStatus(const std::string &path, struct ::stat &info)
{
    if (injected(SystemCall::Status, path))
        return -1;
    return statusSeen(::lstat(path.c_str(), &info), path, info);
}

int status(const std::string &path, struct ::stat &info)
{
    if (injected(SystemCall::Status, path))
        return -1;
    return statusSeen(::stat(path.c_str(), &info), path, info);
}

// Only the descriptor is known here, so the hook gets an empty path.
int fileStatus(int fd, struct ::stat &info)
{
    if (injected(SystemCall::Status))
        return -1;
    return statusSeen(::fstat(fd, &info), {}, info);
}

int fchmod(int fd, unsigned mode)
{
    if (injected(SystemCall::Chmod))
        return -1;
    return ::fchmod(fd, static_cast<mode_t>(mode));
}

// Reported to the hook under the same kind as fchmod, so a fault on Chmod reaches both.
int fchown(int fd, unsigned owner, unsigned group)
{
    if (injected(SystemCall::Chmod))
        return -1;
    return ::fchown(fd, owner, group);
}

int fcntlLock(int fd, int command, struct ::flock &lock)
{
    if (injected(SystemCall::Lock))
        return -1;
    return ::fcntl(fd, command, &lock);
}

int access(const std::string &path, int mode)
{
    if (injected(SystemCall::Access, path))
        return -1;
    return ::access(path.c_str(), mode);
}

std::optional<std::vector<std::string>> listFolder(const std::string &folder)
{
    if (injected(SystemCall::List, folder))
        return std::nullopt;
    DIR *dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return std::nullopt;
    std::vector<std::string> names;
    // readdir returns null at the end and on an error alike; only an errno cleared beforehand
    // tells them apart.
    errno = 0;
    while (const dirent *entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            names.emplace_back(name);
    }
    // Kept aside because closedir may change errno.
    const int error = errno;
    ::closedir(dir);
    // A listing that broke off is dropped whole, so a caller never takes part of a folder for all
    // of it.
    if (error != 0) {
        errno = error;
        return std::nullopt;
    }
    return names;
}

void commitStep(CommitStep step)
{
    if (installedFaults != nullptr)
        installedFaults->atCommitStep(step);
}

} // namespace sys

// ---- files ----

int openOrdinaryFile(const std::string &path, std::int64_t &size)
{
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer for ever.
    const int fd = sys::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return -1;
    // The check is made on the open descriptor, not on the path, so the file examined is the very
    // one that will be read even if the name is replaced meanwhile.
    struct ::stat info
    {
    };
    int error = 0;
    // A folder gives EISDIR; a pipe, device or socket gives EINVAL.
    if (sys::fileStatus(fd, info) != 0)
        error = errno;
    else if (!S_ISREG(info.st_mode))
        error = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    if (error != 0) {
        ::close(fd);
        // Set again after the close, which may have changed it.
        errno = error;
        return -1;
    }
    // Reads of an ordinary file never block; the flag is dropped all the same.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // Reached only on success; after a failure the caller's size keeps its old value.
    size = static_cast<std::int64_t>(info.st_size);
    return fd;
}

namespace {

// Reads up to most bytes from fd into bytes, sized for expected; one byte more than most
// tells a file that grew past its bound.
FileStatus readOpenFile(int fd, const std::string &path, std::string &bytes, std::int64_t expected,
                        std::int64_t most, bool refuseMore)
{
    bytes.clear();
    const auto limit = static_cast<std::size_t>(refuseMore ? most + 1 : most);
    // A negative size counts as 0, and the buffer never starts larger than the limit, whatever
    // size was reported.
    bytes.resize(std::min(static_cast<std::size_t>(std::max<std::int64_t>(expected, 0)), limit));
    std::size_t filled = 0;
    // The buffer holds the size the file had; a file that grew since is read on through a
    // small block, so that the common case neither grows nor copies the buffer.
    char more[4096];
    while (filled < limit) {
        // Once the buffer is full it stays so, because each append adds just what filled gains.
        const bool full = filled == bytes.size();
        char *into = full ? more : bytes.data() + filled;
        // The room is at least 1 inside the loop, so a read of 0 bytes can only mean the end of
        // the file.
        const std::size_t room =
            full ? std::min(sizeof more, limit - filled) : bytes.size() - filled;
        const long got = sys::read(fd, into, room);
        if (got < 0) {
            // A signal came before any data did; the same read is simply tried again.
            if (errno == EINTR)
                continue;
            const int error = errno;
            ::close(fd);
            bytes.clear();
            return FileStatus::failed(error, path);
        }
        if (got == 0)
            break;
        if (full)
            bytes.append(more, static_cast<std::size_t>(got));
        filled += static_cast<std::size_t>(got);
    }
    // Drops the unused tail when the file turned out shorter than expected.
    bytes.resize(filled);
    // With a bound of 100 the limit is 101: reading the 101st byte proves the file too long, and a
    // file of exactly 100 passes.
    if (refuseMore && static_cast<std::int64_t>(filled) > most) {
        ::close(fd);
        bytes.clear();
        return FileStatus::failed(EFBIG, path);
    }
    // Some file systems report an error only at close, so a failure here discards the bytes as
    // well.
    if (sys::close(fd) != 0) {
        const int error = errno;
        bytes.clear();
        return FileStatus::failed(error, path);
    }
    return {};
}

} // namespace

// The bytes are empty after any failure.
FileStatus readFile(const std::string &path, std::string &bytes, std::int64_t most)
{
    bytes.clear();
    std::int64_t size = 0;
    const int fd = openOrdinaryFile(path, size);
    if (fd < 0)
        return FileStatus::failed(errno, path);
    // Refuses a size already known to be too big before reading anything; readOpenFile catches a
    // file that grows later.
    if (size > most) {
        ::close(fd);
        return FileStatus::failed(EFBIG, path);
    }
    return readOpenFile(fd, path, bytes, size, most, true);
}

FileStatus readFileStart(const std::string &path, std::string &bytes, std::int64_t most)
{
    bytes.clear();
    std::int64_t size = 0;
    const int fd = openOrdinaryFile(path, size);
    if (fd < 0)
        return FileStatus::failed(errno, path);
    // A longer file is no error here: with a bound of 512, a file of 10000 bytes gives its first
    // 512.
    return readOpenFile(fd, path, bytes, std::min(size, most), most, false);
}

// Every failure becomes nullopt and its reason is lost; an empty file gives an empty string
// instead.
std::optional<std::string> readFileBytes(const std::string &path)
{
    std::string bytes;
    if (!readFile(path, bytes))
        return std::nullopt;
    return bytes;
}

BlockReader::~BlockReader()
{
    if (m_fd >= 0)
        sys::close(m_fd);
}

FileStatus BlockReader::open(const std::string &path, std::int64_t most)
{
    m_path = path;
    m_most = most;
    std::int64_t size = 0;
    const int fd = openOrdinaryFile(path, size);
    if (fd < 0)
        return FileStatus::failed(errno, path);
    if (size > most) {
        sys::close(fd);
        return FileStatus::failed(EFBIG, path);
    }
    // Stored only after all checks, so a failed open leaves m_fd as it was and its own descriptor
    // closed.
    m_fd = fd;
    m_size = static_cast<long long>(size);
    return {};
}

// Adds to the end of bytes and keeps what was there. With 100 asked and 30 left, 30 are added and
// end is set; when exactly 100 were left, end is set only by the next call, which adds none.
FileStatus BlockReader::append(std::string &bytes, std::size_t count, bool &end)
{
    end = false;
    if (m_fd < 0) {
        end = true;
        return FileStatus::failed(EBADF, m_path);
    }
    const std::size_t start = bytes.size();
    // Grown by the full count first so that read can write in place; each way out cuts it back to
    // what arrived.
    bytes.resize(start + count);
    std::size_t filled = 0;
    while (filled < count) {
        const long got = sys::read(m_fd, bytes.data() + start + filled, count - filled);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            const int error = errno;
            // What was read before the error stays in bytes, and m_read does not count it.
            bytes.resize(start + filled);
            return FileStatus::failed(error, m_path);
        }
        if (got == 0) {
            end = true;
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    bytes.resize(start + filled);
    // A file that grew past its bound since it was opened is refused as one that was too big.
    m_read += static_cast<std::int64_t>(filled);
    // The bytes are already appended at this point, so a caller has to check the status before
    // using them.
    if (m_read > m_most) {
        end = true;
        return FileStatus::failed(EFBIG, m_path);
    }
    return {};
}

namespace {

// Six of 62 characters give about 57 billion suffixes. isFreshName repeats this length and
// alphabet and has to change with them.
std::string randomSuffix()
{
    static constexpr std::string_view letters =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device device;
    // Both bounds are included, hence size() - 1.
    std::uniform_int_distribution<std::size_t> pick(0, letters.size() - 1);
    std::string suffix;
    for (int i = 0; i < 6; ++i)
        suffix += letters[pick(device)];
    return suffix;
}

} // namespace

// O_EXCL makes the call fail with EEXIST when the name is taken, even by a dangling link, so it
// never opens or cuts down an existing file.
int createNewFile(const std::string &path, unsigned mode)
{
    return sys::open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, mode);
}

int createFreshFile(const std::string &prefix, std::string &path, unsigned mode)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = prefix + randomSuffix();
        const int fd = createNewFile(path, mode);
        // Only a taken name is worth another try; any other error, such as a missing folder, would
        // come back each time. On success path holds the name that was created.
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// True for the prefix and six letters or digits: with the prefix "x-", "x-Ab12Z9" fits and
// "x-Ab12Z" is too short.
bool isFreshName(std::string_view name, std::string_view prefix)
{
    if (name.size() != prefix.size() + 6 || !name.starts_with(prefix))
        return false;
    return std::all_of(
        name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(), [](char c) {
            return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        });
}

bool isOwnOrdinaryFile(const std::string &path)
{
    struct ::stat info
    {
    };
    // linkStatus does not follow links, so a link to an ordinary file is refused, as is a file of
    // another user.
    return sys::linkStatus(path, info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid();
}

// Follows the links at the last component by hand. A name that does not exist ends the walk and is
// returned, so a dangling link gives the path it points to.
std::string linkTarget(const std::string &path)
{
    std::string current = path;
    // A loop of links ends here and fails later where the file is opened.
    for (int hop = 0; hop < 40; ++hop) {
        struct ::stat info
        {
        };
        if (sys::linkStatus(current, info) != 0 || !S_ISLNK(info.st_mode))
            return current;
        std::optional<std::string> read = sys::readLink(current);
        if (!read)
            return current;
        std::string target = std::move(*read);
        // A relative target counts from the folder of its link, not from the working folder:
        // "/a/b" leading to "c" gives "/a/c".
        if (!target.empty() && target.front() != '/') {
            const std::string_view folder = folderOf(current);
            if (!folder.empty())
                target = joinPath(folder, target);
        }
        current = target;
    }
    return current;
}

FileStatus writeFileAtomically(const std::string &path, std::string_view bytes)
{
    // An existing file keeps its spelling: writing "notes.dnf" beside "NOTES.DNF" replaces that
    // file and adds no second one. With no match the path is used as given.
    return commitFiles({{resolveCaseInsensitive(path).value_or(path), bytes}}, {});
}

FileStatus writeFileAtomically(const std::string &path, const ByteProducer &produce)
{
    return commitFiles({{resolveCaseInsensitive(path).value_or(path), {}, produce}}, {});
}

FileStatus writeFilesAtomically(const std::vector<FileContent> &files)
{
    // front() below needs at least one file; writing none counts as success.
    if (files.empty())
        return {};
    // The first file names the commit record, a name with a leading point in that file's folder,
    // so reordering the list changes the record's name.
    const std::string &first = files.front().path;
    return commitFiles(files, joinPath(folderOrDot(first), "." + std::string(bareFileName(first)) +
                                                               std::string(kCommitRecordSuffix)));
}

// Folds A to Z only, whatever the locale; bytes outside ASCII stay as they are, so UTF-8 names are
// not damaged.
std::string foldFileNameCase(std::string_view name)
{
    std::string folded(name);
    for (char &c : folded)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

// Only the last component is matched loosely; the folder must be spelled exactly. Nullopt means no
// match or a folder that cannot be listed.
std::optional<std::string> resolveCaseInsensitive(const std::string &path)
{
    if (path.empty())
        return std::nullopt;
    struct ::stat info
    {
    };
    // An exact match wins without a listing. The link itself is examined, so a dangling link
    // counts as there.
    if (sys::linkStatus(path, info) == 0)
        return path;
    const std::string folder(folderOf(path));
    const std::string wanted = foldFileNameCase(bareFileName(path));
    const auto names = sys::listFolder(folder.empty() ? std::string(".") : folder);
    if (!names)
        return std::nullopt;
    std::vector<std::string> matches;
    for (const auto &name : *names)
        if (foldFileNameCase(name) == wanted)
            matches.push_back(name);
    if (matches.empty())
        return std::nullopt;
    // Several variants: the same one every time.
    const std::string &chosen = *std::min_element(matches.begin(), matches.end());
    return folder.empty() ? chosen : joinPath(folder, chosen);
}

bool existsAndNotEmpty(const std::string &path)
{
    const auto resolved = resolveCaseInsensitive(path);
    if (!resolved)
        return false;
    struct ::stat info
    {
    };
    return sys::status(*resolved, info) == 0 && info.st_size > 0;
}

bool isWritableFolder(const std::string &folder)
{
    struct ::stat info
    {
    };
    // Adding or removing names in a folder takes both the write and the search permission.
    return !folder.empty() && sys::status(folder, info) == 0 && S_ISDIR(info.st_mode) &&
           sys::access(folder, W_OK | X_OK) == 0;
}

// Follows links. False also covers a path that cannot be examined, for instance below a folder
// without search permission.
bool isFolder(const std::string &path)
{
    struct ::stat info
    {
    };
    return !path.empty() && sys::status(path, info) == 0 && S_ISDIR(info.st_mode);
}

bool isOrdinaryFile(const std::string &path, std::int64_t &size)
{
    struct ::stat info
    {
    };
    if (path.empty() || sys::status(path, info) != 0 || !S_ISREG(info.st_mode))
        return false;
    // Written only when the answer is true.
    size = static_cast<std::int64_t>(info.st_size);
    return true;
}

// Calls itself for the parent until it meets a folder that exists: "/a/b/c" asks for "/a/b", then
// "/a". Folders made before a failure stay.
bool makeFolders(const std::string &folder, unsigned mode)
{
    if (folder.empty())
        return false;
    if (isFolder(folder))
        return true;
    // The folders above first, from the top down; each may be there already.
    std::string above(folderOf(folder));
    while (above.size() > 1 && above.back() == '/')
        above.pop_back();
    // A relative single name has no parent, and the root is its own; both tests end the recursion.
    if (!above.empty() && above != folder && !makeFolders(above, mode))
        return false;
    if (sys::makeFolder(folder, mode) == 0)
        return true;
    const int error = errno;
    // The folder may have appeared since the first check, made by another process or, for "a/b/",
    // by the call for the parent "a/b".
    if (error == EEXIST && isFolder(folder))
        return true;
    // EEXIST without a folder means that something else holds the name, which ENOTDIR tells more
    // clearly. errno is set last because isFolder may have changed it.
    errno = error == EEXIST ? ENOTDIR : error;
    return false;
}

std::string absolutePath(const std::string &path)
{
    if (path.empty() || path.starts_with('/'))
        return path;
    const std::optional<std::string> working = sys::workingFolder();
    // Without a working folder the relative path is returned unchanged, so the result is not
    // certain to start with "/".
    if (!working)
        return path;
    // Only joins: "." and ".." steps stay in the path.
    return (std::filesystem::path(*working) / path).string();
}

// Device, inode, size and modification time together; a file that cannot be examined gives the
// default stamp. Seconds are widened to 64 bits before being scaled, so 2 seconds and 5
// nanoseconds give 2000000005.
FileStamp fileStamp(const std::string &path)
{
    struct ::stat info
    {
    };
    if (sys::status(path, info) != 0)
        return {};
    return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
            static_cast<std::int64_t>(info.st_size),
            static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

// The result is a view into the argument and lives no longer than it. A path ending in "/" gives
// an empty name.
std::string_view bareFileName(std::string_view path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Cuts at a backslash too, so "docs\a.dnf" gives "a.dnf" where bareFileName would return it whole.
std::string_view storedBareName(std::string_view storedPath)
{
    const auto slash = storedPath.find_last_of("/\\");
    return slash == std::string_view::npos ? storedPath : storedPath.substr(slash + 1);
}

// "/a/b" gives "/a" and "a" gives an empty view, which callers read as the working folder.
std::string_view folderOf(std::string_view path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string_view::npos)
        return {};
    // The root's slash is kept: "/a" gives "/", since an empty result would mean the working
    // folder.
    if (slash == 0)
        return path.substr(0, 1);
    return path.substr(0, slash);
}

std::string folderOrDot(std::string_view path)
{
    const std::string folder(folderOf(path));
    return folder.empty() ? std::string(".") : folder;
}

std::string_view extensionOf(std::string_view path)
{
    const std::string_view name = bareFileName(path);
    const auto dot = name.find_last_of('.');
    // A leading point marks a hidden name, not an extension: ".profile" gives none, while
    // "a.tar.gz" gives ".gz".
    if (dot == std::string_view::npos || dot == 0)
        return {};
    return name.substr(dot);
}

bool sameExtension(std::string_view a, std::string_view b)
{
    return toLowerCp1252(a) == toLowerCp1252(b);
}

// An empty folder adds no slash, so the name stays relative.
std::string joinPath(std::string_view folder, std::string_view name)
{
    std::string result(folder);
    if (!result.empty() && result.back() != '/')
        result += '/';
    result += name;
    return result;
}

} // namespace dorvane
