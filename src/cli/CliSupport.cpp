/*
 * Shared steps for commands: finding, locking, opening, changing and saving a document, and
 * converting text and arguments. A changing command goes through changeDocument, which takes the
 * lock, reads, runs the command's change, and saves if asked, holding the lock to the end.
 * CommandDocument owns the document in between and either frees it or leaves it to the process, by
 * a process-wide switch. Text comes in as UTF-8, is held as Windows-1252 and is converted back for
 * the terminal. Failures go to err or are thrown as UsageError or RefusedText.
 */
#include "CliSupport.h"

#include "CliCommandTable.h"
#include "common/Charset.h"
#include "document/DocumentFile.h"
#include "document/DocumentFlows.h"
#include "editing/RecordTable.h"
#include "files/FileSystem.h"

#include <charconv>
#include <ostream>
#include <utility>
#include <vector>

namespace dorvane::cli {

std::string documentPath(std::string_view argument)
{
    std::string path(argument);
    // Takes off the four characters of ".DNF" once: "LIST.DNF" gives "LIST", and "A.DNF.DNF" gives
    // "A.DNF".
    if (sameExtension(extensionOf(path), ".DNF"))
        path.resize(path.size() - 4);
    return path;
}

namespace {

// Reads a document; the failure or the records left out go to err.
CommandDocument readForCommand(const std::string &path, std::ostream &err, int &droppedRecords)
{
    CommandDocument opened(newDocument());
    Document &doc = *opened;
    // Notices are printed whether or not the read succeeded. On failure droppedRecords is not
    // written, so callers set it to 0 beforehand.
    const ReadResult result = readDocument(doc, path);
    for (const auto &notice : result.notices)
        err << "dorvane-cli: " << notice << '\n';
    if (!result.ok) {
        // File names are bytes of the file system, already in the terminal's encoding.
        err << "dorvane-cli: " << result.error << '\n';
        return {};
    }
    droppedRecords = result.droppedRecords;
    if (droppedRecords > 0)
        err << "dorvane-cli: " << terminalText(recordsDroppedMessage(droppedRecords).text) << '\n';
    return opened;
}

bool &leavingDocuments()
{
    // Off by default, so documents are freed unless a caller asks otherwise.
    static bool leave = false;
    return leave;
}

} // namespace

void leaveDocumentsAtExit(bool leave)
{
    leavingDocuments() = leave;
}

CommandDocument::CommandDocument(Document doc)
    : m_doc(new Document(std::move(doc)))
{
}

CommandDocument::~CommandDocument()
{
    reset();
}

// Emptying the source leaves one owner, so the document is not deleted twice.
CommandDocument::CommandDocument(CommandDocument &&other) noexcept
    : m_doc(std::exchange(other.m_doc, nullptr))
{
}

CommandDocument &CommandDocument::operator=(CommandDocument &&other) noexcept
{
    // Without this test, assigning an object to itself would release its document in reset() and
    // leave it empty.
    if (this != &other) {
        reset();
        m_doc = std::exchange(other.m_doc, nullptr);
    }
    return *this;
}

void CommandDocument::reset()
{
    if (!m_doc)
        return;
    // The switch is read at the moment of release, so it has to be set before the documents it
    // should cover are given up.
    if (leavingDocuments()) {
        // Kept where the leak checker sees it, as the process still holds it until it ends.
        static auto *const left = new std::vector<Document *>;
        left->push_back(std::exchange(m_doc, nullptr));
        return;
    }
    delete std::exchange(m_doc, nullptr);
}

CommandDocument openDocument(const std::string &path, std::ostream &err)
{
    // The count is discarded because reading can go on without the dropped records; readForCommand
    // has already reported them.
    int dropped = 0;
    return readForCommand(path, err, dropped);
}

bool lockDocument(const std::string &path, DocumentLock &lock, std::ostream &err)
{
    switch (DocumentLock::acquire(path, LockKind::Session, kDocumentLockWait, lock)) {
    case DocumentLock::Result::Taken: return true;
    case DocumentLock::Result::Busy:
        err << "dorvane-cli: " << path
            << ".DNF is in use by another program; try again when it has been closed\n";
        return false;
    case DocumentLock::Result::Failed:
        // A failure on the folder itself means the document's place could not be opened, which is
        // told apart from trouble with the lock there.
        if (lock.failure().path == folderOrDot(path))
            err << "dorvane-cli: cannot open the folder " << lock.failure().path << ": "
                << lock.failure().reason() << '\n';
        else
            err << "dorvane-cli: cannot lock " << path << ".DNF (" << lock.failure().path
                << "): " << lock.failure().reason() << '\n';
        return false;
    }
    return false;
}

DocumentToChange openDocumentToChange(const std::string &path, std::ostream &err)
{
    DocumentToChange opened;
    // The lock comes before the read: otherwise another program could save in between, and this
    // command's save would overwrite its changes with older contents.
    if (!lockDocument(path, opened.m_lock, err))
        return opened;
    int dropped = 0;
    opened.m_doc = readForCommand(path, err, dropped);
    if (opened.m_doc && dropped > 0) {
        err << "dorvane-cli: the document was not changed, as saving it would remove those "
               "records\n";
        // An empty document makes the result test false, which is how callers learn of the
        // refusal.
        opened.m_doc.reset();
    }
    return opened;
}

bool saveDocument(Document &doc, std::ostream &err)
{
    std::vector<std::string> notices;
    const FileStatus written = writeDocument(doc, doc.path, RecordSelection::All, &notices);
    for (const auto &notice : notices)
        err << "dorvane-cli: " << notice << '\n';
    if (!written) {
        reportMessage(err, fileErrorMessage(written).text);
        return false;
    }
    // Cleared after a successful write, so a failed save leaves the document marked as it was.
    doc.changed = false;
    return true;
}

int changeDocument(std::string_view argument, std::ostream &err,
                   const std::function<Change(Document &)> &change,
                   const std::function<void(const Document &)> &saved)
{
    DocumentToChange doc = openDocumentToChange(documentPath(argument), err);
    if (!doc)
        return kExitFailed;
    // If the change throws, unwinding releases the document and the lock before anything is saved.
    switch (change(*doc)) {
    case Change::Failed: return kExitFailed;
    case Change::Keep: return kExitOk;
    case Change::Save: break;
    }
    if (!saveDocument(*doc, err))
        return kExitFailed;
    // Keep has returned by now, so this report runs after a real save, with the lock still held by
    // doc.
    if (saved)
        saved(*doc);
    return kExitOk;
}

std::string documentText(std::string_view utf8, std::ostream &err)
{
    Cp1252Conversion converted = utf8ToCp1252(utf8);
    if (converted.unmappable > 0)
        err << "dorvane-cli: " << converted.unmappable
            << " character(s) have no Windows-1252 form and became \"?\"\n";
    // Runs on the converted bytes, so the two counts are separate: characters replaced by "?" and
    // characters removed.
    const std::size_t dropped = dropReserved(converted.text);
    if (dropped > 0)
        err << "dorvane-cli: " << dropped << " reserved character(s) were left out\n";
    return converted.text;
}

std::string storedText(std::string_view utf8)
{
    // Checked before converting, because the conversion would replace what it cannot map instead
    // of refusing it.
    const std::vector<std::string> refused = unholdableCharacters(utf8);
    if (refused.empty())
        return utf8ToCp1252(utf8).text;
    std::string named;
    for (const std::string &character : refused)
        named += (named.empty() ? "\"" : " \"") + character + "\"";
    throw RefusedText{"\"" + std::string(utf8) +
                      "\" has characters a record cannot hold: " + named + "; nothing was changed"};
}

std::string terminalText(std::string_view cp1252)
{
    return cp1252ToUtf8(cp1252);
}

void reportMessage(std::ostream &err, std::string_view message)
{
    err << terminalText(message) << '\n';
}

int integerArgument(std::string_view text, std::string_view what)
{
    int value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // Each test catches a different input: the error code an empty text or a number too big for
    // int, the end pointer trailing characters as in "12a", and the sign "-3". from_chars skips no
    // spaces and takes no "+", so " 5" and "+5" fail too; 0 passes.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || value < 0)
        throw UsageError{std::string(what) + " must be a whole number, not \"" + std::string(text) +
                         "\""};
    return value;
}

std::string optionValue(const std::vector<std::string> &args, std::size_t &i)
{
    if (i + 1 >= args.size())
        throw UsageError{"option " + args[i] + " needs a value"};
    // Leaves i on the value, so the caller's loop steps past it: for "--x 5" with i at 0, "5" is
    // returned and i is 1. The value is not examined, so it may itself start with "--".
    return args[++i];
}

bool takeOperandsAfterEndOfOptions(const std::vector<std::string> &args, std::size_t i,
                                   std::vector<std::string> &operands)
{
    if (args[i] != "--")
        return false;
    // i is not moved, so the caller must leave its loop on true or it would read the operands
    // again.
    operands.insert(operands.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
    return true;
}

} // namespace dorvane::cli
