// Plays arbitrary bytes as a metafile onto a small image, as the picture editor would. Whatever
// the bytes, playing must end, without a crash, in bounded time and memory.
#include "PictureLoader.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

// The application lives until the process ends: Qt's globals are gone before static
// destructors would run.
void ensureApplication()
{
    if (QGuiApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "PlayerFuzzer";
    static char *argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
}

} // namespace

// Qt and the font library keep what they load until the process ends, on purpose: those are
// not leaks of the player, which is checked for crashes, hangs and memory use.
extern "C" const char *__asan_default_options()
{
    return "detect_leaks=0";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    ensureApplication();
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const dorvane::Picture picture = dorvane::pictureFromMetafileBytes(bytes);
    if (picture.isNull())
        return 0;
    QImage image(64, 48, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    picture.draw(painter, QRectF(0, 0, 64, 48));
    return 0;
}
