#pragma once

#include "media/Metafile.h"

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>

#include <memory>
#include <string>
#include <string_view>

class QPainter;

namespace dorvane {

/// A picture file loaded for showing: a bitmap, or a metafile's drawing commands that are
/// played again at whatever size the picture is shown.
class Picture
{
public:
    Picture() = default;
    static Picture fromBitmap(QImage bitmap);
    static Picture fromMetafile(Metafile metafile);

    bool isNull() const { return m_bitmap.isNull() && !m_metafile; }
    bool isMetafile() const { return m_metafile != nullptr; }
    const QImage &bitmap() const { return m_bitmap; }
    const Metafile *metafile() const { return m_metafile.get(); }

    /// The picture's own size in pixels: a bitmap's pixels, a metafile's inches at dpi.
    QSize naturalSize(double dpi) const;
    /// Draws the picture stretched over the target rectangle; a metafile is played with its
    /// window mapped onto the rectangle.
    void draw(QPainter &painter, const QRectF &target) const;
    /// The picture drawn onto an image of the given size filled with the background first.
    QImage toImage(QSize size, QColor background = Qt::white) const;

private:
    QImage m_bitmap;
    std::shared_ptr<const Metafile> m_metafile;
};

/// Loads a picture file: a name ending in ".WMF" (any letter case) through the metafile
/// reader, any other as a bitmap. A file that does not load gives a null picture.
Picture loadPictureFile(const QString &path);

/// Loads a stored picture name (Windows-1252, as the document holds it): at that name, else the
/// file of the same bare name in the program folder. Letter case of the names is not
/// significant, since stored names carry upper-case extensions.
Picture loadStoredPicture(std::string_view storedName, const std::string &programFolder);

/// Plays a metafile onto a painter: its logical window is mapped onto the target rectangle,
/// stretched in each direction on its own, and drawing is clipped to the rectangle.
void playMetafile(QPainter &painter, const Metafile &metafile, const QRectF &target);

/// Scale bitmap: the whole source stretched onto an image of the destination size.
QImage scaleBitmap(const QImage &source, QSize destination);

} // namespace dorvane
