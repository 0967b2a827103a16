/*
 * Supplies Qt's accessibility layer with interfaces for two kinds of widget: containers that leave
 * out decorative children, and drop-downs that go by their accessible name. The marks are dynamic
 * properties on the widgets themselves, set by setDecorative() and holdsDecoration(). When Qt asks
 * for a widget's interface, factory() picks one from its class name or its container mark. The
 * factory is installed by the first NamedList or marked container, so no separate start-up call is
 * needed.
 */
#include "Accessibility.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QDialog>
#include <QVariant>
#include <QWidget>

#include <mutex>

namespace dorvane {

namespace {

const char *const DecorativeProperty = "dorvaneDecorative";
const char *const HoldsDecorationProperty = "dorvaneHoldsDecoration";

/// The accessible interface of a container whose decorative children are left out. The
/// children are counted afresh at every question, as they are shown, hidden and marked while
/// the window runs.
class ContainerInterface : public QAccessibleWidget
{
public:
    // A dialog keeps its dialog role, which the plain client role would otherwise hide from a
    // screen reader.
    explicit ContainerInterface(QWidget *widget)
        : QAccessibleWidget(widget, qobject_cast<QDialog *>(widget) ? QAccessible::Dialog
                                                                    : QAccessible::Client)
    {
    }

    int childCount() const override { return int(spokenChildren().size()); }

    QAccessibleInterface *child(int index) const override
    {
        // Indexes count only the spoken children, as in childCount() and indexOfChild(); the three
        // must agree. With a decorative frame, an editor and a button, index 0 is the editor and
        // the count is 2.
        const QList<QWidget *> children = spokenChildren();
        if (index < 0 || index >= children.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(children[index]);
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // The type is checked before the cast because an interface may have no object or one that
        // is not a widget. A decorative child is not found in the list and gives -1.
        if (!child || !child->object() || !child->object()->isWidgetType())
            return -1;
        return int(spokenChildren().indexOf(static_cast<QWidget *>(child->object())));
    }

private:
    QList<QWidget *> spokenChildren() const
    {
        QList<QWidget *> children;
        for (QObject *object : widget()->children()) {
            // The cast drops layouts and other objects that are not widgets. Child windows, such
            // as an open dialog, are left out because they stand on their own.
            auto *child = qobject_cast<QWidget *>(object);
            if (child && !child->isWindow() && !isDecorative(*child))
                children.append(child);
        }
        return children;
    }
};

/// A drop-down named by its accessible name; its value is the entry shown, its one child the
/// list it opens, and it opens that list as its action.
class NamedListInterface : public QAccessibleWidget
{
public:
    explicit NamedListInterface(QComboBox *list)
        : QAccessibleWidget(list, QAccessible::ComboBox)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return list()->currentText();
        // Without an accessible name the question goes to the base class, as do the other kinds of
        // text.
        if (t == QAccessible::Name && !list()->accessibleName().isEmpty())
            return list()->accessibleName();
        return QAccessibleWidget::text(t);
    }

    int childCount() const override { return list()->view() ? 1 : 0; }
    QAccessibleInterface *child(int index) const override
    {
        QObject *view = list()->view();
        return index == 0 && view ? QAccessible::queryAccessibleInterface(view) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const QObject *view = list()->view();
        return child && view && child->object() == view ? 0 : -1;
    }

    QStringList actionNames() const override
    {
        return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString &action) override
    {
        // Pressing opens the list too, so a screen reader that knows only the press action can
        // still use the drop-down.
        if (action == showMenuAction() || action == pressAction())
            list()->showPopup();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    QComboBox *list() const { return static_cast<QComboBox *>(widget()); }
};

// Qt calls this with each class name from the object's own class up through its bases, so a class
// derived from NamedList is matched as well. The name must stay equal to the qualified class name,
// as the cast relies on it. Returning null leaves the widget to Qt's other factories.
QAccessibleInterface *factory(const QString &className, QObject *object)
{
    if (className == QLatin1String("dorvane::NamedList"))
        return new NamedListInterface(static_cast<QComboBox *>(object));
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget || !widget->property(HoldsDecorationProperty).toBool())
        return nullptr;
    return new ContainerInterface(widget);
}

void installFactory()
{
    static std::once_flag installed;
    std::call_once(installed, [] { QAccessible::installFactory(factory); });
}

} // namespace

DecoratedWidget::DecoratedWidget(QWidget *parent)
    : QWidget(parent)
{
    holdsDecoration(*this);
}

NamedList::NamedList(QWidget *parent)
    : QComboBox(parent)
{
    installFactory();
}

void setDecorative(QWidget &widget, bool decorative)
{
    widget.setProperty(DecorativeProperty, decorative);
}

bool isDecorative(const QWidget &widget)
{
    // A property that was never set reads as false, so widgets are spoken unless marked.
    return widget.property(DecorativeProperty).toBool();
}

void holdsDecoration(QWidget &container)
{
    installFactory();
    container.setProperty(HoldsDecorationProperty, true);
}

} // namespace dorvane
