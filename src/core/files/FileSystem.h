#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct stat;
struct flock;

namespace dorvane {

/// The outcome of a file operation: the system's error number (0 for success) and the file it
/// concerned.
struct FileStatus
{
    int error = 0;
    std::string path;

    explicit operator bool() const { return error == 0; }
    /// The system's reason, such as "Permission denied" or "No space left on device".
    std::string reason() const;

    static FileStatus failed(int error, std::string path) { return {error, std::move(path)}; }
};

// ---- the seam between the program and the system's file calls ----

/// The system calls the file layer makes, as a test may fail them.
enum class SystemCall {
    Open,
    Read,
    Write,
    Sync,
    Close,
    Rename,
    Unlink,
    Status,
    Chmod,
    List,
    Lock,
    Access,
    ChangeFolder,
    MakeFolder,
    WorkingFolder,
    ReadLink
};

/// The steps of committing several files at once, in order.
enum class CommitStep {
    TemporariesWritten, ///< every new file is flushed to its temporary file
    RecordWritten,      ///< the commit record naming them is flushed
    FileRenamed,        ///< one temporary file was renamed over its target (once per file)
    FolderSynced,       ///< the folders of the targets are flushed
    RecordRemoved       ///< the commit record is gone: the commit is complete
};

/// A test's hand in the file layer: it may fail any system call with an error number of its
/// choice and is told of every commit step (to stop the process there, for instance).
class FileSystemFaults
{
public:
    virtual ~FileSystemFaults() = default;
    /// The error the call fails with instead of being made; 0 lets it run. path is the file
    /// the call names ("" for calls on an open file).
    virtual int beforeCall(SystemCall call, std::string_view path) = 0;
    virtual void atCommitStep(CommitStep step) = 0;
    /// May change what a status call found (path "" for an open file): a test presents a file
    /// of another owner, a link or a FIFO this way.
    virtual void afterStatus(std::string_view path, struct ::stat &info)
    {
        (void)path;
        (void)info;
    }
};

/// Installs a FileSystemFaults on the calling thread for as long as it lives.
class ScopedFileSystemFaults
{
public:
    explicit ScopedFileSystemFaults(FileSystemFaults &faults);
    ~ScopedFileSystemFaults();
    ScopedFileSystemFaults(const ScopedFileSystemFaults &) = delete;
    ScopedFileSystemFaults &operator=(const ScopedFileSystemFaults &) = delete;

private:
    FileSystemFaults *m_previous;
};

namespace sys {
// The system calls, through the seam. Each returns what the system call returns and sets errno.
int open(const std::string &path, int flags, unsigned mode = 0);
long read(int fd, void *buffer, std::size_t size);
long write(int fd, const void *buffer, std::size_t size);
int fsync(int fd);
int close(int fd);
int rename(const std::string &from, const std::string &to);
int unlink(const std::string &path);
/// lstat: the file itself, a link not followed.
int linkStatus(const std::string &path, struct ::stat &info);
int status(const std::string &path, struct ::stat &info);
/// fstat of an open file.
int fileStatus(int fd, struct ::stat &info);
int fchmod(int fd, unsigned mode);
int fchown(int fd, unsigned owner, unsigned group);
int fcntlLock(int fd, int command, struct ::flock &lock);
/// access(): whether the user may read, write or run a file (R_OK, W_OK, X_OK).
int access(const std::string &path, int mode);
/// chdir(): makes a folder the working folder.
int changeFolder(const std::string &folder);
/// getcwd(): the working folder; nullopt with errno set when the system cannot tell it (the
/// folder was removed, for one).
std::optional<std::string> workingFolder();
/// mkdir(): makes one folder with a mode (the umask applies).
int makeFolder(const std::string &folder, unsigned mode);
/// chmod() of a file or folder named by its path.
int changeMode(const std::string &path, unsigned mode);
/// readlink(): what a symbolic link says; nullopt with errno set when path is no link or cannot
/// be read.
std::optional<std::string> readLink(const std::string &path);
/// The names in a folder ("." and ".." left out); nullopt with errno set when it cannot be read.
std::optional<std::vector<std::string>> listFolder(const std::string &folder);
/// Tells the installed faults of a commit step.
void commitStep(CommitStep step);
} // namespace sys

// ---- files ----

/// The most bytes a file read whole may hold unless the caller gives its own bound: more than
/// any document, import or sound file of the program.
inline constexpr std::int64_t kMostFileBytes = 0x7fffffff;

/// Opens a file that another user may have put in the way for reading: a FIFO or a device does
/// not block the open (O_NONBLOCK), and anything but an ordinary file is refused (EISDIR for a
/// folder, EINVAL for the rest). size receives its size. -1 with errno on failure.
int openOrdinaryFile(const std::string &path, std::int64_t &size);

/// Reads a whole ordinary file into bytes, in one buffer of its size. A file of more than most
/// bytes is refused with EFBIG before anything is read.
FileStatus readFile(const std::string &path, std::string &bytes,
                    std::int64_t most = kMostFileBytes);

/// Reads at most most bytes from the start of an ordinary file (fewer when it is shorter).
FileStatus readFileStart(const std::string &path, std::string &bytes, std::int64_t most);

/// Reads a whole file; nullopt when it cannot be opened or read.
std::optional<std::string> readFileBytes(const std::string &path);

/// A regular file read from its start one block after the other, for files too big to hold
/// whole beside what is made of them.
class BlockReader
{
public:
    BlockReader() = default;
    BlockReader(const BlockReader &) = delete;
    BlockReader &operator=(const BlockReader &) = delete;
    ~BlockReader();

    /// Opens the file as openOrdinaryFile does; one of more than most bytes is refused with
    /// EFBIG, as is one that grows past them while it is read.
    FileStatus open(const std::string &path, std::int64_t most = kMostFileBytes);

    /// The file's size when it was opened.
    long long size() const { return m_size; }

    /// Appends up to count bytes of the file to bytes; end is set once the file has no more.
    FileStatus append(std::string &bytes, std::size_t count, bool &end);

private:
    int m_fd = -1;
    long long m_size = 0;
    std::int64_t m_most = kMostFileBytes;
    std::int64_t m_read = 0;
    std::string m_path;
};

/// Creates a new file to write, never through a link nor over a file that is there
/// (O_CREAT|O_EXCL|O_NOFOLLOW); -1 with errno.
int createNewFile(const std::string &path, unsigned mode = 0600);

/// Creates a new file named prefix and six random letters or digits, another name as long as
/// one is taken; path receives its name. -1 with errno.
int createFreshFile(const std::string &prefix, std::string &path, unsigned mode = 0600);

/// True when name is prefix followed by six letters or digits, as createFreshFile names files.
bool isFreshName(std::string_view name, std::string_view prefix);

/// True when the file at path (not followed when a link) is an ordinary file of the user's own.
bool isOwnOrdinaryFile(const std::string &path);

/// The file a path writes to: the path itself, or the final target of a symbolic link (a
/// relative link is taken from the link's own folder).
std::string linkTarget(const std::string &path);

/// Writes a file crash-safely: an existing file whose name differs only in letter case is
/// written under its own name, a symbolic link writes its target, the bytes go to a temporary
/// file beside the target, which is flushed, given the target's mode and owner, and renamed over
/// it. A file nobody may write is not replaced. On failure the target is left as it was.
FileStatus writeFileAtomically(const std::string &path, std::string_view bytes);

/// Takes the next piece of a file being written; false when the write failed, after which no
/// further piece is wanted.
using BytePut = std::function<bool(std::string_view)>;

/// Hands a file's bytes to put in pieces, in order, stopping when put returns false: a big
/// file is written without a whole copy of it in memory.
using ByteProducer = std::function<void(const BytePut &put)>;

/// A file to write: its path and its bytes, or the producer of its bytes when one is given.
struct FileContent
{
    std::string path;
    std::string_view bytes;
    ByteProducer produce = {};
};

/// Writes a file crash-safely as writeFileAtomically does, its bytes handed over in pieces.
FileStatus writeFileAtomically(const std::string &path, const ByteProducer &produce);

/// Writes several files as one commit (see FileCommit.h), the commit record beside the first.
FileStatus writeFilesAtomically(const std::vector<FileContent> &files);

/// A file name with the case of its letters folded, for comparing names ignoring case. File
/// names are UTF-8 bytes: only their ASCII letters have a case to ignore.
std::string foldFileNameCase(std::string_view name);

/// The path of an existing file: the path itself when it exists, else a file in the same folder
/// whose name differs only in letter case (the same one of several every time); nullopt when
/// there is neither.
std::optional<std::string> resolveCaseInsensitive(const std::string &path);

/// True when a file exists (after resolveCaseInsensitive) and is not empty.
bool existsAndNotEmpty(const std::string &path);

/// True when the folder exists and the user may create files in it.
bool isWritableFolder(const std::string &folder);

/// True when the path names a folder (a link to one included).
bool isFolder(const std::string &path);

/// True when the path names an ordinary file (a link to one included); size receives its size.
bool isOrdinaryFile(const std::string &path, std::int64_t &size);

/// Makes a folder and the folders above it that are missing, each with mode; true when the
/// folder is there afterwards, else false with errno set (ENOTDIR for a file in the way).
bool makeFolders(const std::string &folder, unsigned mode = 0777);

/// A relative path taken from the working folder; an absolute or empty path, or any path when
/// the working folder cannot be told, as it is.
std::string absolutePath(const std::string &path);

/// What tells one version of a file from another: device, inode, size and modification time.
struct FileStamp
{
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = -1; ///< -1 when the file does not exist
    std::int64_t modifiedNs = 0;

    bool operator==(const FileStamp &) const = default;
};

/// The stamp of a file (its link target); size -1 when it does not exist.
FileStamp fileStamp(const std::string &path);

/// The bare file name of a path: the part after the last "/" ("\" is a character of a name).
std::string_view bareFileName(std::string_view path);

/// The bare name of a file name stored in a document, which may come from a system that
/// separates folders with "\\": the part after the last "/" or "\\".
std::string_view storedBareName(std::string_view storedPath);

/// The folder part of a path (without the final separator).
std::string_view folderOf(std::string_view path);

/// The folder part of a path, "." when it has none.
std::string folderOrDot(std::string_view path);

/// The extension of a path including its ".", or "" when the bare name has none.
std::string_view extensionOf(std::string_view path);

/// True when the extensions compare equal ignoring letter case (".dnf" and ".DNF").
bool sameExtension(std::string_view a, std::string_view b);

/// Joins a folder and a name with the platform separator.
std::string joinPath(std::string_view folder, std::string_view name);

} // namespace dorvane
