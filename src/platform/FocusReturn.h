#pragma once

#include <QObject>

namespace dorvane {

/// Gives the keyboard back to a window when a dialog of its closes. A window manager does this
/// itself; on an X server without one the input focus falls to the screen's root, and the
/// window goes on getting keys without being active: no focus events, so a form's field would
/// never be entered or left again. Installed on the application.
class FocusReturn final : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace dorvane
