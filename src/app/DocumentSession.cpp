#include "DocumentSession.h"

#include "TextConversion.h"
#include "document/DocumentFile.h"
#include "files/FileSystem.h"

#include <QByteArray>

namespace dorvane {

namespace {

/// Shows the busy pointer for as long as it lives.
class BusyPointer
{
public:
    explicit BusyPointer(Platform &platform)
        : m_platform(platform)
    {
        m_platform.setBusy(true);
    }
    ~BusyPointer() { m_platform.setBusy(false); }
    BusyPointer(const BusyPointer &) = delete;
    BusyPointer &operator=(const BusyPointer &) = delete;

private:
    Platform &m_platform;
};

} // namespace

DocumentSession::DocumentSession(Document &doc, Platform &platform, FileChooser &chooser,
                                 std::string programFolder, QObject *parent)
    : QObject(parent)
    , m_doc(doc)
    , m_platform(platform)
    , m_chooser(chooser)
    , m_programFolder(std::move(programFolder))
    , m_untitledFolder(m_programFolder)
    , m_promptFont(doc.prompts[0].font)
{
}

QString DocumentSession::caption(const Document &doc)
{
    const std::string_view name = bareFileName(doc.path);
    const QByteArray bytes(name.data(), static_cast<qsizetype>(name.size()));
    // File names are bytes of the file system (UTF-8); one that is not valid UTF-8 is
    // taken as Windows text.
    QString text = QString::fromUtf8(bytes);
    if (text.contains(QChar::ReplacementCharacter))
        text = fromCp1252(name);
    // Recovered changes beside their document are named as they are, and have no file yet.
    if (doc.untitled)
        return QStringLiteral("Dorvane: ") + text;
    return QStringLiteral("Dorvane: ") + text.toUpper() + QStringLiteral(".DNF");
}

void DocumentSession::rememberFiles(const std::string &path)
{
    const DocumentFiles files = resolveDocumentFiles(path);
    m_templateStamp = fileStamp(files.templatePath);
    m_dataStamp = fileStamp(files.dataPath);
}

void DocumentSession::forgetFiles()
{
    m_lock.release();
    m_lockedPath.clear();
    m_templateStamp = {};
    m_dataStamp = {};
    m_droppedRecords = 0;
    m_heldElsewhere = false;
}

RecoveryOrigin DocumentSession::recoveryOrigin() const
{
    RecoveryOrigin origin;
    origin.templateStamp = m_templateStamp;
    origin.dataStamp = m_dataStamp;
    origin.ownsDocument = !m_heldElsewhere;
    return origin;
}

void DocumentSession::adoptRecovered(Document recovered, const RecoveryCopy &copy,
                                     RecoveryState state)
{
    if (state == RecoveryState::Current) {
        DocumentLock lock;
        const bool held = m_lock.held() && m_lockedPath == recovered.path;
        if (!held) {
            forgetFiles();
            const DocumentLock::Result taken = DocumentLock::acquire(
                recovered.path, LockKind::Session, std::chrono::milliseconds(0), lock);
            m_heldElsewhere = taken == DocumentLock::Result::Busy;
            m_lock = std::move(lock);
            m_lockedPath = m_lock.held() ? recovered.path : std::string();
        }
        m_templateStamp = copy.templateStamp;
        m_dataStamp = copy.dataStamp;
        if (!copy.stampsKnown)
            rememberFiles(recovered.path);
        m_droppedRecords = 0;
    } else {
        forgetFiles();
    }
    m_doc = std::move(recovered);
    emit documentReplaced();
    emit documentOpened();
}

// The questions before a write: the records a save would drop, files another program changed
// since they were read, a document another program holds. False when the user says no; lock
// holds the document's lock when the write is to other files than those held.
bool DocumentSession::confirmWrite(const std::string &chosenPath, bool queryRecordsOnly,
                                   DocumentLock &lock)
{
    const bool ownFiles = chosenPath == m_doc.path;
    if (ownFiles && !queryRecordsOnly && m_droppedRecords > 0 &&
        m_platform.showMessage(saveDropsRecordsQuestion(m_droppedRecords)) != MessageAnswer::Ok)
        return false;
    if (ownFiles && (m_templateStamp.size >= 0 || m_dataStamp.size >= 0)) {
        const DocumentFiles files = resolveDocumentFiles(chosenPath);
        if ((fileStamp(files.templatePath) != m_templateStamp ||
             fileStamp(files.dataPath) != m_dataStamp) &&
            m_platform.showMessage(changedOnDiskQuestion(chosenPath)) != MessageAnswer::Ok)
            return false;
    }
    if (m_lock.held() && chosenPath == m_lockedPath)
        return true;
    const DocumentLock::Result taken =
        DocumentLock::acquire(chosenPath, LockKind::Session, std::chrono::milliseconds(0), lock);
    if (taken == DocumentLock::Result::Failed) {
        m_platform.showMessage(fileErrorMessage(lock.failure()));
        return false;
    }
    if (taken == DocumentLock::Result::Busy) {
        if (m_platform.showMessage(documentInUseQuestion(chosenPath, true)) != MessageAnswer::Ok)
            return false;
        m_writesHeldDocument = true;
    }
    return true;
}

FileDialogRequest DocumentSession::dialogRequest(FileDialogMode mode) const
{
    return fileDialogRequest(mode, m_doc, m_programFolder);
}

bool DocumentSession::askToSave()
{
    if (!m_doc.changed)
        return true;
    switch (m_platform.showMessage(askToSaveQuestion(m_doc))) {
    case MessageAnswer::Yes: return save(SaveMode::CurrentName);
    case MessageAnswer::No: return true;
    default: emit commandStopped(); return false;
    }
}

bool DocumentSession::save(SaveMode mode)
{
    // "Save query records only" lasts until the end of this attempt, whatever its outcome.
    struct ResetQueryRecordsOnly
    {
        Document &doc;
        ~ResetQueryRecordsOnly() { doc.query.saveQueryRecordsOnly = false; }
    } resetAtEnd{m_doc};

    std::string chosenPath = m_doc.path;
    const bool askName = saveNeedsDialog(m_doc, mode);
    if (askName) {
        // The dialog shows the normal pointer while it waits for the user.
        const FileDialogResult result =
            m_chooser.choose(dialogRequest(FileDialogMode::SaveDocument));
        chosenPath = result.chosenPath;
        if (chosenPath.empty())
            return false;
        m_doc.description = result.description;
        m_doc.query.saveQueryRecordsOnly = result.saveQueryRecordsOnly;
    }
    if (chosenPath.empty())
        return false;

    const bool queryRecordsOnly = savesQueryRecordsOnly(m_doc);
    if (askName && existsAndNotEmpty(chosenPath + ".DNF")) {
        const Message ask = overwriteQuestion(chosenPath, queryRecordsOnly);
        if (m_platform.showMessage(ask) != MessageAnswer::Ok) {
            emit commandStopped();
            return false;
        }
    }

    DocumentLock newLock;
    m_writesHeldDocument = false;
    if (!confirmWrite(chosenPath, queryRecordsOnly, newLock)) {
        emit commandStopped();
        return false;
    }

    emit aboutToWrite();
    FileStatus written;
    std::vector<std::string> notices;
    {
        BusyPointer busy(m_platform);
        written = writeDocument(
            m_doc, chosenPath,
            queryRecordsOnly ? RecordSelection::QueryMatches : RecordSelection::All, &notices);
    }
    for (const auto &text : notices)
        m_platform.showMessage(notice(text));
    if (!written) {
        // The old files and the document's name stay as they were; so does the changed flag,
        // so that leaving the program still asks.
        m_platform.showMessage(fileErrorMessage(written));
        emit commandStopped();
        return false;
    }

    if (queryRecordsOnly) {
        // A copy of the matches went elsewhere: the open document itself is no more saved
        // than before, so its name and changed flag stay.
        m_platform.showMessage(queryRecordsSavedMessage(chosenPath));
    } else {
        if (chosenPath != m_doc.path || newLock.held()) {
            m_lock = std::move(newLock);
            m_lockedPath = m_lock.held() ? chosenPath : std::string();
        }
        if (chosenPath != m_doc.path || newLock.held())
            m_heldElsewhere = m_writesHeldDocument;
        m_doc.path = chosenPath;
        m_doc.changed = false;
        m_doc.untitled = false;
        m_droppedRecords = 0;
        rememberFiles(chosenPath);
    }
    emit documentSaved();
    return true;
}

bool DocumentSession::open()
{
    if (!askToSave())
        return false;
    const FileDialogResult result = m_chooser.choose(dialogRequest(FileDialogMode::OpenDocument));
    // The dialog's previews never touch the open document, so a cancel leaves its
    // description as it was.
    if (result.chosenPath.empty())
        return false;
    return readInto(result.chosenPath);
}

bool DocumentSession::openWithoutDialog(const std::string &chosenPath)
{
    if (chosenPath.empty())
        return false;
    return readInto(chosenPath);
}

bool DocumentSession::readInto(const std::string &chosenPath)
{
    // Another program that holds the document may be changing it; the user decides.
    DocumentLock lock;
    const bool alreadyHeld = m_lock.held() && m_lockedPath == chosenPath;
    bool heldElsewhere = false;
    if (!alreadyHeld) {
        const DocumentLock::Result taken = DocumentLock::acquire(
            chosenPath, LockKind::Session, std::chrono::milliseconds(0), lock);
        if (taken == DocumentLock::Result::Failed) {
            m_platform.showMessage(fileErrorMessage(lock.failure()));
            return false;
        }
        heldElsewhere = taken == DocumentLock::Result::Busy;
    }
    if (heldElsewhere &&
        m_platform.showMessage(documentInUseQuestion(chosenPath, false)) != MessageAnswer::Ok)
        return false;
    Document fresh = dorvane::newDocument(m_promptFont);
    ReadResult read;
    {
        BusyPointer busy(m_platform);
        read = readDocument(fresh, chosenPath);
    }
    for (const auto &text : read.notices)
        m_platform.showMessage(notice(text));
    if (!read.ok) {
        // A file that cannot be read would leave a blank template or no records, and the next
        // save would replace the real ones: keep what is open.
        m_platform.showMessage(fileErrorMessage(read.status));
        return false;
    }
    if (lock.held() || !(m_lock.held() && m_lockedPath == chosenPath)) {
        m_lock = std::move(lock);
        m_lockedPath = m_lock.held() ? chosenPath : std::string();
    }
    m_templateStamp = read.templateStamp;
    m_dataStamp = read.dataStamp;
    m_droppedRecords = read.droppedRecords;
    if (!alreadyHeld)
        m_heldElsewhere = heldElsewhere;
    fresh.path = chosenPath;
    fresh.changed = false;
    fresh.query = QueryState{};
    blankQueryRecord(fresh);
    fresh.currentRecord = 1;
    m_doc = std::move(fresh);
    emit documentReplaced();
    emit documentOpened();
    if (m_droppedRecords > 0)
        m_platform.showMessage(recordsDroppedMessage(m_droppedRecords));
    emit openFinished();
    return true;
}

bool DocumentSession::startNew(bool keepTemplate)
{
    if (!askToSave())
        return false;
    forgetFiles();
    if (keepTemplate) {
        keepTemplateOnly(m_doc, m_untitledFolder);
    } else {
        m_platform.setClipboardText("");
        m_doc = blankDocument(m_promptFont, m_untitledFolder);
    }
    emit documentReplaced();
    if (keepTemplate)
        m_platform.showMessage(newFromTemplateMessage());
    return true;
}

} // namespace dorvane
