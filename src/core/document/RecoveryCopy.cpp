/*
 * Keeps recovery copies of edited documents and finds them again at a later start.
 * RecoverySchedule says when a copy is due; takeRecoverySnapshot then gathers the document, and
 * writeRecoveryCopy turns the snapshot into a template, a data and a description file that share
 * one base name. The description holds the document path, the time and the process id, which
 * findRecoveryCopies uses to pass over copies of programs still running and to drop incomplete
 * ones. A copy found there can be offered with recoveryQuestion, loaded with readRecoveryCopy and
 * deleted with removeRecoveryCopy.
 */
#include "document/RecoveryCopy.h"

#include "document/Charset.h"
#include "document/DocumentFile.h"
#include "files/FileSystem.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <optional>
#include <system_error>

namespace dorvane {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kDescriptionHeader = "Dorvane recovery copy";
constexpr std::string_view kTemplateExtension = ".DNF";
constexpr std::string_view kDataExtension = ".DNV";
constexpr std::string_view kDescriptionExtension = ".info";
// Counted in seconds, like the file times it is compared with.
constexpr UnixSeconds kAbandonedTemporaryAge = 10 * 60;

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

// readCopyDescription reads these lines by position, so their order must match there.
std::string descriptionBytes(const std::string &documentPath, UnixSeconds writtenAt, long processId)
{
    return std::string(kDescriptionHeader) + "\n" + escapedLine(documentPath) + "\n" +
           std::to_string(writtenAt) + "\n" + std::to_string(processId) + "\n";
}

std::optional<RecoveryCopy> readCopyDescription(const std::string &base)
{
    const auto bytes = readFileBytes(base + std::string(kDescriptionExtension));
    if (!bytes)
        return std::nullopt;
    const std::vector<std::string_view> lines = splitLines(*bytes);
    RecoveryCopy copy;
    copy.base = base;
    // Fewer than four lines, as in a file cut short, make the description unusable; further lines
    // are ignored. The numbers are read straight into the copy, which is thrown away when one
    // fails.
    if (lines.size() < 4 || lines[0] != kDescriptionHeader || lines[1].empty() ||
        !readNumber(lines[2], copy.writtenAt) || !readNumber(lines[3], copy.processId))
        return std::nullopt;
    copy.documentPath = unescapedLine(lines[1]);
    return copy;
}

// The error code form does not throw; a file that cannot be examined counts as absent.
bool regularFile(const std::string &path)
{
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// Gives seconds since the Unix epoch, or 0 when the time cannot be read. The file clock may have
// another epoch, so the time is converted to the system clock first.
UnixSeconds modifiedAt(const fs::directory_entry &entry)
{
    std::error_code error;
    const auto time = entry.last_write_time(error);
    if (error)
        return 0;
    const auto system = std::chrono::file_clock::to_sys(time);
    return std::chrono::duration_cast<std::chrono::seconds>(system.time_since_epoch()).count();
}

void removeFile(const std::string &path)
{
    std::error_code error;
    fs::remove(path, error);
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

// Copying the document without its records and then joining them into one string avoids a separate
// allocation for each record. The snapshot shares nothing with the document, so editing can go on
// while it is written.
RecoverySnapshot takeRecoverySnapshot(Document &doc)
{
    // The records go aside (a move, not a copy) while the rest of the document is copied.
    struct RecordsAside
    {
        Document &doc;
        std::vector<std::string> records = std::move(doc.records);
        // The destructor puts the records back on each way out, also when copying throws, so the
        // document does not lose them.
        ~RecordsAside() { doc.records = std::move(records); }
    } aside{doc};
    RecoverySnapshot snapshot;
    snapshot.document = std::make_shared<const Document>(doc);

    std::size_t total = 0;
    for (const std::string &record : aside.records)
        total += record.size();
    // The ends mark where each record stops: "ab" and "c" become "abc" with ends 2 and 3. The
    // query record at index 0 is included, which keeps the numbering.
    auto records = std::make_shared<std::string>();
    auto ends = std::make_shared<std::vector<std::size_t>>();
    records->reserve(total);
    ends->reserve(aside.records.size());
    for (const std::string &record : aside.records) {
        records->append(record);
        ends->push_back(records->size());
    }
    snapshot.records = std::move(records);
    snapshot.recordEnds = std::move(ends);
    return snapshot;
}

namespace {

// The document of a snapshot with its records back in place, made on the writer's thread.
Document snapshotDocument(const RecoverySnapshot &snapshot)
{
    Document doc = *snapshot.document;
    doc.records.clear();
    doc.records.reserve(snapshot.recordEnds->size());
    // Each record begins where the one before it ended. Ends 2 and 3 give the ranges 0 to 2 and 2
    // to 3; two equal ends give an empty record.
    std::size_t begin = 0;
    for (const std::size_t end : *snapshot.recordEnds) {
        doc.records.push_back(snapshot.records->substr(begin, end - begin));
        begin = end;
    }
    return doc;
}

} // namespace

// Returns the base path shared by the three files, or an empty string when nothing could be
// written.
std::string writeRecoveryCopy(const std::string &folder, const RecoverySnapshot &snapshot,
                              UnixSeconds writtenAt, long processId)
{
    if (folder.empty() || !snapshot.document || !snapshot.records || !snapshot.recordEnds)
        return {};
    std::error_code error;
    fs::create_directories(folder, error);
    // This test decides, not the error of the call above.
    if (!fs::is_directory(folder, error))
        return {};
    // The copies hold the user's data: nobody else may read them.
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, error);

    const Document doc = snapshotDocument(snapshot);
    const std::string base = joinPath(folder, recoveryCopyName(doc.path));
    // All three contents are built before the first file is written, and they go out in one call
    // because a copy is usable only with all of them.
    const std::string templateBytes = templateFileBytes(doc);
    const std::string dataBytes = dataFileBytes(doc);
    const std::string description = descriptionBytes(doc.path, writtenAt, processId);
    const FileStatus written = writeFilesAtomically({
        {base + std::string(kTemplateExtension), templateBytes},
        {base + std::string(kDataExtension), dataBytes},
        {base + std::string(kDescriptionExtension), description},
    });
    return written ? base : std::string();
}

// First collects the base names in the folder, then judges each copy. Incomplete copies are
// deleted; those of other running programs stay on disk but are not returned.
std::vector<RecoveryCopy> findRecoveryCopies(const std::string &folder, long ownProcessId,
                                             const ProcessRunning &running, UnixSeconds now)
{
    std::vector<RecoveryCopy> copies;
    std::error_code error;
    if (folder.empty() || !fs::is_directory(folder, error))
        return copies;
    std::vector<std::string> bases;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with(".")) {
            // An interrupted write leaves its temporary beside the copy; a young one may still
            // be in the middle of being written by a running program.
            if (it->is_regular_file(error) && now - modifiedAt(*it) > kAbandonedTemporaryAge)
                removeFile(it->path().string());
            continue;
        }
        const std::string_view extension = extensionOf(name);
        if (extension == kTemplateExtension || extension == kDataExtension ||
            extension == kDescriptionExtension) {
            std::string base = it->path().string();
            base.resize(base.size() - extension.size());
            bases.push_back(std::move(base));
        }
    }
    // A complete copy puts its base in the list three times. Sorting brings equal names together,
    // which unique needs to reduce them to one.
    std::sort(bases.begin(), bases.end());
    bases.erase(std::unique(bases.begin(), bases.end()), bases.end());

    for (const std::string &base : bases) {
        const auto copy = readCopyDescription(base);
        const bool complete = copy && regularFile(base + std::string(kTemplateExtension)) &&
                              regularFile(base + std::string(kDataExtension));
        if (!complete) {
            removeRecoveryCopy(base);
            continue;
        }
        // This program's own id is not asked about: it would count as running and hide a copy left
        // by an earlier process with the same id. Without a function to ask, no copy is passed
        // over.
        if (copy->processId != ownProcessId && running && running(copy->processId))
            continue;
        copies.push_back(*copy);
    }
    // Newest first.
    std::sort(copies.begin(), copies.end(), [](const RecoveryCopy &a, const RecoveryCopy &b) {
        return a.writtenAt > b.writtenAt;
    });
    return copies;
}

bool readRecoveryCopy(const RecoveryCopy &copy, Document &doc)
{
    const auto templateBytes = readFileBytes(copy.base + std::string(kTemplateExtension));
    const auto dataBytes = readFileBytes(copy.base + std::string(kDataExtension));
    // Both files are read before the document is touched, so a false result leaves it as it was.
    if (!templateBytes || !dataBytes)
        return false;
    readDocumentBytes(doc, *templateBytes, *dataBytes);
    // The path is that of the original document, not of the copy, and the document counts as
    // changed because its content came from the copy and not from the file at that path.
    doc.path = copy.documentPath;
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

Message recoveryQuestion(const RecoveryCopy &copy, std::string_view timeText)
{
    // displayName takes a document, so an otherwise empty one carries the path.
    Document named;
    named.path = copy.documentPath;
    const std::string_view folder = folderOf(copy.documentPath);
    std::string text = "Dorvane was not closed normally. Unsaved changes to " + displayName(named);
    if (!folder.empty())
        text += " in " + std::string(folder);
    text += " were kept at " + std::string(timeText) + ".\n\nRecover them?";
    return question(std::move(text), MessageButtons::YesNo, 1);
}

// Keeps two times: the latest input, and the first input since the last copy. A negative
// m_pendingSince means that nothing waits, so the times passed in must not be negative.
void RecoverySchedule::noteInput(std::int64_t now)
{
    m_lastInput = now;
    if (m_pendingSince < 0)
        m_pendingSince = now;
}

// The next input starts a new wait; until then due stays false.
void RecoverySchedule::noteCopied(std::int64_t)
{
    m_pendingSince = -1;
}

// A copy is due after a pause in the input, or after the longest wait when there is no pause. With
// idle 5 and longest 60, input at 0 and 12 makes it due at 17; input at 0 and every 3 after that
// makes it due at 60.
bool RecoverySchedule::due(std::int64_t now, bool documentChanged) const
{
    if (!documentChanged || m_pendingSince < 0)
        return false;
    return now - m_lastInput >= m_intervals.idle || now - m_pendingSince >= m_intervals.longest;
}

} // namespace dorvane
