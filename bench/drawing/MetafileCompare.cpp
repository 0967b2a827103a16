// Compares Dorvane's drawing of metafiles with pictures of them drawn by another renderer.
//
//   MetafileCompare [--out FOLDER] REFERENCE.png FILE.wmf [REFERENCE.png FILE.wmf ...]
//
// Each metafile is drawn as the program draws it, at the size of its reference picture (the
// other renderer's own proportions), onto white. Both pictures are then cut to the box of their
// ink, reduced to the same size (at most 64 pixels on the longer side, which blurs away the
// differences of fonts and stroke edges) and compared: the ink (pixels darker than near-white) of
// each as a share of the ink of both (intersection over union), and the mean difference of the
// colours. One line a file: the two figures, "alike" or "differs", and the name. With --out, the
// two pictures side by side are written into the folder for a look at those that differ.
#include "PictureLoader.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

using namespace dorvane;

namespace {

constexpr int kCompared = 64;
constexpr int kInk = 235;             // a grey level below this is ink
constexpr double kAlikeOverlap = 0.7; // the ink overlaps at least this much
constexpr double kAlikeColour = 0.06; // and the colours differ by at most this much on average

// The picture on white, cut to the box of its ink: renderers frame a drawing differently (the
// placeable bounds, the window, or the box of what is drawn), so only the drawing is compared.
QImage onWhite(const QImage &image)
{
    QImage white(image.size(), QImage::Format_RGB32);
    white.fill(Qt::white);
    QPainter painter(&white);
    painter.drawImage(0, 0, image);
    return white;
}

QRect inkBox(const QImage &image)
{
    int left = image.width();
    int top = image.height();
    int right = -1;
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < kInk) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return right < 0 ? image.rect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

QImage reduced(const QImage &image, QSize size)
{
    return image.copy(inkBox(image)).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

struct Score
{
    double overlap = 0;
    double colour = 0;
};

Score compare(const QImage &ours, const QImage &theirs)
{
    Score score;
    long both = 0;
    long either = 0;
    double difference = 0;
    for (int y = 0; y < ours.height(); ++y)
        for (int x = 0; x < ours.width(); ++x) {
            const QRgb a = ours.pixel(x, y);
            const QRgb b = theirs.pixel(x, y);
            const bool inkA = qGray(a) < kInk;
            const bool inkB = qGray(b) < kInk;
            both += inkA && inkB;
            either += inkA || inkB;
            difference += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                          std::abs(qBlue(a) - qBlue(b));
        }
    score.overlap = either == 0 ? 1.0 : double(both) / double(either);
    score.colour = difference / (3.0 * 255.0 * ours.width() * ours.height());
    return score;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString outFolder;
    if (args.size() >= 2 && args.front() == QStringLiteral("--out")) {
        outFolder = args[1];
        args = args.mid(2);
    }
    if (args.isEmpty() || args.size() % 2 != 0) {
        std::fprintf(stderr, "usage: MetafileCompare [--out FOLDER] REFERENCE.png FILE.wmf ...\n");
        return 2;
    }
    int alike = 0;
    int files = 0;
    for (qsizetype k = 0; k < args.size(); k += 2) {
        const QImage reference(args[k]);
        const QString metafile = args[k + 1];
        ++files;
        const Picture picture = loadPictureFile(metafile);
        if (reference.isNull() || picture.isNull()) {
            std::printf("   -      -    unread   %s\n", qPrintable(metafile));
            continue;
        }
        const QImage theirs = onWhite(reference);
        const QImage ours = picture.toImage(reference.size());
        const QSize size = inkBox(theirs).size().scaled(kCompared, kCompared, Qt::KeepAspectRatio);
        const QSize compared(std::max(1, size.width()), std::max(1, size.height()));
        const Score score = compare(reduced(ours, compared), reduced(theirs, compared));
        const bool same = score.overlap >= kAlikeOverlap && score.colour <= kAlikeColour;
        alike += same;
        std::printf("%5.3f  %5.3f  %-7s  %s\n", score.overlap, score.colour,
                    same ? "alike" : "differs", qPrintable(metafile));
        if (!outFolder.isEmpty()) {
            QImage pair(reference.width() * 2 + 8, reference.height(), QImage::Format_RGB32);
            pair.fill(Qt::gray);
            QPainter painter(&pair);
            painter.drawImage(0, 0, ours);
            painter.drawImage(reference.width() + 8, 0,
                              reference.convertToFormat(QImage::Format_RGB32));
            painter.end();
            pair.save(outFolder + QLatin1Char('/') + QFileInfo(metafile).completeBaseName() +
                      QStringLiteral(".png"));
        }
    }
    std::printf("%d of %d files drawn alike\n", alike, files);
    return 0;
}
