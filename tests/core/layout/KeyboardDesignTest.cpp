/*
 * Checks how key presses act on the objects of a design page: stepping from one to the next,
 * resizing one, and gathering several into a selection. Each test builds its own page with
 * keyDocument(), so a change made in one never reaches another. Objects are addressed by kind and
 * by a number that starts at 1. The expected rectangles follow from the positions set in
 * keyDocument(), so moving an object there changes the numbers wanted further down.
 */
#include "layout/KeyboardDesign.h"

#include <gtest/gtest.h>

#include <string>

namespace dorvane {
namespace {

// Two fields, one label, two boxes and a picture.
Document keyDocument()
{
    Document doc = newDocument();
    doc.fields.resize(2);
    // Prompts and field boxes are indexed by field number from 1, but doc.fields from 0. The
    // number doubles as the top position, so prompt 2 and its box both start 2.0 down.
    for (int i = 1; i <= 2; ++i) {
        doc.fields[std::size_t(i - 1)].name = "Field" + std::to_string(i);
        doc.prompts[std::size_t(i)].left = 0.5f;
        doc.prompts[std::size_t(i)].top = float(i);
        doc.fieldBoxes[std::size_t(i)] = FieldBox{};
        doc.fieldBoxes[std::size_t(i)].left = 1.5f;
        doc.fieldBoxes[std::size_t(i)].top = float(i);
        doc.fieldBoxes[std::size_t(i)].width = 2.0f;
        doc.fieldBoxes[std::size_t(i)].height = 0.25f;
    }
    doc.labelCount = 1;
    doc.labels[1] = Label{"Label", {}, kBlack, 4.0f, 0.5f, 1.0f, 0.2f};
    doc.boxCount = 2;
    // Lies nearer the corner than the 0.05 margin of a selection frame, which the second half of
    // the frame test relies on.
    doc.boxes[1] = Box{0.02f, 0.02f, 1.0f, 0.5f, 0, kWhite};
    doc.boxes[2] = Box{3.0f, 3.0f, 1.0f, 1.0f, 0, kWhite};
    doc.pictureCount = 1;
    doc.pictures[1].left = 5.0f;
    doc.pictures[1].width = 1.0f;
    doc.pictures[1].height = 1.0f;
    return doc;
}

// The prompts are equal in size, and narrow and low enough that the field box decides the right
// and bottom edges of a frame.
const std::vector<Size> PromptSizes = {{0.8f, 0.2f}, {0.8f, 0.2f}};

TEST(TabThroughThePage, GoesThroughEveryKindInTurnAndRoundAgain)
{
    const Document doc = keyDocument();
    // Starts with the object after the starting one and ends with the starting one itself, so the
    // last step is the wrap from the picture to prompt 1.
    const std::vector<PageObject> expected = {{ObjectKind::Prompt, 2},  {ObjectKind::Label, 1},
                                              {ObjectKind::Box, 1},     {ObjectKind::Box, 2},
                                              {ObjectKind::Picture, 1}, {ObjectKind::Prompt, 1}};
    PageObject at{ObjectKind::Prompt, 1};
    for (const PageObject &next : expected) {
        at = nextPageObject(doc, at, false);
        EXPECT_EQ(at, next);
    }
    // The forward walk ended on the last entry, so the way back skips it and begins at the
    // picture.
    for (auto it = expected.rbegin() + 1; it != expected.rend(); ++it) {
        at = nextPageObject(doc, at, true);
        EXPECT_EQ(at, *it);
    }
    EXPECT_EQ(at, (PageObject{ObjectKind::Prompt, 2}));
    at = nextPageObject(doc, at, true);
    EXPECT_EQ(at, (PageObject{ObjectKind::Prompt, 1}));
    EXPECT_EQ(nextPageObject(doc, at, true), (PageObject{ObjectKind::Picture, 1}));
}

TEST(TabThroughThePage, AnObjectThePageDoesNotHoldStartsAtAnEnd)
{
    const Document doc = keyDocument();
    // Label 7 is past the single label and box 0 is below the first number; forward then begins at
    // the first prompt, backward at the last picture.
    EXPECT_EQ(nextPageObject(doc, {ObjectKind::Label, 7}, false),
              (PageObject{ObjectKind::Prompt, 1}));
    EXPECT_EQ(nextPageObject(doc, {ObjectKind::Box, 0}, true),
              (PageObject{ObjectKind::Picture, 1}));
}

struct KeyResizeCase
{
    const char *name;
    ObjectKind kind;
    int index;
    // Added to the width and height; a negative part shrinks.
    Size by;
    bool resized;
    Rect after; ///< the object's rectangle, or the field box's for a prompt
};

class KeyResize : public ::testing::TestWithParam<KeyResizeCase>
{
};

TEST_P(KeyResize, ChangesTheSizeOfWhatHasOne)
{
    Document doc = keyDocument();
    const KeyResizeCase &c = GetParam();
    EXPECT_EQ(resizeObjectByKey(doc, c.kind, c.index, c.by), c.resized);
    // A refused resize must leave the document unmarked as well as return false.
    EXPECT_EQ(doc.changed, c.resized);
    const Rect after = c.kind == ObjectKind::Prompt ? fieldBoxRect(doc, c.index)
                                                    : objectRect(doc, c.kind, c.index);
    EXPECT_NEAR(after.left, c.after.left, 1e-5f);
    EXPECT_NEAR(after.top, c.after.top, 1e-5f);
    EXPECT_NEAR(after.width, c.after.width, 1e-5f);
    EXPECT_NEAR(after.height, c.after.height, 1e-5f);
}

// Taking 5 off box 1 would give -4 by -4.5, so both sides stop at 0.01 and it still counts as a
// change. A prompt passes the width on to its field box, 2 + 0.25 = 2.25, but refuses a change of
// height alone. Box 5 is past the two boxes, so nothing is resized.
INSTANTIATE_TEST_SUITE_P(
    Objects, KeyResize,
    ::testing::Values(
        KeyResizeCase{"boxwider", ObjectKind::Box, 2, {0.125f, 0}, true, {3, 3, 1.125f, 1}},
        KeyResizeCase{"boxshorter", ObjectKind::Box, 2, {0, -0.01f}, true, {3, 3, 1, 0.99f}},
        KeyResizeCase{"boxneverbelowahundredth",
                      ObjectKind::Box,
                      1,
                      {-5, -5},
                      true,
                      {0.02f, 0.02f, 0.01f, 0.01f}},
        KeyResizeCase{"picturetaller", ObjectKind::Picture, 1, {0, 0.5f}, true, {5, 0, 1, 1.5f}},
        KeyResizeCase{"promptwidensitsfieldbox",
                      ObjectKind::Prompt,
                      1,
                      {0.25f, 0},
                      true,
                      {1.5f, 1, 2.25f, 0.25f}},
        KeyResizeCase{"promptheightfollowsitsfont",
                      ObjectKind::Prompt,
                      1,
                      {0, 0.25f},
                      false,
                      {1.5f, 1, 2, 0.25f}},
        KeyResizeCase{
            "labelfollowsitstext", ObjectKind::Label, 1, {0.25f, 0}, false, {0.5f, 4, 1, 0.2f}},
        KeyResizeCase{"noobject", ObjectKind::Box, 5, {0.25f, 0}, false, {0, 0, 1, 1}}),
    [](const ::testing::TestParamInfo<KeyResizeCase> &info) { return info.param.name; });

TEST(KeySelection, FramesTheObjectsWithAMarginThePageAllows)
{
    const Document doc = keyDocument();
    const std::optional<Selection> one =
        extendSelection(doc, std::nullopt, {ObjectKind::Prompt, 2}, PromptSizes);
    ASSERT_TRUE(one);
    EXPECT_EQ(one->prompts, std::vector<int>{2});
    // The prompt from 0.5 and its field box to 3.5, both from 2 to 2.25 down.
    EXPECT_NEAR(one->frame.left, 0.45f, 1e-5f);
    // The margin is 0.05 on each side: 2 - 0.05 = 1.95 above and 2.25 + 0.05 = 2.3 below.
    EXPECT_NEAR(one->frame.top, 1.95f, 1e-5f);
    EXPECT_NEAR(one->frame.right(), 3.55f, 1e-5f);
    EXPECT_NEAR(one->frame.bottom(), 2.3f, 1e-5f);

    const std::optional<Selection> two =
        extendSelection(doc, one, {ObjectKind::Box, 1}, PromptSizes);
    ASSERT_TRUE(two);
    EXPECT_EQ(two->prompts, std::vector<int>{2});
    EXPECT_EQ(two->boxes, std::vector<int>{1});
    // The box at 0.02 leaves no room for the margin above and left of it.
    EXPECT_NEAR(two->frame.left, 0.0f, 1e-5f);
    // 0.02 - 0.05 would be -0.03, so the edge stops at 0. The right edge stays at 3.55 because box
    // 1 ends at 1.02.
    EXPECT_NEAR(two->frame.top, 0.0f, 1e-5f);
    EXPECT_NEAR(two->frame.right(), 3.55f, 1e-5f);

    // An object already selected is not taken twice.
    EXPECT_EQ(extendSelection(doc, two, {ObjectKind::Box, 1}, PromptSizes), two);
}

TEST(KeySelection, PicturesAndMissingObjectsAreNeverSelected)
{
    const Document doc = keyDocument();
    // Picture 1 exists but its kind cannot be selected, while label 2 is past the only label; both
    // give an empty result.
    EXPECT_FALSE(extendSelection(doc, std::nullopt, {ObjectKind::Picture, 1}, PromptSizes));
    EXPECT_FALSE(extendSelection(doc, std::nullopt, {ObjectKind::Label, 2}, PromptSizes));
}

} // namespace
} // namespace dorvane
