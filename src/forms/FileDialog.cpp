/*
 * Runs one file dialog for several purposes, such as opening, saving, pictures and export; the
 * mode in the request selects a layout that says which controls show. setFolder is the way to a
 * new folder and refills the lists through refreshLists, while the handlers keep the name box,
 * extension and pattern in step. On OK the input is collected and judged by decideOk, and
 * okClicked carries out the answer. FileDialogChooser runs the dialog and carries the last picture
 * type from one run to the next.
 */
#include "FileDialog.h"

#include "FormWidgets.h"

#include "PictureLoader.h"
#include "TextConversion.h"

#include "common/Charset.h"
#include "document/DocumentFile.h"
#include "files/FileSystem.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace dorvane {

namespace {

// Tree items show a bare name; their full path is stored under this role and read back when a
// folder is opened.
constexpr int FolderPathRole = Qt::UserRole;
constexpr int PreviewWidth = 180;
constexpr int PreviewHeight = 140;

// Paths are kept as bytes in the file system's encoding, unlike patterns, extensions and
// descriptions, which are Windows-1252. The two conversions must not be mixed, or names with
// accented letters no longer match their files.
std::string fileSystemPath(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

QString fromFileSystem(std::string_view path)
{
    return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

} // namespace

// m_layout is computed from m_kind. Members are initialised in the order of their declaration, so
// m_kind must be declared before m_layout.
FileDialog::FileDialog(const FileDialogRequest &request, Platform &platform, int lastPictureType,
                       QWidget *parent)
    : QDialog(parent)
    , m_request(request)
    , m_platform(platform)
    , m_kind(static_cast<FileDialogKind>(request.mode))
    , m_layout(fileDialogLayout(m_kind, request.extension, request.queryApplied))
    , m_extension(request.extension)
    , m_lastPictureType(lastPictureType)
{
    setObjectName("FILEOPEV");
    setModal(true);
    // The result starts with the description from the request and keeps it unless a previewed file
    // or a save replaces it.
    m_result.description = request.description;

    buildControls();
    buildLayout();
    connectControls();
    // Comes last because it fills the controls and opens the first folder, which needs them built.
    applyMode(lastPictureType);
}

QString FileDialog::folder() const
{
    return fromFileSystem(m_folder);
}

QString FileDialog::filePattern() const
{
    return fromCp1252(m_pattern);
}

QString FileDialog::extension() const
{
    return fromCp1252(m_extension);
}

void FileDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // In the middle of the screen, wherever the main window stands.
    centreOnScreen(*this);
}

void FileDialog::buildControls()
{
    m_fileName = new QLineEdit(this);
    m_fileName->setObjectName("txtFileName");
    m_fileNameLabel = new QLabel(tr("File &Name:"), this);
    m_fileNameLabel->setBuddy(m_fileName);

    m_files = new QListWidget(this);
    m_files->setObjectName("filFiles");

    m_folders = new QTreeWidget(this);
    m_folders->setObjectName("dirDirs");
    m_folders->setHeaderHidden(true);
    m_folders->setColumnCount(1);
    m_folders->setIndentation(14);
    m_folders->setRootIsDecorated(false);
    m_folders->setItemsExpandable(false);
    // The chain of folders is always open: an expand arrow that does nothing would mislead.
    m_folders->setStyleSheet(QStringLiteral("QTreeView::branch { image: none; }"));
    m_foldersLabel = new QLabel(tr("&Directories:"), this);
    m_foldersLabel->setBuddy(m_folders);
    m_currentFolder = new QLabel(this);
    m_currentFolder->setObjectName("lblCurrentDir");
    // As plain text, a folder name that contains markup characters appears literally.
    m_currentFolder->setTextFormat(Qt::PlainText);

    m_placesList = new QComboBox(this);
    m_placesList->setObjectName("drvDrives");
    m_placesLabel = new QLabel(tr("Dri&ves:"), this);
    m_placesLabel->setBuddy(m_placesList);

    m_fileTypes = new QComboBox(this);
    m_fileTypes->setObjectName("Combo1");
    m_fileTypeLabel = new QLabel(tr("File Type:"), this);
    m_fileTypeLabel->setBuddy(m_fileTypes);

    m_ok = new QPushButton(tr("&OK"), this);
    m_ok->setObjectName("cmdOk");
    m_ok->setDefault(true);
    m_cancel = new QPushButton(tr("&Cancel"), this);
    m_cancel->setObjectName("cmdCancel");

    m_queryRecordsOnly = new QCheckBox(tr("Save Query Records Only"), this);
    m_queryRecordsOnly->setObjectName("CheckQuerySave");

    m_description = new QLineEdit(this);
    m_description->setObjectName("TextDescript");
    m_descriptionLabel = new QLabel(tr("Document Description"), this);
    m_descriptionLabel->setObjectName("Label3");
    m_descriptionLabel->setBuddy(m_description);

    m_preview = new QLabel(this);
    m_preview->setObjectName("Picture1");
    // The fixed size keeps the dialog from changing its shape with the pictures.
    m_preview->setFixedSize(PreviewWidth, PreviewHeight);
    m_preview->setAlignment(Qt::AlignCenter);
    m_preview->setFrameShape(QFrame::StyledPanel);
    m_preview->setFrameShadow(QFrame::Sunken);
    m_preview->setAutoFillBackground(true);
    m_preview->setBackgroundRole(QPalette::Base);
    m_previewSize = new QLabel(this);
    m_previewSize->setObjectName("Label1");
    m_previewSize->setAlignment(Qt::AlignCenter);

    m_exportStyle = new QGroupBox(tr("Style For Ascii File"), this);
    m_exportStyle->setObjectName("Frame3D1");
    m_commaDelimited = new QRadioButton(tr("Comma Delim."), m_exportStyle);
    m_commaDelimited->setObjectName("Option3D1");
    m_commaDelimited->setChecked(true);
    m_labelStyle = new QRadioButton(tr("Label Ascii"), m_exportStyle);
    m_labelStyle->setObjectName("Option3D2");
    m_design = new QPushButton(fromCp1252(exportButtonCaption(0)), m_exportStyle);
    m_design->setObjectName("ComDesign");
}

// Places the controls of all modes in one arrangement. applyMode then hides those a mode doesn't
// use, and hidden widgets take up no room.
void FileDialog::buildLayout()
{
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(4);
    grid->addWidget(m_fileNameLabel, 0, 0);
    grid->addWidget(m_fileName, 1, 0);
    grid->addWidget(m_files, 2, 0);
    grid->addWidget(m_foldersLabel, 0, 1);
    grid->addWidget(m_currentFolder, 1, 1);
    grid->addWidget(m_folders, 2, 1);
    grid->addItem(new QSpacerItem(0, 6), 3, 0);
    grid->addWidget(m_fileTypeLabel, 4, 0);
    grid->addWidget(m_fileTypes, 5, 0);
    grid->addWidget(m_placesLabel, 4, 1);
    grid->addWidget(m_placesList, 5, 1);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    m_files->setMinimumSize(200, 200);
    m_folders->setMinimumSize(200, 200);

    auto *exportLayout = new QVBoxLayout(m_exportStyle);
    exportLayout->addWidget(m_commaDelimited);
    exportLayout->addWidget(m_labelStyle);
    exportLayout->addWidget(m_design);

    auto *side = new QVBoxLayout;
    side->setSpacing(6);
    side->addWidget(m_ok);
    side->addWidget(m_cancel);
    side->addSpacing(12);
    side->addWidget(m_queryRecordsOnly);
    side->addWidget(m_exportStyle);
    side->addWidget(m_preview);
    side->addWidget(m_previewSize);
    side->addStretch(1);

    auto *top = new QHBoxLayout;
    top->setSpacing(16);
    top->addLayout(grid, 1);
    top->addLayout(side);

    auto *descriptionRow = new QVBoxLayout;
    descriptionRow->setSpacing(4);
    descriptionRow->addWidget(m_descriptionLabel);
    descriptionRow->addWidget(m_description);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);
    layout->addLayout(top, 1);
    layout->addLayout(descriptionRow);
    resize(640, 440);
}

void FileDialog::connectControls()
{
    connect(m_ok, &QPushButton::clicked, this, &FileDialog::okClicked);
    connect(m_cancel, &QPushButton::clicked, this, &FileDialog::cancelClicked);
    // currentIndexChanged is emitted for changes made by code too, so the list may be filled only
    // while m_updating is set.
    connect(m_fileTypes, &QComboBox::currentIndexChanged, this, &FileDialog::fileTypeChosen);
    // currentItemChanged follows the arrow keys as well as the mouse.
    connect(m_files, &QListWidget::currentItemChanged, this,
            [this](QListWidgetItem *item) { fileSelected(item); });
    // A click on the file that is already current causes no change of item, so this second
    // connection brings its name back into the name box.
    connect(m_files, &QListWidget::itemClicked, this, &FileDialog::fileSelected);
    connect(m_files, &QListWidget::itemDoubleClicked, this, &FileDialog::fileDoubleClicked);
    connect(m_folders, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem *item) { folderOpened(item); });
    connect(m_placesList, &QComboBox::activated, this, &FileDialog::placeChosen);
    connect(m_queryRecordsOnly, &QCheckBox::toggled, this,
            [this](bool ticked) { m_result.saveQueryRecordsOnly = ticked; });
    // One of the two radio buttons is enough, as either choice toggles both, and the label button
    // already has its new state when this signal arrives.
    connect(m_commaDelimited, &QRadioButton::toggled, this, &FileDialog::exportStyleChanged);
    connect(m_design, &QPushButton::clicked, this, &FileDialog::designClicked);
}

// Fits the dialog to its mode and opens the first folder. The steps build on each other: setFolder
// needs m_places to select the place and m_pattern to list the files.
void FileDialog::applyMode(int lastPictureType)
{
    setWindowTitle(fromCp1252(m_layout.caption));

    m_updating = true;
    for (const std::string &entry : m_layout.fileTypes)
        m_fileTypes->addItem(fromCp1252(entry));
    // The remembered picture type applies to modes with a preview; the other modes start with
    // their first entry.
    const int initialType = m_layout.showsPreview ? initialFileType(m_kind, lastPictureType) : 0;
    m_fileTypes->setCurrentIndex(initialType);
    m_updating = false;

    m_queryRecordsOnly->setVisible(m_layout.offersQueryRecordsOnly);
    m_exportStyle->setVisible(m_layout.showsExportStyle);
    m_preview->setVisible(m_layout.showsPreview);
    m_previewSize->setVisible(m_layout.showsPreview);
    m_descriptionLabel->setVisible(m_layout.showsDescription);
    m_description->setVisible(m_layout.showsDescription);
    m_description->setReadOnly(!m_layout.editsDescription);
    if (m_layout.editsDescription)
        m_description->setText(fromCp1252(m_request.description));

    m_places = systemFilePlaces(fileSystemPath(QDir::homePath()));
    for (const FilePlace &place : m_places) {
        m_placesList->addItem(style()->standardIcon(QStyle::SP_DriveHDIcon),
                              fromFileSystem(place.label));
    }

    m_pattern = patternOf(m_extension);
    setFolder(fromFileSystem(startingFolder(m_request.documentPath, m_request.programFolder,
                                            fileSystemPath(QDir::homePath()))));
    // The name is set after setFolder, which may write its own text into the box.
    m_fileName->setText(fromCp1252(initialFileName(m_kind, m_request.displayName, m_extension)));
    m_fileName->selectAll();
    m_fileName->setFocus();
}

// Moves the dialog to a folder, given absolute or relative to the working folder. The path is made
// absolute and tidied, so that "/srv/a/../b" becomes "/srv/b". The folder is listed once before
// anything changes; if that fails, the dialog stays where it was.
void FileDialog::setFolder(const QString &folder)
{
    const std::string path = fileSystemPath(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()));
    const FolderListing listing = listFolder(path, m_pattern);
    if (!listing.error.empty()) {
        m_platform.showMessage(notice(listing.error));
        m_updating = true;
        // The user may just have picked the unreadable place in the list, so the list is set back
        // to the place of the folder still open.
        m_placesList->setCurrentIndex(static_cast<int>(placeOfFolder(m_places, m_folder)));
        m_updating = false;
        return;
    }
    m_folder = path;
    // The program has always made the folder of its file dialog the current one. A folder it
    // cannot enter leaves the working folder where it was: the dialog's paths are whole.
    sys::changeFolder(m_folder);
    m_currentFolder->setText(fromFileSystem(abbreviatedFolder(m_folder)));
    m_currentFolder->setToolTip(fromFileSystem(m_folder));
    m_updating = true;
    m_placesList->setCurrentIndex(static_cast<int>(placeOfFolder(m_places, m_folder)));
    m_updating = false;
    refreshLists();
    // Must follow the assignment to m_folder and the new lists, as it fits the name box to the
    // changed listing.
    resetFileName();
}

// Changes the pattern within the same folder. resetFileName uses m_extension, so a caller that
// changes the extension too has to do so first, as okClicked does.
void FileDialog::setPattern(const QString &pattern)
{
    m_pattern = toCp1252(pattern);
    refreshLists();
    resetFileName();
}

void FileDialog::refreshLists()
{
    const FolderListing listing = listFolder(m_folder, m_pattern);
    // Clearing and refilling the file list changes its current item; without the flag,
    // fileSelected would overwrite the name box and load previews.
    m_updating = true;

    m_folders->clear();
    const QIcon openIcon = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closedIcon = style()->standardIcon(QStyle::SP_DirClosedIcon);
    QTreeWidgetItem *current = nullptr;
    // Each step becomes the child of the one before it. A chain of "/", "/srv" and "/srv/data"
    // shows as "/", "srv" and "data", each nested in the last, and the root is spelled out because
    // it has no name after a slash.
    for (const std::string &step : folderChain(m_folder)) {
        const QString name = step == "/" ? QStringLiteral("/") : fromFileSystem(bareFileName(step));
        auto *item = current ? new QTreeWidgetItem(current) : new QTreeWidgetItem(m_folders);
        item->setText(0, name);
        item->setIcon(0, openIcon);
        item->setData(0, FolderPathRole, fromFileSystem(step));
        current = item;
    }
    // The subfolders hang below the last step of the chain, the open folder, and carry their full
    // path for folderOpened.
    for (const std::string &name : listing.folders) {
        auto *item = new QTreeWidgetItem(current);
        item->setText(0, fromFileSystem(name));
        item->setIcon(0, closedIcon);
        item->setData(0, FolderPathRole, fromFileSystem(composePath(m_folder, name)));
    }
    m_folders->expandAll();
    // The open folder becomes the highlighted one, which highlightedFolder treats as no choice, so
    // OK doesn't take it for a folder to open.
    m_folders->setCurrentItem(current);

    m_files->clear();
    for (const std::string &name : listing.files)
        m_files->addItem(fromFileSystem(name));

    m_updating = false;
}

void FileDialog::resetFileName()
{
    const auto text = fileNameAfterListChange(m_kind, m_request.displayName, m_extension);
    // Without a suggested text, the name box keeps what the user typed.
    if (text)
        m_fileName->setText(fromCp1252(*text));
}

// Switches the picture type: extension, pattern and file list change together and the name box
// shows the new pattern. The index is remembered so the chooser can start the next dialog with it.
// Modes without a preview ignore the list.
void FileDialog::fileTypeChosen(int index)
{
    if (m_updating || !m_layout.showsPreview || index < 0)
        return;
    m_extension = pictureTypeExtension(m_kind, index);
    m_lastPictureType = index;
    m_pattern = patternOf(m_extension);
    refreshLists();
    m_fileName->setText(fromCp1252(m_pattern));
}

void FileDialog::fileSelected(QListWidgetItem *item)
{
    // The item is null when the list loses its current item.
    if (m_updating || !item)
        return;
    m_fileName->setText(item->text());
    const QString path = fromFileSystem(composePath(m_folder, fileSystemPath(item->text())));
    const std::string name = fileSystemPath(item->text());
    // The description is read for the kinds of file that previewsDescription approves, and just in
    // modes that have a box for it.
    if (m_layout.showsDescription && previewsDescription(m_kind, name))
        previewDescription(path);
    if (m_layout.showsPreview)
        previewPicture(path);
}

// okClicked works from the name box, not from the list, so the file's name is put there first.
void FileDialog::fileDoubleClicked(QListWidgetItem *item)
{
    fileSelected(item);
    okClicked();
}

void FileDialog::folderOpened(QTreeWidgetItem *item)
{
    if (item)
        setFolder(item->data(0, FolderPathRole).toString());
}

void FileDialog::placeChosen(int index)
{
    if (m_updating || index < 0 || static_cast<std::size_t>(index) >= m_places.size())
        return;
    setFolder(fromFileSystem(m_places[static_cast<std::size_t>(index)].path));
}

void FileDialog::exportStyleChanged()
{
    // The style is kept as 0 or 1, the same number that exportButtonCaption and the field picking
    // callback receive.
    m_result.labelStyle = m_labelStyle->isChecked() ? 1 : 0;
    m_design->setText(fromCp1252(exportButtonCaption(m_result.labelStyle)));
}

void FileDialog::designClicked()
{
    // The callback is optional; without one the button does nothing. The file dialog stays open
    // meanwhile, and okClicked asks afterwards whether fields are selected.
    if (m_request.pickExportFields)
        m_request.pickExportFields(m_result.labelStyle);
}

// Returns the path of a selected folder other than the open one, and an empty string otherwise.
// The selection is tested separately because the current item of a tree need not be selected.
QString FileDialog::highlightedFolder() const
{
    const QTreeWidgetItem *item = m_folders->currentItem();
    if (!item || !item->isSelected())
        return {};
    const QString path = item->data(0, FolderPathRole).toString();
    return path == fromFileSystem(m_folder) ? QString() : path;
}

// Collects what the user entered, lets decideOk choose the action and carries it out. Just the
// Accept case closes the dialog; the others leave it open with a new folder, a new pattern, a
// message or no change.
void FileDialog::okClicked()
{
    FileDialogOkInput input;
    input.kind = m_kind;
    input.nameText = fileSystemPath(m_fileName->text());
    input.extension = m_extension;
    input.folder = m_folder;
    input.otherFolderHighlighted = !highlightedFolder().isEmpty();
    {
        const std::string typed(trimSpaces(input.nameText));
        // Typed text counts as absolute when it starts with a slash and otherwise as relative to
        // the open folder: "sub" in "/srv" is tested as "/srv/sub". Surrounding spaces are trimmed
        // for this test, while nameText goes on as typed.
        input.nameIsFolder =
            !typed.empty() && isFolder(typed.front() == '/' ? typed : composePath(m_folder, typed));
    }
    input.labelStyle = m_result.labelStyle;
    // A request without this callback counts as having its fields selected.
    input.exportFieldsSelected =
        !m_request.exportFieldsSelected || m_request.exportFieldsSelected();

    const FileDialogOkOutcome outcome = decideOk(input);
    using Action = FileDialogOkOutcome::Action;
    switch (outcome.action) {
    case Action::Stay: return;
    case Action::OpenFolder:
        // A folder in the outcome came from the name box, so the pattern replaces the typed text
        // before the move. An empty one stands for the folder highlighted in the tree.
        if (!outcome.folder.empty()) {
            m_fileName->setText(fromCp1252(patternOf(m_extension)));
            setFolder(fromFileSystem(outcome.folder));
        } else {
            setFolder(highlightedFolder());
        }
        return;
    case Action::ChangePattern:
        // The new extension is stored first, because setPattern goes on to resetFileName, which
        // reads it.
        m_extension = outcome.extension;
        setPattern(fromCp1252(patternOf(m_extension)));
        return;
    // This action requires a message in the outcome, as it is dereferenced without a test.
    case Action::ShowMessage: m_platform.showMessage(*outcome.message); return;
    case Action::Accept:
        m_result.chosenPath = outcome.chosenPath;
        // An outcome without an extension means that the current one stays in force.
        m_result.extension = outcome.extension.empty() ? m_extension : outcome.extension;
        // When saving, the text in the box counts; in other modes the result keeps the description
        // from the request or the last preview.
        if (m_kind == FileDialogKind::SaveDocument)
            m_result.description = toCp1252(m_description->text());
        accept();
        return;
    }
}

void FileDialog::cancelClicked()
{
    m_fileName->clear();
    m_result.saveQueryRecordsOnly = false;
    // An empty path tells the caller that no file was chosen.
    m_result.chosenPath.clear();
    reject();
}

// The description read from the file also goes into the result, so the caller gets it along with
// the chosen path.
void FileDialog::previewDescription(const QString &path)
{
    m_result.description = readDescription(fileSystemPath(path));
    m_description->setText(fromCp1252(m_result.description));
}

// Shows the picture and its size in inches, or nothing for files that picturePreviewOf doesn't
// recognise. Metafiles are drawn at the size of the preview box, bitmaps are shrunk if they are
// too large.
void FileDialog::previewPicture(const QString &path)
{
    switch (picturePreviewOf(fileSystemPath(path))) {
    case PicturePreview::None: return;
    case PicturePreview::Metafile: {
        // The busy state must be ended on every way out of this case, so the null test encloses
        // the drawing instead of returning early.
        m_platform.setBusy(true);
        m_preview->clear();
        const Picture picture = loadPictureFile(path);
        if (!picture.isNull()) {
            // The metafile is played into the preview box, its proportions kept.
            const double dpi = logicalDpiY() > 0 ? logicalDpiY() : 96.0;
            const QSize natural = picture.naturalSize(dpi);
            const QSize shown =
                natural.scaled(m_preview->contentsRect().size(), Qt::KeepAspectRatio);
            m_preview->setPixmap(QPixmap::fromImage(picture.toImage(shown)));
            // Pixels divided by dots per inch give inches, height first: 192 pixels at 96 dpi are
            // 2 inches.
            m_previewSize->setText(
                fromCp1252(pictureSizeText(natural.height() / dpi, natural.width() / dpi)));
        }
        m_platform.setBusy(false);
        return;
    }
    case PicturePreview::Bitmap: {
        const QImage image(path);
        if (image.isNull())
            return;
        const QSize room = m_preview->contentsRect().size();
        // Small bitmaps keep their size. In a room of 176 by 136 pixels, a picture of 100 by 80
        // stays as it is, while one of 352 by 136 becomes 176 by 68.
        const QImage shown = image.width() > room.width() || image.height() > room.height()
                                 ? image.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                                 : image;
        m_preview->setPixmap(QPixmap::fromImage(shown));
        const double dpi = logicalDpiY() > 0 ? logicalDpiY() : 96.0;
        m_previewSize->setText(
            fromCp1252(pictureSizeText(image.height() / dpi, image.width() / dpi)));
        return;
    }
    }
}

FileDialogChooser::FileDialogChooser(Platform &platform, QWidget *parent)
    : m_platform(platform)
    , m_parent(parent)
{
}

// Runs a fresh dialog for each request and returns a copy of its result, which outlives the
// dialog.
FileDialogResult FileDialogChooser::choose(const FileDialogRequest &request)
{
    FileDialog dialog(request, m_platform, m_lastPictureType, m_parent);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // Read after a cancelled dialog too, so the picture type the user last looked at is offered
    // next time.
    m_lastPictureType = dialog.lastPictureType();
    FileDialogResult result = dialog.fileDialogResult();
    // Escape rejects the dialog without passing through cancelClicked, so the path is cleared here
    // for every way of leaving without acceptance.
    if (!accepted)
        result.chosenPath.clear();
    return result;
}

} // namespace dorvane
