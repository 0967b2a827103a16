#pragma once

#include "common/Message.h"
#include "document/Document.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace dorvane {

/// The settings of a search or a replace, as the search dialog collects them.
struct SearchSettings
{
    std::string searchText;
    std::string replacement;
    bool wholeWord = false;
    bool matchCase = false;
    bool replaceAll = false;
    bool allFields = true; ///< "&All Fields"; false is "C&urrent Field"

    bool operator==(const SearchSettings &) const = default;
};

/// The settings "S&earch" starts with: all fields.
SearchSettings searchDefaults();

/// The settings "Search And &Replace" starts with: the current field.
SearchSettings replaceDefaults();

/// Modes of the search dialog.
enum class SearchDialogMode {
    SetUpSearch = 0,
    ContinueSearching = 1, ///< "Continue Searching?" during a search
    SetUpReplace = 2,
    ReplaceThis = 3, ///< "Replace This Occurance?" during a confirmed replace
};

/// "&Search" in a set-up mode: the strings are trimmed (and cleaned of reserved characters)
/// and stored. Returns whether the scan starts: only with a non-empty search string.
bool acceptSearchSettings(SearchSettings &settings, std::string_view typedSearch,
                          std::string_view typedReplacement);

/// The dialog's current-field label: the field's trimmed name in square brackets.
std::string currentFieldLabel(const Document &doc, int i);

/// One occurrence found by the scan.
struct Occurrence
{
    int record = 0;           ///< the record it is in (1..R); it becomes the current record
    int field = 0;            ///< the field holding it
    std::size_t position = 0; ///< 0-based position in the searched text
    std::size_t length = 0;   ///< 0 for a blank search
};

/// The answer to "Continue Searching?".
enum class SearchAnswer { Continue, Stop };

/// The answer to "Replace This Occurance?".
enum class ReplaceAnswer { Replace, Skip, Cancel };

/// Outcome of a scan.
struct ScanResult
{
    int count = 0; ///< occurrences found, skipped ones included
    int replaced = 0;
    Message message; ///< "Search Complete: N Occurances Found."
};

/// The completion message of a scan.
Message searchCompleteMessage(int count);

/// Searches every record for the settings' text, from record 1 to the last, and hands each
/// occurrence to the callback, which answers whether to go on. Field i is the current field.
ScanResult runSearch(Document &doc, const SearchSettings &settings, int currentField,
                     const std::function<SearchAnswer(const Occurrence &)> &onOccurrence);

/// Replaces occurrences in every record. With replaceAll set the callback is not asked; each
/// replacement sets the document's changed flag.
ScanResult runReplace(Document &doc, const SearchSettings &settings, int currentField,
                      const std::function<ReplaceAnswer(const Occurrence &)> &confirm);

} // namespace dorvane
