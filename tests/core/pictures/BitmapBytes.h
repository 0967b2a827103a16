#pragma once

// Builds small Windows bitmaps byte by byte for tests: a header of any of the known sizes,
// a colour table, masks and rows of pixels given as bytes.
#include "MetafileBytes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace dorvane::testing {

struct BitmapBytes
{
    int headerSize = 40; ///< 12 core, 16/64 OS/2 2.x, 40 info, 52/56/108/124 with masks
    int width = 1;
    int height = 1; ///< negative: top row first
    int bitCount = 24;
    int compression = 0;
    std::vector<std::uint32_t> palette; ///< 0xRRGGBB
    std::vector<std::uint32_t> masks;   ///< red, green, blue (and alpha)
    int coloursUsed = 0;
    std::string pixels; ///< rows as stored, each padded to four bytes by the caller

    /// The information header, the colour table, the masks (after a 40-byte header) and the
    /// pixels: a bitmap as a metafile holds it.
    std::string dib() const
    {
        std::string out;
        MetafileBytes::put32(out, std::uint32_t(headerSize));
        if (headerSize == 12) {
            MetafileBytes::put16(out, std::uint16_t(width));
            MetafileBytes::put16(out, std::uint16_t(height));
            MetafileBytes::put16(out, 1);
            MetafileBytes::put16(out, std::uint16_t(bitCount));
        } else {
            MetafileBytes::put32(out, std::uint32_t(width));
            MetafileBytes::put32(out, std::uint32_t(height));
            MetafileBytes::put16(out, 1);
            MetafileBytes::put16(out, std::uint16_t(bitCount));
            std::string rest;
            MetafileBytes::put32(rest, std::uint32_t(compression));
            MetafileBytes::put32(rest, std::uint32_t(pixels.size()));
            MetafileBytes::put32(rest, 2835);
            MetafileBytes::put32(rest, 2835);
            MetafileBytes::put32(
                rest, std::uint32_t(coloursUsed != 0 ? coloursUsed : int(palette.size())));
            MetafileBytes::put32(rest, 0);
            for (std::size_t k = 0; k < 4; ++k)
                MetafileBytes::put32(rest, k < masks.size() ? masks[k] : 0);
            rest.resize(std::size_t(headerSize) - 16, '\0');
            out += rest;
            if (headerSize == 40)
                for (std::uint32_t mask : masks)
                    MetafileBytes::put32(out, mask);
        }
        // Headers without a count of colours hold the whole table.
        std::vector<std::uint32_t> table = palette;
        if (headerSize < 36 && bitCount <= 8 && !table.empty())
            table.resize(std::size_t(1) << bitCount, 0);
        for (std::uint32_t colour : table) {
            out += char(colour & 0xFF);
            out += char((colour >> 8) & 0xFF);
            out += char((colour >> 16) & 0xFF);
            if (headerSize != 12)
                out += '\0';
        }
        return out + pixels;
    }

    /// A bitmap file: "BM", the file header and the bitmap.
    std::string file() const
    {
        const std::string body = dib();
        std::string out = "BM";
        MetafileBytes::put32(out, std::uint32_t(14 + body.size()));
        MetafileBytes::put32(out, 0);
        MetafileBytes::put32(out, std::uint32_t(14 + body.size() - pixels.size()));
        return out + body;
    }
};

} // namespace dorvane::testing
