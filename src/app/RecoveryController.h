#pragma once

#include "Platform.h"
#include "document/Document.h"
#include "document/RecoveryCopy.h"

#include <QElapsedTimer>
#include <QObject>

#include <functional>
#include <future>
#include <string>
#include <utility>

class QSocketNotifier;
class QTimer;

namespace dorvane {

class DocumentSession;

/// Keeps a recovery copy of the open document while it has unsaved changes, so that a crash or
/// a kill loses at most the last seconds of typing, and offers the copies a later program
/// finds. The copy is taken of the document on the window's thread and written on a thread of
/// its own; a termination signal has a copy written at once before the program ends.
class RecoveryController : public QObject
{
    Q_OBJECT

public:
    RecoveryController(Document &doc, Platform &platform, DocumentSession &session,
                       QObject *parent = nullptr);
    /// Waits for a copy being written.
    ~RecoveryController() override;

    /// The intervals of the schedule and how often it is looked at, in milliseconds.
    void setIntervals(RecoverySchedule::Intervals intervals, int checkMilliseconds);
    /// The clock of the copies' times, in seconds since 1970: the system's unless a test sets one.
    void setClock(std::function<UnixSeconds()> clock) { m_now = std::move(clock); }
    /// The folder the copies go to.
    std::string folder() const;
    /// The base of the copy that holds the open document's changes, or "".
    const std::string &copyBase() const { return m_copyBase; }

    /// At a start without a document: asks about each copy left by a program that ended without
    /// closing, newest first, until one is recovered. Yes opens it (over its document, or beside
    /// it when the document changed since); No sets the copy aside for a week.
    bool offerRecovery();
    /// After a document was opened: asks the same about the copies of that document.
    bool offerCopiesOf(const std::string &documentPath);
    /// File, Recover Unsaved Changes: lists every copy and opens the chosen one as an untitled
    /// document, after the unsaved-changes question.
    void recoverFromList(QWidget *dialogParent);

    /// The document was replaced or closed: its copy is no longer needed.
    void removeCopy();
    /// The document was saved: its copy, and any this program's document left under its name
    /// before it was opened, are no longer needed.
    void documentSaved();
    /// Takes a copy now when the document has changes the last copy lacks.
    void writeCopyNow();
    /// Writes a copy on this thread, before returning, when the document has changes no copy
    /// holds: the program is about to end without asking. True when the changes are in a copy.
    bool keepCopyNow();

signals:
    /// A copy was written to disk (the base of its files).
    void copyWritten(const QString &base);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    /// The result of a write: the copy's base ("" on failure) and what failed.
    using WriteResult = std::pair<std::string, FileStatus>;

    void onCheck();
    void onTerminationSignal();
    void startWrite();
    /// Notes the end of a write; with wait, waits for it.
    void collectWrite(bool wait);
    void noteWritten(const WriteResult &result);
    /// Asks about each copy in turn; true when one was recovered.
    bool askAbout(const std::vector<RecoveryCopy> &copies);
    bool recover(const RecoveryCopy &copy, RecoveryState state);
    QString timeText(UnixSeconds at) const;

    Document &m_doc;
    Platform &m_platform;
    DocumentSession &m_session;
    RecoverySchedule m_schedule;
    QElapsedTimer m_clock;
    std::function<UnixSeconds()> m_now;
    QTimer *m_timer = nullptr;
    QSocketNotifier *m_signals = nullptr;
    std::future<WriteResult> m_writing;
    std::int64_t m_writeStartedAt = 0;
    std::string m_copyBase; ///< the copy of this document on disk, or ""
    bool m_failureTold = false;
};

} // namespace dorvane
