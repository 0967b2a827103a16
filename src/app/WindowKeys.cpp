/*
 * Turns F1 and, while record keys are active, Ctrl with an arrow, Home or End into signals. A key
 * can arrive first as a shortcut override, which is only claimed, and then as a press, which emits
 * the signal.
 */
#include "WindowKeys.h"

#include <QKeyEvent>
#include <QWidget>

#include <optional>

namespace dorvane {

namespace {

std::optional<RecordKey> recordKeyOf(const QKeyEvent &event)
{
    // The keypad flag is dropped so that keypad arrows count too; Ctrl+Shift+Right keeps its extra
    // modifier and stays with the control.
    if ((event.modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier)
        return std::nullopt;
    switch (event.key()) {
    case Qt::Key_Right: return RecordKey::Next;
    case Qt::Key_Left: return RecordKey::Previous;
    case Qt::Key_Down: return RecordKey::Forward15;
    case Qt::Key_Up: return RecordKey::Back15;
    case Qt::Key_Home: return RecordKey::First;
    case Qt::Key_End: return RecordKey::Last;
    default: return std::nullopt;
    }
}

} // namespace

WindowKeys::WindowKeys(QWidget *window)
    : WindowKeyFilter(window, window)
{
}

bool WindowKeys::filterKey(QWidget *, QKeyEvent &key)
{
    const bool isHelp = key.key() == Qt::Key_F1 && key.modifiers() == Qt::NoModifier;
    const auto recordKey = m_recordKeysActive ? recordKeyOf(key) : std::nullopt;
    if (!isHelp && !recordKey)
        return false;
    // Claiming the shortcut keeps editors from taking the key; the press itself does the work.
    if (key.type() == QEvent::ShortcutOverride) {
        key.accept();
        return true;
    }
    if (isHelp)
        emit helpRequested();
    else
        emit recordKeyPressed(*recordKey);
    return true;
}

} // namespace dorvane
