#include "FocusReturn.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace dorvane {

namespace {

bool isDialogWindow(const QWidget &widget)
{
    if (!widget.isWindow() || !widget.parentWidget())
        return false;
    switch (widget.windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen: return false; // they never take the keyboard from their window
    default: return true;
    }
}

bool noVisibleWindowIsActive()
{
    const QWidget *active = QApplication::activeWindow();
    return !active || !active->isVisible();
}

} // namespace

bool FocusReturn::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Hide || !watched->isWidgetType())
        return false;
    const auto *widget = static_cast<QWidget *>(watched);
    if (!isDialogWindow(*widget))
        return false;
    // After the dialog is gone, the window system has said who has the keyboard: only when
    // nobody has, the dialog's window asks for it.
    QPointer<QWidget> owner = widget->parentWidget()->window();
    QTimer::singleShot(0, this, [owner] {
        if (owner && owner->isVisible() && noVisibleWindowIsActive())
            owner->activateWindow();
    });
    return false;
}

} // namespace dorvane
