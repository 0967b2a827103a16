/*
 * Checks the translation between the program's Message and Qt's QMessageBox in both directions:
 * what buildMessageBox() puts into a box, and what answerOf() reads from it after a click. The
 * boxes are built but never shown or run, so no test waits for a user. Each test function is
 * paired with a _data function whose rows state the input and the expected outcome.
 */
#include "MessageBoxes.h"
#include "TestMessageFilter.h"

#include <QAbstractButton>
#include <QPushButton>

using namespace dorvane;

// The program's own enums must be declared as metatypes before they can be columns of test data.
// Qt's button and icon values travel as int instead, which needs no declaration.
Q_DECLARE_METATYPE(dorvane::MessageIcon)
Q_DECLARE_METATYPE(dorvane::MessageButtons)
Q_DECLARE_METATYPE(dorvane::MessageAnswer)

class MessageBoxesTest : public QObject
{
    Q_OBJECT

private slots:
    void mapsTitleTextAndIcon_data();
    void mapsTitleTextAndIcon();
    void mapsButtonsAndDefault_data();
    void mapsButtonsAndDefault();
    void answersWithTheClickedButton_data();
    void answersWithTheClickedButton();
};

void MessageBoxesTest::mapsTitleTextAndIcon_data()
{
    // Title and text go in as raw bytes and are expected back as QString, so each row also states
    // how its bytes are decoded.
    QTest::addColumn<QByteArray>("title");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<MessageIcon>("icon");
    QTest::addColumn<QString>("expectedTitle");
    QTest::addColumn<QString>("expectedText");
    QTest::addColumn<int>("expectedIcon");

    QTest::newRow("notice") << QByteArray("Dorvane") << QByteArray("List Has Been Copied.")
                            << MessageIcon::Exclamation << "Dorvane"
                            << "List Has Been Copied." << int(QMessageBox::Warning);
    QTest::newRow("emptytitle") << QByteArray("") << QByteArray("Replace?") << MessageIcon::Question
                                << ""
                                << "Replace?" << int(QMessageBox::Question);
    QTest::newRow("overwrite") << QByteArray("File Exists") << QByteArray("Overwrite?")
                               << MessageIcon::Question << "File Exists"
                               << "Overwrite?" << int(QMessageBox::Question);
    // Field references look like markup; the box must show them as typed.
    QTest::newRow("markuptext") << QByteArray("Dorvane") << QByteArray("<<Condition>> <b>x</b>")
                                << MessageIcon::Information << "Dorvane"
                                << "<<Condition>> <b>x</b>" << int(QMessageBox::Information);
    // These bytes are Windows-1252: 0xe9 is an e with an acute accent and 0x80 is the euro sign.
    // The second one matters most, since Latin-1 has a control character at 0x80 and would pass
    // the first but not this.
    QTest::newRow("cp1252text") << QByteArray("Caf\xe9") << QByteArray("Price \x80 5")
                                << MessageIcon::Stop << QString::fromUtf8("Caf\u00e9")
                                << QString::fromUtf8("Price \u20ac 5")
                                << int(QMessageBox::Critical);
    QTest::newRow("noicon") << QByteArray("Dorvane") << QByteArray("Plain") << MessageIcon::None
                            << "Dorvane"
                            << "Plain" << int(QMessageBox::NoIcon);
}

void MessageBoxesTest::mapsTitleTextAndIcon()
{
    QFETCH(QByteArray, title);
    QFETCH(QByteArray, text);
    QFETCH(MessageIcon, icon);
    QFETCH(QString, expectedTitle);
    QFETCH(QString, expectedText);
    QFETCH(int, expectedIcon);

    // The members are filled by position, with the text first and the title only fifth, the
    // reverse of the order of the columns. Swapping the two would still compile.
    Message message{text.toStdString(), icon, MessageButtons::Ok, 1, title.toStdString(), {}, {}};
    const auto box = buildMessageBox(message);
    QCOMPARE(box->windowTitle(), expectedTitle);
    QCOMPARE(box->text(), expectedText);
    // Checked for every row, because Qt's default is to guess the format and text with tags in it
    // could then be rendered as rich text.
    QCOMPARE(box->textFormat(), Qt::PlainText);
    QCOMPARE(int(box->icon()), expectedIcon);
}

void MessageBoxesTest::mapsButtonsAndDefault_data()
{
    QTest::addColumn<MessageButtons>("buttons");
    // Counts the buttons from 1 in the order of the set's name: 2 of OkCancel is Cancel, and 2 of
    // YesNoCancel is No.
    QTest::addColumn<int>("defaultButton");
    QTest::addColumn<int>("expectedButtons");
    QTest::addColumn<int>("expectedDefault");
    QTest::addColumn<int>("expectedEscape");

    QTest::newRow("ok") << MessageButtons::Ok << 1 << int(QMessageBox::Ok) << int(QMessageBox::Ok)
                        << int(QMessageBox::Ok);
    QTest::newRow("okcancel-second")
        << MessageButtons::OkCancel << 2 << int(QMessageBox::Ok | QMessageBox::Cancel)
        << int(QMessageBox::Cancel) << int(QMessageBox::Cancel);
    // Escape does not follow the default: here Enter means Yes and Escape means No. Sets that
    // contain Cancel use it for Escape, and a lone Ok serves as both.
    QTest::newRow("yesno-first") << MessageButtons::YesNo << 1
                                 << int(QMessageBox::Yes | QMessageBox::No) << int(QMessageBox::Yes)
                                 << int(QMessageBox::No);
    QTest::newRow("yesnocancel-third")
        << MessageButtons::YesNoCancel << 3
        << int(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel) << int(QMessageBox::Cancel)
        << int(QMessageBox::Cancel);
    QTest::newRow("yesnocancel-second")
        << MessageButtons::YesNoCancel << 2
        << int(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel) << int(QMessageBox::No)
        << int(QMessageBox::Cancel);
    QTest::newRow("retrycancel") << MessageButtons::RetryCancel << 1
                                 << int(QMessageBox::Retry | QMessageBox::Cancel)
                                 << int(QMessageBox::Retry) << int(QMessageBox::Cancel);
    // A position outside the set falls back to the first button. Both ends are covered, 5 with two
    // buttons here and 0 in the next row.
    QTest::newRow("default-out-of-range")
        << MessageButtons::YesNo << 5 << int(QMessageBox::Yes | QMessageBox::No)
        << int(QMessageBox::Yes) << int(QMessageBox::No);
    QTest::newRow("default-zero") << MessageButtons::OkCancel << 0
                                  << int(QMessageBox::Ok | QMessageBox::Cancel)
                                  << int(QMessageBox::Ok) << int(QMessageBox::Cancel);
}

void MessageBoxesTest::mapsButtonsAndDefault()
{
    QFETCH(MessageButtons, buttons);
    QFETCH(int, defaultButton);
    QFETCH(int, expectedButtons);
    QFETCH(int, expectedDefault);
    QFETCH(int, expectedEscape);

    const auto box = buildMessageBox(question("Sure?", buttons, defaultButton));
    QCOMPARE(int(box->standardButtons()), expectedButtons);
    // Makes a box without any default button fail here, before its button is looked up.
    QVERIFY(box->defaultButton());
    // Converts the button object back to its standard value, so that it can be compared with the
    // number in the row.
    QCOMPARE(int(box->standardButton(box->defaultButton())), expectedDefault);
    QCOMPARE(int(box->standardButton(box->escapeButton())), expectedEscape);
}

void MessageBoxesTest::answersWithTheClickedButton_data()
{
    QTest::addColumn<MessageButtons>("buttons");
    QTest::addColumn<int>("clicked");
    QTest::addColumn<MessageAnswer>("expected");

    // Together the rows cover the five answers Ok, Cancel, Yes, No and Retry. Each clicked button
    // must belong to the set in its row, because the test uses the button without a null check.
    QTest::newRow("ok") << MessageButtons::Ok << int(QMessageBox::Ok) << MessageAnswer::Ok;
    QTest::newRow("cancel") << MessageButtons::OkCancel << int(QMessageBox::Cancel)
                            << MessageAnswer::Cancel;
    QTest::newRow("yes") << MessageButtons::YesNoCancel << int(QMessageBox::Yes)
                         << MessageAnswer::Yes;
    QTest::newRow("no") << MessageButtons::YesNoCancel << int(QMessageBox::No) << MessageAnswer::No;
    QTest::newRow("retry") << MessageButtons::RetryCancel << int(QMessageBox::Retry)
                           << MessageAnswer::Retry;
}

void MessageBoxesTest::answersWithTheClickedButton()
{
    QFETCH(MessageButtons, buttons);
    QFETCH(int, clicked);
    QFETCH(MessageAnswer, expected);

    const auto box = buildMessageBox(question("Sure?", buttons, 1));
    // Clicking the button in code works on a box that was never shown, so no event loop is needed.
    // It has to come before answerOf(), which reports the button that was clicked.
    box->button(QMessageBox::StandardButton(clicked))->click();
    QCOMPARE(answerOf(*box), expected);
}

DORVANE_QTEST_MAIN(MessageBoxesTest)
#include "MessageBoxesTest.moc"
