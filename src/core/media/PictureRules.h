#pragma once

namespace dorvane {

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
