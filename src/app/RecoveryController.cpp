/*
 * Copies the open document to disk in the background and brings such copies back at start. An
 * application-wide event filter notes the time of user input in the schedule, and a timer asks the
 * schedule whether a copy is due. A due copy is a snapshot handed to an async task, whose future
 * is the one slot for a write in progress. That slot stays taken until collectWrite() empties it,
 * which records the new copy's base and drops a copy under a different base.
 */
#include "RecoveryController.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QLocale>
#include <QTimer>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <unistd.h>

namespace dorvane {

namespace {

constexpr int kCheckMilliseconds = 5000;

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

} // namespace

RecoveryController::RecoveryController(Document &doc, Platform &platform, QObject *parent)
    : QObject(parent)
    , m_doc(doc)
    , m_platform(platform)
    , m_timer(new QTimer(this))
{
    // The schedule's times are all milliseconds of this clock, so it has to run before the first
    // event or check.
    m_clock.start();
    m_timer->setInterval(kCheckMilliseconds);
    connect(m_timer, &QTimer::timeout, this, &RecoveryController::onCheck);
    m_timer->start();
    QCoreApplication::instance()->installEventFilter(this);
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

std::optional<Document> RecoveryController::offerRecovery(const FontSpec &promptFont)
{
    const std::vector<RecoveryCopy> copies = findRecoveryCopies(
        folder(), long(::getpid()), processRunning, QDateTime::currentSecsSinceEpoch());
    for (const RecoveryCopy &copy : copies) {
        const QString time = QLocale::system().toString(
            QDateTime::fromSecsSinceEpoch(copy.writtenAt), QLocale::ShortFormat);
        const MessageAnswer answer =
            m_platform.showMessage(recoveryQuestion(copy, time.toStdString()));
        if (answer == MessageAnswer::Yes) {
            Document recovered = newDocument(promptFont);
            if (readRecoveryCopy(copy, recovered)) {
                // The copy stays until the recovered document is saved or closed.
                m_copyBase = copy.base;
                m_schedule.noteCopied(m_clock.elapsed());
                return recovered;
            }
        }
        // Reached after any answer but Yes, and after a Yes whose copy could not be read.
        removeRecoveryCopy(copy.base);
    }
    return std::nullopt;
}

void RecoveryController::removeCopy()
{
    // A write still running would bring the copy back after it was removed.
    collectWrite(true);
    // The wait above has put the base of a write that just succeeded into m_copyBase, so the
    // newest copy goes.
    removeRecoveryCopy(m_copyBase);
    m_copyBase.clear();
    m_schedule.noteCopied(m_clock.elapsed());
}

// Returns while the write is still running; copyWritten follows when a later check collects it.
void RecoveryController::writeCopyNow()
{
    if (m_doc.changed && m_schedule.inputPending())
        startWrite();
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

void RecoveryController::startWrite()
{
    // A finished write still counts until it is collected, hence onCheck() collects before it asks
    // for a new one.
    if (m_writing.valid())
        return;
    // Taking the snapshot is the only part on the window's thread; the files are made and
    // written from it on the writer's thread.
    m_writeStartedAt = m_clock.elapsed();
    // Noted at the start, not the end: input arriving during the write then has a later time than
    // the copy.
    m_schedule.noteCopied(m_writeStartedAt);
    const RecoverySnapshot snapshot = takeRecoverySnapshot(m_doc);
    const std::string target = folder();
    const long processId = long(::getpid());
    const UnixSeconds now = QDateTime::currentSecsSinceEpoch();
    m_writing = std::async(std::launch::async, [snapshot, target, processId, now] {
        return writeRecoveryCopy(target, snapshot, now, processId);
    });
}

void RecoveryController::collectWrite(bool wait)
{
    if (!m_writing.valid())
        return;
    // A zero wait only polls, so the timer's check never blocks the window.
    if (!wait && m_writing.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    // get() empties the future, which lets startWrite() run again.
    const std::string base = m_writing.get();
    if (base.empty()) {
        // The disk refused the copy: try again at the next quiet minute.
        m_schedule.noteInput(m_writeStartedAt);
        return;
    }
    if (!m_copyBase.empty() && m_copyBase != base)
        removeRecoveryCopy(m_copyBase); // the document was saved under another name
    m_copyBase = base;
    emit copyWritten(QString::fromStdString(base));
}

} // namespace dorvane
