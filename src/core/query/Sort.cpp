#include "query/Sort.h"

#include "document/Charset.h"
#include "document/NumberText.h"
#include "query/RecordFields.h"

#include <algorithm>
#include <numeric>

namespace dorvane {
namespace {

bool isKeyField(const Document &doc, int i)
{
    return i >= 1 && i <= fieldCount(doc);
}

// The typed values of one key over all entries; all values of a key have the same kind.
struct SlowKeyColumn
{
    enum class Kind { None, Text, Number } kind = Kind::None;
    std::vector<std::string> texts;
    std::vector<double> numbers;

    int compare(std::size_t a, std::size_t b) const
    {
        switch (kind) {
        case Kind::Text: return texts[a].compare(texts[b]) < 0 ? -1 : texts[a] == texts[b] ? 0 : 1;
        case Kind::Number: return numbers[a] < numbers[b] ? -1 : numbers[a] > numbers[b] ? 1 : 0;
        case Kind::None: break;
        }
        return 0;
    }
};

// A date as one number that orders chronologically; a text that is no valid date (empty
// included) counts as 1 January 1900.
double dateOrdinal(std::string_view text, const DateConventions &conventions)
{
    Date date{1900, 1, 1};
    if (const auto read = readDate(text, conventions); read && isValidDate(*read))
        date = *read;
    return date.year * 10000.0 + date.month * 100.0 + date.day;
}

SlowKeyColumn::Kind slowKeyKind(FieldType type)
{
    switch (type) {
    case FieldType::Character:
    case FieldType::List:
    case FieldType::Note: return SlowKeyColumn::Kind::Text;
    case FieldType::Numeric:
    case FieldType::Date: return SlowKeyColumn::Kind::Number;
    case FieldType::Picture:
    case FieldType::Formula:
    case FieldType::DataList: break;
    }
    return SlowKeyColumn::Kind::None;
}

// The typed values of the used keys of all entries, read in one pass over each record.
std::vector<SlowKeyColumn> slowKeyColumns(const Document &doc, const std::vector<int> &entries,
                                          const std::vector<int> &keys,
                                          const DateConventions &conventions,
                                          const ProgressCallback &progress)
{
    std::vector<SlowKeyColumn> columns(keys.size());
    std::vector<FieldType> types;
    for (std::size_t k = 0; k < keys.size(); ++k) {
        types.push_back(field(doc, keys[k]).type);
        columns[k].kind = slowKeyKind(types[k]);
        if (columns[k].kind == SlowKeyColumn::Kind::Text)
            columns[k].texts.reserve(entries.size());
        else if (columns[k].kind == SlowKeyColumn::Kind::Number)
            columns[k].numbers.reserve(entries.size());
    }
    RecordFieldReader reader(keys);
    const int n = static_cast<int>(entries.size());
    for (int j = 0; j < n; ++j) {
        const auto &values = reader.read(
            doc.records[static_cast<std::size_t>(entries[static_cast<std::size_t>(j)])]);
        for (std::size_t k = 0; k < keys.size(); ++k) {
            if (types[k] == FieldType::Numeric)
                columns[k].numbers.push_back(fieldTextToNumber(values[k]));
            else if (types[k] == FieldType::Date)
                columns[k].numbers.push_back(dateOrdinal(values[k], conventions));
            else if (columns[k].kind == SlowKeyColumn::Kind::Text)
                columns[k].texts.push_back(toLowerCp1252(values[k]));
        }
        reportProgress(progress, j + 1, n);
    }
    return columns;
}

std::vector<int> permuted(const std::vector<int> &entries, const std::vector<std::size_t> &order)
{
    std::vector<int> result;
    result.reserve(order.size());
    for (const std::size_t j : order)
        result.push_back(entries[j]);
    return result;
}

std::vector<int> fastSorted(const Document &doc, const std::vector<int> &entries,
                            const SortSettings &settings, const ProgressCallback &progress)
{
    const int n = static_cast<int>(entries.size());
    std::vector<int> used;
    for (const int i : settings.keys) {
        if (isKeyField(doc, i))
            used.push_back(i);
    }
    RecordFieldReader reader(used);
    std::vector<std::string> keys;
    keys.reserve(entries.size());
    for (int j = 0; j < n; ++j) {
        std::string key;
        for (const std::string_view v : reader.read(
                 doc.records[static_cast<std::size_t>(entries[static_cast<std::size_t>(j)])]))
            key += trimSpaces(v);
        keys.push_back(std::move(key));
        reportProgress(progress, j + 1, n);
    }
    std::vector<std::size_t> order(entries.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    if (settings.descending)
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return keys[b] < keys[a]; });
    else
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    return permuted(entries, order);
}

std::vector<int> slowSorted(const Document &doc, const std::vector<int> &entries,
                            const SortSettings &settings, const DateConventions &conventions,
                            const ProgressCallback &progress)
{
    // Key two decides only where key one ties, and key three only where key two is used and ties.
    std::vector<int> used{settings.keys[0]};
    if (isKeyField(doc, settings.keys[1])) {
        used.push_back(settings.keys[1]);
        if (isKeyField(doc, settings.keys[2]))
            used.push_back(settings.keys[2]);
    }
    const std::vector<SlowKeyColumn> columns =
        slowKeyColumns(doc, entries, used, conventions, progress);
    std::vector<std::size_t> order(entries.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        for (const SlowKeyColumn &column : columns) {
            if (const int c = column.compare(a, b); c != 0)
                return c < 0;
        }
        return false;
    });
    return permuted(entries, order);
}

} // namespace

void openSortDialog(SortSettings &settings)
{
    settings.descending = false;
    settings.method = SortMethod::Fast;
}

void chooseAscending(SortSettings &settings)
{
    settings.descending = false;
}

void chooseDescending(SortSettings &settings)
{
    settings.descending = settings.method != SortMethod::Slow;
}

void chooseFastMethod(SortSettings &settings)
{
    settings.method = SortMethod::Fast;
}

void chooseSlowMethod(SortSettings &settings)
{
    settings.method = SortMethod::Slow;
    settings.descending = false;
}

std::vector<std::string> sortKeyEntries(const Document &doc)
{
    std::vector<std::string> entries{"Don't Use"};
    for (const FieldDef &def : doc.fields)
        entries.emplace_back(trimSpaces(def.name));
    return entries;
}

std::string fastSortKey(const Document &doc, int r, const std::array<int, 3> &keys)
{
    std::string key;
    for (const int i : keys) {
        if (isKeyField(doc, i))
            key += trimSpaces(value(doc, r, i));
    }
    return key;
}

std::vector<int> sortedEntries(const Document &doc, const std::vector<int> &entries,
                               const SortSettings &settings, const DateConventions &conventions,
                               const ProgressCallback &progress)
{
    if (settings.method == SortMethod::Fast)
        return fastSorted(doc, entries, settings, progress);
    if (!isKeyField(doc, settings.keys[0]))
        return entries;
    return slowSorted(doc, entries, settings, conventions, progress);
}

SortOutcome sortDocument(Document &doc, const SortSettings &settings,
                         const DateConventions &conventions, const ProgressCallback &progress)
{
    if (settings.method == SortMethod::Slow && !isKeyField(doc, settings.keys[0]))
        return {};
    if (doc.query.applied) {
        const std::vector<int> matches(doc.query.matches.begin() + 1, doc.query.matches.end());
        const std::vector<int> sorted =
            sortedEntries(doc, matches, settings, conventions, progress);
        std::copy(sorted.begin(), sorted.end(), doc.query.matches.begin() + 1);
        doc.query.position = 1;
        if (!sorted.empty())
            doc.currentRecord = sorted.front();
        return {true};
    }
    std::vector<int> records(static_cast<std::size_t>(std::max(recordCount(doc), 0)));
    std::iota(records.begin(), records.end(), 1);
    const std::vector<int> sorted = sortedEntries(doc, records, settings, conventions, progress);
    std::vector<std::string> reordered;
    reordered.reserve(doc.records.size());
    reordered.push_back(std::move(doc.records[0]));
    for (const int r : sorted)
        reordered.push_back(std::move(doc.records[static_cast<std::size_t>(r)]));
    doc.records = std::move(reordered);
    doc.changed = true;
    doc.currentRecord = 1;
    return {true};
}

} // namespace dorvane
