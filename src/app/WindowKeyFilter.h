#pragma once

#include <QObject>

class QKeyEvent;
class QWidget;

namespace dorvane {

/// Sees the keys bound for the controls of one window before they do: every key press and
/// shortcut override the application delivers to a widget of that window goes to filterKey
/// first. It watches the whole application from its construction.
class WindowKeyFilter : public QObject
{
    Q_OBJECT

public:
    WindowKeyFilter(QWidget *window, QObject *parent);

protected:
    /// A key press or shortcut override (the key's type says which) on its way to target, a
    /// control of the window; true takes it from the control.
    virtual bool filterKey(QWidget *target, QKeyEvent &key) = 0;

private:
    bool eventFilter(QObject *watched, QEvent *event) final;

    QWidget *m_window;
};

} // namespace dorvane
