#pragma once

#include "output/RecordPrinting.h"

#include <QFont>
#include <QPainter>

#include <string>

class QImage;
class QPagedPaintDevice;
class QPrinter;

namespace dorvane {

/// Draws what printing lays out on a printer, or on any paged device such as a PDF writer:
/// texts in the template's fonts, rectangles and ".BMP" pictures, page after page. A picture
/// that cannot be loaded is left out.
class RecordPrinter final : public PrintSurface
{
public:
    /// Pictures not found where their names say are looked for in the program folder;
    /// pictures printed at their own size keep the size they have on a screen of screenDpi.
    RecordPrinter(QPagedPaintDevice &device, std::string programFolder, double screenDpi);
    /// A printer also takes the copy count.
    RecordPrinter(QPrinter &printer, std::string programFolder, double screenDpi);
    ~RecordPrinter() override;

    InchRect printableArea() const override;
    bool requestCopies(int copies) override;
    bool beginJob() override;
    std::string failureReason() const override;
    void endJob() override;
    void newPage() override;
    void setFont(const FontSpec &font, Colour colour) override;
    double textWidth(std::string_view text) override;
    double textHeight(std::string_view text) override;
    void drawText(double x, double y, std::string_view text) override;
    void fillRect(const InchRect &rect, Colour colour) override;
    void drawOutline(const InchRect &rect, Colour colour, int lineWidth) override;
    void drawPicture(const std::string &file, const InchRect &rect) override;
    void drawFieldPicture(const std::string &file, double x, double y, int formatCode) override;

private:
    QRectF toDevice(const InchRect &rect) const;

    QPagedPaintDevice &m_device;
    QPrinter *m_printer = nullptr;
    std::string m_programFolder;
    double m_screenDpi;
    double m_dpiX;
    double m_dpiY;
    QPainter m_painter;
    QFont m_font;
    QColor m_colour;
};

} // namespace dorvane
