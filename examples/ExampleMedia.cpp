// The pictures and sounds of the example document, drawn and composed here so that the
// example needs no material from elsewhere.
#include "ExampleMedia.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string_view>
#include <vector>

namespace dorvane::example {
namespace {

void put16(std::string &out, unsigned value)
{
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

void put32(std::string &out, std::uint32_t value)
{
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

void putBig16(std::string &out, unsigned value)
{
    out += static_cast<char>((value >> 8) & 0xFF);
    out += static_cast<char>(value & 0xFF);
}

void putBig32(std::string &out, std::uint32_t value)
{
    putBig16(out, value >> 16);
    putBig16(out, value & 0xFFFF);
}

struct Rgb
{
    unsigned char red, green, blue;
};

Rgb recordPixel(double x, double y)
{
    const double r = std::hypot(x, y);
    if (r > 1.0)
        return {255, 255, 255};
    if (r < 0.06)
        return {255, 255, 255}; // the hole
    if (r < 0.34) {
        // The label, with a thin ring at its edge.
        if (r > 0.31)
            return {250, 230, 120};
        return {200, 30, 40};
    }
    // Grooves: rings of slightly lighter black, and a shine across the disc.
    const bool groove = static_cast<int>(r * 60.0) % 3 == 0;
    const double shine = std::max(0.0, 1.0 - std::abs(x + y) * 3.0) * 50.0;
    const auto level = static_cast<unsigned char>((groove ? 40 : 20) + shine);
    return {level, level, level};
}

// A metafile record: its size in words, its function and its parameters.
void record(std::string &out, unsigned function, std::vector<int> words)
{
    put32(out, static_cast<std::uint32_t>(3 + words.size()));
    put16(out, function);
    for (const int word : words)
        put16(out, static_cast<unsigned>(word) & 0xFFFF);
}

std::vector<int> colourWords(std::uint32_t colour)
{
    return {static_cast<int>(colour & 0xFFFF), static_cast<int>(colour >> 16)};
}

constexpr std::uint32_t colourOf(int red, int green, int blue)
{
    return static_cast<std::uint32_t>(red | (green << 8) | (blue << 16));
}

std::vector<int> textWords(std::string_view text)
{
    std::vector<int> words;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const auto low = static_cast<unsigned char>(text[i]);
        const auto high = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        words.push_back(low | (high << 8));
    }
    return words;
}

void pen(std::string &out, int style, int width, std::uint32_t colour)
{
    std::vector<int> words{style, width, 0};
    for (const int w : colourWords(colour))
        words.push_back(w);
    record(out, 0x02FA, words);
}

void brush(std::string &out, std::uint32_t colour)
{
    std::vector<int> words{0};
    for (const int w : colourWords(colour))
        words.push_back(w);
    words.push_back(0);
    record(out, 0x02FC, words);
}

void font(std::string &out, int height, int weight, std::string_view face)
{
    // LOGFONT: height, width, escapement, orientation, weight, then eight one-byte settings
    // (italic, underline, strike-out, character set, precisions, quality, pitch and family) and
    // the face name ended by a zero byte.
    std::vector<int> words{-height, 0, 0, 0, weight, 0, 0, 0, 0x22};
    std::string name(face);
    name += '\0';
    for (const int w : textWords(name))
        words.push_back(w);
    record(out, 0x02FB, words);
}

void textOut(std::string &out, int x, int y, std::string_view text)
{
    std::vector<int> words{static_cast<int>(text.size())};
    for (const int w : textWords(text))
        words.push_back(w);
    words.push_back(y);
    words.push_back(x);
    record(out, 0x0521, words);
}

void select(std::string &out, int object)
{
    record(out, 0x012D, {object});
}

void remove(std::string &out, int object)
{
    record(out, 0x01F0, {object});
}

} // namespace

std::string recordBitmap()
{
    constexpr int kSize = 96;
    constexpr int kRowBytes = (kSize * 3 + 3) / 4 * 4;
    std::string bmp;
    bmp += "BM";
    put32(bmp, 54 + kRowBytes * kSize);
    put32(bmp, 0);
    put32(bmp, 54);
    put32(bmp, 40);
    put32(bmp, kSize);
    put32(bmp, kSize);
    put16(bmp, 1);
    put16(bmp, 24);
    put32(bmp, 0);
    put32(bmp, kRowBytes * kSize);
    put32(bmp, 3780); // 96 pixels per inch
    put32(bmp, 3780);
    put32(bmp, 0);
    put32(bmp, 0);
    // Rows from the bottom up, each pixel blue, green, red.
    for (int row = kSize - 1; row >= 0; --row) {
        for (int column = 0; column < kSize; ++column) {
            const double x = (column + 0.5) / (kSize / 2.0) - 1.0;
            const double y = (row + 0.5) / (kSize / 2.0) - 1.0;
            const Rgb pixel = recordPixel(x, y);
            bmp += static_cast<char>(pixel.blue);
            bmp += static_cast<char>(pixel.green);
            bmp += static_cast<char>(pixel.red);
        }
        bmp.append(kRowBytes - kSize * 3, '\0');
    }
    return bmp;
}

std::string shopSignMetafile()
{
    constexpr int kWidth = 2880; // 2 by 1 inches at 1440 units an inch
    constexpr int kHeight = 1440;
    std::string body;
    record(body, 0x0103, {8});               // SetMapMode: anisotropic
    record(body, 0x020B, {0, 0});            // SetWindowOrg
    record(body, 0x020C, {kHeight, kWidth}); // SetWindowExt
    record(body, 0x0102, {1});               // SetBkMode: transparent
    pen(body, 0, 40, colourOf(96, 48, 16));  // object 0
    brush(body, colourOf(250, 236, 200));    // object 1
    select(body, 0);
    select(body, 1);
    record(body, 0x041B, {kHeight - 40, kWidth - 40, 40, 40}); // Rectangle: the board
    brush(body, colourOf(20, 20, 20));                         // object 2
    select(body, 2);
    record(body, 0x0418, {1240, 1240, 200, 200}); // Ellipse: the disc
    brush(body, colourOf(200, 30, 40));           // object 3
    select(body, 3);
    record(body, 0x0418, {860, 860, 580, 580}); // Ellipse: its label
    remove(body, 2);
    brush(body, colourOf(40, 90, 160)); // object 2 again: the free slot is reused
    select(body, 2);
    // Polygon: a quaver beside the disc.
    record(body, 0x0324, {6, 1400, 1100, 1520, 1100, 1520, 420, 1700, 520, 1700, 620, 1400, 520});
    record(body, 0x0418, {1180, 1540, 1000, 1340});
    record(body, 0x0209, colourWords(colourOf(96, 48, 16))); // SetTextColor
    font(body, 300, 700, "Arial");                           // object 4
    select(body, 4);
    textOut(body, 1760, 420, "Second");
    textOut(body, 1760, 760, "Spin");
    record(body, 0x0000, {}); // end of the metafile

    std::string wmf;
    // Placeable header: key, handle, bounds, units per inch, reserved, checksum.
    std::string placeable;
    put32(placeable, 0x9AC6CDD7u);
    put16(placeable, 0);
    put16(placeable, 0);
    put16(placeable, 0);
    put16(placeable, kWidth);
    put16(placeable, kHeight);
    put16(placeable, 1440);
    put32(placeable, 0);
    unsigned checksum = 0;
    for (std::size_t i = 0; i < placeable.size(); i += 2)
        checksum ^= static_cast<unsigned char>(placeable[i]) |
                    (static_cast<unsigned char>(placeable[i + 1]) << 8);
    put16(placeable, checksum);
    wmf += placeable;
    // Standard header: type, header words, version, size in words, objects, largest record.
    std::uint32_t largest = 0;
    for (std::size_t pos = 0; pos < body.size();) {
        const auto words =
            static_cast<std::uint32_t>(static_cast<unsigned char>(body[pos]) |
                                       (static_cast<unsigned char>(body[pos + 1]) << 8) |
                                       (static_cast<unsigned char>(body[pos + 2]) << 16));
        largest = std::max(largest, words);
        pos += words * 2;
    }
    put16(wmf, 1);
    put16(wmf, 9);
    put16(wmf, 0x0300);
    put32(wmf, static_cast<std::uint32_t>(9 + body.size() / 2));
    put16(wmf, 5);
    put32(wmf, largest);
    put16(wmf, 0);
    wmf += body;
    return wmf;
}

std::string chimeWave()
{
    constexpr int kRate = 22050;
    constexpr double kNotes[] = {523.25, 659.25, 783.99, 1046.50}; // C, E, G and high C
    constexpr double kStep = 0.18;                                 // seconds between notes
    constexpr double kLength = 1.4;
    const int samples = static_cast<int>(kRate * kLength);
    std::string data;
    for (int n = 0; n < samples; ++n) {
        const double t = static_cast<double>(n) / kRate;
        double sample = 0.0;
        for (std::size_t k = 0; k < std::size(kNotes); ++k) {
            const double start = kStep * static_cast<double>(k);
            if (t < start)
                continue;
            const double age = t - start;
            const double phase = 2.0 * std::numbers::pi * kNotes[k] * age;
            // A bell: the tone and a softer overtone, dying away.
            sample += std::exp(-age * 3.5) * (std::sin(phase) + 0.3 * std::sin(2.0 * phase));
        }
        const double fade = std::min(1.0, (kLength - t) * 20.0); // no click at the end
        const auto value = static_cast<int>(std::lround(sample * fade * 6500.0));
        put16(data, static_cast<unsigned>(std::clamp(value, -32767, 32767)));
    }
    std::string wav = "RIFF";
    put32(wav, static_cast<std::uint32_t>(36 + data.size()));
    wav += "WAVEfmt ";
    put32(wav, 16);
    put16(wav, 1); // PCM
    put16(wav, 1); // mono
    put32(wav, kRate);
    put32(wav, kRate * 2);
    put16(wav, 2);
    put16(wav, 16);
    wav += "data";
    put32(wav, static_cast<std::uint32_t>(data.size()));
    wav += data;
    return wav;
}

std::string tuneMidi()
{
    constexpr int kBeat = 96; // ticks per quarter note
    struct Note
    {
        int key;   // MIDI note number, 0 for a rest
        int beats; // in eighths
    };
    // A little shop jingle in C major.
    constexpr Note kTune[] = {{60, 2}, {64, 2}, {67, 2}, {72, 4}, {71, 2}, {67, 2}, {69, 4}, {0, 2},
                              {65, 2}, {69, 2}, {72, 2}, {74, 4}, {71, 2}, {67, 2}, {72, 8}};
    std::string track;
    const auto delta = [&](std::uint32_t ticks) {
        // Variable-length quantity: seven bits a byte, the high bit set on all but the last.
        char bytes[5];
        int count = 0;
        do {
            bytes[count++] = static_cast<char>(ticks & 0x7F);
            ticks >>= 7;
        } while (ticks > 0);
        for (int i = count - 1; i >= 0; --i)
            track += static_cast<char>(bytes[i] | (i > 0 ? 0x80 : 0));
    };
    delta(0);
    track += "\xFF\x51\x03\x07\xA1\x20"; // tempo: 500000 microseconds a quarter note
    delta(0);
    track += "\xC0\x0B"; // vibraphone
    std::uint32_t rest = 0;
    for (const Note &note : kTune) {
        const std::uint32_t ticks = static_cast<std::uint32_t>(note.beats * kBeat / 2);
        if (note.key == 0) {
            rest += ticks;
            continue;
        }
        delta(rest);
        track += '\x90';
        track += static_cast<char>(note.key);
        track += '\x60';
        delta(ticks);
        track += '\x80';
        track += static_cast<char>(note.key);
        track += '\x40';
        rest = 0;
    }
    delta(0);
    track += std::string("\xFF\x2F\x00", 3); // end of track
    std::string midi = "MThd";
    putBig32(midi, 6);
    putBig16(midi, 0); // one track
    putBig16(midi, 1);
    putBig16(midi, kBeat);
    midi += "MTrk";
    putBig32(midi, static_cast<std::uint32_t>(track.size()));
    midi += track;
    return midi;
}

} // namespace dorvane::example
