#pragma once

#include "pictures/Metafile.h"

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
    /// A bitmap; ownSize is its size in the file when the image holds it scaled down.
    static Picture fromBitmap(QImage bitmap, QSize ownSize = {});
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
    QSize m_bitmapSize;
    std::shared_ptr<const Metafile> m_metafile;
};

/// The most pixels a bitmap is held at; larger ones are held scaled down (128 MB).
inline constexpr std::size_t kMostPicturePixels = std::size_t(1) << 25;

/// Loads a picture file: a name ending in ".WMF" (any letter case) through the metafile
/// reader, any other as a bitmap. A file that does not load gives a null picture: a bitmap
/// that cannot be read whole, a metafile whose headers are damaged. A metafile damaged further
/// on keeps the records before the damage.
Picture loadPictureFile(const QString &path);

/// A Windows bitmap file's bytes as a picture (other image files through the platform's
/// readers); one of more than maxPixels pixels is held scaled down.
Picture pictureFromBitmapBytes(std::string_view bytes, std::size_t maxPixels);

/// A metafile's bytes as a picture.
Picture pictureFromMetafileBytes(std::string_view bytes);

/// Loads a stored picture name (Windows-1252, as the document holds it): at that name, else the
/// file of the same bare name in the program folder. Letter case of the names is not
/// significant, since stored names carry upper-case extensions.
Picture loadStoredPicture(std::string_view storedName, const std::string &programFolder);

/// Plays a metafile onto a painter: its logical window is mapped onto the target rectangle,
/// stretched in each direction on its own, and drawing is clipped to the rectangle.
void playMetafile(QPainter &painter, const Metafile &metafile, const QRectF &target);

/// The characters a metafile's text bytes stand for in a font of that character set and face:
/// the Windows code page of the set, or the Symbol font's own characters.
QString metafileText(const std::string &bytes, int charSet, const std::string &faceName);

/// The font a metafile's text is drawn with, for a character height in pixels: the face it
/// names, or, when that font lacks some of the text's characters (a Symbol face on a system
/// whose Symbol font has no Greek or mathematical characters), a font that has them all.
QFont metafileTextFont(const std::string &faceName, const QString &text, int pixelSize);

/// Measures a text of a metafile in its logical units, as the player draws it.
MetafileTextExtent measureMetafileText(const wmf::TextOut &text, const wmf::CreateFont *font);

/// Scale bitmap: the whole source stretched onto an image of the destination size.
QImage scaleBitmap(const QImage &source, QSize destination);

} // namespace dorvane
