/*
 * Keeps record texts in one vector of entries, where an entry either views bytes in a shared
 * buffer or owns its string. Reads go through the entry's text(), so callers need not know which
 * kind they get, and changing a record turns its view into a text of its own. The buffers sit in a
 * second vector that erasing and reordering leave alone, so the remaining views stay valid.
 */
#include "document/RecordList.h"

#include <stdexcept>

namespace dorvane {

RecordList::RecordList(std::initializer_list<std::string> texts)
{
    *this = texts;
}

RecordList &RecordList::operator=(std::initializer_list<std::string> texts)
{
    clear();
    m_entries.reserve(texts.size());
    for (const std::string &text : texts)
        m_entries.emplace_back(text);
    return *this;
}

std::string_view RecordList::at(std::size_t i) const
{
    if (i >= m_entries.size())
        throw std::out_of_range("RecordList::at");
    return m_entries[i].text();
}

std::string &RecordList::edit(std::size_t i)
{
    return m_entries[i].owned();
}

void RecordList::set(std::size_t i, std::string text)
{
    m_entries[i].set(std::move(text));
}

void RecordList::swapText(std::size_t i, std::string &text)
{
    m_entries[i].swapText(text);
}

void RecordList::push_back(std::string text)
{
    m_entries.emplace_back(std::move(text));
}

void RecordList::pushView(const Buffer &buffer, std::string_view text)
{
    // Only the last buffer is compared, so a run of records from one block stores its buffer once;
    // buffers pushed as A, A, B, A are kept as A, B, A.
    if (m_buffers.empty() || m_buffers.back() != buffer)
        m_buffers.push_back(buffer);
    m_entries.emplace_back(text);
}

void RecordList::pushView(const std::shared_ptr<std::string> &buffer, std::string_view text)
{
    // Compared before it is converted, which would count a reference for every record.
    if (m_buffers.empty() || m_buffers.back().get() != buffer.get())
        m_buffers.push_back(buffer);
    m_entries.emplace_back(text);
}

void RecordList::insert(const_iterator pos, std::string text)
{
    m_entries.insert(m_entries.begin() + (pos - begin()), Entry(std::move(text)));
}

RecordList::const_iterator RecordList::erase(const_iterator pos)
{
    m_entries.erase(m_entries.begin() + (pos - begin()));
    // An iterator is a list and an index, so pos now names the record that followed the erased
    // one, or equals end().
    return pos;
}

RecordList::const_iterator RecordList::erase(const_iterator first, const_iterator last)
{
    m_entries.erase(m_entries.begin() + (first - begin()), m_entries.begin() + (last - begin()));
    return first;
}

void RecordList::resize(std::size_t count)
{
    m_entries.resize(count);
}

void RecordList::resize(std::size_t count, const std::string &text)
{
    m_entries.resize(count, Entry(text));
}

void RecordList::assign(std::size_t count, const std::string &text)
{
    clear();
    m_entries.assign(count, Entry(text));
}

void RecordList::clear()
{
    m_entries.clear();
    m_buffers.clear();
}

void RecordList::permute(const std::vector<int> &order)
{
    std::vector<Entry> reordered;
    reordered.reserve(order.size());
    // An entry is moved out of its old place, so an index given twice would find an owned text
    // already taken. With records a, b, c the order {2, 0} leaves c, a.
    for (const int k : order)
        reordered.push_back(std::move(m_entries[static_cast<std::size_t>(k)]));
    m_entries = std::move(reordered);
}

RecordList RecordList::frozen() const
{
    RecordList copy;
    copy.m_buffers = m_buffers;
    std::size_t ownedBytes = 0;
    std::size_t ownedCount = 0;
    for (const Entry &entry : m_entries) {
        if (!entry.isView()) {
            ownedBytes += entry.text().size();
            ++ownedCount;
        }
    }
    auto bytes = std::make_shared<std::string>();
    bytes->reserve(ownedBytes);
    for (const Entry &entry : m_entries) {
        if (!entry.isView())
            bytes->append(entry.text());
    }
    const Buffer buffer = std::move(bytes);
    // Counted in records, not bytes: an empty owned text also becomes a view into this buffer,
    // which must then stay alive.
    if (ownedCount > 0)
        copy.m_buffers.push_back(buffer);
    copy.m_entries.reserve(m_entries.size());
    std::size_t offset = 0;
    // Offsets follow the order of the appends above: owned texts of 2 and 3 bytes become views at
    // 0 and 2. Views are made only after the last append, as a reallocation would leave them
    // dangling.
    for (const Entry &entry : m_entries) {
        if (entry.isView()) {
            copy.m_entries.push_back(entry);
        } else {
            const std::size_t size = entry.text().size();
            copy.m_entries.emplace_back(std::string_view(buffer->data() + offset, size));
            offset += size;
        }
    }
    return copy;
}

bool RecordList::operator==(const RecordList &other) const
{
    if (m_entries.size() != other.m_entries.size())
        return false;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].text() != other.m_entries[i].text())
            return false;
    }
    return true;
}

} // namespace dorvane
