#include "document/RecoveryCopy.h"

#include "common/Charset.h"
#include "document/DocumentFile.h"
#include "files/DocumentLock.h"
#include "files/FileSystem.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <optional>
#include <vector>

#include <sys/stat.h>

namespace dorvane {

namespace {

constexpr std::string_view kDescriptionHeader = "Dorvane recovery copy";
constexpr std::string_view kTemplateExtension = ".DNF";
constexpr std::string_view kDataExtension = ".DNV";
constexpr std::string_view kDescriptionExtension = ".info";
constexpr UnixSeconds kAbandonedTemporaryAge = 10 * 60;
constexpr std::string_view kDeclinedFolder = "declined";

bool isAbsolute(std::string_view path)
{
    return !path.empty() && path.front() == '/';
}

// FNV-1a: stable across runs and builds, which std::hash is not required to be.
std::uint64_t pathHash(std::string_view text)
{
    // The result becomes part of a file name, so one path must give one value. The cast keeps
    // bytes above 127 from being sign-extended where char is signed, which would change the hash.
    // The product wraps at 64 bits, as it may for unsigned numbers.
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

// A path inside the description stays on its line: CR and LF are written as the document
// files write them.
std::string escapedLine(std::string_view text)
{
    std::string line(text);
    std::replace(line.begin(), line.end(), '\r', CR_ESC);
    std::replace(line.begin(), line.end(), '\n', LF_ESC);
    return line;
}

// Reverses escapedLine, so it must name the same two pairs of characters.
std::string unescapedLine(std::string_view text)
{
    std::string line(text);
    std::replace(line.begin(), line.end(), CR_ESC, '\r');
    std::replace(line.begin(), line.end(), LF_ESC, '\n');
    return line;
}

// Accepts the text only when all of it is one number that fits: "12x", " 12" and an empty text
// fail. After "12x" the number already holds 12, so use it only when the result is true.
template<typename Number>
bool readNumber(std::string_view text, Number &number)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size();
}

// The lines are views into the text, which must outlive them. A final line feed adds no empty
// line: "a\nb\n" gives two lines.
std::vector<std::string_view> splitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

std::string stampLine(std::string_view key, const FileStamp &stamp)
{
    return std::string(key) + " " + std::to_string(stamp.device) + " " +
           std::to_string(stamp.inode) + " " + std::to_string(stamp.size) + " " +
           std::to_string(stamp.modifiedNs) + "\n";
}

bool readStamp(std::string_view text, FileStamp &stamp)
{
    std::vector<std::string_view> words;
    while (!text.empty()) {
        const std::size_t end = text.find(' ');
        words.push_back(text.substr(0, end));
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return words.size() == 4 && readNumber(words[0], stamp.device) &&
           readNumber(words[1], stamp.inode) && readNumber(words[2], stamp.size) &&
           readNumber(words[3], stamp.modifiedNs);
}

// The first four lines are those every version of the program writes and reads; the lines after
// them are words and values, so that a later version may add more.
std::string descriptionBytes(const RecoveryCopy &copy)
{
    std::string bytes = std::string(kDescriptionHeader) + "\n" + escapedLine(copy.documentPath) +
                        "\n" + std::to_string(copy.writtenAt) + "\n" +
                        std::to_string(copy.processId) + "\n";
    bytes += std::string("untitled ") + (copy.untitled ? "1" : "0") + "\n";
    bytes += stampLine("template", copy.templateStamp);
    bytes += stampLine("data", copy.dataStamp);
    if (copy.declinedAt != 0)
        bytes += "declined " + std::to_string(copy.declinedAt) + "\n";
    return bytes;
}

std::optional<RecoveryCopy> readCopyDescription(const std::string &base)
{
    const auto bytes = readFileBytes(base + std::string(kDescriptionExtension));
    if (!bytes)
        return std::nullopt;
    const std::vector<std::string_view> lines = splitLines(*bytes);
    RecoveryCopy copy;
    copy.base = base;
    if (lines.size() < 4 || lines[0] != kDescriptionHeader || lines[1].empty() ||
        !readNumber(lines[2], copy.writtenAt) || !readNumber(lines[3], copy.processId))
        return std::nullopt;
    copy.documentPath = unescapedLine(lines[1]);
    bool templateKnown = false;
    bool dataKnown = false;
    for (std::size_t k = 4; k < lines.size(); ++k) {
        const std::string_view line = lines[k];
        const std::size_t space = line.find(' ');
        const std::string_view key = line.substr(0, space);
        const std::string_view rest =
            space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
        if (key == "untitled")
            copy.untitled = rest == "1";
        else if (key == "template")
            templateKnown = readStamp(rest, copy.templateStamp);
        else if (key == "data")
            dataKnown = readStamp(rest, copy.dataStamp);
        else if (key == "declined" && !readNumber(rest, copy.declinedAt))
            copy.declinedAt = 0;
    }
    copy.stampsKnown = templateKnown && dataKnown;
    return copy;
}

bool regularFile(const std::string &path)
{
    std::int64_t size = 0;
    return isOrdinaryFile(path, size);
}

// When an ordinary file was last written (a link followed); nullopt for anything else.
std::optional<UnixSeconds> ordinaryFileWrittenAt(const std::string &path)
{
    struct ::stat info
    {
    };
    if (sys::status(path, info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    return static_cast<UnixSeconds>(info.st_mtim.tv_sec);
}

void removeFile(const std::string &path)
{
    sys::unlink(path);
}

} // namespace

// With no usable state folder and the home "/home/u" this gives
// "/home/u/.local/state/dorvane/recovery". An empty result makes writeRecoveryCopy and
// findRecoveryCopies do nothing.
std::string recoveryFolder(std::string_view xdgStateHome, std::string_view home)
{
    // The base directory rules say a relative value is to be ignored. Without an absolute home
    // either there is no place for copies: a relative one would be beside the documents.
    if (!isAbsolute(xdgStateHome) && !isAbsolute(home))
        return {};
    const std::string state = isAbsolute(xdgStateHome)
                                  ? std::string(xdgStateHome)
                                  : joinPath(joinPath(home, ".local"), "state");
    return joinPath(joinPath(state, "dorvane"), "recovery");
}

// The name is a readable part and a hash of the whole path. Files of the same name in different
// folders thus get different copies, while a later copy of one document replaces its earlier one.
// The readable part keeps only ASCII letters and digits, so "My notes-2" becomes "MYNOTES2"; with
// at most 32 of them the name is no longer than 49 characters.
std::string recoveryCopyName(std::string_view documentPath)
{
    std::string name;
    for (const char c : bareFileName(documentPath)) {
        if (std::isalnum(static_cast<unsigned char>(c)) && static_cast<unsigned char>(c) < 128)
            name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (name.size() == 32)
            break;
    }
    if (name.empty())
        name = "DOCUMENT";
    static constexpr char kDigits[] = "0123456789abcdef";
    std::uint64_t hash = pathHash(documentPath);
    std::string hex(16, '0');
    // Filled from the right, four bits for each digit, so the hash has 16 digits even when it
    // begins with zeros.
    for (int k = 15; k >= 0; --k) {
        hex[static_cast<std::size_t>(k)] = kDigits[hash & 15];
        hash >>= 4;
    }
    return name + "-" + hex;
}

RecoverySnapshot takeRecoverySnapshot(Document &doc, const RecoveryOrigin &origin)
{
    // The records go aside (a move, not a copy) while the rest of the document is copied; the
    // snapshot's records are views into buffers nothing changes any more: those the records
    // were read into, and one new buffer for the texts the document changed.
    struct RecordsAside
    {
        Document &doc;
        RecordList records = std::move(doc.records);
        ~RecordsAside() { doc.records = std::move(records); }
    } aside{doc};
    auto document = std::make_shared<Document>(doc);
    document->records = aside.records.frozen();
    RecoverySnapshot snapshot;
    snapshot.document = std::move(document);
    snapshot.origin = origin;
    return snapshot;
}

std::string recoveryCopyName(const RecoverySnapshot &snapshot, long processId)
{
    if (!snapshot.document)
        return recoveryCopyName("");
    const Document &doc = *snapshot.document;
    const std::string name = recoveryCopyName(doc.path);
    // Untitled documents of two programs in one folder share a path but nothing else.
    const bool shared = doc.untitled || displayName(doc).starts_with("UNTITLED");
    return snapshot.origin.ownsDocument && !shared ? name : name + "-p" + std::to_string(processId);
}

namespace {

// Makes the folder when missing and keeps it readable by the user alone: the copies hold the
// user's data.
bool makePrivateFolder(const std::string &folder, FileStatus *failure)
{
    const bool made = makeFolders(folder);
    const int madeError = errno;
    struct ::stat info
    {
    };
    const bool found = sys::status(folder, info) == 0;
    if (!found || !S_ISDIR(info.st_mode)) {
        // A folder still missing is reported with the reason it could not be made.
        const int error = found ? ENOTDIR : (errno == ENOENT && !made ? madeError : errno);
        if (failure)
            *failure = FileStatus::failed(error, folder);
        return false;
    }
    sys::changeMode(folder, 0700);
    return true;
}

} // namespace

std::string writeRecoveryCopy(const std::string &folder, const RecoverySnapshot &snapshot,
                              UnixSeconds writtenAt, long processId, FileStatus *failure)
{
    if (folder.empty() || !snapshot.document) {
        if (failure)
            *failure = FileStatus::failed(ENOENT, folder);
        return {};
    }
    if (!makePrivateFolder(folder, failure))
        return {};

    const Document &doc = *snapshot.document;
    const std::string base = joinPath(folder, recoveryCopyName(snapshot, processId));
    RecoveryCopy copy;
    copy.documentPath = doc.path;
    copy.writtenAt = writtenAt;
    copy.processId = processId;
    copy.untitled = doc.untitled;
    copy.templateStamp = snapshot.origin.templateStamp;
    copy.dataStamp = snapshot.origin.dataStamp;
    const std::string templateBytes = templateFileBytes(doc);
    const std::string description = descriptionBytes(copy);
    // The data file is written in pieces from the snapshot's records.
    const FileStatus written = writeFilesAtomically({
        {base + std::string(kTemplateExtension), templateBytes},
        {base + std::string(kDataExtension),
         {},
         [&doc](const BytePut &put) { writeDataFile(doc, RecordSelection::All, put); }},
        {base + std::string(kDescriptionExtension), description},
    });
    if (!written && failure)
        *failure = written;
    return written ? base : std::string();
}

namespace {

// The complete copies of one folder; declined tells the folder of declined copies, where the
// copies older than a week go and the writer's process does not matter.
std::vector<RecoveryCopy> copiesIn(const std::string &folder, long ownProcessId,
                                   const ProcessRunning &running, UnixSeconds now, bool declined)
{
    std::vector<RecoveryCopy> copies;
    if (folder.empty() || !isFolder(folder))
        return copies;
    const std::optional<std::vector<std::string>> names = sys::listFolder(folder);
    if (!names)
        return copies;
    std::vector<std::string> bases;
    for (const std::string &name : *names) {
        const std::string path = joinPath(folder, name);
        if (name.starts_with(".")) {
            // An interrupted write leaves its temporary beside the copy; a young one may still
            // be in the middle of being written by a running program.
            const std::optional<UnixSeconds> writtenAt = ordinaryFileWrittenAt(path);
            if (writtenAt && now - *writtenAt > kAbandonedTemporaryAge)
                removeFile(path);
            continue;
        }
        const std::string_view extension = extensionOf(name);
        if (extension == kTemplateExtension || extension == kDataExtension ||
            extension == kDescriptionExtension) {
            std::string base = path;
            base.resize(base.size() - extension.size());
            bases.push_back(std::move(base));
        }
    }
    std::sort(bases.begin(), bases.end());
    bases.erase(std::unique(bases.begin(), bases.end()), bases.end());

    for (const std::string &base : bases) {
        const auto copy = readCopyDescription(base);
        const bool complete = copy && regularFile(base + std::string(kTemplateExtension)) &&
                              regularFile(base + std::string(kDataExtension));
        if (!complete) {
            // A young incomplete copy may be the middle of a decline or a write of another
            // running program; only the description is missing when a removal was interrupted.
            removeRecoveryCopy(base);
            continue;
        }
        if (declined) {
            const UnixSeconds since = copy->declinedAt != 0 ? copy->declinedAt : copy->writtenAt;
            if (now - since > kDeclinedCopyLifetime) {
                removeRecoveryCopy(base);
                continue;
            }
        } else if (copy->processId != ownProcessId && running && running(copy->processId)) {
            continue;
        }
        copies.push_back(*copy);
    }
    return copies;
}

void newestFirst(std::vector<RecoveryCopy> &copies)
{
    std::stable_sort(
        copies.begin(), copies.end(),
        [](const RecoveryCopy &a, const RecoveryCopy &b) { return a.writtenAt > b.writtenAt; });
}

std::string declinedFolder(const std::string &folder)
{
    return joinPath(folder, kDeclinedFolder);
}

} // namespace

std::vector<RecoveryCopy> findRecoveryCopies(const std::string &folder, long ownProcessId,
                                             const ProcessRunning &running, UnixSeconds now)
{
    std::vector<RecoveryCopy> copies = copiesIn(folder, ownProcessId, running, now, false);
    // The declined copies are not asked about, but the old ones go.
    copiesIn(declinedFolder(folder), ownProcessId, running, now, true);
    newestFirst(copies);
    return copies;
}

std::vector<RecoveryCopy> listRecoveryCopies(const std::string &folder, long ownProcessId,
                                             const ProcessRunning &running, UnixSeconds now)
{
    std::vector<RecoveryCopy> copies = copiesIn(folder, ownProcessId, running, now, false);
    std::vector<RecoveryCopy> declined =
        copiesIn(declinedFolder(folder), ownProcessId, running, now, true);
    copies.insert(copies.end(), declined.begin(), declined.end());
    newestFirst(copies);
    return copies;
}

std::string declineRecoveryCopy(const RecoveryCopy &copy, UnixSeconds now)
{
    if (copy.declinedAt != 0)
        return copy.base; // already aside
    const std::string folder(folderOf(copy.base));
    const std::string target = declinedFolder(folder);
    if (folder.empty() || !makePrivateFolder(target, nullptr))
        return {};
    const auto templateBytes = readFileBytes(copy.base + std::string(kTemplateExtension));
    const auto dataBytes = readFileBytes(copy.base + std::string(kDataExtension));
    if (!templateBytes || !dataBytes)
        return {};
    RecoveryCopy declined = copy;
    declined.declinedAt = now;
    // Declined copies of one document each keep a name of their own.
    declined.base = joinPath(target, std::string(bareFileName(copy.base)) + "-" +
                                         std::to_string(copy.writtenAt));
    const std::string description = descriptionBytes(declined);
    // Written whole before the waiting copy goes: an interruption leaves both, never neither.
    if (!writeFilesAtomically({
            {declined.base + std::string(kTemplateExtension), *templateBytes},
            {declined.base + std::string(kDataExtension), *dataBytes},
            {declined.base + std::string(kDescriptionExtension), description},
        }))
        return {};
    removeRecoveryCopy(copy.base);
    return declined.base;
}

bool isCopyOf(const RecoveryCopy &copy, const std::string &documentPath)
{
    if (copy.documentPath == documentPath)
        return true;
    const FileStamp copied = fileStamp(resolveDocumentFiles(copy.documentPath).templatePath);
    const FileStamp opened = fileStamp(resolveDocumentFiles(documentPath).templatePath);
    return copied.size >= 0 && opened.size >= 0 && copied.device == opened.device &&
           copied.inode == opened.inode;
}

RecoveryState recoveryState(const RecoveryCopy &copy)
{
    Document named;
    named.path = copy.documentPath;
    if (copy.untitled || displayName(named).starts_with("UNTITLED"))
        return RecoveryState::Untitled;
    const DocumentFiles files = resolveDocumentFiles(copy.documentPath);
    const FileStamp templateStamp = fileStamp(files.templatePath);
    const FileStamp dataStamp = fileStamp(files.dataPath);
    if (templateStamp.size < 0)
        return RecoveryState::DocumentMissing;
    if (copy.stampsKnown)
        return templateStamp == copy.templateStamp && dataStamp == copy.dataStamp
                   ? RecoveryState::Current
                   : RecoveryState::SavedIsNewer;
    // A copy of an earlier version knows only its own time: files written after it are newer.
    const std::int64_t copyNs = std::int64_t(copy.writtenAt) * 1'000'000'000;
    return templateStamp.modifiedNs > copyNs || dataStamp.modifiedNs > copyNs
               ? RecoveryState::SavedIsNewer
               : RecoveryState::Current;
}

std::string recoveredDocumentName(std::string_view documentPath)
{
    return std::string(bareFileName(documentPath)) + " (recovered)";
}

bool readRecoveryCopy(const RecoveryCopy &copy, RecoveryState state, Document &doc)
{
    const auto templateBytes = readFileBytes(copy.base + std::string(kTemplateExtension));
    const auto dataBytes = readFileBytes(copy.base + std::string(kDataExtension));
    if (!templateBytes || !dataBytes)
        return false;
    readDocumentBytes(doc, *templateBytes, *dataBytes);
    doc.path = copy.documentPath;
    doc.untitled = copy.untitled;
    if (state == RecoveryState::SavedIsNewer || state == RecoveryState::DocumentMissing) {
        doc.path = joinPath(folderOf(copy.documentPath), recoveredDocumentName(copy.documentPath));
        doc.untitled = true;
    }
    doc.changed = true;
    // As opening a document: no query applied, an empty query record, the first record shown.
    doc.query = QueryState{};
    blankQueryRecord(doc);
    doc.currentRecord = 1;
    return true;
}

void removeRecoveryCopy(const std::string &base)
{
    // An empty base would leave bare extensions as file names in the working directory.
    if (base.empty())
        return;
    // The description goes last: a copy without it is removed as incomplete on the next start.
    removeFile(base + std::string(kTemplateExtension));
    removeFile(base + std::string(kDataExtension));
    removeFile(base + std::string(kDescriptionExtension));
}

// The question's key is made of fixed parts, one for each of its forms; the document, its
// folder, the time of the copy and the recovered document's name are put in as %1 to %4.
Message recoveryQuestion(const RecoveryCopy &copy, std::string_view timeText, RecoveryState state)
{
    const RecoveryListEntry entry = recoveryListEntry(copy);
    std::string key = "Dorvane was not closed normally. Unsaved changes to %1";
    if (!entry.folder.empty())
        key += " in %2";
    key += " were kept at %3.";
    switch (state) {
    case RecoveryState::SavedIsNewer:
        key += "\n\nThe saved document is newer than these changes. Recovered, they open beside "
               "it as the untitled document %4; the saved document stays as it is.";
        break;
    case RecoveryState::DocumentMissing:
        key += "\n\nThe document is no longer there. Recovered, the changes open as the untitled "
               "document %4.";
        break;
    case RecoveryState::Current:
    case RecoveryState::Untitled: break;
    }
    key += "\n\nRecover them? No keeps them for a week; File, Recover Unsaved Changes\x85 opens "
           "them until then.";
    return keyedQuestion(std::move(key),
                         {entry.document, entry.folder, std::string(timeText),
                          recoveredDocumentName(copy.documentPath)},
                         MessageButtons::YesNo, 1);
}

Message noRecoveryCopiesMessage()
{
    return notice("There are no unsaved changes to recover.");
}

Message recoveryCopiesFailedMessage(const FileStatus &status)
{
    // The folder (%1) and the system's reason (%2) are put in; the forms without them have keys
    // of their own.
    std::string key = "Dorvane cannot keep recovery copies of unsaved changes in ";
    key += status.path.empty() ? "the recovery folder" : "%1";
    if (status.error != 0)
        key += ": %2";
    key += ".\n\nWork goes on, but save often: a crash would lose the changes since the "
           "last save.";
    return keyedNotice(std::move(key), {status.path, status.error != 0 ? status.reason() : ""});
}

RecoveryListEntry recoveryListEntry(const RecoveryCopy &copy)
{
    Document named;
    named.path = copy.documentPath;
    RecoveryListEntry entry;
    entry.document =
        copy.untitled ? std::string(bareFileName(copy.documentPath)) : displayName(named);
    entry.folder = std::string(folderOf(copy.documentPath));
    return entry;
}

// Keeps two times: the latest input, and the first input since the last copy. A negative
// m_pendingSince means that nothing waits, so the times passed in must not be negative.
void RecoverySchedule::noteInput(std::int64_t now)
{
    m_lastInput = now;
    if (m_pendingSince < 0)
        m_pendingSince = now;
}

void RecoverySchedule::noteCopied(std::int64_t)
{
    m_pendingSince = -1;
    m_copyExists = true;
}

void RecoverySchedule::noteSaved()
{
    m_pendingSince = -1;
    m_copyExists = false;
}

bool RecoverySchedule::due(std::int64_t now, bool documentChanged) const
{
    if (!documentChanged || m_pendingSince < 0)
        return false;
    // The first copy of new changes comes soon: a crash in the first minute would otherwise
    // lose all of them. Later copies keep to the quiet minute.
    const std::int64_t idle =
        m_copyExists ? m_intervals.idle : std::min(m_intervals.firstIdle, m_intervals.idle);
    return now - m_lastInput >= idle || now - m_pendingSince >= m_intervals.longest;
}

} // namespace dorvane
