#pragma once

#include "common/Progress.h"
#include "document/Document.h"
#include "formats/Formats.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace dorvane {

/// "Alphanumeric Sort (Fast)" or "Numeric/Date  (Slow)".
enum class SortMethod { Fast, Slow };

/// The sort settings: three key fields (0 = "Don't Use"), direction and method.
struct SortSettings
{
    std::array<int, 3> keys{};
    bool descending = false;
    SortMethod method = SortMethod::Fast;

    bool operator==(const SortSettings &) const = default;
};

/// Opening the sort dialog: the keys are kept, direction and method reset to ascending, fast.
void openSortDialog(SortSettings &settings);

/// "Ascending".
void chooseAscending(SortSettings &settings);

/// "Descending": refused while the slow method is chosen (the direction stays ascending).
void chooseDescending(SortSettings &settings);

/// "Alphanumeric Sort (Fast)".
void chooseFastMethod(SortSettings &settings);

/// "Numeric/Date  (Slow)": also selects ascending.
void chooseSlowMethod(SortSettings &settings);

/// The entries of each key list: "Don't Use" and every field's trimmed name.
std::vector<std::string> sortKeyEntries(const Document &doc);

/// The fast key of record r: the trimmed values of the key fields joined without separator.
std::string fastSortKey(const Document &doc, int r, const std::array<int, 3> &keys);

/// The new order of the entries (record numbers) under the settings; equal keys keep their
/// order. The slow method with key one "Don't Use" returns the entries unchanged.
std::vector<int> sortedEntries(const Document &doc, const std::vector<int> &entries,
                               const SortSettings &settings, const DateConventions &conventions,
                               const ProgressCallback &progress = {});

/// Outcome of a sort.
struct SortOutcome
{
    bool sorted = false; ///< false when the slow method had no first key
};

/// Puts the entries of a sort into their new order: with a query applied the matches (the first
/// one made current), else the records themselves (the document marked changed, record 1
/// current). `sorted` holds every match, or every record number, once.
SortOutcome takeSortedOrder(Document &doc, const std::vector<int> &sorted);

/// Sorts the records (no query applied: the document is reordered and marked changed) or only
/// the match list (query applied). Afterwards the first entry becomes the current record.
SortOutcome sortDocument(Document &doc, const SortSettings &settings,
                         const DateConventions &conventions, const ProgressCallback &progress = {});

} // namespace dorvane
