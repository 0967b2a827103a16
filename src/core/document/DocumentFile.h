#pragma once

#include "document/Document.h"
#include "files/FileSystem.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dorvane {

/// Which records a save writes.
enum class RecordSelection {
    All,         ///< records 0..R
    QueryMatches ///< the query record, then the matches in match-list order
};

/// What reading a document's bytes noticed.
struct ReadNotes
{
    /// Records the data file holds beyond the 32767 a document can: not read.
    int droppedRecords = 0;
};

/// Outcome of reading a document.
struct ReadResult
{
    bool ok = false;   ///< false when a file is there but cannot be read, or the data is missing
    std::string error; ///< what went wrong, for the caller's message
    FileStatus status; ///< the failing file and the system's reason
    int droppedRecords = 0;
    FileStamp templateStamp; ///< the files as they were read
    FileStamp dataStamp;
    std::vector<std::string> notices; ///< files found in the way and left alone, for the user
};

/// The most bytes a document file may hold: record texts and positions in them are counted in
/// 32-bit numbers, so no document of the format is larger. A larger file is refused unread.
inline constexpr std::int64_t kMostDocumentFileBytes = 0x7fffffff;

/// The template file's bytes (".DNF") of a document.
std::string templateFileBytes(const Document &doc);

/// The data file's bytes (".DNV") of a document with a record selection.
std::string dataFileBytes(const Document &doc, RecordSelection selection = RecordSelection::All);

/// Writes the same bytes as dataFileBytes in pieces of about a megabyte to put, stopping when
/// put returns false.
void writeDataFile(const Document &doc, RecordSelection selection, const BytePut &put);

/// Writes the template and the data file of the document at path (files resolved together
/// with resolveDocumentFiles) as one commit, under the document's commit lock. A failure or a
/// kill at any moment leaves the previous pair or the new one, never a mix.
/// notices receives the files found in the way and left alone (a commit record of another user).
FileStatus writeDocument(const Document &doc, const std::string &path,
                         RecordSelection selection = RecordSelection::All,
                         std::vector<std::string> *notices = nullptr);

/// Reads a document from the bytes of its two files into doc, which the caller has reset to
/// a new document beforehand. Whatever the bytes hold, doc satisfies every invariant after.
ReadNotes readDocumentBytes(Document &doc, std::string_view templateBytes,
                            std::string_view dataBytes);

/// Reads the template and the data file of the document at path into doc (reset beforehand),
/// after completing a save that was stopped between its renames. A missing template file reads
/// as a new one; a template file that cannot be read and a missing or unreadable data file are
/// failures that leave doc unchanged.
ReadResult readDocument(Document &doc, const std::string &path);

/// The description preview of a template file: its first line, or its second when the first
/// is exactly "Version 2.0", without its first and last characters.
std::string readDescription(const std::string &templateFile);

} // namespace dorvane
