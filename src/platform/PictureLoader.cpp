/*
 * Turns a picture's file name or raw bytes into a Picture, and sizes and draws the result.
 * loadStoredPicture resolves a stored name to a path and hands it to loadPictureFile, which reads
 * the bytes and picks the metafile or the bitmap reader by the end of the name. A failure on the
 * way comes back as a null Picture, so callers test isNull rather than catch an error. A Picture
 * made here holds either an image or a metafile, and its sizing and drawing branch on which one is
 * set.
 */
#include "PictureLoader.h"

#include "BitmapImage.h"
#include "TextConversion.h"
#include "common/Charset.h"
#include "files/DataFolders.h"
#include "files/FileSystem.h"
#include "pictures/Bitmap.h"
#include "pictures/PictureRules.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <optional>

namespace dorvane {

namespace {

bool isMetafileName(const QString &path)
{
    return path.endsWith(QStringLiteral("WMF"), Qt::CaseInsensitive);
}

// The name itself, else the same name with its letters in another case.
std::optional<QString> existingFile(const QString &path)
{
    if (path.isEmpty())
        return std::nullopt;
    // The exact name is tried first, so it wins over a file whose name differs only in letter
    // case.
    if (QFileInfo(path).isFile())
        return path;
    if (const std::optional<std::string> found = resolveCaseInsensitive(path.toStdString()))
        return QString::fromStdString(*found);
    return std::nullopt;
}

} // namespace

Picture pictureFromBitmapBytes(std::string_view bytes, std::size_t maxPixels)
{
    // The content decides here, not the name. Input shorter than two bytes simply fails the
    // comparison. Once "BM" is seen, a failed read gives a null picture and the platform's readers
    // are not tried.
    if (bytes.substr(0, 2) == "BM") {
        const BitmapRead read = readBitmapFile(bytes, maxPixels);
        if (!read.bitmap)
            return {};
        QImage image = toQImage(*read.bitmap);
        if (image.isNull())
            return {};
        // The image may hold fewer pixels than the file, so the full size goes along for
        // naturalSize to report.
        return Picture::fromBitmap(std::move(image),
                                   QSize(read.bitmap->fullWidth, read.bitmap->fullHeight));
    }
    // Other image files the platform reads itself.
    QImage image = QImage::fromData(
        QByteArrayView(reinterpret_cast<const uchar *>(bytes.data()), qsizetype(bytes.size())));
    return image.isNull() ? Picture() : Picture::fromBitmap(std::move(image));
}

Picture pictureFromMetafileBytes(std::string_view bytes)
{
    MetafileRead read = readMetafile(bytes);
    if (!read.metafile)
        return {};
    return Picture::fromMetafile(std::move(*read.metafile));
}

Picture Picture::fromBitmap(QImage bitmap, QSize ownSize)
{
    Picture picture;
    // Must come before the move below, which leaves bitmap without its size. The default QSize is
    // empty and selects the image's own.
    picture.m_bitmapSize = ownSize.isEmpty() ? bitmap.size() : ownSize;
    picture.m_bitmap = std::move(bitmap);
    return picture;
}

Picture Picture::fromMetafile(Metafile metafile)
{
    Picture picture;
    // Copies of a Picture share this one metafile, which is const so that none can change it for
    // the others.
    picture.m_metafile = std::make_shared<const Metafile>(std::move(metafile));
    return picture;
}

QSize Picture::naturalSize(double dpi) const
{
    if (!m_metafile)
        return m_bitmapSize;
    const auto inches = metafileSizeInches(*m_metafile, measureMetafileText);
    // A metafile that yields no size counts as one inch square.
    if (!inches)
        return QSize(int(dpi), int(dpi));
    // At 96 dpi, 0.5 inch gives 48 pixels, while 0.004 inch rounds to 0 and is raised to 1.
    return QSize(std::max(1, int(std::lround(inches->first * dpi))),
                 std::max(1, int(std::lround(inches->second * dpi))));
}

void Picture::draw(QPainter &painter, const QRectF &target) const
{
    if (m_metafile)
        playMetafile(painter, *m_metafile, target);
    else if (!m_bitmap.isNull())
        painter.drawImage(target, m_bitmap, QRectF(m_bitmap.rect()));
}

QImage Picture::toImage(QSize size, QColor background) const
{
    // A painter cannot work on a null image, so an empty size such as 0 x 40 becomes 1 x 40.
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    QPainter painter(&image);
    draw(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

Picture loadPictureFile(const QString &path)
{
    // Read through the core: a FIFO or a device in the way is refused, and nothing is read
    // past the picture's own end or the largest picture shown.
    const std::optional<std::string> bytes = readPictureFile(QFile::encodeName(path).toStdString());
    if (!bytes)
        return {};
    if (isMetafileName(path))
        return pictureFromMetafileBytes(*bytes);
    return pictureFromBitmapBytes(*bytes, kMostPicturePixels);
}

Picture loadStoredPicture(std::string_view storedName, const std::string &programFolder)
{
    if (storedName.empty())
        return {};
    const QString stored = fromCp1252(storedName);
    if (const std::optional<QString> path = existingFile(stored)) {
        Picture picture = loadPictureFile(*path);
        // A file that is found but does not load falls through to the program folder, just as a
        // missing one does.
        if (!picture.isNull())
            return picture;
    }
    if (programFolder.empty())
        return {};
    // The program folder, then the shared data folder of an installed program.
    const std::string inFolder = dataFile(programFolder, cp1252ToUtf8(storedBareName(storedName)));
    return loadPictureFile(QString::fromStdString(inFolder));
}

QImage scaleBitmap(const QImage &source, QSize destination)
{
    if (source.isNull() || destination.isEmpty())
        return {};
    return source.scaled(destination, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace dorvane
