#include "../../core/pictures/BitmapBytes.h"
#include "../../core/pictures/MetafileBytes.h"
#include "PictureLoader.h"
#include "TestMessageFilter.h"

#include <QFile>
#include <QPainter>
#include <QRawFont>
#include <QTemporaryDir>

using namespace dorvane;
using dorvane::testing::BitmapBytes;
using dorvane::testing::MetafileBytes;

namespace {

constexpr int kNullPen = 5;
constexpr std::uint32_t kSourceCopy = 0x00CC0020;
constexpr std::uint32_t kSourceAnd = 0x008800C6;
constexpr std::uint32_t kSourcePaint = 0x00EE0086;
constexpr std::uint32_t kSourceInvert = 0x00660046;

// A metafile with a 100 x 100 window, no outline and a solid red brush.
MetafileBytes redBrush()
{
    MetafileBytes m = MetafileBytes::plain();
    m.record(0x020B, {0, 0}).record(0x020C, {100, 100});
    m.pen(kNullPen, 0, 0, 0, 0).record(0x012D, {0});
    m.brush(0, 255, 0, 0).record(0x012D, {1});
    return m;
}

QImage render(const std::string &bytes, QSize size = QSize(100, 100), QColor background = Qt::white)
{
    MetafileRead read = readMetafile(bytes);
    if (!read.metafile)
        return {};
    return Picture::fromMetafile(std::move(*read.metafile)).toImage(size, background);
}

// The bounding box of the pixels that differ from the background.
QRect inkBox(const QImage &image, QColor background = Qt::white)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != background)
                box |= QRect(x, y, 1, 1);
    return box;
}

// Parameters of the bitmap records, each a 16-bit word in the order the file stores them.
std::string words(std::initializer_list<int> values)
{
    std::string out;
    for (int v : values)
        MetafileBytes::put16(out, std::uint16_t(v));
    return out;
}

// A font record: height, width, escapement, weight, character set and face name.
std::string fontRecord(int height, int width, const char *face, int charSet = 0)
{
    return words({height, width, 0, 0, 400, 0, charSet, 0}) + face + std::string(1, '\0');
}

// The ink of a text drawn at the top-left of a 400 x 200 window in a font.
QRect textInk(const std::string &font, std::string_view text)
{
    MetafileBytes m = MetafileBytes::plain();
    m.record(0x020C, {200, 400}).record(0x0102, {1});
    m.raw(0x02FB, font).record(0x012D, {0});
    m.textOut(10, 10, text);
    return inkBox(render(m.bytes(), QSize(400, 200)));
}

std::string ropWords(std::uint32_t rop)
{
    return words({int(rop & 0xFFFF), int(rop >> 16)});
}

// A 2 x 2 bitmap: top row red, green; bottom row blue, white.
std::string quadrantsDib()
{
    BitmapBytes b;
    b.width = 2;
    b.height = 2;
    b.pixels = std::string("\xff\0\0\xff\xff\xff\0\0", 8) + std::string("\0\0\xff\0\xff\0\0\0", 8);
    return b.dib();
}

// A 2 x 1 bitmap of one colour.
std::string flatDib(std::uint32_t rgb)
{
    BitmapBytes b;
    b.width = 2;
    b.height = 1;
    const char px[3] = {char(rgb & 0xFF), char((rgb >> 8) & 0xFF), char(rgb >> 16)};
    b.pixels = std::string(px, 3) + std::string(px, 3) + std::string(2, '\0');
    return b.dib();
}

// StretchDIB of the whole of a bitmap with width x height pixels onto a rectangle.
MetafileBytes &stretchDib(MetafileBytes &m, const std::string &dib, int w, int h, int x, int y,
                          int width, int height, std::uint32_t rop = kSourceCopy)
{
    return m.raw(0x0F43, ropWords(rop) + words({0, h, w, 0, 0, height, width, y, x}) + dib);
}

bool writeFile(const QString &path, const std::string &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size());
}

} // namespace

class MetafilePlayerTest : public QObject
{
    Q_OBJECT

private slots:
    void arcsPiesAndChords_data();
    void arcsPiesAndChords();
    void bitmapRecords_data();
    void bitmapRecords();
    void maskRasterOperations_data();
    void maskRasterOperations();
    void patternBrushTilesItsBitmap();
    void textTakesTheBackgroundModeCurrentWhenDrawn();
    void extTextOutPutsEachCharacterWhereTheFileSays();
    void extTextOutOpaqueAndClipRectangles();
    void escapementTurnsTheText();
    void characterSetsGiveTheirCharacters_data();
    void characterSetsGiveTheirCharacters();
    void withoutWindowTheDrawingFillsTheTarget();
    void symbolTextTakesAFontThatHasItsCharacters_data();
    void symbolTextTakesAFontThatHasItsCharacters();
    void fontWidthStretchesTheCharacters();
    void positiveFontHeightIsTheCellHeight();
    void extTextOutPairsPlaceEachCharacter();
    void withoutWindowTheLastLineOfTextIsShown();
    void widePensAreSolidWhateverTheirStyle_data();
    void widePensAreSolidWhateverTheirStyle();
    void damagedMetafilesDrawWhatCameBefore();
    void clipRectanglesLimitTheDrawing();
    void bitmapFilesOfEveryFormLoad();
};

void MetafilePlayerTest::arcsPiesAndChords_data()
{
    QTest::addColumn<int>("function");
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<QPoint>("end");
    QTest::addColumn<QPoint>("red");
    QTest::addColumn<QPoint>("white");
    // The circle fills the window; from three o'clock to twelve o'clock anticlockwise is the
    // top right quarter, the other way round the three other quarters.
    QTest::newRow("pie-quarter") << 0x081A << QPoint(100, 50) << QPoint(50, 0) << QPoint(75, 25)
                                 << QPoint(25, 25);
    QTest::newRow("pie-three-quarters")
        << 0x081A << QPoint(50, 0) << QPoint(100, 50) << QPoint(25, 25) << QPoint(75, 25);
    QTest::newRow("chord-segment")
        << 0x0830 << QPoint(100, 50) << QPoint(50, 0) << QPoint(80, 20) << QPoint(60, 40);
}

void MetafilePlayerTest::arcsPiesAndChords()
{
    QFETCH(int, function);
    QFETCH(QPoint, start);
    QFETCH(QPoint, end);
    QFETCH(QPoint, red);
    QFETCH(QPoint, white);
    MetafileBytes m = redBrush();
    m.record(std::uint16_t(function), {end.y(), end.x(), start.y(), start.x(), 100, 100, 0, 0});
    const QImage image = render(m.bytes());
    QCOMPARE(image.pixelColor(red), QColor(Qt::red));
    QCOMPARE(image.pixelColor(white), QColor(Qt::white));

    // An arc is the outline alone: the pen's colour on the curve, nothing inside.
    MetafileBytes arc = MetafileBytes::plain();
    arc.record(0x020C, {100, 100}).pen(0, 5, 0, 0, 255).record(0x012D, {0});
    arc.record(0x0817, {end.y(), end.x(), start.y(), start.x(), 100, 100, 0, 0});
    const QImage outline = render(arc.bytes());
    QCOMPARE(outline.pixelColor(red), QColor(Qt::white));
    const QRect box = inkBox(outline);
    QVERIFY(!box.isEmpty());
    QCOMPARE(outline.pixelColor(50, 50), QColor(Qt::white));
}

void MetafilePlayerTest::bitmapRecords_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QPoint>("redAt");
    QTest::addColumn<QPoint>("blueAt");
    const std::string dib = quadrantsDib();
    {
        MetafileBytes m = redBrush();
        stretchDib(m, dib, 2, 2, 0, 0, 100, 100);
        QTest::newRow("stretch-dib")
            << QByteArray::fromStdString(m.bytes()) << QPoint(25, 25) << QPoint(25, 75);
    }
    {
        // DIBStretchBlt: rop, source height, width, y, x, destination height, width, y, x.
        MetafileBytes m = redBrush();
        m.raw(0x0B41, ropWords(kSourceCopy) + words({2, 2, 0, 0, 50, 50, 50, 50}) + dib);
        QTest::newRow("dib-stretch-blt")
            << QByteArray::fromStdString(m.bytes()) << QPoint(60, 60) << QPoint(60, 90);
    }
    {
        // DIBBitBlt of the bottom left pixel only (rows counted from the bottom): blue.
        MetafileBytes m = redBrush();
        m.raw(0x0940, ropWords(kSourceCopy) + words({0, 0, 1, 1, 10, 10}) + dib);
        QTest::newRow("dib-bit-blt-part")
            << QByteArray::fromStdString(m.bytes()) << QPoint(-1, -1) << QPoint(10, 10);
    }
    {
        // SetDIBitsToDevice: colour use, scans, first scan, y, x of the bitmap, height, width,
        // y, x of the destination.
        MetafileBytes m = redBrush();
        m.raw(0x0D33, words({0, 2, 0, 0, 0, 2, 2, 20, 30}) + dib);
        QTest::newRow("set-dibits-to-device")
            << QByteArray::fromStdString(m.bytes()) << QPoint(30, 20) << QPoint(30, 21);
    }
    {
        // A negative destination width mirrors the bitmap.
        MetafileBytes m = redBrush();
        stretchDib(m, dib, 2, 2, 100, 0, -100, 100);
        QTest::newRow("mirrored") << QByteArray::fromStdString(m.bytes()) << QPoint(75, 25)
                                  << QPoint(75, 75);
    }
}

void MetafilePlayerTest::bitmapRecords()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QPoint, redAt);
    QFETCH(QPoint, blueAt);
    const QImage image = render(bytes.toStdString());
    QVERIFY(!image.isNull());
    if (redAt.x() >= 0)
        QCOMPARE(image.pixelColor(redAt), QColor(Qt::red));
    QCOMPARE(image.pixelColor(blueAt), QColor(Qt::blue));
}

void MetafilePlayerTest::maskRasterOperations_data()
{
    QTest::addColumn<uint>("rop");
    QTest::addColumn<uint>("source");
    QTest::addColumn<QColor>("expected");
    // On a red field (FF0000): and, or and exclusive or with the bitmap's colour.
    QTest::newRow("and-white-keeps") << uint(kSourceAnd) << 0xFFFFFFu << QColor(Qt::red);
    QTest::newRow("and-black-clears") << uint(kSourceAnd) << 0x000000u << QColor(Qt::black);
    QTest::newRow("or-adds-blue") << uint(kSourcePaint) << 0x0000FFu << QColor(Qt::magenta);
    QTest::newRow("xor-with-red") << uint(kSourceInvert) << 0xFF00FFu << QColor(Qt::blue);
    QTest::newRow("copy") << uint(kSourceCopy) << 0x00FF00u << QColor(Qt::green);
}

void MetafilePlayerTest::maskRasterOperations()
{
    QFETCH(uint, rop);
    QFETCH(uint, source);
    QFETCH(QColor, expected);
    MetafileBytes m = redBrush();
    m.record(0x041B, {100, 100, 0, 0});
    stretchDib(m, flatDib(source), 2, 1, 0, 0, 100, 100, rop);
    QCOMPARE(render(m.bytes()).pixelColor(50, 50), expected);
}

void MetafilePlayerTest::patternBrushTilesItsBitmap()
{
    // An 8 x 8 checkerboard of black and white pixels, one bit each.
    BitmapBytes b;
    b.width = 8;
    b.height = 8;
    b.bitCount = 1;
    b.palette = {0x000000, 0xFFFFFF};
    for (int y = 0; y < 8; ++y)
        b.pixels += std::string(1, char(y % 2 == 0 ? 0xAA : 0x55)) + std::string(3, '\0');
    MetafileBytes m = MetafileBytes::plain();
    m.record(0x020C, {100, 100}).pen(kNullPen, 0, 0, 0, 0).record(0x012D, {0});
    m.raw(0x0142, words({5, 0}) + b.dib()).record(0x012D, {1});
    m.record(0x041B, {100, 100, 0, 0});
    const QImage image = render(m.bytes());
    QCOMPARE(image.pixelColor(10, 10), image.pixelColor(11, 11));
    QVERIFY(image.pixelColor(10, 10) != image.pixelColor(11, 10));
    QVERIFY(image.pixelColor(10, 10) == Qt::black || image.pixelColor(10, 10) == Qt::white);
}

void MetafilePlayerTest::textTakesTheBackgroundModeCurrentWhenDrawn()
{
    // A blue field, a dashed line drawn while the background is opaque, then the background
    // made transparent before the text: no white box around the text.
    MetafileBytes m = MetafileBytes::plain();
    m.record(0x020C, {100, 100}).pen(kNullPen, 0, 0, 0, 0).record(0x012D, {0});
    m.brush(0, 0, 0, 255).record(0x012D, {1}).record(0x041B, {100, 100, 0, 0});
    m.pen(1, 1, 0, 0, 0).record(0x012D, {2});
    m.record(0x0102, {2}).record(0x0214, {90, 0}).record(0x0213, {90, 100});
    m.record(0x0102, {1});
    m.colourRecord(0x0209, 255, 255, 0);
    m.textOut(10, 10, "MMMM");
    const QImage image = render(m.bytes());
    const QRect ink = inkBox(image.copy(0, 0, 100, 80), Qt::blue);
    QVERIFY(!ink.isEmpty());
    for (int y = ink.top(); y <= ink.bottom(); ++y)
        for (int x = ink.left(); x <= ink.right(); ++x)
            QVERIFY2(image.pixelColor(x, y) != QColor(Qt::white), "an opaque box was drawn");
}

void MetafilePlayerTest::extTextOutPutsEachCharacterWhereTheFileSays()
{
    // Two characters, the second 70 units after the first: nothing drawn between them.
    MetafileBytes m = MetafileBytes::plain();
    m.record(0x020C, {100, 100}).record(0x0102, {1});
    m.raw(0x0A32, words({10, 5, 2, 0}) + "II" + words({70, 10}));
    const QImage image = render(m.bytes());
    const QRect first = inkBox(image.copy(0, 0, 40, 100));
    const QRect second = inkBox(image.copy(70, 0, 30, 100));
    QVERIFY(!first.isEmpty());
    QVERIFY(!second.isEmpty());
    QVERIFY(inkBox(image.copy(40, 0, 30, 100)).isEmpty());
}

void MetafilePlayerTest::extTextOutOpaqueAndClipRectangles()
{
    // Opaque: the rectangle takes the background colour even with a transparent mode.
    MetafileBytes opaque = MetafileBytes::plain();
    opaque.record(0x020C, {100, 100}).record(0x0102, {1});
    opaque.colourRecord(0x0201, 0, 255, 0);
    opaque.raw(0x0A32, words({0, 0, 1, 2, 0, 0, 50, 50}) + std::string(" \0", 2));
    const QImage filled = render(opaque.bytes());
    QCOMPARE(filled.pixelColor(25, 25), QColor(Qt::green));
    QCOMPARE(filled.pixelColor(75, 75), QColor(Qt::white));

    // Clipped: a large text is cut off at the rectangle's right edge.
    std::string font = words({-60, 0, 0, 0, 400}) + std::string(8, '\0') + "Arial";
    MetafileBytes clipped = MetafileBytes::plain();
    clipped.record(0x020C, {100, 100}).record(0x0102, {1});
    clipped.raw(0x02FB, font).record(0x012D, {0});
    clipped.raw(0x0A32, words({10, 0, 4, 4, 0, 0, 20, 100}) + "WWWW");
    const QImage cut = render(clipped.bytes());
    const QRect ink = inkBox(cut);
    QVERIFY(!ink.isEmpty());
    QVERIFY2(ink.right() < 20, qPrintable(QString::number(ink.right())));
}

void MetafilePlayerTest::escapementTurnsTheText()
{
    const auto inkOf = [](int escapement) {
        std::string font =
            words({-20, 0, escapement, escapement, 400}) + std::string(8, '\0') + "Arial";
        MetafileBytes m = MetafileBytes::plain();
        m.record(0x020C, {200, 200}).record(0x0102, {1}).record(0x012E, {24}); // baseline
        m.raw(0x02FB, font).record(0x012D, {0});
        m.textOut(100, 100, "WWWWWW");
        return inkBox(render(m.bytes(), QSize(200, 200)));
    };
    const QRect flat = inkOf(0);
    const QRect upright = inkOf(900);
    QVERIFY(flat.width() > flat.height());
    QVERIFY(upright.height() > upright.width());
    // Anticlockwise: the text runs up from its reference point.
    QVERIFY(upright.bottom() <= 102);
}

void MetafilePlayerTest::characterSetsGiveTheirCharacters_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("charSet");
    QTest::addColumn<QString>("face");
    QTest::addColumn<QString>("expected");
    QTest::newRow("ansi") << QByteArray("caf\xe9") << 0 << "Arial" << QStringLiteral("café");
    QTest::newRow("cyrillic") << QByteArray("\xcf\xf0\xe8") << 204 << "Arial"
                              << QStringLiteral("При");
    QTest::newRow("greek") << QByteArray("\xc1\xe2") << 161 << "Arial" << QStringLiteral("Αβ");
    QTest::newRow("eastern-european")
        << QByteArray("\x8a\xe8") << 238 << "Arial" << QStringLiteral("Šč");
    QTest::newRow("symbol") << QByteArray("a\xb4p") << 2 << "Symbol" << QStringLiteral("α×π");
    // The pieces formula editors build tall brackets and integrals of.
    QTest::newRow("symbol-pieces")
        << QByteArray("\xe9\xea\xeb\xf9\xf3\xf4\xf5") << 2 << "Symbol" << QStringLiteral("⎡⎢⎣⎤⌠⎮⌡");
}

void MetafilePlayerTest::characterSetsGiveTheirCharacters()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, charSet);
    QFETCH(QString, face);
    QFETCH(QString, expected);
    QCOMPARE(metafileText(bytes.toStdString(), charSet, face.toStdString()), expected);
}

void MetafilePlayerTest::withoutWindowTheDrawingFillsTheTarget()
{
    MetafileBytes m = MetafileBytes::plain();
    m.pen(kNullPen, 0, 0, 0, 0).record(0x012D, {0});
    m.brush(0, 255, 0, 0).record(0x012D, {1});
    m.record(0x041B, {500, 300, 200, 100});
    const QImage image = render(m.bytes());
    QCOMPARE(image.pixelColor(2, 2), QColor(Qt::red));
    QCOMPARE(image.pixelColor(97, 97), QColor(Qt::red));
}

void MetafilePlayerTest::symbolTextTakesAFontThatHasItsCharacters_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("greek") << "Symbol" << QByteArray("DrS-");
    // A face without these signs, as a Symbol font of its own encoding is.
    QTest::newRow("signs-the-face-lacks") << "Liberation Sans" << QByteArray("\\@\xc5");
}

void MetafilePlayerTest::symbolTextTakesAFontThatHasItsCharacters()
{
    QFETCH(QString, face);
    QFETCH(QByteArray, bytes);
    const QString text = metafileText(bytes.toStdString(), 2, face.toStdString());
    const QRawFont font = QRawFont::fromFont(metafileTextFont(face.toStdString(), text, 20));
    QVERIFY(font.isValid());
    for (const char32_t c : text.toUcs4())
        QVERIFY2(font.supportsCharacter(c), qPrintable(QStringLiteral("%1 lacks U+%2")
                                                           .arg(font.familyName())
                                                           .arg(uint(c), 4, 16, QLatin1Char('0'))));
    // The characters are drawn.
    QVERIFY(!textInk(fontRecord(-30, 0, qPrintable(face), 2), bytes.toStdString()).isEmpty());
}

void MetafilePlayerTest::fontWidthStretchesTheCharacters()
{
    const int natural = textInk(fontRecord(-30, 0, "Liberation Sans"), "MMMM").width();
    const int narrow = textInk(fontRecord(-30, 8, "Liberation Sans"), "MMMM").width();
    const int wide = textInk(fontRecord(-30, 16, "Liberation Sans"), "MMMM").width();
    QVERIFY2(wide > natural && narrow < natural,
             qPrintable(QStringLiteral("%1 %2 %3").arg(narrow).arg(natural).arg(wide)));
    // The width is the average character width: twice the width, twice the line.
    const double ratio = double(wide) / narrow;
    QVERIFY2(ratio > 1.8 && ratio < 2.2, qPrintable(QString::number(ratio)));
}

void MetafilePlayerTest::positiveFontHeightIsTheCellHeight()
{
    // The same number as a cell height gives smaller characters than as a character height,
    // smaller by the internal leading.
    const QRect character = textInk(fontRecord(-60, 0, "Liberation Sans"), "H");
    const QRect cell = textInk(fontRecord(60, 0, "Liberation Sans"), "H");
    const double ratio = double(cell.height()) / character.height();
    QVERIFY2(ratio > 0.8 && ratio < 0.95, qPrintable(QString::number(ratio)));
}

void MetafilePlayerTest::extTextOutPairsPlaceEachCharacter()
{
    // Three characters 30 units apart, the third 20 units higher than the others.
    MetafileBytes m = MetafileBytes::plain();
    m.record(0x020C, {100, 100}).record(0x0102, {1}).record(0x012E, {24}); // baseline
    m.raw(0x02FB, fontRecord(-12, 0, "Liberation Sans")).record(0x012D, {0});
    m.raw(0x0A32,
          words({50, 5, 3, 0x2000}) + std::string("II\0I\0", 4) + words({30, 0, 30, 20, 30, 0}));
    const QImage image = render(m.bytes());
    const QRect first = inkBox(image.copy(0, 0, 20, 100));
    const QRect second = inkBox(image.copy(30, 0, 20, 100));
    const QRect third = inkBox(image.copy(60, 0, 20, 100));
    QVERIFY(!first.isEmpty());
    QVERIFY(!second.isEmpty());
    QVERIFY2(!third.isEmpty(), "the third character stands on the second");
    QCOMPARE(second.bottom(), first.bottom());
    QVERIFY2(std::abs(third.bottom() - (first.bottom() - 20)) <= 2,
             qPrintable(QStringLiteral("%1 %2").arg(first.bottom()).arg(third.bottom())));
}

void MetafilePlayerTest::withoutWindowTheLastLineOfTextIsShown()
{
    // A frame and a line of text below it, without header or window extent: the text's own
    // box counts towards the drawing, so the line is drawn whole inside the picture.
    MetafileBytes m = MetafileBytes::plain();
    m.pen(0, 1, 0, 0, 0).record(0x012D, {0}).brush(1, 0, 0, 0).record(0x012D, {1});
    m.record(0x041B, {100, 200, 0, 0});
    m.raw(0x02FB, fontRecord(-40, 0, "Liberation Sans")).record(0x012D, {2});
    m.textOut(0, 100, "Total");
    const MetafileRead read = readMetafile(m.bytes());
    QVERIFY(read.metafile);
    const Picture picture = Picture::fromMetafile(*read.metafile);
    const QSize natural = picture.naturalSize(96);
    QVERIFY2(natural.height() >= 140, qPrintable(QString::number(natural.height())));
    const QImage image = picture.toImage(natural);
    const QRect ink = inkBox(image);
    // Ink from the frame down to the text's last rows, short of the picture's edge.
    QVERIFY2(inkBox(image.copy(0, 101 * natural.height() / 140, natural.width(), 30)).isValid(),
             "the text is cut off");
    QVERIFY(ink.bottom() < natural.height() - 1);
}

void MetafilePlayerTest::widePensAreSolidWhateverTheirStyle_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("solid");
    QTest::newRow("one-pixel-dashes") << 1 << false;
    QTest::newRow("five-pixels-solid") << 5 << true;
}

void MetafilePlayerTest::widePensAreSolidWhateverTheirStyle()
{
    QFETCH(int, width);
    QFETCH(bool, solid);
    MetafileBytes m = MetafileBytes::plain();
    m.record(0x020C, {100, 100}).pen(1, width, 0, 0, 0).record(0x012D, {0});
    m.record(0x0214, {50, 0}).record(0x0213, {50, 100});
    const QImage image = render(m.bytes());
    int gaps = 0;
    for (int x = 10; x < 90; ++x)
        gaps += image.pixelColor(x, 50) == QColor(Qt::white);
    QCOMPARE(gaps == 0, solid);
}

void MetafilePlayerTest::damagedMetafilesDrawWhatCameBefore()
{
    // The header declares one object; two brushes follow, then a record that runs past the end.
    MetafileBytes m = MetafileBytes::plain(1);
    m.record(0x020C, {100, 100}).brush(0, 255, 0, 0).record(0x012D, {0});
    m.brush(0, 0, 0, 255).record(0x012D, {1});
    m.record(0x041B, {50, 50, 0, 0});
    std::string bytes = m.unterminated() + std::string("\x7f\0\0\0\x1b\x04", 6);
    const QImage image = render(bytes);
    QVERIFY(!image.isNull());
    QCOMPARE(image.pixelColor(25, 25), QColor(Qt::blue));

    QTemporaryDir dir;
    const QString path = dir.path() + "/BROKEN.WMF";
    QVERIFY(writeFile(path, bytes));
    QVERIFY(!loadPictureFile(path).isNull());
    QVERIFY(writeFile(path, bytes.substr(0, 10)));
    QVERIFY(loadPictureFile(path).isNull());
}

void MetafilePlayerTest::clipRectanglesLimitTheDrawing()
{
    MetafileBytes m = redBrush();
    m.record(0x001E, {});
    m.record(0x0416, {100, 50, 0, 0}); // only the left half
    m.record(0x0415, {20, 20, 0, 0});  // but not its top left corner
    m.record(0x041B, {100, 100, 0, 0});
    m.record(0x0127, {0xFFFF});
    m.brush(0, 0, 0, 255).record(0x012D, {2});
    m.record(0x041B, {100, 100, 90, 90}); // after the restore: no clipping
    const QImage image = render(m.bytes());
    QCOMPARE(image.pixelColor(30, 50), QColor(Qt::red));
    QCOMPARE(image.pixelColor(70, 50), QColor(Qt::white));
    QCOMPARE(image.pixelColor(10, 10), QColor(Qt::white));
    QCOMPARE(image.pixelColor(95, 95), QColor(Qt::blue));
}

void MetafilePlayerTest::bitmapFilesOfEveryFormLoad()
{
    // 16 bits, 5-6-5 masks: forms the loader reads itself.
    BitmapBytes b;
    b.width = 2;
    b.height = 1;
    b.bitCount = 16;
    b.compression = 3;
    b.masks = {0xF800, 0x07E0, 0x001F};
    b.pixels = std::string("\xff\xff\x1f\0", 4);
    QTemporaryDir dir;
    const QString path = dir.path() + "/MASKS.BMP";
    QVERIFY(writeFile(path, b.file()));
    const Picture picture = loadPictureFile(path);
    QVERIFY(!picture.isNull());
    QCOMPARE(picture.bitmap().pixelColor(0, 0), QColor(Qt::white));
    QCOMPARE(picture.bitmap().pixelColor(1, 0), QColor(Qt::blue));

    // Cut short: no picture rather than half of one.
    const std::string whole = b.file();
    QVERIFY(writeFile(path, whole.substr(0, whole.size() - 1)));
    QVERIFY(loadPictureFile(path).isNull());

    // Too large to hold: held scaled down, its own size kept.
    BitmapBytes large;
    large.width = 4000;
    large.height = 2;
    large.bitCount = 8;
    large.palette = {0x00FF00};
    large.pixels = std::string(8000, '\0');
    const Picture scaled = pictureFromBitmapBytes(large.file(), 1000);
    QVERIFY(!scaled.isNull());
    QCOMPARE(scaled.naturalSize(96), QSize(4000, 2));
    QVERIFY(scaled.bitmap().width() * scaled.bitmap().height() <= 1000);
    QCOMPARE(scaled.toImage(QSize(40, 2)).pixelColor(20, 1), QColor(Qt::green));
}

DORVANE_QTEST_MAIN(MetafilePlayerTest)
#include "MetafilePlayerTest.moc"
