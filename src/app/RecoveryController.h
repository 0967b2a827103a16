#pragma once

#include "Platform.h"
#include "document/Document.h"
#include "document/RecoveryCopy.h"

#include <QElapsedTimer>
#include <QObject>

#include <future>
#include <optional>
#include <string>

class QTimer;

namespace dorvane {

/// Keeps a recovery copy of the open document while it has unsaved changes, so that a crash or
/// a kill loses at most the last minutes of typing, and offers the copy at the next start.
/// The copy is taken of the document on the window's thread and written on a thread of its own.
class RecoveryController : public QObject
{
    Q_OBJECT

public:
    RecoveryController(Document &doc, Platform &platform, QObject *parent = nullptr);
    /// Waits for a copy being written.
    ~RecoveryController() override;

    /// The intervals of the schedule and how often it is looked at, in milliseconds.
    void setIntervals(RecoverySchedule::Intervals intervals, int checkMilliseconds);
    /// The folder the copies go to.
    std::string folder() const;

    /// At start: asks about each copy left by a program that ended without closing, newest
    /// first. Yes gives the recovered document (changed, under its own name); No removes the
    /// copy and asks about the next one.
    std::optional<Document> offerRecovery(const FontSpec &promptFont);
    /// The document was saved, replaced or closed: its copy is no longer needed.
    void removeCopy();
    /// Takes a copy now when the document has changes the last copy lacks.
    void writeCopyNow();

signals:
    /// A copy was written to disk (the base of its files).
    void copyWritten(const QString &base);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onCheck();
    void startWrite();
    /// Notes the end of a write; with wait, waits for it.
    void collectWrite(bool wait);

    Document &m_doc;
    Platform &m_platform;
    RecoverySchedule m_schedule;
    QElapsedTimer m_clock;
    QTimer *m_timer = nullptr;
    std::future<std::string> m_writing;
    std::int64_t m_writeStartedAt = 0;
    std::string m_copyBase; ///< the copy of this document on disk, or ""
};

} // namespace dorvane
