/*
 * Clicks through an ImportDialog and compares the result in the document with the messages the
 * scripted platform recorded. Before a test, init makes a new temporary folder, blank document and
 * platform; afterwards cleanup drops the folder. A test first writes the input file it needs, then
 * opens the dialog on that path through openDialog, clicks Command1 to import or Command2 to
 * cancel, and reads m_doc and m_platform, which the dialog works on in place.
 */
#include "ImportDialog.h"
#include "ScriptedPlatform.h"

#include "document/DocumentFlows.h"
#include "files/FileSystem.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace dorvane;

class ImportDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void namesTheFileBeforeItStarts();
    void okayImportsTheRecords();
    void refusedFileIsNamedInTheMessage_data();
    void refusedFileIsNamedInTheMessage();
    void cancelImportsNothing();

private:
    std::unique_ptr<ImportDialog> openDialog(const QString &name);
    std::string pathOf(const QString &name) const { return m_dir->filePath(name).toStdString(); }

    // Held by pointer because a QTemporaryDir cannot be assigned; resetting the pointer deletes
    // the folder with its contents.
    std::unique_ptr<QTemporaryDir> m_dir;
    Document m_doc;
    testing::ScriptedPlatform m_platform;
};

// Qt Test calls this before each test function and again before each data row, so rows do not see
// each other's files or messages.
void ImportDialogTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_doc = blankDocument(FontSpec{}, m_dir->path().toStdString());
    m_platform = testing::ScriptedPlatform();
}

void ImportDialogTest::cleanup()
{
    m_dir.reset();
}

std::unique_ptr<ImportDialog> ImportDialogTest::openDialog(const QString &name)
{
    auto dialog = std::make_unique<ImportDialog>(m_doc, pathOf(name), m_platform);
    dialog->show();
    return dialog;
}

void ImportDialogTest::namesTheFileBeforeItStarts()
{
    auto dialog = openDialog("people.TXT");
    QCOMPARE(dialog->windowTitle(), QString("Import ASCII File "));
    // The whole path is shown in capitals, folder included, so the expected text is upper-cased as
    // well. No file exists yet: opening the dialog does not depend on it.
    QCOMPARE(dialog->findChild<QLabel *>("Label1")->text(),
             "Ready To Import " + m_dir->filePath("PEOPLE.TXT").toUpper());
    QCOMPARE(dialog->findChild<QPushButton *>("Command1")->text(), QString("Okay"));
    QCOMPARE(dialog->findChild<QPushButton *>("Command2")->text(), QString("Cancel"));
    QVERIFY(dialog->findChild<QPushButton *>("Command1")->isDefault());
}

void ImportDialogTest::okayImportsTheRecords()
{
    // The comma inside the quotes must not split the first value, so each line gives three fields,
    // not four.
    writeFileAtomically(pathOf("people.TXT"),
                        "\"Ann, Jr.\",12,\"Boston\"\r\n\"Bob\",7,\"Rome\"\r\n");
    auto dialog = openDialog("people.TXT");
    QTest::mouseClick(dialog->findChild<QPushButton *>("Command1"), Qt::LeftButton);

    QCOMPARE(dialog->status(), std::optional<ImportStatus>(ImportStatus::Imported));
    QVERIFY(!dialog->isVisible());
    QCOMPARE(m_platform.messageTexts(), std::vector<std::string>{"Operation complete."});
    // The message title has no trailing space, unlike the window title.
    QCOMPARE(m_platform.messages().back().title, std::string("Import ASCII File"));
    QCOMPARE(fieldCount(m_doc), 3);
    QCOMPARE(recordCount(m_doc), 2);
    QCOMPARE(field(m_doc, 3).name, std::string("Field3"));
    // Records and fields count from 1, record first: (1, 1) is the first value of the first line,
    // (2, 3) the last value of the second.
    QCOMPARE(std::string(value(m_doc, 1, 1)), std::string("Ann, Jr."));
    QCOMPARE(std::string(value(m_doc, 2, 3)), std::string("Rome"));
    // Zero shows that each busy state begun during the import was also ended.
    QCOMPARE(m_platform.busyDepth(), 0);
}

void ImportDialogTest::refusedFileIsNamedInTheMessage_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    // Empty bytes mean that no file is written at all, which is how this row gets its missing
    // file.
    QTest::newRow("missing") << QByteArray() << "File not found. ";
    QTest::newRow("single-column")
        << QByteArray("Ann\r\nBob\r\n") << "Import file is of incorrect type. ";
}

void ImportDialogTest::refusedFileIsNamedInTheMessage()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    if (!bytes.isEmpty())
        writeFileAtomically(pathOf("list.txt"), bytes.toStdString());
    auto dialog = openDialog("list.txt");
    QTest::mouseClick(dialog->findChild<QPushButton *>("Command1"), Qt::LeftButton);

    QCOMPARE(
        m_platform.messageTexts(),
        std::vector<std::string>{(message + m_dir->filePath("LIST.TXT").toUpper()).toStdString()});
    QCOMPARE(m_platform.messages().back().title, std::string("Import ASCII File"));
    QVERIFY(dialog->status() != std::optional<ImportStatus>(ImportStatus::Imported));
    // A blank document already has one field, so 1 means the refused file added nothing.
    QCOMPARE(fieldCount(m_doc), 1);
}

void ImportDialogTest::cancelImportsNothing()
{
    // Two columns make this a file with more than the single column that is refused, so the
    // unchanged document comes from Cancel and not from the file's type.
    writeFileAtomically(pathOf("people.TXT"), "a,b\r\n");
    auto dialog = openDialog("people.TXT");
    QTest::mouseClick(dialog->findChild<QPushButton *>("Command2"), Qt::LeftButton);
    // The status stays empty, not a failure value, when no import was started.
    QCOMPARE(dialog->status(), std::optional<ImportStatus>());
    QVERIFY(m_platform.messages().empty());
    QCOMPARE(fieldCount(m_doc), 1);
}

QTEST_MAIN(ImportDialogTest)
#include "ImportDialogTest.moc"
