/*
 * Creates documents, prints their description and field definitions, and prints their records as
 * tab-separated lines. Each handler checks its arguments before it opens or writes a document:
 * wrong usage is thrown as UsageError, while later failures become an exit code. The record
 * listing passes every record to ShownLines, which first tries to copy eight bytes at a time and
 * falls back to a byte-by-byte pass when the record holds anything out of the ordinary. The table
 * at the end ties the command names to the handlers.
 */
#include "CliCommandTable.h"
#include "CliSupport.h"
#include "common/Charset.h"
#include "document/DocumentFile.h"
#include "formats/NumberText.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <ostream>

namespace dorvane::cli {
namespace {

std::string singleDocumentArgument(const Invocation &call)
{
    if (call.args.size() != 1)
        throw UsageError{"expects exactly one document"};
    return documentPath(call.args[0]);
}

int newCommand(Invocation &call)
{
    Document doc = newDocument();
    doc.path = singleDocumentArgument(call);
    // The lock is a local of this function, so it is still held while saveDocument runs in the
    // return statement.
    DocumentLock lock;
    if (!lockDocument(doc.path, lock, call.err))
        return kExitFailed;
    return saveDocument(doc, call.err) ? kExitOk : kExitFailed;
}

// Escapes a value so that one record stays on one line.
std::string escapedValue(std::string_view value)
{
    std::string out;
    for (const char c : value) {
        switch (c) {
        // The backslash is doubled as well, so that a value holding a backslash and the letter t
        // stays distinct from one holding a tab.
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        default: out += c;
        }
    }
    return out;
}

// One line of "show" at a time: the record number and the record's first n values,
// tab-separated (values the record lacks are empty), each byte in its terminal form (escaped
// where it would break the line, UTF-8 for Windows-1252 letters). The forms are made once and
// the record is gone through in one pass, which keeps "show" about as quick as reading the
// document.
class ShownLines
{
public:
    ShownLines()
    {
        for (int c = 0; c < 256; ++c) {
            const char byte = static_cast<char>(c);
            const auto index = static_cast<std::size_t>(c);
            m_forms[index] = terminalText(escapedValue({&byte, 1}));
            // The separator is tested first, because it ends a value whatever its own form would
            // be. A byte is Plain when its form is the byte itself, which lets append copy whole
            // runs of such bytes unchanged.
            m_kind[index] = byte == FIELD_SEP                              ? Kind::Separator
                            : m_forms[index] == std::string_view(&byte, 1) ? Kind::Plain
                                                                           : Kind::Special;
        }
    }

    void append(std::string &out, int r, std::string_view record, int n) const
    {
        out += std::to_string(r);
        if (n > 0)
            out += '\t';
        if (appendPlainRecord(out, record, n))
            return;
        // The general pass, for records appendPlainRecord refused. It has left out as it was, so
        // the line still ends after the number and its tab.
        int values = 0;
        const char *p = record.data();
        const char *const end = p + record.size();
        const char *run = p;
        for (; p != end && values < n; ++p) {
            // The cast keeps the table index in 0..255; a plain char may be negative for bytes
            // above 127.
            const auto byte = static_cast<unsigned char>(*p);
            const Kind kind = m_kind[byte];
            if (kind == Kind::Plain)
                continue;
            // The bytes from run up to p are plain and not yet copied. After that, run skips the
            // current byte, which is replaced instead of copied.
            out.append(run, static_cast<std::size_t>(p - run));
            run = p + 1;
            if (kind == Kind::Special &&
                isLetterEscapeAt(record, static_cast<std::size_t>(p - record.data()))) {
                // The stand-in of a letter whose code the document reserves: the letter.
                out += terminalText(std::string_view(p, 2));
                // Both bytes of the pair are used up here, so the second one is not looked up by
                // itself.
                ++p;
                run = p + 1;
            } else if (kind == Kind::Special) {
                out += m_forms[byte];
            } else if (++values < n) {
                // Tabs stand between values only: none follows the nth, and the loop then ends,
                // dropping whatever the record still holds.
                out += '\t';
            }
        }
        // The record ended early. With n = 3 and two values, the second without a separator after
        // it, values is 1: the second value is copied here and 3 - 1 - 1 = 1 tab adds the empty
        // third.
        if (values < n) {
            out.append(run, static_cast<std::size_t>(p - run));
            out.append(static_cast<std::size_t>(n - values - 1), '\t');
        }
        out += '\n';
    }

private:
    enum class Kind : unsigned char { Plain, Separator, Special };

    // Bit 7 of each byte of the result is set where the byte of v is zero.
    static std::uint64_t zeroBytes(std::uint64_t v)
    {
        // Adding 7F to the low seven bits of a byte reaches bit 7 unless they are all zero, and
        // the sum is at most FE, so nothing carries into the next byte. A byte 00 gives 80, a byte
        // 41 gives 00.
        constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
        return ~(((v & kLow7) + kLow7) | v | kLow7);
    }

    // The usual record: exactly n values of plain ASCII. Eight bytes at a time, it is copied
    // with each separator turned into a tab and the last one into the line end. Returns false,
    // having written nothing, for any other record.
    static bool appendPlainRecord(std::string &out, std::string_view record, int n)
    {
        constexpr std::uint64_t kEach = 0x0101010101010101ull;
        constexpr std::uint64_t kHigh = 0x8080808080808080ull;
        constexpr auto kSeparator = static_cast<unsigned char>(FIELD_SEP);
        // Every value must end in a separator here, the last one included, since that final byte
        // is the one that becomes the line end.
        if (n <= 0 || record.empty() || record.back() != FIELD_SEP)
            return false;
        const std::size_t start = out.size();
        out.resize(start + record.size());
        char *const to = out.data() + start;
        int separators = 0;
        for (std::size_t i = 0; i < record.size(); i += 8) {
            const std::size_t length = std::min<std::size_t>(8, record.size() - i);
            // Spaces fill the part of the last word that the record does not reach. They pass all
            // the tests below, and only length bytes are copied out.
            std::uint64_t word = kEach * ' ';
            std::memcpy(&word, record.data() + i, length);
            const std::uint64_t separator = zeroBytes(word ^ (kEach * kSeparator));
            // Bit 7 is set for bytes below 0x20: 09 + 60 = 69 leaves it clear and the inversion
            // sets it, while 20 + 60 = 80 does not. Or-ing in the word keeps bytes from 0x80 up
            // out of this test.
            const std::uint64_t control =
                ~(((word & ~kHigh) + kEach * (0x80 - 0x20)) | word) & kHigh;
            const std::uint64_t backslash = zeroBytes(word ^ (kEach * '\\'));
            // Bytes with the high bit set need converting, except the separator, which is replaced
            // below.
            if (((word & kHigh & ~separator) | control | backslash) != 0) {
                out.resize(start);
                return false;
            }
            separators += std::popcount(separator);
            // The shift leaves 01 in each separator byte, and the product puts the exclusive-or
            // difference between separator and tab in just those bytes.
            word ^= (separator >> 7) * (kSeparator ^ '\t');
            std::memcpy(to + i, &word, length);
        }
        if (separators != n) {
            out.resize(start);
            return false;
        }
        out.back() = '\n';
        return true;
    }

    std::array<std::string, 256> m_forms;
    std::array<Kind, 256> m_kind{};
};

int infoCommand(Invocation &call)
{
    const auto doc = openDocument(singleDocumentArgument(call), call.err);
    if (!doc)
        return kExitFailed;
    auto &out = call.out;
    out << "Description: " << terminalText(doc->description) << '\n';
    out << "Records: " << recordCount(*doc) << '\n';
    for (int i = 1; i <= fieldCount(*doc); ++i) {
        const FieldDef &def = field(*doc, i);
        out << i << '\t' << terminalText(trimSpaces(def.name)) << '\t' << typeWord(def.type) << '\t'
            << def.format << '\t' << def.digits << '\t' << def.incrementStart << '\t'
            << def.tabOrder << '\n';
        // The formula goes on a line of its own that starts with a tab, where a field line starts
        // with its number.
        if (def.type == FieldType::Formula && !def.formula.empty())
            out << '\t' << terminalText(escapedValue(def.formula)) << '\n';
    }
    return kExitOk;
}

int showCommand(Invocation &call)
{
    std::vector<std::string> words;
    // -1 means that no --record was given; 0 counts as given in the tests below.
    int only = -1;
    for (std::size_t i = 0; i < call.args.size(); ++i) {
        if (takeOperandsAfterEndOfOptions(call.args, i, words))
            break;
        if (call.args[i] == "--record")
            only = integerArgument(optionValue(call.args, i), "--record");
        else
            words.push_back(call.args[i]);
    }
    if (words.empty())
        throw UsageError{"expects a document"};
    if (words.size() > 1)
        throw UsageError{"unexpected argument \"" + words[1] + "\""};
    const std::string &document = words[0];
    const auto doc = openDocument(documentPath(document), call.err);
    if (!doc)
        return kExitFailed;
    if (only > recordCount(*doc)) {
        call.err << "dorvane-cli: record " << only << " does not exist (the document has "
                 << recordCount(*doc) << " records)\n";
        return kExitFailed;
    }
    // Records are indexed by their number, and the full listing runs from 1 to recordCount
    // inclusive.
    const int first = only >= 0 ? only : 1;
    const int last = only >= 0 ? only : recordCount(*doc);
    const ShownLines shown;
    std::string lines;
    constexpr std::size_t kWriteSize = 1 << 16;
    // The buffer is written out once it holds kWriteSize bytes, so a line of up to that length
    // still fits in the reserved space without a reallocation.
    lines.reserve(2 * kWriteSize);
    for (int r = first; r <= last; ++r) {
        shown.append(lines, r, doc->records[static_cast<std::size_t>(r)], fieldCount(*doc));
        if (lines.size() >= kWriteSize) {
            call.out.write(lines.data(), static_cast<std::streamsize>(lines.size()));
            lines.clear();
        }
    }
    call.out.write(lines.data(), static_cast<std::streamsize>(lines.size()));
    return kExitOk;
}

} // namespace

std::vector<CliCommand> documentCommands()
{
    return {
        {"new", "DOC", "writes a new document of one Character field and one empty record",
         newCommand},
        {"info", "DOC", "prints the description, the record count and the field definitions",
         infoCommand},
        {"show", "DOC [--record N]", "prints the data records, one line each, values tab-separated",
         showCommand},
    };
}

} // namespace dorvane::cli
