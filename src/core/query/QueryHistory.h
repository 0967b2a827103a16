#pragma once

#include "common/Message.h"
#include "document/Document.h"
#include "formats/Formats.h"
#include "query/Conditions.h"
#include "query/QuickSum.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace dorvane {

/// How a grand total of the summary is shown.
struct GrandTotalFormat
{
    int style = 1;  ///< 1 currency, 2 fixed, 3 commas, 4 leading zeros
    int digits = 0; ///< digits after the point (styles 2, 3) or number of digits (style 4)

    bool operator==(const GrandTotalFormat &) const = default;
};

/// The query history of the run: the log of applied queries, exactly as a ".DHF" file holds it.
struct QueryHistory
{
    std::string text;     ///< header and entries, lines ended by CR LF
    bool started = false; ///< a history was begun or loaded in this run
    std::array<GrandTotalFormat, 3> formats{};

    bool operator==(const QueryHistory &) const = default;
};

/// The history takes no further entry once its text is longer than this.
inline constexpr std::size_t kHistoryLimit = 15000;

/// Date and time written into the header and the entries.
struct HistoryStamp
{
    std::string date; ///< the system's short date
    std::string time; ///< "hh:mm AM/PM"
};

/// The stamp of the present moment (local time).
HistoryStamp currentHistoryStamp(const DateConventions &conventions);

/// A time of day in the pattern "hh:mm AM/PM" ("03:45 PM", "12:05 AM").
std::string clockText(int hour, int minute);

/// The header of a history for a document's display name.
std::string historyHeader(std::string_view displayName, std::string_view date);

/// Before a query is applied: the refusal when the history is too long; otherwise the history
/// is begun with its header when it has not been started yet.
std::optional<Message> beforeApply(QueryHistory &history, std::string_view displayName,
                                   const HistoryStamp &stamp);

/// The number of the next entry: one more than the occurrences of ".Query" in the text.
int nextQueryNumber(std::string_view historyText);

/// The entry of an applied query as the history lays it out.
std::string historyEntry(const Document &doc, const QueryConditions &conditions, int matchCount,
                         const QueryTotals &totals, int queryNumber, const HistoryStamp &stamp);

/// Appends the entry of an applied query.
void appendHistoryEntry(QueryHistory &history, const Document &doc,
                        const QueryConditions &conditions, int matchCount,
                        const QueryTotals &totals, const HistoryStamp &stamp);

/// The summary computed from a history text.
struct HistorySummary
{
    std::string text;
    double totalMatches = 0.0;
    bool totalsFound = false;            ///< the text holds per-query totals
    std::array<double, 3> grandTotals{}; ///< in double precision, like every other total
};

/// Builds the summary of a history text with the grand-total formats.
HistorySummary historySummary(std::string_view historyText,
                              const std::array<GrandTotalFormat, 3> &formats);

/// The trailer shown after the summary.
std::string historyTrailer();

/// What the history window shows.
struct HistoryView
{
    bool logShown = false;            ///< TextHistory visible
    std::string logText;              ///< its content
    bool saveAndPrintOffered = false; ///< save and print buttons shown, menus enabled
};

/// Refreshing the display: history text, summary and trailer. Per-query totals found in the
/// text turn query totals on.
HistoryView refreshHistoryView(const QueryHistory &history, QueryTotals &totals);

/// Opening the window: the refreshed display once a history exists; else the formats reset.
HistoryView openHistoryWindow(QueryHistory &history, QueryTotals &totals);

/// "&New History": an empty history with a fresh header and query totals off.
HistoryView newHistory(QueryHistory &history, QueryTotals &totals, std::string_view displayName,
                       std::string_view date);

/// The ".DHF" file of a path chosen in the file dialog.
std::string historyFilePath(std::string_view chosenPath);

/// "&Load History": reads the file (an unreadable file gives an empty history) and refreshes.
HistoryView loadHistory(QueryHistory &history, QueryTotals &totals, const std::string &file);

/// The question before a save would replace an existing, non-empty file; nullopt otherwise.
std::optional<Message> historyOverwriteQuestion(std::string_view chosenPath);

/// Writes the history text as the whole file, crash-safely; an existing file whose name differs
/// only in letter case is the one replaced. False when it could not be written.
bool saveHistory(const QueryHistory &history, const std::string &file);

/// A selection in the log box.
struct TextSelection
{
    std::size_t start = 0;
    std::size_t length = 0;
};

/// "&Select All".
TextSelection selectAllText(std::string_view logText);

/// "&Copy" is enabled while text is selected.
bool canCopy(const TextSelection &selection);

/// The text "&Copy" puts on the clipboard: the whole text when all is selected, else the part.
std::string copiedText(std::string_view logText, const TextSelection &selection);

/// The selection after "&Copy": collapsed at its start.
TextSelection afterCopy(const TextSelection &selection);

/// Which digits dialog a grand-total format choice opens.
enum class DigitsDialogMode { None, Decimals, Zeros };

/// The style whose item carries the check mark when "Format: Grand Total k" (1..3) opens;
/// any style other than 1..4 is reset to currency.
int checkedGrandTotalStyle(QueryHistory &history, int k);

/// Choosing a style for grand total k; the style is set at once, the digits dialog may follow.
DigitsDialogMode chooseGrandTotalStyle(QueryHistory &history, int k, int style);

/// "&Okay" of that digits dialog.
void setGrandTotalDigits(QueryHistory &history, int k, int digits);

} // namespace dorvane
