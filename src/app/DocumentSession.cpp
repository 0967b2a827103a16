#include "DocumentSession.h"

#include "document/DocumentFile.h"
#include "files/FileSystem.h"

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
    , m_promptFont(doc.prompts[0].font)
{
}

FileDialogRequest DocumentSession::dialogRequest(FileDialogMode mode) const
{
    FileDialogRequest request;
    request.mode = mode;
    request.extension = ".DNF";
    request.documentPath = m_doc.path;
    request.displayName = displayName(m_doc);
    request.description = m_doc.description;
    request.programFolder = m_programFolder;
    request.queryApplied = m_doc.query.applied;
    return request;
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

    emit aboutToWrite();
    bool written = false;
    {
        BusyPointer busy(m_platform);
        written =
            writeDocument(m_doc, chosenPath,
                          queryRecordsOnly ? RecordSelection::QueryMatches : RecordSelection::All);
    }
    if (!written) {
        // The old files and the document's name stay as they were; so does the changed flag,
        // so that leaving the program still asks.
        m_platform.showMessage(fileErrorMessage());
        emit commandStopped();
        return false;
    }

    if (queryRecordsOnly) {
        // A copy of the matches went elsewhere: the open document itself is no more saved
        // than before, so its name and changed flag stay.
        m_platform.showMessage(queryRecordsSavedMessage(chosenPath));
    } else {
        m_doc.path = chosenPath;
        m_doc.changed = false;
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
    BusyPointer busy(m_platform);
    Document fresh = dorvane::newDocument(m_promptFont);
    if (!readDocument(fresh, chosenPath).ok) {
        // An unreadable data file would leave a template without records; keep what is open.
        m_platform.showMessage(fileErrorMessage());
        return false;
    }
    fresh.path = chosenPath;
    fresh.changed = false;
    fresh.query = QueryState{};
    blankQueryRecord(fresh);
    fresh.currentRecord = 1;
    m_doc = std::move(fresh);
    emit documentReplaced();
    emit documentOpened();
    return true;
}

bool DocumentSession::startNew(bool keepTemplate)
{
    if (!askToSave())
        return false;
    if (keepTemplate) {
        keepTemplateOnly(m_doc, m_programFolder);
    } else {
        m_platform.setClipboardText("");
        m_doc = blankDocument(m_promptFont, m_programFolder);
    }
    emit documentReplaced();
    if (keepTemplate)
        m_platform.showMessage(newFromTemplateMessage());
    return true;
}

} // namespace dorvane
