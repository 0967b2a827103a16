#pragma once

#include <QObject>

class QLabel;

namespace dorvane {

class PageView;
class QueryDialogCommands;
class RecordView;

/// The two indicator pictures that mark the field of the occurrence a search shows, one at
/// each side of its box, while the search waits for the user's answer.
class OccurrenceMarkers : public QObject
{
    Q_OBJECT

public:
    OccurrenceMarkers(PageView &page, const RecordView &records,
                      const QueryDialogCommands &commands, QObject *parent = nullptr);

    QLabel *left() const { return m_left; }
    QLabel *right() const { return m_right; }

private:
    void showAt(int field);
    void hide();

    PageView &m_page;
    const RecordView &m_records;
    QLabel *m_left = nullptr;
    QLabel *m_right = nullptr;
};

} // namespace dorvane
