#include "RecoveryController.h"

#include "DocumentSession.h"
#include "RecoveryCopiesDialog.h"
#include "TextConversion.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QLocale>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace dorvane {

namespace {

constexpr int kCheckMilliseconds = 1000;

// Signal 0 delivers nothing and only checks that the process exists. EPERM means it exists but
// belongs to another user, so it counts as running.
bool processRunning(long processId)
{
    // kill() takes zero and negative ids as process groups, so 0 would test our own group and
    // succeed.
    if (processId <= 0)
        return false;
    return ::kill(pid_t(processId), 0) == 0 || errno == EPERM;
}

bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::InputMethod: return true;
    default: return false;
    }
}

// SIGTERM and SIGHUP only write the signal's number into a pipe; the window's thread reads it
// through a socket notifier and does the work there, where the document may be read safely.
int g_signalPipe[2] = {-1, -1};

void onTerminationSignal(int signalNumber)
{
    const int savedError = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(g_signalPipe[1], &byte, 1);
    errno = savedError;
}

bool installTerminationHandlers()
{
    static const bool installed = [] {
        if (::pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
            return false;
        struct sigaction action = {};
        action.sa_handler = onTerminationSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        ::sigaction(SIGTERM, &action, nullptr);
        ::sigaction(SIGHUP, &action, nullptr);
        return true;
    }();
    return installed;
}

long ownProcessId()
{
    return long(::getpid());
}

} // namespace

RecoveryController::RecoveryController(Document &doc, Platform &platform, DocumentSession &session,
                                       QObject *parent)
    : QObject(parent)
    , m_doc(doc)
    , m_platform(platform)
    , m_session(session)
    , m_now([] { return UnixSeconds(QDateTime::currentSecsSinceEpoch()); })
    , m_timer(new QTimer(this))
{
    m_clock.start();
    m_timer->setInterval(kCheckMilliseconds);
    connect(m_timer, &QTimer::timeout, this, &RecoveryController::onCheck);
    m_timer->start();
    QCoreApplication::instance()->installEventFilter(this);
    if (installTerminationHandlers()) {
        m_signals = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, this);
        connect(m_signals, &QSocketNotifier::activated, this,
                &RecoveryController::onTerminationSignal);
    }
}

RecoveryController::~RecoveryController()
{
    collectWrite(true);
}

// The new schedule replaces the old one together with the input and copies noted in it.
void RecoveryController::setIntervals(RecoverySchedule::Intervals intervals, int checkMilliseconds)
{
    m_schedule = RecoverySchedule(intervals);
    m_timer->setInterval(checkMilliseconds);
}

std::string RecoveryController::folder() const
{
    return recoveryFolder(qEnvironmentVariable("XDG_STATE_HOME").toStdString(),
                          qEnvironmentVariable("HOME").toStdString());
}

QString RecoveryController::timeText(UnixSeconds at) const
{
    return QLocale::system().toString(QDateTime::fromSecsSinceEpoch(at), QLocale::ShortFormat);
}

bool RecoveryController::offerRecovery()
{
    return askAbout(findRecoveryCopies(folder(), ownProcessId(), processRunning, m_now()));
}

bool RecoveryController::offerCopiesOf(const std::string &documentPath)
{
    std::vector<RecoveryCopy> copies =
        findRecoveryCopies(folder(), ownProcessId(), processRunning, m_now());
    std::erase_if(copies, [&](const RecoveryCopy &copy) {
        return copy.untitled || !isCopyOf(copy, documentPath);
    });
    return askAbout(copies);
}

bool RecoveryController::askAbout(const std::vector<RecoveryCopy> &copies)
{
    for (const RecoveryCopy &copy : copies) {
        if (copy.base == m_copyBase)
            continue; // the copy of the open document itself
        const RecoveryState state = recoveryState(copy);
        const MessageAnswer answer = m_platform.showMessage(
            recoveryQuestion(copy, toCp1252(timeText(copy.writtenAt)), state));
        if (answer == MessageAnswer::Yes && recover(copy, state))
            return true;
        // Declined, or unreadable: kept aside rather than lost.
        declineRecoveryCopy(copy, m_now());
    }
    return false;
}

bool RecoveryController::recover(const RecoveryCopy &copy, RecoveryState state)
{
    Document recovered = newDocument(m_session.promptFont());
    if (!readRecoveryCopy(copy, state, recovered))
        return false;
    m_session.adoptRecovered(std::move(recovered), copy, state);
    // The copy stays until the recovered document is saved or closed.
    m_copyBase = copy.base;
    m_schedule.noteCopied(m_clock.elapsed());
    return true;
}

void RecoveryController::recoverFromList(QWidget *dialogParent)
{
    std::vector<RecoveryCopy> copies =
        listRecoveryCopies(folder(), ownProcessId(), processRunning, m_now());
    std::erase_if(copies, [&](const RecoveryCopy &copy) { return copy.base == m_copyBase; });
    if (copies.empty()) {
        m_platform.showMessage(noRecoveryCopiesMessage());
        return;
    }
    std::vector<RecoveryCopyRow> rows;
    for (const RecoveryCopy &copy : copies) {
        const RecoveryListEntry entry = recoveryListEntry(copy);
        rows.push_back({fromCp1252(entry.document), QString::fromStdString(entry.folder),
                        timeText(copy.writtenAt)});
    }
    RecoveryCopiesDialog dialog(rows, dialogParent);
    dialog.exec();
    const int chosen = dialog.chosenRow();
    if (chosen < 0 || !m_session.askToSave())
        return;
    const RecoveryCopy &copy = copies[std::size_t(chosen)];
    // Chosen from the list, changes always open beside their document: the document may have
    // been saved since, by this program too.
    const RecoveryState state = recoveryState(copy) == RecoveryState::Untitled
                                    ? RecoveryState::Untitled
                                    : RecoveryState::SavedIsNewer;
    if (!recover(copy, state))
        m_platform.showMessage(noRecoveryCopiesMessage());
}

void RecoveryController::removeCopy()
{
    // A write still running would bring the copy back after it was removed.
    collectWrite(true);
    removeRecoveryCopy(m_copyBase);
    m_copyBase.clear();
    m_schedule.noteSaved();
}

void RecoveryController::documentSaved()
{
    removeCopy();
    if (m_doc.untitled || !m_session.recoveryOrigin().ownsDocument)
        return;
    // A copy under the document's own name (which only the program that holds the document
    // writes) that no running program writes is of changes older than this save. A copy a
    // program kept without holding the document has a name of its own and stays.
    for (const RecoveryCopy &copy :
         findRecoveryCopies(folder(), ownProcessId(), processRunning, m_now()))
        if (bareFileName(copy.base) == recoveryCopyName(copy.documentPath) &&
            isCopyOf(copy, m_doc.path))
            removeRecoveryCopy(copy.base);
}

// Returns while the write is still running; copyWritten follows when a later check collects it.
void RecoveryController::writeCopyNow()
{
    if (m_doc.changed && m_schedule.inputPending())
        startWrite();
}

bool RecoveryController::keepCopyNow()
{
    collectWrite(true);
    if (!m_doc.changed)
        return true;
    if (!m_copyBase.empty() && !m_schedule.inputPending())
        return true;
    m_writeStartedAt = m_clock.elapsed();
    m_schedule.noteCopied(m_writeStartedAt);
    const RecoverySnapshot snapshot = takeRecoverySnapshot(m_doc, m_session.recoveryOrigin());
    FileStatus failure;
    const std::string base =
        writeRecoveryCopy(folder(), snapshot, m_now(), ownProcessId(), &failure);
    noteWritten({base, failure});
    return !base.empty();
}

bool RecoveryController::eventFilter(QObject *watched, QEvent *event)
{
    if (isUserInput(event->type()))
        m_schedule.noteInput(m_clock.elapsed());
    return QObject::eventFilter(watched, event);
}

void RecoveryController::onCheck()
{
    collectWrite(false);
    if (m_schedule.due(m_clock.elapsed(), m_doc.changed))
        startWrite();
}

void RecoveryController::onTerminationSignal()
{
    unsigned char byte = 0;
    if (::read(g_signalPipe[0], &byte, 1) != 1)
        return;
    keepCopyNow();
    // Ended as the signal ends a program, so that whoever sent it sees the usual status.
    const int signalNumber = byte;
    ::signal(signalNumber, SIG_DFL);
    ::raise(signalNumber);
}

void RecoveryController::startWrite()
{
    if (m_writing.valid())
        return;
    // Taking the snapshot is the only part on the window's thread; the files are made and
    // written from it on the writer's thread.
    m_writeStartedAt = m_clock.elapsed();
    m_schedule.noteCopied(m_writeStartedAt);
    const RecoverySnapshot snapshot = takeRecoverySnapshot(m_doc, m_session.recoveryOrigin());
    const std::string target = folder();
    const long processId = ownProcessId();
    const UnixSeconds now = m_now();
    m_writing = std::async(std::launch::async, [snapshot, target, processId, now] {
        FileStatus failure;
        std::string base = writeRecoveryCopy(target, snapshot, now, processId, &failure);
        return WriteResult{std::move(base), std::move(failure)};
    });
}

void RecoveryController::collectWrite(bool wait)
{
    if (!m_writing.valid())
        return;
    if (!wait && m_writing.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    noteWritten(m_writing.get());
}

void RecoveryController::noteWritten(const WriteResult &result)
{
    const std::string &base = result.first;
    if (base.empty()) {
        // The disk refused the copy: try again at the next quiet minute, and say so once.
        m_schedule.noteInput(m_writeStartedAt);
        if (!m_failureTold) {
            m_failureTold = true;
            // Told once the command under way (a save, a close) has finished.
            QTimer::singleShot(0, this, [this, status = result.second] {
                m_platform.showMessage(recoveryCopiesFailedMessage(status));
            });
        }
        return;
    }
    if (!m_copyBase.empty() && m_copyBase != base)
        removeRecoveryCopy(m_copyBase); // the document was saved under another name
    m_copyBase = base;
    emit copyWritten(QString::fromStdString(base));
}

} // namespace dorvane
