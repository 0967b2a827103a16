/*
 * Checks the geometry and editing rules of the page layout: where handles stand, how drags resize,
 * drop and nudge objects, and how labels, boxes and pictures are stacked, added, deleted and
 * selected. Tests that edit a document start from the same small design, call one or more layout
 * functions on it, then read the positions, counts and changed flag back. Rules with many cases
 * run as tables of named rows through parameterised tests, so a new case is usually one more row.
 * Objects are numbered from 1; element 0 of the label, box and picture arrays holds the settings
 * for a new or freed slot.
 */
#include "layout/Layout.h"

#include "fields/AddField.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace dorvane {
namespace {

// Inches. Positions are sums and differences of floats such as 1.3 + 1.25 + 0.07, so the last bits
// can differ from the literal; 1e-5 absorbs that and is still far below the smallest step tested,
// 0.01.
constexpr float kTolerance = 1e-5f;

// Compares side by side, so a failure tells which of the four values is off. EXPECT_NEAR does not
// stop the test, and the remaining sides are still reported.
void expectRect(const Rect &actual, const Rect &expected)
{
    EXPECT_NEAR(actual.left, expected.left, kTolerance);
    EXPECT_NEAR(actual.top, expected.top, kTolerance);
    EXPECT_NEAR(actual.width, expected.width, kTolerance);
    EXPECT_NEAR(actual.height, expected.height, kTolerance);
}

// Three fields, three labels and three boxes, each numbered in its text or size so that moves
// within a kind show.
Document designDocument()
{
    Document doc = newDocument();
    doc.fields.resize(3);
    // Fields count from 0 while prompts, field boxes, labels and boxes count from 1, hence the i -
    // 1 for the name only. Prompt 2, for example, belongs to fields[1] and stands at left 0.5, top
    // 2.
    for (int i = 1; i <= 3; ++i) {
        doc.fields[std::size_t(i - 1)].name = "Field" + std::to_string(i);
        doc.prompts[std::size_t(i)].top = float(i);
        doc.prompts[std::size_t(i)].left = 0.5f;
        doc.fieldBoxes[std::size_t(i)].width = 2.0f;
    }
    // Element 0 is left as newDocument made it, because the add and delete tests compare against
    // it. Label 2 gets font size 10 and box 2 gets width 2, values that later tests use to
    // recognise them after a move.
    for (int j = 1; j <= 3; ++j) {
        doc.labels[std::size_t(j)].text = "Label " + std::to_string(j);
        doc.labels[std::size_t(j)].font.size = 8.0f + float(j);
        doc.boxes[std::size_t(j)].width = float(j);
    }
    doc.labelCount = 3;
    doc.boxCount = 3;
    // Cleared last, so that a test which finds the flag set knows that the call under test set it.
    doc.changed = false;
    return doc;
}

// One size per prompt of the test design, 1 inch wide and 0.2 high. Prompts store no size of their
// own in these tests, so the selection and group functions are handed the sizes.
const std::vector<Size> kPromptSizes(3, Size{1.0f, 0.2f});

// ---- handles ----

struct HandleCase
{
    // Becomes the last part of the test's name through the lambda at the instantiation. GoogleTest
    // accepts only ASCII letters, digits and underscores there, and two rows of one suite may not
    // share a name; the same holds for the other tables.
    const char *name;
    // 1 to 8, clockwise from the top-left corner.
    int handle;
    Point position;
};

class HandlePositionTest : public ::testing::TestWithParam<HandleCase>
{
};

TEST_P(HandlePositionTest, StandsAroundTheObject)
{
    const Rect object{1.0f, 2.0f, 3.0f, 1.0f};
    // Handle numbers start at 1 but the returned positions are indexed from 0.
    const Point p = handlePositions(object, 0.1f)[std::size_t(GetParam().handle - 1)];
    EXPECT_NEAR(p.x, GetParam().position.x, kTolerance);
    EXPECT_NEAR(p.y, GetParam().position.y, kTolerance);
}

// Positions are the top-left corners of handles 0.1 wide that touch the object from outside. For
// the object from (1, 2) to (4, 3), a left handle starts at 1 - 0.1 = 0.9, a right one at 4, and a
// middle one is centred: 1 + 3/2 - 0.1/2 = 2.45.
INSTANTIATE_TEST_SUITE_P(Handles, HandlePositionTest,
                         ::testing::Values(HandleCase{"TopLeft", 1, {0.9f, 1.9f}},
                                           HandleCase{"TopMiddle", 2, {2.45f, 1.9f}},
                                           HandleCase{"TopRight", 3, {4.0f, 1.9f}},
                                           HandleCase{"RightMiddle", 4, {4.0f, 2.45f}},
                                           HandleCase{"BottomRight", 5, {4.0f, 3.0f}},
                                           HandleCase{"BottomMiddle", 6, {2.45f, 3.0f}},
                                           HandleCase{"BottomLeft", 7, {0.9f, 3.0f}},
                                           HandleCase{"LeftMiddle", 8, {0.9f, 2.45f}}),
                         [](const auto &info) { return std::string(info.param.name); });

// The handle touches the right edge, 2 + 1.5 = 3.5, and is centred on the height: 1 + 0.2/2 -
// 0.08/2 = 1.06.
TEST(FieldWidthHandleTest, StandsAtTheRightEdgeOfTheFieldBox)
{
    const Point p = fieldWidthHandlePosition({2.0f, 1.0f, 1.5f, 0.2f}, 0.08f);
    EXPECT_NEAR(p.x, 3.5f, kTolerance);
    EXPECT_NEAR(p.y, 1.06f, kTolerance);
}

// ---- resizing ----

struct ResizeCase
{
    const char *name;
    int handle;
    Point pointer;
    // The whole rectangle after the drag, so that the sides which must stay put are checked along
    // with the dragged one.
    Rect expected;
};

class ResizeTest : public ::testing::TestWithParam<ResizeCase>
{
};

TEST_P(ResizeTest, MovesTheDraggedSideAndKeepsTheAnchor)
{
    const Rect start{1.0f, 1.0f, 2.0f, 2.0f}; // right 3, bottom 3
    const int handle = GetParam().handle;
    // The anchor is taken from the rectangle as it was before the drag and passed in with it, so
    // the fixed side does not depend on the pointer.
    const Point anchor = resizeAnchor(start, handle);
    expectRect(resizedRect(start, handle, anchor, GetParam().pointer), GetParam().expected);
}

// A corner handle follows both pointer coordinates, a middle handle only one. Dragging handle 1 to
// (0.5, 0.5) leaves right and bottom at 3, giving 2.5 by 2.5. A pointer on or past the anchor
// would give a zero or negative size, so the starting rectangle is returned whole: at (3.5, 0.5)
// the height would be valid, yet neither side changes.
INSTANTIATE_TEST_SUITE_P(
    Handles, ResizeTest,
    ::testing::Values(
        ResizeCase{"TopLeftGrows", 1, {0.5f, 0.5f}, {0.5f, 0.5f, 2.5f, 2.5f}},
        ResizeCase{"TopLeftPastTheOppositeCornerKeepsTheSize", 1, {3.5f, 3.5f}, {1, 1, 2, 2}},
        ResizeCase{"TopLeftPastTheRightEdgeOnlyKeepsTheSize", 1, {3.5f, 0.5f}, {1, 1, 2, 2}},
        ResizeCase{"TopMiddleIgnoresX", 2, {9.0f, 2.0f}, {1.0f, 2.0f, 2.0f, 1.0f}},
        ResizeCase{"TopRight", 3, {4.0f, 0.0f}, {1.0f, 0.0f, 3.0f, 3.0f}},
        ResizeCase{"RightMiddle", 4, {1.5f, 9.0f}, {1.0f, 1.0f, 0.5f, 2.0f}},
        ResizeCase{"RightMiddleLeftOfTheAnchorKeepsTheSize", 4, {0.5f, 2.0f}, {1, 1, 2, 2}},
        ResizeCase{"BottomRight", 5, {2.0f, 4.0f}, {1.0f, 1.0f, 1.0f, 3.0f}},
        ResizeCase{"BottomMiddle", 6, {0.0f, 1.25f}, {1.0f, 1.0f, 2.0f, 0.25f}},
        ResizeCase{"BottomLeft", 7, {0.0f, 2.0f}, {0.0f, 1.0f, 3.0f, 1.0f}},
        ResizeCase{"LeftMiddle", 8, {2.5f, 0.0f}, {2.5f, 1.0f, 0.5f, 2.0f}},
        ResizeCase{"PointerOnTheAnchorKeepsTheSize", 5, {1.0f, 1.0f}, {1, 1, 2, 2}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(FieldWidthResizeTest, WidthFollowsThePointerRightOfTheLeftEdge)
{
    const Rect box{2.0f, 1.0f, 1.5f, 0.2f};
    // 4.25 - 2.0 = 2.25. A pointer at the left edge or left of it leaves no positive width, so the
    // next two calls give back the old 1.5.
    EXPECT_NEAR(resizedFieldWidth(box, 4.25f), 2.25f, kTolerance);
    EXPECT_NEAR(resizedFieldWidth(box, 2.0f), 1.5f, kTolerance);
    EXPECT_NEAR(resizedFieldWidth(box, 1.0f), 1.5f, kTolerance);

    Document doc = designDocument();
    setFieldBoxWidth(doc, 2, 3.0f);
    EXPECT_FLOAT_EQ(doc.fieldBoxes[2].width, 3.0f);
    EXPECT_TRUE(doc.changed);
}

TEST(ObjectRectTest, BoxAndPictureTakeTheResizedRectanglePromptsDoNot)
{
    Document doc = designDocument();
    setObjectRect(doc, ObjectKind::Box, 2, {1.0f, 2.0f, 3.0f, 4.0f});
    expectRect(objectRect(doc, ObjectKind::Box, 2), {1.0f, 2.0f, 3.0f, 4.0f});
    EXPECT_TRUE(doc.changed);

    doc.changed = false;
    // Copied after the flag is cleared. Setting the rectangle of a prompt, or of a picture number
    // above the count, must leave the document equal to this copy.
    const Document before = doc;
    setObjectRect(doc, ObjectKind::Prompt, 1, {1.0f, 2.0f, 3.0f, 4.0f});
    setObjectRect(doc, ObjectKind::Picture, 1, {1.0f, 2.0f, 3.0f, 4.0f}); // no picture yet
    EXPECT_EQ(doc, before);
}

// ---- dropping ----

struct DropCase
{
    const char *name;
    ObjectKind kind;
    Point topLeft;
    // What lies under the pointer at the drop. The page limits apply for Page; the Object row
    // expects negative coordinates to be kept.
    DropTarget target;
    bool snap;
    Point expected;
};

class DropTest : public ::testing::TestWithParam<DropCase>
{
};

TEST_P(DropTest, LimitsAndSnapsTheNewCorner)
{
    Document doc = designDocument();
    // A known size is needed because a label's limit depends on it: half its width and half its
    // height may hang off the page, here 0.5 and 0.1.
    doc.labels[1].width = 1.0f;
    doc.labels[1].height = 0.2f;
    doc.snapToGrid = GetParam().snap;
    doc.gridSize = 0.125f;
    const ObjectKind kind = GetParam().kind;
    // The last argument is the prompt's width. It matters for placing the field box beside a
    // dropped prompt; the corner checked below is the dropped object's own.
    dropObject(doc, kind, 1, GetParam().topLeft, GetParam().target, 1.0f);
    const Rect rect = objectRect(doc, kind, 1);
    EXPECT_NEAR(rect.left, GetParam().expected.x, kTolerance);
    EXPECT_NEAR(rect.top, GetParam().expected.y, kTolerance);
    EXPECT_TRUE(doc.changed);
}

// Snapping rounds to the nearest multiple of 0.125: 1.06 is 8.48 steps and goes to 8, 2.19 is
// 17.52 and goes to 18. Exact halves go to the even multiple, so 0.5 steps become 0 and 1.5 become
// 2, or 0.25. These halves are exact in binary, so the row does test the tie rule. Prompts and
// boxes stop at 0, while a label dropped at -0.8 stops at -0.5.
INSTANTIATE_TEST_SUITE_P(Objects, DropTest,
                         ::testing::Values(DropCase{"LabelSnapsToTheNearestEighth",
                                                    ObjectKind::Label,
                                                    {1.06f, 2.19f},
                                                    DropTarget::Page,
                                                    true,
                                                    {1.0f, 2.25f}},
                                           DropCase{"HalfwayGoesToTheEvenMultiple",
                                                    ObjectKind::Label,
                                                    {0.0625f, 0.1875f},
                                                    DropTarget::Page,
                                                    true,
                                                    {0.0f, 0.25f}},
                                           DropCase{"SnapOffKeepsTheCorner",
                                                    ObjectKind::Label,
                                                    {1.06f, 2.19f},
                                                    DropTarget::Page,
                                                    false,
                                                    {1.06f, 2.19f}},
                                           DropCase{"PromptStaysOnThePage",
                                                    ObjectKind::Prompt,
                                                    {-0.4f, -1.0f},
                                                    DropTarget::Page,
                                                    false,
                                                    {0.0f, 0.0f}},
                                           DropCase{"BoxStaysOnThePage",
                                                    ObjectKind::Box,
                                                    {-0.4f, 2.0f},
                                                    DropTarget::Page,
                                                    false,
                                                    {0.0f, 2.0f}},
                                           DropCase{"LabelKeepsHalfOfItselfOnThePage",
                                                    ObjectKind::Label,
                                                    {-0.8f, -0.5f},
                                                    DropTarget::Page,
                                                    false,
                                                    {-0.5f, -0.1f}},
                                           DropCase{"LabelPartlyOffThePageWithinTheLimit",
                                                    ObjectKind::Label,
                                                    {-0.3f, -0.05f},
                                                    DropTarget::Page,
                                                    false,
                                                    {-0.3f, -0.05f}},
                                           DropCase{"DroppedOnAnotherObjectNoLimit",
                                                    ObjectKind::Box,
                                                    {-0.4f, -1.0f},
                                                    DropTarget::Object,
                                                    false,
                                                    {-0.4f, -1.0f}}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(DropPromptTest, FieldBoxFollowsThePrompt)
{
    Document doc = designDocument();
    dropObject(doc, ObjectKind::Prompt, 2, {1.3f, 4.1f}, DropTarget::Page, 1.25f);
    EXPECT_FLOAT_EQ(doc.fieldBoxes[2].top, 4.1f);
    // Prompt left, plus prompt width, plus a gap of 0.07 inch.
    EXPECT_NEAR(doc.fieldBoxes[2].left, 1.3f + 1.25f + 0.07f, kTolerance);

    // With snap on the box's left edge is snapped on its own after it was put beside the
    // snapped prompt.
    doc.snapToGrid = true;
    doc.gridSize = 0.25f;
    dropObject(doc, ObjectKind::Prompt, 2, {1.3f, 4.1f}, DropTarget::Page, 1.25f);
    EXPECT_FLOAT_EQ(doc.prompts[2].left, 1.25f);
    EXPECT_FLOAT_EQ(doc.prompts[2].top, 4.0f);
    // The prompt snaps from 1.3 to 1.25, which puts the box at 1.25 + 1.25 + 0.07 = 2.57, and that
    // snaps to 2.5. The gap therefore vanishes here; snapping only the prompt would leave 2.57.
    EXPECT_FLOAT_EQ(doc.fieldBoxes[2].left, 2.5f);
}

// ---- centring and stacking ----

TEST(CenterTest, PromptWithItsBoxAndOtherObjects)
{
    Document doc = designDocument();
    centerObject(doc, ObjectKind::Prompt, 1, 6.5f, 1.0f);
    // The prompt and its 2 inch field box are centred together. The expected 1.73 is 0.02 less
    // than (6.5 - 1.0 - 2.0) / 2 = 1.75, while the box still stands the usual 0.07 past the
    // prompt.
    EXPECT_NEAR(doc.prompts[1].left, 1.73f, kTolerance);
    EXPECT_NEAR(doc.fieldBoxes[1].left, 1.73f + 1.0f + 0.07f, kTolerance);
    EXPECT_FLOAT_EQ(doc.prompts[1].top, 1.0f);
    EXPECT_TRUE(doc.changed);

    centerObject(doc, ObjectKind::Box, 3, 6.5f); // 3 inches wide
    // Without a partner the object's own width decides: (6.5 - 3.0) / 2 = 1.75.
    EXPECT_NEAR(doc.boxes[3].left, 1.75f, kTolerance);
}

struct StackCase
{
    const char *name;
    bool toFrontCommand;
    ObjectKind kind;
    int position;
    // Where the object ends up, or empty when the command is refused.
    std::optional<int> newPosition;
    std::vector<std::string> labelOrder; // label texts 1..3 after
    std::vector<float> boxOrder;         // box widths 1..3 after
};

class StackTest : public ::testing::TestWithParam<StackCase>
{
};

TEST_P(StackTest, MovesWithinTheKind)
{
    Document doc = designDocument();
    const StackCase &c = GetParam();
    const std::optional<int> moved =
        c.toFrontCommand ? toFront(doc, c.kind, c.position) : toBack(doc, c.kind, c.position);
    EXPECT_EQ(moved, c.newPosition);
    // A refused command must not mark the document as changed.
    EXPECT_EQ(doc.changed, c.newPosition.has_value());
    // Both kinds are compared in each case, so a move within the boxes that disturbed the labels,
    // or the reverse, would fail.
    for (std::size_t j = 0; j < 3; ++j) {
        EXPECT_EQ(doc.labels[j + 1].text, c.labelOrder[j]);
        EXPECT_FLOAT_EQ(doc.boxes[j + 1].width, c.boxOrder[j]);
    }
}

const std::vector<std::string> kLabels{"Label 1", "Label 2", "Label 3"};
const std::vector<float> kBoxes{1.0f, 2.0f, 3.0f};

// Front is position 1 and back is the last used position. The objects in between shift by one and
// keep their order: sending box 1 to the back turns widths 1, 2, 3 into 2, 3, 1. Prompts and
// pictures have no stacking commands here, and position 4 exceeds the count of 3.
INSTANTIATE_TEST_SUITE_P(
    Commands, StackTest,
    ::testing::Values(
        StackCase{"BoxOneToBack", false, ObjectKind::Box, 1, 3, kLabels, {2.0f, 3.0f, 1.0f}},
        StackCase{"BoxThreeToFront", true, ObjectKind::Box, 3, 1, kLabels, {3.0f, 1.0f, 2.0f}},
        StackCase{"LabelTwoToFront",
                  true,
                  ObjectKind::Label,
                  2,
                  1,
                  {"Label 2", "Label 1", "Label 3"},
                  kBoxes},
        StackCase{"LabelTwoToBack",
                  false,
                  ObjectKind::Label,
                  2,
                  3,
                  {"Label 1", "Label 3", "Label 2"},
                  kBoxes},
        StackCase{"PromptRefused", true, ObjectKind::Prompt, 1, std::nullopt, kLabels, kBoxes},
        StackCase{"PictureRefused", false, ObjectKind::Picture, 1, std::nullopt, kLabels, kBoxes},
        StackCase{"PositionPastTheCountRefused", false, ObjectKind::Box, 4, std::nullopt, kLabels,
                  kBoxes}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- deleting ----

TEST(DeleteObjectTest, EarlierLabelLeavesBlankLineInTheFreedSlot)
{
    Document doc = designDocument();
    // The result is a position that still holds an object after the deletion. Deleting 1 of 3
    // gives 1, where the next label has moved in; deleting the last, 3 of 3, gives 2.
    EXPECT_EQ(deleteObject(doc, ObjectKind::Label, 1), 1);
    EXPECT_EQ(doc.labelCount, 2);
    EXPECT_EQ(doc.labels[1].text, "Label 2");
    // Label 2 was set up with size 8 + 2, so this shows that the font moved along with the text.
    EXPECT_FLOAT_EQ(doc.labels[1].font.size, 10.0f);
    EXPECT_EQ(doc.labels[2].text, "Label 3");
    EXPECT_EQ(doc.labels[3].text, "Blank Line");
    EXPECT_TRUE(doc.changed);
}

TEST(DeleteObjectTest, LastLabelIsResetToElementZero)
{
    Document doc = designDocument();
    doc.labels[3].left = 4.0f;
    EXPECT_EQ(deleteObject(doc, ObjectKind::Label, 3), 2);
    EXPECT_EQ(doc.labelCount, 2);
    // The freed slot's text depends on which label went: "Blank Label" when the last one is
    // deleted, "Blank Line" when later labels had to move down.
    EXPECT_EQ(doc.labels[3].text, "Blank Label");
    EXPECT_EQ(doc.labels[3].font, doc.labels[0].font);
    EXPECT_FLOAT_EQ(doc.labels[3].left, doc.labels[0].left);
}

TEST(DeleteObjectTest, BoxesMoveDownAndTheFreedFillIsReset)
{
    Document doc = designDocument();
    // Box 3 gets its own fill so that two things can be told apart: the fill must travel to
    // position 2 with the box, and slot 3 must not keep a copy of it.
    doc.boxes[3].fill = 1;
    doc.boxes[3].fillColour = 0x0000FF;
    EXPECT_EQ(deleteObject(doc, ObjectKind::Box, 2), 2);
    EXPECT_EQ(doc.boxCount, 2);
    EXPECT_FLOAT_EQ(doc.boxes[2].width, 3.0f);
    EXPECT_EQ(doc.boxes[2].fill, 1);
    EXPECT_EQ(doc.boxes[3].fill, doc.boxes[0].fill);
    EXPECT_EQ(doc.boxes[3].fillColour, doc.boxes[0].fillColour);
}

TEST(DeleteObjectTest, PicturesMoveDownAndTheFreedSlotLosesItsFile)
{
    Document doc = designDocument();
    addPicture(doc, "/pics/A.BMP", {1.0f, 1.0f}, {});
    addPicture(doc, "/pics/B.BMP", {2.0f, 1.0f}, {});
    EXPECT_EQ(deleteObject(doc, ObjectKind::Picture, 1), 1);
    EXPECT_EQ(doc.pictureCount, 1);
    EXPECT_EQ(doc.pictures[1].fileName, "/pics/B.BMP");
    EXPECT_FLOAT_EQ(doc.pictures[1].width, 2.0f);
    // The count already hides slot 2, but the old file name must not remain in it.
    EXPECT_EQ(doc.pictures[2].fileName, "");
}

TEST(DeleteObjectTest, FreedSlotsTakeTheSettingsOfANewObject)
{
    // The last object's colours and font moved down one place; the slot they leave is a new
    // object's, so the next label or picture added does not bring them back.
    Document doc = designDocument();
    doc.labels[3].textColour = 0x00FF00;
    doc.labels[3].font.size = 24.0f;
    addPicture(doc, "/pics/A.BMP", {1.0f, 1.0f}, {});
    addPicture(doc, "/pics/B.BMP", {2.0f, 1.0f}, {});
    doc.pictures[2].backColour = 0x0000FF;
    // ASSERT rather than EXPECT, because the checks below mean nothing if the deletion did not
    // take place.
    ASSERT_EQ(deleteObject(doc, ObjectKind::Label, 1), 1);
    ASSERT_EQ(deleteObject(doc, ObjectKind::Picture, 1), 1);
    EXPECT_EQ(doc.labels[2].textColour, 0x00FF00);
    EXPECT_EQ(doc.labels[3].textColour, doc.labels[0].textColour);
    EXPECT_EQ(doc.labels[3].font, doc.labels[0].font);
    EXPECT_EQ(doc.labels[3].text, "Blank Line");
    EXPECT_EQ(doc.pictures[1].backColour, 0x0000FF);
    EXPECT_EQ(doc.pictures[2].backColour, doc.pictures[0].backColour);
    // The count is 1 again, so this picture lands in slot 2, the one just freed. Without the reset
    // it would take on the colour of picture B.
    addPicture(doc, "/pics/C.WMF", {}, {});
    EXPECT_EQ(doc.pictures[2].backColour, doc.pictures[0].backColour);
}

TEST(DeleteObjectTest, RefusedForPromptsAndMissingObjects)
{
    Document doc = designDocument();
    const Document before = doc;
    EXPECT_EQ(deleteObject(doc, ObjectKind::Prompt, 1), std::nullopt);
    EXPECT_EQ(deleteObject(doc, ObjectKind::Picture, 1), std::nullopt); // none there
    // 0 is the settings element and 4 is one past the count; neither names an object that can be
    // deleted.
    EXPECT_EQ(deleteObject(doc, ObjectKind::Label, 0), std::nullopt);
    EXPECT_EQ(deleteObject(doc, ObjectKind::Box, 4), std::nullopt);
    EXPECT_EQ(doc, before);
}

// ---- adding ----

TEST(AddLabelTest, CopiesTheCurrentLabelsFontAndColour)
{
    Document doc = designDocument();
    doc.labels[2].textColour = 0x00FF00;
    doc.labels[2].font.bold = true;
    // The second argument is the current label, whose style is copied, and the result is the
    // number of the new one. The text is not copied.
    EXPECT_EQ(addLabel(doc, 2, {0.0f, 3.0f}), 4);
    const Label &label = doc.labels[4];
    EXPECT_EQ(label.text, "Blank Label");
    EXPECT_EQ(label.font, doc.labels[2].font);
    EXPECT_EQ(label.textColour, 0x00FF00);
    // A new label is put 0.03 inch right of and below the given point, so (0, 3) becomes (0.03,
    // 3.03).
    EXPECT_FLOAT_EQ(label.left, 0.03f);
    EXPECT_FLOAT_EQ(label.top, 3.03f);
    EXPECT_EQ(doc.labelCount, 4);
    EXPECT_TRUE(doc.changed);
}

TEST(AddLabelTest, WithoutACurrentLabelElementZeroIsTheModel)
{
    Document doc = designDocument();
    doc.labels[0].font.name = "Courier New";
    // 0 stands for no current label, and the style then comes from element 0.
    EXPECT_EQ(addLabel(doc, 0, {}), 4);
    EXPECT_EQ(doc.labels[4].font.name, "Courier New");
}

TEST(AddObjectLimitTest, AFullPoolRefusesAndChangesNothing)
{
    Document doc = designDocument();
    // Setting the counts directly fills the pools without adding objects. A refused add returns 0,
    // which cannot be mistaken for a new object since numbering starts at 1.
    doc.labelCount = kMaxLabels;
    doc.boxCount = kMaxBoxes;
    doc.pictureCount = kMaxPictures;
    const Document before = doc;
    EXPECT_EQ(addLabel(doc, 1, {}), 0);
    EXPECT_EQ(drawBox(doc, {1, 1, 1, 1}), 0);
    EXPECT_EQ(addPicture(doc, "A.BMP", {1, 1}, {}), 0);
    EXPECT_EQ(doc, before);
}

struct PictureCase
{
    const char *name;
    const char *fileName;
    // The file's own size in inches; zero when it could not be found out.
    Size natural;
    Size expected;
};

class AddPictureTest : public ::testing::TestWithParam<PictureCase>
{
};

TEST_P(AddPictureTest, TakesTheNaturalSizeOrOneInch)
{
    Document doc = designDocument();
    EXPECT_EQ(addPicture(doc, GetParam().fileName, GetParam().natural, {0.5f, 2.0f}), 1);
    const TemplatePicture &p = doc.pictures[1];
    EXPECT_EQ(p.fileName, GetParam().fileName);
    expectRect({p.left, p.top, p.width, p.height},
               {0.53f, 2.03f, GetParam().expected.width, GetParam().expected.height});
    EXPECT_TRUE(doc.changed);
}

// Only the bitmap with a usable size keeps it. The metafile gets 1 by 1 although 3 by 2 is passed
// in, and so does a bitmap of size zero, which would otherwise have no area. Upper and lower case
// extensions both appear.
INSTANTIATE_TEST_SUITE_P(
    Files, AddPictureTest,
    ::testing::Values(PictureCase{"Bitmap", "/p/LOGO.BMP", {2.5f, 0.5f}, {2.5f, 0.5f}},
                      PictureCase{"Metafile", "/p/chart.wmf", {3.0f, 2.0f}, {1.0f, 1.0f}},
                      PictureCase{"UnreadableSize", "/p/X.BMP", {0.0f, 0.0f}, {1.0f, 1.0f}}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- selection rectangle ----

struct SelectCase
{
    const char *name;
    Point press;
    Point release;
    // Whether a selection comes back. It may be present and still hold nothing.
    bool present;
    std::vector<int> prompts;
    std::vector<int> labels;
    std::vector<int> boxes;
};

class SelectTest : public ::testing::TestWithParam<SelectCase>
{
};

TEST_P(SelectTest, HoldsObjectsWithACornerStrictlyInside)
{
    Document doc = designDocument();            // prompts at (0.5, i) sized 1 x 0.2
    doc.boxes[1] = Box{4.0f, 4.0f, 1.0f, 1.0f}; // bottom-right corner 5, 5
    doc.boxes[2] = Box{7.0f, 7.0f, 1.0f, 1.0f}; // far away
    doc.boxes[3] = Box{6.0f, 6.0f, 1.0f, 1.0f}; // top-left corner on the edge 6, 6
    doc.labels[1] = Label{"L", {}, 0, 2.0f, 3.0f, 1.0f, 0.2f};
    // Label 1 covers (2, 3) to (3, 3.2). The other two go to top 9, below the lowest edge of the
    // rectangles, which is 6.
    doc.labels[2].top = doc.labels[3].top = 9.0f;
    addPicture(doc, "A.BMP", {0.5f, 0.5f}, {4.5f, 4.5f}); // fully inside the big rectangles
    const auto selection =
        selectByRectangle(doc, GetParam().press, GetParam().release, kPromptSizes);
    ASSERT_EQ(selection.has_value(), GetParam().present);
    // Rows that expect no selection end here, before the optional is read.
    if (!selection)
        return;
    EXPECT_EQ(selection->prompts, GetParam().prompts);
    EXPECT_EQ(selection->labels, GetParam().labels);
    EXPECT_EQ(selection->boxes, GetParam().boxes);
}

// One corner strictly inside is enough. From (4.9, 4.9) to (6, 6) only box 1's corner (5, 5)
// counts, as box 3's corner lies on the edge. Starting at (5, 5) puts box 1's corner on the edge
// too, so the selection is present but empty. Prompt 1 ends at 1.2, above the 1.5 where the third
// rectangle starts. A release left of the press gives no selection.
INSTANTIATE_TEST_SUITE_P(
    Rectangles, SelectTest,
    ::testing::Values(
        SelectCase{"OnlyTheBottomRightCornerOfABox", {4.9f, 4.9f}, {6.0f, 6.0f}, true, {}, {}, {1}},
        SelectCase{"CornerOnTheEdgeIsNotInside", {5.0f, 5.0f}, {6.0f, 6.0f}, true, {}, {}, {}},
        SelectCase{"PromptsAndLabels", {0.0f, 1.5f}, {3.5f, 3.5f}, true, {2, 3}, {1}, {}},
        SelectCase{
            "DrawnUpAndLeftLeavesNoSelection", {6.0f, 6.0f}, {0.0f, 0.0f}, false, {}, {}, {}},
        SelectCase{
            "DrawnDownAndLeftLeavesNoSelection", {6.0f, 0.0f}, {0.0f, 6.0f}, false, {}, {}, {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SelectFrameTest, StandsAHairOutsideTheRectangle)
{
    const Document doc = designDocument();
    const auto selection = selectByRectangle(doc, {1.0f, 2.0f}, {3.0f, 2.5f}, kPromptSizes);
    ASSERT_TRUE(selection);
    // The drag is 2 by 0.5; the frame keeps its top-left corner and is 0.01 larger each way.
    expectRect(selection->frame, {1.0f, 2.0f, 2.01f, 0.51f});

    Document withBox = doc;
    // The frame can be passed on unchanged to draw a box around the selection, which becomes box 4
    // after the three existing ones.
    EXPECT_EQ(drawBox(withBox, selection->frame), 4);
    expectRect(objectRect(withBox, ObjectKind::Box, 4), selection->frame);
    EXPECT_TRUE(withBox.changed);
}

TEST(GroupMoveTest, MovesEverySelectedObjectByTheSameDistance)
{
    Document doc = designDocument();
    doc.boxes[1] = Box{1.0f, 1.0f, 1.0f, 1.0f};
    Selection selection;
    selection.frame = {0.25f, 0.75f, 3.0f, 3.0f};
    selection.prompts = {1, 2};
    selection.boxes = {1};
    // The point is the frame's new top-left corner, not a distance. The distance is its difference
    // from the old corner, (1.25 - 0.25, 1.0 - 0.75) = (1, 0.25), and is added to each selected
    // object.
    moveGroup(doc, selection, {1.25f, 1.0f}, kPromptSizes);
    EXPECT_FLOAT_EQ(doc.prompts[1].left, 1.5f);
    EXPECT_FLOAT_EQ(doc.prompts[1].top, 1.25f);
    EXPECT_FLOAT_EQ(doc.prompts[2].top, 2.25f);
    EXPECT_FLOAT_EQ(doc.prompts[3].top, 3.0f); // not selected
    // The field box is not selected itself but is put beside its moved prompt, using the prompt's
    // size.
    EXPECT_NEAR(doc.fieldBoxes[2].left, 1.5f + 1.0f + 0.07f, kTolerance);
    EXPECT_FLOAT_EQ(doc.fieldBoxes[2].top, 2.25f);
    EXPECT_FLOAT_EQ(doc.boxes[1].left, 2.0f);
    EXPECT_FLOAT_EQ(doc.boxes[1].top, 1.25f);
    expectRect(selection.frame, {1.25f, 1.0f, 3.0f, 3.0f});
    EXPECT_TRUE(doc.changed);
}

TEST(GroupMoveTest, FrameStaysOnThePageAndObjectsAreSnapped)
{
    Document doc = designDocument();
    doc.snapToGrid = true;
    doc.gridSize = 0.25f;
    Selection selection;
    selection.frame = {0.25f, 0.75f, 3.0f, 3.0f};
    selection.prompts = {1};
    moveGroup(doc, selection, {-2.0f, 0.9f}, kPromptSizes);
    // Moved by (-0.25, 0.15) to (0.25, 1.15), then snapped.
    EXPECT_FLOAT_EQ(doc.prompts[1].left, 0.25f);
    EXPECT_FLOAT_EQ(doc.prompts[1].top, 1.25f);
    // The frame is limited to the page before the distance is worked out, which keeps the group
    // together. It is not snapped: its top stays at 0.9 although the prompt went to 1.25.
    EXPECT_FLOAT_EQ(selection.frame.left, 0.0f);
    EXPECT_FLOAT_EQ(selection.frame.top, 0.9f);
}

// ---- keyboard moves and the status line ----

struct NudgeCase
{
    const char *name;
    bool snap;
    // Shift held: asks for the small step and leaves out the snapping, even with the grid on.
    bool fine;
    ObjectKind kind;
    Point by; // in steps
    Point expected;
};

class NudgeTest : public ::testing::TestWithParam<NudgeCase>
{
};

TEST_P(NudgeTest, MovesByTheStepAndStaysOnThePage)
{
    const NudgeCase &c = GetParam();
    Document doc = designDocument();
    doc.snapToGrid = c.snap;
    doc.gridSize = 0.125f;
    doc.labels[1].left = 1.03f; // off the grid
    doc.labels[1].top = 0.02f;
    doc.labels[1].width = 1.0f;
    doc.labels[1].height = 0.2f;
    doc.boxes[1].left = 0.0f;
    doc.boxes[1].top = 1.0f;
    // The step is the grid size, 0.125, with snap on and fine off; otherwise it is 0.01. The same
    // fine flag must go to nudgeObject, which also uses it to decide about snapping.
    const float step = nudgeStep(doc, c.fine);
    const int index = 1;
    nudgeObject(doc, c.kind, index, {c.by.x * step, c.by.y * step}, c.fine, 1.0f);
    const Rect rect = objectRect(doc, c.kind, index);
    EXPECT_NEAR(rect.left, c.expected.x, kTolerance);
    EXPECT_NEAR(rect.top, c.expected.y, kTolerance);
    EXPECT_TRUE(doc.changed);
    if (c.kind == ObjectKind::Prompt) {
        // 1.07 is the prompt width of 1.0 plus the 0.07 gap. As with a drop, a grid move snaps the
        // field box separately from the prompt.
        EXPECT_NEAR(doc.fieldBoxes[1].left,
                    doc.snapToGrid && !c.fine ? snapToGrid(rect.left + 1.07f, 0.125f)
                                              : rect.left + 1.07f,
                    kTolerance);
        EXPECT_EQ(doc.fieldBoxes[1].top, rect.top);
    }
}

// A grid move snaps both coordinates, even the one not moved: 1.03 + 0.125 = 1.155 goes to 1.125,
// and the top goes from 0.02 to 0. Twenty small steps up would put the label at -0.18, but half
// its height is the limit, so it stops at -0.1. The box is already at the left edge and stays
// there.
INSTANTIATE_TEST_SUITE_P(
    Cases, NudgeTest,
    ::testing::Values(
        NudgeCase{"GridStepLandsOnTheGrid", true, false, ObjectKind::Label, {1, 0}, {1.125f, 0.0f}},
        NudgeCase{"ShiftMovesAHundredth", true, true, ObjectKind::Label, {1, 0}, {1.04f, 0.02f}},
        NudgeCase{
            "SnapOffMovesAHundredth", false, false, ObjectKind::Label, {0, 1}, {1.03f, 0.03f}},
        NudgeCase{
            "LabelKeepsHalfOnThePage", false, false, ObjectKind::Label, {0, -20}, {1.03f, -0.1f}},
        NudgeCase{"BoxStopsAtTheLeftEdge", true, false, ObjectKind::Box, {-1, 0}, {0.0f, 1.0f}},
        NudgeCase{
            "PromptTakesItsFieldBox", false, false, ObjectKind::Prompt, {1, 1}, {0.51f, 1.01f}}),
    [](const auto &info) { return std::string(info.param.name); });

// Values have two decimals and an inch mark, and the parts are separated by three spaces. Number 0
// means there is none to show, so the selection's text has only its name in front.
TEST(ObjectStatusTest, KindPlaceAndSizeInInches)
{
    EXPECT_EQ(objectStatus("Box", 2, {0.5f, 1.2f, 2.0f, 1.0f}),
              "Box 2   Left 0.50\"   Top 1.20\"   Width 2.00\"   Height 1.00\"");
    EXPECT_EQ(objectStatus("Selection", 0, {0.25f, 0.0f, 1.0f, 0.5f}),
              "Selection   Left 0.25\"   Top 0.00\"   Width 1.00\"   Height 0.50\"");
}

} // namespace
} // namespace dorvane
