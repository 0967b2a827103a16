/*
 * Drives DesignHistory over a small sample document and checks that undo and redo bring back
 * document states together with the changed flag. A change is put together by hand in a fixed
 * order: templateState before, the edit, templateState after, then record. A parameterized test
 * runs this cycle for a range of layout commands and hands over the removed record column when a
 * field is deleted. Plain tests cover the stack itself: depth and limit, merging by key, the saved
 * place, and changes that alter only values or nothing.
 */
#include "layout/DesignHistory.h"

#include "fields/AddField.h"
#include "fields/FieldDefinition.h"
#include "layout/FontsAndColours.h"
#include "layout/Layout.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace dorvane {
namespace {

// Three fields with values in two records, two labels, two boxes and a picture.
Document designDocument()
{
    Document doc = newDocument();
    doc.fields.resize(3);
    for (int i = 1; i <= 3; ++i) {
        // The fields vector counts from 0, while prompts, field boxes and the field argument of
        // setValue count from 1.
        FieldDef &def = doc.fields[std::size_t(i - 1)];
        def.name = "Field" + std::to_string(i);
        def.tabOrder = i;
        doc.prompts[std::size_t(i)].top = float(i);
        doc.prompts[std::size_t(i)].left = 0.5f;
        doc.fieldBoxes[std::size_t(i)].width = 2.0f;
    }
    doc.records = {emptyRecord(3), emptyRecord(3), emptyRecord(3)};
    // Each value names its place, for example "r2f3" for record 2 and field 3, so a column put
    // back at the wrong position shows in the comparison.
    for (int r = 0; r <= 2; ++r)
        for (int i = 1; i <= 3; ++i)
            setValue(doc, r, i, "r" + std::to_string(r) + "f" + std::to_string(i));
    for (int j = 1; j <= 2; ++j) {
        doc.labels[std::size_t(j)].text = "Label " + std::to_string(j);
        doc.boxes[std::size_t(j)].width = float(j);
    }
    doc.labelCount = 2;
    doc.boxCount = 2;
    addPicture(doc, "/pics/A.WMF", {}, {});
    // Cleared last, after the building calls, so that a set flag later on can only come from the
    // change under test.
    doc.changed = false;
    return doc;
}

DesignSelection promptOne()
{
    return DesignSelection{ObjectKind::Prompt, 1, 0, 0, 0};
}

struct ChangeCase
{
    const char *name;
    // Has to set doc.changed, which the test asserts. The cases that write to members directly
    // therefore set it themselves.
    std::function<void(Document &)> change;
    // The defaults suit changes that neither add nor remove a record column.
    DesignChange::Column column = DesignChange::Column::None;
    int removedField = 0;
};

class DesignHistoryTest : public ::testing::TestWithParam<ChangeCase>
{
};

// Every design change recorded, undone and done again: undo gives back the document as it
// was, records included, redo the changed one, and the changed flag follows the saved place.
TEST_P(DesignHistoryTest, UndoAndRedoGiveBackEachState)
{
    const ChangeCase &c = GetParam();
    Document doc = designDocument();
    const Document original = doc;
    DesignHistory history;
    // The argument agrees with doc.changed: false makes the present state count as saved, which is
    // why undoing to it clears the flag.
    history.clear(false);

    DesignChange change;
    change.name = c.name;
    change.before = templateState(doc);
    change.column = c.column;
    change.field = c.removedField;
    // The column has to be read before the change runs, because deleting the field takes its
    // values out of the records.
    if (c.column == DesignChange::Column::Removed)
        change.removed = fieldColumn(doc, c.removedField);
    c.change(doc);
    ASSERT_TRUE(doc.changed);
    change.after = templateState(doc);
    const Document changed = doc;
    // If the change altered nothing, an undo that does nothing would pass the checks below.
    ASSERT_NE(changed, original);
    history.record(change);
    ASSERT_TRUE(history.canUndo());
    EXPECT_EQ(history.undoName(), c.name);

    ASSERT_TRUE(history.undo(doc));
    EXPECT_EQ(doc, original);
    EXPECT_FALSE(doc.changed);
    EXPECT_FALSE(history.canUndo());
    EXPECT_EQ(history.redoName(), c.name);

    ASSERT_TRUE(history.redo(doc));
    EXPECT_EQ(doc, changed);
    EXPECT_TRUE(doc.changed);
    EXPECT_FALSE(history.canRedo());
    EXPECT_EQ(invariantViolation(doc), "");
}

// Every case starts from its own designDocument, so the indices refer to its three fields, two
// labels, two boxes and one picture.
INSTANTIATE_TEST_SUITE_P(
    EachCommand, DesignHistoryTest,
    ::testing::Values(
        ChangeCase{"MoveLabel",
                   [](Document &d) {
                       dropObject(d, ObjectKind::Label, 1, {2.0f, 3.0f}, DropTarget::Page);
                   }},
        ChangeCase{"MovePromptWithSnap",
                   [](Document &d) {
                       // The grid setting changes together with the prompt, so one undo has to put
                       // back both.
                       d.snapToGrid = true;
                       dropObject(d, ObjectKind::Prompt, 2, {1.06f, 2.19f}, DropTarget::Page, 1.0f);
                   }},
        ChangeCase{"ResizeBox",
                   [](Document &d) {
                       setObjectRect(d, ObjectKind::Box, 1, {0.5f, 0.5f, 3.0f, 2.0f});
                   }},
        ChangeCase{"ResizeField", [](Document &d) { setFieldBoxWidth(d, 3, 0.75f); }},
        ChangeCase{"MoveGroup",
                   [](Document &d) {
                       Selection selection{{0.0f, 0.0f, 4.0f, 4.0f}, {1, 2}, {1}, {2}};
                       moveGroup(d, selection, {1.0f, 1.0f}, std::vector<Size>(3, {1.0f, 0.2f}));
                   }},
        ChangeCase{"AddLabel",
                   [](Document &d) {
                       addLabel(d, 1, {0.0f, 1.0f});
                   }},
        ChangeCase{"AddPicture",
                   [](Document &d) {
                       addPicture(d, "/pics/B.BMP", {2.0f, 1.0f}, {});
                   }},
        ChangeCase{"DrawBox",
                   [](Document &d) {
                       drawBox(d, {1.0f, 1.0f, 2.0f, 2.0f});
                   }},
        ChangeCase{"DeleteLabel", [](Document &d) { deleteObject(d, ObjectKind::Label, 1); }},
        ChangeCase{"DeletePicture", [](Document &d) { deleteObject(d, ObjectKind::Picture, 1); }},
        ChangeCase{"Center", [](Document &d) { centerObject(d, ObjectKind::Box, 2, 6.5f); }},
        ChangeCase{"ToBack", [](Document &d) { toBack(d, ObjectKind::Box, 1); }},
        ChangeCase{"Typing",
                   [](Document &d) {
                       d.prompts[2].text = "Name";
                       d.changed = true;
                   }},
        ChangeCase{"Bold",
                   [](Document &d) { toggleTextAttribute(d, promptOne(), TextAttribute::Bold); }},
        ChangeCase{"Colour",
                   [](Document &d) {
                       applySwatch(d, ColourTarget::FieldBack, promptOne(), 4, kLightGrey);
                   }},
        ChangeCase{
            "PageColour",
            [](Document &d) { applySwatch(d, ColourTarget::Page, promptOne(), 9, kLightGrey); }},
        ChangeCase{"GridSize",
                   [](Document &d) {
                       d.gridSize = 0.25f;
                       d.snapToGrid = true;
                       d.changed = true;
                   }},
        ChangeCase{"AddField", [](Document &d) { addField(d, 1); }, DesignChange::Column::Added},
        ChangeCase{"DeleteField",
                   [](Document &d) {
                       // The field number given after the lambda must match the one deleted here,
                       // since the test saves that column before the call.
                       int current = 2;
                       deleteField(d, 2, current, {MessageAnswer::Ok});
                   },
                   DesignChange::Column::Removed, 2},
        ChangeCase{"DeleteLastField",
                   [](Document &d) {
                       // Field 3 is the last column, so undo has to put the values at the end of
                       // each record instead of between two others.
                       int current = 3;
                       deleteField(d, 3, current, {MessageAnswer::Ok});
                   },
                   DesignChange::Column::Removed, 3}),
    [](const auto &info) { return std::string(info.param.name); });

// Edits the document at once and returns the matching change, which the caller has to record
// before the next edit. Changes made without a key stay separate steps.
DesignChange moveLabelTo(Document &doc, float left, std::string key = "")
{
    DesignChange change;
    change.name = "Move Label";
    change.mergeKey = std::move(key);
    change.before = templateState(doc);
    doc.labels[1].left = left;
    doc.changed = true;
    change.after = templateState(doc);
    return change;
}

TEST(DesignHistory, ManyLevelsAndANewChangeDropsTheRedo)
{
    Document doc = designDocument();
    DesignHistory history;
    history.clear(false);
    for (int k = 1; k <= 5; ++k)
        history.record(moveLabelTo(doc, float(k)));
    EXPECT_EQ(history.undoDepth(), 5u);
    // Four undos lead back through 4, 3, 2 and 1, leaving one change to undo and four to redo.
    for (int k = 4; k >= 1; --k) {
        ASSERT_TRUE(history.undo(doc));
        EXPECT_EQ(doc.labels[1].left, float(k));
    }
    // Recorded at position 1, so this change replaces the four redo steps, and its own undo leads
    // back to 1.
    history.record(moveLabelTo(doc, 9.0f));
    EXPECT_FALSE(history.canRedo());
    ASSERT_TRUE(history.undo(doc));
    EXPECT_EQ(doc.labels[1].left, 1.0f);
    EXPECT_TRUE(history.undo(doc));
    // The stack now holds nothing to undo, which undo reports by returning false. The document is
    // back at the state that clear(false) marked as saved.
    EXPECT_FALSE(history.undo(doc));
    EXPECT_FALSE(doc.changed);
}

TEST(DesignHistory, ChangedFlagFollowsTheSavedPlace)
{
    Document doc = designDocument();
    DesignHistory history;
    history.clear(false);
    history.record(moveLabelTo(doc, 1.0f));
    history.record(moveLabelTo(doc, 2.0f));
    // markSaved moves only the saved place in the history; it is not given the document, so the
    // flag is cleared separately.
    history.markSaved();
    doc.changed = false;
    ASSERT_TRUE(history.undo(doc));
    EXPECT_TRUE(doc.changed);
    ASSERT_TRUE(history.redo(doc));
    EXPECT_FALSE(doc.changed) << "back at the saved state";
    // Undoing past a save keeps the changes: the stack is not cleared by saving.
    ASSERT_TRUE(history.undo(doc));
    ASSERT_TRUE(history.undo(doc));
    // The starting state counted as saved after clear(false), but markSaved moved that place two
    // changes on.
    EXPECT_TRUE(doc.changed);
    // A new change where the saved state could be redone leaves no place that counts as saved.
    history.record(moveLabelTo(doc, 7.0f));
    // Undo leads to the starting state again. The saved state was on the redo side that the new
    // change dropped, so no undo or redo can clear the flag any more.
    ASSERT_TRUE(history.undo(doc));
    EXPECT_TRUE(doc.changed);
}

TEST(DesignHistory, UnsavedChangesBeforeTheStackStayUnsaved)
{
    Document doc = designDocument();
    doc.changed = true; // typed records in data mode, not saved
    DesignHistory history;
    // With true the bottom of the stack is itself an unsaved state, so undoing everything must not
    // clear the flag.
    history.clear(true);
    history.record(moveLabelTo(doc, 1.0f));
    ASSERT_TRUE(history.undo(doc));
    EXPECT_TRUE(doc.changed);
}

TEST(DesignHistory, TypingInOneTextIsOneChange)
{
    Document doc = designDocument();
    const float start = doc.labels[1].left;
    DesignHistory history;
    history.clear(false);
    history.record(moveLabelTo(doc, 1.0f, "label 1"));
    history.record(moveLabelTo(doc, 2.0f, "label 1"));
    history.record(moveLabelTo(doc, 3.0f, "label 1"));
    // Three changes with one key became a single step that keeps the first one's before state, so
    // its undo leads to start and not to 2.
    EXPECT_EQ(history.undoDepth(), 1u);
    history.record(moveLabelTo(doc, 4.0f, "label 2"));
    EXPECT_EQ(history.undoDepth(), 2u);
    ASSERT_TRUE(history.undo(doc));
    ASSERT_TRUE(history.undo(doc));
    EXPECT_EQ(doc.labels[1].left, start);
    // After an undo the next typing starts a change of its own.
    ASSERT_TRUE(history.redo(doc));
    // The change on top has the same key "label 1", but the undo and redo in between end the
    // merging. A merge would give a depth of 1, since the "label 2" step is dropped from the redo
    // side.
    history.record(moveLabelTo(doc, 5.0f, "label 1"));
    EXPECT_EQ(history.undoDepth(), 2u);
}

TEST(DesignHistory, OldestChangesGoBeyondTheLimit)
{
    Document doc = designDocument();
    DesignHistory history;
    history.clear(false);
    for (std::size_t k = 1; k <= DesignHistory::kMaxChanges + 2; ++k)
        history.record(moveLabelTo(doc, float(k)));
    EXPECT_EQ(history.undoDepth(), DesignHistory::kMaxChanges);
    while (history.undo(doc)) {
    }
    // The two oldest changes were dropped, so the lowest one left moved the label from 2 to 3, and
    // its undo stops at 2.
    EXPECT_EQ(doc.labels[1].left, 2.0f);
    EXPECT_TRUE(doc.changed) << "the saved state is no longer on the stack";
}

// Undo of a change that erased a value puts the value back; Redo erases it again.
TEST(DesignHistory, ValuesAlteredByAChangeComeBackWithUndo)
{
    Document doc = newDocument();
    setValue(doc, 1, 1, "$12.50");
    doc.changed = false;
    const Document saved = doc;
    DesignHistory history;
    history.clear(false);
    // Copied before the edit, because columnEdits needs the old values to compare with the
    // document.
    const std::vector<std::string> column = fieldColumn(doc, 1);
    DesignChange change;
    change.name = "Field Settings";
    change.before = templateState(doc);
    field(doc, 1).type = FieldType::Character;
    setValue(doc, 1, 1, "");
    doc.changed = true;
    change.after = templateState(doc);
    change.field = 1;
    // Must run after setValue, as it lists the records whose value now differs from the old
    // column. The field type travels in before and after, the erased value only in these edits.
    change.edits = columnEdits(column, doc, 1);
    ASSERT_EQ(change.edits, (std::vector<ValueEdit>{{1, "$12.50", ""}}));
    const Document changed = doc;
    history.record(change);

    ASSERT_TRUE(history.undo(doc));
    EXPECT_EQ(doc, saved);
    ASSERT_TRUE(history.redo(doc));
    EXPECT_EQ(doc, changed);

    // A change of nothing but values is a change too.
    DesignChange valuesOnly;
    // Equal before and after states leave the edits as the only reason to record. The value "x" is
    // never put into the document; only the depth is checked.
    valuesOnly.before = valuesOnly.after = templateState(doc);
    valuesOnly.field = 1;
    valuesOnly.edits = {{1, "", "x"}};
    history.record(valuesOnly);
    EXPECT_EQ(history.undoDepth(), 2u);
}

TEST(DesignHistory, ChangeThatChangesNothingIsNotRecorded)
{
    Document doc = designDocument();
    DesignHistory history;
    history.clear(false);
    DesignChange nothing;
    nothing.before = templateState(doc);
    // With equal states, no edits and no column change, record has to ignore the call, or undo
    // would offer a step without effect.
    nothing.after = nothing.before;
    history.record(nothing);
    EXPECT_FALSE(history.canUndo());
}

} // namespace
} // namespace dorvane
