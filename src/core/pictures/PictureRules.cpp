#include "pictures/PictureRules.h"

#include "files/FileSystem.h"
#include "formats/Formats.h"
#include "pictures/Metafile.h"

#include <algorithm>
#include <vector>

#include <sys/stat.h>

namespace dorvane {

namespace {

constexpr std::size_t kPlaceableMetafileHeaderBytes = 22;

std::uint32_t little32(std::string_view bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value |= std::uint32_t(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return value;
}

std::uint16_t little16(std::string_view bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      static_cast<unsigned char>(bytes[at + 1]) << 8);
}

// Where a bitmap's pixel rows end by its info header: the offset of the pixels and their
// size, given or worked out from the width, height and bit count.
std::int64_t bitmapExtent(std::string_view head)
{
    const std::int64_t fileSize = little32(head, 2);
    const std::int64_t pixelsAt = little32(head, 10);
    const std::uint32_t infoSize = little32(head, 14);
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::int64_t bits = 0;
    std::int64_t imageSize = 0;
    if (infoSize == 12) {
        width = little16(head, 18);
        height = little16(head, 20);
        bits = little16(head, 24);
    } else if (infoSize >= 40) {
        width = static_cast<std::int32_t>(little32(head, 18));
        height = static_cast<std::int32_t>(little32(head, 22));
        bits = little16(head, 28);
        imageSize = little32(head, 34);
    }
    width = std::min<std::int64_t>(std::abs(width), kMostPictureFileBytes);
    height = std::min<std::int64_t>(std::abs(height), kMostPictureFileBytes);
    const std::int64_t stride = (width * std::clamp<std::int64_t>(bits, 0, 64) + 31) / 32 * 4;
    const std::int64_t rows = height == 0 || stride <= kMostPictureFileBytes / height
                                  ? stride * height
                                  : kMostPictureFileBytes;
    return std::max({fileSize, pixelsAt + std::max(imageSize, rows)});
}

} // namespace

std::optional<std::int64_t> pictureExtent(std::string_view head)
{
    std::optional<std::int64_t> extent;
    if (head.size() >= 38 && head.substr(0, 2) == "BM") {
        extent = bitmapExtent(head);
    } else {
        // A metafile's own header gives its size in 16-bit words, after the placeable header
        // when there is one. Writers that leave it 0 say nothing of it.
        const std::size_t start = head.size() >= 4 && little32(head, 0) == kPlaceableMetafileKey
                                      ? kPlaceableMetafileHeaderBytes
                                      : 0;
        if (head.size() >= start + 10 &&
            (little16(head, start) == 1 || little16(head, start) == 2) &&
            little16(head, start + 2) == 9) {
            const std::int64_t size = std::int64_t(little32(head, start + 6)) * 2;
            // The header and the end record at least.
            if (size >= 18 + 6)
                extent = std::int64_t(start) + size;
        }
    }
    if (extent)
        extent = std::min(*extent, kMostPictureFileBytes);
    return extent;
}

std::optional<std::string> readPictureFile(const std::string &path)
{
    std::string head;
    if (!readFileStart(path, head, kPictureHeadBytes))
        return std::nullopt;
    const std::int64_t extent = pictureExtent(head).value_or(kMostPictureFileBytes);
    if (extent <= static_cast<std::int64_t>(head.size()))
        return head;
    std::string bytes;
    if (!readFileStart(path, bytes, extent))
        return std::nullopt;
    return bytes;
}

std::string pictureFileOf(const std::string &chosenPath)
{
    const std::string_view wanted = bareFileName(chosenPath);
    const std::string folder = folderOrDot(chosenPath);
    // Of several (LOGO.bmp, LOGO.BMP, LOGO.wmf) the same one every time, a bitmap first.
    std::optional<std::string> best;
    const auto before = [](const std::string &a, const std::string &b) {
        const std::string foldedA = foldFileNameCase(a);
        const std::string foldedB = foldFileNameCase(b);
        return foldedA != foldedB ? foldedA < foldedB : a < b;
    };
    for (const std::string &name : sys::listFolder(folder).value_or(std::vector<std::string>{})) {
        // Hidden files are left out, as the dialog leaves them out.
        if (name.size() != wanted.size() + 4 || name.front() == '.' || !name.starts_with(wanted) ||
            name[wanted.size()] != '.')
            continue;
        const std::string extension =
            foldFileNameCase(std::string_view(name).substr(wanted.size()));
        if (extension != ".bmp" && extension != ".wmf")
            continue;
        if (best && !before(name, *best))
            continue;
        // Only an ordinary file, or a link to one, is a picture; a folder or a FIFO is not.
        struct ::stat info
        {
        };
        if (sys::status(joinPath(folder, name), info) == 0 && S_ISREG(info.st_mode))
            best = name;
    }
    return best ? joinPath(folder, *best) : chosenPath + ".BMP";
}

namespace {

// The room the viewer keeps beside a scroll bar's range for its frame and arrows.
constexpr int kViewerFrameTwips = 440;

} // namespace

PictureInches sizedToFieldHeight(PictureInches natural, int formatCode)
{
    const double height = pictureHeight(formatCode);
    if (natural.height <= 0.0 || natural.width <= 0.0)
        return {height, height};
    return {natural.width * height / natural.height, height};
}

PictureInches pictureEditorInches(PictureInches natural, bool metafile, bool newlyChosen,
                                  int formatCode)
{
    if (metafile || newlyChosen)
        return sizedToFieldHeight(natural, formatCode);
    return natural;
}

ViewerScrolling viewerScrolling(int pictureWidthTwips, int pictureHeightTwips)
{
    ViewerScrolling scrolling;
    if (pictureWidthTwips > kViewerWidthTwips - kViewerScrollBarTwips) {
        scrolling.horizontal = true;
        scrolling.horizontalMaximum = pictureWidthTwips - (kViewerWidthTwips - kViewerFrameTwips);
    }
    if (pictureHeightTwips > kViewerHeightTwips - kViewerScrollBarTwips) {
        scrolling.vertical = true;
        scrolling.verticalMaximum =
            pictureHeightTwips - (kViewerHeightTwips - kViewerScrollBarTwips - kViewerFrameTwips);
    }
    scrolling.corner = scrolling.horizontal || scrolling.vertical;
    return scrolling;
}

} // namespace dorvane
