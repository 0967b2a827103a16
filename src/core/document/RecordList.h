#pragma once

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace dorvane {

/// The record texts of a document, in order. A record read from a file is a view into the
/// block the file was read into, which the list keeps and shares with its copies; a record
/// gets a text of its own the first time it is changed (edit, set, swapText), so opening,
/// querying, showing and exporting allocate nothing per record.
///
/// A string_view read from the list is valid until the next change of the list (any edit,
/// insert, erase, resize or assignment), as a reference into a std::vector is: read the
/// record again after anything that may change records.
class RecordList
{
public:
    /// Bytes the list's views point into; never changed while the list shares them.
    using Buffer = std::shared_ptr<const std::string>;

    class const_iterator
    {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using iterator_concept = std::random_access_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using reference = std::string_view;
        using pointer = void;

        const_iterator() = default;

        std::string_view operator*() const { return m_list->text(m_index); }
        std::string_view operator[](difference_type n) const
        {
            return m_list->text(m_index + static_cast<std::size_t>(n));
        }
        const_iterator &operator++()
        {
            ++m_index;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator old = *this;
            ++m_index;
            return old;
        }
        const_iterator &operator--()
        {
            --m_index;
            return *this;
        }
        const_iterator operator--(int)
        {
            const_iterator old = *this;
            --m_index;
            return old;
        }
        const_iterator &operator+=(difference_type n)
        {
            m_index = static_cast<std::size_t>(static_cast<difference_type>(m_index) + n);
            return *this;
        }
        const_iterator &operator-=(difference_type n) { return *this += -n; }
        friend const_iterator operator+(const_iterator it, difference_type n) { return it += n; }
        friend const_iterator operator+(difference_type n, const_iterator it) { return it += n; }
        friend const_iterator operator-(const_iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const const_iterator &a, const const_iterator &b)
        {
            return static_cast<difference_type>(a.m_index) -
                   static_cast<difference_type>(b.m_index);
        }
        friend bool operator==(const const_iterator &a, const const_iterator &b)
        {
            return a.m_index == b.m_index;
        }
        friend auto operator<=>(const const_iterator &a, const const_iterator &b)
        {
            return a.m_index <=> b.m_index;
        }

    private:
        friend class RecordList;
        const_iterator(const RecordList *list, std::size_t index)
            : m_list(list)
            , m_index(index)
        {
        }
        const RecordList *m_list = nullptr;
        std::size_t m_index = 0;
    };
    using iterator = const_iterator;
    using value_type = std::string_view;
    using size_type = std::size_t;

    RecordList() = default;
    RecordList(std::initializer_list<std::string> texts);
    RecordList &operator=(std::initializer_list<std::string> texts);

    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }

    /// The text of record i.
    std::string_view operator[](std::size_t i) const { return m_entries[i].text(); }
    std::string_view text(std::size_t i) const { return m_entries[i].text(); }
    /// The text of record i; throws std::out_of_range past the end.
    std::string_view at(std::size_t i) const;
    std::string_view front() const { return text(0); }
    std::string_view back() const { return text(size() - 1); }

    /// True while record i is still a view into a read buffer.
    bool isView(std::size_t i) const { return m_entries[i].isView(); }

    /// Record i as a text of its own, to be changed in place.
    std::string &edit(std::size_t i);
    /// Replaces the text of record i.
    void set(std::size_t i, std::string text);
    /// Puts text in place as record i's, and hands the old text back in it when record i had
    /// one of its own (otherwise text is left empty): a loop over records reuses one string.
    /// Touches record i only, so threads may change different records at once.
    void swapText(std::size_t i, std::string &text);

    void push_back(std::string text);
    /// Appends a record that views text, which lies inside *buffer; the list keeps buffer.
    void pushView(const Buffer &buffer, std::string_view text);
    void pushView(const std::shared_ptr<std::string> &buffer, std::string_view text);
    void insert(const_iterator pos, std::string text);
    const_iterator erase(const_iterator pos);
    const_iterator erase(const_iterator first, const_iterator last);
    void pop_back() { m_entries.pop_back(); }
    void resize(std::size_t count);
    void resize(std::size_t count, const std::string &text);
    void assign(std::size_t count, const std::string &text);
    /// Removes every record and lets go of the read buffers.
    void clear();
    void reserve(std::size_t count) { m_entries.reserve(count); }

    /// Puts the records in the order given: record k of the result is record order[k] of
    /// before. Each index may appear at most once; records left out are dropped. Moves
    /// entries, never texts.
    void permute(const std::vector<int> &order);

    /// A copy whose records are all views: the texts of its own are copied into one new buffer,
    /// the views share the buffers they already had. Nothing the copy holds changes when this
    /// list does, so it may be read on another thread.
    RecordList frozen() const;

    /// How many read buffers the list keeps.
    std::size_t bufferCount() const { return m_buffers.size(); }

    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    /// Lists are equal when their record texts are.
    bool operator==(const RecordList &other) const;

private:
    class Entry
    {
    public:
        Entry() = default;
        explicit Entry(std::string text)
            : m_owned(std::move(text))
        {
        }
        explicit Entry(std::string_view view)
            : m_view(view)
        {
        }
        std::string_view text() const { return isView() ? m_view : std::string_view(m_owned); }
        bool isView() const { return m_view.data() != nullptr; }
        std::string &owned()
        {
            if (isView()) {
                m_owned.assign(m_view);
                m_view = {};
            }
            return m_owned;
        }
        void set(std::string text)
        {
            m_owned = std::move(text);
            m_view = {};
        }
        void swapText(std::string &text)
        {
            if (isView()) {
                m_owned = std::move(text);
                text.clear();
                m_view = {};
            } else {
                m_owned.swap(text);
            }
        }

    private:
        std::string_view m_view; // into a buffer of the list; no data when the text is owned
        std::string m_owned;
    };

    std::vector<Entry> m_entries;
    std::vector<Buffer> m_buffers;
};

} // namespace dorvane
