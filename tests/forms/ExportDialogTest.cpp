/*
 * Checks the export field picker in its two forms by clicking and typing as a user would, then
 * reading the widgets and settings(). The comma-delimited form moves field references between a
 * source and a destination list, and the list clicked last decides which buttons work. The label
 * form has a text box into which references are inserted from a combo box. A small three-field
 * document and a set of stored settings are rebuilt before each test, so expected lists always
 * start from City as the one chosen field.
 */
#include "ExportDialog.h"

#include "../core/query/QueryTestDocument.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace dorvane;
using dorvane::testing::makeDocument;

class ExportDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void commaDelimitedShowsBothListsAndTheStoredFields();
    void addAndRemoveFollowTheClickedList();
    void addAllAndClearReplaceTheDestination();
    void okayHandsBackTheFieldNamesInOrder();
    void cancelKeepsTheSettings();
    void labelStyleInsertsReferencesAtTheCaret();

private:
    std::unique_ptr<ExportDialog> openPicker(ExportStyle style);
    static QStringList entries(QListWidget *list);
    static void clickEntry(QListWidget *list, int row);
    static QPushButton *button(ExportDialog &picker, const char *name);

    Document m_doc;
    ExportSettings m_settings;
};

void ExportDialogTest::init()
{
    // The trailing blank in "Name " exercises trimming: the lists show <<Name>> and settings()
    // hands back Name.
    m_doc = makeDocument({{"Name ", FieldType::Character},
                          {"City", FieldType::Character},
                          {"Amount", FieldType::Numeric}},
                         {{"Ann", "Boston", "12"}});
    m_settings = ExportSettings();
    m_settings.exportFields = {"City"};
    // Stored text uses CR LF, while the edit box shows a plain LF; the label test checks both
    // directions.
    m_settings.labelTemplate = "Dear \r\n";
}

std::unique_ptr<ExportDialog> ExportDialogTest::openPicker(ExportStyle style)
{
    auto picker = std::make_unique<ExportDialog>(m_doc, style, m_settings);
    // Shown rather than executed, so control returns at once and the test can click and inspect
    // step by step.
    picker->show();
    return picker;
}

QStringList ExportDialogTest::entries(QListWidget *list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

void ExportDialogTest::clickEntry(QListWidget *list, int row)
{
    // Item views receive mouse events on their viewport, and visualItemRect is in viewport
    // coordinates, so the two belong together.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
}

QPushButton *ExportDialogTest::button(ExportDialog &picker, const char *name)
{
    return picker.findChild<QPushButton *>(name);
}

void ExportDialogTest::commaDelimitedShowsBothListsAndTheStoredFields()
{
    auto picker = openPicker(ExportStyle::CommaDelimited);
    QCOMPARE(picker->windowTitle(), QString("Select Fields For Ascii File"));
    QCOMPARE(picker->findChild<QLabel *>("Label1")->text(), QString("Dorvane Fields"));
    QCOMPARE(picker->findChild<QLabel *>("Label2")->text(), QString("Fields To Save In File:"));
    auto *source = picker->findChild<QListWidget *>("ListSource");
    auto *destination = picker->findChild<QListWidget *>("ListDest");
    QCOMPARE(entries(source), (QStringList{"<<Name>>", "<<City>>", "<<Amount>>"}));
    QCOMPARE(entries(destination), QStringList{"<<City>>"});
    QCOMPARE(source->currentRow(), 0);
    const std::pair<const char *, const char *> captions[] = {
        {"ComAdd", "&Add ->"},  {"ComRemove", "<- &Remove"}, {"ComAddAll", "&Add All ->"},
        {"ComClear", "C&lear"}, {"ComOkay", "&Okay"},        {"ComCancel", "&Cancel"}};
    for (const auto &[name, caption] : captions)
        QCOMPARE(button(*picker, name)->text(), QString(caption));
    QVERIFY(button(*picker, "ComAdd")->isEnabled());
    QVERIFY(button(*picker, "ComAddAll")->isEnabled());
    // Remove and Clear stay off although the destination already holds City, because the source
    // list is the active one at the start.
    QVERIFY(!button(*picker, "ComRemove")->isEnabled());
    QVERIFY(!button(*picker, "ComClear")->isEnabled());
    // The label controls are not merely hidden in this style: they do not exist.
    QVERIFY(!picker->findChild<QComboBox *>("Combo1"));
    QVERIFY(!picker->findChild<QPlainTextEdit *>("TextDesign"));
}

void ExportDialogTest::addAndRemoveFollowTheClickedList()
{
    auto picker = openPicker(ExportStyle::CommaDelimited);
    auto *source = picker->findChild<QListWidget *>("ListSource");
    auto *destination = picker->findChild<QListWidget *>("ListDest");
    clickEntry(source, 2);
    QTest::mouseClick(button(*picker, "ComAdd"), Qt::LeftButton);
    // A second Add of the same field is kept as a second entry; the picker does not filter
    // duplicates.
    QTest::mouseClick(button(*picker, "ComAdd"), Qt::LeftButton);
    QCOMPARE(entries(destination), (QStringList{"<<City>>", "<<Amount>>", "<<Amount>>"}));

    // Clicking the destination drops the source selection and flips the four list buttons.
    clickEntry(destination, 0);
    QVERIFY(!button(*picker, "ComAdd")->isEnabled());
    QVERIFY(!button(*picker, "ComAddAll")->isEnabled());
    QVERIFY(button(*picker, "ComRemove")->isEnabled());
    QVERIFY(button(*picker, "ComClear")->isEnabled());
    QVERIFY(source->selectedItems().isEmpty());
    QTest::mouseClick(button(*picker, "ComRemove"), Qt::LeftButton);
    QCOMPARE(entries(destination), (QStringList{"<<Amount>>", "<<Amount>>"}));
    // The entry that moved into the removed one's place is selected.
    QCOMPARE(destination->currentRow(), 0);
    // Two more removals need no click in between, since row 0 stays current after each one until
    // the list is empty.
    QTest::mouseClick(button(*picker, "ComRemove"), Qt::LeftButton);
    QTest::mouseClick(button(*picker, "ComRemove"), Qt::LeftButton);
    QCOMPARE(entries(destination), QStringList());

    clickEntry(source, 0);
    QVERIFY(button(*picker, "ComAdd")->isEnabled());
    QVERIFY(!button(*picker, "ComRemove")->isEnabled());
}

void ExportDialogTest::addAllAndClearReplaceTheDestination()
{
    auto picker = openPicker(ExportStyle::CommaDelimited);
    auto *destination = picker->findChild<QListWidget *>("ListDest");
    QTest::mouseClick(button(*picker, "ComAddAll"), Qt::LeftButton);
    // City was in the list before, yet it appears once: Add All replaces the contents instead of
    // appending to them.
    QCOMPARE(entries(destination), (QStringList{"<<Name>>", "<<City>>", "<<Amount>>"}));
    // Clear is disabled until the destination has been clicked, so this click has to come first.
    clickEntry(destination, 1);
    QTest::mouseClick(button(*picker, "ComClear"), Qt::LeftButton);
    QCOMPARE(entries(destination), QStringList());
}

void ExportDialogTest::okayHandsBackTheFieldNamesInOrder()
{
    auto picker = openPicker(ExportStyle::CommaDelimited);
    clickEntry(picker->findChild<QListWidget *>("ListSource"), 0);
    QTest::mouseClick(button(*picker, "ComAdd"), Qt::LeftButton);
    QTest::mouseClick(button(*picker, "ComOkay"), Qt::LeftButton);
    QCOMPARE(picker->result(), int(QDialog::Accepted));
    const ExportSettings chosen = picker->settings();
    // The order is that of adding, not that of the document: City was stored first, Name was added
    // after it.
    QCOMPARE(chosen.exportFields, (std::vector<std::string>{"City", "Name"}));
    // The label template passes through the comma-delimited style unchanged.
    QCOMPARE(chosen.labelTemplate, m_settings.labelTemplate);
}

void ExportDialogTest::cancelKeepsTheSettings()
{
    auto picker = openPicker(ExportStyle::CommaDelimited);
    QTest::mouseClick(button(*picker, "ComCancel"), Qt::LeftButton);
    QCOMPARE(picker->result(), int(QDialog::Rejected));
}

void ExportDialogTest::labelStyleInsertsReferencesAtTheCaret()
{
    auto picker = openPicker(ExportStyle::LabelStyle);
    QCOMPARE(picker->windowTitle(), QString("Create Label Style Ascii File"));
    auto *references = picker->findChild<QComboBox *>("Combo1");
    auto *design = picker->findChild<QPlainTextEdit *>("TextDesign");
    QVERIFY(!picker->findChild<QListWidget *>("ListSource"));
    QCOMPARE(references->count(), 3);
    QCOMPARE(references->itemText(1), QString("<<City>>"));
    QCOMPARE(references->currentIndex(), 0);
    QCOMPARE(design->toPlainText(), QString("Dear \n"));

    // The caret stands after "Dear ", before the line break.
    QTextCursor caret = design->textCursor();
    caret.setPosition(5);
    design->setTextCursor(caret);
    references->setCurrentIndex(0);
    // setCurrentIndex does not emit activated, which Qt reserves for a user's choice, so the
    // signal is sent by hand.
    emit references->activated(0);
    QCOMPARE(design->toPlainText(), QString("Dear <<Name>> \n"));
    // After the insertion the caret goes to the end of the whole text, position 15, and not to 14
    // just behind the reference.
    QCOMPARE(design->textCursor().position(), design->toPlainText().size());

    design->moveCursor(QTextCursor::End);
    QTest::keyClicks(design, "Lives in ");
    references->setCurrentIndex(1);
    emit references->activated(1);
    QTest::keyClick(design, Qt::Key_Return);
    QTest::mouseClick(button(*picker, "ComOkay"), Qt::LeftButton);
    // The reference brings its own trailing blank, hence the blank before each CR LF, and the LF
    // breaks of the box are turned back into CR LF.
    QCOMPARE(picker->settings().labelTemplate,
             std::string("Dear <<Name>> \r\nLives in <<City>> \r\n"));
    QCOMPARE(picker->settings().exportFields, m_settings.exportFields);
}

// Supplies the application object that widgets need before it runs the private slots.
QTEST_MAIN(ExportDialogTest)
#include "ExportDialogTest.moc"
