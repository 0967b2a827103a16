#include "files/DocumentLock.h"

#include "files/FileCommit.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <thread>
#include <tuple>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dorvane {
namespace {

struct Candidate
{
    std::string base; ///< the base name as on disk
    std::string templateName;
    std::string dataName;
};

// The preferred of two names differing only in the case of their extension: upper case first.
bool preferName(const std::string &name, const std::string &current)
{
    if (current.empty())
        return true;
    const bool upper = extensionOf(name) == ".DNF" || extensionOf(name) == ".DNV";
    const bool currentUpper = extensionOf(current) == ".DNF" || extensionOf(current) == ".DNV";
    if (upper != currentUpper)
        return upper;
    return name < current;
}

// The extension for a missing member, in the letter case of the other member's.
std::string siblingExtension(const std::string &other, std::string_view upper)
{
    const std::string_view extension = extensionOf(other);
    const bool lower = !extension.empty() && foldFileNameCase(extension) == extension;
    return lower ? foldFileNameCase(upper) : std::string(upper);
}

// A folder of the user's own: a directory, not a link, owned by the user and closed to others.
bool isPrivateFolder(const std::string &folder, bool exactMode)
{
    struct ::stat status
    {
    };
    return sys::linkStatus(folder, status) == 0 && S_ISDIR(status.st_mode) &&
           status.st_uid == ::geteuid() &&
           (exactMode ? (status.st_mode & 07777) == 0700 : (status.st_mode & 077) == 0);
}

// Makes a lock folder (with the mode a lock folder has) unless it is there, and tells whether
// it is one.
bool privateLockFolder(const std::string &folder)
{
    if (sys::makeFolder(folder, 0700) == 0)
        sys::changeMode(folder, 0700); // whatever the umask
    return isPrivateFolder(folder, true);
}

// The user's home folder, as HOME gives it.
std::string homeFolder()
{
    if (const char *home = std::getenv("HOME"); home != nullptr && *home == '/')
        return home;
    return {};
}

std::string fallbackLockFolder()
{
    const std::string home = homeFolder();
    if (home.empty())
        return {};
    const std::string cache = joinPath(home, ".cache");
    sys::makeFolder(cache, 0700);
    return joinPath(cache, "dorvane-locks");
}

} // namespace

// Every process of the user must find the same folder, whatever its environment says (a
// command run from cron or ssh may have no XDG_RUNTIME_DIR while the desktop's programs do),
// so the folder follows from the user alone.
std::string documentLockFolder(FileStatus &failure)
{
    const std::string uid = std::to_string(::geteuid());
    const std::string runtime = "/run/user/" + uid;
    const std::string first =
        isPrivateFolder(runtime, false) ? runtime + "/dorvane-locks" : "/tmp/dorvane-locks-" + uid;
    if (privateLockFolder(first))
        return first;
    const std::string fallback = fallbackLockFolder();
    if (!fallback.empty() && privateLockFolder(fallback)) {
        static bool told = false;
        if (!told) {
            told = true;
            std::cerr << "dorvane: " << first
                      << " is not a private folder of this user's; the document locks are "
                         "kept in "
                      << fallback << '\n';
        }
        return fallback;
    }
    failure = FileStatus::failed(EACCES, first);
    return {};
}

namespace {

std::string lockFileName(const std::string &path)
{
    struct ::stat folder
    {
    };
    if (sys::status(folderOrDot(path), folder) != 0)
        return {};
    // FNV-1a of the base name in lower case: names of any length give a short file name.
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : foldFileNameCase(bareFileName(path))) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return std::to_string(folder.st_dev) + "-" + std::to_string(folder.st_ino) + "-" +
           std::to_string(hash) + ".lock";
}

} // namespace

DocumentFiles resolveDocumentFiles(const std::string &path)
{
    const std::string folder(folderOf(path));
    const std::string base(bareFileName(path));
    const std::string wanted = foldFileNameCase(base);
    std::vector<Candidate> candidates;
    if (const auto names = sys::listFolder(folder.empty() ? std::string(".") : folder)) {
        for (const auto &name : *names) {
            if (name.size() != base.size() + 4 ||
                foldFileNameCase(name.substr(0, base.size())) != wanted)
                continue;
            const std::string extension = foldFileNameCase(name.substr(base.size()));
            if (extension != ".dnf" && extension != ".dnv")
                continue;
            const std::string nameBase = name.substr(0, base.size());
            auto it = std::find_if(candidates.begin(), candidates.end(),
                                   [&](const Candidate &c) { return c.base == nameBase; });
            if (it == candidates.end())
                it = candidates.insert(candidates.end(), Candidate{nameBase, {}, {}});
            std::string &slot = extension == ".dnf" ? it->templateName : it->dataName;
            if (preferName(name, slot))
                slot = name;
        }
    }
    // A whole pair first (so that a save never adds a second variant of a file), the exact
    // base name first among equals, then the same choice every time.
    const auto rank = [&](const Candidate &c) {
        return std::tuple(c.templateName.empty() || c.dataName.empty(), c.base != base, c.base);
    };
    const auto best =
        std::min_element(candidates.begin(), candidates.end(),
                         [&](const Candidate &a, const Candidate &b) { return rank(a) < rank(b); });
    Candidate chosen{base, base + ".DNF", base + ".DNV"};
    if (best != candidates.end()) {
        chosen = *best;
        if (chosen.templateName.empty())
            chosen.templateName = chosen.base + siblingExtension(chosen.dataName, ".DNF");
        if (chosen.dataName.empty())
            chosen.dataName = chosen.base + siblingExtension(chosen.templateName, ".DNV");
    }
    const auto inFolder = [&](const std::string &name) {
        return folder.empty() ? name : joinPath(folder, name);
    };
    return {inFolder(chosen.templateName), inFolder(chosen.dataName),
            inFolder("." + chosen.templateName + std::string(kCommitRecordSuffix))};
}

DocumentLock::DocumentLock(DocumentLock &&other) noexcept
    : m_fd(other.m_fd)
    , m_path(std::move(other.m_path))
    , m_failure(std::move(other.m_failure))
{
    other.m_fd = -1;
}

DocumentLock &DocumentLock::operator=(DocumentLock &&other) noexcept
{
    if (this != &other) {
        release();
        m_fd = other.m_fd;
        m_path = std::move(other.m_path);
        m_failure = std::move(other.m_failure);
        other.m_fd = -1;
    }
    return *this;
}

DocumentLock::~DocumentLock()
{
    release();
}

namespace {

struct ::flock lockRange(off_t start, off_t length)
{
    struct ::flock range
    {
    };
    range.l_type = F_WRLCK;
    range.l_whence = SEEK_SET;
    range.l_start = start;
    range.l_len = length;
    return range;
}

// True when fd is still the file at path: a holder that released it last may have removed it
// while this process waited.
bool stillThere(int fd, const std::string &path)
{
    struct ::stat open
    {
    };
    struct ::stat named
    {
    };
    return ::fstat(fd, &open) == 0 && sys::linkStatus(path, named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

} // namespace

void DocumentLock::release()
{
    if (m_fd >= 0) {
        // The last holder removes the file: when no other holder has either lock of it, this
        // one takes both and removes it before closing. A waiter that opened it meanwhile sees
        // that the file it locked is no longer there and opens the new one.
        struct ::flock whole = lockRange(0, 2);
        if (!m_path.empty() && sys::fcntlLock(m_fd, F_OFD_SETLK, whole) == 0)
            sys::unlink(m_path);
        ::close(m_fd); // closing the descriptor releases its locks
    }
    m_fd = -1;
    m_path.clear();
}

DocumentLock::Result DocumentLock::acquire(const std::string &path, LockKind kind,
                                           std::chrono::milliseconds wait, DocumentLock &lock)
{
    lock.release();
    lock.m_failure = {};
    const std::string name = lockFileName(path);
    if (name.empty()) {
        lock.m_failure = FileStatus::failed(errno != 0 ? errno : ENOENT, folderOrDot(path));
        return Result::Failed;
    }
    const std::string folder = documentLockFolder(lock.m_failure);
    if (folder.empty())
        return Result::Failed;
    const std::string lockPath = joinPath(folder, name);
    struct ::flock range = lockRange(kind == LockKind::Session ? 0 : 1, 1);
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (int opened = 0;; ++opened) {
        if (opened == 100) {
            lock.m_failure = FileStatus::failed(ESTALE, lockPath);
            return Result::Failed;
        }
        const int fd = sys::open(lockPath, O_RDWR | O_CREAT | O_NOFOLLOW, 0600);
        if (fd < 0) {
            lock.m_failure = FileStatus::failed(errno, lockPath);
            return Result::Failed;
        }
        while (true) {
            if (sys::fcntlLock(fd, F_OFD_SETLK, range) == 0) {
                if (!stillThere(fd, lockPath))
                    break; // removed by its last holder: take the new one
                lock.m_fd = fd;
                lock.m_path = lockPath;
                return Result::Taken;
            }
            if (errno != EAGAIN && errno != EACCES && errno != EINTR) {
                lock.m_failure = FileStatus::failed(errno, lockPath);
                ::close(fd);
                return Result::Failed;
            }
            if (std::chrono::steady_clock::now() >= deadline) {
                ::close(fd);
                return Result::Busy;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ::close(fd);
    }
}

} // namespace dorvane
