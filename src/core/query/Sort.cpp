#include "query/Sort.h"

#include "common/Charset.h"
#include "document/Prefetch.h"
#include "formats/DateReader.h"
#include "formats/NumberText.h"
#include "query/RecordFields.h"
#include "query/TextMatch.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <numeric>

namespace dorvane {
namespace {

bool isKeyField(const Document &doc, int i)
{
    return i >= 1 && i <= fieldCount(doc);
}

// The key texts of all entries in one buffer, so that building them allocates little and
// comparing them walks memory in order.
class KeyTexts
{
public:
    explicit KeyTexts(std::size_t count) { m_ends.reserve(count); }

    std::string &buffer() { return m_bytes; }
    /// Closes the key of the next entry: the bytes appended since the previous one.
    void close() { m_ends.push_back(m_bytes.size()); }

    std::string_view at(std::size_t j) const
    {
        const std::size_t begin = j == 0 ? 0 : m_ends[j - 1];
        return std::string_view(m_bytes).substr(begin, m_ends[j] - begin);
    }

private:
    std::string m_bytes;
    std::vector<std::size_t> m_ends;
};

// The start of an entry's first key as two numbers that order as the keys do, so that most
// comparisons are decided without looking at the keys themselves. Sixteen bytes, because keys
// often share their first eight (a last name followed by a first name, say).
struct KeyPrefix
{
    std::uint64_t high = 0;
    std::uint64_t low = 0;

    friend auto operator<=>(const KeyPrefix &, const KeyPrefix &) = default;
};

// An entry to sort: its position and the start of its first key.
struct SortItem
{
    KeyPrefix prefix;
    std::uint32_t index;
};

// Eight bytes of a text from offset on, padded with zeros, as a number that orders as they do.
std::uint64_t textBytes(std::string_view text, std::size_t offset)
{
    std::uint64_t bytes = 0;
    for (std::size_t k = offset; k < offset + 8; ++k) {
        bytes <<= 8;
        if (k < text.size())
            bytes |= static_cast<unsigned char>(text[k]);
    }
    return bytes;
}

KeyPrefix textPrefix(std::string_view text)
{
    return {textBytes(text, 0), textBytes(text, 8)};
}

// A number as an unsigned number of the same order (zero of either sign alike).
std::uint64_t numberPrefix(double value)
{
    const auto bits = std::bit_cast<std::uint64_t>(value == 0.0 ? 0.0 : value);
    constexpr std::uint64_t sign = std::uint64_t{1} << 63;
    return (bits & sign) != 0 ? ~bits : bits | sign;
}

int compareTexts(std::string_view a, std::string_view b)
{
    const int c = a.compare(b);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

// Orders the items by their keys, equal keys by position, which gives the order of a stable
// sort in the time of a plain one. keyOrder compares two positions in full.
template<typename KeyOrder>
void sortItems(std::vector<SortItem> &items, bool descending, KeyOrder keyOrder)
{
    std::sort(items.begin(), items.end(), [&](const SortItem &a, const SortItem &b) {
        if (const auto c = a.prefix <=> b.prefix; c != 0)
            return descending ? c > 0 : c < 0;
        if (const int c = keyOrder(a.index, b.index); c != 0)
            return descending ? c > 0 : c < 0;
        return a.index < b.index;
    });
}

// The typed values of one key over all entries; all values of a key have the same kind.
struct SlowKeyColumn
{
    enum class Kind { None, Text, Number } kind = Kind::None;
    KeyTexts texts{0};
    std::vector<double> numbers;

    int compare(std::size_t a, std::size_t b) const
    {
        switch (kind) {
        case Kind::Text: return compareTexts(texts.at(a), texts.at(b));
        case Kind::Number: return numbers[a] < numbers[b] ? -1 : numbers[a] > numbers[b] ? 1 : 0;
        case Kind::None: break;
        }
        return 0;
    }

    KeyPrefix prefix(std::size_t j) const
    {
        switch (kind) {
        case Kind::Text: return textPrefix(texts.at(j));
        case Kind::Number: return {numberPrefix(numbers[j]), 0};
        case Kind::None: break;
        }
        return {};
    }
};

// A date as one number that orders chronologically; a text that is no valid date (empty
// included) counts as 1 January 1900.
double dateOrdinal(std::string_view text, const DateReader &dates)
{
    Date date{1900, 1, 1};
    if (const auto read = dates.read(text); read && isValidDate(*read))
        date = *read;
    return date.year * 10000.0 + date.month * 100.0 + date.day;
}

SlowKeyColumn::Kind slowKeyKind(FieldType type)
{
    // Values of a Formula key count as equal here: the records keep their order by it.
    if (type == FieldType::Formula)
        return SlowKeyColumn::Kind::None;
    switch (traitsOf(type).valueKind) {
    case ValueKind::Text: return SlowKeyColumn::Kind::Text;
    case ValueKind::Number:
    case ValueKind::Date: return SlowKeyColumn::Kind::Number;
    case ValueKind::None: break;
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
            columns[k].texts = KeyTexts(entries.size());
        else if (columns[k].kind == SlowKeyColumn::Kind::Number)
            columns[k].numbers.reserve(entries.size());
    }
    const DateReader dates(conventions);
    RecordFieldReader reader(keys);
    const int n = static_cast<int>(entries.size());
    for (int j = 0; j < n; ++j) {
        prefetchEntryAhead(doc.records, entries, static_cast<std::size_t>(j));
        const auto &values = reader.read(
            doc.records[static_cast<std::size_t>(entries[static_cast<std::size_t>(j)])]);
        for (std::size_t k = 0; k < keys.size(); ++k) {
            if (types[k] == FieldType::Numeric) {
                columns[k].numbers.push_back(fieldTextToNumber(values[k]));
            } else if (types[k] == FieldType::Date) {
                columns[k].numbers.push_back(dateOrdinal(values[k], dates));
            } else if (columns[k].kind == SlowKeyColumn::Kind::Text) {
                std::string &buffer = columns[k].texts.buffer();
                for (const char c : values[k])
                    buffer += lowerByte(c);
                columns[k].texts.close();
            }
        }
        reportProgress(progress, j + 1, n);
    }
    return columns;
}

std::vector<SortItem> unsortedItems(std::size_t count, auto prefixOf)
{
    std::vector<SortItem> items;
    items.reserve(count);
    for (std::size_t j = 0; j < count; ++j)
        items.push_back({prefixOf(j), static_cast<std::uint32_t>(j)});
    return items;
}

std::vector<int> permuted(const std::vector<int> &entries, const std::vector<SortItem> &order)
{
    std::vector<int> result;
    result.reserve(order.size());
    for (const SortItem &item : order)
        result.push_back(entries[item.index]);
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
    KeyTexts keys(entries.size());
    for (int j = 0; j < n; ++j) {
        prefetchEntryAhead(doc.records, entries, static_cast<std::size_t>(j));
        for (const std::string_view v : reader.read(
                 doc.records[static_cast<std::size_t>(entries[static_cast<std::size_t>(j)])]))
            keys.buffer() += trimSpaces(v);
        keys.close();
        reportProgress(progress, j + 1, n);
    }
    std::vector<SortItem> items =
        unsortedItems(entries.size(), [&](std::size_t j) { return textPrefix(keys.at(j)); });
    sortItems(items, settings.descending,
              [&](std::size_t a, std::size_t b) { return compareTexts(keys.at(a), keys.at(b)); });
    return permuted(entries, items);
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
    std::vector<SortItem> items =
        unsortedItems(entries.size(), [&](std::size_t j) { return columns.front().prefix(j); });
    sortItems(items, false, [&](std::size_t a, std::size_t b) {
        for (const SlowKeyColumn &column : columns) {
            if (const int c = column.compare(a, b); c != 0)
                return c;
        }
        return 0;
    });
    return permuted(entries, items);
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

SortOutcome takeSortedOrder(Document &doc, const std::vector<int> &sorted)
{
    if (doc.query.applied) {
        std::copy(sorted.begin(), sorted.end(), doc.query.matches.begin() + 1);
        doc.query.position = 1;
        if (!sorted.empty())
            doc.currentRecord = sorted.front();
        return {true};
    }
    std::vector<int> order;
    order.reserve(sorted.size() + 1);
    order.push_back(0);
    order.insert(order.end(), sorted.begin(), sorted.end());
    doc.records.permute(order);
    doc.changed = true;
    doc.currentRecord = 1;
    return {true};
}

SortOutcome sortDocument(Document &doc, const SortSettings &settings,
                         const DateConventions &conventions, const ProgressCallback &progress)
{
    if (settings.method == SortMethod::Slow && !isKeyField(doc, settings.keys[0]))
        return {};
    if (doc.query.applied) {
        const std::vector<int> matches(doc.query.matches.begin() + 1, doc.query.matches.end());
        return takeSortedOrder(doc, sortedEntries(doc, matches, settings, conventions, progress));
    }
    std::vector<int> records(static_cast<std::size_t>(std::max(recordCount(doc), 0)));
    std::iota(records.begin(), records.end(), 1);
    return takeSortedOrder(doc, sortedEntries(doc, records, settings, conventions, progress));
}

} // namespace dorvane
