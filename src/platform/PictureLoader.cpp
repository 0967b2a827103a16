#include "PictureLoader.h"

#include "TextConversion.h"
#include "files/DataFolders.h"
#include "files/FileSystem.h"

#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <optional>
#include <variant>
#include <vector>

namespace dorvane {

namespace {

constexpr int kTransparentBackground = 1;
constexpr int kWindingFill = 2;
constexpr int kNullPen = 5;
constexpr int kNullBrush = 1;
constexpr int kHatchedBrush = 2;
constexpr int kTextAlignUpdateCurrent = 0x0001;
constexpr int kTextAlignHorizontal = 0x0006;
constexpr int kTextAlignRight = 0x0002;
constexpr int kTextAlignCentre = 0x0006;
constexpr int kTextAlignVertical = 0x0018;
constexpr int kTextAlignBottom = 0x0008;
constexpr int kTextAlignBaseline = 0x0018;
constexpr int kTextOpaque = 0x0002;
constexpr int kTextClipped = 0x0004;
constexpr int kDefaultFontHeight = 12;

QColor colourOf(Colour colour)
{
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

// What the object table of a playing metafile holds in a slot.
using PlayerObject =
    std::variant<std::monostate, wmf::CreatePen, wmf::CreateBrush, wmf::CreateFont>;

// The drawing state a metafile changes and SaveDC/RestoreDC keep.
struct DrawingState
{
    QPointF windowOrigin{0, 0};
    QSizeF windowExtent{1, 1};
    wmf::CreatePen pen{0, 0, 0, 0};
    wmf::CreateBrush brush{0, 0, 0xFFFFFF, 0};
    std::optional<wmf::CreateFont> font;
    QColor textColour = Qt::black;
    QColor backColour = Qt::white;
    bool transparent = false;
    int textAlign = 0;
    Qt::FillRule fillRule = Qt::OddEvenFill;
    QPointF current{0, 0}; ///< logical units
};

// Plays the commands one by one. Each command touches only the state and the painter, so a
// metafile that selects objects it never made or deletes them twice draws what it can.
class MetafilePlayer
{
public:
    MetafilePlayer(QPainter &painter, const Metafile &metafile, const QRectF &target)
        : m_painter(painter)
        , m_target(target)
        , m_objects(std::size_t(std::max(0, metafile.objectSlots)))
    {
        if (const std::optional<MetafileRect> window = metafileWindow(metafile)) {
            m_state.windowOrigin = QPointF(window->left, window->top);
            m_state.windowExtent =
                QSizeF(window->right - window->left, window->bottom - window->top);
        } else {
            m_state.windowExtent = target.size();
        }
    }

    void play(const MetafileCommand &command)
    {
        std::visit([this](const auto &c) { run(c); }, command);
    }

private:
    QPointF map(double x, double y) const
    {
        return QPointF(m_target.left() + (x - m_state.windowOrigin.x()) * scaleX(),
                       m_target.top() + (y - m_state.windowOrigin.y()) * scaleY());
    }
    QPointF map(const MetafilePoint &p) const { return map(p.x, p.y); }
    QRectF map(const MetafileRect &r) const
    {
        return QRectF(map(r.left, r.top), map(r.right, r.bottom)).normalized();
    }
    QPolygonF map(const std::vector<MetafilePoint> &points) const
    {
        QPolygonF polygon;
        for (const MetafilePoint &p : points)
            polygon << map(p);
        return polygon;
    }
    double scaleX() const { return m_target.width() / m_state.windowExtent.width(); }
    double scaleY() const { return m_target.height() / m_state.windowExtent.height(); }

    QPen pen() const
    {
        const wmf::CreatePen &pen = m_state.pen;
        if (pen.style == kNullPen)
            return Qt::NoPen;
        QPen qpen(colourOf(pen.colour));
        qpen.setWidthF(std::max(1.0, pen.width * std::abs(scaleX())));
        static constexpr Qt::PenStyle kStyles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine,
                                                   Qt::DashDotLine, Qt::DashDotDotLine};
        qpen.setStyle(pen.style >= 0 && pen.style < 5 ? kStyles[pen.style] : Qt::SolidLine);
        return qpen;
    }
    QBrush brush() const
    {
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
    void run(const wmf::TextOut &c);
    void run(const wmf::CreatePen &c) { store(c.slot, c); }
    void run(const wmf::CreateBrush &c) { store(c.slot, c); }
    void run(const wmf::CreateFont &c) { store(c.slot, c); }
    void run(const wmf::CreateOther &c) { store(c.slot, std::monostate{}); }
    void run(const wmf::SelectObject &c)
    {
        if (c.slot < 0 || std::size_t(c.slot) >= m_objects.size())
            return;
        const PlayerObject &object = m_objects[std::size_t(c.slot)];
        if (const auto *pen = std::get_if<wmf::CreatePen>(&object))
            m_state.pen = *pen;
        else if (const auto *brush = std::get_if<wmf::CreateBrush>(&object))
            m_state.brush = *brush;
        else if (const auto *font = std::get_if<wmf::CreateFont>(&object))
            m_state.font = *font;
    }
    void run(const wmf::DeleteObject &c) { store(c.slot, std::monostate{}); }
    void run(const wmf::SaveDC &) { m_saved.push_back(m_state); }
    void run(const wmf::RestoreDC &c)
    {
        // Negative: that many states back; positive: back to that saved state.
        const long target = c.which < 0 ? long(m_saved.size()) + c.which : long(c.which) - 1;
        if (target < 0 || target >= long(m_saved.size()))
            return;
        m_state = m_saved[std::size_t(target)];
        m_saved.resize(std::size_t(target));
    }

    void store(int slot, const PlayerObject &object)
    {
        if (slot >= 0 && std::size_t(slot) < m_objects.size())
            m_objects[std::size_t(slot)] = object;
    }

    QFont font() const
    {
        QFont font;
        int height = kDefaultFontHeight;
        if (m_state.font) {
            const wmf::CreateFont &spec = *m_state.font;
            if (!spec.faceName.empty())
                font.setFamily(fromCp1252(spec.faceName));
            if (spec.height != 0)
                height = std::abs(spec.height);
            if (spec.weight > 0)
                font.setWeight(QFont::Weight(std::clamp(spec.weight, 100, 900)));
            font.setItalic(spec.italic);
            font.setUnderline(spec.underline);
            font.setStrikeOut(spec.strikeOut);
        }
        font.setPixelSize(std::max(1, int(std::lround(height * std::abs(scaleY())))));
        return font;
    }

    QPainter &m_painter;
    QRectF m_target;
    DrawingState m_state;
    std::vector<DrawingState> m_saved;
    std::vector<PlayerObject> m_objects;
};

void MetafilePlayer::run(const wmf::TextOut &c)
{
    const QPointF logical =
        (m_state.textAlign & kTextAlignUpdateCurrent) ? m_state.current : QPointF(c.at.x, c.at.y);
    const QPointF at = map(logical.x(), logical.y());
    const QFont shownFont = font();
    const QFontMetricsF metrics(shownFont, m_painter.device());
    const QString text = fromCp1252(c.text);
    const double width = metrics.horizontalAdvance(text);

    m_painter.save();
    if (c.clip && (c.options & kTextClipped))
        m_painter.setClipRect(map(*c.clip), Qt::IntersectClip);
    if (c.clip && (c.options & kTextOpaque))
        m_painter.fillRect(map(*c.clip), m_state.backColour);
    m_painter.translate(at);
    if (m_state.font && m_state.font->escapement != 0)
        m_painter.rotate(-m_state.font->escapement / 10.0);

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
    if (!m_state.transparent)
        m_painter.fillRect(QRectF(x, top, width, metrics.height()), m_state.backColour);
    m_painter.setFont(shownFont);
    m_painter.setPen(m_state.textColour);
    m_painter.drawText(QPointF(x, top + metrics.ascent()), text);
    m_painter.restore();

    if (m_state.textAlign & kTextAlignUpdateCurrent)
        m_state.current.rx() += width / scaleX();
}

bool isMetafileName(const QString &path)
{
    return path.endsWith(QStringLiteral("WMF"), Qt::CaseInsensitive);
}

// The name itself, else the same name with its letters in another case.
std::optional<QString> existingFile(const QString &path)
{
    if (path.isEmpty())
        return std::nullopt;
    if (QFileInfo(path).isFile())
        return path;
    if (const std::optional<std::string> found = resolveCaseInsensitive(path.toStdString()))
        return QString::fromStdString(*found);
    return std::nullopt;
}

} // namespace

Picture Picture::fromBitmap(QImage bitmap)
{
    Picture picture;
    picture.m_bitmap = std::move(bitmap);
    return picture;
}

Picture Picture::fromMetafile(Metafile metafile)
{
    Picture picture;
    picture.m_metafile = std::make_shared<const Metafile>(std::move(metafile));
    return picture;
}

QSize Picture::naturalSize(double dpi) const
{
    if (!m_metafile)
        return m_bitmap.size();
    const auto inches = metafileSizeInches(*m_metafile);
    if (!inches)
        return QSize(int(dpi), int(dpi));
    return QSize(std::max(1, int(std::lround(inches->first * dpi))),
                 std::max(1, int(std::lround(inches->second * dpi))));
}

void Picture::draw(QPainter &painter, const QRectF &target) const
{
    if (m_metafile)
        playMetafile(painter, *m_metafile, target);
    else if (!m_bitmap.isNull())
        painter.drawImage(target, m_bitmap);
}

QImage Picture::toImage(QSize size, QColor background) const
{
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    QPainter painter(&image);
    draw(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

Picture loadPictureFile(const QString &path)
{
    if (!isMetafileName(path)) {
        QImage bitmap(path);
        return bitmap.isNull() ? Picture() : Picture::fromBitmap(std::move(bitmap));
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    MetafileRead read =
        readMetafile(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    if (!read.metafile)
        return {};
    return Picture::fromMetafile(std::move(*read.metafile));
}

Picture loadStoredPicture(std::string_view storedName, const std::string &programFolder)
{
    if (storedName.empty())
        return {};
    const QString stored = fromCp1252(storedName);
    if (const std::optional<QString> path = existingFile(stored)) {
        Picture picture = loadPictureFile(*path);
        if (!picture.isNull())
            return picture;
    }
    if (programFolder.empty())
        return {};
    // The program folder, then the shared data folder of an installed program.
    for (const std::string &folder : dataFolders(programFolder)) {
        const QString inFolder = QString::fromStdString(folder) + QLatin1Char('/') +
                                 fromCp1252(storedBareName(storedName));
        if (const std::optional<QString> path = existingFile(inFolder))
            return loadPictureFile(*path);
    }
    return {};
}

void playMetafile(QPainter &painter, const Metafile &metafile, const QRectF &target)
{
    if (target.isEmpty())
        return;
    painter.save();
    painter.setClipRect(target, Qt::IntersectClip);
    painter.setRenderHint(QPainter::Antialiasing, false);
    MetafilePlayer player(painter, metafile, target);
    for (const MetafileCommand &command : metafile.commands)
        player.play(command);
    painter.restore();
}

QImage scaleBitmap(const QImage &source, QSize destination)
{
    if (source.isNull() || destination.isEmpty())
        return {};
    return source.scaled(destination, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace dorvane
