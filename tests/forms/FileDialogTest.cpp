/*
 * Drives the file dialog through its own child controls, found by object name, over a temporary
 * folder made anew for each test. A test first sets fields of the shared request and writes the
 * files it needs, then calls openDialog, because the dialog is built from the request at that
 * moment. After that it types, clicks or changes rows and reads the outcome from the controls,
 * from fileDialogResult and from the messages that the scripted platform recorded. The dialog also
 * moves the working folder of the process, so cleanup moves it away again before the folder is
 * deleted. Two tests install a fault object, so that the dialog meets failing system calls while
 * it opens.
 */
#include "FileDialog.h"
#include "ScriptedPlatform.h"
#include "TestMessageFilter.h"

#include "files/FileSystem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <memory>

using namespace dorvane;

namespace {

// Fails one kind of system call, for one path or for all, and counts the calls it failed.
struct FailingCall : FileSystemFaults
{
    FailingCall(SystemCall call, int error, std::string path = {})
        : call(call)
        , error(error)
        , path(std::move(path))
    {
    }
    // Returns 0 to let a call go ahead, or the error number that the call is to fail with.
    int beforeCall(SystemCall made, std::string_view named) override
    {
        // An empty path matches whatever the call names; otherwise the name must be equal as a
        // whole. With "/proc/mounts" set, opening any other file goes through and is not counted.
        if (made != call || (!path.empty() && named != path))
            return 0;
        ++failed;
        return error;
    }
    void atCommitStep(CommitStep) override {}

    SystemCall call;
    int error;
    std::string path;
    // Tests read this to prove that the dialog really made the failing call; without it they could
    // pass without reaching the case they are about.
    int failed = 0;
};

} // namespace

// Lets the mode be a column of a test data table, which stores its values as QVariant. The macro
// specialises a Qt template, so it has to stand outside any namespace and before the first use of
// the column.
Q_DECLARE_METATYPE(dorvane::FileDialogMode)

class FileDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void modeSetsCaptionTypesAndControls_data();
    void modeSetsCaptionTypesAndControls();
    void typedPatternChangesTheListWithoutClosing();
    void nameGetsTheExtensionAndTheFolder();
    void nameRuleRefusesSilently_data();
    void nameRuleRefusesSilently();
    void openPreviewsTheDescription();
    void exportWithoutFieldsIsRefused();
    void exportStyleSwitchesTheButton();
    void cancelLeavesNoPath();
    void listsHideDotFilesAndIgnoreCase();
    void highlightedFolderOpensOnOk();
    void bitmapPreviewShowsItsSize();
    void pictureTypeIsRemembered();
    void typedSoundAndFolderNamesInThePictureDialog();
    void longFolderIsAbbreviated();
    void dialogIsCentredOnTheScreenOverItsWindow();
    void shownFolderBecomesTheWorkingFolder();
    void folderThatCannotBeEnteredIsListedAllTheSame();
    void withoutTheMountTableTheDrivesAreRootAndHome();

private:
    std::unique_ptr<FileDialog> openDialog(FileDialogMode mode, const QString &extension,
                                           int lastPictureType = 0);
    void writeFile(const QString &name, const QByteArray &bytes);
    QStringList fileList(FileDialog &dialog);
    static bool closedWithOk(FileDialog &dialog);

    // Held by pointer so that each test gets a new folder and cleanup decides when the old one is
    // deleted.
    std::unique_ptr<QTemporaryDir> m_dir;
    // The dialogs are locals of the tests, so this member outlives them, and its recorded messages
    // can be read after a dialog has closed.
    testing::ScriptedPlatform m_platform;
    FileDialogRequest m_request;
};

// Qt Test runs all test functions on one object, so whatever a test changed in the members has to
// be put back here.
void FileDialogTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_platform = testing::ScriptedPlatform();
    m_request = FileDialogRequest();
    // The path names a document inside the temporary folder, without its extension. The dialog
    // starts in the folder part of it, so a test that wants another starting folder changes this
    // field before opening.
    m_request.documentPath = QFile::encodeName(m_dir->filePath("UNTITLED")).toStdString();
    m_request.displayName = "UNTITLED.DNF";
    m_request.programFolder = m_request.documentPath;
}

void FileDialogTest::cleanup()
{
    // An opened dialog leaves the process inside the temporary folder. Going elsewhere first keeps
    // the next test from starting in a working folder that no longer exists.
    QDir::setCurrent(QDir::tempPath());
    m_dir.reset();
}

// Writes mode and extension into m_request and builds the dialog from it, so the other request
// fields must be set before the call. The caller owns the dialog; closing only hides it, so its
// result stays readable until the pointer goes out of scope.
std::unique_ptr<FileDialog>
FileDialogTest::openDialog(FileDialogMode mode, const QString &extension, int lastPictureType)
{
    m_request.mode = mode;
    m_request.extension = extension.toStdString();
    auto dialog = std::make_unique<FileDialog>(m_request, m_platform, lastPictureType);
    // show returns at once, where exec would block, so the test itself can work the controls.
    dialog->show();
    return dialog;
}

// The name may contain a subfolder, which must exist already. The file is closed on return, so its
// bytes are on disk before a dialog looks at them. A failed check marks the test as failed but
// leaves only this helper.
void FileDialogTest::writeFile(const QString &name, const QByteArray &bytes)
{
    QFile file(m_dir->filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Gives the names in row order, so a comparison also checks the sorting, and an index into the
// result can be used as a row of the list.
QStringList FileDialogTest::fileList(FileDialog &dialog)
{
    auto *files = dialog.findChild<QListWidget *>("filFiles");
    QStringList names;
    for (int row = 0; row < files->count(); ++row)
        names << files->item(row)->text();
    return names;
}

// Both halves are needed: a cancelled dialog is hidden too, and only the result code tells the two
// apart.
bool FileDialogTest::closedWithOk(FileDialog &dialog)
{
    return !dialog.isVisible() && dialog.result() == QDialog::Accepted;
}

// One row for each way the dialog is opened. visibleExtras holds, separated by spaces, the object
// names of those optional controls that must be visible; the optional controls it leaves out must
// be hidden.
void FileDialogTest::modeSetsCaptionTypesAndControls_data()
{
    QTest::addColumn<FileDialogMode>("mode");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<bool>("queryApplied");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("types");
    QTest::addColumn<QString>("visibleExtras");
    QTest::addColumn<QString>("nameBox");

    QTest::newRow("export") << FileDialogMode::AsciiExport << ".TXT" << true
                            << "Save Dorvane File As ASCII" << QStringList{".TXT"}
                            << "CheckQuerySave Frame3D1"
                            << "*.TXT";
    QTest::newRow("import") << FileDialogMode::AsciiImport << ".TXT" << false
                            << "Comma-delimited ASCII File To Import?" << QStringList{".TXT"} << ""
                            << "*.TXT";
    QTest::newRow("fieldpicture") << FileDialogMode::FieldPicture << ".BMP" << false
                                  << "Add Picture Or Sound File To Picture Field"
                                  << QStringList{"BitMap  :  *.BMP", "MetaFile:  *.WMF",
                                                 "Sound   :  *.WAV", "MidiSong:  *.MID"}
                                  << "Picture1"
                                  << "*.BMP";
    // Saving starts with the display name of the document in the name box, while the other modes
    // start with the pattern of their extension.
    QTest::newRow("save") << FileDialogMode::SaveDocument << ".DNF" << false << "Save Dorvane File"
                          << QStringList{"Dorvane :  *.DNF"} << "TextDescript"
                          << "UNTITLED.DNF";
    // Differs from the row above only in queryApplied, so the extra check box can come from
    // nothing else.
    QTest::newRow("save-query") << FileDialogMode::SaveDocument << ".DNF" << true
                                << "Save Dorvane File" << QStringList{"Dorvane :  *.DNF"}
                                << "CheckQuerySave TextDescript"
                                << "UNTITLED.DNF";
    // A query is applied here as well, yet the check box stays hidden, since the query alone is
    // not enough to show it.
    QTest::newRow("open") << FileDialogMode::OpenDocument << ".DNF" << true << "Open Dorvane File"
                          << QStringList{"Dorvane :  *.DNF"} << "TextDescript"
                          << "*.DNF";
    QTest::newRow("savehistory") << FileDialogMode::SaveHistory << ".DHF" << false
                                 << "Save Query History" << QStringList{"Dorvane :  *.DHF"} << ""
                                 << "*.DHF";
    QTest::newRow("loadhistory") << FileDialogMode::LoadHistory << ".DHF" << false
                                 << "Load Query History" << QStringList{"Dorvane :  *.DHF"} << ""
                                 << "*.DHF";
    // The same dialog as for a picture field, but without the two sound types;
    // pictureTypeIsRemembered builds on this difference.
    QTest::newRow("templatepicture")
        << FileDialogMode::TemplatePicture << ".BMP" << false << "Add Picture Object To Template"
        << QStringList{"BitMap  :  *.BMP", "MetaFile:  *.WMF"} << "Picture1"
        << "*.BMP";
}

void FileDialogTest::modeSetsCaptionTypesAndControls()
{
    QFETCH(FileDialogMode, mode);
    QFETCH(QString, extension);
    QFETCH(bool, queryApplied);
    QFETCH(QString, caption);
    QFETCH(QStringList, types);
    QFETCH(QString, visibleExtras);
    QFETCH(QString, nameBox);

    // Has to come before openDialog, which hands the request to the new dialog.
    m_request.queryApplied = queryApplied;
    const auto dialog = openDialog(mode, extension);
    QCOMPARE(dialog->windowTitle(), caption);
    auto *combo = dialog->findChild<QComboBox *>("Combo1");
    QStringList shown;
    for (int i = 0; i < combo->count(); ++i)
        shown << combo->itemText(i);
    QCOMPARE(shown, types);
    QCOMPARE(combo->currentIndex(), 0);
    QCOMPARE(dialog->findChild<QLineEdit *>("txtFileName")->text(), nameBox);

    // Goes through all four names and not just the expected ones, so a control that shows up in
    // the wrong mode is caught as well.
    const QStringList extras{"CheckQuerySave", "Frame3D1", "Picture1", "TextDescript"};
    for (const QString &name : extras) {
        auto *widget = dialog->findChild<QWidget *>(name);
        QVERIFY2(widget, qPrintable(name));
        // Splitting an empty string gives a list with one empty entry, which equals none of the
        // names, so an empty column means that all four must be hidden.
        QCOMPARE(widget->isVisible(), visibleExtras.split(' ').contains(name));
    }
    // These controls must exist in each mode; whether they are visible is not checked here.
    for (const char *name :
         {"txtFileName", "filFiles", "dirDirs", "lblCurrentDir", "drvDrives", "cmdOk", "cmdCancel",
          "Label3", "Label1", "Option3D1", "Option3D2", "ComDesign"})
        QVERIFY2(dialog->findChild<QWidget *>(name), name);
}

void FileDialogTest::typedPatternChangesTheListWithoutClosing()
{
    writeFile("logo.bmp", "x");
    writeFile("chart.WMF", "x");
    writeFile("plan.wmf", "x");
    const auto dialog = openDialog(FileDialogMode::TemplatePicture, ".BMP");
    // The pattern "*.BMP" finds "logo.bmp", so the case of the extension does not count.
    QCOMPARE(fileList(*dialog), QStringList{"logo.bmp"});

    auto *name = dialog->findChild<QLineEdit *>("txtFileName");
    name->setText("*.WMF");
    dialog->findChild<QPushButton *>("cmdOk")->click();

    QVERIFY(dialog->isVisible());
    // The inner parentheses are needed because the preprocessor does not see braces as grouping:
    // the comma between the two names would otherwise split the macro's arguments.
    QCOMPARE(fileList(*dialog), (QStringList{"chart.WMF", "plan.wmf"}));
    QCOMPARE(dialog->filePattern(), "*.WMF");
    // The dialog was opened for ".BMP"; the typed pattern has replaced the extension as well as
    // the list.
    QCOMPARE(dialog->extension(), ".WMF");
    QCOMPARE(name->text(), "*.WMF");
    QVERIFY(m_platform.messages().empty());
}

void FileDialogTest::nameGetsTheExtensionAndTheFolder()
{
    m_request.description = "Old description";
    const auto dialog = openDialog(FileDialogMode::SaveDocument, ".DNF");
    auto *description = dialog->findChild<QLineEdit *>("TextDescript");
    QCOMPARE(description->text(), "Old description");
    // The accented letter checks the conversion of the description: it goes in as Unicode and must
    // come back as the single byte 0xE0, its code in Latin-1.
    description->setText(QString::fromUtf8("Letters \u00e0 Anne"));
    dialog->findChild<QCheckBox *>("CheckQuerySave")->setChecked(true);

    auto *name = dialog->findChild<QLineEdit *>("txtFileName");
    name->clear();
    // The spaces on both sides are typed on purpose; the path expected below has none, so they
    // must be trimmed.
    QTest::keyClicks(name, "  letter ");
    QTest::keyClick(name, Qt::Key_Return);

    QVERIFY(closedWithOk(*dialog));
    const FileDialogResult result = dialog->fileDialogResult();
    // The path comes back without ".DNF"; the result carries the extension in a field of its own.
    QCOMPARE(QString::fromStdString(result.chosenPath), m_dir->filePath("letter"));
    // The space after \xe0 ends the escape. A letter such as the "A" of "Anne" directly after it
    // would be read as a further hex digit.
    QCOMPARE(result.description, std::string("Letters \xe0 Anne"));
    QVERIFY(result.saveQueryRecordsOnly);
}

void FileDialogTest::nameRuleRefusesSilently_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("extensionalone") << ".DNF";
    QTest::newRow("empty") << "";
    // A wildcard inside a name with other letters is refused, whereas a bare pattern such as
    // "*.WMF" is taken as a new filter for the list.
    QTest::newRow("wildcardname") << "let*er.DNF";
    // With ".DNF" added this would be 252 + 4 = 256 characters, one more than the 255 bytes that
    // common Linux file systems allow for a name.
    QTest::newRow("beyondthelimit") << QString(252, QChar('n'));
}

void FileDialogTest::nameRuleRefusesSilently()
{
    QFETCH(QString, typed);
    const auto dialog = openDialog(FileDialogMode::SaveDocument, ".DNF");
    dialog->findChild<QLineEdit *>("txtFileName")->setText(typed);
    dialog->findChild<QPushButton *>("cmdOk")->click();
    QVERIFY(dialog->isVisible());
    QVERIFY(m_platform.messages().empty());
    // The result may be read while the dialog is still open, and its path stays empty until a name
    // has been accepted.
    QCOMPARE(dialog->fileDialogResult().chosenPath, std::string());
}

void FileDialogTest::openPreviewsTheDescription()
{
    // The description sits on the second line when the file starts with a version line, and on the
    // first line when it does not, as in "old.dnf" below. The quotes are not part of it.
    writeFile("v2.DNF", "Version 2.0\r\n\"My letters\"\r\n\"rest\"\r\n");
    writeFile("old.dnf", "\"Old style\"\r\n\"rest\"\r\n");
    m_request.description = "Current";
    const auto dialog = openDialog(FileDialogMode::OpenDocument, ".DNF");
    // The row numbers used below depend on this order: 0 is "old.dnf" and 1 is "v2.DNF".
    QCOMPARE(fileList(*dialog), (QStringList{"old.dnf", "v2.DNF"}));
    auto *files = dialog->findChild<QListWidget *>("filFiles");
    auto *description = dialog->findChild<QLineEdit *>("TextDescript");
    QVERIFY(description->isReadOnly());

    files->setCurrentRow(1);
    QCOMPARE(description->text(), "My letters");
    QCOMPARE(dialog->findChild<QLineEdit *>("txtFileName")->text(), "v2.DNF");
    files->setCurrentRow(0);
    QCOMPARE(description->text(), "Old style");

    dialog->findChild<QPushButton *>("cmdOk")->click();
    QVERIFY(closedWithOk(*dialog));
    // The lower-case ".dnf" of the file is cut off just as ".DNF" would be, leaving "old".
    QCOMPARE(QString::fromStdString(dialog->fileDialogResult().chosenPath), m_dir->filePath("old"));
    QCOMPARE(dialog->fileDialogResult().description, std::string("Old style"));
}

void FileDialogTest::exportWithoutFieldsIsRefused()
{
    bool selected = false;
    // Captures by reference, so the answer can change while the dialog is open. The second click
    // on OK succeeds only because the dialog asks again.
    m_request.exportFieldsSelected = [&selected] { return selected; };
    const auto dialog = openDialog(FileDialogMode::AsciiExport, ".TXT");
    dialog->findChild<QLineEdit *>("txtFileName")->setText("people");
    auto *ok = dialog->findChild<QPushButton *>("cmdOk");
    ok->click();

    QVERIFY(dialog->isVisible());
    // Checked before front() is read, which must not be called on an empty list.
    QCOMPARE(m_platform.messages().size(), std::size_t(1));
    QCOMPARE(m_platform.messages().front(),
             notice("Cannot Save File.  No Fields Have Been Selected!"));

    selected = true;
    ok->click();
    QVERIFY(closedWithOk(*dialog));
    QCOMPARE(QString::fromStdString(dialog->fileDialogResult().chosenPath),
             m_dir->filePath("people"));
    QCOMPARE(dialog->fileDialogResult().labelStyle, 0);
}

void FileDialogTest::exportStyleSwitchesTheButton()
{
    // Collects the style handed over at each click on the button: 0 for the first label style, 1
    // once the second radio button is set.
    std::vector<int> pickerStyles;
    m_request.pickExportFields = [&pickerStyles](int style) {
        pickerStyles.push_back(style);
        return true;
    };
    // With this answer the first style would be refused on OK, so the accepted dialog at the end
    // shows that the second one skips the check.
    m_request.exportFieldsSelected = [] { return false; };
    const auto dialog = openDialog(FileDialogMode::AsciiExport, ".TXT");
    auto *design = dialog->findChild<QPushButton *>("ComDesign");
    QCOMPARE(design->text(), "&Select Fields");
    design->click();
    dialog->findChild<QRadioButton *>("Option3D2")->setChecked(true);
    QCOMPARE(design->text(), "&Design");
    design->click();
    QCOMPARE(pickerStyles, (std::vector<int>{0, 1}));

    // Label style writes a template, so no field needs to be selected.
    dialog->findChild<QLineEdit *>("txtFileName")->setText("labels");
    dialog->findChild<QPushButton *>("cmdOk")->click();
    QVERIFY(closedWithOk(*dialog));
    QCOMPARE(dialog->fileDialogResult().labelStyle, 1);
}

void FileDialogTest::cancelLeavesNoPath()
{
    // The check box belongs to a save with a query applied, so the test ticks it in a state in
    // which a user could do so too.
    m_request.queryApplied = true;
    const auto dialog = openDialog(FileDialogMode::SaveDocument, ".DNF");
    dialog->findChild<QCheckBox *>("CheckQuerySave")->setChecked(true);
    auto *name = dialog->findChild<QLineEdit *>("txtFileName");
    name->setText("letter");
    dialog->findChild<QPushButton *>("cmdCancel")->click();

    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    // Cancel also empties the name box. The box and the tick were filled in beforehand so that the
    // checks show them being thrown away, not merely missing.
    QCOMPARE(name->text(), QString());
    QCOMPARE(dialog->fileDialogResult().chosenPath, std::string());
    QVERIFY(!dialog->fileDialogResult().saveQueryRecordsOnly);
}

void FileDialogTest::listsHideDotFilesAndIgnoreCase()
{
    writeFile("b.DNF", "x");
    writeFile("A.dnf", "x");
    writeFile(".secret.DNF", "x");
    // Shares all but the last letter of the extension, so a match on only part of it would let
    // this file into the list.
    writeFile("a.DNV", "x");
    QVERIFY(QDir(m_dir->path()).mkdir("Letters"));
    QVERIFY(QDir(m_dir->path()).mkdir(".config"));
    const auto dialog = openDialog(FileDialogMode::OpenDocument, ".DNF");
    QCOMPARE(fileList(*dialog), (QStringList{"A.dnf", "b.DNF"}));

    auto *folders = dialog->findChild<QTreeWidget *>("dirDirs");
    QTreeWidgetItem *current = folders->currentItem();
    // The current item of the tree is the folder being shown, labelled with its last part only;
    // its children are the subfolders.
    QCOMPARE(current->text(0), QDir(m_dir->path()).dirName());
    QStringList shown;
    for (int row = 0; row < current->childCount(); ++row)
        shown << current->child(row)->text(0);
    QCOMPARE(shown, QStringList{"Letters"});
}

void FileDialogTest::highlightedFolderOpensOnOk()
{
    QVERIFY(QDir(m_dir->path()).mkpath("Letters"));
    writeFile("Letters/anne.dnf", "x");
    const auto dialog = openDialog(FileDialogMode::OpenDocument, ".DNF");
    auto *folders = dialog->findChild<QTreeWidget *>("dirDirs");
    // The search has to be recursive because the folder hangs below its parent folders in the tree
    // and is not a top-level item.
    const auto found = folders->findItems("Letters", Qt::MatchExactly | Qt::MatchRecursive);
    // Exactly one match is required, or front() could pick a folder of the same name from
    // somewhere else in the tree.
    QCOMPARE(found.size(), 1);
    folders->setCurrentItem(found.front());

    // With a folder highlighted, the first OK opens it instead of closing the dialog, and list and
    // working folder follow.
    dialog->findChild<QPushButton *>("cmdOk")->click();
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->folder(), m_dir->filePath("Letters"));
    QCOMPARE(fileList(*dialog), QStringList{"anne.dnf"});
    QCOMPARE(QDir::currentPath(), m_dir->filePath("Letters"));

    auto *files = dialog->findChild<QListWidget *>("filFiles");
    // The rectangle is in viewport coordinates, so the mouse events below go to the viewport and
    // not to the list itself.
    const QPoint itemCentre = files->visualItemRect(files->item(0)).center();
    // The single click makes the row current; the double click then confirms it without OK being
    // pressed.
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, itemCentre);
    QTest::mouseDClick(files->viewport(), Qt::LeftButton, {}, itemCentre);
    QVERIFY(closedWithOk(*dialog));
    QCOMPARE(QString::fromStdString(dialog->fileDialogResult().chosenPath),
             m_dir->filePath("Letters/anne"));
}

void FileDialogTest::bitmapPreviewShowsItsSize()
{
    // Width and height differ so that swapping them would show. The height comes first in the
    // text: at 96 dots per inch the arguments below are 192 / 96 = 2 and 96 / 96 = 1.
    QImage image(96, 192, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    QVERIFY(image.save(m_dir->filePath("tall.bmp"), "BMP"));
    // The name matches the pattern, so the file is listed, and the failure comes only when its
    // content is loaded.
    writeFile("broken.BMP", "not a bitmap");
    const auto dialog = openDialog(FileDialogMode::TemplatePicture, ".BMP");
    auto *files = dialog->findChild<QListWidget *>("filFiles");
    auto *size = dialog->findChild<QLabel *>("Label1");
    auto *preview = dialog->findChild<QLabel *>("Picture1");

    files->setCurrentRow(fileList(*dialog).indexOf("tall.bmp"));
    const double dpi = dialog->logicalDpiY();
    QCOMPARE(size->text(), QString::fromStdString(pictureSizeText(192 / dpi, 96 / dpi)));
    QVERIFY(!preview->pixmap().isNull());

    // A file that does not load leaves the preview as it was.
    files->setCurrentRow(fileList(*dialog).indexOf("broken.BMP"));
    QCOMPARE(size->text(), QString::fromStdString(pictureSizeText(192 / dpi, 96 / dpi)));
    QVERIFY(!preview->pixmap().isNull());
}

void FileDialogTest::pictureTypeIsRemembered()
{
    // Carries the choice from one dialog to the next. The blocks destroy each dialog before
    // another opens, so nothing but this number can pass it on.
    int lastType = 0;
    {
        const auto dialog = openDialog(FileDialogMode::FieldPicture, ".BMP");
        dialog->findChild<QComboBox *>("Combo1")->setCurrentIndex(2);
        QCOMPARE(dialog->extension(), ".WAV");
        QCOMPARE(dialog->findChild<QLineEdit *>("txtFileName")->text(), "*.WAV");
        lastType = dialog->lastPictureType();
        QCOMPARE(lastType, 2);
    }
    {
        // The template offers no sounds: its list starts without a selection.
        const auto dialog = openDialog(FileDialogMode::TemplatePicture, ".BMP", lastType);
        // The remembered 2 lies outside the template's two entries, 0 and 1, hence -1.
        QCOMPARE(dialog->findChild<QComboBox *>("Combo1")->currentIndex(), -1);
    }
    {
        const auto dialog = openDialog(FileDialogMode::FieldPicture, ".BMP", lastType);
        // In the field dialog the remembered type wins over the ".BMP" of the request.
        QCOMPARE(dialog->findChild<QComboBox *>("Combo1")->currentIndex(), 2);
    }
}

void FileDialogTest::typedSoundAndFolderNamesInThePictureDialog()
{
    QVERIFY(QDir(m_dir->path()).mkpath("Sounds"));
    writeFile("Sounds/s.wav", "x");
    const auto dialog = openDialog(FileDialogMode::FieldPicture, ".BMP");
    auto *name = dialog->findChild<QLineEdit *>("txtFileName");
    // A folder's name typed and confirmed opens the folder rather than choosing "Sounds.BMP".
    name->clear();
    QTest::keyClicks(name, "Sounds");
    QTest::keyClick(name, Qt::Key_Return);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->folder(), m_dir->filePath("Sounds"));
    // A sound's name typed while "BitMap" is shown is taken as that sound.
    name->clear();
    QTest::keyClicks(name, "S.WAV");
    QTest::keyClick(name, Qt::Key_Return);
    QVERIFY(closedWithOk(*dialog));
    // The path keeps the name as it was typed, "S", although the file on disk is "s.wav", and it
    // lies in the folder opened a step earlier.
    QCOMPARE(QString::fromStdString(dialog->fileDialogResult().chosenPath),
             m_dir->filePath("Sounds/S"));
    QCOMPARE(dialog->fileDialogResult().extension, std::string(".WAV"));
}

void FileDialogTest::longFolderIsAbbreviated()
{
    const QString deep = m_dir->filePath("projects/nineteen-ninety-five/letters");
    QVERIFY(QDir().mkpath(deep));
    m_request.documentPath = QFile::encodeName(deep + "/UNTITLED").toStdString();
    const auto dialog = openDialog(FileDialogMode::OpenDocument, ".DNF");
    // Only the last folder is kept and the parts before it become "/...", so the expected text
    // does not depend on where the temporary folder lies.
    QCOMPARE(dialog->findChild<QLabel *>("lblCurrentDir")->text(), "/... /letters");
}

// The dialog stays above the window that opened it, yet sits in the middle of the screen even
// when that window does not.
void FileDialogTest::dialogIsCentredOnTheScreenOverItsWindow()
{
    QWidget window;
    // Small and near the top left corner, so that centring on this window would give a clearly
    // different place from centring on the screen.
    window.setGeometry(10, 10, 300, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    FileDialogChooser chooser(m_platform);
    chooser.setDialogParent(&window);

    bool shown = false;
    QWidget *shownParent = nullptr;
    QPoint shownCentre;
    // choose blocks until the dialog is closed, so the checks are queued beforehand and run inside
    // the dialog's own event loop.
    QTimer::singleShot(0, &window, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        // The values are copied out here because the dialog may be gone once choose returns; they
        // are compared afterwards.
        shown = true;
        shownParent = dialog->parentWidget();
        shownCentre = dialog->frameGeometry().center();
        dialog->findChild<QPushButton *>("cmdCancel")->click();
    });
    m_request.mode = FileDialogMode::OpenDocument;
    const FileDialogResult result = chooser.choose(m_request);

    QVERIFY(shown);
    QCOMPARE(shownParent, &window);
    const QPoint screenCentre = window.screen()->availableGeometry().center();
    // The distance is |dx| + |dy|; up to 2 pixels are allowed for halves lost when odd sizes are
    // centred.
    QVERIFY2((shownCentre - screenCentre).manhattanLength() <= 2,
             qPrintable(QStringLiteral("centre %1,%2").arg(shownCentre.x()).arg(shownCentre.y())));
    QCOMPARE(result.chosenPath, std::string());
}

void FileDialogTest::shownFolderBecomesTheWorkingFolder()
{
    const auto dialog = openDialog(FileDialogMode::OpenDocument, ".DNF");
    QCOMPARE(dialog->folder(), m_dir->path());
    // The working folder belongs to the whole process, so this effect outlasts the dialog and is
    // undone in cleanup.
    QCOMPARE(QDir::currentPath(), m_dir->path());
}

void FileDialogTest::folderThatCannotBeEnteredIsListedAllTheSame()
{
    // The working folder stays where it was; the dialog's paths are whole, so nothing depends
    // on it.
    writeFile("a.DNF", "x");
    const QString before = QDir::currentPath();
    // No path is given, so each attempt to change the folder fails, whichever folder it names.
    FailingCall faults(SystemCall::ChangeFolder, EACCES);
    // Declared after faults and before the dialog: locals are destroyed in reverse order, so the
    // faults cover the dialog's whole life and are uninstalled while the object still exists.
    const ScopedFileSystemFaults installed(faults);
    const auto dialog = openDialog(FileDialogMode::SaveDocument, ".DNF");
    // The key press further down is sent to the window and reaches whichever widget has the focus,
    // so the window has to be active first.
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    QVERIFY(faults.failed > 0);
    QCOMPARE(QDir::currentPath(), before);
    QCOMPARE(dialog->folder(), m_dir->path());
    QCOMPARE(fileList(*dialog), QStringList{"a.DNF"});
    QVERIFY(m_platform.messages().empty());

    QTest::keyClick(dialog->windowHandle(), Qt::Key_Return);
    QVERIFY(closedWithOk(*dialog));
    // Nothing was typed: the name box already held "UNTITLED.DNF", and Return accepts it without
    // the extension.
    QCOMPARE(QString::fromStdString(dialog->fileDialogResult().chosenPath),
             m_dir->filePath("UNTITLED"));
}

void FileDialogTest::withoutTheMountTableTheDrivesAreRootAndHome()
{
    FailingCall faults(SystemCall::Open, EACCES, "/proc/mounts");
    const ScopedFileSystemFaults installed(faults);
    const auto dialog = openDialog(FileDialogMode::OpenDocument, ".DNF");
    // Exactly one failed open shows that the table was asked for, and that the dialog did not try
    // again.
    QCOMPARE(faults.failed, 1);
    auto *drives = dialog->findChild<QComboBox *>("drvDrives");
    QStringList shown;
    for (int row = 0; row < drives->count(); ++row)
        shown << drives->itemText(row);
    QStringList expected{"/"};
    // When the home folder is the root itself, the list has a single entry instead of the same
    // place twice.
    if (QDir::homePath() != QStringLiteral("/"))
        expected << "Home (" + QDir::homePath() + ")";
    QCOMPARE(shown, expected);
    QVERIFY(m_platform.messages().empty());
}

// The test class is defined in a source file, so the code moc generates for it is included at the
// end, after the full class definition.
DORVANE_QTEST_MAIN(FileDialogTest)
#include "FileDialogTest.moc"
