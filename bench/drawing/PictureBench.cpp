// Drawing a large metafile and printing records with pictures, each beside a baseline measured
// in the same run: reading the metafile's bytes from the disk, and writing one page of the same
// print to a PDF file.
#include "../../tests/core/pictures/BitmapBytes.h"
#include "../../tests/core/pictures/MetafileBytes.h"

#include "PictureLoader.h"
#include "RecordPrinter.h"
#include "document/Document.h"
#include "editing/RecordEditing.h"
#include "formats/Formats.h"
#include "output/RecordPrinting.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace dorvane;
using dorvane::testing::BitmapBytes;
using dorvane::testing::MetafileBytes;

namespace {

// Clip art as drawing programs write it: 60000 records of polygons, lines, ellipses, arcs,
// text and small bitmaps over a 10000 x 10000 window; about 3 MB.
std::string largeMetafile()
{
    // The builder gathers the records one after another, and the order matters: an object has to
    // be created before a record selects it, and the window is set before anything is drawn.
    MetafileBytes m = MetafileBytes::placeable(0, 0, 10000, 10000, 1440, 8);
    m.record(0x020B, {0, 0}).record(0x020C, {10000, 10000});
    // The pen is the first object made and is selected as number 0. It stays for the whole
    // drawing, while the brush of each round below is number 1.
    m.pen(0, 10, 0, 0, 128).record(0x012D, {0});
    BitmapBytes dib;
    dib.width = 16;
    dib.height = 16;
    // 16 rows of 48 bytes: three bytes for each of 16 pixels. 48 is already a multiple of four, so
    // the rows need no padding.
    dib.pixels = std::string(16 * 48, '\x60');
    const std::string bitmap = dib.dib();
    unsigned seed = 1;
    // A linear congruential generator whose unsigned arithmetic wraps at 32 bits. The low eight
    // bits are dropped because they repeat after few steps. The result runs from 0 to range - 1:
    // the first call turns seed 1 into 1103527590, shifted to 4310654, and next(9000) gives 8654.
    const auto next = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 8) % unsigned(range));
    };
    for (int k = 0; k < 10000; ++k) {
        // Starting points stay below 9000, so the largest offset of the shapes, 800, still ends
        // inside the 10000 wide window. Only x - 200 in the polygon can fall outside it, down to
        // -200.
        const int x = next(9000);
        const int y = next(9000);
        m.brush(0, next(256), next(256), next(256)).record(0x012D, {1});
        // The leading 8 counts the points that follow, and the last point repeats the first to
        // close the outline. A change to the list must keep the count in step.
        std::initializer_list<int> points = {8,       x,       y,       x + 300, y,       x + 500,
                                             y + 200, x + 500, y + 500, x + 300, y + 700, x,
                                             y + 700, x - 200, y + 400, x,       y};
        m.record(0x0324, points);
        m.record(0x0214, {y, x}).record(0x0213, {y + 400, x + 800});
        m.record(0x0418, {y + 300, x + 300, y, x});
        m.record(0x0817, {y, x + 150, y + 150, x + 300, y + 300, x + 300, y, x});
        m.textOut(x, y, "Dorvane");
        // Frees number 1, so that the brush of the next round takes it again and the selection of
        // object 1 keeps finding the newest brush.
        m.record(0x01F0, {1});
        // One round in fifty carries a bitmap, 200 in all. Its parameters are appended as 16-bit
        // words, with the bitmap's bytes directly behind them.
        if (k % 50 == 0) {
            std::string params;
            for (int w : {0x0020, 0x00CC, 0, 16, 16, 0, 0, 200, 200, y, x})
                MetafileBytes::put16(params, std::uint16_t(w));
            m.raw(0x0F43, params + bitmap);
        }
    }
    return m.bytes();
}

struct Files
{
    // Deletes the folder with everything in it when destroyed. The document holds paths into it,
    // so both must live equally long.
    QTemporaryDir dir;
    QString metafile;
    std::size_t metafileBytes = 0;
    Document doc = newDocument();

    Files()
    {
        const std::string bytes = largeMetafile();
        metafileBytes = bytes.size();
        metafile = dir.filePath("LARGE.WMF");
        QFile out(metafile);
        out.open(QIODevice::WriteOnly);
        out.write(bytes.data(), qint64(bytes.size()));
        // Closing flushes the buffered bytes, so the benchmarks that open the file by name find it
        // whole.
        out.close();
        // 1000 records, each with its own small metafile and a bitmap template picture.
        const std::string small = MetafileBytes::placeable(0, 0, 200, 100, 100)
                                      .record(0x020C, {100, 200})
                                      .brush(0, 255, 0, 0)
                                      .record(0x012D, {0})
                                      .record(0x0418, {100, 200, 0, 0})
                                      .bytes();
        QFile smallFile(dir.filePath("SMALL.WMF"));
        smallFile.open(QIODevice::WriteOnly);
        smallFile.write(small.data(), qint64(small.size()));
        smallFile.close();
        QImage logo(200, 100, QImage::Format_RGB32);
        logo.fill(Qt::darkCyan);
        logo.save(dir.filePath("LOGO.BMP"), "BMP");

        doc.fields.clear();
        FieldDef name;
        name.name = "Name";
        FieldDef photo;
        photo.name = "Photo";
        photo.type = FieldType::Picture;
        photo.format = 1;
        photo.tabOrder = 2;
        doc.fields = {name, photo};
        // Boxes, pictures and field numbers count from 1: box 2 belongs to the photo, which stands
        // at index 1 in the fields list.
        doc.fieldBoxes[2].top = 1.0f;
        doc.pictureCount = 1;
        doc.pictures[1].fileName = dir.filePath("LOGO.BMP").toStdString();
        doc.pictures[1].left = 4.0f;
        doc.pictures[1].width = 2.0f;
        doc.pictures[1].height = 1.0f;
        // Index 0 is only a filler, so that record r stands at index r.
        doc.records = {emptyRecord(2)};
        for (int r = 1; r <= 1000; ++r) {
            std::string record = emptyRecord(2);
            setFieldValue(record, 1, "Record " + std::to_string(r));
            // Every record names the same file by its full path, so the print asks for one
            // metafile 1000 times.
            setFieldValue(record, 2, dir.filePath("SMALL.WMF").toStdString());
            doc.records.push_back(record);
        }
    }
};

// Built once, on the first call, and shared by the benchmarks, so a run filtered to one of them
// still has its files. Nobody may change the document in place.
Files &files()
{
    static Files f;
    return f;
}

// The baseline for BM_LoadMetafile: the same file opened and read whole, with nothing parsed.
void BM_ReadMetafileBytes(benchmark::State &state)
{
    for (auto _ : state) {
        QFile file(files().metafile);
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll();
        benchmark::DoNotOptimize(bytes.constData());
    }
    state.counters["bytes"] = double(files().metafileBytes);
}
BENCHMARK(BM_ReadMetafileBytes)->Unit(benchmark::kMillisecond);

void BM_LoadMetafile(benchmark::State &state)
{
    for (auto _ : state) {
        const Picture picture = loadPictureFile(files().metafile);
        benchmark::DoNotOptimize(picture.metafile());
    }
    // Loads the file once more after the timed loop, just to count its commands. The temporary
    // picture lives until the end of the statement, so the pointer into it stays valid.
    state.counters["records"] =
        double(loadPictureFile(files().metafile).metafile()->commands.size());
}
BENCHMARK(BM_LoadMetafile)->Unit(benchmark::kMillisecond);

void BM_DrawMetafile1000(benchmark::State &state)
{
    // Loaded before the loop, so that only filling and drawing are timed.
    const Picture picture = loadPictureFile(files().metafile);
    QImage image(1000, 1000, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        picture.draw(painter, QRectF(0, 0, 1000, 1000));
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_DrawMetafile1000)->Unit(benchmark::kMillisecond);

void printTo(const QString &pdf, PrintRange range)
{
    // A copy, so that setting the current record leaves the shared document alone. Both print
    // benchmarks pay for it in each iteration.
    Document doc = files().doc;
    doc.currentRecord = 1;
    QPdfWriter writer(pdf);
    writer.setPageSize(QPageSize(QPageSize::Letter));
    writer.setResolution(600);
    // Declared after the writer it draws on, so it is destroyed first. The writer then goes on
    // return, which completes the PDF before its size is read.
    RecordPrinter surface(writer, {}, 96.0);
    PrintSettings settings;
    settings.range = range;
    settings.colour = true;
    printRecords(doc, settings, surface, PrintHooks{}, DateConventions{});
}

void BM_PrintOnePage(benchmark::State &state)
{
    const QString pdf = files().dir.filePath("one.pdf");
    for (auto _ : state)
        printTo(pdf, PrintRange::CurrentRecord);
}
BENCHMARK(BM_PrintOnePage)->Unit(benchmark::kMillisecond);

void BM_Print1000Records(benchmark::State &state)
{
    const QString pdf = files().dir.filePath("all.pdf");
    for (auto _ : state)
        printTo(pdf, PrintRange::AllRecords);
    state.counters["MB"] = double(QFile(pdf).size()) / 1e6;
}
// Three iterations are fixed here, in place of the library repeating a long print until its
// minimum time is reached.
BENCHMARK(BM_Print1000Records)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    // The application object picks its platform when constructed, so this comes first. A value
    // already set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
