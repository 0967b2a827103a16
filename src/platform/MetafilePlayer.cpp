#include "BitmapImage.h"
#include "PictureLoader.h"
#include "TextConversion.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRawFont>
#include <QRegion>
#include <QStringDecoder>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <numbers>
#include <optional>
#include <variant>
#include <vector>

namespace dorvane {

namespace {

// These numbers are compared with the fields of the commands as they come, so they must keep the
// values Windows gives them.
constexpr int kTransparentBackground = 1;
constexpr int kWindingFill = 2;
constexpr int kNullPen = 5;
constexpr int kNullBrush = 1;
constexpr int kHatchedBrush = 2;
constexpr int kTextAlignUpdateCurrent = 0x0001;
// The mask and the centre value are the same number because centre sets both bits. Mask first and
// compare the whole value: a test of the right bit alone would take centred text for
// right-aligned.
constexpr int kTextAlignHorizontal = 0x0006;
constexpr int kTextAlignRight = 0x0002;
constexpr int kTextAlignCentre = 0x0006;
// Built the same way: baseline sets both bits, bottom just one, and neither bit means top.
constexpr int kTextAlignVertical = 0x0018;
constexpr int kTextAlignBottom = 0x0008;
constexpr int kTextAlignBaseline = 0x0018;
constexpr int kTextOpaque = 0x0002;
constexpr int kTextClipped = 0x0004;
// In logical units, used while no font is selected or when the font gives a height of 0.
constexpr int kDefaultFontHeight = 12;
constexpr int kSymbolCharSet = 2;
// A bitmap inside a metafile is read at most at this many pixels, and never at more than a
// few times the pixels it covers on the target.
constexpr std::size_t kMostBitmapPixels = std::size_t(1) << 24;
// The floor, 65536 pixels or 256 by 256, keeps detail in a bitmap that is drawn very small. It is
// also the budget for pattern tiles.
constexpr std::size_t kLeastBitmapPixels = std::size_t(1) << 16;

// Raster operations of the bitmap records.
enum RasterOperation : std::uint32_t {
    // Compared with the whole 32-bit code of a command; a code that is not listed takes the
    // default branch of drawRop.
    Blackness = 0x00000042,
    NotSourceErase = 0x001100A6,
    NotSourceCopy = 0x00330008,
    SourceErase = 0x00440328,
    DestinationInvert = 0x00550009,
    PatternInvert = 0x005A0049,
    SourceInvert = 0x00660046,
    SourceAnd = 0x008800C6,
    Destination = 0x00AA0029,
    MergePaint = 0x00BB0226,
    MergeCopy = 0x00C000CA,
    SourceCopy = 0x00CC0020,
    SourcePaint = 0x00EE0086,
    PatternCopy = 0x00F00021,
    Whiteness = 0x00FF0062,
};

QColor colourOf(Colour colour)
{
    // Red is in the lowest byte: 0x0000FF is pure red and 0xFF0000 pure blue.
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

// A rectangle held within what whole pixel numbers can count.
QRectF bounded(const QRectF &rect)
{
    // Both an edge of 1e8 and a width of 2e8 fit a 32-bit int, so toAlignedRect can round the
    // result without overflow.
    constexpr double kFar = 1e8;
    return rect.intersected(QRectF(-kFar, -kFar, 2 * kFar, 2 * kFar));
}

// The characters of the Symbol font that stand for letters and signs of their own.
QChar symbolCharacter(unsigned char byte)
{
    static constexpr char16_t kUpper[] = u"ΑΒΧΔΕΦΓΗΙϑΚΛΜΝΟΠΘΡΣΤΥςΩΞΨΖ";
    static constexpr char16_t kLower[] = u"αβχδεφγηιϕκλμνοπθρστυϖωξψζ";
    if (byte >= 'A' && byte <= 'Z')
        return QChar(kUpper[byte - 'A']);
    if (byte >= 'a' && byte <= 'z')
        return QChar(kLower[byte - 'a']);
    switch (byte) {
    case 0x22: return QChar(0x2200); // for all
    case 0x24: return QChar(0x2203); // there exists
    case 0x27: return QChar(0x220B);
    case 0x2A: return QChar(0x2217);
    case 0x2D: return QChar(0x2212); // minus
    case 0x40: return QChar(0x2245);
    case 0x5C: return QChar(0x2234);
    case 0x5E: return QChar(0x22A5);
    case 0x60: return QChar(0x203E);
    case 0x7E: return QChar(0x223C);
    case 0xA0: return QChar(0x20AC);
    case 0xA1: return QChar(0x03D2);
    case 0xA2: return QChar(0x2032);
    case 0xA3: return QChar(0x2264);
    case 0xA4: return QChar(0x2044);
    case 0xA5: return QChar(0x221E);
    case 0xA6: return QChar(0x0192);
    case 0xA7: return QChar(0x2663);
    case 0xA8: return QChar(0x2666);
    case 0xA9: return QChar(0x2665);
    case 0xAA: return QChar(0x2660);
    case 0xAB: return QChar(0x2194);
    case 0xAC: return QChar(0x2190);
    case 0xAD: return QChar(0x2191);
    case 0xAE: return QChar(0x2192);
    case 0xAF: return QChar(0x2193);
    case 0xB0: return QChar(0x00B0);
    case 0xB1: return QChar(0x00B1);
    case 0xB2: return QChar(0x2033);
    case 0xB3: return QChar(0x2265);
    case 0xB4: return QChar(0x00D7);
    case 0xB5: return QChar(0x221D);
    case 0xB6: return QChar(0x2202);
    case 0xB7: return QChar(0x2022);
    case 0xB8: return QChar(0x00F7);
    case 0xB9: return QChar(0x2260);
    case 0xBA: return QChar(0x2261);
    case 0xBB: return QChar(0x2248);
    case 0xBC: return QChar(0x2026);
    case 0xBD: return QChar(0x23D0);
    case 0xBE: return QChar(0x23AF);
    case 0xBF: return QChar(0x21B5);
    case 0xC0: return QChar(0x2135);
    case 0xC1: return QChar(0x2111);
    case 0xC2: return QChar(0x211C);
    case 0xC3: return QChar(0x2118);
    case 0xC4: return QChar(0x2297);
    case 0xC5: return QChar(0x2295);
    case 0xC6: return QChar(0x2205);
    case 0xC7: return QChar(0x2229);
    case 0xC8: return QChar(0x222A);
    case 0xC9: return QChar(0x2283);
    case 0xCA: return QChar(0x2287);
    case 0xCB: return QChar(0x2284);
    case 0xCC: return QChar(0x2282);
    case 0xCD: return QChar(0x2286);
    case 0xCE: return QChar(0x2208);
    case 0xCF: return QChar(0x2209);
    case 0xD0: return QChar(0x2220);
    case 0xD1: return QChar(0x2207);
    case 0xD2: return QChar(0x00AE);
    case 0xD3: return QChar(0x00A9);
    case 0xD4: return QChar(0x2122);
    case 0xD5: return QChar(0x220F);
    case 0xD6: return QChar(0x221A);
    case 0xD7: return QChar(0x22C5);
    case 0xD8: return QChar(0x00AC);
    case 0xD9: return QChar(0x2227);
    case 0xDA: return QChar(0x2228);
    case 0xDB: return QChar(0x21D4);
    case 0xDC: return QChar(0x21D0);
    case 0xDD: return QChar(0x21D1);
    case 0xDE: return QChar(0x21D2);
    case 0xDF: return QChar(0x21D3);
    case 0xE0: return QChar(0x25CA);
    case 0xE1: return QChar(0x2329);
    case 0xE2: return QChar(0x00AE);
    case 0xE3: return QChar(0x00A9);
    case 0xE4: return QChar(0x2122);
    case 0xE5: return QChar(0x2211);
    case 0xE6: return QChar(0x239B); // the pieces of tall parentheses, brackets and braces
    case 0xE7: return QChar(0x239C);
    case 0xE8: return QChar(0x239D);
    case 0xE9: return QChar(0x23A1);
    case 0xEA: return QChar(0x23A2);
    case 0xEB: return QChar(0x23A3);
    case 0xEC: return QChar(0x23A7);
    case 0xED: return QChar(0x23A8);
    case 0xEE: return QChar(0x23A9);
    case 0xEF: return QChar(0x23AA);
    case 0xF1: return QChar(0x232A);
    case 0xF2: return QChar(0x222B);
    case 0xF3: return QChar(0x2320); // and of the integral
    case 0xF4: return QChar(0x23AE);
    case 0xF5: return QChar(0x2321);
    case 0xF6: return QChar(0x239E);
    case 0xF7: return QChar(0x239F);
    case 0xF8: return QChar(0x23A0);
    case 0xF9: return QChar(0x23A4);
    case 0xFA: return QChar(0x23A5);
    case 0xFB: return QChar(0x23A6);
    case 0xFC: return QChar(0x23AB);
    case 0xFD: return QChar(0x23AC);
    case 0xFE: return QChar(0x23AD);
    default: return QChar(byte);
    }
}

// Either sign is enough, the character set or the face name, the latter in any letter case.
bool isSymbolFont(const wmf::CreateFont &font)
{
    return font.charSet == kSymbolCharSet ||
           QString::fromLatin1(font.faceName.c_str())
                   .compare(QStringLiteral("Symbol"), Qt::CaseInsensitive) == 0;
}

// The text's bytes as the characters of the font's character set.
QString decodeText(const std::string &bytes, const std::optional<wmf::CreateFont> &font)
{
    if (!font)
        return fromCp1252(bytes);
    // Comes before the code pages because these bytes are places in the Symbol font and not
    // letters of a code page.
    if (isSymbolFont(*font)) {
        QString text;
        for (unsigned char byte : bytes)
            text += symbolCharacter(byte);
        return text;
    }
    const int codePage = codePageOfCharSet(font->charSet);
    if (codePage == 1252)
        return fromCp1252(bytes);
    // The listed code pages go by names of their own; the others follow one pattern, so 1251
    // becomes "windows-1251".
    const QByteArray name = codePage == 932   ? QByteArrayLiteral("Shift_JIS")
                            : codePage == 936 ? QByteArrayLiteral("GBK")
                            : codePage == 949 ? QByteArrayLiteral("windows-949")
                            : codePage == 950 ? QByteArrayLiteral("Big5")
                            : codePage == 437 ? QByteArrayLiteral("IBM437")
                                              : "windows-" + QByteArray::number(codePage);
    QStringDecoder decoder(name.constData());
    // An encoding that Qt cannot decode here still gives readable Latin letters this way.
    if (!decoder.isValid())
        return fromCp1252(bytes);
    return decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
}

bool holdsEveryCharacter(const QFont &font, const QString &text)
{
    const QRawFont raw = QRawFont::fromFont(font);
    if (!raw.isValid())
        return false;
    for (const char32_t c : text.toUcs4())
        if (c > U' ' && !raw.supportsCharacter(c))
            return false;
    return true;
}

// The family that draws every character of the text: the face asked for when its font has
// them, else the first installed family that has them all, else the face asked for, whose
// missing characters the fallback fonts draw. A face named Symbol is a serif design whose
// Linux namesake rarely is: serif families that have the characters come before it.
QString familyHolding(const QString &face, const QString &text)
{
    const bool symbolFace = face.compare(QStringLiteral("Symbol"), Qt::CaseInsensitive) == 0;
    if (!symbolFace && holdsEveryCharacter(QFont(face), text))
        return face;
    QString characters;
    for (const QChar c : text)
        if (c.unicode() > 0x7F && !characters.contains(c))
            characters += c;
    std::sort(characters.begin(), characters.end());
    static std::mutex lock;
    static std::map<std::pair<QString, QString>, QString> chosen;
    const std::lock_guard guard(lock);
    const auto key = std::pair{face, characters};
    if (const auto found = chosen.find(key); found != chosen.end())
        return found->second;
    QStringList candidates = {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif"),
                              QStringLiteral("Noto Serif"), QStringLiteral("FreeSerif")};
    if (symbolFace)
        candidates += face;
    candidates += {QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans"),
                   QStringLiteral("Noto Sans Math"), QStringLiteral("FreeSans")};
    candidates += QFontDatabase::families();
    QString family = face;
    for (const QString &candidate : candidates) {
        if (candidate != face && !QFontDatabase::hasFamily(candidate))
            continue;
        if (holdsEveryCharacter(QFont(candidate), text)) {
            family = candidate;
            break;
        }
    }
    chosen.emplace(key, family);
    return family;
}

// A pattern brush as played: the bitmap it tiles.
struct PatternBrush
{
    QImage tile;
};

// What the object table of a playing metafile holds in a slot.
using PlayerObject =
    std::variant<std::monostate, wmf::CreatePen, wmf::CreateBrush, PatternBrush, wmf::CreateFont>;

// The drawing state a metafile changes and SaveDC/RestoreDC keep.
struct DrawingState
{
    // The logical point that falls on the target's top left corner.
    QPointF windowOrigin{0, 0};
    // scaleX and scaleY divide by this, which is why SetWindowExt drops a zero. A negative width
    // or height mirrors that axis.
    QSizeF windowExtent{1, 1};
    // Until the metafile selects objects of its own, it draws with a solid black pen and a solid
    // white brush.
    wmf::CreatePen pen{0, 0, 0, 0};
    wmf::CreateBrush brush{0, 0, 0xFFFFFF, 0};
    // Wins over the plain brush while it is set; selecting a plain brush clears it.
    std::optional<QImage> patternBrush;
    // Empty until a font is selected; text is then read as Windows-1252.
    std::optional<wmf::CreateFont> font;
    QColor textColour = Qt::black;
    QColor backColour = Qt::white;
    bool transparent = false;
    int textAlign = 0;
    Qt::FillRule fillRule = Qt::OddEvenFill;
    QPointF current{0, 0}; ///< logical units
    QRegion clip;          ///< device pixels
};

// The average width of a font's characters as the fonts of the system that writes metafiles
// state it: the small letters and the space weighted by how often English text uses them. It
// is measured rather than read from the font file, whose own figure counts every character it
// holds and differs between a font and the metric-compatible font that stands in for it.
double averageCharacterWidth(const QFont &font)
{
    static constexpr int kWeights[] = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3,  6, 35, 20,
                                       56, 56, 17, 4,  49,  56, 71, 31, 10, 18, 3, 18, 2};
    const QFontMetricsF metrics(font);
    double sum = 166 * metrics.horizontalAdvance(QLatin1Char(' '));
    for (int k = 0; k < 26; ++k)
        sum += kWeights[k] * metrics.horizontalAdvance(QLatin1Char(char('a' + k)));
    return sum / 1000;
}

// The font of a metafile's text at a scale of device pixels to logical units. A negative
// height is the character height; a positive one the cell height, the character height with
// the internal leading above it. A width sets the average character width, by stretching.
QFont fontOf(const wmf::CreateFont *spec, const QString &text, double scaleX, double scaleY)
{
    constexpr int kMostPixels = 0x3FFF;
    constexpr int kProbePixels = 256;
    double pixels = kDefaultFontHeight * scaleY;
    QString face;
    if (spec) {
        face = fromCp1252(spec->faceName);
        if (spec->height != 0)
            pixels = std::abs(double(spec->height)) * scaleY;
    }
    QFont font;
    // Symbol text is drawn as Unicode characters, which the Symbol font may not have.
    if (spec && isSymbolFont(*spec))
        font = metafileTextFont(spec->faceName, text, kProbePixels);
    else if (!face.isEmpty())
        font.setFamily(face);
    font.setPixelSize(kProbePixels);
    if (spec) {
        if (spec->weight > 0)
            font.setWeight(QFont::Weight(std::clamp(spec->weight, 100, 900)));
        font.setItalic(spec->italic);
        font.setUnderline(spec->underline);
        font.setStrikeOut(spec->strikeOut);
        if (spec->height > 0) {
            const QFontMetricsF metrics(font);
            const double cell = metrics.ascent() + metrics.descent();
            if (cell > 0)
                pixels *= kProbePixels / cell;
        }
    }
    const int size = std::clamp(int(std::lround(pixels)), 1, kMostPixels);
    font.setPixelSize(size);
    if (spec && spec->width != 0) {
        const double average = averageCharacterWidth(font);
        const double asked = std::abs(double(spec->width)) * scaleX;
        if (average > 0 && std::isfinite(asked))
            font.setStretch(std::clamp(int(std::lround(100 * asked / average)), 1, 4000));
    }
    return font;
}

// Plays the commands one by one straight onto the painter. Each command touches only the
// state and the painter, so a metafile that selects objects it never made or deletes them
// twice draws what it can.
class MetafilePlayer
{
public:
    MetafilePlayer(QPainter &painter, const Metafile &metafile, const QRectF &target)
        : m_painter(painter)
        , m_target(target)
        , m_objects(std::size_t(std::max(0, metafile.objectSlots)))
        , m_raster(painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster)
    {
        if (const std::optional<MetafileRect> window =
                metafileWindow(metafile, measureMetafileText)) {
            m_state.windowOrigin = QPointF(window->left, window->top);
            m_state.windowExtent =
                QSizeF(double(window->right) - window->left, double(window->bottom) - window->top);
        } else {
            m_state.windowExtent = target.size();
        }
        m_state.clip = QRegion(target.toAlignedRect());
        if (m_painter.hasClipping())
            m_state.clip &= m_painter.clipRegion();
        applyClip();
        m_painter.setBackgroundMode(Qt::TransparentMode);
    }

    void play(const MetafileCommand &command)
    {
        // The overload of run is chosen by the command's type, so a new kind of command does not
        // compile until it has one.
        std::visit([this](const auto &c) { run(c); }, command);
    }

private:
    QPointF map(double x, double y) const
    {
        // With a window from 0 to 1000 and a target that starts at 10 and is 200 wide, the scale
        // is 0.2 and x = 500 lands at 10 + 100 = 110.
        return QPointF(m_target.left() + (x - m_state.windowOrigin.x()) * scaleX(),
                       m_target.top() + (y - m_state.windowOrigin.y()) * scaleY());
    }
    QPointF map(const MetafilePoint &p) const { return map(p.x, p.y); }
    QRectF map(const MetafileRect &r) const
    {
        // A mirrored axis or swapped corners would give a negative size, so the corners are put in
        // order.
        return QRectF(map(r.left, r.top), map(r.right, r.bottom)).normalized();
    }
    QPolygonF map(const std::vector<MetafilePoint> &points) const
    {
        QPolygonF polygon;
        polygon.reserve(qsizetype(points.size()));
        for (const MetafilePoint &p : points)
            polygon << map(p);
        return polygon;
    }
    double scaleX() const { return m_target.width() / m_state.windowExtent.width(); }
    double scaleY() const { return m_target.height() / m_state.windowExtent.height(); }
    // Flipping one axis reverses the sense of rotation; flipping both is a half turn, which keeps
    // it.
    bool mirrored() const { return (scaleX() < 0) != (scaleY() < 0); }

    QPen pen() const
    {
        const wmf::CreatePen &pen = m_state.pen;
        if (pen.style == kNullPen)
            return Qt::NoPen;
        QPen qpen(colourOf(pen.colour));
        const double width = std::max(1.0, pen.width * std::abs(scaleX()));
        qpen.setWidthF(width);
        static constexpr Qt::PenStyle kStyles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine,
                                                   Qt::DashDotLine, Qt::DashDotDotLine};
        // Only a pen of one device pixel draws dashes and dots; a wider one is solid.
        const bool thin = std::lround(width) <= 1;
        qpen.setStyle(thin && pen.style >= 0 && pen.style < 5 ? kStyles[pen.style] : Qt::SolidLine);
        return qpen;
    }
    QBrush brush() const
    {
        if (m_state.patternBrush)
            return QBrush(*m_state.patternBrush);
        const wmf::CreateBrush &brush = m_state.brush;
        if (brush.style == kNullBrush)
            return Qt::NoBrush;
        if (brush.style == kHatchedBrush) {
            static constexpr Qt::BrushStyle kHatches[] = {Qt::HorPattern,   Qt::VerPattern,
                                                          Qt::FDiagPattern, Qt::BDiagPattern,
                                                          Qt::CrossPattern, Qt::DiagCrossPattern};
            const int hatch = brush.hatch >= 0 && brush.hatch < 6 ? brush.hatch : 0;
            return QBrush(colourOf(brush.colour), kHatches[hatch]);
        }
        return QBrush(colourOf(brush.colour));
    }
    void prepare(bool filled)
    {
        m_painter.setPen(pen());
        m_painter.setBrush(filled ? brush() : QBrush(Qt::NoBrush));
        m_painter.setBackgroundMode(m_state.transparent ? Qt::TransparentMode : Qt::OpaqueMode);
        m_painter.setBackground(m_state.backColour);
    }

    void run(const wmf::SetWindowOrg &c) { m_state.windowOrigin = QPointF(c.origin.x, c.origin.y); }
    void run(const wmf::SetWindowExt &c)
    {
        // A zero extent would divide by zero; Windows refuses it as well.
        if (c.width != 0 && c.height != 0)
            m_state.windowExtent = QSizeF(c.width, c.height);
    }
    // Whatever mode the metafile asks for, the window stays mapped onto the target.
    void run(const wmf::SetMapMode &) {}
    void run(const wmf::SetBkMode &c) { m_state.transparent = c.mode == kTransparentBackground; }
    void run(const wmf::SetBkColor &c) { m_state.backColour = colourOf(c.colour); }
    void run(const wmf::SetTextColor &c) { m_state.textColour = colourOf(c.colour); }
    void run(const wmf::SetTextAlign &c) { m_state.textAlign = c.flags; }
    void run(const wmf::SetPolyFillMode &c)
    {
        m_state.fillRule = c.mode == kWindingFill ? Qt::WindingFill : Qt::OddEvenFill;
    }
    void run(const wmf::MoveTo &c) { m_state.current = QPointF(c.to.x, c.to.y); }
    void run(const wmf::LineTo &c)
    {
        prepare(false);
        // The current point is kept in logical units, so a window changed between two lines moves
        // the start of the second one too.
        m_painter.drawLine(map(m_state.current.x(), m_state.current.y()), map(c.to));
        m_state.current = QPointF(c.to.x, c.to.y);
    }
    void run(const wmf::Rectangle &c)
    {
        prepare(true);
        m_painter.drawRect(map(c.rect));
    }
    void run(const wmf::RoundRect &c)
    {
        prepare(true);
        // The command gives the full width and height of the corner ellipse while Qt takes radii:
        // a corner width of 20 at scale 0.5 becomes a radius of 5.
        m_painter.drawRoundedRect(map(c.rect), std::abs(c.cornerWidth * scaleX()) / 2,
                                  std::abs(c.cornerHeight * scaleY()) / 2);
    }
    void run(const wmf::Ellipse &c)
    {
        prepare(true);
        m_painter.drawEllipse(map(c.rect));
    }
    void run(const wmf::Polygon &c)
    {
        prepare(true);
        m_painter.drawPolygon(map(c.points), m_state.fillRule);
    }
    void run(const wmf::Polyline &c)
    {
        prepare(false);
        m_painter.drawPolyline(map(c.points));
    }
    void run(const wmf::PolyPolygon &c)
    {
        // All polygons go into one path so that the fill rule works across them: with the odd-even
        // rule an inner polygon cuts a hole into the outer one, which separate drawing would fill.
        QPainterPath path;
        path.setFillRule(m_state.fillRule);
        for (const auto &points : c.polygons)
            if (!points.empty()) {
                path.addPolygon(map(points));
                path.closeSubpath();
            }
        prepare(true);
        m_painter.drawPath(path);
    }
    void run(const wmf::Arc &c);
    void run(const wmf::TextOut &c);
    void run(const wmf::PatBlt &c);
    void run(const wmf::DrawBitmap &c);
    void run(const wmf::ClipRect &c)
    {
        // Bounded first, because a far away rectangle could not be expressed in whole pixel
        // numbers.
        const QRect rect = bounded(map(c.rect)).toAlignedRect();
        m_state.clip = c.exclude ? m_state.clip.subtracted(rect) : m_state.clip.intersected(rect);
        applyClip();
    }
    void run(const wmf::SetPixel &c)
    {
        const QPointF at = map(c.at);
        // One logical unit may be smaller than a pixel; the lower limit of 1 keeps the dot visible
        // in a reduced picture.
        m_painter.fillRect(QRectF(at, QSizeF(std::max(1.0, std::abs(scaleX())),
                                             std::max(1.0, std::abs(scaleY())))),
                           colourOf(c.colour));
    }
    // Creating an object just fills its slot; drawing changes once SelectObject names that slot.
    void run(const wmf::CreatePen &c) { store(c.slot, c); }
    void run(const wmf::CreateBrush &c) { store(c.slot, c); }
    void run(const wmf::CreatePatternBrush &c)
    {
        const BitmapRead read = readDib(c.dib, kLeastBitmapPixels,
                                        c.paletteIndices ? DibColours::Indices : DibColours::Rgb);
        if (read.bitmap)
            store(c.slot, PatternBrush{toQImage(*read.bitmap)});
        else // a pattern that cannot be read paints grey, as a brush of its average would
            store(c.slot, wmf::CreateBrush{c.slot, 0, 0x808080, 0});
    }
    void run(const wmf::CreateFont &c) { store(c.slot, c); }
    // The slot is emptied rather than skipped, so that selecting it does not bring back an older
    // object.
    void run(const wmf::CreateOther &c) { store(c.slot, std::monostate{}); }
    void run(const wmf::SelectObject &c)
    {
        if (c.slot < 0 || std::size_t(c.slot) >= m_objects.size())
            return;
        // The object is copied into the state. Deleting it or filling its slot anew later does not
        // change what is drawn until the next selection, and an empty slot leaves the state as it
        // is.
        const PlayerObject &object = m_objects[std::size_t(c.slot)];
        if (const auto *pen = std::get_if<wmf::CreatePen>(&object)) {
            m_state.pen = *pen;
        } else if (const auto *brush = std::get_if<wmf::CreateBrush>(&object)) {
            m_state.brush = *brush;
            m_state.patternBrush.reset();
        } else if (const auto *pattern = std::get_if<PatternBrush>(&object)) {
            m_state.patternBrush = pattern->tile;
        } else if (const auto *font = std::get_if<wmf::CreateFont>(&object)) {
            m_state.font = *font;
        }
    }
    void run(const wmf::DeleteObject &c) { store(c.slot, std::monostate{}); }
    void run(const wmf::SaveDC &)
    {
        // A metafile that saves without end keeps a bounded number of states.
        if (m_saved.size() < 4096)
            m_saved.push_back(m_state);
    }
    void run(const wmf::RestoreDC &c)
    {
        // Negative: that many states back; positive: back to that saved state.
        const long target = c.which < 0 ? long(m_saved.size()) + c.which : long(c.which) - 1;
        // With three saved states, -1 gives index 2, the newest, and 1 gives index 0, the oldest.
        // A value of 0 gives -1 and is ignored, like any level that does not exist.
        if (target < 0 || target >= long(m_saved.size()))
            return;
        m_state = m_saved[std::size_t(target)];
        // Drops the restored state and those saved after it, so that each can be restored once.
        m_saved.resize(std::size_t(target));
        // The painter holds its own copy of the clip, unlike pen and brush, which are set again
        // for each shape.
        applyClip();
    }

    // Replaces the painter's clip outright; the region already includes the one the caller had
    // set.
    void applyClip() { m_painter.setClipRegion(m_state.clip); }

    void store(int slot, const PlayerObject &object)
    {
        if (slot >= 0 && std::size_t(slot) < m_objects.size())
            m_objects[std::size_t(slot)] = object;
    }

    QFont font(const QString &text) const
    {
        return fontOf(m_state.font ? &*m_state.font : nullptr, text, std::abs(scaleX()),
                      std::abs(scaleY()));
    }

    void drawRop(const QRectF &rect, const QImage *source, const QRectF &sourceRect,
                 std::uint32_t rop);

    QPainter &m_painter;
    QRectF m_target;
    DrawingState m_state;
    std::vector<DrawingState> m_saved;
    std::vector<PlayerObject> m_objects;
    // Whether the painter draws on a raster engine; drawRop combines pixels just there.
    bool m_raster = false;
};

// The angle of a point seen from the centre of the ellipse, in the ellipse's own terms (the
// angle Qt's arcs take), in degrees anticlockwise from three o'clock.
double ellipseAngle(const QRectF &rect, const QPointF &at)
{
    // The lower limit keeps a rectangle without width or height from dividing by zero.
    const double rx = std::max(rect.width() / 2, 1e-9);
    const double ry = std::max(rect.height() / 2, 1e-9);
    const QPointF centre = rect.center();
    // Dividing by the radii turns the ellipse into a circle, and the minus turns the downward y
    // axis up. In an ellipse 200 wide and 100 high, a point 100 right of and 50 above the centre
    // gives 45 degrees, not the 27 measured on the page.
    return std::atan2(-(at.y() - centre.y()) / ry, (at.x() - centre.x()) / rx) * 180.0 /
           std::numbers::pi;
}

void MetafilePlayer::run(const wmf::Arc &c)
{
    const QRectF rect = map(c.rect);
    const double start = ellipseAngle(rect, map(c.start));
    const double end = ellipseAngle(rect, map(c.end));
    // Windows draws anticlockwise as seen on the target; from a point to itself is the whole
    // ellipse. A mapping that mirrors the picture turns the direction round.
    double span = std::fmod(end - start + 720.0, 360.0);
    // Both angles lie between -180 and 180, so adding 720 keeps the sum positive: from 170 to -170
    // gives 380 and, after fmod, a span of 20.
    if (span < 1e-9)
        span = 360.0;
    double from = start;
    // arcTo sweeps anticlockwise for a positive span, so the ends change places instead of the
    // sign.
    if (mirrored()) {
        from = end;
        span = std::fmod(start - end + 720.0, 360.0);
        if (span < 1e-9)
            span = 360.0;
    }
    QPainterPath path;
    switch (c.kind) {
    case wmf::ArcKind::Arc:
        // Without this move, arcTo would first draw a line from the path's origin to the start of
        // the arc.
        path.arcMoveTo(rect, from);
        path.arcTo(rect, from, span);
        prepare(false);
        break;
    case wmf::ArcKind::Pie:
        // Starting at the centre makes arcTo add the first straight side; closing the path adds
        // the second.
        path.moveTo(rect.center());
        path.arcTo(rect, from, span);
        path.closeSubpath();
        prepare(true);
        break;
    case wmf::ArcKind::Chord:
        path.arcMoveTo(rect, from);
        path.arcTo(rect, from, span);
        // The closing line is the chord itself, from the end of the arc to its start.
        path.closeSubpath();
        prepare(true);
        break;
    }
    m_painter.drawPath(path);
}

// Where each character of a text stands along its line and above it, in logical units, when
// the file gives the distances to each next character; those count bytes, so a double-byte
// character takes two. Empty without distances.
struct CharacterPlaces
{
    std::vector<QPointF> at;
    double width = 0;
};

CharacterPlaces characterPlaces(const wmf::TextOut &c, const QString &text)
{
    CharacterPlaces places;
    if (c.advances.empty())
        return places;
    places.at.reserve(std::size_t(text.size()));
    double up = 0;
    std::size_t byte = 0;
    for (qsizetype k = 0; k < text.size(); ++k) {
        places.at.emplace_back(places.width, up);
        const int bytesOfCharacter = text.size() < qsizetype(c.text.size()) &&
                                             c.text.size() - byte >= 2 &&
                                             (std::uint8_t(c.text[byte]) & 0x80)
                                         ? 2
                                         : 1;
        for (int b = 0; b < bytesOfCharacter && byte < c.advances.size(); ++b, ++byte) {
            places.width += c.advances[byte];
            if (byte < c.rises.size())
                up += c.rises[byte];
        }
    }
    return places;
}

void MetafilePlayer::run(const wmf::TextOut &c)
{
    const QPointF logical =
        (m_state.textAlign & kTextAlignUpdateCurrent) ? m_state.current : QPointF(c.at.x, c.at.y);
    const QPointF at = map(logical.x(), logical.y());
    const QString text = decodeText(c.text, m_state.font);
    const QFont shownFont = font(text);
    const QFontMetricsF metrics(shownFont, m_painter.device());

    // With the distances to each next character given, every character stands where the file
    // puts it.
    const CharacterPlaces places = characterPlaces(c, text);
    const double width =
        places.at.empty() ? metrics.horizontalAdvance(text) : places.width * std::abs(scaleX());

    m_painter.save();
    if (c.clip && (c.options & kTextOpaque))
        m_painter.fillRect(map(*c.clip), m_state.backColour);
    if (c.clip && (c.options & kTextClipped))
        m_painter.setClipRect(map(*c.clip), Qt::IntersectClip);
    m_painter.translate(at);
    if (m_state.font && m_state.font->escapement != 0)
        m_painter.rotate((mirrored() ? 1 : -1) * m_state.font->escapement / 10.0);

    double x = 0;
    switch (m_state.textAlign & kTextAlignHorizontal) {
    case kTextAlignRight: x = -width; break;
    case kTextAlignCentre: x = -width / 2; break;
    default: break;
    }
    double top = 0; // the text's top edge relative to the reference point
    switch (m_state.textAlign & kTextAlignVertical) {
    case kTextAlignBaseline: top = -metrics.ascent(); break;
    case kTextAlignBottom: top = -metrics.height(); break;
    default: break;
    }
    // The background box follows the mode current now, whatever the last line drawn used.
    m_painter.setBackgroundMode(Qt::TransparentMode);
    if (!m_state.transparent && !(c.clip && (c.options & kTextOpaque)))
        m_painter.fillRect(QRectF(x, top, width, metrics.height()), m_state.backColour);
    m_painter.setFont(shownFont);
    m_painter.setPen(m_state.textColour);
    const double baseline = top + metrics.ascent();
    if (places.at.empty()) {
        m_painter.drawText(QPointF(x, baseline), text);
    } else {
        for (qsizetype k = 0; k < text.size(); ++k) {
            const QPointF place = places.at[std::size_t(k)];
            m_painter.drawText(QPointF(x + place.x() * std::abs(scaleX()),
                                       baseline - place.y() * std::abs(scaleY())),
                               QString(text[k]));
        }
    }
    m_painter.restore();

    if (m_state.textAlign & kTextAlignUpdateCurrent)
        m_state.current.rx() += width / scaleX();
}

// Draws a rectangle through a raster operation: with a source bitmap, or with the brush alone.
// Operations beyond composition modes are drawn as the nearest one: the source copied.
void MetafilePlayer::drawRop(const QRectF &rect, const QImage *source, const QRectF &sourceRect,
                             std::uint32_t rop)
{
    // This operation leaves the target as it is, so there is nothing to draw.
    if (rop == Destination)
        return;
    m_painter.save();
    m_painter.setPen(Qt::NoPen);
    const auto mode = [this](QPainter::CompositionMode raster) {
        // Raster operations work on raster targets only; elsewhere the source is copied.
        if (m_raster)
            m_painter.setCompositionMode(raster);
    };
    switch (rop) {
    case Blackness: m_painter.fillRect(rect, Qt::black); break;
    case Whiteness: m_painter.fillRect(rect, Qt::white); break;
    // The fill colour plays no part in the inversion. On other engines nothing is drawn, as a
    // plain white fill would cover the picture.
    case DestinationInvert:
        if (m_raster) {
            m_painter.setCompositionMode(QPainter::RasterOp_NotDestination);
            m_painter.fillRect(rect, Qt::white);
        }
        break;
    case PatternCopy: m_painter.fillRect(rect, brush()); break;
    case PatternInvert:
        mode(QPainter::RasterOp_SourceXorDestination);
        m_painter.fillRect(rect, brush());
        break;
    default:
        // A code that needs a bitmap but has none paints the brush instead.
        if (!source) {
            m_painter.fillRect(rect, brush());
            break;
        }
        switch (rop) {
        // With "and", white source pixels leave the target unchanged; with "or" and "xor" the
        // black ones do. A mask drawn first and a picture second thus give a bitmap with
        // see-through parts, provided that both are drawn in their order.
        case SourceAnd: mode(QPainter::RasterOp_SourceAndDestination); break;
        case SourcePaint: mode(QPainter::RasterOp_SourceOrDestination); break;
        case SourceInvert: mode(QPainter::RasterOp_SourceXorDestination); break;
        case NotSourceCopy: mode(QPainter::RasterOp_NotSource); break;
        case SourceErase: mode(QPainter::RasterOp_SourceAndNotDestination); break;
        case NotSourceErase: mode(QPainter::RasterOp_NotSourceAndNotDestination); break;
        case MergePaint: mode(QPainter::RasterOp_NotSourceOrDestination); break;
        default: break; // source copy, merge copy and the rest
        }
        m_painter.drawImage(rect, *source, sourceRect);
        break;
    }
    // Also takes back the composition mode, which would otherwise act on all later shapes.
    m_painter.restore();
}

void MetafilePlayer::run(const wmf::PatBlt &c)
{
    drawRop(map(c.rect), nullptr, {}, c.rop);
}

void MetafilePlayer::run(const wmf::DrawBitmap &c)
{
    // The two mapped corners are kept apart from the normalised rectangle, because their order
    // tells below whether the picture is mirrored.
    const QPointF corner = map(c.dest.left, c.dest.top);
    const QPointF opposite = map(c.dest.right, c.dest.bottom);
    const QRectF rect = QRectF(corner, opposite).normalized();
    if (rect.isEmpty())
        return;
    // Never read more of the bitmap than the target can show.
    const double covered = std::min(rect.width(), 2 * std::abs(m_target.width()) + 1) *
                           std::min(rect.height(), 2 * std::abs(m_target.height()) + 1);
    // Four times the covered pixels, within the limits: 100 by 50 asks for 20000 and is raised to
    // 65536, while 1000 by 1000 asks for 4 million.
    const std::size_t wanted =
        std::clamp(std::size_t(covered * 4), kLeastBitmapPixels, kMostBitmapPixels);
    const BitmapRead read =
        readDib(c.dib, wanted, c.paletteIndices ? DibColours::Indices : DibColours::Rgb);
    // A bitmap that cannot be read is left out and the rest of the metafile still plays.
    if (!read.bitmap)
        return;
    const DecodedBitmap &bitmap = *read.bitmap;
    QImage image = toQImage(bitmap);
    // A negative extent of either rectangle mirrors the picture.
    const bool flipX = (opposite.x() < corner.x()) != (c.source.right < c.source.left);
    const bool flipY = (opposite.y() < corner.y()) != (c.source.bottom < c.source.top);
    if (flipX || flipY)
        image = image.mirrored(flipX, flipY);

    // The source rectangle counts rows from the bottom of a bottom-up bitmap.
    const int left = std::min(c.source.left, c.source.right);
    // The size is taken without its sign, as the direction is already in flipX and flipY.
    const int width = std::abs(c.source.right - c.source.left);
    const int height = std::abs(c.source.bottom - c.source.top);
    const int low = std::min(c.source.top, c.source.bottom);
    // In a bottom-up bitmap 100 rows high, 30 rows from row 10 upwards start 100 - 10 - 30 = 60
    // rows below the top.
    const int top = bitmap.bottomUp ? bitmap.fullHeight - low - height : low;
    // The bitmap may have been read smaller than it is, while the command counts in full pixels:
    // if 1000 columns were read as 500, source column 200 is found at 100.
    const double sx = double(bitmap.width) / std::max(1, bitmap.fullWidth);
    const double sy = double(bitmap.height) / std::max(1, bitmap.fullHeight);
    QRectF source(left * sx, top * sy, width * sx, height * sy);
    // The image has been mirrored as a whole, so the part wanted has moved: in 100 columns, 10 to
    // 40 is now 60 to 90.
    if (flipX)
        source.moveLeft(image.width() - source.right());
    if (flipY)
        source.moveTop(image.height() - source.bottom());
    // A source rectangle without width or height stands for the whole bitmap.
    if (source.isEmpty())
        source = QRectF(image.rect());
    drawRop(rect, &image, source, c.rop);
}

} // namespace

// Character set and face name are all that decodeText looks at in a font, so the other fields keep
// their defaults.
QString metafileText(const std::string &bytes, int charSet, const std::string &faceName)
{
    wmf::CreateFont font;
    font.charSet = charSet;
    font.faceName = faceName;
    return decodeText(bytes, font);
}

QFont metafileTextFont(const std::string &faceName, const QString &text, int pixelSize)
{
    const QString face = fromCp1252(faceName);
    QFont font;
    const QString family = familyHolding(face, text);
    font.setFamilies(family == face ? QStringList{face} : QStringList{family, face});
    font.setPixelSize(std::max(1, pixelSize));
    return font;
}

MetafileTextExtent measureMetafileText(const wmf::TextOut &text, const wmf::CreateFont *font)
{
    // Measured at a readable size and scaled back to the logical units.
    const double height =
        font && font->height != 0 ? std::abs(double(font->height)) : double(kDefaultFontHeight);
    const double scale = 100.0 / height;
    const QString characters = decodeText(text.text, font ? std::optional(*font) : std::nullopt);
    const QFontMetricsF metrics(fontOf(font, characters, scale, scale));
    const CharacterPlaces places = characterPlaces(text, characters);
    MetafileTextExtent extent;
    extent.width = places.at.empty() ? metrics.horizontalAdvance(characters) / scale : places.width;
    extent.ascent = metrics.ascent() / scale;
    extent.descent = metrics.descent() / scale;
    return extent;
}

namespace {

// The raster operations that only a raster target can carry out.
bool needsRaster(const Metafile &metafile)
{
    for (const MetafileCommand &command : metafile.commands) {
        // MergeCopy is drawn as a plain copy by drawRop and needs no raster target; any other code
        // but SourceCopy counts as needing one.
        if (const auto *draw = std::get_if<wmf::DrawBitmap>(&command);
            draw && draw->rop != SourceCopy && draw->rop != MergeCopy)
            return true;
        if (const auto *fill = std::get_if<wmf::PatBlt>(&command);
            fill && (fill->rop == DestinationInvert || fill->rop == PatternInvert))
            return true;
    }
    return false;
}

void playOnto(QPainter &painter, const Metafile &metafile, const QRectF &target)
{
    // Must come before the player is made, whose constructor already changes the clip and the
    // background mode. The caller gets its painter back as it was.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    MetafilePlayer player(painter, metafile, target);
    for (const MetafileCommand &command : metafile.commands)
        player.play(command);
    painter.restore();
}

} // namespace

void playMetafile(QPainter &painter, const Metafile &metafile, const QRectF &target)
{
    // Also keeps the scales from being zero, by which the text code divides.
    if (target.isEmpty())
        return;
    const bool raster =
        painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster;
    if (raster || !needsRaster(metafile)) {
        playOnto(painter, metafile, target);
        return;
    }
    // A printer cannot combine pixels: a picture that masks its bitmaps is drawn on white at
    // the target's own pixel size (at most 16 million pixels) and put on the page as that.
    const QRectF onDevice = painter.transform().mapRect(target);
    const double pixels = onDevice.width() * onDevice.height();
    // The root is taken because the scale acts on both sides: 8192 by 8192 is four times the
    // limit, so the scale is 0.5 and the image 4096 by 4096.
    const double scale =
        pixels > double(kMostBitmapPixels) ? std::sqrt(double(kMostBitmapPixels) / pixels) : 1.0;
    const QSize size(std::max(1, int(std::ceil(onDevice.width() * scale))),
                     std::max(1, int(std::ceil(onDevice.height() * scale))));
    QImage image(size, QImage::Format_RGB32);
    // Without memory for the image the picture is left out.
    if (image.isNull())
        return;
    // A new QImage holds undefined pixels, and the raster operations combine with whatever is
    // there.
    image.fill(Qt::white);
    {
        // The block ends this painter before the image is drawn from. Its engine is a raster one,
        // so the operations can be carried out here.
        QPainter onImage(&image);
        playOnto(onImage, metafile, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    painter.save();
    // Asks an engine that writes PDF not to compress the image with loss, which would blur hard
    // edges.
    painter.setRenderHint(QPainter::LosslessImageRendering, true);
    // Drawn to the target in the painter's own coordinates; its transform brings the image back to
    // the device size it was made for.
    painter.drawImage(target, image);
    painter.restore();
}

} // namespace dorvane
