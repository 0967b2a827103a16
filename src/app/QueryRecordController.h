#pragma once

#include "Platform.h"
#include "document/Document.h"
#include "query/QueryRecordMode.h"

#include <QObject>

#include <functional>

namespace dorvane {

class RecordView;
class ToolStrip;

/// The window's side of query record mode: entering it on the query record, applying the
/// query, clearing it and leaving for the matching records. Holds the run's query session (the
/// conditions of every field, the query totals and the history), which the query dialogs read
/// and change.
class QueryRecordController : public QObject
{
    Q_OBJECT

public:
    QueryRecordController(Document &doc, Platform &platform, RecordView &records, ToolStrip &strip,
                          QObject *parent = nullptr);

    QuerySession &session() { return m_session; }
    const QuerySession &session() const { return m_session; }

    /// Makes the query record current; the window then lays out the record view and calls
    /// entered().
    void enter();
    /// The first field of the shown query record takes the focus.
    void entered();
    /// "&Apply Query": builds the match list, counts the matches in the record counter and
    /// appends the history entry; the window stays on the query record.
    void apply();
    /// "&Clear Current Query" in query record mode: an empty query record without conditions.
    void clearInQueryRecordMode();
    /// "&Clear Current Query" in data mode: drops the applied query, keeps the query record;
    /// the window then shows record 1 as leaving query record mode does.
    void clearInDataMode();
    /// "E&xit Query Record": with matches the first match becomes current, else record 1; the
    /// window then switches to data mode and calls entered().
    void leave();

    /// Where the history stamp comes from; the present moment unless a test sets it.
    void setStampSource(std::function<HistoryStamp()> source) { m_stamp = std::move(source); }
    /// The history stamp of a query applied now.
    HistoryStamp stamp() const;

private:
    Document &m_doc;
    Platform &m_platform;
    RecordView &m_records;
    ToolStrip &m_strip;
    QuerySession m_session;
    std::function<HistoryStamp()> m_stamp;
};

} // namespace dorvane
