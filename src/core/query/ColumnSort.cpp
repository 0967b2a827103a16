/*
 * Sorts a document by one field, taking the method from the field's type and getting descending
 * order from the sort itself or from a reversal afterwards.
 */
#include "query/ColumnSort.h"

#include "query/QuickSum.h"

#include <algorithm>

namespace dorvane {

SortMethod sortMethodFor(FieldType type)
{
    return traitsOf(type).sortsByValue ? SortMethod::Slow : SortMethod::Fast;
}

SortOutcome sortByField(Document &doc, int i, bool descending, const DateConventions &conventions,
                        const ProgressCallback &progress)
{
    // Field numbers start at 1; any other returns a default outcome before sorting.
    if (i < 1 || i > fieldCount(doc))
        return {};
    SortSettings settings;
    settings.keys = {i, 0, 0};
    settings.method = sortMethodFor(field(doc, i).type);
    // Stays false for Slow, whose descending requests pass the early return below.
    settings.descending = descending && settings.method == SortMethod::Fast;
    if (!descending || settings.method == SortMethod::Fast)
        return sortDocument(doc, settings, conventions, progress);

    // The typed comparison orders ascending only; its order turned round is the descending one.
    std::vector<int> sorted =
        sortedEntries(doc, workingRecords(doc), settings, conventions, progress);
    // Entries with equal keys swap too: A1 A2 B becomes B A2 A1.
    std::reverse(sorted.begin(), sorted.end());
    return takeSortedOrder(doc, sorted);
}

} // namespace dorvane
