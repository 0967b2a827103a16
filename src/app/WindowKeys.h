#pragma once

#include "WindowKeyFilter.h"

namespace dorvane {

/// The record moves of the window's Ctrl keys.
enum class RecordKey { Next, Previous, Forward15, Back15, First, Last };

/// Sees the keys of a window before its focused control: F1 opens help and the Ctrl arrow,
/// Home and End keys move between records. The keys it handles are consumed.
class WindowKeys : public WindowKeyFilter
{
    Q_OBJECT

public:
    explicit WindowKeys(QWidget *window);

    /// Whether the record keys apply (data mode); F1 always does.
    void setRecordKeysActive(bool active) { m_recordKeysActive = active; }

signals:
    void helpRequested();
    void recordKeyPressed(RecordKey key);

protected:
    bool filterKey(QWidget *target, QKeyEvent &key) override;

private:
    bool m_recordKeysActive = false;
};

} // namespace dorvane
