#include "document/DocumentFile.h"

#include "common/Charset.h"
#include "files/DocumentLock.h"
#include "files/FileCommit.h"
#include "files/FileSystem.h"
#include "formats/NumberText.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <sys/stat.h>

namespace dorvane {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
// A data file is read in blocks of this size.
constexpr std::size_t kReadBlockBytes = std::size_t{4} << 20;

// ---- writing ----

class LineWriter
{
public:
    explicit LineWriter(std::size_t reserve) { m_bytes.reserve(reserve); }

    /// A writer that hands its lines to put whenever a piece of about kPieceBytes is ready,
    /// so that a big file is never whole in memory.
    explicit LineWriter(const BytePut &put)
        : m_put(&put)
    {
        m_bytes.reserve(kPieceBytes + 64 * 1024);
    }

    static constexpr std::size_t kPieceBytes = 1 << 20;

    /// Hands a ready piece on; false once put has failed, so the caller stops writing.
    bool handOver(bool whenReady = true)
    {
        if (!m_put || !m_ok || (whenReady && m_bytes.size() < kPieceBytes))
            return m_ok;
        m_ok = (*m_put)(m_bytes);
        m_bytes.clear();
        return m_ok;
    }

    void quoted(std::string_view text)
    {
        m_bytes += '"';
        m_bytes += text;
        m_bytes += '"';
        m_bytes += kLineEnd;
    }
    void integer(long long value) { raw(integerToText(value)); }
    void flag(bool value) { integer(value ? -1 : 0); }
    void real(float value) { raw(realToText(value)); }
    void raw(std::string_view text)
    {
        m_bytes += text;
        m_bytes += kLineEnd;
    }
    void escaped(std::string_view text)
    {
        appendEscaped(text);
        m_bytes += kLineEnd;
    }
    void quotedEscaped(std::string_view text)
    {
        m_bytes += '"';
        appendEscaped(text);
        m_bytes += '"';
        m_bytes += kLineEnd;
    }
    void font(const FontSpec &font)
    {
        quoted(font.name);
        real(font.size);
        flag(font.bold);
        flag(font.italic);
        flag(font.underline);
    }

    std::string take() { return std::move(m_bytes); }

private:
    // Copies text with every CR written as CR_ESC and every LF as LF_ESC, in whole runs.
    void appendEscaped(std::string_view text)
    {
        const std::size_t start = m_bytes.size();
        m_bytes += text;
        if (text.find('\r') == std::string_view::npos && text.find('\n') == std::string_view::npos)
            return;
        for (auto it = m_bytes.begin() + static_cast<std::ptrdiff_t>(start); it != m_bytes.end();
             ++it) {
            if (*it == '\r')
                *it = CR_ESC;
            else if (*it == '\n')
                *it = LF_ESC;
        }
    }

    std::string m_bytes;
    const BytePut *m_put = nullptr;
    bool m_ok = true;
};

std::string paddedName(std::string_view name)
{
    std::string padded(name);
    if (padded.size() < static_cast<std::size_t>(kMaxNameLength))
        padded.append(static_cast<std::size_t>(kMaxNameLength) - padded.size(), ' ');
    return padded;
}

// ---- reading ----

// A text that is written as one line of its own (a description, prompt, label, choice, name):
// besides the reserved characters it can hold no line break, or it would split its line when
// written again. A damaged file can put one there: a lone CR inside a CR LF file, or an LF
// inside a file that ends its lines with CR alone.
std::string cleanLine(std::string text)
{
    std::erase_if(text, [](char c) { return isReserved(c) || c == '\r' || c == '\n'; });
    return text;
}

// Reads the lines of a document file in order. A line that is missing at the end of the file,
// or a number line that holds no number, gives the caller's fallback: the value of a new
// document.
class LineReader
{
public:
    explicit LineReader(std::string_view bytes)
        : m_bytes(bytes)
        , m_lineEnd(lineEndOf(bytes))
    {
    }

    /// Reads the lines of bytes that records may go on viewing: block() is the buffer every
    /// line lies in.
    explicit LineReader(std::shared_ptr<std::string> bytes)
        : m_bytes(*bytes)
        , m_lineEnd(lineEndOf(*bytes))
        , m_block(std::move(bytes))
    {
    }

    /// Reads a file a block at a time, holding only the lines not yet read; a line returned
    /// lasts until the next is asked for. A file that cannot be read on ends early, with
    /// failure() telling why.
    LineReader(BlockReader &file, std::size_t blockBytes)
        : m_file(&file)
        , m_blockBytes(blockBytes)
    {
        m_final = false;
        // The kind of line break is the file's first one's: read on until it is known.
        for (;;) {
            refill();
            const std::size_t lineFeed = m_bytes.find('\n');
            const std::size_t carriageReturn = m_bytes.substr(0, lineFeed).find('\r');
            if (m_final || lineFeed != std::string_view::npos ||
                (carriageReturn != std::string_view::npos && carriageReturn + 1 < m_bytes.size()))
                break;
        }
        m_lineEnd = lineEndOf(m_bytes);
    }

    const FileStatus &failure() const { return m_failure; }

    /// The buffer the last line returned lies in; null for a reader of borrowed bytes. A block
    /// kept by someone else is never changed again by the reader.
    const std::shared_ptr<std::string> &block() const { return m_block; }

    bool atEnd()
    {
        while (m_pos >= m_bytes.size() && !m_final)
            refill();
        return m_pos >= m_bytes.size();
    }

    // The next line without its line break; nullopt past the end of the file.
    std::optional<std::string_view> next()
    {
        if (atEnd())
            return std::nullopt;
        auto end = m_bytes.find(m_lineEnd, m_pos);
        // A line is taken whole: its break, and the LF that may follow a CR, must be there.
        while (!m_final && (end == std::string_view::npos ||
                            (m_lineEnd == '\r' && end + 1 == m_bytes.size()))) {
            const std::size_t from = end == std::string_view::npos ? m_bytes.size() : end;
            const std::size_t offset = m_pos;
            refill();
            end = m_bytes.find(m_lineEnd, from - offset);
        }
        std::string_view text;
        if (end == std::string_view::npos) {
            text = m_bytes.substr(m_pos);
            m_pos = m_bytes.size();
        } else {
            text = m_bytes.substr(m_pos, end - m_pos);
            m_pos = end + 1;
        }
        if (m_lineEnd == '\n') {
            if (!text.empty() && text.back() == '\r')
                text.remove_suffix(1);
        } else if (m_pos < m_bytes.size() && m_bytes[m_pos] == '\n') {
            ++m_pos;
        }
        return text;
    }

    std::string_view line() { return next().value_or(std::string_view()); }

    void skip() { next(); }

    // Quoted text: the line without its first and last characters.
    std::string quoted(std::string_view fallback = {})
    {
        const auto text = next();
        return std::string(text ? unquote(*text) : fallback);
    }

    // Plain text: leading spaces skipped, up to the first comma.
    std::string_view plain() { return plainText(line()); }

    std::optional<double> number()
    {
        const auto text = next();
        if (!text)
            return std::nullopt;
        const std::string_view plain = plainText(*text);
        if (!startsWithNumber(plain))
            return std::nullopt;
        return textToNumber(plain);
    }

    int integer(int low, int high, int fallback)
    {
        const auto value = number();
        return value ? clampInt(*value, low, high) : fallback;
    }

    bool flag(bool fallback)
    {
        const auto value = number();
        return value ? *value != 0.0 : fallback;
    }

    float real(float fallback)
    {
        const auto value = number();
        if (!value || !std::isfinite(*value) || std::fabs(*value) > 1.0e6)
            return fallback;
        return static_cast<float>(*value);
    }

    Colour colour(Colour fallback)
    {
        const auto value = number();
        if (!value || *value < 0 || *value > 0xFFFFFF)
            return fallback;
        return static_cast<Colour>(std::round(*value));
    }

    FontSpec font(const FontSpec &fallback)
    {
        FontSpec font;
        font.name = cleanLine(quoted(fallback.name));
        font.size = real(fallback.size);
        if (!(font.size > 0.0f && font.size <= 1000.0f))
            font.size = fallback.size;
        font.bold = flag(fallback.bold);
        font.italic = flag(fallback.italic);
        font.underline = flag(fallback.underline);
        if (font.name.empty())
            font.name = fallback.name;
        return font;
    }

    static std::string_view unquote(std::string_view text)
    {
        if (text.size() < 2)
            return {};
        return text.substr(1, text.size() - 2);
    }

    static std::string_view plainText(std::string_view text)
    {
        const auto first = text.find_first_not_of(' ');
        if (first == std::string_view::npos)
            return {};
        text.remove_prefix(first);
        const auto comma = text.find(',');
        return comma == std::string_view::npos ? text : text.substr(0, comma);
    }

    static bool startsWithNumber(std::string_view text)
    {
        std::size_t pos = 0;
        if (pos < text.size() && (text[pos] == '-' || text[pos] == '+'))
            ++pos;
        if (pos < text.size() && text[pos] == '.')
            ++pos;
        return pos < text.size() && text[pos] >= '0' && text[pos] <= '9';
    }

    static int clampInt(double value, int low, int high)
    {
        if (std::isnan(value))
            return low;
        const double rounded = std::round(value);
        if (rounded < low)
            return low;
        if (rounded > high)
            return high;
        return static_cast<int>(rounded);
    }

private:
    // The byte that ends lines: LF for CR LF and LF files, CR for files whose first line ends
    // with a lone CR (a text file saved with CR line ends). The file's own lines never hold a CR
    // or LF of their own, as line breaks inside values are escaped.
    static char lineEndOf(std::string_view bytes)
    {
        const std::size_t lineFeed = bytes.find('\n');
        const std::size_t carriageReturn = bytes.substr(0, lineFeed).find('\r');
        if (carriageReturn == std::string_view::npos)
            return '\n';
        return carriageReturn + 1 == lineFeed ? '\n' : '\r';
    }

    // Lets go of the lines read and appends the next block of the file. A block that records
    // view is left as it is: the lines not yet read start a new one.
    void refill()
    {
        // No more than the file holds (and a byte to see its end), so that the records of a
        // small file do not keep a whole block; a file that grew is read on in small blocks.
        constexpr std::size_t kGrownReadBytes = 64 * 1024;
        const std::size_t left = m_file->size() > m_readBytes
                                     ? static_cast<std::size_t>(m_file->size() - m_readBytes)
                                     : 0;
        const std::size_t count = std::min(m_blockBytes, left > 0 ? left + 1 : kGrownReadBytes);
        if (!m_block || m_block.use_count() > 1) {
            auto next = std::make_shared<std::string>();
            next->reserve(m_bytes.size() - m_pos + count);
            next->append(m_bytes.substr(m_pos));
            m_block = std::move(next);
        } else {
            m_block->erase(0, m_pos);
        }
        m_pos = 0;
        bool end = false;
        const std::size_t before = m_block->size();
        if (FileStatus read = m_file->append(*m_block, count, end); !read) {
            m_failure = read;
            end = true;
        }
        m_readBytes += static_cast<long long>(m_block->size() - before);
        m_final = end;
        m_bytes = *m_block;
    }

    std::string_view m_bytes;
    char m_lineEnd = '\n';
    std::size_t m_pos = 0;
    BlockReader *m_file = nullptr;
    std::shared_ptr<std::string> m_block;
    long long m_readBytes = 0;
    std::size_t m_blockBytes = 0;
    bool m_final = true;
    FileStatus m_failure;
};

std::string unescape(std::string_view text)
{
    std::string out(text);
    for (char &c : out) {
        if (c == CR_ESC)
            c = '\r';
        else if (c == LF_ESC)
            c = '\n';
    }
    return out;
}

// Removes every reserved character; used for texts that must never hold them.
std::string clean(std::string text)
{
    dropReserved(text);
    return text;
}

// Counts FIELD_SEP eight bytes at a time: a value is a dozen bytes on average, so jumping from
// separator to separator costs a call for every few bytes.
int countSeparators(std::string_view text)
{
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
    constexpr std::uint64_t kSeparators = kOnes * static_cast<unsigned char>(FIELD_SEP);
    std::size_t count = 0;
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        const std::uint64_t x = word ^ kSeparators; // a zero byte where a separator was
        // The high bit of every byte that is zero in x, and of no other.
        const std::uint64_t zero = ~(((x & kLow7) + kLow7) | x | kLow7);
        // Their sum, gathered in the top byte (a popcount would be a library call here).
        count += static_cast<std::size_t>(((zero >> 7) * kOnes) >> 56);
    }
    for (; i < text.size(); ++i)
        count += text[i] == FIELD_SEP ? 1 : 0;
    return static_cast<int>(count);
}

// Appends a record line: CR_ESC and LF_ESC become CR and LF, and the record holds exactly n
// values whatever the line held. A line of n values stays where it was read, unescaped in
// place (the text keeps its length); only another count of values makes a text of its own.
void appendRecordLine(RecordList &records, LineReader &in, int n)
{
    const std::string_view line = in.line();
    const std::shared_ptr<std::string> &block = in.block();
    const bool escaped =
        line.find(CR_ESC) != std::string_view::npos || line.find(LF_ESC) != std::string_view::npos;
    if (block && countSeparators(line) == n) {
        if (escaped) {
            const auto from = block->begin() + (line.data() - block->data());
            const auto to = from + static_cast<std::ptrdiff_t>(line.size());
            std::replace(from, to, CR_ESC, '\r');
            std::replace(from, to, LF_ESC, '\n');
        }
        records.pushView(block, line);
        return;
    }
    std::string record(line);
    if (escaped) {
        std::replace(record.begin(), record.end(), CR_ESC, '\r');
        std::replace(record.begin(), record.end(), LF_ESC, '\n');
    }
    if (countSeparators(record) != n)
        normaliseRecord(record, n);
    records.push_back(std::move(record));
}

float sanePosition(float value, float fallback)
{
    return std::isfinite(value) && std::fabs(value) <= 1000.0f ? value : fallback;
}

using ChoiceLists = std::vector<std::vector<std::string>>;

// Reads the template file; returns the choice lists of list slots 1..L.
ChoiceLists readTemplate(Document &doc, LineReader &in)
{
    doc.description = cleanLine(in.quoted(doc.description));
    for (int i = 1; i <= kMaxFields; ++i) {
        auto &prompt = doc.prompts[static_cast<std::size_t>(i)];
        auto &box = doc.fieldBoxes[static_cast<std::size_t>(i)];
        prompt.text = cleanLine(in.quoted(prompt.text));
        prompt.font = in.font(doc.prompts[0].font);
        prompt.textColour = in.colour(prompt.textColour);
        prompt.backColour = in.colour(prompt.backColour);
        prompt.top = sanePosition(in.real(prompt.top), 0.0f);
        prompt.left = sanePosition(in.real(prompt.left), 0.0f);
        box.font = in.font(doc.fieldBoxes[0].font);
        box.textColour = in.colour(box.textColour);
        box.backColour = in.colour(box.backColour);
        box.top = sanePosition(in.real(box.top), 0.0f);
        box.left = sanePosition(in.real(box.left), 0.0f);
        box.width = sanePosition(in.real(box.width), doc.fieldBoxes[0].width);
        in.skip(); // the stored height is not used: every box has the height of element 0
        box.height = doc.fieldBoxes[0].height;
        box.tabOrder = in.integer(0, kMaxFields, i);
    }
    for (int k = 1; k <= kMaxBoxes; ++k) {
        auto &box = doc.boxes[static_cast<std::size_t>(k)];
        box.top = sanePosition(in.real(box.top), 0.0f);
        box.left = sanePosition(in.real(box.left), 0.0f);
        box.width = sanePosition(in.real(box.width), doc.boxes[0].width);
        box.height = sanePosition(in.real(box.height), doc.boxes[0].height);
        box.fill = in.integer(-1, 1, 0);
        box.fillColour = in.colour(box.fillColour);
    }
    for (int m = 1; m <= kMaxPictures; ++m) {
        auto &picture = doc.pictures[static_cast<std::size_t>(m)];
        picture.fileName = std::string(LineReader::plainText(cleanLine(std::string(in.line()))));
        picture.top = sanePosition(in.real(picture.top), 0.0f);
        picture.left = sanePosition(in.real(picture.left), 0.0f);
        picture.height = sanePosition(in.real(picture.height), doc.pictures[0].height);
        picture.width = sanePosition(in.real(picture.width), doc.pictures[0].width);
        picture.backColour = in.colour(picture.backColour);
    }
    for (int j = 1; j <= kMaxLabels; ++j) {
        auto &label = doc.labels[static_cast<std::size_t>(j)];
        label.text = cleanLine(in.quoted(label.text));
        label.font = in.font(doc.labels[0].font);
        label.textColour = in.colour(label.textColour);
        label.top = sanePosition(in.real(label.top), 0.0f);
        label.left = sanePosition(in.real(label.left), 0.0f);
        label.width = sanePosition(in.real(label.width), doc.labels[0].width);
        label.height = sanePosition(in.real(label.height), doc.labels[0].height);
    }
    in.skip(); // the field count of the data file is the one that counts
    doc.pictureCount = in.integer(0, kMaxPictures, 0);
    doc.boxCount = in.integer(0, kMaxBoxes, 0);
    doc.labelCount = in.integer(0, kMaxLabels, 0);
    doc.window.state = in.integer(0, 2, 0);
    doc.window.width = in.integer(0, 1 << 20, doc.window.width);
    doc.window.height = in.integer(0, 1 << 20, doc.window.height);
    doc.window.top = in.integer(-(1 << 20), 1 << 20, doc.window.top);
    doc.window.left = in.integer(-(1 << 20), 1 << 20, doc.window.left);

    const std::string_view grid = in.plain();
    if (const auto slash = grid.find('/'); slash != std::string_view::npos) {
        doc.snapToGrid = textToNumber(grid.substr(0, slash)) != 0.0;
        const double size = textToNumber(grid.substr(slash + 1));
        if (size > 0.0 && size <= 10.5)
            doc.gridSize = static_cast<float>(size);
    } else {
        doc.snapToGrid = textToNumber(grid) != 0.0;
    }
    doc.designLocked = in.flag(doc.designLocked);
    doc.pageColour = in.colour(doc.pageColour);
    in.skip(); // numeric slots used
    in.skip(); // note slots used
    in.skip(); // picture slots used
    const int lists = in.integer(0, poolCapacity(EditorPool::List), 0);
    // The choice lists belong to list slots 1..L; they are kept with the fields that own those
    // slots once the data file has told which fields they are.
    ChoiceLists pending;
    for (int k = 1; k <= lists && !in.atEnd(); ++k) {
        const int count = in.integer(0, 1 << 20, 0);
        std::vector<std::string> choices;
        for (int c = 0; c < count && !in.atEnd(); ++c)
            choices.push_back(cleanLine(in.quoted()));
        pending.push_back(std::move(choices));
    }
    return pending;
}

// Reads the data file; returns how many stored records lay beyond the most a document holds.
int readData(Document &doc, LineReader &in, const ChoiceLists &lists)
{
    const int stated = in.integer(0, std::numeric_limits<int>::max(), 1);
    const int records = std::min(stated, kMaxRecords);
    in.skip(); // formula count: the types say which fields are formulas
    // A damaged count outside 1..50 still says how many blocks the file holds: reading them
    // all keeps the record lines where they are, and the records keep their first 50 values.
    const int stored = in.integer(0, kMaxRecords, 1);
    const int n = std::clamp(stored, 1, kMaxFields);
    const int kept = std::min(n, stored);
    const auto skipFieldsBeyondKept = [&](int linesPerField) {
        for (long long k = 0;
             k < static_cast<long long>(stored - kept) * linesPerField && !in.atEnd(); ++k)
            in.skip();
    };

    doc.fields.assign(static_cast<std::size_t>(n), FieldDef{});
    for (int i = 1; i <= kept; ++i) {
        FieldDef &def = field(doc, i);
        const int type = in.integer(0, 255, 1);
        def.type = isValidFieldTypeCode(type) ? static_cast<FieldType>(type) : FieldType::Character;
        def.length = in.integer(0, 255, 20);
        def.format = in.integer(0, 5, 0);
        const std::string_view digits = in.plain();
        if (const auto slash = digits.find('/'); slash != std::string_view::npos) {
            def.digits = LineReader::clampInt(textToNumber(digits.substr(0, slash)), 0, 10);
            def.incrementStart = roundToInt32(textToNumber(digits.substr(slash + 1)));
        } else {
            def.digits = LineReader::clampInt(textToNumber(digits), 0, 10);
        }
        def.name = cleanLine(std::string(trimSpaces(in.line())));
        def.tabOrder = i;
    }
    skipFieldsBeyondKept(5);
    for (int i = 1; i <= kept; ++i) {
        const std::string formula = unescape(LineReader::unquote(in.line()));
        field(doc, i).formula =
            field(doc, i).type == FieldType::Formula ? clean(formula) : std::string();
    }
    skipFieldsBeyondKept(1);
    for (int i = 1; i <= kept; ++i)
        field(doc, i).tabOrder = in.integer(1, n, i);
    skipFieldsBeyondKept(1);

    doc.records.clear();
    doc.records.reserve(static_cast<std::size_t>(records) + 1);
    for (int r = 0; r <= records && !in.atEnd(); ++r)
        appendRecordLine(doc.records, in, n);
    while (doc.records.size() < 2)
        doc.records.push_back(emptyRecord(n));
    int dropped = 0;
    for (; dropped < stated - records && !in.atEnd(); ++dropped)
        in.skip();

    // List slot k belongs to the k-th List or Data List field in field order.
    for (std::size_t k = 0; k < lists.size(); ++k) {
        const int owner = fieldOfSlot(doc, EditorPool::List, static_cast<int>(k) + 1);
        if (owner != 0)
            field(doc, owner).choices = lists[k];
    }
    return dropped;
}

// Makes a read document whole: unique, valid names, pools within their capacity, tab order a
// permutation of 1..N.
void repair(Document &doc)
{
    const int n = fieldCount(doc);
    for (int i = 1; i <= n; ++i) {
        FieldDef &def = field(doc, i);
        if (def.name.size() > static_cast<std::size_t>(kMaxNameLength))
            def.name.resize(static_cast<std::size_t>(kMaxNameLength));
        def.name = std::string(trimSpaces(def.name));
        bool clash = def.name.empty();
        for (int k = 1; k < i && !clash; ++k)
            clash = field(doc, k).name == def.name;
        for (int number = 1; clash; ++number) {
            const std::string candidate = "Field" + std::to_string(number);
            clash = false;
            for (int k = 1; k <= n && !clash; ++k)
                clash = k != i && field(doc, k).name == candidate;
            if (!clash)
                def.name = candidate;
        }
    }
    for (const auto pool :
         {EditorPool::Numeric, EditorPool::Note, EditorPool::List, EditorPool::Picture}) {
        int used = 0;
        for (auto &def : doc.fields) {
            if (poolOf(def.type) == pool && ++used > poolCapacity(pool)) {
                def.type = FieldType::Character;
                def.choices.clear();
            }
        }
    }
    std::vector<bool> seen(static_cast<std::size_t>(n) + 1, false);
    bool permutation = true;
    for (const auto &def : doc.fields) {
        if (def.tabOrder < 1 || def.tabOrder > n || seen[static_cast<std::size_t>(def.tabOrder)])
            permutation = false;
        else
            seen[static_cast<std::size_t>(def.tabOrder)] = true;
    }
    if (!permutation) {
        for (int i = 1; i <= n; ++i)
            field(doc, i).tabOrder = i;
    }
    for (auto &def : doc.fields) {
        if (poolOf(def.type) != EditorPool::List)
            def.choices.clear();
    }
}

} // namespace

std::string templateFileBytes(const Document &doc)
{
    LineWriter out(64 * 1024);
    out.quoted(doc.description);
    for (int i = 1; i <= kMaxFields; ++i) {
        const auto &prompt = doc.prompts[static_cast<std::size_t>(i)];
        const auto &box = doc.fieldBoxes[static_cast<std::size_t>(i)];
        out.quoted(prompt.text);
        out.font(prompt.font);
        out.integer(prompt.textColour);
        out.integer(prompt.backColour);
        out.real(prompt.top);
        out.real(prompt.left);
        out.font(box.font);
        out.integer(box.textColour);
        out.integer(box.backColour);
        out.real(box.top);
        out.real(box.left);
        out.real(box.width);
        out.real(box.height);
        out.integer(box.tabOrder);
    }
    for (int k = 1; k <= kMaxBoxes; ++k) {
        const auto &box = doc.boxes[static_cast<std::size_t>(k)];
        out.real(box.top);
        out.real(box.left);
        out.real(box.width);
        out.real(box.height);
        out.integer(box.fill);
        out.integer(box.fillColour);
    }
    for (int m = 1; m <= kMaxPictures; ++m) {
        const auto &picture = doc.pictures[static_cast<std::size_t>(m)];
        out.raw(picture.fileName);
        out.real(picture.top);
        out.real(picture.left);
        out.real(picture.height);
        out.real(picture.width);
        out.integer(picture.backColour);
    }
    for (int j = 1; j <= kMaxLabels; ++j) {
        const auto &label = doc.labels[static_cast<std::size_t>(j)];
        out.quoted(label.text);
        out.font(label.font);
        out.integer(label.textColour);
        out.real(label.top);
        out.real(label.left);
        out.real(label.width);
        out.real(label.height);
    }
    out.integer(fieldCount(doc));
    out.integer(doc.pictureCount);
    out.integer(doc.boxCount);
    out.integer(doc.labelCount);
    out.integer(doc.window.state);
    out.integer(doc.window.width);
    out.integer(doc.window.height);
    out.integer(doc.window.top);
    out.integer(doc.window.left);
    out.raw(integerToText(doc.snapToGrid ? -1 : 0) + "/" + realToText(doc.gridSize));
    out.flag(doc.designLocked);
    out.integer(doc.pageColour);
    out.integer(poolUsed(doc, EditorPool::Numeric));
    out.integer(poolUsed(doc, EditorPool::Note));
    out.integer(poolUsed(doc, EditorPool::Picture));
    const int lists = poolUsed(doc, EditorPool::List);
    out.integer(lists);
    for (int k = 1; k <= lists; ++k) {
        const auto &choices = field(doc, fieldOfSlot(doc, EditorPool::List, k)).choices;
        out.integer(static_cast<long long>(choices.size()));
        for (const auto &choice : choices)
            out.quoted(choice);
    }
    return out.take();
}

namespace {

void writeDataLines(const Document &doc, RecordSelection selection, LineWriter &out)
{
    std::vector<int> indexes;
    if (selection == RecordSelection::QueryMatches) {
        indexes = doc.query.matches;
        if (indexes.empty() || indexes.front() != 0)
            indexes.insert(indexes.begin(), 0);
    }
    const std::size_t recordLines =
        selection == RecordSelection::All ? doc.records.size() : indexes.size();
    out.integer(static_cast<long long>(recordLines) - 1);
    out.integer(formulaCount(doc));
    out.integer(fieldCount(doc));
    for (const auto &def : doc.fields) {
        out.integer(static_cast<int>(def.type));
        out.integer(def.length);
        out.integer(def.format);
        out.raw(integerToText(def.digits) + "/" + integerToText(def.incrementStart));
        out.raw(paddedName(def.name));
    }
    for (const auto &def : doc.fields)
        out.quotedEscaped(def.type == FieldType::Formula ? std::string_view(def.formula)
                                                         : std::string_view());
    for (const auto &def : doc.fields)
        out.integer(def.tabOrder);
    if (selection == RecordSelection::All) {
        for (const std::string_view record : doc.records) {
            out.escaped(record);
            if (!out.handOver())
                return;
        }
    } else {
        for (const int index : indexes) {
            if (index >= 0 && index < static_cast<int>(doc.records.size()))
                out.escaped(doc.records[static_cast<std::size_t>(index)]);
            else
                out.escaped(emptyRecord(fieldCount(doc)));
            if (!out.handOver())
                return;
        }
    }
    out.handOver(false);
}

} // namespace

std::string dataFileBytes(const Document &doc, RecordSelection selection)
{
    std::size_t reserve = 4096;
    if (selection == RecordSelection::All) {
        for (const std::string_view record : doc.records)
            reserve += record.size() + 2;
    }
    LineWriter out(reserve);
    writeDataLines(doc, selection, out);
    return out.take();
}

void writeDataFile(const Document &doc, RecordSelection selection, const BytePut &put)
{
    LineWriter out(put);
    writeDataLines(doc, selection, out);
}

FileStatus writeDocument(const Document &doc, const std::string &path, RecordSelection selection,
                         std::vector<std::string> *notices)
{
    const std::string templateBytes = templateFileBytes(doc);
    const DocumentFiles files = resolveDocumentFiles(path);
    DocumentLock lock;
    switch (DocumentLock::acquire(path, LockKind::Commit, kCommitLockWait, lock)) {
    case DocumentLock::Result::Taken: break;
    case DocumentLock::Result::Busy: return FileStatus::failed(EBUSY, files.templatePath);
    case DocumentLock::Result::Failed: return lock.failure();
    }
    // The records go to the disk in pieces as they are written out, never as a second whole
    // copy of the document.
    FileStatus status = commitFiles(
        {{files.templatePath, templateBytes, {}},
         {files.dataPath, {}, [&](const BytePut &put) { writeDataFile(doc, selection, put); }}},
        files.recordPath, notices);
    if (status)
        removeStaleTemporaries({files.templatePath, files.dataPath});
    return status;
}

namespace {

ReadNotes readDocumentLines(Document &doc, std::string_view templateBytes, LineReader &dataIn)
{
    LineReader templateIn(templateBytes);
    const ChoiceLists lists = readTemplate(doc, templateIn);
    ReadNotes notes;
    notes.droppedRecords = readData(doc, dataIn, lists);
    repair(doc);
    blankQueryRecord(doc);
    doc.currentRecord = 1;
    doc.query = QueryState{};
    doc.changed = false;
    return notes;
}

} // namespace

ReadNotes readDocumentBytes(Document &doc, std::string_view templateBytes,
                            std::string_view dataBytes)
{
    // The records view a copy of the bytes, which the caller may let go of.
    LineReader dataIn(std::make_shared<std::string>(dataBytes));
    return readDocumentLines(doc, templateBytes, dataIn);
}

namespace {

// The file to read for a target: its temporary file while a commit that could not be
// completed names one.
std::string fileToRead(const std::string &target, const std::vector<PendingCommit> &pending)
{
    const std::string written = linkTarget(target);
    for (const auto &record : pending) {
        for (const auto &entry : record.entries) {
            if (linkTarget(entry.target) == written || entry.target == written) {
                struct ::stat info
                {
                };
                if (sys::linkStatus(entry.temporary, info) == 0)
                    return entry.temporary;
            }
        }
    }
    return target;
}

} // namespace

ReadResult readDocument(Document &doc, const std::string &path)
{
    ReadResult result;
    const DocumentFiles files = resolveDocumentFiles(path);
    DocumentLock lock;
    switch (DocumentLock::acquire(path, LockKind::Commit, kCommitLockWait, lock)) {
    case DocumentLock::Result::Taken: break;
    case DocumentLock::Result::Busy:
        result.status = FileStatus::failed(EBUSY, files.templatePath);
        result.error = files.templatePath + ": " + result.status.reason();
        return result;
    case DocumentLock::Result::Failed:
        result.status = lock.failure();
        // A folder that is not there is no matter of locks.
        result.error = lock.failure().path == folderOrDot(path)
                           ? "cannot read " + files.dataPath + ": " + lock.failure().reason()
                           : "cannot lock " + files.templatePath + " (" + lock.failure().path +
                                 "): " + lock.failure().reason();
        return result;
    }
    // A save stopped between its renames is completed first; where that cannot be done (a
    // folder that became read-only) its new files are read where they are. Records that are
    // not the user's own are left alone.
    const std::vector<std::string> targets{files.templatePath, files.dataPath};
    std::vector<PendingCommit> pending;
    if (!completePendingCommits(files.recordPath, targets, &result.notices)) {
        for (PendingCommit &record : findPendingCommits(files.recordPath, targets))
            if (record.kind == PendingCommit::Kind::Whole)
                pending.push_back(std::move(record));
    } else {
        removeStaleTemporaries(targets);
    }

    // The records are read a block at a time, so that the open holds the document and one
    // block, not the file as well.
    BlockReader data;
    if (FileStatus read = data.open(fileToRead(files.dataPath, pending), kMostDocumentFileBytes);
        !read) {
        result.status = read;
        result.error = "cannot read " + files.dataPath + ": " + read.reason();
        return result;
    }
    // A template that is missing reads as a new one; one that is there but cannot be read
    // fails the open, so that no save replaces it by a blank one.
    std::string templ;
    if (FileStatus read =
            readFile(fileToRead(files.templatePath, pending), templ, kMostDocumentFileBytes);
        !read && read.error != ENOENT) {
        result.status = read;
        result.error = "cannot read " + files.templatePath + ": " + read.reason();
        return result;
    }
    Document read = doc;
    LineReader dataIn(data, kReadBlockBytes);
    const ReadNotes notes = readDocumentLines(read, templ, dataIn);
    if (!dataIn.failure()) {
        result.status = dataIn.failure();
        result.error = "cannot read " + files.dataPath + ": " + result.status.reason();
        return result;
    }
    doc = std::move(read);
    doc.path = path;
    result.ok = true;
    result.droppedRecords = notes.droppedRecords;
    result.templateStamp = fileStamp(files.templatePath);
    result.dataStamp = fileStamp(files.dataPath);
    return result;
}

std::string readDescription(const std::string &templateFile)
{
    // The description is on the first two lines: the preview reads no more than their start.
    constexpr std::int64_t kPreviewBytes = 1 << 20;
    const auto resolved = resolveCaseInsensitive(templateFile);
    std::string bytes;
    if (!resolved || !readFileStart(*resolved, bytes, kPreviewBytes))
        return {};
    LineReader in(bytes);
    std::string_view first = in.line();
    if (first == "Version 2.0")
        first = in.line();
    return std::string(LineReader::unquote(first));
}

} // namespace dorvane
