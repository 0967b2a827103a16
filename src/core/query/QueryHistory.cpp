/*
 * Keeps the query history as one growing text and derives the rest from it. beforeApply() starts
 * the text, or refuses when it is too large, and appendHistoryEntry() adds the entry of a query.
 * The next query number, the match count and the grand totals are not stored but found by scanning
 * for markers, so the wording of entries and the scanning must change together. A view is the text
 * plus a freshly built summary and trailer, which are not put back into the text. Loading a file
 * therefore restores numbering and totals.
 */
#include "query/QueryHistory.h"

#include "common/Charset.h"
#include "files/FileSystem.h"
#include "formats/NumberText.h"
#include "query/QueryMatch.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace dorvane {
namespace {

constexpr std::string_view kCrLf = "\r\n";
constexpr std::string_view kMatchingMarker = ".Matching Records.:";
constexpr std::array<std::string_view, 3> kTotalMarkers = {".Total 1.", ".Total 2.", ".Total 3."};
constexpr std::array<std::string_view, 3> kGrandTotalMarkers = {
    ".Grand Total 1.", ".Grand Total 2.", ".Grand Total 3."};

// Negative counts give an empty string; cast directly to size_t they would ask for an enormous
// one.
std::string spaces(long long count)
{
    return std::string(count > 0 ? static_cast<std::size_t>(count) : 0, ' ');
}

std::size_t countOccurrences(std::string_view text, std::string_view what)
{
    std::size_t count = 0;
    for (auto pos = text.find(what); pos != std::string_view::npos; pos = text.find(what, pos + 1))
        ++count;
    return count;
}

// The lines of one query field: its value, and for a condition marker its used conditions.
std::string queryFieldLines(const QueryField &query, const FieldDef &def,
                            const FieldConditions &conditions)
{
    // The name stands between dots and two spaces precede the value, so a field City with the
    // value Paris reads ".City.:  Paris" after eight spaces.
    std::string lines = spaces(8) + "." + std::string(trimSpaces(def.name)) + ".: " + " ";
    if (!isConditionMarker(query.value)) {
        lines += query.value;
        return lines;
    }
    lines += "." + query.value + ".";
    for (std::size_t k = 0; k < 3; ++k) {
        const Condition &condition = conditions.conditions[k];
        if (!condition.used())
            continue;
        lines += kCrLf;
        lines += spaces(12);
        // Row 1 has no connector. A later row is written with the one in front of it, even if the
        // rows above are unused.
        if (k > 0)
            lines += connectorName(conditions.connectors[k - 1]);
        lines += " ";
        lines += operatorName(condition.op);
        lines += ": " + condition.search;
    }
    return lines;
}

// The total must end the line with a space before it, because historySummary() takes what follows
// the last space. The space after the colon ensures this even without filling. A name of 5 and a
// total of 7 characters get 37 - 5 - 7 = 25 filling spaces.
std::string totalLine(int k, std::string_view name, std::string_view total)
{
    // A name and total longer than the 37 columns get no filling spaces rather than losing
    // the line, so the grand totals still count every query.
    const long long fill =
        37 - static_cast<long long>(name.size()) - static_cast<long long>(total.size());
    return spaces(24) + std::string(kTotalMarkers[static_cast<std::size_t>(k)]) + " " +
           std::string(name) + ": " + spaces(fill) + std::string(total);
}

// The number-style code of Format number for a grand-total style.
int formatCodeOfStyle(int style)
{
    // The two numberings differ: styles 3 and 4 are codes 4 and 3.
    switch (style) {
    case 2: return 2;  // Fixed
    case 3: return 4;  // Commas
    case 4: return 3;  // Leading Zeros
    default: return 1; // Currency
    }
}

std::string_view lineFrom(std::string_view text, std::size_t pos)
{
    // A marker at the very end of the text leaves nothing to read and gives an empty line; a last
    // line without a line break runs to the end of the text.
    if (pos >= text.size())
        return {};
    const auto end = text.find_first_of("\r\n", pos);
    return text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
}

} // namespace

std::string clockText(int hour, int minute)
{
    // Hours 0 and 12 both show as 12: 0:05 becomes "12:05 AM" and 13:05 becomes "01:05 PM".
    const int twelve = hour % 12 == 0 ? 12 : hour % 12;
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d %s", twelve, minute, hour < 12 ? "AM" : "PM");
    return buffer;
}

HistoryStamp currentHistoryStamp(const DateConventions &conventions)
{
    const LocalTime now = localNow();
    return {shortDateText(now.date, conventions), clockText(now.hour, now.minute)};
}

std::string historyHeader(std::string_view displayName, std::string_view date)
{
    return "Dorvane Query History " + spaces(39 - static_cast<long long>(displayName.size())) +
           "Initiated On: " + std::string(date) + std::string(kCrLf) + std::string(76, '*') +
           std::string(kCrLf);
}

std::optional<Message> beforeApply(QueryHistory &history, std::string_view displayName,
                                   const HistoryStamp &stamp)
{
    // The size is checked before an entry is added, so the last one accepted may take the text
    // past the limit. A refusal leaves the history unchanged.
    if (history.text.size() > kHistoryLimit)
        return notice("Query History is too large!  Start a new History.");
    if (!history.started) {
        history.started = true;
        history.text = historyHeader(displayName, stamp.date);
    }
    return std::nullopt;
}

int nextQueryNumber(std::string_view historyText)
{
    // Two entries in the text give number 3. The search needs the dot, so the word Query in the
    // header is not counted.
    return static_cast<int>(countOccurrences(historyText, ".Query")) + 1;
}

std::string historyEntry(const Document &doc, const QueryConditions &conditions, int matchCount,
                         const QueryTotals &totals, int queryNumber, const HistoryStamp &stamp)
{
    std::string entry = ".Query" + integerToText(queryNumber) + ". " +
                        std::string(trimSpaces(displayName(doc))) + "  " + stamp.date + ": " +
                        stamp.time + std::string(kCrLf);
    const std::vector<QueryField> fields = queryFields(doc);
    for (std::size_t q = 0; q < fields.size(); ++q) {
        entry +=
            queryFieldLines(fields[q], field(doc, fields[q].field), conditions.of(fields[q].field));
        // Breaks go between fields and not after the last, since the matching line brings its own.
        if (q + 1 < fields.size())
            entry += kCrLf;
    }
    entry +=
        std::string(kCrLf) + spaces(4) + std::string(kMatchingMarker) + integerToText(matchCount);
    if (totals.on) {
        for (int k = 0; k < 3; ++k) {
            // A total without a valid field is skipped, but the others keep their number: with the
            // second slot empty, the third is still written as ".Total 3.".
            const int i = totals.fields.fields[static_cast<std::size_t>(k)];
            if (i < 1 || i > fieldCount(doc))
                continue;
            const std::string total =
                formattedTotal(doc, i, totals.totals[static_cast<std::size_t>(k)]);
            entry += std::string(kCrLf) + totalLine(k, trimSpaces(field(doc, i).name), total);
        }
    }
    // The first break ends the last line, the second leaves an empty line between entries.
    entry += std::string(kCrLf) + std::string(kCrLf);
    return entry;
}

void appendHistoryEntry(QueryHistory &history, const Document &doc,
                        const QueryConditions &conditions, int matchCount,
                        const QueryTotals &totals, const HistoryStamp &stamp)
{
    // The number is counted before the entry is appended, so the entry does not count itself.
    history.text +=
        historyEntry(doc, conditions, matchCount, totals, nextQueryNumber(history.text), stamp);
}

HistorySummary historySummary(std::string_view historyText,
                              const std::array<GrandTotalFormat, 3> &formats)
{
    HistorySummary summary;
    // Adds the number behind the marker in each entry: 12 and 5 matches make 17.
    for (auto pos = historyText.find(kMatchingMarker); pos != std::string_view::npos;
         pos = historyText.find(kMatchingMarker, pos + 1))
        summary.totalMatches += textToNumber(lineFrom(historyText, pos + kMatchingMarker.size()));
    summary.text = ".Total Matches All Queries.:" + decimalText(summary.totalMatches);

    std::array<bool, 3> occurs{};
    for (std::size_t k = 0; k < 3; ++k) {
        for (auto pos = historyText.find(kTotalMarkers[k]); pos != std::string_view::npos;
             pos = historyText.find(kTotalMarkers[k], pos + 1)) {
            occurs[k] = true;
            // The marker has 9 characters and one space follows, so name and total begin at pos +
            // 10. Cutting after the last space leaves the total alone, whatever spaces the name
            // contains.
            std::string_view rest = lineFrom(historyText, pos + 10);
            const auto lastSpace = rest.rfind(' ');
            if (lastSpace != std::string_view::npos)
                rest.remove_prefix(lastSpace + 1);
            // A total that overflowed makes its grand total overflow too.
            summary.grandTotals[k] += summedNumber(rest);
        }
    }
    summary.totalsFound = occurs[0] || occurs[1] || occurs[2];
    bool ruled = false;
    for (std::size_t k = 0; k < 3; ++k) {
        if (!occurs[k])
            continue;
        // The rule is drawn once, above the first grand total shown; without totals the summary
        // ends after the match count.
        if (!ruled) {
            summary.text += std::string(kCrLf) + std::string(76, '-');
            ruled = true;
        }
        // The total is formatted before the filling is worked out, since its length decides it: 9
        // characters get 33 - 9 = 24 spaces, which keeps the right edges in line.
        const std::string v = totalText(formatCodeOfStyle(formats[k].style), formats[k].digits,
                                        summary.grandTotals[k]);
        summary.text += std::string(kCrLf) + spaces(24) + std::string(kGrandTotalMarkers[k]) +
                        ": " + spaces(33 - static_cast<long long>(v.size())) + v +
                        std::string(kCrLf);
    }
    return summary;
}

std::string historyTrailer()
{
    return std::string(kCrLf) + std::string(76, '*') + std::string(kCrLf) + "End History";
}

HistoryView refreshHistoryView(const QueryHistory &history, QueryTotals &totals)
{
    const HistorySummary summary = historySummary(history.text, history.formats);
    // Totals found in the text switch totals on, for instance after loading a history that has
    // them; their absence does not switch them off.
    if (summary.totalsFound)
        totals.on = true;
    return {true, history.text + summary.text + historyTrailer(), true};
}

HistoryView openHistoryWindow(QueryHistory &history, QueryTotals &totals)
{
    if (history.started)
        return refreshHistoryView(history, totals);
    // Before a history is started the styles go back to Currency and an empty default view is
    // returned.
    for (GrandTotalFormat &format : history.formats)
        format.style = 1;
    return {};
}

HistoryView newHistory(QueryHistory &history, QueryTotals &totals, std::string_view displayName,
                       std::string_view date)
{
    // Starting anew also drops the chosen total fields and the grand-total formats, not just the
    // text.
    totals = QueryTotals{};
    history.started = true;
    history.text = historyHeader(displayName, date);
    history.formats = {};
    return {true, history.text + historyTrailer(), true};
}

std::string historyFilePath(std::string_view chosenPath)
{
    // The extension is added without looking for one, so the path must be given without it.
    return std::string(trimSpaces(chosenPath)) + ".DHF";
}

HistoryView loadHistory(QueryHistory &history, QueryTotals &totals, const std::string &file)
{
    const auto resolved = resolveCaseInsensitive(file);
    // A file that is not found or cannot be read gives an empty text, yet the history counts as
    // started. The text held before is replaced in either case.
    history.text = resolved ? readFileBytes(*resolved).value_or(std::string{}) : std::string{};
    history.started = true;
    return refreshHistoryView(history, totals);
}

std::optional<Message> historyOverwriteQuestion(std::string_view chosenPath)
{
    // An absent or empty file needs no question; nullopt means the caller can save straight away.
    if (!existsAndNotEmpty(historyFilePath(chosenPath)))
        return std::nullopt;
    return keyedQuestion("%1.DHF already exists.  Overwrite it?",
                         {toUpperCp1252(trimSpaces(chosenPath))}, MessageButtons::OkCancel, 2,
                         "File Exists");
}

bool saveHistory(const QueryHistory &history, const std::string &file)
{
    // The file the overwrite question found is the one replaced, whatever its letter case.
    return static_cast<bool>(writeFileAtomically(file, history.text));
}

TextSelection selectAllText(std::string_view logText)
{
    return {0, logText.size()};
}

bool canCopy(const TextSelection &selection)
{
    return selection.length > 0;
}

std::string copiedText(std::string_view logText, const TextSelection &selection)
{
    if (selection.start == 0 && selection.length >= logText.size())
        return std::string(logText);
    // substr() throws for a start beyond the end, hence this test. A length reaching too far is
    // cut: start 8 and length 5 in 10 characters copy 2.
    if (selection.start >= logText.size())
        return {};
    return std::string(logText.substr(selection.start, selection.length));
}

TextSelection afterCopy(const TextSelection &selection)
{
    // The selection collapses to its start, after which canCopy() is false until something is
    // selected again.
    return {selection.start, 0};
}

int checkedGrandTotalStyle(QueryHistory &history, int k)
{
    // k counts from 1 to 3; any other value makes at() throw. An invalid style is corrected in the
    // history itself, not just in the result.
    GrandTotalFormat &format = history.formats.at(static_cast<std::size_t>(k - 1));
    if (format.style < 1 || format.style > 4)
        format.style = 1;
    return format.style;
}

DigitsDialogMode chooseGrandTotalStyle(QueryHistory &history, int k, int style)
{
    GrandTotalFormat &format = history.formats.at(static_cast<std::size_t>(k - 1));
    // The style is stored before the digits are asked for; the returned mode tells which dialog
    // follows, and Currency needs none.
    format.style = style >= 1 && style <= 4 ? style : 1;
    switch (format.style) {
    case 2:
    case 3: return DigitsDialogMode::Decimals;
    case 4: return DigitsDialogMode::Zeros;
    default: return DigitsDialogMode::None;
    }
}

void setGrandTotalDigits(QueryHistory &history, int k, int digits)
{
    // Values outside 0..10 are brought to the nearer end, so 12 is stored as 10.
    history.formats.at(static_cast<std::size_t>(k - 1)).digits = std::clamp(digits, 0, 10);
}

} // namespace dorvane
