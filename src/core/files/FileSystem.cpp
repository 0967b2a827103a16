#include "files/FileSystem.h"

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
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string bytes;
    bytes.resize(static_cast<std::size_t>(info.st_size));
    std::size_t filled = 0;
    while (true) {
        if (filled == bytes.size())
            bytes.resize(bytes.size() + 65536);
        const ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (got < 0) {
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
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

namespace {

std::string folderOrDot(std::string_view path)
{
    const std::string folder(folderOf(path));
    return folder.empty() ? std::string(".") : folder;
}

// Writes bytes to a new temporary file beside path; returns its name, or "" on failure.
std::string writeTemporary(const std::string &path, std::string_view bytes, const char *tag)
{
    std::string temp =
        joinPath(folderOrDot(path), "." + std::string(bareFileName(path)) + tag + ".XXXXXX");
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return {};
    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    // Keep the permissions an existing file had; new files get rw-rw-rw- minus the umask.
    struct stat info
    {
    };
    if (::stat(path.c_str(), &info) == 0) {
        ::chmod(temp.c_str(), info.st_mode & 07777);
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::chmod(temp.c_str(), 0666 & ~mask);
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return {};
    }
    return temp;
}

void syncFolder(const std::string &path)
{
    const std::string folder = folderOrDot(path);
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

} // namespace

bool writeFilesAtomically(const std::vector<FileContent> &files)
{
    std::vector<std::string> temps;
    for (const auto &file : files) {
        temps.push_back(writeTemporary(file.path, file.bytes, ""));
        if (temps.back().empty()) {
            for (const auto &temp : temps)
                if (!temp.empty())
                    ::unlink(temp.c_str());
            return false;
        }
    }
    // Keep a hard link to each previous file so that a failed rename can be undone.
    struct Replaced
    {
        std::string target;
        std::string backup; // "" when there was no previous file
    };
    std::vector<Replaced> replaced;
    const auto rollBack = [&] {
        for (auto it = replaced.rbegin(); it != replaced.rend(); ++it) {
            if (it->backup.empty())
                ::unlink(it->target.c_str());
            else
                std::rename(it->backup.c_str(), it->target.c_str());
        }
    };
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string &target = files[i].path;
        std::string backup;
        if (files.size() > 1 && ::access(target.c_str(), F_OK) == 0) {
            backup = joinPath(folderOrDot(target),
                              "." + std::string(bareFileName(target)) + ".previous");
            ::unlink(backup.c_str());
            if (::link(target.c_str(), backup.c_str()) != 0)
                backup.clear();
        }
        if (std::rename(temps[i].c_str(), target.c_str()) != 0) {
            if (!backup.empty())
                ::unlink(backup.c_str());
            rollBack();
            for (std::size_t k = i; k < temps.size(); ++k)
                ::unlink(temps[k].c_str());
            return false;
        }
        replaced.push_back({target, backup});
    }
    for (const auto &r : replaced) {
        if (!r.backup.empty())
            ::unlink(r.backup.c_str());
        syncFolder(r.target);
    }
    return true;
}

bool writeFileAtomically(const std::string &path, std::string_view bytes)
{
    return writeFilesAtomically({{path, bytes}});
}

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
    if (slash == 0)
        return path.substr(0, 1);
    return path.substr(0, slash);
}

std::string_view extensionOf(std::string_view path)
{
    const std::string_view name = bareFileName(path);
    const auto dot = name.find_last_of('.');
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
    if (!result.empty() && result.back() != '/')
        result += '/';
    result += name;
    return result;
}

} // namespace dorvane
