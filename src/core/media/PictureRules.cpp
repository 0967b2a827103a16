/*
 * Works out picture sizes in inches for the editor and scroll bar ranges in twips for the viewer.
 * Both halves are pure arithmetic on their arguments and share no state.
 */
#include "media/PictureRules.h"

#include "formats/Formats.h"

namespace dorvane {

namespace {

// The room the viewer keeps beside a scroll bar's range for its frame and arrows.
constexpr int kViewerFrameTwips = 440;

} // namespace

PictureInches sizedToFieldHeight(PictureInches natural, int formatCode)
{
    const double height = pictureHeight(formatCode);
    // Guards the division below; a picture lacking either dimension becomes a square of the
    // field's height.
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
    // A bar appears once the picture exceeds 8910 - 285 = 8625 twips; at 9000 its maximum is 9000
    // - 8470 = 530.
    if (pictureWidthTwips > kViewerWidthTwips - kViewerScrollBarTwips) {
        scrolling.horizontal = true;
        scrolling.horizontalMaximum = pictureWidthTwips - (kViewerWidthTwips - kViewerFrameTwips);
    }
    if (pictureHeightTwips > kViewerHeightTwips - kViewerScrollBarTwips) {
        scrolling.vertical = true;
        scrolling.verticalMaximum =
            pictureHeightTwips - (kViewerHeightTwips - kViewerScrollBarTwips - kViewerFrameTwips);
    }
    // One bar is enough to show the corner.
    scrolling.corner = scrolling.horizontal || scrolling.vertical;
    return scrolling;
}

} // namespace dorvane
