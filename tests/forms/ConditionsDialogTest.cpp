/*
 * Drives the query conditions dialog for one field and checks the screen, the stored conditions
 * and the marker in the document's record 0. The dialog has three rows, each with an operator list
 * and a search text, joined by two connector buttons. The tests choose operators, type text and
 * press Okay or Cancel, then read the results from the objects handed to the dialog. Most edits
 * wait for Okay, but choosing "Don't Use" clears the stored row at once.
 */
#include "ConditionsDialog.h"
#include "ScriptedPlatform.h"

#include "../core/query/QueryTestDocument.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace dorvane;
using dorvane::testing::makeDocument;

class ConditionsDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void rowsShowTheStoredConditions();
    void okayStoresTheRowsAndWritesTheMarker();
    void rowWithoutSearchStringIsRefused_data();
    void rowWithoutSearchStringIsRefused();
    void dontUseClearsTheRowAtOnceEvenWhenCancelled();
    void listFieldBoxFollowsTheRows();

private:
    // The dialog works on the test's own document, conditions and platform, so the tests can read
    // its effects from those members. It is shown without blocking, and the returned pointer owns
    // it.
    std::unique_ptr<ConditionsDialog> openDialog(int field);
    static QComboBox *operatorList(ConditionsDialog &dialog, int row);
    static QLineEdit *searchText(ConditionsDialog &dialog, int row);
    static QPushButton *button(ConditionsDialog &dialog, const QString &name);
    static void chooseOperator(ConditionsDialog &dialog, int row, int position);

    Document m_doc;
    QueryConditions m_conditions;
    testing::ScriptedPlatform m_platform;
};

void ConditionsDialogTest::init()
{
    // The blanks around the first name are deliberate input: the row labels must show it trimmed,
    // as "Name". The second field is a list, which the field box test needs.
    m_doc = makeDocument({{"  Name ", FieldType::Character}, {"Colour", FieldType::List}},
                         {{"Johnson", "Red"}, {"Jensen", "Blue"}});
    m_conditions = QueryConditions();
    m_platform = testing::ScriptedPlatform();
}

std::unique_ptr<ConditionsDialog> ConditionsDialogTest::openDialog(int field)
{
    auto dialog = std::make_unique<ConditionsDialog>(m_doc, m_conditions, field, m_platform);
    dialog->show();
    return dialog;
}

QComboBox *ConditionsDialogTest::operatorList(ConditionsDialog &dialog, int row)
{
    return dialog.findChild<QComboBox *>(QStringLiteral("Combo1(%1)").arg(row));
}

// Rows count from 0 here, but the text boxes are named from 1, so row 0 pairs Combo1(0) with
// TextCondition1.
QLineEdit *ConditionsDialogTest::searchText(ConditionsDialog &dialog, int row)
{
    return dialog.findChild<QLineEdit *>(QStringLiteral("TextCondition%1").arg(row + 1));
}

QPushButton *ConditionsDialogTest::button(ConditionsDialog &dialog, const QString &name)
{
    return dialog.findChild<QPushButton *>(name);
}

// The user's choice: the list changes and says it was activated.
void ConditionsDialogTest::chooseOperator(ConditionsDialog &dialog, int row, int position)
{
    QComboBox *list = operatorList(dialog, row);
    // Setting the index from code does not make Qt send activated, which reports a choice by the
    // user, so the signal is sent separately.
    list->setCurrentIndex(position);
    emit list->activated(position);
}

void ConditionsDialogTest::rowsShowTheStoredConditions()
{
    // Fields are numbered from 1 but a field's conditions from 0. Row 1 is left unused between two
    // used rows, to show that stored conditions keep their own rows and do not close up.
    FieldConditions &stored = m_conditions.of(1);
    stored.conditions[0] = {ConditionOperator::Contains, "son"};
    stored.conditions[2] = {ConditionOperator::IsBlank, ""};
    stored.connectors = {Connector::Or, Connector::And};
    auto dialog = openDialog(1);

    QCOMPARE(dialog->windowTitle(), QString("Query Conditions"));
    for (int row = 0; row < 3; ++row) {
        auto *name = dialog->findChild<QLabel *>(QStringLiteral("LabelFieldName(%1)").arg(row));
        QVERIFY(name);
        QCOMPARE(name->text(), QString("Name"));
        // Position 0 is "Don't Use" and the eight operators follow, so the positions passed to
        // chooseOperator run from 0 to 8.
        QCOMPARE(operatorList(*dialog, row)->count(), 9);
    }
    QCOMPARE(operatorList(*dialog, 0)->itemText(0), QString("Don't Use"));
    QCOMPARE(operatorList(*dialog, 0)->itemText(8), QString("Is Not Blank"));
    QCOMPARE(operatorList(*dialog, 0)->currentText(), QString("Contains"));
    QCOMPARE(operatorList(*dialog, 1)->currentText(), QString("Don't Use"));
    QCOMPARE(operatorList(*dialog, 2)->currentText(), QString("Is Blank"));
    QCOMPARE(searchText(*dialog, 0)->text(), QString("son"));
    QCOMPARE(button(*dialog, "Command4(0)")->text(), QString("Or"));
    QCOMPARE(button(*dialog, "Command4(1)")->text(), QString("And"));
    QCOMPARE(button(*dialog, "Command1")->text(), QString("&Okay"));
    QCOMPARE(button(*dialog, "Command2")->text(), QString("&Cancel"));
}

void ConditionsDialogTest::okayStoresTheRowsAndWritesTheMarker()
{
    auto dialog = openDialog(1);
    // Position 5 is Contains, as the stored conditions below confirm.
    chooseOperator(*dialog, 0, 5);
    QTest::keyClicks(searchText(*dialog, 0), "son");
    chooseOperator(*dialog, 1, 5);
    QTest::keyClicks(searchText(*dialog, 1), "sen");
    // A click on the connector button switches the link between rows 0 and 1 to Or; the new value
    // is stored when Okay is pressed.
    QTest::mouseClick(button(*dialog, "Command4(0)"), Qt::LeftButton);
    QCOMPARE(button(*dialog, "Command4(0)")->text(), QString("Or"));
    QTest::mouseClick(button(*dialog, "Command1"), Qt::LeftButton);

    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QVERIFY(m_platform.messages().empty());
    const FieldConditions &stored = m_conditions.of(1);
    QCOMPARE(stored.conditions[0], (Condition{ConditionOperator::Contains, "son"}));
    QCOMPARE(stored.conditions[1], (Condition{ConditionOperator::Contains, "sen"}));
    QVERIFY(!stored.conditions[2].used());
    QCOMPARE(stored.connectors[0], Connector::Or);
    // Record 0 holds the query's entries, not data. The marker there shows that the field has
    // conditions.
    QCOMPARE(std::string(value(m_doc, 0, 1)), std::string("<<Condition>>"));
}

void ConditionsDialogTest::rowWithoutSearchStringIsRefused_data()
{
    QTest::addColumn<QList<int>>("operators");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("resetRow");

    QTest::newRow("second-row") << QList<int>{7, 1, 0} << "Condition 2 Requires a search string!"
                                << 1;
    // Rows 0 and 2 both have an operator and no text, but there is a single message and it names
    // the last one. The message counts rows from 1, so Condition 3 goes with resetRow 2.
    QTest::newRow("last-of-several-is-named")
        << QList<int>{6, 0, 4} << "Condition 3 Requires a search string!" << 2;
}

void ConditionsDialogTest::rowWithoutSearchStringIsRefused()
{
    QFETCH(QList<int>, operators);
    QFETCH(QString, message);
    QFETCH(int, resetRow);
    auto dialog = openDialog(1);
    for (int row = 0; row < 3; ++row)
        chooseOperator(*dialog, row, operators[row]);
    QTest::mouseClick(button(*dialog, "Command1"), Qt::LeftButton);

    QCOMPARE(m_platform.messageTexts(), (std::vector<std::string>{message.toStdString()}));
    QCOMPARE(m_platform.messages().front().icon, MessageIcon::Exclamation);
    // A refused Okay leaves the dialog open and sets the named row back to "Don't Use". Nothing is
    // stored for the field, not even from its other rows, and no marker is written.
    QVERIFY(dialog->isVisible());
    QCOMPARE(operatorList(*dialog, resetRow)->currentText(), QString("Don't Use"));
    QVERIFY(!m_conditions.of(1).anyUsed());
    QCOMPARE(std::string(value(m_doc, 0, 1)), std::string());
}

void ConditionsDialogTest::dontUseClearsTheRowAtOnceEvenWhenCancelled()
{
    m_conditions.of(1).conditions[1] = {ConditionOperator::Equals, "Smith"};
    // The marker is put in by hand to match the stored condition, as if an earlier Okay had
    // written it.
    setValue(m_doc, 0, 1, "<<Condition>>");
    auto dialog = openDialog(1);
    QCOMPARE(searchText(*dialog, 1)->text(), QString("Smith"));
    chooseOperator(*dialog, 1, 0);
    QCOMPARE(searchText(*dialog, 1)->text(), QString());
    // Cancel does not bring the cleared condition back. It was the field's only one, so the marker
    // has gone from record 0 as well.
    QTest::mouseClick(button(*dialog, "Command2"), Qt::LeftButton);

    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    QVERIFY(!m_conditions.of(1).conditions[1].used());
    QCOMPARE(std::string(value(m_doc, 0, 1)), std::string());
}

void ConditionsDialogTest::listFieldBoxFollowsTheRows()
{
    auto dialog = openDialog(2);
    chooseOperator(*dialog, 0, 0);
    // With no row in use, the change asked for the field's box is Disable, and this is already set
    // before any button is pressed.
    QCOMPARE(dialog->fieldBoxChange(), FieldBoxChange::Disable);
    // Position 8, "Is Not Blank", needs no search string, so Okay accepts the row without any
    // typing, and the change becomes Enable.
    chooseOperator(*dialog, 0, 8);
    QTest::mouseClick(button(*dialog, "Command1"), Qt::LeftButton);
    QCOMPARE(dialog->fieldBoxChange(), FieldBoxChange::Enable);
    QCOMPARE(std::string(value(m_doc, 0, 2)), std::string("<<Condition>>"));
}

QTEST_MAIN(ConditionsDialogTest)
#include "ConditionsDialogTest.moc"
