/*
 * Keeps a shown picture in one of two forms: a pixmap in the base label up to kMostHeldPixels, or
 * the picture itself in m_drawn above that. A null m_drawn sends painting and shownImage to the
 * pixmap. So showPicture has to empty the form it does not use.
 */
#include "PictureLabel.h"

#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace dorvane {

PictureLabel::PictureLabel(QWidget *parent)
    : QLabel(parent)
{
}

void PictureLabel::showPicture(const Picture &picture, QSize size, QColor background)
{
    m_background = background;
    if ((long long)size.width() * size.height() <= kMostHeldPixels) {
        m_drawn = Picture();
        setPixmap(QPixmap::fromImage(picture.toImage(size, background)));
        return;
    }
    clear();
    m_drawn = picture;
    update();
}

void PictureLabel::clearPicture()
{
    m_drawn = Picture();
    clear();
}

QImage PictureLabel::shownImage() const
{
    if (m_drawn.isNull())
        return pixmap().toImage();
    // The root spreads the reduction over both sides: 4096 by 4096 gives 0.5, so 2048 by 2048.
    const double scale = std::sqrt(double(kMostHeldPixels) / (double(width()) * double(height())));
    const QSize size(std::max(1, int(width() * std::min(1.0, scale))),
                     std::max(1, int(height() * std::min(1.0, scale))));
    return m_drawn.toImage(size, m_background);
}

void PictureLabel::paintEvent(QPaintEvent *event)
{
    if (m_drawn.isNull()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.fillRect(event->rect(), m_background);
    m_drawn.draw(painter, QRectF(rect()));
}

} // namespace dorvane
