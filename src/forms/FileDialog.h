#pragma once

#include "FileChooser.h"
#include "Platform.h"

#include "files/FileDialogRules.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace dorvane {

/// The one file dialog of the program: opening and saving documents, query histories, ASCII
/// export and import, pictures and sounds. Paths are in the file system's encoding (UTF-8),
/// descriptions in the document's Windows-1252. Every rule comes from FileDialogRules.
class FileDialog : public QDialog
{
    Q_OBJECT

public:
    FileDialog(const FileDialogRequest &request, Platform &platform, int lastPictureType,
               QWidget *parent = nullptr);

    /// What the caller reads when the dialog has closed.
    FileDialogResult fileDialogResult() const { return m_result; }
    /// The picture type chosen last, kept by the caller for the next dialog.
    int lastPictureType() const { return m_lastPictureType; }
    /// The folder the lists show.
    QString folder() const;
    /// The pattern the file list shows.
    QString filePattern() const;
    /// The default extension now (picture types and typed patterns change it).
    QString extension() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildControls();
    void buildLayout();
    void connectControls();
    void applyMode(int lastPictureType);

    void setFolder(const QString &folder);
    void setPattern(const QString &pattern);
    void refreshLists();
    void resetFileName();

    void fileTypeChosen(int index);
    void fileSelected(QListWidgetItem *item);
    void fileDoubleClicked(QListWidgetItem *item);
    void folderOpened(QTreeWidgetItem *item);
    void placeChosen(int index);
    void exportStyleChanged();
    void designClicked();
    void okClicked();
    void cancelClicked();

    void previewDescription(const QString &path);
    void previewPicture(const QString &path);
    QString highlightedFolder() const;

    FileDialogRequest m_request;
    Platform &m_platform;
    FileDialogKind m_kind;
    FileDialogLayout m_layout;
    FileDialogResult m_result;
    std::string m_extension;
    std::string m_folder;
    std::string m_pattern;
    int m_lastPictureType = 0;
    std::vector<FilePlace> m_places;
    bool m_updating = false;

    QLabel *m_fileNameLabel = nullptr;
    QLineEdit *m_fileName = nullptr;
    QListWidget *m_files = nullptr;
    QLabel *m_foldersLabel = nullptr;
    QLabel *m_currentFolder = nullptr;
    QTreeWidget *m_folders = nullptr;
    QLabel *m_placesLabel = nullptr;
    QComboBox *m_placesList = nullptr;
    QLabel *m_fileTypeLabel = nullptr;
    QComboBox *m_fileTypes = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    QCheckBox *m_queryRecordsOnly = nullptr;
    QLabel *m_descriptionLabel = nullptr;
    QLineEdit *m_description = nullptr;
    QLabel *m_preview = nullptr;
    QLabel *m_previewSize = nullptr;
    QGroupBox *m_exportStyle = nullptr;
    QRadioButton *m_commaDelimited = nullptr;
    QRadioButton *m_labelStyle = nullptr;
    QPushButton *m_design = nullptr;
};

/// The file chooser of the program: shows FileDialog modally and keeps the last picture type
/// from one dialog to the next.
class FileDialogChooser : public FileChooser
{
public:
    explicit FileDialogChooser(Platform &platform, QWidget *parent = nullptr);

    /// The window the dialogs stay above (the main window once it exists).
    void setDialogParent(QWidget *parent) { m_parent = parent; }

    FileDialogResult choose(const FileDialogRequest &request) override;

private:
    Platform &m_platform;
    QWidget *m_parent;
    int m_lastPictureType = 0;
};

} // namespace dorvane
