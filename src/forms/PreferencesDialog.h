#pragma once

#include "Platform.h"

#include "files/Configuration.h"

#include <QDialog>

#include <string>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace dorvane {

/// The Preferences dialog: the default design font and the folder for saved files. It works on
/// copies of the two preferences; "&Okay" keeps them and writes "configur.dnl" (a failed write
/// is not reported: the preferences still hold for this run). A valid folder typed into the
/// box becomes the current folder as soon as the box is left, whatever closes the dialog.
class PreferencesDialog : public QDialog
{
    Q_OBJECT

public:
    PreferencesDialog(const Configuration &preferences, const std::string &programFolder,
                      Platform &platform, QWidget *parent = nullptr);

    /// The preferences after "&Okay" (the ones given while the dialog was not confirmed).
    const Configuration &preferences() const { return m_preferences; }
    /// The dialog's copies of the two preferences.
    const Configuration &working() const { return m_working; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void buildLayout();
    bool leaveFolderBox();
    void okayClicked();

    Configuration m_preferences;
    Configuration m_working;
    std::string m_programFolder;
    Platform &m_platform;
    bool m_folderEdited = false;
    bool m_committingTypedFont = false; ///< the font box is handing on typed text

    QGroupBox *m_frame = nullptr;
    QComboBox *m_fonts = nullptr;
    QLineEdit *m_folder = nullptr;
    QPushButton *m_okay = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace dorvane
