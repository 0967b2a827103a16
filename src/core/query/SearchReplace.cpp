#include "query/SearchReplace.h"

#include "common/Charset.h"
#include "document/Prefetch.h"
#include "formats/NumberText.h"
#include "query/TextMatch.h"

#include <algorithm>
#include <optional>

namespace dorvane {
namespace {

std::string cleaned(std::string_view typed)
{
    std::string text(trimSpaces(typed));
    dropReserved(text);
    return text;
}

bool isWholeWord(std::string_view text, std::size_t pos, std::size_t length)
{
    const bool startsWord = pos == 0 || !isWordLetter(text[pos - 1]);
    const bool endsWord = pos + length >= text.size() || !isWordLetter(text[pos + length]);
    return startsWord && endsWord;
}

// In all-fields mode the field of a position is found by counting separators before it. The
// scan of a record only moves forward, so the count goes on from the previous occurrence.
class FieldCounter
{
public:
    void restart()
    {
        m_counted = 0;
        m_field = 1;
    }

    int fieldAt(std::string_view record, std::size_t pos)
    {
        m_field +=
            static_cast<int>(countByte(record.substr(m_counted, pos - m_counted), FIELD_SEP));
        m_counted = pos;
        return m_field;
    }

private:
    std::size_t m_counted = 0;
    int m_field = 1;
};

// How a text was changed: the lengths of the unchanged text before and after the one changed
// stretch.
struct Change
{
    std::size_t prefix = 0;
    std::size_t suffix = 0;
};

Change changeBetween(std::string_view before, std::string_view after)
{
    const std::size_t shorter = std::min(before.size(), after.size());
    Change change;
    while (change.prefix < shorter && before[change.prefix] == after[change.prefix])
        ++change.prefix;
    while (change.suffix < shorter - change.prefix &&
           before[before.size() - 1 - change.suffix] == after[after.size() - 1 - change.suffix])
        ++change.suffix;
    return change;
}

// Where an occurrence stands after its record was changed while the window had it; nullopt
// when the change touched the occurrence itself, which then no longer stands anywhere.
std::optional<std::size_t> movedOccurrence(std::string_view before, std::string_view after,
                                           const Change &change, std::size_t pos,
                                           std::size_t length)
{
    if (pos + length <= change.prefix)
        return pos;
    if (pos >= before.size() - change.suffix)
        return pos + after.size() - before.size();
    return std::nullopt;
}

// The scan shared by search and replace. answer() gets each counting occurrence and returns
// how to go on; replacing is done here.
//
// answer() shows the record, waits for the user and lets them type: the record can be
// formatted, changed or even removed meanwhile. So no view into the record lives across it: the
// scan keeps a copy of the text it asked about and reads the record again after every answer;
// a replacement is built from the record as it is then, and only where the occurrence still
// stands.
enum class Step { Continue, Replace, Skip, Stop };

template<typename Answer>
ScanResult scan(Document &doc, const SearchSettings &settings, int currentField, Answer answer)
{
    ScanResult result;
    std::string search = settings.searchText;
    std::string replacement = settings.replacement;
    dropReserved(search);
    dropReserved(replacement);
    const bool usable = !search.empty() && (settings.allFields ||
                                            (currentField >= 1 && currentField <= fieldCount(doc)));
    const bool blank = toLowerCp1252(search) == "<<blank>>";
    // The searched text of record r; valid until the next answer or replacement.
    const auto textOf = [&](int r) -> std::string_view {
        return settings.allFields ? std::string_view(doc.records[static_cast<std::size_t>(r)])
                                  : value(doc, r, currentField);
    };
    const auto store = [&](int r, std::string text) {
        if (settings.allFields)
            doc.records.set(static_cast<std::size_t>(r), std::move(text));
        else
            setValue(doc, r, currentField, text);
        doc.changed = true;
        ++result.replaced;
    };
    const auto stillThere = [&](int r) { return r <= recordCount(doc); };
    bool stopped = !usable;
    const TextFinder finder(search, settings.matchCase);
    FieldCounter fields;
    for (int r = 1; r <= recordCount(doc) && !stopped; ++r) {
        prefetchRecord(doc.records, static_cast<std::size_t>(r) + kPrefetchDistance);
        std::string_view text = textOf(r);
        // A value is blank as the record is reached: one emptied by removing the literal text
        // "<<blank>>" is not found a second time.
        if (blank && text.empty()) {
            ++result.count;
            doc.currentRecord = r;
            const Step step = answer(Occurrence{r, currentField, 0, 0});
            if (step == Step::Stop)
                stopped = true;
            else if (step == Step::Replace && stillThere(r) && textOf(r).empty())
                store(r, replacement);
            continue;
        }
        std::size_t from = 0;
        fields.restart();
        while (true) {
            std::size_t pos = finder.find(text, from);
            if (pos == std::string_view::npos)
                break;
            from = pos + 1;
            if (settings.wholeWord && !isWholeWord(text, pos, search.size()))
                continue;
            ++result.count;
            doc.currentRecord = r;
            const int field = settings.allFields ? fields.fieldAt(text, pos) : currentField;
            const std::string asked(text);
            const Step step = answer(Occurrence{r, field, pos, search.size()});
            if (step == Step::Stop) {
                stopped = true;
                break;
            }
            if (!stillThere(r))
                break;
            text = textOf(r);
            std::optional<std::size_t> standing = pos;
            if (text != asked) {
                // Text the user changed is not searched again, so nothing counts twice.
                const Change change = changeBetween(asked, text);
                standing = movedOccurrence(asked, text, change, pos, search.size());
                from = standing ? *standing + 1 : text.size() - change.suffix;
                fields.restart();
            }
            if (step == Step::Replace && standing) {
                pos = *standing;
                std::string replaced(text.substr(0, pos));
                replaced += replacement;
                replaced += text.substr(pos + search.size());
                store(r, std::move(replaced));
                text = textOf(r);
                // Go on right after the inserted replacement, so it is never searched again.
                from = pos + replacement.size();
            }
        }
    }
    result.message = searchCompleteMessage(result.count);
    return result;
}

} // namespace

SearchSettings searchDefaults()
{
    return SearchSettings{};
}

SearchSettings replaceDefaults()
{
    SearchSettings settings;
    settings.allFields = false;
    return settings;
}

bool acceptSearchSettings(SearchSettings &settings, std::string_view typedSearch,
                          std::string_view typedReplacement)
{
    settings.searchText = cleaned(typedSearch);
    settings.replacement = cleaned(typedReplacement);
    return !settings.searchText.empty();
}

std::string currentFieldLabel(const Document &doc, int i)
{
    if (i < 1 || i > fieldCount(doc))
        return "[]";
    return "[" + std::string(trimSpaces(field(doc, i).name)) + "]";
}

Message searchCompleteMessage(int count)
{
    return keyedNotice("Search Complete:%1 Occurances Found.", {integerToText(count)});
}

ScanResult runSearch(Document &doc, const SearchSettings &settings, int currentField,
                     const std::function<SearchAnswer(const Occurrence &)> &onOccurrence)
{
    return scan(doc, settings, currentField, [&](const Occurrence &occurrence) {
        const SearchAnswer a = onOccurrence ? onOccurrence(occurrence) : SearchAnswer::Continue;
        return a == SearchAnswer::Stop ? Step::Stop : Step::Continue;
    });
}

ScanResult runReplace(Document &doc, const SearchSettings &settings, int currentField,
                      const std::function<ReplaceAnswer(const Occurrence &)> &confirm)
{
    return scan(doc, settings, currentField, [&](const Occurrence &occurrence) {
        if (settings.replaceAll || !confirm)
            return Step::Replace;
        switch (confirm(occurrence)) {
        case ReplaceAnswer::Replace: return Step::Replace;
        case ReplaceAnswer::Skip: return Step::Skip;
        case ReplaceAnswer::Cancel: break;
        }
        return Step::Stop;
    });
}

} // namespace dorvane
