#include "output/NoteReferences.h"

#include "common/Charset.h"

namespace dorvane {
namespace {

constexpr std::string_view kOpen = "<<";
constexpr std::string_view kClose = ">>";

bool atLineStart(const std::string &out)
{
    return out.empty() || out.back() == '\n' || out.back() == '\r';
}

// Length of the line break at the start of text: 2 for CR LF, 1 for a lone CR or LF, else 0.
std::size_t lineBreakLength(std::string_view text)
{
    if (text.starts_with("\r\n"))
        return 2;
    if (!text.empty() && (text.front() == '\r' || text.front() == '\n'))
        return 1;
    return 0;
}

// The trimmed value that replaces a reference, or "" when the reference is to be removed.
std::string_view referenceValue(const Document &doc, std::string_view record, std::string_view name)
{
    for (int i = 1; i <= fieldCount(doc); ++i) {
        if (trimSpaces(field(doc, i).name) == name)
            return trimSpaces(fieldValue(record, i));
    }
    return {};
}

} // namespace

std::string fillFieldReferences(const Document &doc, std::string_view record, std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t open = text.find(kOpen, pos);
        if (open == std::string_view::npos)
            break;
        const std::size_t close = text.find(kClose, open + kOpen.size());
        if (close == std::string_view::npos)
            break;
        // The reference is the last "<<" before the first ">>": "<<a <<Name>>" refers to Name.
        for (std::size_t later = text.find(kOpen, open + 1);
             later != std::string_view::npos && later + kOpen.size() <= close;
             later = text.find(kOpen, later + 1))
            open = later;
        out.append(text.substr(pos, open - pos));
        const std::string_view name = text.substr(open + kOpen.size(), close - open - kOpen.size());
        pos = close + kClose.size();
        const std::string_view value = referenceValue(doc, record, name);
        if (!value.empty()) {
            out.append(value);
            continue;
        }
        const std::string_view rest = text.substr(pos);
        if (const std::size_t breakLength = lineBreakLength(rest); breakLength > 0) {
            if (atLineStart(out))
                pos += breakLength;
        } else if (rest.starts_with(' ')) {
            ++pos;
        }
    }
    out.append(text.substr(pos));
    return out;
}

std::string fillFieldReferences(const Document &doc, int r, std::string_view text)
{
    return fillFieldReferences(doc, doc.records[static_cast<std::size_t>(r)], text);
}

} // namespace dorvane
