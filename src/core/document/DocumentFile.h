#pragma once

#include "document/Document.h"

#include <string>
#include <string_view>

namespace dorvane {

/// Which records a save writes.
enum class RecordSelection {
    All,         ///< records 0..R
    QueryMatches ///< the query record, then the matches in match-list order
};

/// Outcome of reading a document.
struct ReadResult
{
    bool ok = false;   ///< false when the data file is missing or cannot be read
    std::string error; ///< what went wrong, for the caller's message
};

/// The template file's bytes (".DNF") of a document.
std::string templateFileBytes(const Document &doc);

/// The data file's bytes (".DNV") of a document with a record selection.
std::string dataFileBytes(const Document &doc, RecordSelection selection = RecordSelection::All);

/// Writes path + ".DNF" and then path + ".DNV", each crash-safely (temporary file, flush,
/// rename). On failure the previous files are left as they were and false is returned.
bool writeDocument(const Document &doc, const std::string &path,
                   RecordSelection selection = RecordSelection::All);

/// Reads a document from the bytes of its two files into doc, which the caller has reset to
/// a new document beforehand. Whatever the bytes hold, doc satisfies every invariant after.
void readDocumentBytes(Document &doc, std::string_view templateBytes, std::string_view dataBytes);

/// Reads path + ".DNF" and path + ".DNV" into doc (reset beforehand). A missing or unreadable
/// template file reads as empty; a missing or unreadable data file is a failure and leaves doc
/// unchanged.
ReadResult readDocument(Document &doc, const std::string &path);

/// The description preview of a template file: its first line, or its second when the first
/// is exactly "Version 2.0", without its first and last characters.
std::string readDescription(const std::string &templateFile);

} // namespace dorvane
