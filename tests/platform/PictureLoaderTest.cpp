/*
 * Checks that metafile bytes are drawn as the right pixels, and that picture files are found and
 * loaded by path or stored name. The drawing tests build records in memory, render them at a
 * chosen size and sample pixels well away from edges, so that rounding or smoothing at a border
 * cannot decide the result. The file tests write into temporary folders first and then load from
 * there. Tests share no state: the helpers return new values and the folders vanish with their
 * test.
 */
#include "PictureLoader.h"
#include "../../core/pictures/MetafileBytes.h"
#include "TestMessageFilter.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

using namespace dorvane;
using dorvane::testing::MetafileBytes;

namespace {

// Pen style that draws no line, so a filled shape shows its brush alone.
constexpr int kNullPen = 5;

// A metafile drawing in a 100 x 50 window with a solid red brush and no outline.
MetafileBytes redShapes()
{
    MetafileBytes m = MetafileBytes::plain();
    // Parameters run last to first, y before x: {50, 100} is height 50 and width 100.
    m.record(0x0103, {8}).record(0x020B, {0, 0}).record(0x020C, {50, 100});
    // Objects are numbered in order of creation and selected by that number: the pen is 0, the
    // brush below 1. A test that adds another object to these records must select it as 2.
    m.pen(kNullPen, 0, 0, 0, 0).record(0x012D, {0});
    m.brush(0, 255, 0, 0).record(0x012D, {1});
    return m;
}

QImage render(const std::string &bytes, QSize size)
{
    MetafileRead read = readMetafile(bytes);
    // Unreadable bytes give a null image, which callers can test with isNull().
    if (!read.metafile)
        return {};
    return Picture::fromMetafile(std::move(*read.metafile)).toImage(size, Qt::white);
}

bool writeFile(const QString &path, const std::string &bytes)
{
    // The file closes when this object goes out of scope, so the bytes are on disk before a caller
    // loads the path. WriteOnly also empties an existing file, which lets a test replace a long
    // file with a shorter one.
    QFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size());
}

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// slot of the same name.
class PictureLoaderTest : public QObject
{
    Q_OBJECT

private slots:
    void metafileShapes_data();
    void metafileShapes();
    void saveAndRestoreKeepTheBrush();
    void penLinesAreDrawn();
    void metafileNaturalSize();
    void storedNames_data();
    void storedNames();
    void damagedMetafileKeepsTheRecordsBeforeTheDamage();
    void scaleBitmapStretchesTheWholeSource();
};

void PictureLoaderTest::metafileShapes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QPoint>("inside");
    QTest::addColumn<QPoint>("outside");
    // The 100 x 50 window is stretched onto 200 x 200: twice as wide, four times as high.
    QTest::newRow("rectangle") << QByteArray::fromStdString(
                                      redShapes().record(0x041B, {25, 50, 0, 0}).bytes())
                               << QPoint(90, 90) << QPoint(110, 90);
    // Bottom 50, right 100, top 25, left 0: four times as high puts the top edge at row 200 * 25 /
    // 50 = 100, between the two samples.
    QTest::newRow("rectangle-lower")
        << QByteArray::fromStdString(redShapes().record(0x041B, {50, 100, 25, 0}).bytes())
        << QPoint(10, 150) << QPoint(10, 90);
    QTest::newRow("ellipse") << QByteArray::fromStdString(
                                    redShapes().record(0x0418, {50, 100, 0, 0}).bytes())
                             << QPoint(100, 100) << QPoint(5, 5);
    // Unlike the rectangle, a polygon stores a count and then its points in order, x before y:
    // (0,0), (100,0), (0,50). They land on (0,0), (200,0), (0,200), leaving the lower right half
    // white.
    QTest::newRow("polygon") << QByteArray::fromStdString(
                                    redShapes().record(0x0324, {3, 0, 0, 100, 0, 0, 50}).bytes())
                             << QPoint(20, 20) << QPoint(190, 190);
    // With the origin at x 50, the rectangle from 50 to 100 covers columns 0 to 100 of the image.
    // Were the origin ignored, it would cover 100 to 200 and both samples would fail.
    QTest::newRow("window-origin")
        << QByteArray::fromStdString(
               redShapes().record(0x020B, {0, 50}).record(0x041B, {50, 100, 0, 50}).bytes())
        << QPoint(10, 100) << QPoint(110, 100);
}

void PictureLoaderTest::metafileShapes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QPoint, inside);
    QFETCH(QPoint, outside);
    const QImage image = render(bytes.toStdString(), QSize(200, 200));
    QVERIFY(!image.isNull());
    QCOMPARE(image.pixelColor(inside), QColor(Qt::red));
    QCOMPARE(image.pixelColor(outside), QColor(Qt::white));
}

void PictureLoaderTest::saveAndRestoreKeepTheBrush()
{
    MetafileBytes m = redShapes();
    m.record(0x001E, {}).brush(0, 0, 0, 255).record(0x012D, {2});
    m.record(0x041B, {50, 50, 0, 0}); // blue, left half
    // 0xFFFF is -1 as a signed word, meaning the most recent save.
    m.record(0x0127, {0xFFFF});       // back to the red brush
    m.record(0x041B, {50, 100, 0, 50});
    const QImage image = render(m.bytes(), QSize(100, 50));
    QCOMPARE(image.pixelColor(20, 25), QColor(Qt::blue));
    QCOMPARE(image.pixelColor(80, 25), QColor(Qt::red));
}

void PictureLoaderTest::penLinesAreDrawn()
{
    MetafileBytes m = MetafileBytes::plain();
    m.record(0x020C, {10, 10}).pen(0, 1, 0, 0, 255).record(0x012D, {0});
    m.record(0x0214, {5, 0}).record(0x0213, {5, 10}); // a horizontal line across the middle
    const QImage image = render(m.bytes(), QSize(100, 100));
    // One unit is ten pixels, so the line is centred on row 50. Row 52 is blue only if the pen's
    // width is scaled too; a one-pixel line would miss it.
    QCOMPARE(image.pixelColor(50, 52), QColor(Qt::blue));
    QCOMPARE(image.pixelColor(50, 20), QColor(Qt::white));
}

void PictureLoaderTest::metafileNaturalSize()
{
    // 2000 x 500 units at 1000 to the inch are 2 x 0.5 inches, hence 192 x 48 pixels at 96 to the
    // inch.
    MetafileRead read = readMetafile(MetafileBytes::placeable(0, 0, 2000, 500, 1000).bytes());
    QVERIFY(read.metafile);
    const Picture picture = Picture::fromMetafile(std::move(*read.metafile));
    QVERIFY(picture.isMetafile());
    QCOMPARE(picture.naturalSize(96.0), QSize(192, 48));
}

void PictureLoaderTest::storedNames_data()
{
    QTest::addColumn<QString>("fileOnDisk");
    QTest::addColumn<QString>("stored"); // %1 is the folder of the file
    QTest::addColumn<bool>("inProgramFolder");
    QTest::newRow("exact") << "cat.bmp"
                           << "%1/cat.bmp" << false;
    // On a file system that ignores case, the rows differing only in case pass without any search
    // by the loader.
    QTest::newRow("upper-case-extension") << "cat.bmp"
                                          << "%1/cat.BMP" << false;
    QTest::newRow("moved-to-program-folder") << "CAT.BMP"
                                             << "C:\\PICS\\CAT.BMP" << true;
    QTest::newRow("program-folder-other-case") << "Cat.bmp"
                                               << "/nowhere/CAT.BMP" << true;
}

void PictureLoaderTest::storedNames()
{
    QFETCH(QString, fileOnDisk);
    QFETCH(QString, stored);
    QFETCH(bool, inProgramFolder);
    QTemporaryDir pictures;
    QTemporaryDir program;
    // The other folder stays empty, so a picture can only come from the folder the row names.
    const QString folder = inProgramFolder ? program.path() : pictures.path();
    QImage bitmap(6, 4, QImage::Format_RGB32);
    bitmap.fill(Qt::green);
    QVERIFY(bitmap.save(folder + '/' + fileOnDisk, "BMP"));

    // Stored names without %1 pass through unchanged.
    const Picture picture = loadStoredPicture(stored.replace("%1", pictures.path()).toStdString(),
                                              program.path().toStdString());
    QVERIFY(!picture.isNull());
    QVERIFY(!picture.isMetafile());
    QCOMPARE(picture.naturalSize(96.0), QSize(6, 4));
    QCOMPARE(picture.bitmap().pixelColor(1, 1), QColor(Qt::green));
}

void PictureLoaderTest::damagedMetafileKeepsTheRecordsBeforeTheDamage()
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/BROKEN.WMF";
    std::string bytes = redShapes().record(0x041B, {25, 50, 0, 0}).bytes();
    bytes.resize(bytes.size() - 6); // the end record gives way to one past the end
    // The length is given because the bytes contain zeros. The size field claims 0x7f = 127 words,
    // 254 bytes, but only these 6 exist.
    bytes += std::string("\x7f\0\0\0\x1b\x04", 6);
    QVERIFY(writeFile(path, bytes));
    const Picture picture = loadPictureFile(path);
    QVERIFY(!picture.isNull());
    QCOMPARE(picture.toImage(QSize(200, 200)).pixelColor(90, 90), QColor(Qt::red));
    // A file whose header is damaged is no picture, at its name or in the program folder.
    QVERIFY(writeFile(path, bytes.substr(0, 12)));
    // Twelve bytes end inside the 18-byte metafile header. The same folder serves as program
    // folder, so the fallback meets the same damaged file.
    QVERIFY(loadStoredPicture(path.toStdString(), dir.path().toStdString()).isNull());
    QVERIFY(loadStoredPicture("", dir.path().toStdString()).isNull());
}

void PictureLoaderTest::scaleBitmapStretchesTheWholeSource()
{
    QImage source(2, 1, QImage::Format_RGB32);
    source.setPixelColor(0, 0, Qt::red);
    source.setPixelColor(1, 0, Qt::blue);
    const QImage scaled = scaleBitmap(source, QSize(40, 10));
    QCOMPARE(scaled.size(), QSize(40, 10));
    // Each source pixel spreads over 20 columns; samples near the outer edges avoid any blending
    // around column 20.
    QCOMPARE(scaled.pixelColor(2, 5), QColor(Qt::red));
    QCOMPARE(scaled.pixelColor(37, 5), QColor(Qt::blue));
    QVERIFY(scaleBitmap(QImage(), QSize(4, 4)).isNull());
}

DORVANE_QTEST_MAIN(PictureLoaderTest)
#include "PictureLoaderTest.moc"
