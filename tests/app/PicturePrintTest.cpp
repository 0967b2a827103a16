/*
 * Prints pictures to PDF, turns the page back into an image with pdftoppm and looks for their
 * colours where the page inches say they should be. The first test goes through the whole printing
 * of a record, the second draws one metafile straight on the PDF, and both are skipped where
 * pdftoppm is not installed. A third test needs no paper: it checks which choices the print dialog
 * and the printer are left with.
 */
#include "../core/pictures/BitmapBytes.h"
#include "../core/pictures/MetafileBytes.h"
#include "RecordPrinter.h"
#include "TestMessageFilter.h"
#include "WindowFixture.h"

#include "PictureLoader.h"
#include "PrintDialogSetup.h"
#include "formats/Formats.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace dorvane;
using dorvane::testing::BitmapBytes;
using dorvane::testing::MetafileBytes;

namespace {

// The resolution of the page image, so one page inch is 72 pixels in the checks below.
constexpr int kRasterDpi = 72;

// True only if the file opened and took all the bytes. The file is closed on return, ready to be
// read.
bool writeBytes(const QString &path, const std::string &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size());
}

// The bounding box of the pixels of one colour.
QRect boxOf(const QImage &image, QColor colour)
{
    // Starts empty and grows by each matching pixel, so a colour that is not on the page gives an
    // empty box.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Each channel may differ by up to 39, which takes in slightly blended pixels and
            // still keeps red, blue and white apart.
            if (std::abs(c.red() - colour.red()) < 40 &&
                std::abs(c.green() - colour.green()) < 40 &&
                std::abs(c.blue() - colour.blue()) < 40)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

} // namespace

/// Printed pages rasterised again: pictures stand where and as large as the screen shows them,
/// and bitmaps are embedded without loss.
class PicturePrintTest : public QObject
{
    Q_OBJECT

private slots:
    void fieldAndTemplatePicturesPrintAsShown();
    void maskedBitmapsPrintAsOnTheScreen();
    void printDialogLeavesCopiesAndPagesToPrintRecord();

private:
    QTemporaryDir m_dir;
};

void PicturePrintTest::fieldAndTemplatePicturesPrintAsShown()
{
    const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
    if (pdftoppm.isEmpty())
        QSKIP("pdftoppm (poppler-utils) is not installed");

    // A 2 x 1 inch metafile filled red, in a Pic/Sound field half an inch high: on the screen
    // it is 1 x 0.5 inch, and so on paper.
    const QString metafile = m_dir.filePath("RED.WMF");
    // 200 x 100 units at 100 per inch are 2 x 1 inches. Brought to the field's height of half an
    // inch, that is 1 inch wide.
    QVERIFY(writeBytes(metafile, MetafileBytes::placeable(0, 0, 200, 100, 100)
                                     .record(0x020C, {100, 200})
                                     .brush(0, 255, 0, 0)
                                     .record(0x012D, {0})
                                     .record(0x041B, {100, 200, 0, 0})
                                     .bytes()));
    // A 96 x 48 pixel blue bitmap as a template picture stretched over 2 x 1 inches.
    QImage blue(96, 48, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    const QString bitmap = m_dir.filePath("BLUE.BMP");
    QVERIFY(blue.save(bitmap, "BMP"));

    Document doc = testing::sampleDocument(1, 1);
    field(doc, 1).type = FieldType::Picture;
    field(doc, 1).format = 1;
    doc.fieldBoxes[1].left = 1.0f;
    doc.fieldBoxes[1].top = 1.0f;
    setFieldValue(doc.records.edit(1), 1, metafile.toStdString());
    doc.pictureCount = 1;
    // The bitmap is named by its full path in the temporary folder, and its size is set in inches
    // apart from its pixels.
    doc.pictures[1].fileName = bitmap.toStdString();
    doc.pictures[1].left = 4.0f;
    doc.pictures[1].top = 3.0f;
    doc.pictures[1].width = 2.0f;
    doc.pictures[1].height = 1.0f;
    doc.currentRecord = 1;

    const QString pdf = m_dir.filePath("pictures.pdf");
    {
        // The inner block ends the writer before the file is read: a PDF is complete only once its
        // writer is finished.
        QPdfWriter writer(pdf);
        writer.setPageSize(QPageSize(QPageSize::Letter));
        // Without margins the positions count from the corner of the paper, so inches can be
        // compared directly with pixels of the page image.
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setResolution(300);
        RecordPrinter surface(writer, m_dir.path().toStdString(), 96.0);
        PrintSettings settings;
        settings.colour = true;
        const PrintOutcome outcome =
            printRecords(doc, settings, surface, PrintHooks{}, DateConventions{});
        QVERIFY(!outcome.message);
    }
    QFile written(pdf);
    QVERIFY(written.open(QIODevice::ReadOnly));
    // DCTDecode is the name PDF gives to JPEG data. A solid blue bitmap would look right even
    // after JPEG, so the file itself is searched.
    QVERIFY2(!written.readAll().contains("/DCTDecode"), "a bitmap was compressed with loss");

    QProcess raster;
    // With -singlefile the image is named page.png, without a page number added.
    raster.start(pdftoppm, {"-r", QString::number(kRasterDpi), "-png", "-singlefile", pdf,
                            m_dir.filePath("page")});
    QVERIFY(raster.waitForFinished(30000));
    const QImage page(m_dir.filePath("page.png"));
    // A run that failed would also count as finished, so the image itself shows whether the page
    // was rendered.
    QVERIFY(!page.isNull());
    const QRect red = boxOf(page, Qt::red);
    QVERIFY(!red.isEmpty());
    // 1 x 0.5 inch is 72 x 36 pixels, and the corner at 1, 1 inch lies at 72, 72. Two pixels are
    // left for rounding and soft edges.
    QVERIFY2(std::abs(red.width() - kRasterDpi) <= 2 &&
                 std::abs(red.height() - kRasterDpi / 2) <= 2,
             qPrintable(QStringLiteral("%1 x %2").arg(red.width()).arg(red.height())));
    QVERIFY(std::abs(red.left() - kRasterDpi) <= 2 && std::abs(red.top() - kRasterDpi) <= 2);
    const QRect printedBlue = boxOf(page, Qt::blue);
    // The blue picture is 2 * 72 = 144 pixels wide and begins at 4 * 72 = 288 and 3 * 72 = 216.
    QVERIFY(std::abs(printedBlue.width() - 2 * kRasterDpi) <= 2);
    QVERIFY(std::abs(printedBlue.left() - 4 * kRasterDpi) <= 2);
    QVERIFY(std::abs(printedBlue.top() - 3 * kRasterDpi) <= 2);
}

void PicturePrintTest::maskedBitmapsPrintAsOnTheScreen()
{
    const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
    if (pdftoppm.isEmpty())
        QSKIP("pdftoppm (poppler-utils) is not installed");
    // A red field and a mask bitmap, black on the left and white on the right, combined with
    // "and": black on the left, red on the right.
    BitmapBytes mask;
    mask.width = 2;
    mask.height = 1;
    // The length is given because the text holds zero bytes and would otherwise end at the first.
    // Two pixels of three bytes each are filled up to 8, since rows of a bitmap are a multiple of
    // four bytes long.
    mask.pixels = std::string("\0\0\0\xff\xff\xff\0\0", 8);
    std::string params;
    for (int w : {0x00C6, 0x0088, 0, 1, 2, 0, 0, 100, 100, 0, 0})
        MetafileBytes::put16(params, std::uint16_t(w));
    MetafileBytes m = MetafileBytes::plain();
    m.record(0x020C, {100, 100}).pen(5, 0, 0, 0, 0).record(0x012D, {0});
    // The red has to be painted before the mask is laid on it: "and" with black gives black, and
    // with white it leaves the red as it was.
    m.brush(0, 255, 0, 0).record(0x012D, {1}).record(0x041B, {100, 100, 0, 0});
    m.raw(0x0F43, params + mask.dib());
    MetafileRead read = readMetafile(m.bytes());
    // Checked before the metafile is moved out of the result below.
    QVERIFY(read.metafile);
    const Picture picture = Picture::fromMetafile(std::move(*read.metafile));

    const QString pdf = m_dir.filePath("mask.pdf");
    {
        QPdfWriter writer(pdf);
        writer.setResolution(300);
        // Declared after the writer and so ended before it, as a painter must finish before the
        // device it paints on.
        QPainter painter(&writer);
        picture.draw(painter, QRectF(300, 300, 600, 300)); // 2 x 1 inches at 1, 1
    }
    QProcess raster;
    raster.start(pdftoppm, {"-r", QString::number(kRasterDpi), "-png", "-singlefile", pdf,
                            m_dir.filePath("mask")});
    QVERIFY(raster.waitForFinished(30000));
    const QImage page(m_dir.filePath("mask.png"));
    QVERIFY(!page.isNull());
    // The picture covers 72 to 216 pixels across and changes colour at 144. The points 102 and 186
    // lie 30 pixels inside each end, well away from blended edges, so the colours can be compared
    // exactly.
    QCOMPARE(page.pixelColor(kRasterDpi + 30, kRasterDpi + 18), QColor(Qt::black));
    QCOMPARE(page.pixelColor(kRasterDpi * 3 - 30, kRasterDpi + 18), QColor(Qt::red));
}

void PicturePrintTest::printDialogLeavesCopiesAndPagesToPrintRecord()
{
    QPrinter printer;
    // Starts with four copies and pages 2 to 3, so that the values checked at the end can only
    // come from keepPrinterChoiceOnly.
    printer.setCopyCount(4);
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 3);
    QPrintDialog dialog(&printer);
    limitToPrinterChoice(dialog);
    QVERIFY(!dialog.testOption(QAbstractPrintDialog::PrintPageRange));
    QVERIFY(!dialog.testOption(QAbstractPrintDialog::PrintCollateCopies));
    QVERIFY(dialog.testOption(QAbstractPrintDialog::PrintToFile));
    // Found by the object name of the spin box inside Qt's own dialog, since there is no public
    // way to reach it.
    for (QSpinBox *copies : dialog.findChildren<QSpinBox *>("copies"))
        QVERIFY(!copies->isEnabled());
    // Undoes what the printer still carries, so copies and pages are not applied by the printer as
    // well: one copy and all pages remain.
    keepPrinterChoiceOnly(printer);
    QCOMPARE(printer.copyCount(), 1);
    QCOMPARE(printer.printRange(), QPrinter::AllPages);
}

DORVANE_QTEST_MAIN(PicturePrintTest)
#include "PicturePrintTest.moc"
