#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dorvane {

/// The most bytes of a picture file the program reads: a bitmap of the most pixels it shows
/// (2^25) at 32 bits a pixel, with room for its headers and palette. No picture it can show is
/// larger; metafiles of that size are far beyond any drawing.
inline constexpr std::int64_t kMostPictureFileBytes = (std::int64_t(1) << 25) * 4 + 65536;

/// How many bytes of the start of a picture file pictureExtent looks at.
inline constexpr std::size_t kPictureHeadBytes = 64;

/// How far a picture file reaches by what its header says (a bitmap's file size and its pixel
/// rows, a metafile's size), at most kMostPictureFileBytes; nullopt when the start of the file
/// is neither header (other image files).
std::optional<std::int64_t> pictureExtent(std::string_view head);

/// The bytes of a picture file, read no further than its header says it reaches and never more
/// than kMostPictureFileBytes; nullopt when it cannot be read or is not an ordinary file (a
/// FIFO or a device is never waited for).
std::optional<std::string> readPictureFile(const std::string &path);

/// The picture file a name chosen without its extension (as the template's picture dialog
/// hands it back) stands for: the bitmap or metafile of that name in its folder, its extension
/// ".BMP" or ".WMF" in any letter case, a bitmap before a metafile; the name with ".BMP" when
/// the folder holds neither or cannot be read.
std::string pictureFileOf(const std::string &chosenPath);

/// A picture's size in inches.
struct PictureInches
{
    double width = 0.0;
    double height = 0.0;
};

/// A picture sized to a Picture field's height (its format code's picture height), its width
/// in proportion. A picture without a height is made square.
PictureInches sizedToFieldHeight(PictureInches natural, int formatCode);

/// The rectangle the picture editor takes for a picture of that natural size: a metafile, and
/// a picture newly chosen, take the field's picture height; a bitmap shown again its own size.
PictureInches pictureEditorInches(PictureInches natural, bool metafile, bool newlyChosen,
                                  int formatCode);

/// The side, in inches, of the empty picture editor.
inline constexpr double kEmptyPictureInches = 0.25;

/// The scroll bars of the picture viewer for a picture of the given size in twips.
struct ViewerScrolling
{
    bool horizontal = false;
    int horizontalMaximum = 0;
    bool vertical = false;
    int verticalMaximum = 0;
    bool corner = false; ///< the blank button between the scroll bars
};

inline constexpr int kViewerWidthTwips = 8910;
inline constexpr int kViewerHeightTwips = 6405;
inline constexpr int kViewerScrollBarTwips = 285;
inline constexpr int kViewerSmallChange = 200;
inline constexpr int kViewerLargeChange = 2000;

/// Which scroll bars the viewer shows, and their maxima (their minimum is 1).
ViewerScrolling viewerScrolling(int pictureWidthTwips, int pictureHeightTwips);

} // namespace dorvane
