/*
 * Pairs a find box and a filter box in one row and turns their keys into signals, leaving the
 * searching and filtering to whoever is connected. An event filter on both boxes sees each key
 * press before the box does. Ctrl+F, Escape and Enter are used up there; other keys go on to the
 * box as ordinary typing.
 */
#include "TableSearchBar.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace dorvane {

TableSearchBar::TableSearchBar(QWidget *parent)
    : QWidget(parent)
    , m_find(new QLineEdit(this))
    , m_filterLabel(new QLabel(this))
    , m_filter(new QLineEdit(this))
{
    setObjectName(QStringLiteral("TableSearchBar"));
    m_find->setObjectName(QStringLiteral("TextTableFind"));
    m_filter->setObjectName(QStringLiteral("TextTableFilter"));
    m_find->setPlaceholderText(QStringLiteral("Ctrl+F"));
    m_filter->setPlaceholderText(QStringLiteral("text, =, <>, >, <, >=, <="));
    m_find->setClearButtonEnabled(true);
    m_filter->setClearButtonEnabled(true);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    auto *findLabel = new QLabel(tr("&Find:"), this);
    findLabel->setBuddy(m_find);
    layout->addWidget(findLabel);
    layout->addWidget(m_find, 1);
    layout->addSpacing(12);
    layout->addWidget(m_filterLabel);
    m_filterLabel->setBuddy(m_filter);
    layout->addWidget(m_filter, 1);
    // An empty name gives the label its plain "Filter:" text until a column is current.
    setFilterField({});
    m_find->installEventFilter(this);
    m_filter->installEventFilter(this);
    // textEdited reports the user's typing but not setText(), so filling the box from code starts
    // no search.
    connect(m_find, &QLineEdit::textEdited, this, &TableSearchBar::findTyped);
}

void TableSearchBar::setFilterField(const QString &name)
{
    m_filterLabel->setText(name.isEmpty() ? tr("Filter:") : tr("Filter %1:").arg(name));
}

void TableSearchBar::focusFind()
{
    m_find->setFocus(Qt::ShortcutFocusReason);
    m_find->selectAll();
}

bool TableSearchBar::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // The modifiers must be exactly Ctrl, so Ctrl+Shift+F passes through to the box.
    if (key->key() == Qt::Key_F && key->modifiers() == Qt::ControlModifier) {
        focusFind();
        return true;
    }
    if (key->key() == Qt::Key_Escape) {
        emit left();
        return true;
    }
    // The box that sent the key decides what Enter means; Shift matters in the find box alone.
    if (enter && watched == m_find) {
        emit findAgain(key->modifiers().testFlag(Qt::ShiftModifier));
        return true;
    }
    if (enter && watched == m_filter) {
        emit filterEntered(m_filter->text());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace dorvane
