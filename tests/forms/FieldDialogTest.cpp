/*
 * Drives the field description dialog through its real controls and compares what is shown, which
 * messages appear and what reaches the document. Before each test, init() builds the same document
 * with the fields Qty, Price and the formula field Total, so the field numbers 1 to 3 mean the
 * same throughout. A test opens a dialog on one of them, works controls found by object name and
 * usually ends with Okay or Cancel. Messages go to the scripted platform, which records them and
 * gives the queued answers, so no message box waits for a user.
 */
#include "FieldDialog.h"
#include "ScriptedPlatform.h"
#include "TestMessageFilter.h"

#include "fields/AddField.h"

#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>
#include <QToolButton>

#include <memory>

using namespace dorvane;

// Both enumerations are columns of the type change table, and QFETCH needs them known as
// metatypes.
Q_DECLARE_METATYPE(dorvane::FieldType)
Q_DECLARE_METATYPE(dorvane::MessageAnswer)

class FieldDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void controlsExistWithTheirNames();
    void tabOrderArrowsAreNamed();
    void opensWithTheStoredDefinition();
    void refusedNameShowsItsMessageAndStaysOpen_data();
    void refusedNameShowsItsMessageAndStaysOpen();
    void acceptedNameIsStoredTrimmedAndCloses();
    void typeChangeQuestion_data();
    void typeChangeQuestion();
    void fullPoolSelectsCharacter();
    void formulaEditorInsertsAtTheCaret();
    void fieldListInsertsTheReference();
    void refusedFormulaKeepsTheDialogOpen();
    void tabOrderSpinsWithinTheFields();
    void cancelChangesNothing();
    void newTypeIsStoredWithItsDefaults();

private:
    std::unique_ptr<FieldDialog> openDialog(int field);
    template<typename T>
    T *control(FieldDialog &dialog, const char *name);
    QStringList messageTexts() const;
    // Closing a dialog hides it, so visibility tells whether Okay was refused.
    static bool stillOpen(FieldDialog &dialog) { return dialog.isVisible(); }

    testing::ScriptedPlatform m_platform;
    Document m_doc;
};

// Runs before each data row as well, so a row never sees names, types or messages left by the one
// before.
void FieldDialogTest::init()
{
    m_platform = testing::ScriptedPlatform();
    m_doc = newDocument();
    // Counts up to three fields whatever number a new document starts with. The new fields are
    // Character fields until a test or the lines below change them.
    while (fieldCount(m_doc) < 3)
        addField(m_doc, 1);
    field(m_doc, 1).name = "Qty";
    field(m_doc, 2).name = "Price";
    // Taken after the last addField(), because adding fields could move them in memory and leave
    // the reference dangling.
    FieldDef &total = field(m_doc, 3);
    total.name = "Total";
    total.type = FieldType::Formula;
    total.format = 1;
    total.formula = "<<Qty>> x <<Price>>";
    // Building the document may have marked it as changed. From here on the flag tells only what
    // the dialog did.
    m_doc.changed = false;
}

std::unique_ptr<FieldDialog> FieldDialogTest::openDialog(int field)
{
    // The parameter hides the function field() in this body. The dialog is shown without being run
    // modally, so the test goes on and can work the controls directly.
    auto dialog = std::make_unique<FieldDialog>(m_doc, field, m_platform);
    dialog->show();
    return dialog;
}

template<typename T>
T *FieldDialogTest::control(FieldDialog &dialog, const char *name)
{
    // Matches the class as well as the name, so a control of another class also counts as missing.
    T *found = dialog.findChild<T *>(QString::fromLatin1(name));
    // QVERIFY returns without a value and does not fit a function that has to return a pointer.
    // qFatal ends the whole test program instead, so callers may use the result unchecked.
    if (!found)
        qFatal("control %s is missing", name);
    return found;
}

QStringList FieldDialogTest::messageTexts() const
{
    QStringList texts;
    for (const std::string &text : m_platform.messageTexts())
        texts << QString::fromStdString(text);
    return texts;
}

void FieldDialogTest::tabOrderArrowsAreNamed()
{
    auto dialog = openDialog(1);
    const auto name = [&dialog, this](const char *arrow) {
        return QAccessible::queryAccessibleInterface(control<QToolButton>(*dialog, arrow))
            ->text(QAccessible::Name);
    };
    QCOMPARE(name("SpinUp"), QStringLiteral("Tab Order up"));
    QCOMPARE(name("SpinDown"), QStringLiteral("Tab Order down"));
}

void FieldDialogTest::controlsExistWithTheirNames()
{
    auto dialog = openDialog(1);
    QCOMPARE(dialog->windowTitle(), "Field Description");
    QCOMPARE(control<QPushButton>(*dialog, "ComOkay")->text(), "&Okay");
    QCOMPARE(control<QPushButton>(*dialog, "ComCancel")->text(), "&Cancel");
    // The options and captions are paired by position, so an entry added to one list needs its
    // partner at the same place in the other.
    const QStringList options{"OptionChar", "OptionNum", "OptionList",    "OptionDate",
                              "OptionNote", "OptionPic", "OptionFormula", "OptionDataList"};
    const QStringList captions{"Character Field", "Numeric Field",  "List Field",
                               "Date Field",      "Note Field",     "Pic/Sound Field",
                               "Formula Field",   "Data List Field"};
    for (qsizetype k = 0; k < options.size(); ++k)
        QCOMPARE(control<QRadioButton>(*dialog, qPrintable(options[k]))->text(), captions[k]);
    const QList<QPair<const char *, QString>> tokens{
        {"ComIf", "If"},      {"ComDisplay", "Display"}, {"ComAnd", "And"},
        {"ComOr", "Or"},      {"Comadd", "+"},           {"ComMinus", "-"},
        {"ComTimes", "x"},    {"ComDivide", "/"},        {"ComEquals", "="},
        {"ComLessthan", "<"}, {"Comgreaterthan", ">"},   {"ComClear", "Clear"}};
    for (const auto &[name, caption] : tokens)
        QCOMPARE(control<QPushButton>(*dialog, name)->text(), caption);
    // The results are not used: control() stops the program when one is missing, so the calls
    // themselves are the check.
    control<QLineEdit>(*dialog, "TextFieldName");
    control<QLineEdit>(*dialog, "LabelFieldLength");
    control<QWidget>(*dialog, "Spin1");
    control<QPlainTextEdit>(*dialog, "TextFormula");
    control<QComboBox>(*dialog, "Combo1");
}

void FieldDialogTest::opensWithTheStoredDefinition()
{
    // Spaces around the stored name are removed for display.
    field(m_doc, 2).name = "  Price ";
    auto plain = openDialog(2);
    QCOMPARE(control<QLineEdit>(*plain, "TextFieldName")->text(), "Price");
    // A tab order of one digit is shown with a space in front, and the later tests compare it in
    // that form.
    QCOMPARE(control<QLineEdit>(*plain, "LabelFieldLength")->text(), " 2");
    QVERIFY(control<QRadioButton>(*plain, "OptionChar")->isChecked());
    QVERIFY(!control<QPlainTextEdit>(*plain, "TextFormula")->isEnabled());
    QVERIFY(!control<QPushButton>(*plain, "ComIf")->isEnabled());
    QVERIFY(!control<QComboBox>(*plain, "Combo1")->isEnabled());

    auto formula = openDialog(3);
    QVERIFY(control<QRadioButton>(*formula, "OptionFormula")->isChecked());
    // The editor shows the stored formula with one space added, which the document does not have.
    QCOMPARE(control<QPlainTextEdit>(*formula, "TextFormula")->toPlainText(),
             "<<Qty>> x <<Price>> ");
    auto *fields = control<QComboBox>(*formula, "Combo1");
    QVERIFY(fields->isEnabled());
    // Total, the field being described, is not offered as a part of its own formula.
    QCOMPARE(fields->count(), 2);
    QCOMPARE(fields->itemText(0), "<<Qty>>");
    QCOMPARE(fields->itemText(1), "<<Price>>");
    QCOMPARE(fields->currentIndex(), 0);
    QVERIFY(control<QPushButton>(*formula, "ComDisplay")->isEnabled());
}

void FieldDialogTest::refusedNameShowsItsMessageAndStaysOpen_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    const QString length = "Invalid Name.  Name Must Be Between 1 And 20 Characters In Length.";
    const QString characters = "Invalid Name.  You Can Only Use Upper And Lower Case Alphebetic "
                               "Characters, Numbers And The Underscore For Your Field Name.";
    QTest::newRow("empty") << "" << length;
    // Three spaces bring the length message and not the one about characters, because spaces at
    // the end do not count and nothing is left of the name.
    QTest::newRow("spaces") << "   " << length;
    // The first length beyond the limit of 20.
    QTest::newRow("twentyone") << QString(21, 'a') << length;
    // A space in front is not removed from a typed name, so it is refused as a character that is
    // not allowed.
    QTest::newRow("leadingspace") << " Amount" << characters;
    QTest::newRow("hyphen") << "Unit-Price" << characters;
    QTest::newRow("taken") << "Price"
                           << "That Field Name Already Exists!";
}

void FieldDialogTest::refusedNameShowsItsMessageAndStaysOpen()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    auto dialog = openDialog(1);
    auto *name = control<QLineEdit>(*dialog, "TextFieldName");
    name->selectAll();
    QTest::keyClicks(name, typed);
    // Typing an empty string sends no keys and would leave the selected old name in the box, so it
    // is deleted explicitly.
    if (typed.isEmpty())
        QTest::keyClick(name, Qt::Key_Delete);
    control<QPushButton>(*dialog, "ComOkay")->click();

    QCOMPARE(messageTexts(), QStringList{message});
    QCOMPARE(m_platform.messages().front().title, std::string("Dorvane"));
    QVERIFY(stillOpen(*dialog));
    // After the refusal the box shows the stored name again, not the text that was typed.
    QCOMPARE(name->text(), "Qty");
    QCOMPARE(field(m_doc, 1).name, std::string("Qty"));
    QVERIFY(!m_doc.changed);
}

void FieldDialogTest::acceptedNameIsStoredTrimmedAndCloses()
{
    auto dialog = openDialog(1);
    auto *name = control<QLineEdit>(*dialog, "TextFieldName");
    name->selectAll();
    // Of the 13 typed characters the two spaces at the end are dropped, and the 11 of Quantity_20
    // are stored.
    QTest::keyClicks(name, "Quantity_20  ");
    control<QPushButton>(*dialog, "ComOkay")->click();

    QVERIFY(messageTexts().isEmpty());
    QVERIFY(!stillOpen(*dialog));
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(field(m_doc, 1).name, std::string("Quantity_20"));
    QCOMPARE(fieldBoxText(field(m_doc, 1)), std::string("Quantity_20: Character"));
    QVERIFY(m_doc.changed);
}

void FieldDialogTest::typeChangeQuestion_data()
{
    QTest::addColumn<FieldType>("oldType");
    // Names the option that must be selected again when the question is cancelled.
    QTest::addColumn<QString>("oldOption");
    QTest::addColumn<MessageAnswer>("answer");
    QTest::addColumn<QString>("question");
    const QString formula = "Changing a FORMULA FIELD will erase it.  Are you sure you want to "
                            "change this field type?";
    const QString dataList = "Changing a DATA LIST FIELD will erase all LIST DATA.  Are you sure "
                             "you want to change this field type?";
    QTest::newRow("formula-cancel")
        << FieldType::Formula << "OptionFormula" << MessageAnswer::Cancel << formula;
    QTest::newRow("formula-ok") << FieldType::Formula << "OptionFormula" << MessageAnswer::Ok
                                << formula;
    QTest::newRow("datalist-cancel")
        << FieldType::DataList << "OptionDataList" << MessageAnswer::Cancel << dataList;
}

void FieldDialogTest::typeChangeQuestion()
{
    QFETCH(FieldType, oldType);
    QFETCH(QString, oldOption);
    QFETCH(MessageAnswer, answer);
    QFETCH(QString, question);
    // Refers into the document, so the comparisons after the click read what is stored there and
    // not a copy from before.
    FieldDef &def = field(m_doc, 3);
    def.type = oldType;
    if (oldType != FieldType::Formula)
        def.formula.clear();
    // Gives the data list some content, so that a cancelled change can be shown to leave it alone.
    setValue(m_doc, m_doc.currentRecord, 3, oldType == FieldType::DataList ? "Call\xf1" : "");
    auto dialog = openDialog(3);
    control<QRadioButton>(*dialog, "OptionChar")->click();
    // Choosing another type asks nothing yet. The question comes only with Okay.
    QVERIFY(control<QRadioButton>(*dialog, "OptionChar")->isChecked());
    // The question is put and answered within the click on Okay, so the answer has to be waiting
    // before it.
    m_platform.queueAnswer(answer);
    control<QPushButton>(*dialog, "ComOkay")->click();

    QCOMPARE(messageTexts(), QStringList{question});
    const Message &asked = m_platform.messages().front();
    QCOMPARE(asked.icon, MessageIcon::Question);
    QCOMPARE(asked.buttons, MessageButtons::OkCancel);
    QCOMPARE(asked.defaultButton, 2);
    QCOMPARE(asked.title, std::string("Field Description"));
    // Agreeing stores the new type, erases the formula and closes the dialog.
    if (answer == MessageAnswer::Ok) {
        QVERIFY(!stillOpen(*dialog));
        QCOMPARE(def.type, FieldType::Character);
        QCOMPARE(def.formula, std::string());
        return;
    }
    // Cancelling the question keeps the dialog open, goes back to the old option and leaves the
    // field and its data as they were.
    QVERIFY(stillOpen(*dialog));
    QVERIFY(control<QRadioButton>(*dialog, qPrintable(oldOption))->isChecked());
    QCOMPARE(def.type, oldType);
    QCOMPARE(std::string(value(m_doc, m_doc.currentRecord, 3)),
             std::string(oldType == FieldType::DataList ? "Call\xf1" : ""));
    // The formula editor follows the option that was restored: enabled again for a formula field,
    // disabled for a data list.
    QCOMPARE(control<QPlainTextEdit>(*dialog, "TextFormula")->isEnabled(),
             oldType == FieldType::Formula);
    if (oldType == FieldType::Formula)
        QCOMPARE(def.formula, std::string("<<Qty>> x <<Price>>"));
}

void FieldDialogTest::fullPoolSelectsCharacter()
{
    // Takes the one place for a picture field, so that field 1 finds none free.
    field(m_doc, 2).type = FieldType::Picture;
    auto dialog = openDialog(1);
    control<QRadioButton>(*dialog, "OptionPic")->click();

    // Unlike the type change question, this message comes at the click on the option, and the
    // choice falls back to Character at once.
    QCOMPARE(messageTexts(), QStringList{"Only 1 Picture Field is allowed in Dorvane."});
    QVERIFY(control<QRadioButton>(*dialog, "OptionChar")->isChecked());
    QCOMPARE(dialog->description().type, FieldType::Character);

    // The field itself is not counted: the picture field may keep its type.
    m_platform.clearRecord();
    auto own = openDialog(2);
    control<QRadioButton>(*own, "OptionPic")->click();
    QVERIFY(messageTexts().isEmpty());
    QVERIFY(control<QRadioButton>(*own, "OptionPic")->isChecked());
}

void FieldDialogTest::formulaEditorInsertsAtTheCaret()
{
    auto dialog = openDialog(3);
    auto *formula = control<QPlainTextEdit>(*dialog, "TextFormula");
    formula->setPlainText("<<Qty>> 5");
    QTextCursor cursor = formula->textCursor();
    cursor.setPosition(8);
    cursor.setPosition(9, QTextCursor::KeepAnchor); // a selection is not replaced
    formula->setTextCursor(cursor);
    cursor.setPosition(8);
    formula->setTextCursor(cursor);
    // The caret is at 8, just before the 5. The button inserts the sign and a space, two
    // characters, and leaves the caret at 10, where the next token will go.
    control<QPushButton>(*dialog, "Comadd")->click();
    QCOMPARE(formula->toPlainText(), "<<Qty>> + 5");
    QCOMPARE(formula->textCursor().position(), 10);

    control<QPushButton>(*dialog, "ComTimes")->click();
    QCOMPARE(formula->toPlainText(), "<<Qty>> + x 5");

    // textCursor() gives a copy, so moving it has no effect on the editor until setTextCursor()
    // hands it back.
    cursor = formula->textCursor();
    cursor.setPosition(0);
    formula->setTextCursor(cursor);
    // At the very start the word and its space take three characters, which puts the caret at 3.
    control<QPushButton>(*dialog, "ComIf")->click();
    QCOMPARE(formula->toPlainText(), "If <<Qty>> + x 5");
    QCOMPARE(formula->textCursor().position(), 3);

    control<QPushButton>(*dialog, "ComClear")->click();
    QCOMPARE(formula->toPlainText(), QString());
    // The description follows the editor directly, without waiting for Okay.
    QCOMPARE(dialog->description().formula, std::string());
}

void FieldDialogTest::fieldListInsertsTheReference()
{
    auto dialog = openDialog(3);
    auto *formula = control<QPlainTextEdit>(*dialog, "TextFormula");
    formula->setPlainText("If  = 1 Display 2");
    QTextCursor cursor = formula->textCursor();
    // Position 3 lies between the two spaces after If. The reference brings a space of its own,
    // which is why two spaces follow it in the result.
    cursor.setPosition(3);
    formula->setTextCursor(cursor);
    auto *fields = control<QComboBox>(*dialog, "Combo1");
    fields->setCurrentIndex(1);
    // Setting the index from code does not emit activated(), which Qt keeps for a choice made by
    // the user, so the test sends it itself.
    emit fields->activated(1);
    QCOMPARE(formula->toPlainText(), "If <<Price>>  = 1 Display 2");
    QCOMPARE(dialog->description().formula, std::string("If <<Price>>  = 1 Display 2"));
}

void FieldDialogTest::refusedFormulaKeepsTheDialogOpen()
{
    auto dialog = openDialog(3);
    auto *formula = control<QPlainTextEdit>(*dialog, "TextFormula");
    // The first line is valid and the second is not, so the message shows that lines after the
    // first are checked too.
    formula->setPlainText("If <<Qty>> = 1 Display 5\nIf <<Nope>> = 1 Display 5");
    control<QPushButton>(*dialog, "ComOkay")->click();

    QCOMPARE(messageTexts(), QStringList{"~<<Nope>>~ Is Not A Valid Field Name!"});
    QVERIFY(stillOpen(*dialog));
    // A refused formula stays in the editor to be corrected, unlike a refused name, and the stored
    // formula is untouched.
    QCOMPARE(formula->toPlainText(), "If <<Qty>> = 1 Display 5\nIf <<Nope>> = 1 Display 5");
    QCOMPARE(field(m_doc, 3).formula, std::string("<<Qty>> x <<Price>>"));

    // Line breaks of the box are stored as CR LF.
    formula->setPlainText("If <<Qty>> = 1 Display 5\nIf <<Price>> = 1 Display 5");
    control<QPushButton>(*dialog, "ComOkay")->click();
    QVERIFY(!stillOpen(*dialog));
    QCOMPARE(field(m_doc, 3).formula,
             std::string("If <<Qty>> = 1 Display 5\r\nIf <<Price>> = 1 Display 5"));
}

void FieldDialogTest::tabOrderSpinsWithinTheFields()
{
    auto dialog = openDialog(3);
    auto *tab = control<QLineEdit>(*dialog, "LabelFieldLength");
    auto *up = control<QToolButton>(*dialog, "SpinUp");
    auto *down = control<QToolButton>(*dialog, "SpinDown");
    // The number is already 3 with three fields, so up has no effect. The three clicks down give
    // 2, then 1, and then stay at 1.
    up->click();
    QCOMPARE(tab->text(), " 3");
    down->click();
    down->click();
    down->click();
    QCOMPARE(tab->text(), " 1");

    control<QPushButton>(*dialog, "ComOkay")->click();
    QVERIFY(!stillOpen(*dialog));
    QCOMPARE(field(m_doc, 3).tabOrder, 1);
    // Field 1 takes over the number that field 3 gave up, so the two are exchanged and do not
    // share a place.
    QCOMPARE(field(m_doc, 1).tabOrder, 3);
}

void FieldDialogTest::cancelChangesNothing()
{
    // A full copy taken before the dialog opens, to compare the fields with afterwards.
    const Document before = m_doc;
    auto dialog = openDialog(3);
    QTest::keyClicks(control<QLineEdit>(*dialog, "TextFieldName"), "Grand");
    control<QRadioButton>(*dialog, "OptionNum")->click();
    control<QRadioButton>(*dialog, "OptionDataList")->click();
    control<QToolButton>(*dialog, "SpinDown")->click();
    control<QPushButton>(*dialog, "ComCancel")->click();

    QVERIFY(!stillOpen(*dialog));
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    // Leaving the formula type raises no question here, because the dialog is closed with Cancel
    // and not with Okay.
    QVERIFY(messageTexts().isEmpty());
    QVERIFY(m_doc.fields == before.fields);
    QVERIFY(!m_doc.changed);
}

void FieldDialogTest::newTypeIsStoredWithItsDefaults()
{
    auto dialog = openDialog(1);
    control<QRadioButton>(*dialog, "OptionNum")->click();
    QVERIFY(!control<QPlainTextEdit>(*dialog, "TextFormula")->isEnabled());
    control<QPushButton>(*dialog, "ComOkay")->click();

    QVERIFY(!stillOpen(*dialog));
    QCOMPARE(field(m_doc, 1).type, FieldType::Numeric);
    // Field 1 was a Character field, so format 1 and 2 digits come from the change to Numeric and
    // not from anything the test set.
    QCOMPARE(field(m_doc, 1).format, 1);
    QCOMPARE(field(m_doc, 1).digits, 2);
    QCOMPARE(fieldBoxText(field(m_doc, 1)), std::string("Qty: Numeric"));
}

DORVANE_QTEST_MAIN(FieldDialogTest)
#include "FieldDialogTest.moc"
