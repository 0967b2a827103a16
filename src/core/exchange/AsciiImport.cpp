#include "exchange/AsciiImport.h"

#include "document/Charset.h"
#include "fields/AddField.h"
#include "files/FileSystem.h"
#include "formats/NumberText.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <new>
#include <optional>

namespace dorvane {
namespace {

constexpr std::string_view kTitle = "Import ASCII File";
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kTypeCheckBytes = 30;
constexpr char kDosEndOfFile = '\x1A';

Message importMessage(std::string text)
{
    return Message{std::move(text), MessageIcon::Exclamation, MessageButtons::Ok, 1,
                   std::string(kTitle)};
}

// The file's text as Windows-1252 bytes that hold no reserved character, with notes on what
// had to change. Plain ASCII text is used where it lies.
struct PreparedText
{
    std::string_view original;
    std::string converted;
    bool useConverted = false;
    std::vector<Message> notes;

    std::string_view text() const { return useConverted ? std::string_view(converted) : original; }
};

bool isAscii(std::string_view bytes)
{
    // Eight bytes at a time: this runs over every byte of files of many megabytes.
    constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
    std::size_t i = 0;
    std::uint64_t seen = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes.data() + i, 8);
        seen |= word;
    }
    for (; i < bytes.size(); ++i)
        seen |= static_cast<unsigned char>(bytes[i]);
    return (seen & kHighBits) == 0;
}

PreparedText prepareText(std::string_view bytes)
{
    PreparedText prepared;
    const bool byteOrderMark = bytes.starts_with(kUtf8ByteOrderMark);
    if (byteOrderMark)
        bytes.remove_prefix(kUtf8ByteOrderMark.size());
    // Files written by other programs today are UTF-8; this program's own are Windows-1252.
    if (!byteOrderMark && isAscii(bytes)) {
        prepared.original = bytes;
        return prepared;
    }
    if (byteOrderMark || isNonAsciiUtf8(bytes)) {
        Cp1252Conversion converted = utf8ToCp1252(bytes);
        prepared.converted = std::move(converted.text);
        if (converted.unmappable > 0)
            prepared.notes.push_back(
                importMessage("The file is UTF-8 text: " + std::to_string(converted.unmappable) +
                              " character(s) without a Windows-1252 form were imported as \"?\"."));
    } else {
        prepared.converted.assign(bytes);
    }
    std::size_t reserved = 0;
    for (char &c : prepared.converted) {
        if (isReserved(c)) {
            c = '?';
            ++reserved;
        }
    }
    if (reserved > 0)
        prepared.notes.push_back(importMessage(
            std::to_string(reserved) +
            " character(s) that Dorvane reserves for itself (codes 240, 241, 246 and 247) were "
            "imported as \"?\"."));
    prepared.useConverted = true;
    return prepared;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == kDosEndOfFile;
}

// Reads the values of comma-delimited text one after the other.
class ValueReader
{
public:
    /// What ended a value.
    enum class Ending { Comma, LineBreak, EndOfText };

    explicit ValueReader(std::string_view text)
        : m_text(text)
    {
    }

    bool atEnd() const { return m_pos >= m_text.size(); }

    // True when only spaces, tabs, line breaks and an end-of-file mark are left: they make no
    // further record. The position of the next other character is kept, so that asking again
    // before it is reached costs nothing.
    bool onlyBlankLeft()
    {
        if (m_nextSolid < m_pos || m_nextSolid == std::string_view::npos) {
            m_nextSolid = m_pos;
            while (m_nextSolid < m_text.size() && isBlank(m_text[m_nextSolid]))
                ++m_nextSolid;
        }
        return m_nextSolid >= m_text.size();
    }

    // Reads one value and appends it to out when out is given.
    Ending read(std::string *out)
    {
        const char *const begin = m_text.data();
        const char *const end = begin + m_text.size();
        const char *p = begin + m_pos;
        while (p != end && (*p == ' ' || *p == '\t'))
            ++p;
        if (p == end) {
            m_pos = m_text.size();
            return Ending::EndOfText;
        }
        if (*p == '"') {
            const char *close = static_cast<const char *>(
                std::memchr(p + 1, '"', static_cast<std::size_t>(end - p - 1)));
            if (!close)
                close = end;
            append(out, p + 1, close);
            p = close == end ? end : close + 1;
            p = separatorFrom(p, end);
        } else {
            const char *const separator = separatorFrom(p, end);
            const char *valueEnd = separator;
            while (valueEnd != p && valueEnd[-1] == '\t')
                --valueEnd;
            append(out, p, valueEnd);
            p = separator;
        }
        m_pos = static_cast<std::size_t>(p - begin);
        return consumeSeparator();
    }

private:
    // The next comma or line break, or the end of the text.
    static const char *separatorFrom(const char *p, const char *end)
    {
        while (p != end && *p != ',' && *p != '\r' && *p != '\n')
            ++p;
        return p;
    }

    static void append(std::string *out, const char *from, const char *to)
    {
        if (out)
            out->append(from, static_cast<std::size_t>(to - from));
    }

    Ending consumeSeparator()
    {
        if (atEnd())
            return Ending::EndOfText;
        const char c = m_text[m_pos++];
        if (c == ',')
            return Ending::Comma;
        if (c == '\r' && m_pos < m_text.size() && m_text[m_pos] == '\n')
            ++m_pos;
        return Ending::LineBreak;
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
    std::size_t m_nextSolid = std::string_view::npos;
};

// N: the values of the first record line, that is 1 + its commas outside quoted values.
int firstLineValueCount(std::string_view text)
{
    ValueReader reader(text);
    int count = 0;
    ValueReader::Ending ending = ValueReader::Ending::Comma;
    while (ending == ValueReader::Ending::Comma) {
        ending = reader.read(nullptr);
        ++count;
    }
    return count;
}

// About how many records the file holds, for the progress bar: its lines.
std::size_t countByte(std::string_view text, char byte)
{
    std::size_t count = 0;
    for (std::size_t pos = text.find(byte); pos != std::string_view::npos;
         pos = text.find(byte, pos + 1))
        ++count;
    return count;
}

int estimatedRecords(std::string_view text)
{
    const std::size_t lineFeeds = countByte(text, '\n');
    const std::size_t breaks = lineFeeds > 0 ? lineFeeds : countByte(text, '\r');
    const bool unterminated = !text.empty() && text.back() != '\n' && text.back() != '\r';
    return static_cast<int>(std::min<std::size_t>(breaks + (unterminated ? 1 : 0),
                                                  static_cast<std::size_t>(kMaxRecords)));
}

ImportOutcome importPrepared(Document &doc, PreparedText &prepared, std::string_view filePath,
                             const ImportProgress &progress)
{
    ImportOutcome outcome;
    outcome.notes = std::move(prepared.notes);
    const std::string_view text = prepared.text();
    const std::string upperPath = toUpperCp1252(filePath);
    if (text.substr(0, kTypeCheckBytes).find(',') == std::string_view::npos) {
        outcome.status = ImportStatus::WrongType;
        outcome.message = importMessage("Import file is of incorrect type. " + upperPath);
        outcome.notes.clear();
        return outcome;
    }

    const int valuesPerRecord = firstLineValueCount(text);
    const int fieldsKept = std::min(valuesPerRecord, kMaxFields);
    const int estimate = estimatedRecords(text);

    std::vector<std::string> records(1);
    records.reserve(static_cast<std::size_t>(estimate) + 1);
    ValueReader reader(text);
    bool recordsLeftOut = false;
    std::string record;
    while (!reader.onlyBlankLeft()) {
        const int count = static_cast<int>(records.size()) - 1;
        if (count == kMaxRecords) {
            recordsLeftOut = true;
            break;
        }
        if (progress.recordRead)
            progress.recordRead(count + 1, std::max(estimate, count + 1));
        record.clear();
        int values = 0;
        for (int k = 1; k <= valuesPerRecord && !reader.atEnd(); ++k) {
            const bool kept = k <= fieldsKept;
            const auto ending = reader.read(kept ? &record : nullptr);
            if (kept) {
                record += FIELD_SEP;
                ++values;
            }
            if (ending == ValueReader::Ending::EndOfText)
                break;
        }
        // A last record that ends early is completed with empty values.
        record.append(static_cast<std::size_t>(fieldsKept - values), FIELD_SEP);
        // Copied out of the reused buffer, each record takes only the memory it needs.
        records.emplace_back(record);
    }

    if (progress.creatingFields)
        progress.creatingFields();
    Document imported = doc;
    imported.fields.clear();
    for (int k = 1; k <= fieldsKept; ++k)
        addField(imported, 0, FieldPlacement{}, true);
    if (records.size() < 2)
        records.push_back(emptyRecord(fieldsKept));
    records[0] = emptyRecord(fieldsKept);
    imported.records = std::move(records);
    imported.currentRecord = 1;
    imported.query = QueryState{};
    imported.changed = true;
    doc = std::move(imported);

    if (valuesPerRecord > kMaxFields)
        outcome.notes.push_back(importMessage(
            "The first line holds " + std::to_string(valuesPerRecord) +
            " values, but a document has at most 50 fields: the values after the 50th of every "
            "record were left out."));
    if (recordsLeftOut)
        outcome.notes.push_back(importMessage(
            "The file holds more than 32767 records: only the first 32767 were imported."));
    outcome.status = ImportStatus::Imported;
    outcome.message = importMessage("Operation complete.");
    return outcome;
}

ImportOutcome failure(std::vector<Message> notes = {})
{
    ImportOutcome outcome;
    outcome.status = ImportStatus::Failed;
    outcome.message = importMessage("Dorvane had a problem with the import.  Check to make sure "
                                    "the ASCII file is in the proper format.");
    outcome.notes = std::move(notes);
    return outcome;
}

ImportOutcome notFound(std::string_view filePath)
{
    ImportOutcome outcome;
    outcome.status = ImportStatus::NotFound;
    outcome.message = importMessage("File not found. " + toUpperCp1252(filePath));
    return outcome;
}

} // namespace

std::string importReadyText(std::string_view filePath)
{
    return "Ready To Import " + toUpperCp1252(filePath);
}

std::string convertingRecordText(int record)
{
    return "Converting Record:" + integerToText(record);
}

ImportOutcome importAsciiBytes(Document &doc, std::string_view bytes, std::string_view filePath,
                               const ImportProgress &progress)
{
    if (bytes.empty())
        return notFound(filePath);
    try {
        PreparedText prepared = prepareText(bytes);
        return importPrepared(doc, prepared, filePath, progress);
    } catch (const std::bad_alloc &) {
        return failure();
    } catch (const std::length_error &) {
        return failure();
    }
}

ImportOutcome importAsciiFile(Document &doc, const std::string &filePath,
                              const ImportProgress &progress, std::string_view messagePath)
{
    const std::string_view named = messagePath.empty() ? std::string_view(filePath) : messagePath;
    const std::optional<std::string> resolved = resolveCaseInsensitive(filePath);
    if (!resolved)
        return notFound(named);
    std::error_code ec;
    if (std::filesystem::is_regular_file(*resolved, ec) &&
        std::filesystem::file_size(*resolved, ec) == 0 && !ec) {
        std::filesystem::remove(*resolved, ec);
        return notFound(named);
    }
    const std::optional<std::string> bytes = readFileBytes(*resolved);
    if (!bytes)
        return failure();
    return importAsciiBytes(doc, *bytes, named, progress);
}

} // namespace dorvane
