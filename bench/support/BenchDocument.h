#pragma once

#include "document/Document.h"

#include <string>

namespace dorvane::bench {

/// A realistic document of 50 fields and the given number of records: names, currency values,
/// dates, numbers, phrases and empty values, as a user's database holds them. Deterministic.
Document makeBenchDocument(int records);

/// The two files' bytes of a document, as a save writes them.
struct DocumentBytes
{
    std::string templateBytes;
    std::string dataBytes;
};

/// The bytes of a document's two files.
DocumentBytes documentBytes(const Document &doc);

/// Peak resident memory of this process in bytes (VmHWM).
long long peakResidentBytes();

/// Current resident memory of this process in bytes (VmRSS).
long long residentBytes();

/// Heap memory in use by this process in bytes (allocated and not freed).
long long heapInUseBytes();

} // namespace dorvane::bench
