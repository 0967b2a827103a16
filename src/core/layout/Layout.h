#pragma once

#include "document/Document.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dorvane {

/// The kinds of template object the designer selects, by the numbers the window keeps.
enum class ObjectKind {
    Prompt = 0,  ///< a prompt together with its field box
    Picture = 1, ///< a template picture
    Box = 2,     ///< a drawn box
    Label = 3    ///< a free label
};

/// A point on the page, in inches.
struct Point
{
    float x = 0.0f;
    float y = 0.0f;
    bool operator==(const Point &) const = default;
};

/// A width and height, in inches.
struct Size
{
    float width = 0.0f;
    float height = 0.0f;
    bool operator==(const Size &) const = default;
};

/// A rectangle on the page, in inches.
struct Rect
{
    float left = 0.0f;
    float top = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    float right() const { return left + width; }
    float bottom() const { return top + height; }
    bool contains(Point p) const
    {
        return p.x >= left && p.x < right() && p.y >= top && p.y < bottom();
    }
    bool operator==(const Rect &) const = default;
};

/// Gap between a prompt and its field box.
inline constexpr float kFieldBoxGap = 0.07f;
/// Offset of Add Label and Add Picture from the top-left corner of the visible page.
inline constexpr float kNewObjectOffset = 0.03f;
/// Text of a label slot emptied at the end of the labels by deleting a label before it.
inline constexpr std::string_view kFreedLabelText = "Blank Line";
/// Text of a new label, and of the last label slot when its label is deleted.
inline constexpr std::string_view kNewLabelText = "Blank Label";

/// The rectangle of a picture, box or label, or of prompt i whose measured size is given.
Rect objectRect(const Document &doc, ObjectKind kind, int index, Size promptSize = {});
/// The rectangle of field box i.
Rect fieldBoxRect(const Document &doc, int i);
/// Number of objects of a kind (fields for prompts).
int objectCount(const Document &doc, ObjectKind kind);

/// The top-left corners of the eight sizing handles 1..8 (element 0 is handle 1) of a handle
/// width w around an object.
std::array<Point, 8> handlePositions(const Rect &object, float w);
/// The top-left corner of the field-width handle at the right edge of a field box.
Point fieldWidthHandlePosition(const Rect &fieldBox, float w);

/// The corner a resize by handle 1..8 keeps fixed.
Point resizeAnchor(const Rect &object, int handle);
/// The rectangle after dragging handle 1..8 to the pointer: unchanged unless the pointer has
/// stayed on the far side of the anchor in the directions the handle moves.
Rect resizedRect(const Rect &current, int handle, Point anchor, Point pointer);
/// The width of a field box dragged by its width handle to x: unchanged unless x is right of
/// its left edge.
float resizedFieldWidth(const Rect &fieldBox, float x);

/// Sets the rectangle of a box or picture; sets the changed flag.
void setObjectRect(Document &doc, ObjectKind kind, int index, const Rect &rect);
/// Sets the width of field box i; sets the changed flag.
void setFieldBoxWidth(Document &doc, int i, float width);

/// Where a dragged object is dropped.
enum class DropTarget {
    Page,  ///< on the page itself: the object is kept on the page
    Object ///< on another template object: no limit applies
};

/// Drops a dragged object with its top-left corner at a point: limited on the page (prompts,
/// pictures and boxes at least 0; a label keeps at least half of itself on the page), snapped
/// to the grid, and a prompt's field box placed beside it. Sets the changed flag.
void dropObject(Document &doc, ObjectKind kind, int index, Point topLeft, DropTarget target,
                float promptWidth = 0.0f);

/// The distance of one arrow-key move: one grid step with snap to grid on, else 1/100 inch;
/// fine (Shift held) always 1/100 inch.
float nudgeStep(const Document &doc, bool fine);

/// An arrow-key move of an object by (dx, dy) inches: kept on the page as a drop on the page
/// is, then, with snap to grid on and not fine, snapped to the grid; a prompt's field box is
/// placed beside it. Sets the changed flag.
void nudgeObject(Document &doc, ObjectKind kind, int index, Point by, bool fine,
                 float promptWidth = 0.0f);

/// Grid snap of an object's top and left; nothing happens with snap to grid off.
void snapObject(Document &doc, ObjectKind kind, int index);

/// Center: moves the object horizontally to the middle of the page (a prompt with its field
/// box together). Sets the changed flag.
void centerObject(Document &doc, ObjectKind kind, int index, float pageWidth,
                  float promptWidth = 0.0f);

/// To Front: moves box or label p to position 1, the ones before it one position down.
/// Returns its new position, or nullopt for prompts, pictures and positions out of range.
std::optional<int> toFront(Document &doc, ObjectKind kind, int index);
/// To Back: moves box or label p to the last position, the ones after it one position up.
std::optional<int> toBack(Document &doc, ObjectKind kind, int index);

/// Delete Current Object for a picture, box or label: the objects after it move down one
/// position and the freed slot at the end is emptied. Returns the current number of that kind
/// afterwards, or nullopt (nothing changed) for a prompt or a position that holds no object.
std::optional<int> deleteObject(Document &doc, ObjectKind kind, int index);

/// Add Label: label count + 1 with the font and text colour of the current label (of element
/// 0 when there is none), text "Blank Label", 0.03 inch inside the visible corner. Returns its
/// number, or 0 when there are 10 labels.
int addLabel(Document &doc, int currentLabel, Point visibleTopLeft);

/// True for a file name ending in "WMF", in any letter case.
bool isMetafileName(std::string_view fileName);
/// True for a file name ending in "BMP", in any letter case.
bool isBitmapName(std::string_view fileName);

/// Add Picture: picture count + 1 showing a file at its natural size (a metafile at 1 x 1
/// inch), 0.03 inch inside the visible corner. Returns its number, or 0 when there are 5.
int addPicture(Document &doc, std::string fileName, Size naturalSize, Point visibleTopLeft);

/// Draw Box: box count + 1 over a rectangle. Returns its number, or 0 when there are 10.
int drawBox(Document &doc, const Rect &rect);

/// The design status line of an object: its kind and number, then its place and size in
/// inches with two decimals ("Box 2   Left 0.50\"   Top 1.20\"   Width 2.00\"   Height 1.00\"").
/// The words of the status line for the edges and the size; a translated interface gives its own.
struct StatusWords
{
    std::string left = "Left";
    std::string top = "Top";
    std::string width = "Width";
    std::string height = "Height";
};

std::string objectStatus(std::string_view kindName, int index, const Rect &rect,
                         const StatusWords &words = {});

/// The objects a selection rectangle holds.
struct Selection
{
    Rect frame;               ///< the rectangle shown on the page
    std::vector<int> prompts; ///< field numbers
    std::vector<int> labels;
    std::vector<int> boxes;
    bool operator==(const Selection &) const = default;
};

/// The selection of a rectangle drawn from the press point to the release point: the prompts
/// (measured sizes in promptSizes, field i at i - 1), labels and boxes that have a corner
/// strictly inside it; pictures never. nullopt unless it was drawn down and to the right.
std::optional<Selection> selectByRectangle(const Document &doc, Point press, Point release,
                                           const std::vector<Size> &promptSizes);

/// Group move: the selection frame's top-left goes to a point (each coordinate at least 0) and
/// every selected object moves by the same distance and is snapped; prompts get their field
/// boxes placed. Sets the changed flag.
void moveGroup(Document &doc, Selection &selection, Point topLeft,
               const std::vector<Size> &promptSizes);

} // namespace dorvane
