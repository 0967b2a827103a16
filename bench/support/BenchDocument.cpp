/*
 * Builds the document that the benchmarks measure and reports how much memory the process uses.
 * makeBenchDocument lays out the fields first, then fills the records in order from a single
 * generator. Each value drawn moves that generator on, so one more or one fewer draw changes every
 * value after it. The memory figures come from the Linux /proc file system and the glibc
 * allocator, and are given in bytes.
 */
#include "BenchDocument.h"

#include "document/DocumentFile.h"
#include "fields/AddField.h"
#include "formats/NumberText.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <malloc.h>
#include <string_view>

namespace dorvane::bench {
namespace {

// A small deterministic generator, so that every run measures the same document.
class Random
{
public:
    // A xorshift step: each line mixes shifted bits of the state into itself, and the 32-bit type
    // drops what is shifted out at the top.
    std::uint32_t next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state;
    }
    // Gives 0 to n - 1. n must be above zero, since it is the divisor.
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }

private:
    // Must not be zero: the shifts and exclusive ors would then give zero for ever.
    std::uint32_t m_state = 2463534242u;
};

constexpr std::array<std::string_view, 16> kFirstNames = {
    "Anna", "Bert",  "Clara", "Dmitri", "Elena", "Farid", "Greta", "Hugo",
    "Ines", "Jonas", "Karin", "Luis",   "Marta", "Nils",  "Olga",  "Pavel"};
constexpr std::array<std::string_view, 16> kLastNames = {
    "Andersen", "Baker",  "Costa",    "Dubois",  "Eriksson", "Fischer", "Garcia", "Horvath",
    "Ivanova",  "Jensen", "Kowalski", "Lambert", "Moreau",   "Novak",   "Olsen",  "Peters"};
constexpr std::array<std::string_view, 12> kWords = {
    "order",    "shipped",  "paid",      "pending", "invoice",  "customer",
    "returned", "priority", "warehouse", "express", "discount", "renewal"};
constexpr std::array<std::string_view, 12> kMonths = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

// Up to $99,999.99. For 1234567 cents the dollars are 12345, the comma goes in at position 2, and
// the result is $12,345.67. The loop stops before position 0, so 123 gets no leading comma, and 5
// cents become $0.05.
std::string currency(Random &random)
{
    const int cents = random.below(10'000'000);
    std::string dollars = std::to_string(cents / 100);
    for (int pos = static_cast<int>(dollars.size()) - 3; pos > 0; pos -= 3)
        dollars.insert(static_cast<std::size_t>(pos), ",");
    const int rest = cents % 100;
    return "$" + dollars + "." + (rest < 10 ? "0" : "") + std::to_string(rest);
}

std::string date(Random &random)
{
    const int month = 1 + random.below(12);
    // Stops at 28, so that the day exists in every month.
    const int day = 1 + random.below(28);
    const int year = 1950 + random.below(75);
    return std::string(kMonths[static_cast<std::size_t>(month - 1)]) + " " + std::to_string(day) +
           ", " + std::to_string(year);
}

std::string phrase(Random &random)
{
    std::string text;
    const int words = 2 + random.below(6);
    for (int w = 0; w < words; ++w) {
        if (w > 0)
            text += ' ';
        text += kWords[static_cast<std::size_t>(random.below(static_cast<int>(kWords.size())))];
    }
    return text;
}

// The value of field i (1-based) for one record; the field kinds repeat every ten fields.
std::string fieldText(int i, Random &random)
{
    // About one value in ten is left empty. This draw is made for every field, even the tenth
    // kind, which is always empty.
    if (random.below(10) == 0)
        return {};
    switch ((i - 1) % 10) {
    case 0: return std::string(kFirstNames[static_cast<std::size_t>(random.below(16))]);
    case 1: return std::string(kLastNames[static_cast<std::size_t>(random.below(16))]);
    case 2: return currency(random);
    case 3: return date(random);
    case 4: return std::to_string(random.below(100000));
    case 5: return phrase(random);
    case 6: return currency(random);
    case 7: return std::to_string(random.below(1000)) + "." + std::to_string(random.below(100));
    case 8: return phrase(random);
    default: return {};
    }
}

// The cases must match those of fieldText, or a field's type would not fit the text put in it.
FieldType fieldType(int i)
{
    switch ((i - 1) % 10) {
    case 2:
    case 4:
    case 6:
    case 7: return FieldType::Numeric;
    case 3: return FieldType::Date;
    default: return FieldType::Character;
    }
}

// Finds the line that starts with the key and reads the number behind it, skipping the blanks and
// stopping at the unit: 2048 kB gives 2097152. The result is 0 if the file cannot be read or has
// no such line.
long long statusValue(std::string_view key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(key, 0) == 0)
            return std::stoll(line.substr(key.size())) * 1024;
    }
    return 0;
}

} // namespace

Document makeBenchDocument(int records)
{
    Document doc = newDocument();
    doc.description = "Benchmark document";
    int numeric = 0;
    // Starts at 2, counting on the new document to hold field 1 already.
    for (int i = 2; i <= kMaxFields; ++i)
        addField(doc, i - 1, FieldPlacement{0.25f * static_cast<float>(i % 40), 0.0f, 1.0f});
    const std::array<std::string_view, 10> names = {"First", "Last", "Balance", "Joined",  "Number",
                                                    "Notes", "Paid", "Rate",    "Remarks", "Spare"};
    for (int i = 1; i <= kMaxFields; ++i) {
        FieldDef &def = field(doc, i);
        def.name = std::string(names[static_cast<std::size_t>((i - 1) % 10)]) + std::to_string(i);
        def.type = fieldType(i);
        // Only the first fifteen numeric fields stay numeric, the last being field 37. From field
        // 38 on they become character fields, though their text still looks like numbers. The
        // format below depends on the type left here.
        if (def.type == FieldType::Numeric && ++numeric > 15)
            def.type = FieldType::Character;
        def.format = def.type == FieldType::Date ? 1 : def.type == FieldType::Numeric ? 1 : 0;
        doc.prompts[static_cast<std::size_t>(i)].text = def.name;
    }
    Random random;
    // One slot more than the records asked for, because records count from 1 and slot 0 keeps an
    // empty record.
    doc.records.assign(static_cast<std::size_t>(records) + 1, emptyRecord(kMaxFields));
    for (int r = 1; r <= records; ++r) {
        std::string record;
        record.reserve(600);
        for (int i = 1; i <= kMaxFields; ++i) {
            record += fieldText(i, random);
            // Ends every field, the last and the empty ones too. The generated text is plain ASCII
            // and so cannot contain this byte.
            record += static_cast<char>(240);
        }
        doc.records.set(static_cast<std::size_t>(r), std::move(record));
    }
    doc.changed = false;
    return doc;
}

DocumentBytes documentBytes(const Document &doc)
{
    return {templateFileBytes(doc), dataFileBytes(doc)};
}

// The highest value so far, which does not drop when memory is freed, so an earlier and larger
// step hides a later one.
long long peakResidentBytes()
{
    return statusValue("VmHWM:");
}

long long residentBytes()
{
    return statusValue("VmRSS:");
}

// Adds the blocks in use inside the arenas to the large ones mapped on their own; either alone
// would miss part of a big document. Memory freed but kept by the allocator is not counted.
long long heapInUseBytes()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long long>(info.uordblks + info.hblkhd);
}

} // namespace dorvane::bench
