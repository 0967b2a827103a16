#include "TestMessageFilter.h"

#include "ToolStripIcons.h"

#include <QImage>
#include <QPixmap>

using namespace dorvane;

/// The tool strip pictures are painted at the pixel ratio of the screen, so they stay sharp.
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
