#include "files/DocumentLock.h"

#include "files/FileCommit.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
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
bool isPrivateFolder(const std::string &folder)
{
    struct ::stat status
    {
    };
    return ::lstat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
           status.st_uid == ::geteuid() && (status.st_mode & 077) == 0;
}

// Where the locks live. Every process of the user must find the same folder, whatever its
// environment says (a command run from cron or ssh may have no XDG_RUNTIME_DIR while the
// desktop's programs do), so the folder follows from the user alone: the user's run-time
// folder when the system keeps one, else a folder of the user's own in /tmp. "" when neither
// can be had safely; documents are then read and written without locks.
std::string lockFolder()
{
    const std::string uid = std::to_string(::geteuid());
    const std::string runtime = "/run/user/" + uid;
    const std::string folder =
        isPrivateFolder(runtime) ? runtime + "/dorvane-locks" : "/tmp/dorvane-locks-" + uid;
    ::mkdir(folder.c_str(), 0700);
    return isPrivateFolder(folder) ? folder : std::string();
}

std::string lockFileName(const std::string &path)
{
    struct ::stat folder
    {
    };
    if (::stat(folderOrDot(path).c_str(), &folder) != 0)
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
{
    other.m_fd = -1;
}

DocumentLock &DocumentLock::operator=(DocumentLock &&other) noexcept
{
    if (this != &other) {
        release();
        m_fd = other.m_fd;
        other.m_fd = -1;
    }
    return *this;
}

DocumentLock::~DocumentLock()
{
    release();
}

void DocumentLock::release()
{
    if (m_fd >= 0)
        ::close(m_fd); // closing the descriptor releases its lock
    m_fd = -1;
}

DocumentLock::Result DocumentLock::acquire(const std::string &path, LockKind kind,
                                           std::chrono::milliseconds wait, DocumentLock &lock)
{
    lock.release();
    const std::string name = lockFileName(path);
    if (name.empty())
        return Result::Unlocked;
    const std::string folder = lockFolder();
    if (folder.empty())
        return Result::Unlocked;
    const int fd = sys::open(joinPath(folder, name), O_RDWR | O_CREAT, 0600);
    if (fd < 0)
        return Result::Unlocked;
    struct ::flock range
    {
    };
    range.l_type = F_WRLCK;
    range.l_whence = SEEK_SET;
    range.l_start = kind == LockKind::Session ? 0 : 1;
    range.l_len = 1;
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (true) {
        if (sys::fcntlLock(fd, F_OFD_SETLK, range) == 0) {
            lock = DocumentLock(fd);
            return Result::Taken;
        }
        if (errno != EAGAIN && errno != EACCES && errno != EINTR) {
            ::close(fd);
            return Result::Unlocked;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            ::close(fd);
            return Result::Busy;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

} // namespace dorvane
