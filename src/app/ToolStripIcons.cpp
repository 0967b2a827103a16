/*
 * Draws the tool strip's pictures with painter calls instead of loading images. toolStripIcon
 * wraps a ToolPicture in an icon engine; when the icon is painted, the engine maps a 24 x 24 grid
 * onto the asked-for size, and paintPicture picks the function that draws on that grid. The
 * drawing functions share the colours and the helpers for pens, outlines and letters. They change
 * the painter's pen, brush and font without putting them back, and rely on the engine's save and
 * restore for that.
 */
#include "ToolStripIcons.h"

#include "Contrast.h"

#include <QFont>
#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>

#include <initializer_list>

namespace dorvane {

namespace {

// One palette for every picture, so the strip reads as a set.
const QColor kDarkInk(0x20, 0x2a, 0x38);
const QColor kBlue(0x2f, 0x6f, 0xc0);
const QColor kGold(0xe8, 0xb0, 0x30);
const QColor kGreen(0x3a, 0x9a, 0x50);
const QColor kRed(0xc8, 0x3c, 0x3c);
const QColor kPaper(0xfb, 0xfb, 0xf6);

// The lines and letters stand out from the buttons in a light theme and a dark one alike.
QColor ink()
{
    // Worked out anew at each call, because the palette can change while the program runs.
    return readableOn(kDarkInk, QGuiApplication::palette().color(QPalette::Button));
}

// The default colour is evaluated at each call too, so a pen made without one follows the palette.
// Widths are in grid units: 1.6 becomes 3.2 pixels in a 48 pixel picture.
QPen inkPen(qreal width = 1.6, const QColor &colour = ink())
{
    QPen pen(colour, width);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

// A closed outline through the points in turn.
QPainterPath outline(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    // There must be at least one point, as the first is read unchecked. closeSubpath adds the last
    // edge, so callers do not repeat the first point.
    path.moveTo(*points.begin());
    for (auto it = points.begin() + 1; it != points.end(); ++it)
        path.lineTo(*it);
    path.closeSubpath();
    return path;
}

void drawLetter(QPainter &p, const QString &text, const QRectF &box, bool bold, bool italic,
                bool underline, const QColor &colour = ink())
{
    QFont font(QStringLiteral("Serif"));
    font.setStyleHint(QFont::Serif);
    // A pixel here is a grid unit, because the painter is already scaled: a box 9 high gives 18
    // pixel letters in a 48 pixel picture.
    font.setPixelSize(int(box.height()));
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(box, Qt::AlignCenter, text);
}

void paintLock(QPainter &p)
{
    p.setPen(inkPen(2.2));
    p.setBrush(Qt::NoBrush);
    // Angles are in sixteenths of a degree, so 180 * 16 is the upper half of the ellipse. It ends
    // at y = 9, half way down its box, where two straight legs take over and run to the body's top
    // at 11.
    p.drawArc(QRectF(7, 3, 10, 12), 0, 180 * 16);
    p.drawLine(QPointF(7, 9), QPointF(7, 11));
    p.drawLine(QPointF(17, 9), QPointF(17, 11));
    p.setPen(inkPen(1.2));
    p.setBrush(kGold);
    p.drawRoundedRect(QRectF(4.5, 11, 15, 10), 1.5, 1.5);
    p.setBrush(ink());
    p.drawEllipse(QPointF(12, 15.5), 1.4, 1.4);
    p.drawLine(QPointF(12, 16), QPointF(12, 18.5));
}

void paintOpen(QPainter &p)
{
    p.setPen(inkPen(1.2));
    p.setBrush(kGold.darker(115));
    const QPainterPath back =
        outline({{2.5, 6}, {9, 6}, {11, 8}, {19.5, 8}, {19.5, 19.5}, {2.5, 19.5}});
    p.drawPath(back);
    p.setBrush(kGold);
    const QPainterPath front = outline({{2.5, 19.5}, {6, 11}, {22, 11}, {19.5, 19.5}});
    p.drawPath(front);
}

void paintSave(QPainter &p)
{
    p.setPen(inkPen(1.2));
    p.setBrush(kBlue);
    const QPainterPath disk = outline({{3, 3}, {18, 3}, {21, 6}, {21, 21}, {3, 21}});
    p.drawPath(disk);
    p.setBrush(kPaper);
    p.drawRect(QRectF(7, 3, 9, 6));
    p.drawRect(QRectF(6, 13, 12, 8));
    p.setPen(inkPen(1.0, kBlue));
    p.drawLine(QPointF(8, 16), QPointF(16, 16));
    p.drawLine(QPointF(8, 18.5), QPointF(16, 18.5));
}

void paintField(QPainter &p)
{
    p.setPen(inkPen(1.2));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(2.5, 7, 19, 10));
    drawLetter(p, QStringLiteral("ab"), QRectF(3, 7.5, 12, 9), false, false, false, kBlue);
    // drawLetter left its blue pen in the painter, so this line needs its own.
    p.setPen(inkPen(1.4));
    p.drawLine(QPointF(17, 9), QPointF(17, 15));
}

void paintLabel(QPainter &p)
{
    p.setPen(inkPen(1.2));
    p.setBrush(kGold.lighter(130));
    const QPainterPath tag = outline({{2.5, 7}, {16, 7}, {21.5, 12}, {16, 17}, {2.5, 17}});
    p.drawPath(tag);
    drawLetter(p, QStringLiteral("A"), QRectF(3, 7.5, 12, 9), true, false, false);
}

void paintPicture(QPainter &p)
{
    p.setPen(inkPen(1.2));
    p.setBrush(QColor(0xcf, 0xe6, 0xfa));
    p.drawRect(QRectF(2.5, 4.5, 19, 15));
    p.setPen(Qt::NoPen);
    p.setBrush(kGold);
    p.drawEllipse(QPointF(16.5, 8.5), 2, 2);
    p.setBrush(kGreen);
    const QPainterPath hills = outline({{3, 19}, {9, 10}, {13, 15}, {15.5, 12.5}, {21, 19}});
    p.drawPath(hills);
}

void paintFonts(QPainter &p)
{
    drawLetter(p, QStringLiteral("A"), QRectF(1, 2, 14, 19), true, false, false, ink());
    drawLetter(p, QStringLiteral("a"), QRectF(11, 8, 12, 14), false, true, false, kBlue);
}

void paintCenter(QPainter &p)
{
    p.setPen(inkPen(2.0));
    const qreal halfWidths[] = {8, 5, 8, 5};
    for (int i = 0; i < 4; ++i) {
        // Lines at 5, 9.7, 14.4 and 19.1, each reaching equally far to both sides of x = 12.
        const qreal y = 5 + i * 4.7;
        p.drawLine(QPointF(12 - halfWidths[i], y), QPointF(12 + halfWidths[i], y));
    }
}

void paintGrid(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(ink());
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col)
            p.drawEllipse(QPointF(4.5 + col * 5, 4.5 + row * 5), 1.1, 1.1);
    }
    p.setPen(inkPen(1.4, kBlue));
    p.setBrush(QColor(0x2f, 0x6f, 0xc0, 60));
    // The corners fall on the four middle dots, at 9.5 and 14.5 both ways, and the fill's alpha of
    // 60 lets them show through.
    p.drawRect(QRectF(9.5, 9.5, 5, 5));
}

void paintAddRecord(QPainter &p)
{
    p.setPen(inkPen(1.2));
    p.setBrush(kPaper);
    p.drawRect(QRectF(2.5, 3.5, 15, 17));
    p.setPen(inkPen(1.0, kBlue));
    for (int i = 0; i < 4; ++i)
        p.drawLine(QPointF(5, 7.5 + i * 3), QPointF(14.5, 7.5 + i * 3));
    p.setPen(inkPen(1.0, Qt::white));
    p.setBrush(kGreen);
    // The badge comes after the sheet to cover its corner. With its rim it reaches 17.5 + 5 + 0.5
    // = 23, inside the grid's 24.
    p.drawEllipse(QPointF(17.5, 17.5), 5, 5);
    p.setPen(inkPen(2.0, Qt::white));
    p.drawLine(QPointF(17.5, 14.8), QPointF(17.5, 20.2));
    p.drawLine(QPointF(14.8, 17.5), QPointF(20.2, 17.5));
}

QPainterPath funnel()
{
    return outline({{2.5, 4}, {19.5, 4}, {13, 12}, {13, 19}, {9, 21}, {9, 12}});
}

void paintQuery(QPainter &p)
{
    p.setPen(inkPen(1.2));
    p.setBrush(kBlue);
    p.drawPath(funnel());
}

void paintQueryHistory(QPainter &p)
{
    p.setPen(inkPen(1.2));
    p.setBrush(kPaper);
    p.drawEllipse(QPointF(12, 12), 9, 9);
    p.setPen(inkPen(1.8, kBlue));
    p.drawLine(QPointF(12, 12), QPointF(12, 6.5));
    p.drawLine(QPointF(12, 12), QPointF(16, 14));
    p.setPen(Qt::NoPen);
    p.setBrush(ink());
    p.drawEllipse(QPointF(12, 12), 1.2, 1.2);
}

void paintQueryClear(QPainter &p)
{
    p.setPen(inkPen(1.2));
    p.setBrush(kBlue.lighter(140));
    p.drawPath(funnel());
    p.setPen(inkPen(1.0, Qt::white));
    p.setBrush(kRed);
    p.drawEllipse(QPointF(17.5, 17.5), 5, 5);
    p.setPen(inkPen(2.0, Qt::white));
    p.drawLine(QPointF(15.5, 15.5), QPointF(19.5, 19.5));
    p.drawLine(QPointF(19.5, 15.5), QPointF(15.5, 19.5));
}

void paintSearch(QPainter &p)
{
    p.setPen(inkPen(3.0));
    // The handle goes first: its round end reaches back to about 13.4, under the lens, whose fill
    // and rim then cover it.
    p.drawLine(QPointF(14.5, 14.5), QPointF(20.5, 20.5));
    p.setPen(inkPen(1.8));
    p.setBrush(QColor(0xcf, 0xe6, 0xfa));
    p.drawEllipse(QPointF(10, 10), 6, 6);
}

void paintSort(QPainter &p)
{
    QFont font(QStringLiteral("Sans Serif"));
    font.setPixelSize(9);
    font.setBold(true);
    p.setFont(font);
    p.setPen(ink());
    p.drawText(QRectF(1, 1, 12, 10), Qt::AlignCenter, QStringLiteral("A"));
    p.drawText(QRectF(1, 13, 12, 10), Qt::AlignCenter, QStringLiteral("Z"));
    p.setPen(inkPen(1.8, kBlue));
    p.drawLine(QPointF(17.5, 3.5), QPointF(17.5, 20));
    p.drawLine(QPointF(14, 16.5), QPointF(17.5, 20.5));
    p.drawLine(QPointF(21, 16.5), QPointF(17.5, 20.5));
}

void paintPicture(QPainter &p, ToolPicture picture)
{
    // There is no default case: a new ToolPicture paints nothing until it gets a case here.
    switch (picture) {
    case ToolPicture::Lock: paintLock(p); break;
    case ToolPicture::Open: paintOpen(p); break;
    case ToolPicture::Save: paintSave(p); break;
    case ToolPicture::Field: paintField(p); break;
    case ToolPicture::Label: paintLabel(p); break;
    case ToolPicture::Picture: paintPicture(p); break;
    case ToolPicture::Fonts: paintFonts(p); break;
    case ToolPicture::Bold:
        drawLetter(p, QStringLiteral("B"), QRectF(2, 2, 20, 20), true, false, false);
        break;
    case ToolPicture::Italic:
        drawLetter(p, QStringLiteral("I"), QRectF(2, 2, 20, 20), true, true, false);
        break;
    case ToolPicture::Underline:
        drawLetter(p, QStringLiteral("U"), QRectF(2, 1, 20, 18), true, false, false);
        p.setPen(inkPen(1.8));
        // A drawn line instead of the font's underline, so its place and thickness do not depend
        // on the font.
        p.drawLine(QPointF(6, 21), QPointF(18, 21));
        break;
    case ToolPicture::Center: paintCenter(p); break;
    case ToolPicture::Grid: paintGrid(p); break;
    case ToolPicture::AddRecord: paintAddRecord(p); break;
    case ToolPicture::Query: paintQuery(p); break;
    case ToolPicture::QueryHistory: paintQueryHistory(p); break;
    case ToolPicture::QueryClear: paintQueryClear(p); break;
    case ToolPicture::Search: paintSearch(p); break;
    case ToolPicture::Sort: paintSort(p); break;
    }
}

// Pictures are drawn on a 24 x 24 grid and scaled to the size asked for.
class ToolPictureEngine : public QIconEngine
{
public:
    explicit ToolPictureEngine(ToolPicture picture)
        : m_picture(picture)
    {
    }

    // Centres the largest square that fits in rect and scales the grid to it: a 30 x 20 rect gives
    // a side of 20, a shift of 5 to the right and a scale of 20 / 24. The shift must come before
    // the scale, or it would be scaled as well. The on or off state is ignored, so both look the
    // same.
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode,
               QIcon::State /*state*/) override
    {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setRenderHint(QPainter::TextAntialiasing);
        const qreal side = qMin(rect.width(), rect.height());
        painter->translate(rect.x() + (rect.width() - side) / 2.0,
                           rect.y() + (rect.height() - side) / 2.0);
        painter->scale(side / 24.0, side / 24.0);
        if (mode == QIcon::Disabled)
            painter->setOpacity(0.35);
        paintPicture(*painter, m_picture);
        painter->restore();
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }

    // QIcon asks with the size already in device pixels; the picture fills them all and the
    // pixmap says which ratio they are for.
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override
    {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        {
            // The block ends the painting before the pixmap is changed and returned.
            QPainter painter(&pixmap);
            paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        }
        // Set after painting, so that the painter works in device pixels. Set before, a 48 pixel
        // pixmap at ratio 2 would count as 24 wide, and a picture drawn 48 wide would run out of
        // it.
        pixmap.setDevicePixelRatio(scale);
        return pixmap;
    }

    // QIcon calls this when a shared icon has to be detached; the picture is the engine's only
    // state.
    QIconEngine *clone() const override { return new ToolPictureEngine(m_picture); }

private:
    ToolPicture m_picture;
};

} // namespace

QIcon toolStripIcon(ToolPicture picture)
{
    // QIcon takes ownership of the engine.
    return QIcon(new ToolPictureEngine(picture));
}

} // namespace dorvane
