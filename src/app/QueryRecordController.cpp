/*
 * Runs the steps of query record mode between the record view, the tool strip and the query
 * functions. A step that changes the mode or the query first has the record view finish its field,
 * so that a pending edit is checked against the record it belongs to. Finishing moves the focus to
 * the scroll bar, and apply() and clearInQueryRecordMode() therefore end by focusing the first
 * field.
 */
#include "QueryRecordController.h"

#include "RecordView.h"
#include "TextConversion.h"
#include "ToolStrip.h"

#include <QLabel>

namespace dorvane {

QueryRecordController::QueryRecordController(Document &doc, Platform &platform, RecordView &records,
                                             ToolStrip &strip, QObject *parent)
    : QObject(parent)
    , m_doc(doc)
    , m_platform(platform)
    , m_records(records)
    , m_strip(strip)
{
}

void QueryRecordController::enter()
{
    // The field being typed is finished on the data record before the query record replaces it.
    m_records.finishField();
    enterQueryRecordMode(m_doc);
}

void QueryRecordController::entered()
{
    // Kept apart from enter() because the record view gives no focus to an editor that is not
    // visible, so the layout must come first.
    m_records.focusFirstField();
}

void QueryRecordController::apply()
{
    m_records.finishField();
    const DateConventions conventions = m_platform.dateConventions();
    const HistoryStamp stamp = this->stamp();
    m_platform.setBusy(true);
    m_strip.beginProgress();
    const ApplyOutcome outcome =
        applyQueryRecord(m_doc, m_session, conventions, stamp,
                         [this](int done, int total) { m_strip.showProgress(done, total); });
    // Both end before the outcome is looked at, so neither is still on while a message is up.
    m_strip.endProgress();
    m_platform.setBusy(false);
    if (outcome.message) {
        m_platform.showMessage(*outcome.message);
        return;
    }
    m_records.refreshPromptMarks();
    if (outcome.counterText)
        m_strip.recordCounter()->setText(fromCp1252(*outcome.counterText));
    m_records.focusFirstField();
}

HistoryStamp QueryRecordController::stamp() const
{
    return m_stamp ? m_stamp() : currentHistoryStamp(m_platform.dateConventions());
}

void QueryRecordController::clearInQueryRecordMode()
{
    m_records.finishField();
    clearQueryInQueryRecordMode(m_doc, m_session);
    m_records.refreshPromptMarks();
    m_records.showRecord();
    m_records.focusFirstField();
}

void QueryRecordController::clearInDataMode()
{
    m_records.finishField();
    clearQueryInDataMode(m_doc);
}

void QueryRecordController::leave()
{
    m_records.finishField();
    leaveQueryRecordMode(m_doc);
}

} // namespace dorvane
