#pragma once

#include <QComboBox>
#include <QWidget>

namespace dorvane {

/// A plain widget that hides its decorative children from screen readers (the page of the
/// record view and the designer).
class DecoratedWidget : public QWidget
{
    Q_OBJECT

public:
    explicit DecoratedWidget(QWidget *parent = nullptr);
};

/// A drop-down that a screen reader calls by its accessible name, the field it chooses for,
/// with the entry it shows as its value. (Qt's own drop-down here is called by its entry.)
class NamedList : public QComboBox
{
    Q_OBJECT

public:
    explicit NamedList(QWidget *parent = nullptr);
};

/// Keeps a widget that only decorates (a frame under an editor that repeats its text, a
/// handle, a drawing) out of what a screen reader is told, or brings it back. It takes effect
/// in a parent that holdsDecoration was called for.
void setDecorative(QWidget &widget, bool decorative);

/// Whether the widget is kept out of what a screen reader is told.
bool isDecorative(const QWidget &widget);

/// Lets a widget of a class of its own (a dialog, never a plain QWidget) hide its decorative
/// children from screen readers: its accessible children are its children less those set
/// decorative, at any time. Call it before the widget's accessible interface is first asked for, as
/// at its construction.
void holdsDecoration(QWidget &container);

} // namespace dorvane
