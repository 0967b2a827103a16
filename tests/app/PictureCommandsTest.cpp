/*
 * Runs the picture commands of data mode on the photo document and checks the stored value, the
 * size and pixels of the shown picture, the clipboard and the viewer. Tests either put a value
 * straight into the current record with showValue, or queue an answer in the chooser and run the
 * command that asks for it. The answer has to be queued before the command runs. Small bitmaps and
 * metafiles are written to the program folder as needed. The field is half an inch high, 48 pixels
 * at 96 DPI, and most expected sizes follow from that.
 */
#include "../core/pictures/MetafileBytes.h"
#include "RecordFixture.h"
#include "TestMessageFilter.h"

#include "PictureViewer.h"

#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include <memory>

using namespace dorvane;
using namespace dorvane::testing;

namespace {

// Field numbers count from 1, as the records do in the loop below.
constexpr int kName = 1;
constexpr int kPhoto = 2;

// The photo document with its names set: "Name 1", "Name 2".
Document pictureDocument()
{
    Document doc = photoDocument("Pictures");
    for (int r = 1; r <= 2; ++r)
        setFieldValue(doc.records.edit(std::size_t(r)), kName, "Name " + std::to_string(r));
    return doc;
}

// The answer of the file dialog as the chooser hands it over: the path without its extension, and
// the extension with its dot. The command joins the two.
FileDialogResult chosen(const std::string &path, const std::string &extension)
{
    FileDialogResult result;
    result.chosenPath = path;
    result.extension = extension;
    return result;
}

} // namespace

/// The picture commands of data mode: choosing a picture or sound for the Pic/Sound field,
/// showing it, copying it and viewing it.
class PictureCommandsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<RecordFixture> f;

    Document &doc() { return f->doc(); }
    QFrame *holder() { return f->view().pictureHolder(); }
    std::string folder() { return f->programFolder(); }

    // A failed check returns from this helper only; the calling test goes on without the file.
    void writeBitmap(const std::string &name, QSize size, QColor colour)
    {
        QImage bitmap(size, QImage::Format_RGB32);
        bitmap.fill(colour);
        QVERIFY(bitmap.save(QString::fromStdString(joinPath(folder(), name)), "BMP"));
    }
    // Stores the value in the current record without running a command and then shows the record,
    // so the picture is drawn as for a record that was just reached. The test of the cancelled
    // dialog relies on doc().changed staying false through this.
    void showValue(const std::string &value)
    {
        setValue(doc(), doc().currentRecord, kPhoto, value);
        f->view().showRecord();
    }

private slots:
    void init()
    {
        f = std::make_unique<RecordFixture>(2, pictureDocument());
        QCOMPARE(f->window->mode(), WindowMode::Data);
        // Cleared after the set-up, so that a set flag later on is the work of the command under
        // test.
        doc().changed = false;
    }
    void cleanup() { f.reset(); }

    void chosenFileCombinesWithTheValue_data();
    void chosenFileCombinesWithTheValue();
    void cancelledDialogChangesNothing();
    void refusedOutsideDataRecords();
    void chosenPictureTakesTheFieldHeight();
    void metafileIsDrawnAtTheFieldHeight();
    void copyPutsTheShownPictureOnTheClipboard();
    void choosingASoundLeavesThePictureAsShown();
    void aVeryWideMetafileIsDrawnWithoutAPixmapOfItsSize();
    void viewerShowsThePictureWithScrollBars();
};

// A value holds a picture, a sound or both, with "/" between them. The sound paths here start with
// a slash of their own, hence the "//". The extension of the chosen file decides which part it
// replaces: .WAV and .MID the sound, .BMP and .WMF the picture. The other part is kept, and the
// picture comes first whichever was chosen first.
void PictureCommandsTest::chosenFileCombinesWithTheValue_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("after");
    QTest::newRow("empty") << ""
                           << "/pics/CAT"
                           << ".BMP"
                           << "/pics/CAT.BMP";
    QTest::newRow("sound-after-picture") << "/pics/CAT.BMP"
                                         << "/snd/MEOW"
                                         << ".WAV"
                                         << "/pics/CAT.BMP//snd/MEOW.WAV";
    QTest::newRow("picture-before-sound") << "/snd/MEOW.WAV"
                                          << "/pics/DOG"
                                          << ".WMF"
                                          << "/pics/DOG.WMF//snd/MEOW.WAV";
    QTest::newRow("sound-replaced") << "/pics/CAT.BMP//snd/MEOW.WAV"
                                    << "/snd/SONG"
                                    << ".MID"
                                    << "/pics/CAT.BMP//snd/SONG.MID";
    QTest::newRow("picture-replaced") << "/pics/CAT.BMP"
                                      << "/pics/DOG"
                                      << ".BMP"
                                      << "/pics/DOG.BMP";
}

void PictureCommandsTest::chosenFileCombinesWithTheValue()
{
    QFETCH(QString, before);
    QFETCH(QString, path);
    QFETCH(QString, extension);
    QFETCH(QString, after);
    // None of these files is written: the value is put together from the paths alone.
    showValue(before.toStdString());
    f->chooser.queueResult(chosen(path.toStdString(), extension.toStdString()));
    f->window->runCommand(Command::EditPicture);

    QCOMPARE(f->chooser.requests().size(), std::size_t(1));
    QCOMPARE(f->chooser.requests()[0].mode, FileDialogMode::FieldPicture);
    // The dialog opens on .BMP in each row, also where the value already holds a sound.
    QCOMPARE(f->chooser.requests()[0].extension, std::string(".BMP"));
    QCOMPARE(QString::fromStdString(f->stored(1, kPhoto)), after);
    QVERIFY(doc().changed);
}

void PictureCommandsTest::cancelledDialogChangesNothing()
{
    showValue("/pics/CAT.BMP");
    // A default result, with no path chosen, is what a cancelled dialog gives.
    f->chooser.queueResult(FileDialogResult{});
    f->window->runCommand(Command::EditPicture);
    QCOMPARE(f->stored(1, kPhoto), std::string("/pics/CAT.BMP"));
    QVERIFY(!doc().changed);
}

void PictureCommandsTest::refusedOutsideDataRecords()
{
    f->window->runCommand(Command::ViewQueryEdit);
    QCOMPARE(f->window->mode(), WindowMode::QueryRecord);
    f->window->runCommand(Command::EditPicture);
    f->window->runCommand(Command::ViewPicture);
    f->window->runCommand(Command::EditCopyPicture);
    // No answer was queued and none may be asked for: the command has to stop before the dialog
    // opens.
    QVERIFY(f->chooser.requests().empty());
    QVERIFY(f->platform.clipboardImage.isNull());
    // The values of the query are kept under record 0, so this looks where a wrongly accepted
    // picture would have gone.
    QCOMPARE(f->stored(0, kPhoto), std::string());
}

void PictureCommandsTest::chosenPictureTakesTheFieldHeight()
{
    // 40 x 10 pixels chosen for a half-inch field: 48 pixels high, 192 wide at 96 DPI. Shown
    // again with its record, a bitmap keeps its natural size.
    writeBitmap("wide.bmp", QSize(40, 10), Qt::green);
    f->chooser.queueResult(chosen(joinPath(folder(), "wide"), ".BMP"));
    f->window->runCommand(Command::EditPicture);
    // The file was written as wide.bmp but is stored as wide.BMP. Showing it therefore needs a
    // search that ignores case wherever the file system tells the two apart.
    QCOMPARE(f->stored(1, kPhoto), joinPath(folder(), "wide.BMP"));
    QCOMPARE(holder()->size(), QSize(192, 48));
    // The point (100, 24) lies outside the natural 40 x 10 pixels, so it is green only if the
    // bitmap itself was enlarged along with its holder.
    QCOMPARE(f->view().picture()->pixmap().toImage().pixelColor(100, 24), QColor(Qt::green));

    f->view().showRecord();
    QCOMPARE(holder()->size(), QSize(40, 10));

    // A stored path that no longer exists is found by its name in the program folder.
    showValue("C:\\PICS\\WIDE.BMP");
    QCOMPARE(holder()->size(), QSize(40, 10));
    showValue("/nowhere/MISSING.BMP");
    // With nothing found under that name the holder falls back to 24 x 24 pixels.
    QCOMPARE(holder()->size(), QSize(24, 24));
}

void PictureCommandsTest::metafileIsDrawnAtTheFieldHeight()
{
    // A 2 x 1 inch metafile: a red square filling its left half.
    const std::string bytes = MetafileBytes::placeable(0, 0, 200, 100, 100)
                                  .record(0x020C, {100, 200})
                                  .brush(0, 255, 0, 0)
                                  .record(0x012D, {0})
                                  .record(0x041B, {100, 100, 0, 0})
                                  .bytes();
    QFile file(QString::fromStdString(joinPath(folder(), "SQUARE.WMF")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), qint64(bytes.size()));
    // Closed before the value is shown, so that all bytes are in the file when it is read.
    file.close();
    // Set before the picture is drawn, since it has to show through where the metafile paints
    // nothing.
    doc().fieldBoxes[kPhoto].backColour = 0x00FF00; // green behind the picture
    showValue(joinPath(folder(), "SQUARE.WMF"));
    // Half an inch high is 48 pixels, and the 2 to 1 shape makes it 96 wide. The red part then
    // ends at 48, between the points 20 and 80 tested below.
    QCOMPARE(holder()->size(), QSize(96, 48));
    const QImage shown = f->view().picture()->pixmap().toImage();
    QCOMPARE(shown.pixelColor(20, 24), QColor(Qt::red));
    QCOMPARE(shown.pixelColor(80, 24), QColor(Qt::green));
}

void PictureCommandsTest::copyPutsTheShownPictureOnTheClipboard()
{
    writeBitmap("blue.bmp", QSize(8, 6), Qt::blue);
    // The value also names a sound, so the copy has to use the picture part alone, at its natural
    // size.
    showValue(joinPath(folder(), "blue.bmp") + "//snd/MEOW.WAV");
    f->window->runCommand(Command::EditCopyPicture);
    QCOMPARE(f->platform.clipboardImage.size(), QSize(8, 6));
    QCOMPARE(f->platform.clipboardImage.pixelColor(3, 3), QColor(Qt::blue));

    // With no picture shown the clipboard is emptied all the same.
    showValue("//snd/MEOW.WAV");
    f->window->runCommand(Command::EditCopyPicture);
    QVERIFY(f->platform.clipboardImage.isNull());
}

void PictureCommandsTest::aVeryWideMetafileIsDrawnWithoutAPixmapOfItsSize()
{
    // 32000 x 10 units at 1000 per inch, half an inch high: well over 100000 pixels wide.
    const std::string bytes = MetafileBytes::placeable(0, 0, 32000, 10, 1000)
                                  .record(0x020C, {10, 32000})
                                  .brush(0, 255, 0, 0)
                                  .record(0x012D, {0})
                                  .record(0x041B, {10, 32000, 0, 0})
                                  .bytes();
    QFile file(QString::fromStdString(joinPath(folder(), "WIDE.WMF")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), qint64(bytes.size()));
    file.close();
    showValue(joinPath(folder(), "WIDE.WMF"));
    // 48 pixels for 10 units make 4.8 pixels a unit, so 32000 units come to 153600 pixels.
    QCOMPARE(holder()->height(), 48);
    QVERIFY(holder()->width() > 100000);
    QVERIFY(f->view().picture()->pixmap().isNull());
    // No pixmap is held, so the label has to paint the metafile itself. Only a corner is grabbed,
    // which spares the test an image of the full width.
    const QImage corner = f->view().picture()->grab(QRect(0, 0, 40, 40)).toImage();
    QCOMPARE(corner.pixelColor(20, 20), QColor(Qt::red));
    // Copied, it is scaled down to what can be held.
    f->window->runCommand(Command::EditCopyPicture);
    const QImage copied = f->platform.clipboardImage;
    QVERIFY(!copied.isNull());
    // Widened to 64 bits before the product is taken, so that a large image cannot overflow an int
    // and slip under the limit.
    QVERIFY(qint64(copied.width()) * copied.height() <= PictureLabel::kMostHeldPixels);
}

void PictureCommandsTest::choosingASoundLeavesThePictureAsShown()
{
    // A newly chosen bitmap takes the field height; a sound chosen after it leaves it so.
    writeBitmap("wide.bmp", QSize(40, 10), Qt::green);
    f->chooser.queueResult(chosen(joinPath(folder(), "wide"), ".BMP"));
    f->window->runCommand(Command::EditPicture);
    QCOMPARE(holder()->size(), QSize(192, 48));
    f->chooser.queueResult(chosen(joinPath(folder(), "MEOW"), ".WAV"));
    f->window->runCommand(Command::EditPicture);
    QCOMPARE(f->stored(1, kPhoto),
             joinPath(folder(), "wide.BMP") + "/" + joinPath(folder(), "MEOW.WAV"));
    // Shown again with its record the bitmap would be back at 40 x 10, so this size proves that
    // choosing the sound did not draw the picture afresh.
    QCOMPARE(holder()->size(), QSize(192, 48));
}

void PictureCommandsTest::viewerShowsThePictureWithScrollBars()
{
    // 1000 pixels are 15000 twips: wider than the viewer, not higher.
    writeBitmap("long.bmp", QSize(1000, 100), Qt::yellow);
    showValue(joinPath(folder(), "long.bmp"));
    bool seen = false;
    // ViewPicture does not return until the viewer closes, so the checks are queued first and run
    // inside the viewer's own event loop. The local seen can be captured by reference because this
    // function is still waiting then.
    QTimer::singleShot(0, [&seen] {
        auto *viewer = qobject_cast<PictureViewer *>(QApplication::activeModalWidget());
        seen = viewer != nullptr;
        if (!viewer) {
            // Any other modal window is closed, or runCommand would wait for it without end; seen
            // stays false and the test fails below.
            if (QWidget *other = QApplication::activeModalWidget())
                other->close();
            return;
        }
        QCOMPARE(viewer->windowTitle(), QString("Picture Field"));
        QCOMPARE(viewer->picture()->size(), QSize(1000, 100));
        QVERIFY(!viewer->horizontalScroll()->isHidden());
        // The scroll bar counts in twips: 15000 for the picture less 8910 - 440 = 8470 leaves 6530
        // to scroll.
        QCOMPARE(viewer->horizontalScroll()->maximum(), 15000 - (8910 - 440));
        QVERIFY(viewer->verticalScroll()->isHidden());
        viewer->horizontalScroll()->setValue(1500);
        // 1500 twips at 15 a pixel are 100 pixels, and the picture moves left by as much.
        QCOMPARE(viewer->picture()->x(), -100);
        // Closes the viewer, which lets runCommand below return.
        viewer->findChild<QPushButton *>("Command1")->click();
    });
    f->window->runCommand(Command::ViewPicture);
    QVERIFY(seen);
    // Whatever marked the program as busy for the command must have been ended as often as it was
    // begun.
    QCOMPARE(f->platform.busyDepth(), 0);
}

DORVANE_QTEST_MAIN(PictureCommandsTest)
#include "PictureCommandsTest.moc"
