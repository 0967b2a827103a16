#pragma once

#include "files/FileSystem.h"

#include <chrono>
#include <optional>
#include <string>

namespace dorvane {

/// The two files of a document as the file system has them, resolved together: the same base
/// name for both, the exact case first; the names a save writes when there are none yet.
struct DocumentFiles
{
    std::string templatePath; ///< the ".DNF" file
    std::string dataPath;     ///< the ".DNV" file
    std::string recordPath;   ///< the commit record of a save of the two
};

/// Resolves the files of the document at path (folder and base name, no extension). With
/// several case variants on disk the pair is chosen as a whole: the given base name before any
/// other, a complete pair before a lone file; a missing member takes the base name of the other
/// and its extension's letter case.
DocumentFiles resolveDocumentFiles(const std::string &path);

/// Which advisory lock of a document.
enum class LockKind {
    Session, ///< held while a document is open for change (the program, a changing command)
    Commit   ///< held while the document's files are read or written
};

/// An advisory lock on a document, shared by every process of this user: released when the
/// object goes. The locks live in a private folder of the user's (a real folder, the user's,
/// mode 0700), keyed by the document's folder and name (letter case ignored), so that the
/// document's folder holds nothing more and no other user can take or disable them. A lock
/// file is removed when its last holder releases it.
class DocumentLock
{
public:
    DocumentLock() = default;
    DocumentLock(DocumentLock &&other) noexcept;
    DocumentLock &operator=(DocumentLock &&other) noexcept;
    ~DocumentLock();
    DocumentLock(const DocumentLock &) = delete;
    DocumentLock &operator=(const DocumentLock &) = delete;

    /// True while the lock is held.
    bool held() const { return m_fd >= 0; }
    void release();

    /// What an attempt to take a lock found.
    enum class Result {
        Taken, ///< the lock is held
        Busy,  ///< another holder kept it for the whole wait
        Failed ///< the lock could not be taken for another reason: see failure()
    };

    /// Takes the lock of the document at path, waiting up to wait for another holder.
    static Result acquire(const std::string &path, LockKind kind, std::chrono::milliseconds wait,
                          DocumentLock &lock);

    /// The lock file while the lock is held.
    const std::string &path() const { return m_path; }
    /// Why the last acquire failed: the lock file or folder and the system's reason.
    const FileStatus &failure() const { return m_failure; }

private:
    int m_fd = -1;
    std::string m_path; ///< the lock file, removed by its last holder
    FileStatus m_failure;
};

/// How long the reading and writing of a document waits for another process's save.
inline constexpr std::chrono::milliseconds kCommitLockWait{10000};

/// The folder the locks are kept in; "" with the reason in failure when no private folder can
/// be had. The first choice is the user's run-time folder, else a folder of the user's own in
/// /tmp; when another user holds that (or it is a link, or open to others), a folder in the
/// user's cache folder, which is said once on standard error.
std::string documentLockFolder(FileStatus &failure);

} // namespace dorvane
