#include "PreferencesDialog.h"

#include "FormWidgets.h"

#include "TextConversion.h"
#include "files/FileSystem.h"

#include <QComboBox>
#include <QFile>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace dorvane {

namespace {

// Folders are file system paths, fonts Windows-1252 names like every text of the program.
QString folderText(const std::string &folder)
{
    return QFile::decodeName(QByteArray::fromStdString(folder));
}

std::string folderPath(const QString &text)
{
    return QFile::encodeName(text).toStdString();
}

// The events on which the font box hands its typed text to the list.
bool isTypedCommit(const QEvent &event)
{
    if (event.type() == QEvent::FocusOut)
        return true;
    if (event.type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent &>(event).key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

PreferencesDialog::PreferencesDialog(const Configuration &preferences,
                                     const std::string &programFolder, Platform &platform,
                                     QWidget *parent)
    : QDialog(parent)
    , m_preferences(preferences)
    , m_working(preferences)
    , m_programFolder(programFolder)
    , m_platform(platform)
{
    setObjectName(QStringLiteral("PageSetup2"));
    setWindowTitle(tr("Preferences"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    buildControls();
    buildLayout();
}

void PreferencesDialog::buildControls()
{
    m_frame = new QGroupBox(tr("Dorvane User Preferences"), this);
    m_frame->setObjectName(QStringLiteral("Frame6"));

    m_fonts = new QComboBox(m_frame);
    m_fonts->setObjectName(QStringLiteral("ComboFont"));
    m_fonts->setEditable(true);
    m_fonts->setInsertPolicy(QComboBox::NoInsert);
    const std::vector<std::string> fonts = m_platform.screenFonts();
    int selected = fonts.empty() ? -1 : 0;
    for (std::size_t k = 0; k < fonts.size(); ++k) {
        m_fonts->addItem(fromCp1252(fonts[k]));
        if (fonts[k] == m_working.defaultFont)
            selected = int(k);
    }
    // Filling the list is not a choice of the user, but a font that is no longer installed
    // gives way to the entry shown, so that confirming stores a font that exists.
    m_fonts->setCurrentIndex(selected);
    if (selected >= 0)
        m_working.defaultFont = fonts[std::size_t(selected)];
    // Only an entry chosen from the list is a choice: the box also reports a typed name that
    // matches an entry when Enter is pressed or the focus leaves it, and that is not one.
    connect(m_fonts, &QComboBox::activated, this, [this](int index) {
        if (!m_committingTypedFont)
            m_working.defaultFont = toCp1252(m_fonts->itemText(index));
    });
    m_fonts->installEventFilter(this);

    m_folder = new QLineEdit(folderText(m_working.savedFilesFolder), m_frame);
    m_folder->setObjectName(QStringLiteral("TextLabelPath"));
    m_folder->setMinimumWidth(220);
    m_folder->installEventFilter(this);
    connect(m_folder, &QLineEdit::textEdited, this, [this] { m_folderEdited = true; });

    m_okay = new QPushButton(tr("&Okay"), this);
    m_okay->setObjectName(QStringLiteral("Com_Close"));
    m_okay->setDefault(true);
    m_cancel = new QPushButton(tr("&Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("ComCancel"));
    m_cancel->setAutoDefault(false);
    connect(m_okay, &QPushButton::clicked, this, &PreferencesDialog::okayClicked);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void PreferencesDialog::buildLayout()
{
    auto *fontLabel = new QLabel(tr("Default Design Font"), m_frame);
    fontLabel->setObjectName(QStringLiteral("Label16"));
    fontLabel->setBuddy(m_fonts);
    auto *folderLabel = new QLabel(tr("Path For Saved Files"), m_frame);
    folderLabel->setObjectName(QStringLiteral("Label17"));
    folderLabel->setBuddy(m_folder);

    auto *inside = new QVBoxLayout(m_frame);
    inside->addWidget(fontLabel);
    inside->addWidget(m_fonts);
    inside->addSpacing(8);
    inside->addWidget(folderLabel);
    inside->addWidget(m_folder);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_okay);
    buttons->addWidget(m_cancel);
    buttons->addStretch(1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_frame);
    layout->addLayout(buttons);
    setFixedSize(sizeHint());

    setTabOrder(m_okay, m_cancel);
    setTabOrder(m_cancel, m_fonts);
    setTabOrder(m_fonts, m_folder);
}

void PreferencesDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    centreOnScreen(*this);
    m_okay->setFocus();
}

bool PreferencesDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_fonts && !m_committingTypedFont && isTypedCommit(*event)) {
        m_committingTypedFont = true;
        const bool handled = watched->event(event);
        m_committingTypedFont = false;
        return handled;
    }
    if (watched == m_folder) {
        if (event->type() == QEvent::FocusIn)
            QTimer::singleShot(0, m_folder, [this] { m_folder->selectAll(); });
        // Switching to another window does not leave the box; moving within the dialog does.
        if (event->type() == QEvent::FocusOut &&
            static_cast<QFocusEvent *>(event)->reason() != Qt::ActiveWindowFocusReason &&
            static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
            leaveFolderBox();
    }
    return QDialog::eventFilter(watched, event);
}

bool PreferencesDialog::leaveFolderBox()
{
    m_folderEdited = false;
    const SavedFilesFolderEdit edit =
        leaveSavedFilesFolder(folderPath(m_folder->text()), m_working.savedFilesFolder);
    m_working.savedFilesFolder = edit.workingFolder;
    m_folder->setText(folderText(edit.boxText));
    if (edit.beep)
        m_platform.beep();
    if (edit.message)
        m_platform.showMessage(*edit.message);
    return !edit.message;
}

void PreferencesDialog::okayClicked()
{
    // "&Okay" by its access key leaves the folder box without moving the focus: check the
    // typed folder first and let the user correct a refused one.
    if (m_folderEdited && !leaveFolderBox())
        return;
    m_preferences = m_working;
    // The designer's grid setting shares the file; it is kept as the file holds it.
    if (const auto bytes =
            readFileBytes(joinPath(dataFolder(m_programFolder), kConfigurationFileName)))
        m_preferences.showGrid = parseConfiguration(*bytes).showGrid;
    saveConfiguration(m_programFolder, m_preferences);
    accept();
}

} // namespace dorvane
