#pragma once

#include "common/Message.h"
#include "document/Document.h"
#include "files/FileSystem.h"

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

/// How long a copy the user declined to recover is kept: a week.
inline constexpr UnixSeconds kDeclinedCopyLifetime = 7 * 24 * 60 * 60;

/// Where the document of a copy came from: the stamps its files had when the program last read
/// or wrote them, and whether the copy goes under the document's own name.
struct RecoveryOrigin
{
    FileStamp templateStamp; ///< size -1: no file (a document never saved)
    FileStamp dataStamp;
    /// The program holds the document (its lock, or the document is untitled): the copy is the
    /// document's own. A program that opened a document another one holds keeps its copy under
    /// a name with its process id, so that the two never replace each other's copy.
    bool ownsDocument = true;
};

/// A recovery copy found in the folder.
struct RecoveryCopy
{
    std::string base;         ///< folder and name of the copy, without extension
    std::string documentPath; ///< the document it was taken of (folder and base name)
    UnixSeconds writtenAt = 0;
    long processId = 0;    ///< the program that wrote it
    bool untitled = false; ///< of a document never saved under its path
    /// The stamps of the document's files that the copy's document was read from or saved as;
    /// false for a copy of an earlier version of the program, which did not write them.
    bool stampsKnown = false;
    FileStamp templateStamp;
    FileStamp dataStamp;
    /// When the user declined to recover it (the copy is kept aside for a week); 0 while it
    /// waits for the question.
    UnixSeconds declinedAt = 0;
};

/// How a copy's document on disk compares with the copy.
enum class RecoveryState {
    Current,         ///< the files are as the copy's document had them: it recovers over them
    SavedIsNewer,    ///< the document was saved since (by any program): it opens beside it
    DocumentMissing, ///< the files are gone (renamed, moved, deleted): it opens untitled
    Untitled         ///< a document never saved: it comes back untitled, as it was
};

/// True when a copy was taken of the document at documentPath: the same path, or a path of
/// the same template file (another spelling of its name, a folder reached through a link).
bool isCopyOf(const RecoveryCopy &copy, const std::string &documentPath);

/// The state of a copy against the document's files as they are now.
RecoveryState recoveryState(const RecoveryCopy &copy);

/// The name of the untitled document that recovered changes open as beside their document,
/// "NAME (recovered)".
std::string recoveredDocumentName(std::string_view documentPath);

/// What one recovery copy holds, taken on the window's thread; writing it may then run on
/// another thread, since the snapshot shares nothing with the open document.
struct RecoverySnapshot
{
    /// The document; its records are views into buffers that nothing changes (see
    /// RecordList::frozen), so copying them copies no text.
    std::shared_ptr<const Document> document;
    RecoveryOrigin origin;
};

/// A snapshot of the document for its recovery copy. The records are set aside while the
/// rest of the document is copied and are back in place when it returns, also on failure;
/// the snapshot's records share the document's read buffers and copy only its changed texts.
RecoverySnapshot takeRecoverySnapshot(Document &doc, const RecoveryOrigin &origin = {});

/// The name (without extension) a snapshot's copy is written under in the folder: the
/// document's copy name, followed by "-p" and the process id when the program does not own the
/// document or the document is untitled (every program's untitled document is its own).
std::string recoveryCopyName(const RecoverySnapshot &snapshot, long processId);

/// Writes the recovery copy of a snapshot into folder (created when missing, readable by the
/// user alone): the template and data files and a small description, all written crash-safely
/// and replacing the previous copy of the same document only when every file was written.
/// Returns the copy's base, or "" when it could not be written (with failure, when given, set
/// to the file and the system's reason).
std::string writeRecoveryCopy(const std::string &folder, const RecoverySnapshot &snapshot,
                              UnixSeconds writtenAt, long processId, FileStatus *failure = nullptr);

/// Tells whether a process (by id) is still running.
using ProcessRunning = std::function<bool(long processId)>;

/// The recovery copies in folder that wait for an answer, newest first. On the way it removes
/// what cannot be recovered: copies missing a file or with a damaged description, temporary
/// files of writes that were interrupted more than ten minutes ago, and declined copies older
/// than a week. Copies of a program still running (not this one) are left alone and not listed.
std::vector<RecoveryCopy> findRecoveryCopies(const std::string &folder, long ownProcessId,
                                             const ProcessRunning &running, UnixSeconds now);

/// Every copy that can be recovered from folder, newest first: those waiting for an answer (as
/// findRecoveryCopies) and the declined ones of the last week.
std::vector<RecoveryCopy> listRecoveryCopies(const std::string &folder, long ownProcessId,
                                             const ProcessRunning &running, UnixSeconds now);

/// Sets a copy aside after the user declined it: it moves to the folder's "declined" folder,
/// out of the way of the next start's question, for a week. A copy that cannot be moved stays
/// where it is (and is asked about again) rather than being lost. Returns the copy's new base,
/// or "" when it stayed.
std::string declineRecoveryCopy(const RecoveryCopy &copy, UnixSeconds now);

/// Reads a recovery copy into doc (reset beforehand), marked changed: under its own path when
/// state is Current or Untitled, else untitled as recoveredDocumentName in the document's
/// folder, so that a save asks for the name and never replaces the document's newer files.
/// False, doc unchanged, when the copy's files cannot be read.
bool readRecoveryCopy(const RecoveryCopy &copy, RecoveryState state, Document &doc);

/// Removes the files of a copy (base as RecoveryCopy::base); missing files are no error.
void removeRecoveryCopy(const std::string &base);

/// The question asked for a copy: the document's name and folder, the time of the copy as the
/// caller writes it, what recovering does in its state, and that No keeps it for a week. Yes
/// recovers, No declines.
Message recoveryQuestion(const RecoveryCopy &copy, std::string_view timeText,
                         RecoveryState state = RecoveryState::Current);

/// The notice of File, Recover Unsaved Changes when there is nothing to recover.
Message noRecoveryCopiesMessage();

/// The notice, once a session, that recovery copies cannot be written: the folder and the
/// system's reason; work goes on without them.
Message recoveryCopiesFailedMessage(const FileStatus &status);

/// A copy as the list of File, Recover Unsaved Changes shows it.
struct RecoveryListEntry
{
    std::string document; ///< the document's name, "PEOPLE.DNF"
    std::string folder;   ///< its folder
};

/// The document and folder columns of a copy in the list.
RecoveryListEntry recoveryListEntry(const RecoveryCopy &copy);

/// When a recovery copy is due, while the document has unsaved changes: the first copy of them
/// a few seconds after input stops, later ones after a minute without input; and at the latest
/// five minutes after the first input that the last copy does not hold.
class RecoverySchedule
{
public:
    /// Intervals in milliseconds.
    struct Intervals
    {
        std::int64_t idle = 60'000;
        std::int64_t longest = 300'000;
        std::int64_t firstIdle = 3'000; ///< while no copy holds the changes (at most idle)
    };

    RecoverySchedule() = default;
    explicit RecoverySchedule(Intervals intervals)
        : m_intervals(intervals)
    {
    }

    /// A key, click or wheel turn at time now (milliseconds of a steady clock).
    void noteInput(std::int64_t now);
    /// A copy was written at time now: it holds every input so far.
    void noteCopied(std::int64_t now);
    /// The document was saved, replaced or closed: no copy holds changes, none is pending.
    void noteSaved();
    /// True when a copy should be written now.
    bool due(std::int64_t now, bool documentChanged) const;
    /// True when input arrived since the last copy.
    bool inputPending() const { return m_pendingSince >= 0; }

private:
    Intervals m_intervals;
    std::int64_t m_pendingSince = -1; ///< first input the last copy does not hold, or -1
    std::int64_t m_lastInput = -1;
    bool m_copyExists = false; ///< a copy holds some of the unsaved changes
};

} // namespace dorvane
