/*
 * Scales the page by a percentage and moves it sideways when it is wider than the viewport. Menu
 * commands and Ctrl with the wheel both end in setZoom(), which stores the zoom, rescales the page
 * units, tells listeners and then places the scroll bar. The bar's value is the sideways offset: a
 * change of it moves the page to minus that value. Viewport and page are checked for null because
 * events can outlive them.
 */
#include "PageZoom.h"

#include "CommandTable.h"
#include "MainWindow.h"
#include "PageView.h"
#include "UserSettings.h"
#include "layout/Zoom.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QScrollBar>
#include <QStatusBar>
#include <QWheelEvent>

#include <algorithm>

namespace dorvane {

namespace {

const QString kZoomKey = QStringLiteral("View/Zoom");

} // namespace

PageZoom::PageZoom(MainWindow &window, const ScreenUnits &pageUnits, QObject *parent)
    : QObject(parent)
    , m_units(pageUnits)
    , m_holder(window.pageView().viewport())
    , m_page(window.pageView().page())
{
    m_horizontal = new QScrollBar(Qt::Horizontal, m_holder);
    m_horizontal->setObjectName(QStringLiteral("ScrollEditH"));
    m_horizontal->hide();
    connect(m_horizontal, &QScrollBar::valueChanged, this,
            [this](int value) { m_page->move(-value, m_page->y()); });
    m_holder->installEventFilter(this);
    // The application-wide filter sees a wheel event sent to a field on the page before the field
    // can use it; a filter on the viewport alone would miss it.
    QApplication::instance()->installEventFilter(this);
    // Tab and the record commands move the focus to fields beyond the edges of a wide page.
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget *, QWidget *now) { scrollToShow(now); });

    // "+" is typed with Shift on many keyboards: Ctrl and "=" zooms in as well.
    QAction *in = window.commands().action(Command::ViewZoomIn);
    // setShortcuts() replaces the whole list, so the present shortcut is put in again, first.
    in->setShortcuts({in->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Equal)});

    const UserSettings settings;
    // Text that is no number reads as 0, so the stored value goes through validZoom() before it is
    // used.
    m_zoom = validZoom(settings.value(kZoomKey, kActualSize).toInt());
    m_units.setPageScale(m_zoom / 100.0);

    // The zoom stands at the right of the status bar, where the user finds it at any time.
    m_shown = new QLabel(window.statusBar());
    m_shown->setObjectName(QStringLiteral("LabelZoom"));
    m_shown->setToolTip(tr("Zoom of the page (View menu, Ctrl++, Ctrl+-, Ctrl+0)"));
    window.statusBar()->addPermanentWidget(m_shown);
    showZoom();
}

void PageZoom::showZoom()
{
    m_shown->setText(tr("Zoom %1 %").arg(m_zoom));
}

std::span<const Command> PageZoom::commands() const
{
    static constexpr Command kRun[] = {Command::ViewZoomIn, Command::ViewZoomOut,
                                       Command::ViewActualSize};
    return kRun;
}

bool PageZoom::run(Command command)
{
    switch (command) {
    case Command::ViewZoomIn: setZoom(zoomIn(m_zoom)); return true;
    case Command::ViewZoomOut: setZoom(zoomOut(m_zoom)); return true;
    case Command::ViewActualSize: setZoom(kActualSize); return true;
    default: return false;
    }
}

void PageZoom::setZoom(int percent)
{
    percent = validZoom(percent);
    // The comparison comes after validZoom(), so a request that ends at the current zoom writes no
    // setting and emits nothing.
    if (percent == m_zoom)
        return;
    m_zoom = percent;
    m_units.setPageScale(m_zoom / 100.0);
    UserSettings settings;
    settings.setValue(kZoomKey, m_zoom);
    showZoom();
    // Emitted before the bar is placed: placeHorizontalBar() measures the page, which directly
    // connected listeners have laid out at the new zoom by then.
    emit zoomChanged(m_zoom);
    placeHorizontalBar();
}

void PageZoom::placeHorizontalBar()
{
    if (!m_holder || !m_page)
        return;
    const QWidget *holder = m_holder;
    QWidget *page = m_page;
    // A page of 900 pixels in a viewport of 600 hides 300, so the bar runs from 0 to 300.
    const int hidden = page->width() - holder->width();
    if (hidden <= 0) {
        m_horizontal->setValue(0);
        m_horizontal->hide();
        // Setting the bar to 0 moves the page only if the value changes, so the page is moved here
        // as well.
        page->move(0, page->y());
        return;
    }
    const int height = m_horizontal->sizeHint().height();
    m_horizontal->setGeometry(0, holder->height() - height, holder->width(), height);
    m_horizontal->setRange(0, hidden);
    m_horizontal->setPageStep(holder->width());
    m_horizontal->setSingleStep(30);
    // Read after setRange(), which has cut an offset that is too large for the new range.
    page->move(-m_horizontal->value(), page->y());
    m_horizontal->show();
    m_horizontal->raise();
}

void PageZoom::scrollToShow(const QWidget *widget)
{
    QWidget *page = m_page;
    const QWidget *holder = m_holder;
    if (!widget || !page || !holder || !m_horizontal->isVisible() || !page->isAncestorOf(widget))
        return;
    const int left = widget->mapTo(page, QPoint(0, 0)).x();
    const int right = left + widget->width();
    const int shown = m_horizontal->value();
    // With 600 pixels in view from 0, a field from 700 to 900 scrolls to 300, just far enough. For
    // a field wider than the viewport, from 100 to 900, the smaller value 100 wins and its left
    // edge shows.
    if (left < shown)
        m_horizontal->setValue(left);
    else if (right > shown + holder->width())
        m_horizontal->setValue(std::min(left, right - holder->width()));
}

bool PageZoom::eventFilter(QObject *watched, QEvent *event)
{
    QWidget *holder = m_holder;
    if (!holder)
        return QObject::eventFilter(watched, event);
    if (watched == holder && event->type() == QEvent::Resize)
        placeHorizontalBar();
    if (event->type() == QEvent::Wheel) {
        auto *wheel = static_cast<QWheelEvent *>(event);
        auto *widget = qobject_cast<QWidget *>(watched);
        const bool overPage = widget && (widget == holder || holder->isAncestorOf(widget));
        if (overPage && wheel->modifiers() & Qt::ControlModifier) {
            // Only the sign counts: one event is one zoom step, however large its delta.
            const int steps = wheel->angleDelta().y();
            if (steps > 0)
                setZoom(zoomIn(m_zoom));
            else if (steps < 0)
                setZoom(zoomOut(m_zoom));
            // The event ends here, also with a vertical delta of 0, so that Ctrl and the wheel do
            // not scroll as well.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace dorvane
