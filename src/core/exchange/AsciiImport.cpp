#include "exchange/AsciiImport.h"

#include "common/Charset.h"
#include "fields/AddField.h"
#include "files/FileSystem.h"
#include "formats/NumberText.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <optional>

namespace dorvane {
namespace {

constexpr std::string_view kTitle = "Import ASCII File";
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kTypeCheckBytes = 30;
constexpr char kDosEndOfFile = '\x1A';
// A file bigger than this is read a block at a time, so that the import holds about one block
// beside the records it makes.
constexpr std::size_t kImportBlockBytes = std::size_t{4} << 20;

Message importMessage(std::string text)
{
    return notice(std::move(text), std::string(kTitle));
}

// An import message with names or numbers in it, looked up by its key.
Message keyedImportMessage(std::string key, std::vector<std::string> args)
{
    return keyedNotice(std::move(key), std::move(args), std::string(kTitle));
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

// UTF-16 text (after its byte order mark) as UTF-8. A lone surrogate or a last odd byte
// becomes U+FFFD, which has no Windows-1252 form and is reported with the others.
std::string utf16ToUtf8(std::string_view bytes, bool bigEndian)
{
    constexpr char32_t kReplacement = 0xFFFD;
    const auto unit = [&](std::size_t i) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<char32_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
    };
    std::string out;
    out.reserve(bytes.size() / 2 + bytes.size() / 8);
    std::size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        const char32_t u = unit(i);
        if (u >= 0xD800 && u <= 0xDBFF && i + 3 < bytes.size()) {
            const char32_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                appendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                i += 2;
                continue;
            }
        }
        appendUtf8(out, u >= 0xD800 && u <= 0xDFFF ? kReplacement : u);
    }
    if (i < bytes.size())
        appendUtf8(out, kReplacement);
    return out;
}

// The file's encoding, from its byte order mark or its bytes.
enum class Encoding { Ascii, Windows1252, Utf8, Utf16LittleEndian, Utf16BigEndian, Mixed };

Encoding detectEncoding(std::string_view &bytes)
{
    if (bytes.starts_with(kUtf8ByteOrderMark)) {
        bytes.remove_prefix(kUtf8ByteOrderMark.size());
        return Encoding::Utf8;
    }
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        const bool bigEndian = bytes[0] == '\xFE';
        bytes.remove_prefix(2);
        return bigEndian ? Encoding::Utf16BigEndian : Encoding::Utf16LittleEndian;
    }
    if (isAscii(bytes))
        return Encoding::Ascii;
    if (isNonAsciiUtf8(bytes))
        return Encoding::Utf8;
    // Not UTF-8 as a whole: when some of it still reads as UTF-8 characters (a converted
    // decoding is shorter than the bytes), the file mixes both.
    // The stand-ins of the reserved letters take two bytes, as their UTF-8 does, so they are
    // counted as the one letter each.
    return unescapeLetters(utf8ToCp1252(bytes).text).size() < bytes.size() ? Encoding::Mixed
                                                                           : Encoding::Windows1252;
}

void noteUnmappable(PreparedText &prepared, std::string_view encodingName, std::size_t unmappable)
{
    if (unmappable > 0)
        prepared.notes.push_back(keyedImportMessage(
            "The file is %1 text: %2 character(s) without a Windows-1252 form were imported as "
            "\"?\".",
            {std::string(encodingName), std::to_string(unmappable)}));
}

PreparedText prepareText(std::string_view bytes)
{
    PreparedText prepared;
    // Files written by other programs today are UTF-8 (some UTF-16); this program's own are
    // Windows-1252.
    const Encoding encoding = detectEncoding(bytes);
    switch (encoding) {
    case Encoding::Ascii: prepared.original = bytes; return prepared;
    case Encoding::Utf8: {
        Cp1252Conversion converted = utf8ToCp1252(bytes);
        prepared.converted = std::move(converted.text);
        noteUnmappable(prepared, "UTF-8", converted.unmappable);
        break;
    }
    case Encoding::Utf16LittleEndian:
    case Encoding::Utf16BigEndian: {
        Cp1252Conversion converted =
            utf8ToCp1252(utf16ToUtf8(bytes, encoding == Encoding::Utf16BigEndian));
        prepared.converted = std::move(converted.text);
        noteUnmappable(prepared, "UTF-16", converted.unmappable);
        break;
    }
    case Encoding::Mixed:
        prepared.notes.push_back(
            importMessage("The file mixes UTF-8 and Windows-1252 text. It was read as "
                          "Windows-1252: its UTF-8 characters show as two or three other "
                          "characters each."));
        prepared.converted.assign(bytes);
        break;
    case Encoding::Windows1252: prepared.converted.assign(bytes); break;
    }
    // The letters whose codes the document reserves (ð, ñ, ö, ÷) are kept as their stand-ins.
    prepared.converted = escapeLetters(prepared.converted);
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

    /// Reads text from pos; when final is false more text follows the text given, so a scan
    /// for blanks that reaches its end is marked as cut short.
    explicit ValueReader(std::string_view text, std::size_t pos = 0, bool final = true)
        : m_text(text)
        , m_pos(pos)
        , m_final(final)
    {
    }

    /// True when what was read so far may read otherwise with the text that follows: a
    /// value, a line break or a run of blanks reached the end of a text that is not final.
    bool cutShort() const { return !m_final && (m_pos >= m_text.size() || m_blankScanCut); }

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
        if (m_nextSolid >= m_text.size() && !m_final)
            m_blankScanCut = true;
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
            p = readQuoted(p + 1, end, out);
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

    std::size_t position() const { return m_pos; }

private:
    // A quoted value from just after its opening quote: up to the next lone double quote, two
    // double quotes standing for one. Returns the place after the closing quote.
    static const char *readQuoted(const char *p, const char *end, std::string *out)
    {
        for (;;) {
            const char *close = findQuote(p, end);
            if (!close) {
                append(out, p, end);
                return end;
            }
            append(out, p, close);
            if (close + 1 == end || close[1] != '"')
                return close + 1;
            append(out, close, close + 1);
            p = close + 2;
        }
    }

    // The next double quote, or null. Most values are short: their first bytes are looked at
    // one by one, and only a longer value is left to memchr.
    static const char *findQuote(const char *p, const char *end)
    {
        const char *const shortEnd = end - p > 24 ? p + 24 : end;
        for (; p != shortEnd; ++p)
            if (*p == '"')
                return p;
        if (p == end)
            return nullptr;
        return static_cast<const char *>(std::memchr(p, '"', static_cast<std::size_t>(end - p)));
    }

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
    bool m_final = true;
    bool m_blankScanCut = false;
    std::size_t m_nextSolid = std::string_view::npos;
};

// True when the first line is one double-quoted value and nothing else: the export of a single
// field.
bool firstLineIsOneQuotedValue(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos || text[first] != '"')
        return false;
    std::size_t pos = first + 1;
    for (;;) {
        pos = text.find('"', pos);
        if (pos == std::string_view::npos)
            return false;
        if (pos + 1 < text.size() && text[pos + 1] == '"') {
            pos += 2;
            continue;
        }
        break;
    }
    const std::size_t after = text.find_first_not_of(" \t", pos + 1);
    return after == std::string_view::npos || text[after] == '\r' || text[after] == '\n';
}

// A comma-delimited file: a comma in its first 30 bytes, a comma outside quotes anywhere in its
// first line (an export whose first value is long), or a first line of one quoted value.
bool isCommaDelimited(std::string_view text, int firstLineValues)
{
    return text.substr(0, kTypeCheckBytes).find(',') != std::string_view::npos ||
           firstLineValues > 1 || firstLineIsOneQuotedValue(text);
}

// The line number of a place in the text, counting CR LF, LF and a lone CR as one break each.
std::size_t lineNumberAt(std::string_view text, std::size_t pos)
{
    // Each break found by memchr: this runs over every block a big import lets go.
    const char *const begin = text.data();
    const char *const stop = begin + std::min(pos, text.size());
    const char *const end = begin + text.size();
    std::size_t line = 1;
    for (const char *p = begin;
         (p = static_cast<const char *>(std::memchr(p, '\n', static_cast<std::size_t>(stop - p))));
         ++p)
        ++line;
    for (const char *p = begin;
         (p = static_cast<const char *>(std::memchr(p, '\r', static_cast<std::size_t>(stop - p))));
         ++p) {
        if (p + 1 == end || p[1] != '\n')
            ++line;
    }
    return line;
}

// Counts the lines that hold more or fewer values than the first, and where the first is.
class LineValueCheck
{
public:
    LineValueCheck(std::string_view text, int expected)
        : m_text(text)
        , m_expected(expected)
    {
    }

    // The text before dropped is let go (call setText with what is left and follows). The
    // line breaks let go are counted for the line number of the first differing line.
    void letGo(std::size_t dropped)
    {
        if (m_differing == 0)
            m_linesBefore += lineNumberAt(m_text, dropped) - 1;
        if (m_lineStart < dropped) {
            m_droppedLineBlank = m_droppedLineBlank && isBlankLine(dropped);
            m_lineStart = 0;
        } else {
            m_lineStart -= dropped;
        }
        m_text = {};
    }

    // The text now read, after letGo.
    void setText(std::string_view text) { m_text = text; }

    // One value was read and the reader stands after what ended it, which tells whether the
    // line ended too. A blank last line is no line of values.
    void valueRead(ValueReader::Ending ending, ValueReader &reader)
    {
        ++m_values;
        if (ending == ValueReader::Ending::Comma)
            return;
        if (m_values != m_expected && !(isBlankLine(reader.position()) && reader.onlyBlankLeft())) {
            if (m_differing == 0)
                m_firstLine = m_linesBefore + lineNumberAt(m_text, m_lineStart);
            ++m_differing;
        }
        m_values = 0;
        m_lineStart = reader.position();
        m_droppedLineBlank = true;
    }

    std::optional<Message> note() const
    {
        if (m_differing == 0)
            return std::nullopt;
        return keyedImportMessage(
            "%1 line(s) hold more or fewer values than the first line (%2), the first of them "
            "line %3. The values were read in order, so from there on records may hold values in "
            "other fields.",
            {std::to_string(m_differing), std::to_string(m_expected), std::to_string(m_firstLine)});
    }

private:
    bool isBlankLine(std::size_t end) const
    {
        if (!m_droppedLineBlank)
            return false;
        for (std::size_t i = m_lineStart; i < end && i < m_text.size(); ++i)
            if (!isBlank(m_text[i]))
                return false;
        return true;
    }

    std::string_view m_text;
    int m_expected = 0;
    int m_values = 0;
    std::size_t m_lineStart = 0;
    bool m_droppedLineBlank = true; ///< the part of the line already let go is blank
    std::size_t m_linesBefore = 0;  ///< line breaks in the text let go
    std::size_t m_firstLine = 0;
    std::size_t m_differing = 0;
};

// Holds the text of imported records one after the other in blocks that the records view, as
// records read from a document file view the blocks the file was read into: a record costs its
// bytes and no allocation of its own.
class RecordBlocks
{
public:
    void append(RecordList &records, std::string_view text)
    {
        if (!m_block || m_block->capacity() - m_block->size() < text.size()) {
            // Blocks grow with the import, so that a small one keeps little spare room.
            m_blockBytes = std::min(m_blockBytes * 2, kMostBlockBytes);
            m_block = std::make_shared<std::string>();
            m_block->reserve(std::max(m_blockBytes, text.size()));
        }
        const std::size_t at = m_block->size();
        // Within the capacity reserved: the texts already viewed never move.
        m_block->append(text);
        records.pushView(m_block, std::string_view(m_block->data() + at, text.size()));
    }

private:
    static constexpr std::size_t kMostBlockBytes = std::size_t{4} << 20;
    std::shared_ptr<std::string> m_block;
    std::size_t m_blockBytes = 32 * 1024;
};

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

ImportOutcome wrongType(std::string_view filePath)
{
    ImportOutcome outcome;
    outcome.status = ImportStatus::WrongType;
    outcome.message =
        keyedImportMessage("Import file is of incorrect type. %1", {toUpperCp1252(filePath)});
    return outcome;
}

// How much of the start of a file tells 8-bit text from UTF-16 without a byte order mark or
// from a binary file: neither has NUL bytes there.
constexpr std::size_t kTextCheckBytes = 8192;

bool isEightBitText(std::string_view bytes)
{
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"))
        return true; // UTF-16 that says so
    return bytes.substr(0, kTextCheckBytes).find('\0') == std::string_view::npos;
}

// The text an import reads: all of it at once, or a window onto a file read block by block
// that holds only what is not yet made into records. Blocks are read while they are plain
// ASCII, which needs no conversion.
class ImportText
{
public:
    explicit ImportText(std::string_view whole)
        : m_view(whole)
    {
    }

    ImportText(BlockReader &file, std::string firstBlock, std::size_t blockBytes, bool end)
        : m_file(&file)
        , m_buffer(std::move(firstBlock))
        , m_blockBytes(blockBytes)
        , m_end(end)
    {
    }

    std::string_view text() const { return m_file ? std::string_view(m_buffer) : m_view; }

    /// True when the text reaches the end of the file.
    bool final() const { return !m_file || m_end; }

    /// What became of a request for more text.
    enum class More { Read, NotAscii, Failed };

    /// Lets go of the text before keep and appends the next block of the file.
    More more(std::size_t keep)
    {
        m_buffer.erase(0, keep);
        const std::size_t before = m_buffer.size();
        if (!m_file->append(m_buffer, m_blockBytes, m_end))
            return More::Failed;
        return isAscii(std::string_view(m_buffer).substr(before)) ? More::Read : More::NotAscii;
    }

    /// About how many records the file holds: its lines, or for a file read in blocks, the
    /// lines of the first block in the proportion of its size to the file's.
    int estimatedRecordCount() const
    {
        const int lines = estimatedRecords(text());
        if (final() || text().empty())
            return lines;
        const double scaled = static_cast<double>(lines) * static_cast<double>(m_file->size()) /
                              static_cast<double>(text().size());
        return static_cast<int>(std::min(scaled, static_cast<double>(kMaxRecords)));
    }

private:
    std::string_view m_view;
    BlockReader *m_file = nullptr;
    std::string m_buffer;
    std::size_t m_blockBytes = 0;
    bool m_end = true;
};

// How the reading of a file in blocks ended when it could not go on.
enum class BlockStop { None, NotAscii, Failed };

// N: the values of the first record line, that is 1 + its commas outside quoted values, with
// as many blocks read as the first line takes.
int firstLineValueCount(ImportText &input, BlockStop &stop)
{
    for (;;) {
        ValueReader reader(input.text(), 0, input.final());
        ValueReader::Ending ending = ValueReader::Ending::Comma;
        int count = 0;
        while (ending == ValueReader::Ending::Comma) {
            ending = reader.read(nullptr);
            ++count;
        }
        if (!reader.cutShort())
            return count;
        if (const auto more = input.more(0); more != ImportText::More::Read) {
            stop = more == ImportText::More::NotAscii ? BlockStop::NotAscii : BlockStop::Failed;
            return count;
        }
    }
}

ImportOutcome importPrepared(Document &doc, ImportText &input, std::vector<Message> notes,
                             std::string_view filePath, const ImportProgress &progress,
                             BlockStop &stop)
{
    ImportOutcome outcome;
    outcome.notes = std::move(notes);
    const int valuesPerRecord = firstLineValueCount(input, stop);
    if (stop != BlockStop::None)
        return outcome;
    if (!isCommaDelimited(input.text(), valuesPerRecord))
        return wrongType(filePath);

    const int fieldsKept = std::min(valuesPerRecord, kMaxFields);
    const int estimate = input.estimatedRecordCount();

    RecordList records;
    records.resize(1);
    records.reserve(static_cast<std::size_t>(estimate) + 1);
    RecordBlocks blocks;
    ValueReader reader(input.text(), 0, input.final());
    LineValueCheck lines(input.text(), valuesPerRecord);
    bool recordsLeftOut = false;
    std::string record;
    for (;;) {
        // A record read from a window that ends before the file does is read again once the
        // next block is there, from its start; what came before it is let go.
        const std::size_t recordStart = reader.position();
        const LineValueCheck linesBefore = lines;
        const bool blankLeft = reader.onlyBlankLeft();
        bool whole = !reader.cutShort();
        if (whole && blankLeft)
            break;
        const int count = static_cast<int>(records.size()) - 1;
        if (whole && count == kMaxRecords) {
            recordsLeftOut = true;
            break;
        }
        int values = 0;
        if (whole) {
            if (progress.recordRead)
                progress.recordRead(count + 1, std::max(estimate, count + 1));
            record.clear();
            for (int k = 1; k <= valuesPerRecord && !reader.atEnd(); ++k) {
                const bool kept = k <= fieldsKept;
                const auto ending = reader.read(kept ? &record : nullptr);
                lines.valueRead(ending, reader);
                if (kept) {
                    record += FIELD_SEP;
                    ++values;
                }
                if (ending == ValueReader::Ending::EndOfText)
                    break;
            }
            whole = !reader.cutShort();
        }
        if (!whole) {
            lines = linesBefore;
            lines.letGo(recordStart);
            if (const auto more = input.more(recordStart); more != ImportText::More::Read) {
                stop = more == ImportText::More::NotAscii ? BlockStop::NotAscii : BlockStop::Failed;
                return outcome;
            }
            lines.setText(input.text());
            reader = ValueReader(input.text(), 0, input.final());
            continue;
        }
        // A last record that ends early is completed with empty values.
        record.append(static_cast<std::size_t>(fieldsKept - values), FIELD_SEP);
        // Copied out of the reused buffer, each record takes only the memory it needs.
        blocks.append(records, record);
    }

    if (progress.creatingFields)
        progress.creatingFields();
    Document imported = doc;
    imported.fields.clear();
    for (int k = 1; k <= fieldsKept; ++k)
        addField(imported, 0, importedFieldPlacement(imported, k), true);
    if (records.size() < 2)
        records.push_back(emptyRecord(fieldsKept));
    records.set(0, emptyRecord(fieldsKept));
    imported.records = std::move(records);
    imported.currentRecord = 1;
    imported.query = QueryState{};
    imported.changed = true;
    doc = std::move(imported);

    if (valuesPerRecord > kMaxFields)
        outcome.notes.push_back(keyedImportMessage(
            "The first line holds %1 values, but a document has at most 50 fields: the values "
            "after the 50th of every record were left out.",
            {std::to_string(valuesPerRecord)}));
    if (const std::optional<Message> differing = lines.note())
        outcome.notes.push_back(*differing);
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
    outcome.message = keyedImportMessage("File not found. %1", {toUpperCp1252(filePath)});
    return outcome;
}

} // namespace

// The fields stand in a column down the page, one line apart, and continue in the next column
// when the page is full, so that every prompt can be seen.
FieldPlacement importedFieldPlacement(const Document &doc, int k)
{
    constexpr float kPageHeight = 10.5f;
    constexpr float kMargin = 0.05f;
    constexpr float kLineGap = 0.08f;
    constexpr float kColumnGap = 0.25f;
    const FieldPlacement base;
    const FieldBox &box = doc.fieldBoxes[0];
    const float step = box.height + kLineGap;
    const int rows =
        std::max(1, static_cast<int>((kPageHeight - 2 * kMargin - box.height) / step) + 1);
    const int column = (k - 1) / rows;
    const int row = (k - 1) % rows;
    FieldPlacement placement = base;
    placement.visibleTop = static_cast<float>(row) * step;
    placement.visibleLeft =
        static_cast<float>(column) * (base.promptWidth + 0.07f + box.width + kColumnGap);
    return placement;
}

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
    if (!isEightBitText(bytes))
        return wrongType(filePath);
    try {
        PreparedText prepared = prepareText(bytes);
        ImportText input(prepared.text());
        BlockStop stop = BlockStop::None;
        return importPrepared(doc, input, std::move(prepared.notes), filePath, progress, stop);
    } catch (const std::bad_alloc &) {
        return failure();
    } catch (const std::length_error &) {
        return failure();
    }
}

ImportOutcome importAsciiFile(Document &doc, const std::string &filePath,
                              const ImportProgress &progress, std::string_view messagePath)
{
    return importAsciiFileInBlocks(doc, filePath, kImportBlockBytes, progress, messagePath);
}

ImportOutcome importAsciiFileInBlocks(Document &doc, const std::string &filePath,
                                      std::size_t blockBytes, const ImportProgress &progress,
                                      std::string_view messagePath)
{
    const std::string_view named = messagePath.empty() ? std::string_view(filePath) : messagePath;
    const std::optional<std::string> resolved = resolveCaseInsensitive(filePath);
    if (!resolved)
        return notFound(named);
    if (std::int64_t size = -1; isOrdinaryFile(*resolved, size) && size == 0) {
        sys::unlink(*resolved);
        return notFound(named);
    }
    try {
        BlockReader file;
        if (!file.open(*resolved))
            return failure();
        // A file that fits in one block is read whole; so is one that is not plain ASCII,
        // whose encoding is told by all of its bytes.
        std::string bytes;
        bool end = false;
        // The first read takes in at least the start that tells text from a binary file.
        const std::size_t first = std::min<std::size_t>(std::max(blockBytes, kTextCheckBytes),
                                                        static_cast<std::size_t>(file.size()) + 1);
        if (!file.append(bytes, first, end))
            return failure();
        if (!isEightBitText(bytes))
            return wrongType(named);
        if (!end && isAscii(bytes)) {
            ImportText input(file, std::move(bytes), blockBytes, end);
            BlockStop stop = BlockStop::None;
            ImportOutcome outcome = importPrepared(doc, input, {}, named, progress, stop);
            if (stop == BlockStop::None)
                return outcome;
            if (stop == BlockStop::Failed)
                return failure();
            bytes.clear();
            end = false;
        }
        if (!end) {
            std::optional<std::string> whole = readFileBytes(*resolved);
            if (!whole)
                return failure();
            bytes = std::move(*whole);
        }
        return importAsciiBytes(doc, bytes, named, progress);
    } catch (const std::bad_alloc &) {
        return failure();
    } catch (const std::length_error &) {
        return failure();
    }
}

} // namespace dorvane
