#include "TestMessageFilter.h"

#include "ToolStripIcons.h"

#include "Contrast.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPixmap>

using namespace dorvane;

/// A light and a dark theme's palette.
QPalette themePalette(bool dark)
{
    QPalette palette;
    const QColor button = dark ? QColor(0x35, 0x35, 0x35) : QColor(0xef, 0xef, 0xef);
    palette.setColor(QPalette::Button, button);
    palette.setColor(QPalette::Window, button);
    palette.setColor(QPalette::ButtonText, dark ? Qt::white : Qt::black);
    palette.setColor(QPalette::WindowText, dark ? Qt::white : Qt::black);
    return palette;
}

/// The tool strip pictures are painted at the pixel ratio of the screen, so they stay sharp,
/// and stand out from the buttons in light and dark themes.
class ToolStripIconsTest : public QObject
{
    Q_OBJECT

private slots:
    void picturesArePaintedAtTheScreensPixelRatio_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("standard screen") << qreal(1.0);
        QTest::newRow("double density") << qreal(2.0);
        QTest::newRow("fractional scaling") << qreal(1.5);
    }

    void picturesStandOutFromTheButtons_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("picture");
        const std::pair<const char *, ToolPicture> pictures[] = {
            {"Fonts", ToolPicture::Fonts},   {"Bold", ToolPicture::Bold},
            {"Italic", ToolPicture::Italic}, {"Underline", ToolPicture::Underline},
            {"Center", ToolPicture::Center}, {"Grid", ToolPicture::Grid}};
        for (const bool dark : {false, true})
            for (const auto &[name, picture] : pictures)
                QTest::addRow("%s %s", dark ? "dark" : "light", name) << dark << int(picture);
    }

    // The pictures drawn in lines and letters; in a dark theme they were dark on dark (1.4 to
    // 1.9 : 1).
    void picturesStandOutFromTheButtons()
    {
        QFETCH(bool, dark);
        QFETCH(int, picture);
        const QPalette before = QApplication::palette();
        QApplication::setPalette(themePalette(dark));
        const QColor button = QApplication::palette().color(QPalette::Button);
        const QImage image =
            toolStripIcon(ToolPicture(picture)).pixmap(QSize(48, 48), 1.0).toImage();
        QApplication::setPalette(before);
        int drawn = 0;
        int standing = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                if (pixel.alpha() < 230)
                    continue;
                ++drawn;
                standing += contrastRatio(pixel, button) >= 3.0;
            }
        }
        // Most of what is drawn stands out at 3 : 1 at least.
        QVERIFY(drawn > 0);
        QVERIFY2(standing * 2 > drawn,
                 qPrintable(QStringLiteral("%1 of %2").arg(standing).arg(drawn)));
    }

    void picturesArePaintedAtTheScreensPixelRatio()
    {
        QFETCH(qreal, ratio);
        for (int p = 0; p <= int(ToolPicture::Sort); ++p) {
            const QPixmap pixmap = toolStripIcon(ToolPicture(p)).pixmap(QSize(24, 24), ratio);
            QCOMPARE(pixmap.width(), qRound(24 * ratio));
            QCOMPARE(pixmap.devicePixelRatio(), ratio);
            const QImage image = pixmap.toImage();
            int inked = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x)
                    inked += qAlpha(image.pixel(x, y)) > 128;
            }
            // Every picture draws something, and none is a filled square.
            QVERIFY2(inked > image.width(), qPrintable(QString::number(p)));
            QVERIFY2(inked < image.width() * image.height(), qPrintable(QString::number(p)));
        }
    }
};

DORVANE_QTEST_MAIN(ToolStripIconsTest)
#include "ToolStripIconsTest.moc"
