#pragma once

#include "common/Message.h"
#include "document/Document.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace dorvane {

/// The folder of the recovery copies: $XDG_STATE_HOME/dorvane/recovery, or, when that is empty
/// or not absolute, ~/.local/state/dorvane/recovery; "" (no copies) when the home folder is not
/// absolute either.
std::string recoveryFolder(std::string_view xdgStateHome, std::string_view home);

/// The name (without extension) of the recovery copy of the document at path: its base name in
/// capitals, letters and digits only, a "-" and a hash of the whole path, so that two documents
/// of the same name in different folders keep copies of their own.
std::string recoveryCopyName(std::string_view documentPath);

/// Seconds since 1970 (UTC).
using UnixSeconds = std::int64_t;

/// A recovery copy found in the folder.
struct RecoveryCopy
{
    std::string base;         ///< folder and name of the copy, without extension
    std::string documentPath; ///< the document it was taken of (folder and base name)
    UnixSeconds writtenAt = 0;
    long processId = 0; ///< the program that wrote it
};

/// What one recovery copy holds, taken on the window's thread; writing it may then run on
/// another thread, since the snapshot shares nothing with the open document.
struct RecoverySnapshot
{
    /// The document without its records.
    std::shared_ptr<const Document> document;
    /// The record texts one after another, and where each ends: one block of memory is copied
    /// much faster than tens of thousands of strings.
    std::shared_ptr<const std::string> records;
    std::shared_ptr<const std::vector<std::size_t>> recordEnds;
};

/// A snapshot of the document for its recovery copy. The records are set aside while the
/// rest of the document is copied and are back in place when it returns, also on failure.
RecoverySnapshot takeRecoverySnapshot(Document &doc);

/// Writes the recovery copy of a snapshot into folder (created when missing, readable by the
/// user alone): the template and data files and a small description, all written crash-safely
/// and replacing the previous copy of the same document only when every file was written.
/// Returns the copy's base, or "" when it could not be written.
std::string writeRecoveryCopy(const std::string &folder, const RecoverySnapshot &snapshot,
                              UnixSeconds writtenAt, long processId);

/// Tells whether a process (by id) is still running.
using ProcessRunning = std::function<bool(long processId)>;

/// The recovery copies in folder that wait for an answer, newest first. On the way it removes
/// what cannot be recovered: copies missing a file or with a damaged description, and temporary
/// files of writes that were interrupted more than ten minutes ago. Copies of a program still
/// running (not this one) are left alone and not listed.
std::vector<RecoveryCopy> findRecoveryCopies(const std::string &folder, long ownProcessId,
                                             const ProcessRunning &running, UnixSeconds now);

/// Reads a recovery copy into doc (reset beforehand): the document comes back under its own
/// path and marked changed. False, doc unchanged, when the copy's files cannot be read.
bool readRecoveryCopy(const RecoveryCopy &copy, Document &doc);

/// Removes the files of a copy (base as RecoveryCopy::base); missing files are no error.
void removeRecoveryCopy(const std::string &base);

/// The question asked at start for a copy: the document's name and folder, and the time of the
/// copy as the caller writes it. Yes recovers, No removes the copy.
Message recoveryQuestion(const RecoveryCopy &copy, std::string_view timeText);

/// When a recovery copy is due: after a minute without input, or at the latest five minutes after
/// the first input that the last copy does not hold, while the document has unsaved changes.
class RecoverySchedule
{
public:
    /// Intervals in milliseconds.
    struct Intervals
    {
        std::int64_t idle = 60'000;
        std::int64_t longest = 300'000;
    };

    RecoverySchedule() = default;
    explicit RecoverySchedule(Intervals intervals)
        : m_intervals(intervals)
    {
    }

    /// A key, click or wheel turn at time now (milliseconds of a steady clock).
    void noteInput(std::int64_t now);
    /// A copy was written (or the document was saved) at time now: it holds every input so far.
    void noteCopied(std::int64_t now);
    /// True when a copy should be written now.
    bool due(std::int64_t now, bool documentChanged) const;
    /// True when input arrived since the last copy.
    bool inputPending() const { return m_pendingSince >= 0; }

private:
    Intervals m_intervals;
    std::int64_t m_pendingSince = -1; ///< first input the last copy does not hold, or -1
    std::int64_t m_lastInput = -1;
};

} // namespace dorvane
