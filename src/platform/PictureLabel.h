#pragma once

#include "PictureLoader.h"

#include <QLabel>

namespace dorvane {

/// A label that shows a picture at its own size. A small picture is held as a pixmap; a large
/// one is drawn straight onto the screen whenever a part of it shows, so that no raster larger
/// than the screen is ever made for it.
class PictureLabel : public QLabel
{
public:
    /// The most pixels a picture is held at as a pixmap (16 MB).
    static constexpr long long kMostHeldPixels = 1LL << 22;

    explicit PictureLabel(QWidget *parent = nullptr);

    /// Shows the picture at the given size over the background colour.
    void showPicture(const Picture &picture, QSize size, QColor background);
    /// Shows nothing.
    void clearPicture();
    /// The picture as shown, scaled down to at most kMostHeldPixels; null when none is shown.
    QImage shownImage() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Picture m_drawn; ///< a picture too large to hold, drawn at every paint
    QColor m_background;
};

} // namespace dorvane
