#pragma once

#include "common/Progress.h"
#include "document/Document.h"
#include "formats/Formats.h"
#include "query/Sort.h"

namespace dorvane {

/// The method a sort on one field uses: the typed (slow) comparison for Numeric, Date and
/// Formula fields, whose texts do not sort as their values, the fast one for every other type.
SortMethod sortMethodFor(FieldType type);

/// Sorts by field i alone, as "&Sort Records" does with one key and the field's method, in
/// either direction: descending also for the typed comparison, whose ascending order is then
/// turned round. Without a query the records are reordered and the document marked changed,
/// with one only the match list; the first entry becomes the current record.
SortOutcome sortByField(Document &doc, int i, bool descending, const DateConventions &conventions,
                        const ProgressCallback &progress = {});

} // namespace dorvane
