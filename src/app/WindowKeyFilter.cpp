/*
 * Narrows the application's key events to those for widgets whose top-level window is the given
 * one, and lets filterKey decide. A dialog is a window of its own, so its keys pass untouched.
 */
#include "WindowKeyFilter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace dorvane {

WindowKeyFilter::WindowKeyFilter(QWidget *window, QObject *parent)
    : QObject(parent)
    , m_window(window)
{
    qApp->installEventFilter(this);
}

bool WindowKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    auto *target = qobject_cast<QWidget *>(watched);
    if (!target || target->window() != m_window)
        return false;
    return filterKey(target, static_cast<QKeyEvent &>(*event));
}

} // namespace dorvane
