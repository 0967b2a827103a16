#pragma once

#include "document/Document.h"
#include "files/DocumentLock.h"

#include <chrono>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dorvane::cli {

/// A document named on the command line, with or without its ".DNF": the path without it.
std::string documentPath(std::string_view argument);

/// dorvane-cli ends with its command, so it leaves the documents of its commands to the system
/// at exit instead of freeing their records one by one (its main sets this). A caller that
/// runs many commands in one process (the tests) frees them as usual.
void leaveDocumentsAtExit(bool leave);

/// A document a command works on, or none.
class CommandDocument
{
public:
    CommandDocument() = default;
    explicit CommandDocument(Document doc);
    ~CommandDocument();
    CommandDocument(CommandDocument &&other) noexcept;
    CommandDocument &operator=(CommandDocument &&other) noexcept;

    explicit operator bool() const { return m_doc != nullptr; }
    Document &operator*() const { return *m_doc; }
    Document *operator->() const { return m_doc; }
    void reset();

private:
    Document *m_doc = nullptr;
};

/// Opens a document to read; prints the failure to err and returns none when it cannot be
/// read. Records beyond the most a document holds are reported on err and left out.
CommandDocument openDocument(const std::string &path, std::ostream &err);

/// A document opened by a command that changes it, with the lock that keeps other programs
/// from changing it until the command has saved it.
class DocumentToChange
{
public:
    explicit operator bool() const { return bool(m_doc); }
    Document &operator*() { return *m_doc; }
    Document *operator->() { return &*m_doc; }

private:
    friend DocumentToChange openDocumentToChange(const std::string &path, std::ostream &err);
    CommandDocument m_doc;
    DocumentLock m_lock;
};

/// How long a command waits for another program to let go of the document.
inline constexpr std::chrono::milliseconds kDocumentLockWait{3000};

/// Takes the document's lock, waiting a short while for another program: false, with the
/// reason on err, when another program keeps it.
bool lockDocument(const std::string &path, DocumentLock &lock, std::ostream &err);

/// Opens a document to change and save it, under its lock (lockDocument). Fails, with the
/// reason on err, when it cannot be read, when another program holds it, and when its file holds
/// more records than a document can (saving would drop them).
DocumentToChange openDocumentToChange(const std::string &path, std::ostream &err);

/// Saves a document to its own path; prints the file error and its reason to err on failure.
bool saveDocument(Document &doc, std::ostream &err);

/// What a command's change of a document asks for when it has run.
enum class Change {
    Failed, ///< the change did not happen (the reason is on err): nothing is saved
    Save,   ///< save the document
    Keep    ///< done, and the file stays as it is (nothing changed, or it was only shown)
};

/// The steps of a command that changes a document: opens the document the argument names
/// (with or without its ".DNF") to change it (openDocumentToChange), runs the change, saves
/// the document when the change asks it (saveDocument) and, once saved, runs `saved` to print
/// what the command reports; all under the document's lock. kExitOk when every step succeeded,
/// else kExitFailed.
int changeDocument(std::string_view argument, std::ostream &err,
                   const std::function<Change(Document &)> &change,
                   const std::function<void(const Document &)> &saved = {});

/// Converts a UTF-8 argument to the document's text: Windows-1252 with the reserved
/// characters dropped; says on err how many characters became "?" or were dropped.
std::string documentText(std::string_view utf8, std::ostream &err);

/// Converts a UTF-8 argument that the command stores in the document (a value, a choice, a
/// field's name or formula, a replacement): a record holds it exactly or the command stores
/// nothing. Throws RefusedText, naming the characters a record cannot hold.
std::string storedText(std::string_view utf8);

/// Converts document text to UTF-8 for the terminal.
std::string terminalText(std::string_view cp1252);

/// Writes a program message (Windows-1252) to err as one UTF-8 line.
void reportMessage(std::ostream &err, std::string_view message);

/// Reads a positive integer argument; throws UsageError when it is not one.
int integerArgument(std::string_view text, std::string_view what);

/// Takes the value following an option at args[i]; throws UsageError when it is missing.
std::string optionValue(const std::vector<std::string> &args, std::size_t &i);

/// "--" ends the options, as usual on the command line: when args[i] is "--", appends every
/// argument after it to operands, as they are (even one that starts with "--"), and returns true
/// so that the caller stops looking for options.
bool takeOperandsAfterEndOfOptions(const std::vector<std::string> &args, std::size_t i,
                                   std::vector<std::string> &operands);

} // namespace dorvane::cli
