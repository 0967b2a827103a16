/*
 * Builds the about box from painted artwork, fixed texts and two columns of system facts.
 * Positions are written in twips and turned into pixels at the dialog's logical resolution. The
 * constructor does all the building, and its order matters: the dialog's font and fixed size come
 * first, because place() reads size hints and the dialog's height. The two text functions touch no
 * widgets and return three lines each, so that the columns stay level. Showing the box ends the
 * busy pointer and centres it.
 */
#include "AboutBox.h"

#include "TwipsForm.h"

#include "Accessibility.h"
#include "TextConversion.h"

#include "layout/Units.h"

#include <QFrame>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

namespace dorvane {

namespace {

// A twip is 1/1440 inch, so at 96 dpi 15 twips make one pixel and the box measures 372 by 209
// pixels.
constexpr int WindowWidthTwips = 5580;
constexpr int WindowHeightTwips = 3135;
const QColor DarkBlue(0, 0, 128);
const QColor DarkRed(128, 0, 0);

// Artwork is painted at the screen's pixel ratio so that it stays sharp on HiDPI screens.
QPixmap canvas(QSize size, qreal ratio)
{
    // The pixmap holds size times ratio device pixels, while painters opened after the ratio is
    // set still work in logical units: 32 by 32 at ratio 2 gives 64 by 64 pixels, drawn on as 32
    // by 32.
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    // A new pixmap has undefined content, and the shapes drawn on it leave gaps, so it is cleared
    // first.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// A stack of three record cards: the program icon.
QPixmap programIcon(QSize size, qreal ratio)
{
    QPixmap pixmap = canvas(size, ratio);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width();
    const qreal h = size.height();
    const QColor fills[] = {QColor(70, 110, 190), QColor(110, 150, 220), QColor(245, 245, 240)};
    for (int i = 0; i < 3; ++i) {
        // Each card lies further right and down and covers part of the one before. The last spans
        // 0.26 to 0.94 of the width and 0.32 to 0.92 of the height, so it still fits the canvas.
        const QRectF card(w * (0.06 + 0.1 * i), h * (0.08 + 0.12 * i), w * 0.68, h * 0.6);
        painter.setPen(QPen(DarkBlue, qMax(1.0, w / 32)));
        painter.setBrush(fills[i]);
        painter.drawRoundedRect(card, w * 0.06, w * 0.06);
    }
    painter.setPen(QPen(DarkBlue, qMax(1.0, w / 40)));
    for (int line = 0; line < 3; ++line) {
        // The text lines, at 0.45, 0.55 and 0.65 of the height, fall on the front card only.
        const qreal y = h * (0.45 + 0.1 * line);
        painter.drawLine(QPointF(w * 0.34, y), QPointF(w * 0.82, y));
    }
    return pixmap;
}

// The name of the program on a blue band.
QPixmap logo(QSize size, qreal ratio)
{
    QPixmap pixmap = canvas(size, ratio);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The band is inset by one unit on each side so that its outline is not cut off at the canvas
    // edge.
    const QRectF band(1, 1, size.width() - 2, size.height() - 2);
    QLinearGradient gradient(band.topLeft(), band.bottomLeft());
    gradient.setColorAt(0, QColor(40, 60, 150));
    gradient.setColorAt(1, DarkBlue);
    painter.setPen(QPen(QColor(20, 20, 70), 1));
    painter.setBrush(gradient);
    painter.drawRoundedRect(band, 8, 8);

    QFont font("Times New Roman");
    font.setBold(true);
    font.setItalic(true);
    font.setPixelSize(qMax(8, size.height() / 2));
    painter.setFont(font);
    painter.setPen(QColor(0, 0, 40));
    // The dark copy, shifted by 2, must be drawn first: it is the shadow that the light text then
    // covers.
    painter.drawText(band.translated(2, 2), Qt::AlignCenter, QStringLiteral("Dorvane"));
    painter.setPen(QColor(250, 235, 160));
    painter.drawText(band, Qt::AlignCenter, QStringLiteral("Dorvane"));
    return pixmap;
}

// A filing drawer holding cards: the artwork on the right.
QPixmap drawerArtwork(QSize size, qreal ratio)
{
    QPixmap pixmap = canvas(size, ratio);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width();
    const qreal h = size.height();
    painter.setPen(QPen(DarkRed, 1.5));
    for (int i = 0; i < 4; ++i) {
        // The cards end between 0.57 and 0.75 of the height, and the drawer, painted after them
        // from 0.5 down, hides their lower parts so that they seem to stand in it.
        const QRectF card(w * (0.18 + 0.05 * i), h * (0.12 + 0.06 * i), w * 0.6, h * 0.45);
        painter.setBrush(i % 2 ? QColor(255, 250, 225) : QColor(235, 240, 255));
        painter.drawRect(card);
    }
    QPainterPath drawer;
    drawer.addRoundedRect(QRectF(w * 0.08, h * 0.5, w * 0.84, h * 0.42), 4, 4);
    painter.setBrush(QColor(150, 90, 60));
    painter.drawPath(drawer);
    painter.setBrush(QColor(230, 200, 120));
    painter.drawRoundedRect(QRectF(w * 0.4, h * 0.64, w * 0.2, h * 0.08), 2, 2);
    return pixmap;
}

QLabel *picture(QWidget *parent, const char *name, const QPixmap &pixmap)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setPixmap(pixmap);
    label->setAlignment(Qt::AlignCenter);
    // The pictures decorate; the texts beside them say what a screen reader needs.
    setDecorative(*label, true);
    return label;
}

QLabel *textLabel(QWidget *parent, const char *name, const QString &text, const QColor &colour)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    // Markup characters in the text are shown as they are instead of being read as rich text.
    label->setTextFormat(Qt::PlainText);
    QPalette palette = label->palette();
    // WindowText is the role a label draws its text with; the other roles keep their colours.
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

} // namespace

std::string aboutInfoCaptions(const SystemInfo &info)
{
    // The result is Windows-1252, like the operating mode it starts with; the constructor converts
    // it for display.
    return info.operatingMode + "\nFree Memory:\nMath Co-processor:";
}

std::string aboutInfoValues(const SystemInfo &info)
{
    // A negative amount is shown as 0: with -1 and no floating-point unit the text is an empty
    // line, "0 KB" and "None".
    const long long kilobytes = info.freeMemoryKb < 0 ? 0 : info.freeMemoryKb;
    return "\n" + std::to_string(kilobytes) + " KB\n" +
           (info.floatingPointUnit ? "Present" : "None");
}

AboutBox::AboutBox(Platform &platform, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
    , m_platform(platform)
{
    setObjectName("AboutBox");
    holdsDecoration(*this);
    setWindowTitle(tr("About Dorvane"));
    setModal(true);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, formGrey());
    setPalette(palette);
    QFont systemFont("System");
    systemFont.setPointSizeF(9.75);
    systemFont.setBold(true);
    // Child widgets inherit this font unless they are given their own, as the two centred labels
    // are below.
    setFont(systemFont);

    // The fallback is the same as in place(), so the dialog and its contents are scaled alike.
    const double dpi = logicalDpiX() > 0 ? logicalDpiX() : STANDARD_DPI;
    setFixedSize(roundedPixels(WindowWidthTwips, dpi), roundedPixels(WindowHeightTwips, dpi));
    const qreal ratio = devicePixelRatioF();
    const auto pixels = [dpi](int twips) { return roundedPixels(twips, dpi); };

    // Each picture is painted at the size in twips it is placed with below, so that the label
    // neither crops it nor leaves a margin.
    const QPixmap icon = programIcon(QSize(pixels(480), pixels(480)), ratio);
    setWindowIcon(icon);
    place(picture(this, "Image2", icon), 300, 180, 480, 480);
    place(picture(this, "Image1", logo(QSize(pixels(3030), pixels(1320)), ratio)), 810, 90, 3030,
          1320);
    place(picture(this, "Image3", drawerArtwork(QSize(pixels(1425), pixels(1335)), ratio)), 4050,
          720, 1425, 1335);

    QFont sansFont("MS Sans Serif");
    sansFont.setPointSizeF(9.75);
    QLabel *credit = textLabel(this, "Label1", tr("Your own desktop database"), DarkBlue);
    // The font is set before place(), which reads the label's size hint.
    credit->setFont(sansFont);
    credit->setAlignment(Qt::AlignCenter);
    place(credit, 810, 1470, 2985, 240);

    QFont publisherFont("MS Sans Serif");
    publisherFont.setPointSizeF(12);
    publisherFont.setBold(true);
    QLabel *publisher = textLabel(this, "Lbl_Zideruduz", tr("The Dorvane Project"), DarkBlue);
    publisher->setFont(publisherFont);
    publisher->setAlignment(Qt::AlignCenter);
    place(publisher, 180, 1710, 4365, 345);

    auto *rule = new QFrame(this);
    rule->setObjectName("Line1");
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    rule->setLineWidth(1);
    rule->setMidLineWidth(0);
    place(rule, 180, 2145, 4350, 30);

    // The facts are asked for once, so that both columns describe the same moment.
    const SystemInfo info = platform.systemInfo();
    QLabel *captions = textLabel(this, "Lbl_Info", fromCp1252(aboutInfoCaptions(info)), DarkRed);
    place(captions, 585, 2295, 1875, 600);
    QLabel *values = textLabel(this, "Lbl_InfoValues", fromCp1252(aboutInfoValues(info)), DarkRed);
    place(values, 2490, 2295, 1410, 600);
    // The captions may be wider in this system's fonts: the values move right to stay clear.
    if (captions->sizeHint().width() > captions->width()) {
        // The resize must come first, as the move reads the new right edge. At 96 dpi the captions
        // start at 39 and are 125 wide; if they need 140, their right edge becomes 178 and the
        // values move from 166 to 186.
        captions->resize(captions->sizeHint().width(), captions->height());
        values->move(qMax(values->x(), captions->geometry().right() + 8), values->y());
    }

    auto *ok = new QPushButton(tr("OK"), this);
    ok->setObjectName("Cmd_OK");
    ok->setDefault(true);
    place(ok, 4230, 2460, 1035, 360);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void AboutBox::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The Help menu set the busy pointer before opening the box.
    m_platform.setBusy(false);
    if (screen()) {
        // The screen's own origin is added because a second screen need not start at 0: on one
        // that starts at 1920 and is 1920 wide, a box 372 wide goes to 1920 + 774 = 2694.
        const QRect area = screen()->geometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
}

void AboutBox::place(QWidget *widget, int left, int top, int width, int height)
{
    const double dpi = logicalDpiX() > 0 ? logicalDpiX() : STANDARD_DPI;
    // Text may need a little more height in the fonts of this system than it had.
    const int shownHeight = qMax(roundedPixels(height, dpi), widget->sizeHint().height());
    widget->setGeometry(roundedPixels(left, dpi), roundedPixels(top, dpi),
                        roundedPixels(width, dpi), qMin(shownHeight, this->height()));
}

} // namespace dorvane
