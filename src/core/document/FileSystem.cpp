/*
 * Reads and replaces whole files through POSIX calls, and takes paths apart as plain text. Reading
 * yields either the complete contents or nullopt, and writing goes through a temporary file
 * renamed over the target, so a reader sees the old bytes or the new ones. Lookups fall back to a
 * scan of the folder that ignores case, for names whose spelling differs from the disk. The path
 * helpers accept both slash and backslash as separators but join with a slash.
 */
#include "document/FileSystem.h"

#include "document/Charset.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dorvane {
namespace fs = std::filesystem;

std::optional<std::string> readFileBytes(const std::string &path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat info
    {
    };
    // Folders and devices can be opened too; only regular files are read.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string bytes;
    bytes.resize(static_cast<std::size_t>(info.st_size));
    std::size_t filled = 0;
    while (true) {
        // The size from fstat is only a first guess. With 100 bytes expected, the full buffer
        // grows to 65636 so that the next read can return 0 for the end or pick up bytes added
        // since; a read into no space would return 0 either way.
        if (filled == bytes.size())
            bytes.resize(bytes.size() + 65536);
        const ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (got < 0) {
            // A signal interrupted the call before any data moved, so it is simply repeated.
            if (errno == EINTR)
                continue;
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    ::close(fd);
    bytes.resize(filled);
    return bytes;
}

namespace {

bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // write may take only part: of 70000 bytes it might accept 65536, and the loop sends the
        // other 4464.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

bool writeFileAtomically(const std::string &path, std::string_view bytes)
{
    const std::string folder(folderOf(path));
    // The temporary file sits in the target's own folder because rename cannot cross file systems.
    std::string temp =
        joinPath(folder.empty() ? "." : folder, "." + std::string(bareFileName(path)) + ".XXXXXX");
    int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return false;
    // The bytes must reach the disk before the rename, or a power loss could leave the new name on
    // an incomplete file.
    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    // close comes first in the expression so that the descriptor is released even after a failed
    // write.
    ok = (::close(fd) == 0) && ok;
    // Keep the permissions an existing file had; new files get the usual rw-r--r-- minus umask.
    std::error_code ec;
    const auto status = fs::status(path, ec);
    if (!ec && fs::exists(status)) {
        fs::permissions(temp, status.permissions(), ec);
    } else {
        // The umask can only be read by setting it, hence the second call that restores it.
        // mkstemp creates the file for its owner alone, so the mode has to be widened.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::chmod(temp.c_str(), 0666 & ~mask);
    }
    if (ok)
        ok = std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // Syncing the folder makes the rename itself durable. A failure here is ignored, as the new
    // file is already in place.
    if (const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
        dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

// An exact match wins; otherwise the first entry equal in lower case is returned with its spelling
// on disk. Only the last path component is matched this way, the folder must be spelled exactly.
std::optional<std::string> resolveCaseInsensitive(const std::string &path)
{
    std::error_code ec;
    if (path.empty())
        return std::nullopt;
    if (fs::exists(path, ec))
        return path;
    const std::string folder(folderOf(path));
    const std::string wanted = toLowerCp1252(bareFileName(path));
    const fs::path dir = folder.empty() ? fs::path(".") : fs::path(folder);
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (toLowerCp1252(name) == wanted)
            return folder.empty() ? name : joinPath(folder, name);
    }
    return std::nullopt;
}

bool existsAndNotEmpty(const std::string &path)
{
    const auto resolved = resolveCaseInsensitive(path);
    if (!resolved)
        return false;
    std::error_code ec;
    const auto size = fs::file_size(*resolved, ec);
    return !ec && size > 0;
}

std::string_view bareFileName(std::string_view path)
{
    const auto slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string_view folderOf(std::string_view path)
{
    const auto slash = path.find_last_of("/\\");
    if (slash == std::string_view::npos)
        return {};
    // For "/a" the folder is the root "/", not an empty text, which would mean the current folder.
    if (slash == 0)
        return path.substr(0, 1);
    return path.substr(0, slash);
}

std::string_view extensionOf(std::string_view path)
{
    const std::string_view name = bareFileName(path);
    const auto dot = name.find_last_of('.');
    // The dot is part of the result: "a.tar.gz" gives ".gz". A name that merely starts with its
    // only dot, such as ".profile", has no extension.
    if (dot == std::string_view::npos || dot == 0)
        return {};
    return name.substr(dot);
}

bool sameExtension(std::string_view a, std::string_view b)
{
    return toLowerCp1252(a) == toLowerCp1252(b);
}

std::string joinPath(std::string_view folder, std::string_view name)
{
    std::string result(folder);
    // An empty folder adds no slash, which would turn a relative name into one at the root.
    if (!result.empty() && result.back() != '/')
        result += '/';
    result += name;
    return result;
}

} // namespace dorvane
