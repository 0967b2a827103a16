#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dorvane {

/// Reads a whole file; nullopt when it cannot be opened or read.
std::optional<std::string> readFileBytes(const std::string &path);

/// Writes a file crash-safely: the bytes go to a temporary file in the same folder, which is
/// flushed to disk and renamed over the target. On failure the target is left as it was.
bool writeFileAtomically(const std::string &path, std::string_view bytes);

/// A file to write: its path and its bytes.
struct FileContent
{
    std::string path;
    std::string_view bytes;
};

/// Writes several files as one: all are written to temporary files first and renamed over
/// their targets only when every one was written; when a rename fails, the files already
/// replaced get their previous contents back. False when nothing was changed.
bool writeFilesAtomically(const std::vector<FileContent> &files);

/// The path of an existing file: the path itself when it exists, else a file in the same folder
/// whose name differs only in letter case; nullopt when there is neither.
std::optional<std::string> resolveCaseInsensitive(const std::string &path);

/// True when a file exists (after resolveCaseInsensitive) and is not empty.
bool existsAndNotEmpty(const std::string &path);

/// The bare file name of a path, split at "/" or "\".
std::string_view bareFileName(std::string_view path);

/// The folder part of a path (without the final separator), split at "/" or "\".
std::string_view folderOf(std::string_view path);

/// The extension of a path including its ".", or "" when the bare name has none.
std::string_view extensionOf(std::string_view path);

/// True when the extensions compare equal ignoring letter case (".dnf" and ".DNF").
bool sameExtension(std::string_view a, std::string_view b);

/// Joins a folder and a name with the platform separator.
std::string joinPath(std::string_view folder, std::string_view name);

} // namespace dorvane
