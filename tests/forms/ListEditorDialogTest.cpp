/*
 * Exercises the list editor on its two kinds of field: a List field, whose items are the field's
 * choices, and a DataList field, whose items are packed into one record's value. init builds a
 * document with field 1 as the List and field 2 as the DataList, and openEditor shows an editor on
 * either. Tests then work the controls by object name through control and addItem. While the
 * editor is open they look at the shown items and the beeps; after it closes they look at what was
 * written to m_doc and whether its changed flag was set.
 */
#include "ListEditorDialog.h"
#include "ScriptedPlatform.h"
#include "TestMessageFilter.h"

#include "fields/AddField.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <memory>

using namespace dorvane;

Q_DECLARE_METATYPE(dorvane::FieldType)

class ListEditorDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void controlsFollowTheFieldType_data();
    void controlsFollowTheFieldType();
    void addTrimsAndKnowsTheBlankItem_data();
    void addTrimsAndKnowsTheBlankItem();
    void addingNothingBeeps();
    void deleteRemovesTheSelectedItem();
    void copyAndPasteGoThroughTheListClipboard();
    void closeWritesAListFieldsChoices();
    void closeWithoutChangesKeepsTheChoices();
    void closeWritesADataListValue();
    void insertButtonsWriteAtTheCaret();
    void queryRecordOnlyBeeps();

private:
    std::unique_ptr<ListEditorDialog> openEditor(int field);
    QStringList shownItems(ListEditorDialog &dialog) const;
    // Defined further down in this source file, which is enough because the template is used
    // nowhere else.
    template<typename T>
    T *control(ListEditorDialog &dialog, const char *name);
    void addItem(ListEditorDialog &dialog, const QString &text);

    testing::ScriptedPlatform m_platform;
    // Lives outside the dialogs, so a list copied in one editor can be pasted in another.
    ListClipboard m_clipboard;
    Document m_doc;
};

void ListEditorDialogTest::init()
{
    m_platform = testing::ScriptedPlatform();
    m_clipboard = ListClipboard();
    m_doc = newDocument();
    // A new document starts with one field; this makes the second one that is set up as the
    // DataList below.
    addField(m_doc, 1);
    newRecord(m_doc);
    m_doc.currentRecord = 1;
    field(m_doc, 1).type = FieldType::List;
    field(m_doc, 1).choices = {"Red", "Green", "Blue"};
    setValue(m_doc, 1, 1, "Green");
    field(m_doc, 2).type = FieldType::DataList;
    // Each item ends with the byte F1, the last one too. The literal is split because a hex escape
    // takes in every hex digit that follows, so B directly after F1 would become part of the
    // escape.
    setValue(m_doc, 1, 2,
             "A\xf1"
             "B\xf1");
    // The setup itself may mark the document as changed. Clearing the flag last lets the close
    // tests see whether the editor sets it.
    m_doc.changed = false;
}

std::unique_ptr<ListEditorDialog> ListEditorDialogTest::openEditor(int field)
{
    // A fixed clock, 7 March 1996 at 14:05, makes the text of the insert buttons predictable. The
    // afternoon hour also shows the change to 12-hour time.
    const ListEditorDialog::Clock clock = [] { return ClockTime{Date{1996, 3, 7}, 14, 5}; };
    auto dialog = std::make_unique<ListEditorDialog>(m_doc, field, m_doc.currentRecord, m_platform,
                                                     m_clipboard, clock);
    // The dialog must be shown before a test asks for isVisible, because a child of a hidden
    // window counts as hidden.
    dialog->show();
    return dialog;
}

QStringList ListEditorDialogTest::shownItems(ListEditorDialog &dialog) const
{
    auto *list = dialog.findChild<QListWidget *>("ListChoices");
    QStringList items;
    for (int row = 0; row < list->count(); ++row)
        items << list->item(row)->text();
    return items;
}

template<typename T>
T *ListEditorDialogTest::control(ListEditorDialog &dialog, const char *name)
{
    // Stops the whole run with the control's name when it is missing, so callers can use the
    // result without a null check.
    T *found = dialog.findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qFatal("control %s is missing", name);
    return found;
}

// Goes through the text box and the Add button, so the editor's own trimming and blank handling
// apply to the text.
void ListEditorDialogTest::addItem(ListEditorDialog &dialog, const QString &text)
{
    auto *box = control<QLineEdit>(dialog, "TextListChange");
    box->setText(text);
    control<QPushButton>(dialog, "ComAdd")->click();
}

void ListEditorDialogTest::controlsFollowTheFieldType_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<bool>("dataList");
    QTest::newRow("list") << 1 << QStringList{"Red", "Green", "Blue"} << false;
    QTest::newRow("datalist") << 2 << QStringList{"A", "B"} << true;
}

// A DataList enables the three insert buttons and shows their label; a List disables them and
// shows the hint about the blank item instead.
void ListEditorDialogTest::controlsFollowTheFieldType()
{
    QFETCH(int, field);
    QFETCH(QStringList, items);
    QFETCH(bool, dataList);
    auto dialog = openEditor(field);
    QCOMPARE(dialog->windowTitle(), "Add To Field List");
    const QList<QPair<const char *, QString>> buttons{{"ComAdd", "&Add"},
                                                      {"ComDelete", "D&elete"},
                                                      {"Command1", "C&opy This List"},
                                                      {"Command2", "&Paste List"},
                                                      {"ComDate", "&Date"},
                                                      {"ComTime", "&Time"},
                                                      {"ComDataTime", "Date/Ti&me"},
                                                      {"ComOkay", "&Close"}};
    for (const auto &[name, caption] : buttons)
        QCOMPARE(control<QPushButton>(*dialog, name)->text(), caption);
    QCOMPARE(shownItems(*dialog), items);
    for (const char *insert : {"ComDate", "ComTime", "ComDataTime"})
        QCOMPARE(control<QPushButton>(*dialog, insert)->isEnabled(), dataList);
    QCOMPARE(control<QLabel>(*dialog, "Label4")->isVisible(), dataList);
    QCOMPARE(control<QLabel>(*dialog, "Label4")->text(), "Insert:");
    QCOMPARE(control<QLabel>(*dialog, "Label3")->isVisible(), !dataList);
    QVERIFY(control<QLabel>(*dialog, "Label3")->text().contains("<<blank>>"));
}

void ListEditorDialogTest::addTrimsAndKnowsTheBlankItem_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("added");
    QTest::newRow("list-trimmed") << 1 << "  Yellow "
                                  << "Yellow";
    // In a List the marker stands for a single space and is matched without regard to case. In a
    // DataList it is ordinary text and is kept as typed.
    QTest::newRow("list-blank") << 1 << "<<BLANK>>"
                                << " ";
    QTest::newRow("datalist-blank") << 2 << "<<blank>>"
                                    << "<<blank>>";
}

void ListEditorDialogTest::addTrimsAndKnowsTheBlankItem()
{
    QFETCH(int, field);
    QFETCH(QString, typed);
    QFETCH(QString, added);
    auto dialog = openEditor(field);
    addItem(*dialog, typed);
    QCOMPARE(shownItems(*dialog).last(), added);
    auto *list = control<QListWidget>(*dialog, "ListChoices");
    // The new item becomes the current row, and the box is emptied for the next one.
    QCOMPARE(list->currentRow(), list->count() - 1);
    QCOMPARE(control<QLineEdit>(*dialog, "TextListChange")->text(), QString());
    QCOMPARE(m_platform.beeps(), 0);
}

void ListEditorDialogTest::addingNothingBeeps()
{
    auto dialog = openEditor(1);
    // Three spaces trim to nothing, so the add is refused with a beep and the three original items
    // remain.
    addItem(*dialog, "   ");
    QCOMPARE(m_platform.beeps(), 1);
    QCOMPARE(shownItems(*dialog).size(), 3);
}

void ListEditorDialogTest::deleteRemovesTheSelectedItem()
{
    auto dialog = openEditor(1);
    control<QPushButton>(*dialog, "ComDelete")->click();
    QCOMPARE(m_platform.beeps(), 1); // nothing was selected
    // Row 1 is Green, as rows count from 0. The beep count stays at 1 afterwards, so a delete that
    // works is silent.
    control<QListWidget>(*dialog, "ListChoices")->setCurrentRow(1);
    control<QPushButton>(*dialog, "ComDelete")->click();
    QCOMPARE(shownItems(*dialog), (QStringList{"Red", "Blue"}));
    QCOMPARE(m_platform.beeps(), 1);
}

void ListEditorDialogTest::copyAndPasteGoThroughTheListClipboard()
{
    // Field 2 is emptied before its editor opens, so that editor starts without items and Copy has
    // nothing to take: it beeps and shows no message.
    field(m_doc, 2).choices.clear();
    setValue(m_doc, 1, 2, "");
    auto empty = openEditor(2);
    control<QPushButton>(*empty, "Command1")->click();
    QCOMPARE(m_platform.beeps(), 1);
    QVERIFY(m_platform.messageTexts().empty());

    auto list = openEditor(1);
    control<QPushButton>(*list, "Command1")->click();
    QCOMPARE(m_platform.messageTexts(), std::vector<std::string>{"List Has Been Copied."});
    QCOMPARE(m_clipboard.items, (std::vector<std::string>{"Red", "Green", "Blue"}));

    // The first editor is still open and pastes what the second one copied. Pasting appends and
    // does not drop duplicates, so two pastes give six rows.
    control<QPushButton>(*empty, "Command2")->click();
    control<QPushButton>(*empty, "Command2")->click();
    QCOMPARE(shownItems(*empty), (QStringList{"Red", "Green", "Blue", "Red", "Green", "Blue"}));
    // The current row is the first item of the latest paste: the first paste filled rows 0 to 2,
    // the second starts at 3.
    QCOMPARE(control<QListWidget>(*empty, "ListChoices")->currentRow(), 3);
}

void ListEditorDialogTest::closeWritesAListFieldsChoices()
{
    auto dialog = openEditor(1);
    control<QListWidget>(*dialog, "ListChoices")->setCurrentRow(1);
    control<QPushButton>(*dialog, "ComDelete")->click();
    addItem(*dialog, "apricot");
    control<QPushButton>(*dialog, "ComOkay")->click();

    QVERIFY(!dialog->isVisible());
    // Closing after a change sorts the choices without regard to case. The editor held Red, Blue,
    // apricot; a plain byte order would put apricot last, behind the capitals.
    QCOMPARE(field(m_doc, 1).choices, (std::vector<std::string>{"apricot", "Blue", "Red"}));
    QCOMPARE(dialog->choiceToSelect(), std::optional<std::string>("apricot"));
    QVERIFY(m_doc.changed);
}

void ListEditorDialogTest::closeWithoutChangesKeepsTheChoices()
{
    auto dialog = openEditor(1);
    // Escape closes the editor like a normal close. The choices are not in sorted order to begin
    // with, so a needless sort and write would show up here as Blue, Green, Red.
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(field(m_doc, 1).choices, (std::vector<std::string>{"Red", "Green", "Blue"}));
    QVERIFY(!m_doc.changed);
}

void ListEditorDialogTest::closeWritesADataListValue()
{
    auto dialog = openEditor(2);
    addItem(*dialog, "C");
    control<QPushButton>(*dialog, "ComOkay")->click();
    // The new item is added behind the old ones with its own F1 byte, giving six bytes for three
    // items.
    QCOMPARE(std::string(value(m_doc, 1, 2)), std::string("A\xf1"
                                                          "B\xf1"
                                                          "C\xf1"));
    QVERIFY(m_doc.changed);
}

void ListEditorDialogTest::insertButtonsWriteAtTheCaret()
{
    auto dialog = openEditor(2);
    auto *box = control<QLineEdit>(*dialog, "TextListChange");
    box->setText("Called back");
    // Position 7 lies just behind the space after Called. The date goes in there with a trailing
    // space, 11 characters, which leaves the caret at 7 + 11 = 18, ready for more typing.
    box->setCursorPosition(7);
    control<QPushButton>(*dialog, "ComDate")->click();
    QCOMPARE(box->text(), "Called 03/07/1996 back");
    QCOMPARE(box->cursorPosition(), 18);

    box->clear();
    // 14:05 becomes 02:05 PM with one space behind it; the combined button puts a semicolon and
    // two spaces between date and time and two spaces at the end.
    control<QPushButton>(*dialog, "ComTime")->click();
    QCOMPARE(box->text(), "02:05 PM ");
    box->clear();
    control<QPushButton>(*dialog, "ComDataTime")->click();
    QCOMPARE(box->text(), "03/07/1996;  02:05 PM  ");
}

void ListEditorDialogTest::queryRecordOnlyBeeps()
{
    // Record 0 is not one of the stored records, which count from 1, so editList beeps and returns
    // with opened false.
    const ListEditResult result = editList(nullptr, m_platform, m_doc, 1, 0, m_clipboard);
    QVERIFY(!result.opened);
    QCOMPARE(m_platform.beeps(), 1);
}

DORVANE_QTEST_MAIN(ListEditorDialogTest)
#include "ListEditorDialogTest.moc"
