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
/// 2. with more than one file, the commit record naming every target, its temporary file and
///    its size is written and flushed, and so is its folder. Its name is recordPath, or
///    recordPath, "-" and six random characters when a file of that name is in the way; the
///    names in it are relative to its folder where the files are there, so that a folder moved
///    or renamed still completes;
/// 3. the temporary files are renamed over their targets, and the folders are flushed;
/// 4. the record is removed.
/// A failure before the first rename removes the temporary files (the previous files stay); a
/// failure after it completes the renames (retrying once), and leaves the record for the next
/// open to complete when that fails too. A pending commit of these files is completed first.
/// With one file the rename is the commit and recordPath is not used. Every temporary file and
/// record is created new (never through a link, never over a file that is there). notices
/// receives what was found and left alone (a record of another user).
FileStatus commitFiles(const std::vector<FileContent> &files, const std::string &recordPath,
                       std::vector<std::string> *notices = nullptr);

/// One file of a commit record.
struct CommitEntry
{
    std::string target;
    std::string temporary;
    long long size = 0;
};

/// A commit record found beside a document, and what it is worth.
struct PendingCommit
{
    enum class Kind {
        Whole,   ///< the user's own, naming only the document's files: to be completed
        Partial, ///< the user's own, not written to its end: no rename began, to be discarded
        Foreign  ///< anything else: left alone, never followed, renamed or removed
    };
    std::string recordPath;
    Kind kind = Kind::Foreign;
    std::vector<CommitEntry> entries; ///< the files of a whole record, as paths of today
    std::string why;                  ///< for a foreign record, what is wrong with it
};

/// The commit records of a save of targets (the document's own files, the first beside the
/// records) at recordPath and at its fresh variants, each judged: a record is trusted only
/// when it is an ordinary file of the user's own, every target it names is one of targets
/// (a link's target for a link) and every temporary it names has the name such a save gives
/// it, beside its target, and is an ordinary file of the user's own when it is there.
std::vector<PendingCommit> findPendingCommits(const std::string &recordPath,
                                              const std::vector<std::string> &targets);

/// The notice for a record that was left alone.
std::string foreignRecordNotice(const PendingCommit &record);

/// Completes the pending commits of targets at recordPath: a whole record is completed (roll
/// forward), a partial one discarded (the previous files stay), a foreign one left alone and
/// told of in notices. Success when nothing of the user's is left to do.
FileStatus completePendingCommits(const std::string &recordPath,
                                  const std::vector<std::string> &targets,
                                  std::vector<std::string> *notices = nullptr);

/// Removes the temporary files of commits that were stopped before their end, for the targets
/// named (the caller holds the document's lock, so no save of them is running). Only ordinary
/// files of the user's own are removed.
void removeStaleTemporaries(const std::vector<std::string> &targets);

} // namespace dorvane
