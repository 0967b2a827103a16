#include "RecordPrinter.h"

#include "PictureLoader.h"
#include "StyleConversion.h"
#include "TextConversion.h"
#include "pictures/PictureRules.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPrinter>

#include <algorithm>

namespace dorvane {

namespace {

// Line widths are given in the pixels of a 300-dpi printer, whatever the device's resolution.
constexpr double LinePixelsPerInch = 300.0;

} // namespace

RecordPrinter::RecordPrinter(QPagedPaintDevice &device, std::string programFolder, double screenDpi)
    : m_device(device)
    , m_programFolder(std::move(programFolder))
    , m_screenDpi(screenDpi > 0 ? screenDpi : 96.0)
{
    // Positions are measured from the paper's edge: no margin of the device's own is added.
    QPageLayout layout = device.pageLayout();
    layout.setMode(QPageLayout::FullPageMode);
    layout.setMargins(QMarginsF());
    device.setPageLayout(layout);
    m_dpiX = std::max(1, device.logicalDpiX());
    m_dpiY = std::max(1, device.logicalDpiY());
}

RecordPrinter::RecordPrinter(QPrinter &printer, std::string programFolder, double screenDpi)
    : RecordPrinter(static_cast<QPagedPaintDevice &>(printer), std::move(programFolder), screenDpi)
{
    m_printer = &printer;
    printer.setFullPage(true);
}

RecordPrinter::~RecordPrinter()
{
    if (m_painter.isActive())
        m_painter.end();
}

InchRect RecordPrinter::printableArea() const
{
    // The paper less what the printer cannot reach at its edges.
    QPageLayout layout = m_device.pageLayout();
    layout.setUnits(QPageLayout::Inch);
    const QMarginsF unreachable = layout.minimumMargins();
    const QRectF area = layout.fullRect().marginsRemoved(unreachable);
    return {area.left(), area.top(), area.width(), area.height()};
}

bool RecordPrinter::requestCopies(int copies)
{
    if (!m_printer)
        return false;
    // A printer that cannot make copies gets one of each page, and the pages come repeated.
    const bool makesCopies = m_printer->supportsMultipleCopies();
    m_printer->setCopyCount(makesCopies ? copies : 1);
    return makesCopies;
}

bool RecordPrinter::beginJob()
{
    if (!m_painter.begin(&m_device))
        return false;
    m_dpiX = std::max(1, m_device.logicalDpiX());
    m_dpiY = std::max(1, m_device.logicalDpiY());
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    // Bitmaps go onto the page as they are, not compressed with loss into fringed copies.
    m_painter.setRenderHint(QPainter::LosslessImageRendering, true);
    // The job begins with a single space at the top left, as the printer's first output.
    m_painter.drawText(QPointF(0, QFontMetricsF(m_painter.font(), &m_device).ascent()),
                       QStringLiteral(" "));
    // Only what lies where the printer cannot print is cut off.
    const InchRect area = printableArea();
    m_painter.setClipRect(toDevice(area));
    return true;
}

std::string RecordPrinter::failureReason() const
{
    if (m_printer && !m_printer->outputFileName().isEmpty())
        return "the file \"" + toCp1252(m_printer->outputFileName()) + "\" cannot be written";
    return PrintSurface::failureReason();
}

void RecordPrinter::endJob()
{
    if (m_painter.isActive())
        m_painter.end();
}

void RecordPrinter::newPage()
{
    m_device.newPage();
}

void RecordPrinter::setFont(const FontSpec &font, Colour colour)
{
    m_font = QFont(toQFont(font), &m_device);
    m_colour = toQColor(colour);
    if (m_painter.isActive()) {
        m_painter.setFont(m_font);
        m_painter.setPen(m_colour);
    }
}

double RecordPrinter::textWidth(std::string_view text)
{
    return QFontMetricsF(m_font, &m_device).horizontalAdvance(fromCp1252(text)) / m_dpiX;
}

double RecordPrinter::textHeight(std::string_view)
{
    return QFontMetricsF(m_font, &m_device).height() / m_dpiY;
}

void RecordPrinter::drawText(double x, double y, std::string_view text)
{
    if (!m_painter.isActive())
        return;
    const QFontMetricsF metrics(m_font, &m_device);
    m_painter.setFont(m_font);
    m_painter.setPen(m_colour);
    m_painter.drawText(QPointF(x * m_dpiX, y * m_dpiY + metrics.ascent()), fromCp1252(text));
}

QRectF RecordPrinter::toDevice(const InchRect &rect) const
{
    return {rect.left * m_dpiX, rect.top * m_dpiY, rect.width * m_dpiX, rect.height * m_dpiY};
}

void RecordPrinter::fillRect(const InchRect &rect, Colour colour)
{
    if (m_painter.isActive())
        m_painter.fillRect(toDevice(rect), toQColor(colour));
}

void RecordPrinter::drawOutline(const InchRect &rect, Colour colour, int lineWidth)
{
    if (!m_painter.isActive())
        return;
    QPen pen(toQColor(colour));
    pen.setWidthF(std::max(1.0, lineWidth * m_dpiX / LinePixelsPerInch));
    pen.setJoinStyle(Qt::MiterJoin);
    m_painter.save();
    m_painter.setPen(pen);
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawRect(toDevice(rect));
    m_painter.restore();
}

void RecordPrinter::drawPicture(const std::string &file, const InchRect &rect)
{
    if (!m_painter.isActive())
        return;
    const Picture picture = loadStoredPicture(file, m_programFolder);
    if (!picture.isNull())
        picture.draw(m_painter, toDevice(rect));
}

void RecordPrinter::drawFieldPicture(const std::string &file, double x, double y, int formatCode)
{
    if (!m_painter.isActive())
        return;
    const Picture picture = loadStoredPicture(file, m_programFolder);
    if (picture.isNull())
        return;
    // The same rectangle as the picture editor on the screen: its own size in screen pixels, or
    // the field's picture height for a metafile.
    const QSize size = picture.naturalSize(m_screenDpi);
    const PictureInches shown =
        pictureEditorInches({size.width() / m_screenDpi, size.height() / m_screenDpi},
                            picture.isMetafile(), false, formatCode);
    picture.draw(m_painter, toDevice({x, y, shown.width, shown.height}));
}

} // namespace dorvane
