/*
 * Works the preferences dialog against a temporary program folder and follows each setting through
 * three places: the dialog's working copy, the preferences it hands back, and the configuration
 * file on disk. init creates the folders and the stored settings, and openDialog starts a dialog
 * from them. Tests choose a font or type a folder, then leave the box, press Okay or cancel. An
 * accepted folder also becomes the current directory of the process, so cleanup has to put the old
 * one back.
 */
#include "PreferencesDialog.h"
#include "ScriptedPlatform.h"
#include "TestMessageFilter.h"

#include "TextConversion.h"
#include "files/FileSystem.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>

using namespace dorvane;

class PreferencesDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void controlsExistWithTheirNames();
    void opensWithTheStoredFont_data();
    void opensWithTheStoredFont();
    void typedFontNameIsNoChoice();
    void typedFontNameIsNoChoiceOnEnterOrLeaving();
    void invalidFolderIsRefusedWhenTheBoxIsLeft();
    void invalidFolderKeepsTheDialogOpenOnOkay();
    void okayKeepsAndWritesThePreferences_data();
    void okayKeepsAndWritesThePreferences();
    void cancelKeepsThePreferencesButNotTheFolder();

private:
    std::unique_ptr<PreferencesDialog> openDialog();
    // Gives the raw bytes of the file, or the text (missing) if it cannot be opened, so a file
    // that was not written differs from an empty one.
    QByteArray configurationFile() const;
    std::string programFolder() const { return QFile::encodeName(m_dir->path()).toStdString(); }

    std::unique_ptr<QTemporaryDir> m_dir;
    // The current directory belongs to the whole process and would otherwise carry over into the
    // next test.
    QString m_startFolder;
    testing::ScriptedPlatform m_platform;
    Configuration m_stored;
};

void PreferencesDialogTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The dialog's file is read back from dnfiles; saved is the existing folder that the tests
    // enter as a valid choice.
    QVERIFY(QDir(m_dir->path()).mkpath("dnfiles"));
    QVERIFY(QDir(m_dir->path()).mkpath("saved"));
    m_startFolder = QDir::currentPath();
    m_platform = testing::ScriptedPlatform();
    m_stored = Configuration{programFolder(), "Courier New"};
}

void PreferencesDialogTest::cleanup()
{
    // Leave the temporary folder before deleting it: some systems refuse to remove a directory
    // that is still the current one.
    QDir::setCurrent(m_startFolder);
    m_dir.reset();
}

std::unique_ptr<PreferencesDialog> PreferencesDialogTest::openDialog()
{
    auto dialog = std::make_unique<PreferencesDialog>(m_stored, programFolder(), m_platform);
    dialog->show();
    return dialog;
}

QByteArray PreferencesDialogTest::configurationFile() const
{
    QFile file(m_dir->filePath("dnfiles/configur.dnl"));
    if (!file.open(QIODevice::ReadOnly))
        return "(missing)";
    return file.readAll();
}

void PreferencesDialogTest::controlsExistWithTheirNames()
{
    auto dialog = openDialog();
    QCOMPARE(dialog->objectName(), "PageSetup2");
    QCOMPARE(dialog->windowTitle(), "Preferences");
    QCOMPARE(dialog->findChild<QGroupBox *>("Frame6")->title(), "Dorvane User Preferences");
    QCOMPARE(dialog->findChild<QLabel *>("Label16")->text(), "Default Design Font");
    QCOMPARE(dialog->findChild<QLabel *>("Label17")->text(), "Path For Saved Files");
    QCOMPARE(dialog->findChild<QPushButton *>("Com_Close")->text(), "&Okay");
    QCOMPARE(dialog->findChild<QPushButton *>("ComCancel")->text(), "&Cancel");
    QCOMPARE(dialog->findChild<QLineEdit *>("TextLabelPath")->text(), m_dir->path());
    QCOMPARE(dialog->findChild<QComboBox *>("ComboFont")->count(), 4);
}

void PreferencesDialogTest::opensWithTheStoredFont_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("installed") << "Times New Roman"
                               << "Times New Roman";
    // A stored font that is not in the list, or no stored font, falls back to Arial. Okay then
    // keeps the font shown, not the old name.
    QTest::newRow("gone") << "Old Font"
                          << "Arial";
    QTest::newRow("none") << ""
                          << "Arial";
}

void PreferencesDialogTest::opensWithTheStoredFont()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    m_stored.defaultFont = stored.toStdString();
    auto dialog = openDialog();
    QCOMPARE(dialog->findChild<QComboBox *>("ComboFont")->currentText(), shown);
    dialog->findChild<QPushButton *>("Com_Close")->click();
    QCOMPARE(dialog->preferences().defaultFont, shown.toStdString());
}

void PreferencesDialogTest::typedFontNameIsNoChoice()
{
    auto dialog = openDialog();
    auto *fonts = dialog->findChild<QComboBox *>("ComboFont");
    fonts->lineEdit()->selectAll();
    // Typing only changes the edit text; the working copy keeps Courier New although Arial is an
    // entry in the list.
    QTest::keyClicks(fonts->lineEdit(), "Arial");
    QCOMPARE(dialog->working().defaultFont, std::string("Courier New"));
    // Stands in for picking the last of the four entries. The edit still reads Arial, so the font
    // has to come from the index of the signal and not from the text.
    emit fonts->activated(3);
    QCOMPARE(dialog->working().defaultFont, std::string("Times New Roman"));
}

void PreferencesDialogTest::typedFontNameIsNoChoiceOnEnterOrLeaving()
{
    // The box hands a typed name that matches an entry to its list on Enter and when the
    // focus leaves it; neither is a choice from the list.
    auto dialog = openDialog();
    dialog->activateWindow();
    // Keyboard focus only moves reliably in an active window, and this test depends on the box
    // really gaining and losing it.
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    auto *fonts = dialog->findChild<QComboBox *>("ComboFont");
    fonts->setFocus();
    fonts->lineEdit()->selectAll();
    QTest::keyClicks(fonts, "Times New Roman");
    QTest::keyClick(fonts, Qt::Key_Tab);
    QVERIFY(!fonts->hasFocus());
    QCOMPARE(dialog->working().defaultFont, std::string("Courier New"));
    fonts->setFocus();
    fonts->lineEdit()->selectAll();
    QTest::keyClicks(fonts, "Arial");
    QTest::keyClick(fonts, Qt::Key_Return);
    QCOMPARE(dialog->working().defaultFont, std::string("Courier New"));
    // A choice by the arrow keys still counts.
    if (dialog->isVisible()) {
        // Return may also press the dialog's default button and close it, so this part runs only
        // while the dialog is still open.
        fonts->setFocus();
        QTest::keyClick(fonts, Qt::Key_Down);
        // The working copy holds Windows-1252 bytes, so the shown name is converted before the two
        // are compared.
        QCOMPARE(dialog->working().defaultFont, toCp1252(fonts->currentText()));
    }
}

void PreferencesDialogTest::invalidFolderIsRefusedWhenTheBoxIsLeft()
{
    auto dialog = openDialog();
    dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    auto *folder = dialog->findChild<QLineEdit *>("TextLabelPath");
    folder->setFocus();
    folder->setText(m_dir->filePath("nowhere"));
    // Moving the focus to another control is what triggers the folder check; setting the text
    // alone does not.
    dialog->findChild<QComboBox *>("ComboFont")->setFocus();

    QCOMPARE(m_platform.messageTexts(), std::vector<std::string>{"Invalid Saved Label Path!"});
    QCOMPARE(m_platform.beeps(), 1);
    // The refused text is cleared from the box, while the working copy keeps the last valid
    // folder.
    QCOMPARE(folder->text(), QString());
    QCOMPARE(dialog->working().savedFilesFolder, programFolder());
}

void PreferencesDialogTest::invalidFolderKeepsTheDialogOpenOnOkay()
{
    auto dialog = openDialog();
    auto *folder = dialog->findChild<QLineEdit *>("TextLabelPath");
    folder->selectAll();
    QTest::keyClicks(folder, m_dir->filePath("nowhere"));
    // A click made from code does not move the focus, so Okay has to check the folder by itself.
    // One message is expected, the dialog stays open and no file is written.
    dialog->findChild<QPushButton *>("Com_Close")->click();

    QCOMPARE(m_platform.messageTexts(), std::vector<std::string>{"Invalid Saved Label Path!"});
    QVERIFY(dialog->isVisible());
    QCOMPARE(configurationFile(), QByteArray("(missing)"));
}

void PreferencesDialogTest::okayKeepsAndWritesThePreferences_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("written");
    // The temporary path is not known to this table, so empty bytes tell the test to build the
    // expected content itself.
    QTest::newRow("folder") << "saved" << QByteArray();
    // An empty folder is allowed and is written as an empty pair of quotes. The file has two
    // quoted lines, folder then font, each ended by CR LF.
    QTest::newRow("empty") << "" << QByteArray("\"\"\r\n\"Courier New\"\r\n");
}

void PreferencesDialogTest::okayKeepsAndWritesThePreferences()
{
    QFETCH(QString, typed);
    QFETCH(QByteArray, written);
    // An empty name must stay empty here, because filePath would turn it into a path inside the
    // temporary folder.
    const QString path = typed.isEmpty() ? QString() : m_dir->filePath(typed);
    if (written.isEmpty())
        written = "\"" + QFile::encodeName(path) + "\"\r\n\"Courier New\"\r\n";
    auto dialog = openDialog();
    auto *folder = dialog->findChild<QLineEdit *>("TextLabelPath");
    folder->selectAll();
    QTest::keyClicks(folder, path);
    // Typing an empty string sends no keys, so the selected old path has to be deleted explicitly.
    if (path.isEmpty())
        QTest::keyClick(folder, Qt::Key_Delete);
    dialog->findChild<QPushButton *>("Com_Close")->click();

    QVERIFY(m_platform.messageTexts().empty());
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->preferences().savedFilesFolder, QFile::encodeName(path).toStdString());
    QCOMPARE(configurationFile(), written);
    if (!path.isEmpty())
        QCOMPARE(QDir::currentPath(), path);
}

void PreferencesDialogTest::cancelKeepsThePreferencesButNotTheFolder()
{
    auto dialog = openDialog();
    auto *folder = dialog->findChild<QLineEdit *>("TextLabelPath");
    folder->selectAll();
    QTest::keyClicks(folder, m_dir->filePath("saved"));
    dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    folder->setFocus();
    // Leaving the box accepts the folder and makes it the current directory. Cancel drops the
    // edited preferences and writes no file, but does not undo that change of directory.
    dialog->findChild<QComboBox *>("ComboFont")->setFocus();
    dialog->findChild<QPushButton *>("ComCancel")->click();

    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->preferences(), m_stored);
    QCOMPARE(QDir::currentPath(), m_dir->filePath("saved"));
    QCOMPARE(configurationFile(), QByteArray("(missing)"));
}

DORVANE_QTEST_MAIN(PreferencesDialogTest)
#include "PreferencesDialogTest.moc"
