#pragma once

#include "FileChooser.h"
#include "Platform.h"
#include "document/Document.h"
#include "document/DocumentFlows.h"
#include "document/RecoveryCopy.h"
#include "files/DocumentLock.h"

#include <QObject>
#include <QString>

#include <string>

namespace dorvane {

/// The file commands of the open document: the unsaved-changes question, Save and Save As with
/// their overwrite questions, Open, New and New Using Current Template. It changes the document
/// and reports through signals; the window redraws.
class DocumentSession : public QObject
{
    Q_OBJECT

public:
    DocumentSession(Document &doc, Platform &platform, FileChooser &chooser,
                    std::string programFolder, QObject *parent = nullptr);

    /// The prompt font that New gives a blank document.
    void setPromptFont(const FontSpec &font) { m_promptFont = font; }
    const FontSpec &promptFont() const { return m_promptFont; }
    const std::string &programFolder() const { return m_programFolder; }
    /// The folder New and untitled documents start in (one the user may write).
    void setUntitledFolder(std::string folder) { m_untitledFolder = std::move(folder); }
    const std::string &untitledFolder() const { return m_untitledFolder; }

    /// The window caption of a document: its file name as the file system has it, in capitals.
    static QString caption(const Document &doc);

    /// The unsaved-changes question; true when the calling command may go on.
    bool askToSave();
    /// Saves under the current name or a chosen one; true when the document was saved.
    bool save(SaveMode mode);
    /// Open with the file dialog, after the unsaved-changes question.
    bool open();
    /// Open of a path chosen elsewhere (folder and base name), without the dialog.
    bool openWithoutDialog(const std::string &chosenPath);
    /// New, or New Using Current Template with keepTemplate; after the unsaved-changes question.
    bool startNew(bool keepTemplate);

    /// What a recovery copy of the open document records of its files, and whether the copy is
    /// the document's own (this program holds it).
    RecoveryOrigin recoveryOrigin() const;
    /// Replaces the open document by changes read from a recovery copy in the given state. Over
    /// its document (Current), the program holds the document again and knows its files as the
    /// copy recorded them, so that a save asks when another program changed them since;
    /// otherwise the changes are an untitled document that holds no files.
    void adoptRecovered(Document recovered, const RecoveryCopy &copy, RecoveryState state);

signals:
    /// A new document replaced the open one (Open, New); the view is rebuilt.
    void documentReplaced();
    /// A document was read from its files (after documentReplaced).
    void documentOpened();
    /// Opening a document from its files is complete, its notices shown; the last signal of Open.
    void openFinished();
    /// The document is about to be written; the window stores its placement in it.
    void aboutToWrite();
    /// The document's name or changed flag changed (Save); the caption is set again.
    void documentSaved();
    /// A command stopped at a question; the focus goes back to the prompt text box.
    void commandStopped();

private:
    bool readInto(const std::string &chosenPath);
    bool confirmWrite(const std::string &chosenPath, bool queryRecordsOnly, DocumentLock &lock);
    void rememberFiles(const std::string &path);
    void forgetFiles();
    FileDialogRequest dialogRequest(FileDialogMode mode) const;

    Document &m_doc;
    Platform &m_platform;
    FileChooser &m_chooser;
    std::string m_programFolder;
    std::string m_untitledFolder;
    FontSpec m_promptFont;
    // The open document's files: the lock held on them while the document is open, and what
    // they were when last read or written.
    DocumentLock m_lock;
    std::string m_lockedPath;
    FileStamp m_templateStamp;
    FileStamp m_dataStamp;
    int m_droppedRecords = 0;
    /// The document was opened or saved although another program holds it.
    bool m_heldElsewhere = false;
    bool m_writesHeldDocument = false; ///< the save under way writes a document held elsewhere
};

} // namespace dorvane
