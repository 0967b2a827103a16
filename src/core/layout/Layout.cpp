/*
 * Holds the geometry and editing rules for prompts, pictures, boxes and labels on a template page.
 * Objects sit in the document's pools at elements 1 to count, while element 0 supplies the
 * settings for new or freed slots. Moves share one path: read the corner, limit it where the page
 * applies, shift by the difference, snap, then place a prompt's field box. Handle drags go through
 * resizeAnchor and resizedRect, which compute a rectangle without touching the document. Deleting
 * and reordering renumber objects, so numbers held elsewhere, such as those in a Selection, may
 * then name a different object.
 */
#include "layout/Layout.h"

#include "fields/AddField.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace dorvane {

namespace {

// Object numbers are used as pool positions without subtracting 1, because element 0 is not an
// object. Nothing is checked here, and a negative number would become a huge position, so the
// range test has to come first.
std::size_t slot(int index)
{
    return static_cast<std::size_t>(index);
}

bool endsWithNoCase(std::string_view text, std::string_view ending)
{
    // Without this test, the iterator below would start before the beginning of a short text.
    if (text.size() < ending.size())
        return false;
    return std::equal(ending.begin(), ending.end(), text.end() - std::ptrdiff_t(ending.size()),
                      [](char a, char b) {
                          // std::toupper is defined for unsigned char values and EOF, so a plain
                          // char that is negative has to be cast first.
                          return std::toupper(static_cast<unsigned char>(a)) ==
                                 std::toupper(static_cast<unsigned char>(b));
                      });
}

bool inRange(const Document &doc, ObjectKind kind, int index)
{
    return index >= 1 && index <= objectCount(doc, kind);
}

// Moves element `from` of a pool to position `to`, shifting the ones between by one.
template<typename Pool>
void moveWithin(Pool &pool, int from, int to)
{
    // A rotation by one keeps the order of the other elements. With A B C at 1 to 3, moving 3 to 1
    // gives C A B and moving 1 to 3 gives B C A. Equal positions leave the pool as it is, and
    // element 0 stays put as long as both positions are at least 1.
    const auto first = pool.begin();
    if (from > to)
        std::rotate(first + to, first + from, first + from + 1);
    else
        std::rotate(first + from, first + from + 1, first + to + 1);
}

Size promptSizeOf(const std::vector<Size> &sizes, int i)
{
    return i >= 1 && slot(i) <= sizes.size() ? sizes[slot(i - 1)] : Size{};
}

// Tests the four corners and nothing else, so an object that surrounds the rectangle or crosses it
// with no corner inside does not count. A corner exactly on the border is outside.
bool cornerStrictlyInside(const Rect &object, float left, float top, float right, float bottom)
{
    const auto inside = [&](float x, float y) {
        return x > left && x < right && y > top && y < bottom;
    };
    return inside(object.left, object.top) || inside(object.right(), object.top) ||
           inside(object.left, object.bottom()) || inside(object.right(), object.bottom());
}

// Shifts by a distance instead of setting a position, so callers pass the target minus the current
// corner. It has no range check, leaves the changed flag alone, and moves a prompt without its
// field box; the callers see to all three.
void movePosition(Document &doc, ObjectKind kind, int index, float dx, float dy)
{
    float *top = nullptr;
    float *left = nullptr;
    switch (kind) {
    case ObjectKind::Prompt:
        top = &doc.prompts[slot(index)].top;
        left = &doc.prompts[slot(index)].left;
        break;
    case ObjectKind::Picture:
        top = &doc.pictures[slot(index)].top;
        left = &doc.pictures[slot(index)].left;
        break;
    case ObjectKind::Box:
        top = &doc.boxes[slot(index)].top;
        left = &doc.boxes[slot(index)].left;
        break;
    case ObjectKind::Label:
        top = &doc.labels[slot(index)].top;
        left = &doc.labels[slot(index)].left;
        break;
    }
    *top += dy;
    *left += dx;
}

Point topLeftOf(const Document &doc, ObjectKind kind, int index)
{
    const Rect rect = objectRect(doc, kind, index);
    return {rect.left, rect.top};
}

} // namespace

int objectCount(const Document &doc, ObjectKind kind)
{
    switch (kind) {
    case ObjectKind::Prompt: return fieldCount(doc);
    case ObjectKind::Picture: return doc.pictureCount;
    case ObjectKind::Box: return doc.boxCount;
    case ObjectKind::Label: return doc.labelCount;
    }
    // A value outside the four kinds counts as having no objects, which makes inRange reject every
    // number for it.
    return 0;
}

// Reads the slot without a range check. The document gives a prompt's position but not its size
// here, so without promptSize a prompt's rectangle has zero width and height; that is enough where
// just the corner is needed, as in topLeftOf.
Rect objectRect(const Document &doc, ObjectKind kind, int index, Size promptSize)
{
    switch (kind) {
    case ObjectKind::Prompt: {
        const Prompt &p = doc.prompts[slot(index)];
        return {p.left, p.top, promptSize.width, promptSize.height};
    }
    case ObjectKind::Picture: {
        const TemplatePicture &p = doc.pictures[slot(index)];
        return {p.left, p.top, p.width, p.height};
    }
    case ObjectKind::Box: {
        const Box &b = doc.boxes[slot(index)];
        return {b.left, b.top, b.width, b.height};
    }
    case ObjectKind::Label: {
        const Label &l = doc.labels[slot(index)];
        return {l.left, l.top, l.width, l.height};
    }
    }
    return {};
}

Rect fieldBoxRect(const Document &doc, int i)
{
    const FieldBox &box = doc.fieldBoxes[slot(i)];
    return {box.left, box.top, box.width, box.height};
}

// Runs clockwise from the top-left corner, with odd handles on corners and even ones on edges. The
// handles stand outside the object, so those on the left and top are shifted by their own width.
// An object at (1, 1), 2 wide and 1 high, with w 0.1 has handle 1 at (0.9, 0.9), handle 2 at
// (1.95, 0.9) and handle 5 at (3, 2).
std::array<Point, 8> handlePositions(const Rect &o, float w)
{
    const float middleX = o.left + o.width / 2 - w / 2;
    const float middleY = o.top + o.height / 2 - w / 2;
    return {{
        {o.left - w, o.top - w},
        {middleX, o.top - w},
        {o.right(), o.top - w},
        {o.right(), middleY},
        {o.right(), o.bottom()},
        {middleX, o.bottom()},
        {o.left - w, o.bottom()},
        {o.left - w, middleY},
    }};
}

Point fieldWidthHandlePosition(const Rect &box, float w)
{
    return {box.right(), box.top + box.height / 2 - w / 2};
}

// Each corner handle shares its anchor with the edge handle after it. An edge handle uses one
// coordinate of the anchor: handle 2 needs the bottom, handle 4 the left edge.
Point resizeAnchor(const Rect &o, int handle)
{
    switch (handle) {
    case 1:
    case 2: return {o.right(), o.bottom()};
    case 3:
    case 4: return {o.left, o.bottom()};
    case 5:
    case 6: return {o.left, o.top};
    default: return {o.right(), o.top};
    }
}

// The anchor a must be the one resizeAnchor gives for the same handle, since sizes are measured
// from it. The strict comparisons keep each newly set width or height above zero. A corner handle
// needs both directions to hold, otherwise neither side changes. With handle 3, anchor (1, 2) and
// pointer (3, 0.5), top becomes 0.5, width 2 and height 1.5, while left stays.
Rect resizedRect(const Rect &current, int handle, Point a, Point p)
{
    Rect r = current;
    switch (handle) {
    case 1:
        if (p.x < a.x && p.y < a.y)
            r = {p.x, p.y, a.x - p.x, a.y - p.y};
        break;
    case 2:
        if (p.y < a.y) {
            r.top = p.y;
            r.height = a.y - p.y;
        }
        break;
    case 3:
        if (p.x > a.x && p.y < a.y) {
            r.top = p.y;
            r.width = p.x - a.x;
            r.height = a.y - p.y;
        }
        break;
    case 4:
        if (p.x > a.x)
            r.width = p.x - a.x;
        break;
    case 5:
        if (p.x > a.x && p.y > a.y) {
            r.width = p.x - a.x;
            r.height = p.y - a.y;
        }
        break;
    case 6:
        if (p.y > a.y)
            r.height = p.y - a.y;
        break;
    case 7:
        if (p.x < a.x && p.y > a.y) {
            r.left = p.x;
            r.width = a.x - p.x;
            r.height = p.y - a.y;
        }
        break;
    case 8:
        if (p.x < a.x) {
            r.left = p.x;
            r.width = a.x - p.x;
        }
        break;
    default: break;
    }
    return r;
}

float resizedFieldWidth(const Rect &box, float x)
{
    return x > box.left ? x - box.left : box.width;
}

// Stores the rectangle as given, with no smallest size, page limit or snapping, so callers limit
// it first. Prompts, labels and numbers out of range return before the changed flag is set.
void setObjectRect(Document &doc, ObjectKind kind, int index, const Rect &rect)
{
    if (!inRange(doc, kind, index))
        return;
    if (kind == ObjectKind::Box) {
        Box &b = doc.boxes[slot(index)];
        b.left = rect.left;
        b.top = rect.top;
        b.width = rect.width;
        b.height = rect.height;
    } else if (kind == ObjectKind::Picture) {
        TemplatePicture &p = doc.pictures[slot(index)];
        p.left = rect.left;
        p.top = rect.top;
        p.width = rect.width;
        p.height = rect.height;
    } else {
        return;
    }
    doc.changed = true;
}

void setFieldBoxWidth(Document &doc, int i, float width)
{
    // Written as a negated comparison so that a NaN width is refused too; width <= 0 would let it
    // through.
    if (i < 1 || i > fieldCount(doc) || !(width > 0.0f))
        return;
    doc.fieldBoxes[slot(i)].width = width;
    doc.changed = true;
}

// Does not check the number and does not set the changed flag; the callers do both. Each axis is
// snapped on its own.
void snapObject(Document &doc, ObjectKind kind, int index)
{
    if (!doc.snapToGrid)
        return;
    const Point corner = topLeftOf(doc, kind, index);
    movePosition(doc, kind, index, snapToGrid(corner.x, doc.gridSize) - corner.x,
                 snapToGrid(corner.y, doc.gridSize) - corner.y);
}

namespace {

// A top-left corner kept on the page: prompts, pictures and boxes at least 0, a label with at
// least half of itself on it.
Point keptOnPage(const Document &doc, ObjectKind kind, int index, Point topLeft)
{
    // Only the left and top edges are limited. A label 2 wide and 0.4 high may go to left -1 and
    // top -0.2, while the other kinds stop at 0.
    Point least{0.0f, 0.0f};
    if (kind == ObjectKind::Label) {
        const Label &label = doc.labels[slot(index)];
        least = {-label.width / 2, -label.height / 2};
    }
    return {std::max(topLeft.x, least.x), std::max(topLeft.y, least.y)};
}

} // namespace

float nudgeStep(const Document &doc, bool fine)
{
    constexpr float kFineStep = 0.01f;
    // A grid size of zero or less falls back to the fine step, so the arrow keys still move the
    // object.
    return !fine && doc.snapToGrid && doc.gridSize > 0.0f ? doc.gridSize : kFineStep;
}

// The limit is applied before the snap, and the field box is placed last because it has to follow
// the prompt's final corner. At left 0.005, a move of -0.01 is cut to 0, so the shift is -0.005.
// The changed flag is set even when the limit leaves the object where it was.
void nudgeObject(Document &doc, ObjectKind kind, int index, Point by, bool fine, float promptWidth)
{
    if (!inRange(doc, kind, index))
        return;
    const Point corner = topLeftOf(doc, kind, index);
    const Point moved = keptOnPage(doc, kind, index, {corner.x + by.x, corner.y + by.y});
    movePosition(doc, kind, index, moved.x - corner.x, moved.y - corner.y);
    if (!fine)
        snapObject(doc, kind, index);
    if (kind == ObjectKind::Prompt)
        placeFieldBox(doc, index, promptWidth);
    doc.changed = true;
}

void dropObject(Document &doc, ObjectKind kind, int index, Point topLeft, DropTarget target,
                float promptWidth)
{
    if (!inRange(doc, kind, index))
        return;
    // A drop on another object skips the limit, so the corner may be negative here. Snapping and
    // field box placement still follow for either target.
    if (target == DropTarget::Page)
        topLeft = keptOnPage(doc, kind, index, topLeft);
    const Point corner = topLeftOf(doc, kind, index);
    movePosition(doc, kind, index, topLeft.x - corner.x, topLeft.y - corner.y);
    snapObject(doc, kind, index);
    if (kind == ObjectKind::Prompt)
        placeFieldBox(doc, index, promptWidth);
    doc.changed = true;
}

// Changes the horizontal position alone and does not snap, so the result can lie off the grid. An
// object wider than the page gets a negative left.
void centerObject(Document &doc, ObjectKind kind, int index, float pageWidth, float promptWidth)
{
    if (!inRange(doc, kind, index))
        return;
    const Rect rect = objectRect(doc, kind, index, {promptWidth, 0.0f});
    float left = 0.0f;
    if (kind == ObjectKind::Prompt)
        left = (pageWidth - (promptWidth + doc.fieldBoxes[slot(index)].width)) / 2 - 0.02f;
    else
        left = (pageWidth - rect.width) / 2;
    movePosition(doc, kind, index, left - rect.left, 0.0f);
    if (kind == ObjectKind::Prompt)
        placeFieldBox(doc, index, promptWidth);
    doc.changed = true;
}

// The pool order is the stacking order, with position 1 in front. The boxes or labels that stood
// before the moved one each gain 1 in number, so the caller has to take the returned position as
// the current one.
std::optional<int> toFront(Document &doc, ObjectKind kind, int index)
{
    if ((kind != ObjectKind::Box && kind != ObjectKind::Label) || !inRange(doc, kind, index))
        return std::nullopt;
    if (kind == ObjectKind::Box)
        moveWithin(doc.boxes, index, 1);
    else
        moveWithin(doc.labels, index, 1);
    doc.changed = true;
    return 1;
}

std::optional<int> toBack(Document &doc, ObjectKind kind, int index)
{
    if ((kind != ObjectKind::Box && kind != ObjectKind::Label) || !inRange(doc, kind, index))
        return std::nullopt;
    // The count is the last occupied position. Moving further would carry the object into the
    // unused slots beyond it.
    const int last = objectCount(doc, kind);
    if (kind == ObjectKind::Box)
        moveWithin(doc.boxes, index, last);
    else
        moveWithin(doc.labels, index, last);
    doc.changed = true;
    return last;
}

std::optional<int> deleteObject(Document &doc, ObjectKind kind, int index)
{
    if (kind == ObjectKind::Prompt || !inRange(doc, kind, index))
        return std::nullopt;
    const int count = objectCount(doc, kind);
    // Taken before the count goes down, since it names the slot to reset once the deleted object
    // has been rotated to the end.
    const auto freed = slot(count);
    const bool last = index == count;
    switch (kind) {
    // The freed slot at the end gets the settings of a new object (element 0's), so that
    // the deleted object's colours do not come back on the next one added.
    case ObjectKind::Picture:
        moveWithin(doc.pictures, index, count);
        doc.pictures[freed] = doc.pictures[0];
        // The copy from element 0 may bring a file name along; a freed slot must name no picture
        // file.
        doc.pictures[freed].fileName.clear();
        --doc.pictureCount;
        break;
    case ObjectKind::Box:
        moveWithin(doc.boxes, index, count);
        doc.boxes[freed] = doc.boxes[0];
        --doc.boxCount;
        break;
    case ObjectKind::Label:
        moveWithin(doc.labels, index, count);
        doc.labels[freed] = doc.labels[0];
        doc.labels[freed].text = std::string(last ? kNewLabelText : kFreedLabelText);
        --doc.labelCount;
        break;
    case ObjectKind::Prompt: break;
    }
    // With three boxes, deleting number 1 returns 1, now the former second box, and deleting
    // number 3 returns 2. Deleting the only object returns 0, which names none.
    doc.changed = true;
    // The current number keeps naming the object that took the deleted one's place; deleting
    // the last one leaves the one before it current.
    return last ? index - 1 : index;
}

int addLabel(Document &doc, int currentLabel, Point visibleTopLeft)
{
    if (doc.labelCount >= kMaxLabels)
        return 0;
    const Label &model =
        doc.labels[inRange(doc, ObjectKind::Label, currentLabel) ? slot(currentLabel) : 0];
    const int j = doc.labelCount + 1;
    // Starts from what the free slot already holds, so the size and whatever is not set below come
    // from the slot, not from the current label. Working on a copy means the pool is written once,
    // when the label is complete.
    Label label = doc.labels[slot(j)];
    label.font = model.font;
    label.textColour = model.textColour;
    label.text = std::string(kNewLabelText);
    label.left = visibleTopLeft.x + kNewObjectOffset;
    label.top = visibleTopLeft.y + kNewObjectOffset;
    // A slot emptied to nothing would leave the new label too small to see or to press.
    if (!(label.width > 0.0f) || !(label.height > 0.0f)) {
        label.width = doc.labels[0].width;
        label.height = doc.labels[0].height;
    }
    doc.labels[slot(j)] = label;
    doc.labelCount = j;
    doc.changed = true;
    return j;
}

bool isMetafileName(std::string_view fileName)
{
    return endsWithNoCase(fileName, "WMF");
}

bool isBitmapName(std::string_view fileName)
{
    return endsWithNoCase(fileName, "BMP");
}

int addPicture(Document &doc, std::string fileName, Size naturalSize, Point visibleTopLeft)
{
    if (doc.pictureCount >= kMaxPictures)
        return 0;
    // A size that is zero, negative or NaN also falls back to 1 x 1 inch, so the new picture can
    // be seen and grabbed. The name has to be tested here, before it is moved into the picture.
    if (isMetafileName(fileName) || !(naturalSize.width > 0.0f) || !(naturalSize.height > 0.0f))
        naturalSize = {1.0f, 1.0f};
    const int m = doc.pictureCount + 1;
    TemplatePicture &picture = doc.pictures[slot(m)];
    picture.fileName = std::move(fileName);
    picture.left = visibleTopLeft.x + kNewObjectOffset;
    picture.top = visibleTopLeft.y + kNewObjectOffset;
    picture.width = naturalSize.width;
    picture.height = naturalSize.height;
    // The count goes up after the slot is filled, as the count is what makes the slot an object of
    // the page.
    doc.pictureCount = m;
    doc.changed = true;
    return m;
}

int drawBox(Document &doc, const Rect &rect)
{
    if (doc.boxCount >= kMaxBoxes)
        return 0;
    const int k = doc.boxCount + 1;
    // Only the rectangle is set; the other settings are those already in the slot, which
    // deleteObject refills from element 0.
    Box &box = doc.boxes[slot(k)];
    box.left = rect.left;
    box.top = rect.top;
    box.width = rect.width;
    box.height = rect.height;
    doc.boxCount = k;
    doc.changed = true;
    return k;
}

std::string objectStatus(std::string_view kindName, int index, const Rect &rect,
                         const StatusWords &words)
{
    const auto inches = [](float value) {
        char text[32];
        // snprintf cuts the text to the buffer and ends it with a null, so a huge value is
        // shortened instead of overrunning.
        std::snprintf(text, sizeof text, "%.2f\"", double(value));
        return std::string(text);
    };
    std::string status(kindName);
    // Number 0 leaves the number out, and the line then starts with the kind name alone.
    if (index > 0)
        status += " " + std::to_string(index);
    status += "   " + words.left + " " + inches(rect.left) + "   " + words.top + " " +
              inches(rect.top) + "   " + words.width + " " + inches(rect.width) + "   " +
              words.height + " " + inches(rect.height);
    return status;
}

std::optional<Selection> selectByRectangle(const Document &doc, Point press, Point release,
                                           const std::vector<Size> &promptSizes)
{
    // A click without a drag, or a drag up or to the left, selects nothing; the negated form also
    // turns away NaN coordinates.
    if (!(release.x > press.x) || !(release.y > press.y))
        return std::nullopt;
    // Tests against the drawn rectangle, not the slightly larger frame. A prompt is judged by its
    // own rectangle without its field box, and one with no measured size by its top-left corner
    // alone.
    const auto holds = [&](const Rect &object) {
        return cornerStrictlyInside(object, press.x, press.y, release.x, release.y);
    };
    Selection selection;
    // The frame stands a hair outside the rectangle so that its border covers the drawn one.
    selection.frame = {press.x, press.y, release.x - press.x + 0.01f, release.y - press.y + 0.01f};
    for (int i = 1; i <= fieldCount(doc); ++i) {
        if (holds(objectRect(doc, ObjectKind::Prompt, i, promptSizeOf(promptSizes, i))))
            selection.prompts.push_back(i);
    }
    for (int j = 1; j <= doc.labelCount; ++j) {
        if (holds(objectRect(doc, ObjectKind::Label, j)))
            selection.labels.push_back(j);
    }
    for (int k = 1; k <= doc.boxCount; ++k) {
        if (holds(objectRect(doc, ObjectKind::Box, k)))
            selection.boxes.push_back(k);
    }
    return selection;
}

void moveGroup(Document &doc, Selection &selection, Point topLeft,
               const std::vector<Size> &promptSizes)
{
    // The limit applies to the frame, not to each object, so the group keeps its arrangement at
    // the page edge. A frame at left 1 dragged to -0.5 stops at 0, and every object is shifted by
    // -1 before snapping.
    topLeft.x = std::max(topLeft.x, 0.0f);
    topLeft.y = std::max(topLeft.y, 0.0f);
    const float dx = topLeft.x - selection.frame.left;
    const float dy = topLeft.y - selection.frame.top;
    const auto move = [&](ObjectKind kind, const std::vector<int> &numbers) {
        for (const int index : numbers) {
            if (!inRange(doc, kind, index))
                continue;
            movePosition(doc, kind, index, dx, dy);
            // Each object snaps by itself, so distances inside the group can change a little with
            // the grid on, and the objects may end up shifted against the frame, which is not
            // snapped.
            snapObject(doc, kind, index);
            if (kind == ObjectKind::Prompt)
                placeFieldBox(doc, index, promptSizeOf(promptSizes, index).width);
        }
    };
    move(ObjectKind::Prompt, selection.prompts);
    move(ObjectKind::Label, selection.labels);
    move(ObjectKind::Box, selection.boxes);
    // Updated after the objects have moved, so that the next move measures its distance from where
    // the frame now stands.
    selection.frame.left = topLeft.x;
    selection.frame.top = topLeft.y;
    doc.changed = true;
}

} // namespace dorvane
