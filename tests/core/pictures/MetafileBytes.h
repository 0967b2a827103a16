#pragma once

// Builds small Windows metafiles byte by byte for tests.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace dorvane::testing {

class MetafileBytes
{
public:
    /// Starts a metafile with the given object table size; placeable files get the 22-byte
    /// header with these bounds and units per inch.
    static MetafileBytes plain(int objects = 4) { return MetafileBytes(objects); }
    static MetafileBytes placeable(int left, int top, int right, int bottom, int perInch,
                                   int objects = 4)
    {
        MetafileBytes m(objects);
        std::string head;
        put32(head, 0x9AC6CDD7u);
        put16(head, 0);
        for (int v : {left, top, right, bottom})
            put16(head, std::uint16_t(v));
        put16(head, std::uint16_t(perInch));
        put32(head, 0);
        put16(head, 0);
        m.m_bytes.insert(0, head);
        return m;
    }

    /// Appends a record of 16-bit parameters.
    MetafileBytes &record(std::uint16_t function, std::initializer_list<int> words)
    {
        std::string params;
        for (int w : words)
            put16(params, std::uint16_t(w));
        return raw(function, params);
    }
    /// Appends a record with parameters given as bytes.
    MetafileBytes &raw(std::uint16_t function, std::string_view params)
    {
        std::string body(params);
        if (body.size() % 2 != 0)
            body += '\0';
        put32(m_bytes, std::uint32_t(3 + body.size() / 2));
        put16(m_bytes, function);
        m_bytes += body;
        return *this;
    }
    MetafileBytes &colourRecord(std::uint16_t function, int red, int green, int blue)
    {
        std::string params;
        params += char(red);
        params += char(green);
        params += char(blue);
        params += '\0';
        return raw(function, params);
    }
    MetafileBytes &pen(int style, int width, int red, int green, int blue)
    {
        std::string params;
        put16(params, std::uint16_t(style));
        put16(params, std::uint16_t(width));
        put16(params, 0);
        params += {char(red), char(green), char(blue), '\0'};
        return raw(0x02FA, params);
    }
    MetafileBytes &brush(int style, int red, int green, int blue, int hatch = 0)
    {
        std::string params;
        put16(params, std::uint16_t(style));
        params += {char(red), char(green), char(blue), '\0'};
        put16(params, std::uint16_t(hatch));
        return raw(0x02FC, params);
    }
    MetafileBytes &textOut(int x, int y, std::string_view text)
    {
        std::string params;
        put16(params, std::uint16_t(text.size()));
        params += text;
        if (text.size() % 2 != 0)
            params += '\0';
        put16(params, std::uint16_t(y));
        put16(params, std::uint16_t(x));
        return raw(0x0521, params);
    }
    /// Ends with the end-of-file record and returns the bytes.
    std::string bytes() const
    {
        std::string out = m_bytes;
        put32(out, 3);
        put16(out, 0);
        return out;
    }
    /// The bytes without the end-of-file record.
    const std::string &unterminated() const { return m_bytes; }

    static void put16(std::string &out, std::uint16_t v)
    {
        out += char(v & 0xFF);
        out += char(v >> 8);
    }
    static void put32(std::string &out, std::uint32_t v)
    {
        put16(out, std::uint16_t(v & 0xFFFF));
        put16(out, std::uint16_t(v >> 16));
    }

private:
    explicit MetafileBytes(int objects)
    {
        put16(m_bytes, 1);     // in memory
        put16(m_bytes, 9);     // header words
        put16(m_bytes, 0x300); // version
        put32(m_bytes, 0);     // size in words
        put16(m_bytes, std::uint16_t(objects));
        put32(m_bytes, 0); // largest record
        put16(m_bytes, 0);
    }

    std::string m_bytes;
};

} // namespace dorvane::testing
