#include "pictures/Metafile.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>

namespace dorvane {

namespace {

constexpr std::size_t kPlaceableHeaderBytes = 22;
constexpr std::size_t kStandardHeaderBytes = 18;
constexpr std::size_t kRecordHeaderBytes = 6;
constexpr int kDefaultUnitsPerInch = 1440;
constexpr std::size_t kFaceNameBytes = 32;

// Record functions, as the file stores them.
enum Function : std::uint16_t {
    EndOfFile = 0x0000,
    SaveDc = 0x001E,
    CreatePalette = 0x00F7,
    SetBkModeFn = 0x0102,
    SetMapModeFn = 0x0103,
    SetPolyFillModeFn = 0x0106,
    RestoreDc = 0x0127,
    SelectObjectFn = 0x012D,
    SetTextAlignFn = 0x012E,
    DibCreatePatternBrush = 0x0142,
    DeleteObjectFn = 0x01F0,
    CreatePatternBrush = 0x01F9,
    SetBkColorFn = 0x0201,
    SetTextColorFn = 0x0209,
    SetWindowOrgFn = 0x020B,
    SetWindowExtFn = 0x020C,
    LineToFn = 0x0213,
    MoveToFn = 0x0214,
    CreatePenIndirect = 0x02FA,
    CreateFontIndirect = 0x02FB,
    CreateBrushIndirect = 0x02FC,
    PolygonFn = 0x0324,
    PolylineFn = 0x0325,
    ExcludeClipRectFn = 0x0415,
    IntersectClipRectFn = 0x0416,
    EllipseFn = 0x0418,
    RectangleFn = 0x041B,
    SetPixelFn = 0x041F,
    TextOutFn = 0x0521,
    PolyPolygonFn = 0x0538,
    RoundRectFn = 0x061C,
    PatBltFn = 0x061D,
    CreateRegion = 0x06FF,
    ArcFn = 0x0817,
    PieFn = 0x081A,
    ChordFn = 0x0830,
    DibBitBltFn = 0x0940,
    ExtTextOutFn = 0x0A32,
    DibStretchBltFn = 0x0B41,
    SetDibToDevFn = 0x0D33,
    StretchDibFn = 0x0F43,
};

constexpr std::uint32_t kSourceCopy = 0x00CC0020u;
constexpr int kPaletteIndices = 1;      // colour usage: the table holds palette indices
constexpr int kPatternFromBitmap16 = 3; // a pattern brush of the old device-dependent kind
// Object indices are 16-bit: no metafile can hold more objects at once.
constexpr int kMostObjects = 0x10000;

// ExtTextOut carries a rectangle when it is opaque or clipped.
constexpr int kExtTextOutRectFlags = 0x0002 | 0x0004;
// ExtTextOut's distances come in (along, up) pairs.
constexpr int kExtTextOutPairs = 0x2000;

// Bounds-checked little-endian reading of one span of bytes. A read past the end sets the
// failed flag and gives 0, so a record is checked once after all its fields are read.
class ByteReader
{
public:
    explicit ByteReader(std::string_view bytes)
        : m_bytes(bytes)
    {
    }

    std::size_t remaining() const { return m_failed ? 0 : m_bytes.size() - m_pos; }
    bool failed() const { return m_failed; }

    std::uint8_t u8()
    {
        if (!take(1))
            return 0;
        return std::uint8_t(m_bytes[m_pos - 1]);
    }
    std::uint16_t u16()
    {
        if (!take(2))
            return 0;
        return std::uint16_t(byteAt(m_pos - 2) | (byteAt(m_pos - 1) << 8));
    }
    int i16() { return std::int16_t(u16()); }
    std::uint32_t u32()
    {
        const std::uint32_t low = u16();
        const std::uint32_t high = u16();
        return low | (high << 16);
    }
    Colour colour()
    {
        const int red = u8();
        const int green = u8();
        const int blue = u8();
        u8(); // reserved
        return Colour(red + 256 * green + 65536 * blue);
    }
    MetafilePoint point()
    {
        const int x = i16();
        const int y = i16();
        return {x, y};
    }
    // Most records store their coordinates last parameter first: y before x, bottom first.
    MetafilePoint pointYX()
    {
        const int y = i16();
        const int x = i16();
        return {x, y};
    }
    MetafileRect rectBottomFirst()
    {
        MetafileRect r;
        r.bottom = i16();
        r.right = i16();
        r.top = i16();
        r.left = i16();
        return r;
    }
    MetafileRect rectLeftFirst()
    {
        MetafileRect r;
        r.left = i16();
        r.top = i16();
        r.right = i16();
        r.bottom = i16();
        return r;
    }
    std::string text(std::size_t length)
    {
        if (!take(length))
            return {};
        return std::string(m_bytes.substr(m_pos - length, length));
    }
    void skip(std::size_t count) { take(count); }

private:
    int byteAt(std::size_t i) const { return std::uint8_t(m_bytes[i]); }
    bool take(std::size_t count)
    {
        if (m_failed || m_bytes.size() - m_pos < count) {
            m_failed = true;
            return false;
        }
        m_pos += count;
        return true;
    }

    std::string_view m_bytes;
    std::size_t m_pos = 0;
    bool m_failed = false;
};

std::vector<MetafilePoint> readPoints(ByteReader &in, int count)
{
    std::vector<MetafilePoint> points;
    if (count < 0 || std::size_t(count) * 4 > in.remaining()) {
        in.skip(in.remaining() + 1);
        return points;
    }
    points.reserve(std::size_t(count));
    for (int k = 0; k < count; ++k)
        points.push_back(in.point());
    return points;
}

// Text is padded to an even number of bytes.
std::string readPaddedText(ByteReader &in, int length)
{
    if (length < 0) {
        in.skip(in.remaining() + 1);
        return {};
    }
    std::string text = in.text(std::size_t(length));
    if (length % 2 != 0)
        in.skip(1);
    return text;
}

wmf::TextOut readTextOut(ByteReader &in)
{
    wmf::TextOut out;
    const int length = in.i16();
    out.text = readPaddedText(in, length);
    out.at = in.pointYX();
    return out;
}

wmf::TextOut readExtTextOut(ByteReader &in)
{
    wmf::TextOut out;
    out.at = in.pointYX();
    const int length = in.i16();
    out.options = in.u16();
    if ((out.options & kExtTextOutRectFlags) != 0)
        out.clip = in.rectLeftFirst();
    out.text = in.text(length < 0 ? in.remaining() + 1 : std::size_t(length));
    if (in.failed())
        return out;
    if (length % 2 != 0)
        in.skip(std::min<std::size_t>(1, in.remaining()));
    // The distances to each next character follow when the writer gave them; with the pairs
    // flag each is a distance along the line and one upward.
    const bool pairs = (out.options & kExtTextOutPairs) != 0;
    const std::size_t values = std::size_t(length) * (pairs ? 2 : 1);
    if (length > 0 && in.remaining() >= values * 2) {
        out.advances.reserve(std::size_t(length));
        if (pairs)
            out.rises.reserve(std::size_t(length));
        for (int k = 0; k < length; ++k) {
            out.advances.push_back(in.i16());
            if (pairs)
                out.rises.push_back(in.i16());
        }
    }
    return out;
}

wmf::Arc readArc(ByteReader &in, wmf::ArcKind kind)
{
    wmf::Arc arc;
    arc.kind = kind;
    arc.end = in.pointYX();
    arc.start = in.pointYX();
    arc.rect = in.rectBottomFirst();
    return arc;
}

MetafileRect rectOfSize(MetafilePoint at, int width, int height)
{
    return {at.x, at.y, at.x + width, at.y + height};
}

std::string restOf(ByteReader &in)
{
    return in.text(in.remaining());
}

wmf::PatBlt readPatBlt(ByteReader &in)
{
    const std::uint32_t rop = in.u32();
    const int height = in.i16();
    const int width = in.i16();
    const MetafilePoint at = in.pointYX();
    return wmf::PatBlt{rectOfSize(at, width, height), rop};
}

// Both forms of DIBStretchBlt and DIBBitBlt: the one without a bitmap fills through the
// brush and carries a reserved word.
MetafileCommand readBitBlt(ByteReader &in, bool stretch, bool withBitmap)
{
    const std::uint32_t rop = in.u32();
    int sourceHeight = 0;
    int sourceWidth = 0;
    if (stretch) {
        sourceHeight = in.i16();
        sourceWidth = in.i16();
    }
    const MetafilePoint source = in.pointYX();
    if (!withBitmap)
        in.u16(); // reserved
    const int height = in.i16();
    const int width = in.i16();
    const MetafilePoint dest = in.pointYX();
    if (!withBitmap)
        return wmf::PatBlt{rectOfSize(dest, width, height), rop};
    if (!stretch) {
        sourceWidth = width;
        sourceHeight = height;
    }
    return wmf::DrawBitmap{rectOfSize(dest, width, height),
                           rectOfSize(source, sourceWidth, sourceHeight), rop, false, restOf(in)};
}

wmf::DrawBitmap readStretchDib(ByteReader &in)
{
    wmf::DrawBitmap out;
    out.rop = in.u32();
    out.paletteIndices = in.u16() == kPaletteIndices;
    const int sourceHeight = in.i16();
    const int sourceWidth = in.i16();
    const MetafilePoint source = in.pointYX();
    const int height = in.i16();
    const int width = in.i16();
    const MetafilePoint dest = in.pointYX();
    out.dest = rectOfSize(dest, width, height);
    out.source = rectOfSize(source, sourceWidth, sourceHeight);
    out.dib = restOf(in);
    return out;
}

wmf::DrawBitmap readSetDibToDevice(ByteReader &in)
{
    wmf::DrawBitmap out;
    out.rop = kSourceCopy;
    out.paletteIndices = in.u16() == kPaletteIndices;
    in.u16(); // scan count and first scan: the bitmap holds the scans it draws
    in.u16();
    const MetafilePoint source = in.pointYX();
    const int height = in.i16();
    const int width = in.i16();
    const MetafilePoint dest = in.pointYX();
    out.dest = rectOfSize(dest, width, height);
    out.source = rectOfSize(source, width, height);
    out.dib = restOf(in);
    return out;
}

wmf::PolyPolygon readPolyPolygon(ByteReader &in)
{
    wmf::PolyPolygon out;
    const int polygonCount = in.u16();
    if (std::size_t(polygonCount) * 2 > in.remaining()) {
        in.skip(in.remaining() + 1);
        return out;
    }
    std::vector<int> counts;
    for (int k = 0; k < polygonCount; ++k)
        counts.push_back(in.u16());
    for (int count : counts)
        out.polygons.push_back(readPoints(in, count));
    return out;
}

wmf::CreateFont readFont(ByteReader &in)
{
    wmf::CreateFont font;
    font.height = in.i16();
    font.width = in.i16();
    font.escapement = in.i16();
    in.i16(); // orientation: follows the escapement on this system
    font.weight = in.i16();
    font.italic = in.u8() != 0;
    font.underline = in.u8() != 0;
    font.strikeOut = in.u8() != 0;
    font.charSet = in.u8();
    in.skip(4); // output and clip precision, quality, pitch and family
    if (in.failed())
        return font;
    // The face name ends at its first zero byte, or at 32 bytes, or at the record's end.
    const std::string rest = in.text(std::min(in.remaining(), kFaceNameBytes));
    font.faceName = rest.substr(0, rest.find('\0'));
    return font;
}

// The object table: every new object takes the lowest free slot, deleting frees it.
class ObjectTable
{
public:
    explicit ObjectTable(int size)
        : m_used(std::size_t(size), false)
    {
    }

    // A table the header made too small grows, up to the most objects any metafile holds.
    std::optional<int> take()
    {
        for (std::size_t k = m_lowestFree; k < m_used.size(); ++k)
            if (!m_used[k]) {
                m_used[k] = true;
                m_lowestFree = k + 1;
                return int(k);
            }
        if (m_used.size() >= std::size_t(kMostObjects))
            return std::nullopt;
        m_used.push_back(true);
        m_lowestFree = m_used.size();
        return int(m_used.size() - 1);
    }
    int size() const { return int(m_used.size()); }
    void release(int slot)
    {
        if (slot >= 0 && std::size_t(slot) < m_used.size()) {
            m_used[std::size_t(slot)] = false;
            m_lowestFree = std::min(m_lowestFree, std::size_t(slot));
        }
    }

private:
    std::vector<bool> m_used;
    std::size_t m_lowestFree = 0;
};

bool isObjectRecord(std::uint16_t function)
{
    switch (function) {
    case CreatePenIndirect:
    case CreateBrushIndirect:
    case CreateFontIndirect:
    case CreatePalette:
    case CreatePatternBrush:
    case DibCreatePatternBrush:
    case CreateRegion: return true;
    default: return false;
    }
}

// Reads the parameters of one record; nullopt for a record of a kind that is not drawn.
std::optional<MetafileCommand> readCommand(std::uint16_t function, ByteReader &in, int slot,
                                           std::size_t recordWords)
{
    switch (function) {
    case ArcFn: return readArc(in, wmf::ArcKind::Arc);
    case PieFn: return readArc(in, wmf::ArcKind::Pie);
    case ChordFn: return readArc(in, wmf::ArcKind::Chord);
    case PatBltFn: return readPatBlt(in);
    case DibBitBltFn: return readBitBlt(in, false, recordWords != (DibBitBltFn >> 8) + 3u);
    case DibStretchBltFn: return readBitBlt(in, true, recordWords != (DibStretchBltFn >> 8) + 3u);
    case StretchDibFn: return readStretchDib(in);
    case SetDibToDevFn: return readSetDibToDevice(in);
    case IntersectClipRectFn: return wmf::ClipRect{in.rectBottomFirst(), false};
    case ExcludeClipRectFn: return wmf::ClipRect{in.rectBottomFirst(), true};
    case SetPixelFn: {
        const Colour colour = in.colour();
        return wmf::SetPixel{in.pointYX(), colour};
    }
    case DibCreatePatternBrush: {
        const int style = in.u16();
        const bool indices = in.u16() == kPaletteIndices;
        if (style == kPatternFromBitmap16)
            return wmf::CreateOther{slot, function};
        return wmf::CreatePatternBrush{slot, indices, restOf(in)};
    }
    case SaveDc: return wmf::SaveDC{};
    case RestoreDc: return wmf::RestoreDC{in.i16()};
    case SetBkModeFn: return wmf::SetBkMode{in.u16()};
    case SetMapModeFn: return wmf::SetMapMode{in.u16()};
    case SetPolyFillModeFn: return wmf::SetPolyFillMode{in.u16()};
    case SetTextAlignFn: return wmf::SetTextAlign{in.u16()};
    case SetBkColorFn: return wmf::SetBkColor{in.colour()};
    case SetTextColorFn: return wmf::SetTextColor{in.colour()};
    case SetWindowOrgFn: return wmf::SetWindowOrg{in.pointYX()};
    case SetWindowExtFn: {
        const MetafilePoint extent = in.pointYX();
        return wmf::SetWindowExt{extent.x, extent.y};
    }
    case MoveToFn: return wmf::MoveTo{in.pointYX()};
    case LineToFn: return wmf::LineTo{in.pointYX()};
    case RectangleFn: return wmf::Rectangle{in.rectBottomFirst()};
    case EllipseFn: return wmf::Ellipse{in.rectBottomFirst()};
    case RoundRectFn: {
        const int height = in.i16();
        const int width = in.i16();
        return wmf::RoundRect{in.rectBottomFirst(), width, height};
    }
    case PolygonFn: return wmf::Polygon{readPoints(in, in.i16())};
    case PolylineFn: return wmf::Polyline{readPoints(in, in.i16())};
    case PolyPolygonFn: return readPolyPolygon(in);
    case TextOutFn: return readTextOut(in);
    case ExtTextOutFn: return readExtTextOut(in);
    case SelectObjectFn: return wmf::SelectObject{in.u16()};
    case DeleteObjectFn: return wmf::DeleteObject{in.u16()};
    case CreatePenIndirect: {
        wmf::CreatePen pen{slot};
        pen.style = in.u16();
        pen.width = std::abs(in.point().x);
        pen.colour = in.colour();
        return pen;
    }
    case CreateBrushIndirect: {
        wmf::CreateBrush brush{slot};
        brush.style = in.u16();
        brush.colour = in.colour();
        brush.hatch = in.u16();
        return brush;
    }
    case CreateFontIndirect: {
        wmf::CreateFont font = readFont(in);
        font.slot = slot;
        return font;
    }
    default:
        if (isObjectRecord(function))
            return wmf::CreateOther{slot, function};
        return std::nullopt;
    }
}

bool validStandardHeader(ByteReader &in, Metafile &metafile)
{
    const int type = in.u16();
    const int headerWords = in.u16();
    const int version = in.u16();
    in.u32(); // file size in words: files in the wild often get it wrong
    metafile.objectSlots = in.u16();
    in.u32(); // largest record
    in.u16(); // unused
    return !in.failed() && (type == 1 || type == 2) && headerWords == 9 &&
           (version == 0x0100 || version == 0x0300);
}

MetafileRead failure(MetafileError error, std::size_t offset = 0)
{
    return MetafileRead{std::nullopt, error, offset};
}

// The records read before a damaged one, with what was wrong there.
MetafileRead damaged(Metafile &metafile, int objectSlots, MetafileError error, std::size_t offset)
{
    metafile.objectSlots = objectSlots;
    return MetafileRead{std::move(metafile), error, offset};
}

} // namespace

MetafileRead readMetafile(std::string_view bytes)
{
    Metafile metafile;
    std::size_t start = 0;
    {
        ByteReader in(bytes);
        if (in.u32() == kPlaceableMetafileKey) {
            in.u16(); // handle: always 0 in a file
            PlaceableHeader header;
            header.bounds = in.rectLeftFirst();
            header.unitsPerInch = in.u16();
            if (in.remaining() < 6)
                return failure(MetafileError::TooShort);
            metafile.placeable = header;
            start = kPlaceableHeaderBytes;
        }
    }
    if (bytes.size() - start < kStandardHeaderBytes)
        return failure(MetafileError::TooShort);
    ByteReader header(bytes.substr(start, kStandardHeaderBytes));
    if (!validStandardHeader(header, metafile))
        return failure(MetafileError::BadHeader, start);

    ObjectTable objects(metafile.objectSlots);
    std::size_t offset = start + kStandardHeaderBytes;
    while (bytes.size() - offset >= kRecordHeaderBytes) {
        ByteReader head(bytes.substr(offset, kRecordHeaderBytes));
        const std::uint64_t sizeBytes = std::uint64_t(head.u32()) * 2;
        const std::uint16_t function = head.u16();
        if (function == EndOfFile)
            break;
        if (sizeBytes < kRecordHeaderBytes || sizeBytes > bytes.size() - offset)
            return damaged(metafile, objects.size(), MetafileError::RecordOutOfBounds, offset);
        ByteReader in(
            bytes.substr(offset + kRecordHeaderBytes, std::size_t(sizeBytes) - kRecordHeaderBytes));
        int slot = -1;
        if (isObjectRecord(function)) {
            const std::optional<int> free = objects.take();
            if (!free)
                return damaged(metafile, objects.size(), MetafileError::TooManyObjects, offset);
            slot = *free;
        }
        std::optional<MetafileCommand> command =
            readCommand(function, in, slot, std::size_t(sizeBytes / 2));
        if (in.failed())
            return damaged(metafile, objects.size(), MetafileError::BadParameters, offset);
        if (command) {
            if (const auto *deleted = std::get_if<wmf::DeleteObject>(&*command))
                objects.release(deleted->slot);
            metafile.commands.push_back(std::move(*command));
        } else {
            ++metafile.skippedRecords;
        }
        offset += std::size_t(sizeBytes);
    }
    metafile.objectSlots = objects.size();
    return MetafileRead{std::move(metafile), MetafileError::None, 0};
}

std::string_view metafileErrorText(MetafileError error)
{
    switch (error) {
    case MetafileError::None: return "no error";
    case MetafileError::TooShort: return "the file is too short for a metafile";
    case MetafileError::BadHeader: return "the metafile header is damaged";
    case MetafileError::RecordOutOfBounds: return "a record runs past the end of the file";
    case MetafileError::BadParameters: return "a record is too short for its parameters";
    case MetafileError::TooManyObjects: return "the metafile creates more objects than it can hold";
    }
    return "unknown error";
}

std::optional<MetafileRect> metafileWindow(const Metafile &metafile,
                                           const MetafileTextMeasure &measure)
{
    std::optional<MetafilePoint> origin;
    std::optional<wmf::SetWindowExt> extent;
    for (const MetafileCommand &command : metafile.commands) {
        if (const auto *org = std::get_if<wmf::SetWindowOrg>(&command); org && !origin)
            origin = org->origin;
        if (const auto *ext = std::get_if<wmf::SetWindowExt>(&command); ext && !extent)
            extent = *ext;
    }
    if (extent && extent->width != 0 && extent->height != 0) {
        const MetafilePoint at = origin.value_or(MetafilePoint{});
        return MetafileRect{at.x, at.y, at.x + extent->width, at.y + extent->height};
    }
    if (metafile.placeable) {
        const MetafileRect &bounds = metafile.placeable->bounds;
        if (bounds.right != bounds.left && bounds.bottom != bounds.top)
            return bounds;
    }
    return metafileDrawingBounds(metafile, measure);
}

namespace {

// Grows a rectangle to hold the points of every drawing command and the box of every text.
// It follows the objects the texts are drawn with, the text alignment and the current point.
class BoundsCollector
{
public:
    BoundsCollector(const Metafile &metafile, const MetafileTextMeasure &measure)
        : m_fonts(std::size_t(std::max(0, metafile.objectSlots)))
        , m_measure(measure)
    {
    }

    void add(double x, double y)
    {
        const auto clamp = [](double v) {
            return int(std::clamp(std::floor(v), double(INT32_MIN / 2), double(INT32_MAX / 2)));
        };
        const auto clampUp = [](double v) {
            return int(std::clamp(std::ceil(v), double(INT32_MIN / 2), double(INT32_MAX / 2)));
        };
        add(clamp(x), clamp(y));
        add(clampUp(x), clampUp(y));
    }
    void add(int x, int y)
    {
        if (!m_bounds) {
            m_bounds = MetafileRect{x, y, x, y};
            return;
        }
        m_bounds->left = std::min(m_bounds->left, x);
        m_bounds->top = std::min(m_bounds->top, y);
        m_bounds->right = std::max(m_bounds->right, x);
        m_bounds->bottom = std::max(m_bounds->bottom, y);
    }
    void add(const MetafilePoint &p) { add(p.x, p.y); }
    void add(const MetafileRect &r)
    {
        add(r.left, r.top);
        add(r.right, r.bottom);
    }
    void add(const std::vector<MetafilePoint> &points)
    {
        for (const MetafilePoint &p : points)
            add(p);
    }

    void operator()(const wmf::MoveTo &c)
    {
        add(c.to);
        m_current = c.to;
    }
    void operator()(const wmf::LineTo &c)
    {
        add(c.to);
        m_current = c.to;
    }
    void operator()(const wmf::Rectangle &c) { add(c.rect); }
    void operator()(const wmf::RoundRect &c) { add(c.rect); }
    void operator()(const wmf::Ellipse &c) { add(c.rect); }
    void operator()(const wmf::Arc &c) { add(c.rect); }
    void operator()(const wmf::Polygon &c) { add(c.points); }
    void operator()(const wmf::Polyline &c) { add(c.points); }
    void operator()(const wmf::PolyPolygon &c)
    {
        for (const auto &points : c.polygons)
            add(points);
    }
    void operator()(const wmf::TextOut &c);
    void operator()(const wmf::SetTextAlign &c) { m_textAlign = c.flags; }
    void operator()(const wmf::CreateFont &c)
    {
        if (c.slot >= 0 && std::size_t(c.slot) < m_fonts.size())
            m_fonts[std::size_t(c.slot)] = c;
    }
    void operator()(const wmf::SelectObject &c)
    {
        if (c.slot >= 0 && std::size_t(c.slot) < m_fonts.size() && m_fonts[std::size_t(c.slot)])
            m_font = m_fonts[std::size_t(c.slot)];
    }
    void operator()(const wmf::DeleteObject &c)
    {
        if (c.slot >= 0 && std::size_t(c.slot) < m_fonts.size())
            m_fonts[std::size_t(c.slot)].reset();
    }
    void operator()(const wmf::CreatePen &c) { forget(c.slot); }
    void operator()(const wmf::CreateBrush &c) { forget(c.slot); }
    void operator()(const wmf::CreatePatternBrush &c) { forget(c.slot); }
    void operator()(const wmf::CreateOther &c) { forget(c.slot); }
    void operator()(const wmf::PatBlt &c) { add(c.rect); }
    void operator()(const wmf::DrawBitmap &c) { add(c.dest); }
    void operator()(const wmf::SetPixel &c) { add(c.at); }
    template<typename Other>
    void operator()(const Other &)
    {
    }

    std::optional<MetafileRect> bounds() const
    {
        if (!m_bounds || m_bounds->right == m_bounds->left || m_bounds->bottom == m_bounds->top)
            return std::nullopt;
        return m_bounds;
    }

private:
    void forget(int slot)
    {
        if (slot >= 0 && std::size_t(slot) < m_fonts.size())
            m_fonts[std::size_t(slot)].reset();
    }

    std::optional<MetafileRect> m_bounds;
    std::vector<std::optional<wmf::CreateFont>> m_fonts;
    std::optional<wmf::CreateFont> m_font;
    const MetafileTextMeasure &m_measure;
    int m_textAlign = 0;
    MetafilePoint m_current;
};

void BoundsCollector::operator()(const wmf::TextOut &c)
{
    constexpr int kUpdateCurrent = 0x0001;
    constexpr int kHorizontal = 0x0006;
    constexpr int kRight = 0x0002;
    constexpr int kCentre = 0x0006;
    constexpr int kVertical = 0x0018;
    constexpr int kBottom = 0x0008;
    constexpr int kBaseline = 0x0018;
    const MetafilePoint at = (m_textAlign & kUpdateCurrent) ? m_current : c.at;
    add(at);
    const wmf::CreateFont *font = m_font ? &*m_font : nullptr;
    const MetafileTextExtent extent = m_measure ? m_measure(c, font) : estimatedTextExtent(c, font);
    if (!std::isfinite(extent.width) || !std::isfinite(extent.ascent) ||
        !std::isfinite(extent.descent))
        return;
    double left = 0;
    switch (m_textAlign & kHorizontal) {
    case kRight: left = -extent.width; break;
    case kCentre: left = -extent.width / 2; break;
    default: break;
    }
    double top = 0; // the text's top edge below the reference point
    switch (m_textAlign & kVertical) {
    case kBaseline: top = -extent.ascent; break;
    case kBottom: top = -(extent.ascent + extent.descent); break;
    default: break;
    }
    const double bottom = top + extent.ascent + extent.descent;
    // The escapement turns the box anticlockwise about the reference point (y grows down).
    const double angle = font ? font->escapement / 10.0 * std::numbers::pi / 180.0 : 0.0;
    const double cosine = std::cos(angle);
    const double sine = std::sin(angle);
    for (const auto &[dx, dy] : {std::pair{left, top}, std::pair{left + extent.width, top},
                                 std::pair{left, bottom}, std::pair{left + extent.width, bottom}})
        add(at.x + dx * cosine + dy * sine, at.y - dx * sine + dy * cosine);
    if (m_textAlign & kUpdateCurrent)
        m_current.x = int(std::clamp(m_current.x + extent.width, -32768.0, 32767.0));
}

// Logical units per inch of the fixed mapping modes; text mode counts screen pixels.
double unitsPerInchOfMapMode(int mode)
{
    switch (mode) {
    case 2: return 254.0;  // tenths of a millimetre
    case 3: return 2540.0; // hundredths of a millimetre
    case 4: return 100.0;  // hundredths of an inch
    case 5: return 1000.0; // thousandths of an inch
    case 6: return 1440.0; // twips
    default: return 96.0;  // pixels, and the modes that scale freely
    }
}

int lastMapMode(const Metafile &metafile)
{
    int mode = 1;
    for (const MetafileCommand &command : metafile.commands)
        if (const auto *set = std::get_if<wmf::SetMapMode>(&command))
            mode = set->mode;
    return mode;
}

bool hasWindowExtent(const Metafile &metafile)
{
    for (const MetafileCommand &command : metafile.commands)
        if (const auto *ext = std::get_if<wmf::SetWindowExt>(&command))
            return ext->width != 0 && ext->height != 0;
    return false;
}

} // namespace

MetafileTextExtent estimatedTextExtent(const wmf::TextOut &text, const wmf::CreateFont *font)
{
    constexpr double kDefaultHeight = 12;
    double characterHeight = kDefaultHeight;
    if (font && font->height < 0)
        characterHeight = -double(font->height);
    else if (font && font->height > 0)
        characterHeight = font->height * 0.8;
    MetafileTextExtent extent;
    extent.ascent = characterHeight * 0.9;
    extent.descent = characterHeight * 0.25;
    if (!text.advances.empty()) {
        for (int advance : text.advances)
            extent.width += advance;
    } else {
        const double average =
            font && font->width != 0 ? std::abs(double(font->width)) : characterHeight / 2;
        extent.width = average * double(text.text.size());
    }
    return extent;
}

std::optional<MetafileRect> metafileDrawingBounds(const Metafile &metafile,
                                                  const MetafileTextMeasure &measure)
{
    BoundsCollector collector(metafile, measure);
    for (const MetafileCommand &command : metafile.commands)
        std::visit(collector, command);
    return collector.bounds();
}

int codePageOfCharSet(int charSet)
{
    switch (charSet) {
    case 2: return 0;      // symbol
    case 128: return 932;  // Shift JIS
    case 129: return 949;  // Hangul
    case 134: return 936;  // GB 2312
    case 136: return 950;  // Big5
    case 161: return 1253; // Greek
    case 162: return 1254; // Turkish
    case 163: return 1258; // Vietnamese
    case 177: return 1255; // Hebrew
    case 178: return 1256; // Arabic
    case 186: return 1257; // Baltic
    case 204: return 1251; // Cyrillic
    case 222: return 874;  // Thai
    case 238: return 1250; // Eastern European
    case 255: return 437;  // OEM
    default: return 1252;
    }
}

std::optional<std::pair<double, double>> metafileSizeInches(const Metafile &metafile,
                                                            const MetafileTextMeasure &measure)
{
    if (metafile.placeable) {
        const MetafileRect &bounds = metafile.placeable->bounds;
        const int perInch = metafile.placeable->unitsPerInch > 0 ? metafile.placeable->unitsPerInch
                                                                 : kDefaultUnitsPerInch;
        const int width = std::abs(bounds.right - bounds.left);
        const int height = std::abs(bounds.bottom - bounds.top);
        if (width > 0 && height > 0)
            return std::pair{double(width) / perInch, double(height) / perInch};
    }
    const std::optional<MetafileRect> window = metafileWindow(metafile, measure);
    if (!window)
        return std::nullopt;
    const double perInch = hasWindowExtent(metafile) ? kDefaultUnitsPerInch
                                                     : unitsPerInchOfMapMode(lastMapMode(metafile));
    return std::pair{double(std::abs(double(window->right) - window->left)) / perInch,
                     double(std::abs(double(window->bottom) - window->top)) / perInch};
}

} // namespace dorvane
