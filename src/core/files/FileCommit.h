#pragma once

#include "files/FileSystem.h"

#include <string>
#include <string_view>
#include <vector>

namespace dorvane {

/// A commit record is named "." + the first file's name + this suffix, beside that file.
inline constexpr std::string_view kCommitRecordSuffix = ".dvcommit";

/// A temporary file is named "." + its target's name + this marker + six random characters,
/// beside its target.
inline constexpr std::string_view kTemporaryMarker = ".dvtmp-";

/// Writes files as one commit, so that a failure or a kill at any moment leaves either every
/// previous file or every new one:
/// 1. each new file is written and flushed to a temporary file beside its target (a symbolic
///    link writes its target), with the target's mode and owner; a target nobody may write
///    fails the commit;
/// 2. with more than one file, the commit record (recordPath) naming every target, its
///    temporary file and its size is written and flushed, and so is its folder;
/// 3. the temporary files are renamed over their targets, and the folders are flushed;
/// 4. the record is removed.
/// A failure before the first rename removes the temporary files (the previous files stay); a
/// failure after it completes the renames (retrying once), and leaves the record for the next
/// open to complete when that fails too. A pending commit at recordPath is completed first.
/// With one file the rename is the commit and recordPath is not used.
FileStatus commitFiles(const std::vector<FileContent> &files, const std::string &recordPath);

/// One file of a commit record.
struct CommitEntry
{
    std::string target;
    std::string temporary;
    long long size = 0;
};

/// The files named by a whole commit record; empty when there is none or it is not whole.
std::vector<CommitEntry> readCommitRecord(const std::string &recordPath);

/// Completes the commit a record describes, when its temporary files are whole (roll
/// forward), or discards it when the record is not whole (the previous files stay). Success
/// when there is nothing left to do.
FileStatus completePendingCommit(const std::string &recordPath);

/// Removes the temporary files of commits that were stopped before their end, for the targets
/// named (the caller holds the document's lock, so no save of them is running).
void removeStaleTemporaries(const std::vector<std::string> &targets);

} // namespace dorvane
