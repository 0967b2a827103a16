/*
 * Drives the Field Description dialog and field deletion as plain calls on a Document, with no
 * window. openFieldDescription copies a field into a FieldDescription, chooseFieldType and direct
 * edits alter that copy, and okayFieldDescription checks it and writes it back. When a question is
 * due the call returns Ask without making the change, and the caller repeats it with the answers
 * gathered so far; deleteField works the same way. The tables cover name rules, limits per type,
 * and the questions and erased values of a type change. The single tests cover cancelling, refused
 * formulas, tab order and the shifting of fields after a deletion.
 */
#include "fields/FieldDefinition.h"
#include "MessageAssert.h"
#include "fields/AddField.h"

#include <gtest/gtest.h>

using namespace dorvane;
using dorvane::testing::isMessage;

namespace {

// Adds fields until there are n. A new document already has one, so asking for fewer still gives
// one.
Document documentWithFields(int n)
{
    Document doc = newDocument();
    while (fieldCount(doc) < n)
        addField(doc, 1);
    return doc;
}

// Presses Okay and answers at most one question. A second question would come back as Ask and fail
// the caller's isDone check. The dialog goes in by reference because a refused or cancelled Okay
// resets parts of it.
Outcome okayAnswering(Document &doc, FieldDescription &dialog, MessageAnswer answer)
{
    Outcome outcome = okayFieldDescription(doc, dialog);
    if (outcome.status == Outcome::Status::Ask)
        outcome = okayFieldDescription(doc, dialog, {answer});
    return outcome;
}

// For a refused name the stored text isn't looked at; the test then expects the field to keep
// "Field1".
struct NameCase
{
    const char *name;
    std::string typed;
    const char *message; ///< "" when accepted
    const char *stored;
};

class FieldName : public ::testing::TestWithParam<NameCase>
{
};

TEST_P(FieldName, FollowsTheNameRules)
{
    Document doc = documentWithFields(2);
    // Gives the Duplicate case a name to collide with, and DifferentCase one that differs only in
    // its first letter.
    field(doc, 2).name = "Other";
    FieldDescription dialog = openFieldDescription(doc, 1);
    dialog.name = GetParam().typed;
    const Outcome outcome = okayFieldDescription(doc, dialog);
    // An empty message marks a name that must be accepted, so it chooses which half of the test
    // runs.
    if (*GetParam().message == '\0') {
        ASSERT_TRUE(outcome.isDone());
        EXPECT_EQ(field(doc, 1).name, GetParam().stored);
    } else {
        ASSERT_EQ(outcome.status, Outcome::Status::Refused);
        EXPECT_TRUE(isMessage(outcome.messages.front(), GetParam().message));
        EXPECT_EQ(field(doc, 1).name, "Field1");
        EXPECT_EQ(dialog.name, "Field1") << "a refused name is reset";
    }
}

constexpr const char *kLength =
    "Invalid Name.  Name Must Be Between 1 And 20 Characters In Length.";
constexpr const char *kCharacters =
    "Invalid Name.  You Can Only Use Upper And Lower Case Alphebetic Characters, Numbers And "
    "The Underscore For Your Field Name.";

// Trailing spaces go before the checks: "Qty  " is stored as "Qty", and three spaces become an
// empty name that fails on length. A leading space stays and is refused as a character. Names are
// compared with regard to case, so "other" may stand beside "Other", and a field's own name is no
// duplicate.
INSTANTIATE_TEST_SUITE_P(
    Rules, FieldName,
    ::testing::Values(NameCase{"TwentyCharacters", std::string(20, 'a'), "",
                               "aaaaaaaaaaaaaaaaaaaa"},
                      NameCase{"TwentyOneCharacters", std::string(21, 'a'), kLength, ""},
                      NameCase{"Empty", "", kLength, ""}, NameCase{"AllSpaces", "   ", kLength, ""},
                      NameCase{"LeadingSpace", " Qty", kCharacters, ""},
                      NameCase{"TrailingSpaces", "Qty  ", "", "Qty"},
                      NameCase{"Hyphen", "Unit-Price", kCharacters, ""},
                      NameCase{"Underscore", "Unit_Price2", "", "Unit_Price2"},
                      NameCase{"Duplicate", "Other", "That Field Name Already Exists!", ""},
                      NameCase{"DifferentCase", "other", "", "other"},
                      NameCase{"OwnName", "Field1", "", "Field1"}),
    [](const auto &info) { return std::string(info.param.name); });

// The capacity is the largest number of fields of the type that a document may hold.
struct PoolCase
{
    const char *name;
    FieldType type;
    int capacity;
    const char *message;
};

class PoolLimit : public ::testing::TestWithParam<PoolCase>
{
};

TEST_P(PoolLimit, RefusesOneMoreButNotTheFieldItself)
{
    const auto &row = GetParam();
    // One field more than the limit, so that the last one is left over as a Character field; for
    // Numeric that makes 16 fields, 15 of them Numeric.
    Document doc = documentWithFields(row.capacity + 1);
    // Sets the types directly on the fields, without the dialog, to fill the limit quickly.
    for (int i = 1; i <= row.capacity; ++i)
        field(doc, i).type = row.type;
    FieldDescription extra = openFieldDescription(doc, row.capacity + 1);
    // The limit is enforced as soon as the type is chosen, not at Okay, and the dialog keeps the
    // type it had. An empty result means the choice was accepted.
    const auto refusal = chooseFieldType(doc, extra, row.type);
    EXPECT_TRUE(isMessage(refusal, row.message));
    EXPECT_EQ(extra.type, FieldType::Character);

    // A field that already has the type must not count against itself, or no field could be edited
    // once the limit is reached.
    FieldDescription own = openFieldDescription(doc, 1);
    EXPECT_FALSE(chooseFieldType(doc, own, row.type));
    EXPECT_TRUE(okayFieldDescription(doc, own).isDone());
}

// List and DataList give the same message because it speaks of both types together; each case
// fills the document with one type alone.
INSTANTIATE_TEST_SUITE_P(
    Pools, PoolLimit,
    ::testing::Values(
        PoolCase{"Numeric", FieldType::Numeric, 15,
                 "Only 15 Numeric Fields are allowed in Dorvane."},
        PoolCase{"List", FieldType::List, 10,
                 "Only 10 List and Data List Fields are allowed in Dorvane."},
        PoolCase{"DataList", FieldType::DataList, 10,
                 "Only 10 List and Data List Fields are allowed in Dorvane."},
        PoolCase{"Note", FieldType::Note, 3, "Only 3 Note Fields are allowed in Dorvane."},
        PoolCase{"Picture", FieldType::Picture, 1, "Only 1 Picture Field is allowed in Dorvane."}),
    [](const auto &info) { return std::string(info.param.name); });

// What leaving each type for Character must ask, what deleting such a field must ask, and whether
// the current record's value is lost.
struct ChangeTypeCase
{
    const char *name;
    FieldType oldType;
    const char *typeChange; ///< "" when no question
    const char *deletion;
    bool clearsValue;
};

class ChangeTypeMatrix : public ::testing::TestWithParam<ChangeTypeCase>
{
};

TEST_P(ChangeTypeMatrix, AsksAndErasesByTheOldType)
{
    const auto &row = GetParam();
    const auto changing =
        changeTypeQuestion(row.oldType, FieldType::Character, ChangeTypeMode::TypeChange);
    const auto deleting = changeTypeQuestion(row.oldType, row.oldType, ChangeTypeMode::Deletion);
    // A type with no question for a change has none for deletion either, so one empty text covers
    // both.
    if (*row.typeChange == '\0') {
        EXPECT_FALSE(changing);
        EXPECT_FALSE(deleting);
    } else {
        ASSERT_TRUE(changing && deleting);
        EXPECT_TRUE(isMessage(changing, row.typeChange, MessageIcon::Question));
        EXPECT_EQ(changing->title, "Field Description");
        EXPECT_EQ(changing->buttons, MessageButtons::OkCancel);
        // Button 2 of an OK and Cancel pair is Cancel, so pressing Enter without reading erases
        // nothing.
        EXPECT_EQ(changing->defaultButton, 2);
        EXPECT_TRUE(isMessage(deleting, row.deletion, MessageIcon::Question));
        EXPECT_EQ(deleting->title, "Delete Field");
    }
    // Choosing the type the field already has is no change and must never ask, even for types that
    // hold lists or notes.
    EXPECT_FALSE(changeTypeQuestion(row.oldType, row.oldType, ChangeTypeMode::TypeChange));

    Document doc = documentWithFields(2);
    field(doc, 1).type = row.oldType;
    field(doc, 1).formula = row.oldType == FieldType::Formula ? "1" : "";
    // Every type gets choices here, even those that don't use them, to show that the change to
    // Character empties them in any case.
    field(doc, 1).choices = {"a"};
    setValue(doc, 1, 1, "kept?");
    // A second record shows how far the erasing goes: only the current record's value may be lost,
    // so record 1 is made current again and record 2 must keep its text.
    newRecord(doc);
    setValue(doc, 2, 1, "other record");
    doc.currentRecord = 1;
    FieldDescription dialog = openFieldDescription(doc, 1);
    ASSERT_FALSE(chooseFieldType(doc, dialog, FieldType::Character));
    // The Ok may answer different questions. Numeric and Picture have none of their own in this
    // table, but losing the value "kept?" brings up the one tested by ChangedValues.
    ASSERT_TRUE(okayAnswering(doc, dialog, MessageAnswer::Ok).isDone());
    EXPECT_EQ(value(doc, 1, 1), row.clearsValue ? "" : "kept?");
    EXPECT_EQ(value(doc, 2, 1), "other record");
    EXPECT_TRUE(field(doc, 1).formula.empty());
    EXPECT_TRUE(field(doc, 1).choices.empty());
}

// Numeric and Picture lose the value without a question of their own type. Formula is the reverse:
// it asks because the formula is lost, yet the stored value stays.
INSTANTIATE_TEST_SUITE_P(
    OldTypes, ChangeTypeMatrix,
    ::testing::Values(
        ChangeTypeCase{"Date", FieldType::Date, "", "", false},
        ChangeTypeCase{"Numeric", FieldType::Numeric, "", "", true},
        ChangeTypeCase{"List", FieldType::List,
                       "Changing a LIST FIELD will erase all LIST DATA.  Are you sure you want to "
                       "change this field type?",
                       "Deleting a LIST FIELD will erase all LIST DATA.  Are you sure you want to "
                       "delete this field?",
                       true},
        ChangeTypeCase{"Note", FieldType::Note,
                       "Changing a NOTE FIELD will erase all NOTE DATA.  Are you sure you want to "
                       "change this field type?",
                       "Deleting a NOTE FIELD will erase all NOTE DATA.  Are you sure you want to "
                       "delete this field?",
                       true},
        ChangeTypeCase{"Picture", FieldType::Picture, "", "", true},
        ChangeTypeCase{
            "Formula", FieldType::Formula,
            "Changing a FORMULA FIELD will erase it.  Are you sure you want to change this field "
            "type?",
            "Deleting a FORMULA FIELD will erase it.  Are you sure you want to delete this field?",
            false},
        ChangeTypeCase{"DataList", FieldType::DataList,
                       "Changing a DATA LIST FIELD will erase all LIST DATA.  Are you sure you "
                       "want to change this field type?",
                       "Deleting a DATA LIST FIELD will erase all LIST DATA.  Are you sure you "
                       "want to delete this field?",
                       true}),
    [](const auto &info) { return std::string(info.param.name); });

// A type change that erases a stored value the old type's own question does not speak of
// asks first, naming the field and how many records' values change; Numeric to Character
// used to clear "$12.50" without a word.
struct ChangedValuesCase
{
    const char *name;
    FieldType oldType;
    FieldType newType;
    const char *current;  ///< the current record's value
    const char *question; ///< "" when none is asked
    const char *afterOk;  ///< the current record's value once the change is made
};

class ChangedValues : public ::testing::TestWithParam<ChangedValuesCase>
{
};

TEST_P(ChangedValues, AskBeforeTheValueIsErased)
{
    const ChangedValuesCase &c = GetParam();
    Document doc = documentWithFields(2);
    field(doc, 1).name = "Price";
    field(doc, 1).type = c.oldType;
    setValue(doc, 1, 1, c.current);
    newRecord(doc);
    // This value would be lost too if the change reached every record. The count of 1 expected
    // below shows that only the current record is counted.
    setValue(doc, 2, 1, "$3.00");
    doc.currentRecord = 1;
    const Document before = doc;

    const auto asked = changedValuesQuestion(doc, 1, c.newType);
    EXPECT_EQ(valuesChangedByType(doc, 1, c.newType), *c.question ? 1 : 0);
    if (*c.question == '\0') {
        EXPECT_FALSE(asked);
    } else {
        EXPECT_TRUE(isMessage(asked, c.question, MessageIcon::Question));
        // The title differs from the "Field Description" of the questions that depend on the old
        // type alone.
        EXPECT_EQ(asked->title, "Dorvane");
        EXPECT_EQ(asked->buttons, MessageButtons::OkCancel);
        EXPECT_EQ(asked->defaultButton, 2);

        FieldDescription cancelled = openFieldDescription(doc, 1);
        ASSERT_FALSE(chooseFieldType(doc, cancelled, c.newType));
        // Asking must leave the dialog's new type in place, because the next call passes the same
        // dialog again with the answer.
        const Outcome first = okayFieldDescription(doc, cancelled);
        ASSERT_EQ(first.status, Outcome::Status::Ask);
        EXPECT_TRUE(isMessage(first.messages.back(), c.question, MessageIcon::Question));
        EXPECT_EQ(okayFieldDescription(doc, cancelled, {MessageAnswer::Cancel}).status,
                  Outcome::Status::Cancelled);
        // Cancel puts the old type back in the dialog and leaves the document exactly as it was.
        EXPECT_EQ(cancelled.type, c.oldType);
        EXPECT_EQ(doc, before);
    }

    // Opens a fresh dialog, since the cancelled one has gone back to the old type.
    FieldDescription dialog = openFieldDescription(doc, 1);
    ASSERT_FALSE(chooseFieldType(doc, dialog, c.newType));
    ASSERT_TRUE(okayAnswering(doc, dialog, MessageAnswer::Ok).isDone());
    EXPECT_EQ(field(doc, 1).type, c.newType);
    EXPECT_EQ(value(doc, 1, 1), c.afterOk);
    EXPECT_EQ(value(doc, 2, 1), "$3.00");
}

// An empty value can't be lost, so EmptyNumericAsksNothing changes type quietly. "1e400" is beyond
// the range of a double, but going from Character to Numeric keeps the text as typed, so there is
// nothing to ask.
INSTANTIATE_TEST_SUITE_P(
    Types, ChangedValues,
    ::testing::Values(
        ChangedValuesCase{"NumericToCharacter", FieldType::Numeric, FieldType::Character, "$12.50",
                          "Changing the type of the field Price to Character will erase its "
                          "value in 1 record.  Are you sure you want to change this field type?",
                          ""},
        ChangedValuesCase{"NumericToDate", FieldType::Numeric, FieldType::Date, "$12.50",
                          "Changing the type of the field Price to Date will erase its value in 1 "
                          "record.  Are you sure you want to change this field type?",
                          ""},
        ChangedValuesCase{"PictureToCharacter", FieldType::Picture, FieldType::Character,
                          "c:\\pics\\a.bmp",
                          "Changing the type of the field Price to Character will erase its "
                          "value in 1 record.  Are you sure you want to change this field type?",
                          ""},
        ChangedValuesCase{"EmptyNumericAsksNothing", FieldType::Numeric, FieldType::Character, "",
                          "", ""},
        ChangedValuesCase{"CharacterToNumericKeepsTheText", FieldType::Character,
                          FieldType::Numeric, "1e400", "", "1e400"},
        ChangedValuesCase{"DateToCharacterKeepsTheText", FieldType::Date, FieldType::Character,
                          "Sep 15 1995", "", "Sep 15 1995"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(FieldDescription, CancelledTypeChangeSelectsTheOldTypeAndKeepsTheFormula)
{
    Document doc = documentWithFields(2);
    field(doc, 2).type = FieldType::Formula;
    field(doc, 2).formula = "<<Field1>> + 1";
    FieldDescription dialog = openFieldDescription(doc, 2);
    // The dialog shows the formula with a space at its end, while the field stores it without one,
    // as the last check confirms.
    EXPECT_EQ(dialog.formula, "<<Field1>> + 1 ");
    // The list offers only the other field: a formula field doesn't list itself.
    EXPECT_EQ(dialog.fieldList, (std::vector<std::string>{"<<Field1>>"}));
    chooseFieldType(doc, dialog, FieldType::Character);
    EXPECT_EQ(okayAnswering(doc, dialog, MessageAnswer::Cancel).status, Outcome::Status::Cancelled);
    EXPECT_EQ(dialog.type, FieldType::Formula);
    // Going back to Formula must bring its editor back as well, or the dialog would show a formula
    // that can't be edited.
    EXPECT_TRUE(dialog.formulaEditorEnabled);
    EXPECT_EQ(field(doc, 2).formula, "<<Field1>> + 1");
}

TEST(FieldDescription, RefusedFormulaLeavesTheFieldAsItWas)
{
    Document doc = documentWithFields(2);
    field(doc, 2).type = FieldType::Numeric;
    setValue(doc, 1, 2, "5");
    FieldDescription dialog = openFieldDescription(doc, 2);
    chooseFieldType(doc, dialog, FieldType::Formula);
    dialog.formula = "<<Nope>> + 1";
    // The formula has to be checked before anything is written. Otherwise the field would already
    // have become a Formula field, or lost its "5", when the unknown name is found.
    const Outcome outcome = okayFieldDescription(doc, dialog);
    ASSERT_EQ(outcome.status, Outcome::Status::Refused);
    EXPECT_TRUE(isMessage(outcome.messages.back(), "~<<Nope>>~ Is An Invalid Field For Formula!"));
    EXPECT_EQ(field(doc, 2).type, FieldType::Numeric);
    EXPECT_EQ(value(doc, 1, 2), "5");
}

// Choosing types works on the dialog alone, so dropping the dialog without Okay is all that
// cancelling takes.
TEST(FieldDescription, CancelWithoutOkayChangesNothing)
{
    Document doc = documentWithFields(2);
    const Document before = doc;
    FieldDescription dialog = openFieldDescription(doc, 1);
    chooseFieldType(doc, dialog, FieldType::Numeric);
    chooseFieldType(doc, dialog, FieldType::Formula);
    EXPECT_EQ(doc, before);
}

TEST(FieldDescription, TypeDefaultsAndTabExchange)
{
    Document doc = documentWithFields(3);
    FieldDescription dialog = openFieldDescription(doc, 3);
    EXPECT_EQ(dialog.tabText, " 3");
    chooseFieldType(doc, dialog, FieldType::Numeric);
    // Choosing Numeric fills in format 1 and 2 digits without further input.
    EXPECT_EQ(std::pair(dialog.format, dialog.digits), std::pair(1, 2));
    spinTabOrder(doc, dialog, +1);
    EXPECT_EQ(dialog.tabText, " 3") << "not above N";
    // Three steps down from 3 give 2, then 1, then 1 again: the number stops at 1 just as it stops
    // at the field count above.
    spinTabOrder(doc, dialog, -1);
    spinTabOrder(doc, dialog, -1);
    spinTabOrder(doc, dialog, -1);
    EXPECT_EQ(dialog.tabText, " 1");
    ASSERT_TRUE(okayFieldDescription(doc, dialog).isDone());
    EXPECT_EQ(field(doc, 3).tabOrder, 1);
    // The two fields swap numbers: field 3 takes 1, and field 1, which had it, gets 3. Moving the
    // others along would have given field 1 the number 2.
    EXPECT_EQ(field(doc, 1).tabOrder, 3);
    EXPECT_EQ(fieldBoxText(field(doc, 3)), "Field3: Numeric");
}

TEST(DeleteField, AsksBothQuestionsAndMovesTheFollowingFieldsDown)
{
    Document doc = documentWithFields(3);
    field(doc, 2).type = FieldType::List;
    field(doc, 2).choices = {"x"};
    field(doc, 3).type = FieldType::List;
    field(doc, 3).choices = {"y"};
    field(doc, 3).name = "Third";
    doc.prompts[3].text = "Third prompt";
    // The tab numbers are now 3, 2, 1 for fields 1 to 3, so deleting field 2 leaves a gap in the
    // middle that has to close.
    field(doc, 1).tabOrder = 3;
    field(doc, 3).tabOrder = 1;
    // Entry 0 stands apart from the data records, but it has a value per field too and must lose
    // the one of the deleted field.
    doc.records.set(0, joinRecord({"q1", "q2", "q3"}));
    setValue(doc, 1, 3, "y");
    int current = 2;

    Outcome outcome = deleteField(doc, 2, current);
    ASSERT_EQ(outcome.status, Outcome::Status::Ask);
    EXPECT_TRUE(isMessage(outcome.messages.back(),
                          "Delete This Field From The Database?  Are you sure?",
                          MessageIcon::Question));
    // The answers are passed in the order of the questions, and each call starts again with the
    // first one. A List field brings a second question about its data.
    outcome = deleteField(doc, 2, current, {MessageAnswer::Ok});
    ASSERT_EQ(outcome.status, Outcome::Status::Ask);
    EXPECT_EQ(outcome.messages.back().title, "Delete Field");
    EXPECT_EQ(deleteField(doc, 2, current, {MessageAnswer::Ok, MessageAnswer::Cancel}).status,
              Outcome::Status::Cancelled);
    // Cancelling the second question must undo the consent given to the first.
    EXPECT_EQ(fieldCount(doc), 3);

    ASSERT_TRUE(deleteField(doc, 2, current, {MessageAnswer::Ok, MessageAnswer::Ok}).isDone());
    EXPECT_EQ(fieldCount(doc), 2);
    // The number stays at 2, which is now the field that was third. The deletion changes this
    // variable through a reference.
    EXPECT_EQ(current, 2);
    EXPECT_EQ(field(doc, 2).name, "Third");
    EXPECT_EQ(field(doc, 2).choices, (std::vector<std::string>{"y"}));
    EXPECT_EQ(doc.prompts[2].text, "Third prompt");
    // The place past the last field goes back to the default text, so a field added later doesn't
    // inherit the old prompt.
    EXPECT_EQ(doc.prompts[3].text, "Blank Prompt");
    EXPECT_EQ(doc.records[0], joinRecord({"q1", "q3"}));
    EXPECT_EQ(value(doc, 1, 2), "y");
    // Field 1 drops from 3 to 2 to close the gap, while the field with number 1 keeps it.
    EXPECT_EQ(field(doc, 1).tabOrder, 2) << "tab numbers stay 1..N";
    EXPECT_EQ(field(doc, 2).tabOrder, 1);
    EXPECT_EQ(invariantViolation(doc), "");
}

TEST(DeleteField, OnlyFieldBeepsAndLastFieldMakesThePreviousCurrent)
{
    Document single = newDocument();
    int current = 1;
    // A document must keep at least one field, so even an Ok given in advance brings only a beep.
    EXPECT_EQ(deleteField(single, 1, current, {MessageAnswer::Ok}).status, Outcome::Status::Beep);

    Document doc = documentWithFields(2);
    current = 2;
    // One Ok is enough, as a Character field has no data question of its own.
    ASSERT_TRUE(deleteField(doc, 2, current, {MessageAnswer::Ok}).isDone());
    // No field has moved up into place 2, so the one before becomes current.
    EXPECT_EQ(current, 1);
}

} // namespace
