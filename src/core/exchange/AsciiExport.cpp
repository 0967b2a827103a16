#include "exchange/AsciiExport.h"

#include "common/Charset.h"
#include "document/DocumentFlows.h"
#include "files/FileSystem.h"
#include "output/NoteReferences.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace dorvane {
namespace {

constexpr std::string_view kCrLf = "\r\n";
} // namespace

// The extension is added without looking at the path, so "A.TXT" becomes "A.TXT.TXT".
std::string asciiFilePath(std::string_view chosenPath)
{
    return std::string(chosenPath) + ".TXT";
}

std::vector<int> exportedRecords(const Document &doc)
{
    std::vector<int> records;
    if (doc.query.applied && doc.query.saveQueryRecordsOnly) {
        // Match-list entries outside 1..R cannot come from a query; skip them rather than read
        // past the records.
        for (int m = 1; m <= doc.query.matchCount(); ++m) {
            // Matches are read from index 1, and their order and any duplicates carry over into
            // the export.
            const int r = doc.query.matches[static_cast<std::size_t>(m)];
            if (r >= 1 && r <= recordCount(doc))
                records.push_back(r);
        }
        // An applied query without matches gives an empty list here; it does not fall back to all
        // records.
        return records;
    }
    records.reserve(static_cast<std::size_t>(recordCount(doc)));
    for (int r = 1; r <= recordCount(doc); ++r)
        records.push_back(r);
    return records;
}

namespace {

// One value written per matching field: the field's number and whether a comma follows.
struct ExportColumn
{
    // Counted from 1; appendLine subtracts 1 to index the values.
    int field = 0;
    bool comma = false;
};

// Matching the export fields to the fields once keeps the per-record work to copying values.
std::vector<ExportColumn> exportColumns(const Document &doc,
                                        const std::vector<std::string> &exportFields)
{
    std::vector<ExportColumn> columns;
    for (std::size_t j = 0; j < exportFields.size(); ++j) {
        // The search goes on after a match, so fields sharing a name each get a column, in field
        // order. A name that matches nothing adds no column.
        for (int i = 1; i <= fieldCount(doc); ++i) {
            if (trimSpaces(field(doc, i).name) == exportFields[j])
                columns.push_back({i, j + 1 != exportFields.size()});
        }
    }
    return columns;
}

// A double quote inside a value is written twice, as spreadsheets write and read it, so that
// the import reads the value back whole. Eight bytes are copied at a time until a block holds a
// double quote; to has room for twice the value.
char *copyQuotedText(char *to, std::string_view value)
{
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
    constexpr std::uint64_t kQuotes = kOnes * static_cast<unsigned char>('"');
    std::size_t i = 0;
    for (; i + 8 <= value.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, value.data() + i, 8);
        const std::uint64_t x = word ^ kQuotes;
        if ((~(((x & kLow7) + kLow7) | x | kLow7)) != 0)
            break;
        std::memcpy(to, &word, 8);
        to += 8;
    }
    for (; i < value.size(); ++i) {
        *to++ = value[i];
        if (value[i] == '"')
            *to++ = '"';
    }
    return to;
}

void appendLine(std::string &out, std::string_view record, const std::vector<ExportColumn> &columns,
                std::vector<std::string_view> &values)
{
    // Values are short: a plain scan beats a library search call per value.
    // The separators are found eight bytes at a time, each block's lowest one first.
    values.clear();
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
    constexpr std::uint64_t kSeparators = kOnes * static_cast<unsigned char>(FIELD_SEP);
    const char *const data = record.data();
    std::size_t begin = 0;
    std::size_t i = 0;
    for (; i + 8 <= record.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, data + i, 8);
        const std::uint64_t x = word ^ kSeparators;
        std::uint64_t found = ~(((x & kLow7) + kLow7) | x | kLow7);
        while (found != 0) {
            const std::size_t at = i + static_cast<std::size_t>(std::countr_zero(found)) / 8;
            values.emplace_back(data + begin, at - begin);
            begin = at + 1;
            found &= found - 1;
        }
    }
    for (; i < record.size(); ++i) {
        if (data[i] == FIELD_SEP) {
            values.emplace_back(data + begin, i - begin);
            begin = i + 1;
        }
    }
    // The line is written straight into the buffer, which is grown once to hold the longest it
    // can be (every byte a doubled quote), not checked for every byte appended.
    std::size_t longest = kCrLf.size();
    for (const ExportColumn &column : columns) {
        longest += 3;
        if (static_cast<std::size_t>(column.field) <= values.size())
            longest += 2 * values[static_cast<std::size_t>(column.field - 1)].size();
    }
    const std::size_t start = out.size();
    if (out.capacity() < start + longest)
        out.reserve(std::max(2 * out.capacity(), start + longest));
    out.resize(start + longest);
    char *to = out.data() + start;
    for (const ExportColumn &column : columns) {
        *to++ = '"';
        if (static_cast<std::size_t>(column.field) <= values.size())
            to = copyQuotedText(to, values[static_cast<std::size_t>(column.field - 1)]);
        *to++ = '"';
        if (column.comma)
            *to++ = ',';
    }
    to = std::copy(kCrLf.begin(), kCrLf.end(), to);
    out.resize(static_cast<std::size_t>(to - out.data()));
}

} // namespace

// The record number is not checked, so it must be a valid index into the records. Columns are
// matched anew on each call, which is why commaDelimitedBytes does not go through here.
std::string commaDelimitedLine(const Document &doc, int r,
                               const std::vector<std::string> &exportFields)
{
    std::string line;
    std::vector<std::string_view> values;
    appendLine(line, doc.records[static_cast<std::size_t>(r)], exportColumns(doc, exportFields),
               values);
    return line;
}

namespace {

// A written file is handed on in pieces of about this size.
constexpr std::size_t kPieceBytes = 1 << 20;

// Hands a full piece of the file to put and begins the next; false once a write has failed.
bool passOnFullPiece(std::string &bytes, const BytePut *put)
{
    if (!put || bytes.size() < kPieceBytes)
        return true;
    if (!(*put)(bytes))
        return false;
    bytes.clear();
    return true;
}

// Appends the lines of the records to bytes; with put, hands bytes on whenever a piece is
// ready (and what is left at the end), stopping when put fails.
void writeCommaDelimited(const Document &doc, const std::vector<std::string> &exportFields,
                         const ProgressCallback &progress, std::string &bytes, const BytePut *put)
{
    const std::vector<int> records = exportedRecords(doc);
    const std::vector<ExportColumn> columns = exportColumns(doc, exportFields);
    const int total = static_cast<int>(records.size());
    if (put) {
        bytes.reserve(kPieceBytes + 64 * 1024);
    } else {
        std::size_t estimate = 0;
        for (const int r : records)
            estimate += doc.records[static_cast<std::size_t>(r)].size() + 3 * columns.size() + 2;
        bytes.reserve(estimate);
    }
    std::vector<std::string_view> values;
    for (int k = 1; k <= total; ++k) {
        appendLine(bytes,
                   doc.records[static_cast<std::size_t>(records[static_cast<std::size_t>(k - 1)])],
                   columns, values);
        if (progress && (k == 1 || k % 5 == 0))
            progress(k, total);
        if (!passOnFullPiece(bytes, put))
            return;
    }
    if (put && !bytes.empty())
        (*put)(bytes);
}

} // namespace

std::string commaDelimitedBytes(const Document &doc, const std::vector<std::string> &exportFields,
                                const ProgressCallback &progress)
{
    std::string bytes;
    writeCommaDelimited(doc, exportFields, progress, bytes, nullptr);
    return bytes;
}

int labelLineCount(std::string_view labelTemplate)
{
    int count = 0;
    // Text after the last break does not count: "A", CR LF, "B" gives 1.
    for (std::size_t pos = labelTemplate.find(kCrLf); pos != std::string_view::npos;
         pos = labelTemplate.find(kCrLf, pos + kCrLf.size()))
        ++count;
    return count;
}

namespace {

std::string labelBlockOfLines(const Document &doc, int r, std::string_view labelTemplate, int lines)
{
    // References are filled before the split, so a line left empty by its values is dropped below,
    // while one holding only spaces stays.
    const std::string filled = fillFieldReferences(doc, r, labelTemplate);
    const std::string_view text = filled;
    std::string block;
    int written = 0;
    // Only parts ended by a line break are lines; the text after the last one is not written.
    std::size_t start = 0;
    for (std::size_t end = text.find(kCrLf); end != std::string_view::npos;
         end = text.find(kCrLf, start)) {
        const std::string_view line = text.substr(start, end - start);
        start = end + kCrLf.size();
        if (line.empty())
            continue;
        block += line;
        block += "\r\r\n";
        ++written;
    }
    // Padding makes up for dropped lines at the end of the block: a template of 3 lines with one
    // empty gives two text lines and one bare CR LF. When at least that many lines were written,
    // nothing is added.
    for (int k = written; k < lines; ++k)
        block += kCrLf;
    return block;
}

} // namespace

std::string labelBlock(const Document &doc, int r, std::string_view labelTemplate)
{
    return labelBlockOfLines(doc, r, labelTemplate, labelLineCount(labelTemplate));
}

namespace {

void writeLabelStyle(const Document &doc, std::string_view labelTemplate, std::string &bytes,
                     const BytePut *put)
{
    const int lines = labelLineCount(labelTemplate);
    for (const int r : exportedRecords(doc)) {
        bytes += labelBlockOfLines(doc, r, labelTemplate, lines);
        if (!passOnFullPiece(bytes, put))
            return;
    }
    if (put && !bytes.empty())
        (*put)(bytes);
}

} // namespace

std::string labelStyleBytes(const Document &doc, std::string_view labelTemplate)
{
    std::string bytes;
    writeLabelStyle(doc, labelTemplate, bytes, nullptr);
    return bytes;
}

std::optional<Message> exportOverwriteQuestion(std::string_view chosenPath)
{
    if (!existsAndNotEmpty(asciiFilePath(chosenPath)))
        return std::nullopt;
    return keyedQuestion("%1 already exists.  Overwrite it?", {toUpperCp1252(chosenPath)},
                         MessageButtons::OkCancel, 2, "File Exists");
}

std::string labelTemplateText(std::string_view typed)
{
    std::string text;
    text.reserve(typed.size() + typed.size() / 16);
    for (std::size_t i = 0; i < typed.size(); ++i) {
        const char c = typed[i];
        // CR LF is taken as one break, so text already in template form comes through unchanged.
        if (c == '\r') {
            if (i + 1 < typed.size() && typed[i + 1] == '\n')
                ++i;
            text += kCrLf;
        } else if (c == '\n') {
            text += kCrLf;
        } else {
            text += c;
        }
    }
    return text;
}

ExportOutcome writeExport(Document &doc, const std::string &filePath, ExportStyle style,
                          const ExportSettings &settings, const ProgressCallback &progress)
{
    // The file goes to the disk in pieces as its lines are made, never whole in memory. An
    // export file is plain Windows-1252: the reserved letters are written as themselves (a
    // piece ends with a line, so no letter's stand-in is cut in two).
    const FileStatus written = writeFileAtomically(filePath, [&](const BytePut &writeOut) {
        const BytePut put = [&](std::string_view piece) {
            return writeOut(unescapeLetters(piece));
        };
        std::string piece;
        if (style == ExportStyle::CommaDelimited)
            writeCommaDelimited(doc, settings.exportFields, progress, piece, &put);
        else
            writeLabelStyle(doc, settings.labelTemplate, piece, &put);
    });
    doc.query.saveQueryRecordsOnly = false;
    ExportOutcome outcome;
    outcome.written = static_cast<bool>(written);
    if (!outcome.written)
        outcome.message = fileErrorMessage(written);
    else if (style == ExportStyle::CommaDelimited)
        outcome.message = keyedNotice("File: %1 Has Been Created.", {filePath});
    return outcome;
}

} // namespace dorvane
