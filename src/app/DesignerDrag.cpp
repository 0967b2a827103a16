/*
 * Turns left-button presses, moves and releases in design mode into changes of the template.
 * eventFilter() maps each position to page pixels; the press chooses a kind of drag and records
 * what is held, the moves only show a preview, and the release hands the result to the layout
 * functions. m_drag ties the three together, and the other drag fields have a meaning only as the
 * press for that kind of drag set them. A standing selection outlives its drag and takes the next
 * press before any object does.
 */
#include "Designer.h"

#include "DesignerObjects.h"
#include "MainWindow.h"
#include "PageView.h"
#include "ToolStrip.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRubberBand>

#include <algorithm>

namespace dorvane {

namespace {

// How far inside the visible page the pointer is kept while a handle is dragged, in pixels.
constexpr int kConfinementInset = 3;

} // namespace

QPoint Designer::confined(QPoint p) const
{
    // The visible part of the page: the viewport's area in page coordinates.
    const QRect visible =
        QRect(-page()->pos(), m_window.pageView().viewport()->size())
            .intersected(page()->rect())
            .adjusted(kConfinementInset, kConfinementInset, -kConfinementInset, -kConfinementInset);
    // With the inset taken off, a very small visible part becomes empty, and std::clamp must not
    // get a lower bound above the upper one.
    if (visible.isEmpty())
        return p;
    // Example: a page of 800 by 1000 at (-100, -50) in a viewport of 400 by 300 shows x 100 to
    // 499. The inset leaves 103 to 496, so a pointer at x 600 is taken as 496.
    return {std::clamp(p.x(), visible.left(), visible.right()),
            std::clamp(p.y(), visible.top(), visible.bottom())};
}

bool Designer::overAnotherObject(QPoint p, const QWidget *dragged) const
{
    const PageView &view = m_window.pageView();
    const auto under = [&](const QWidget *w) {
        // The dragged widget lies under the pointer itself and must not count. Hidden widgets keep
        // their geometry, so visibility is asked too.
        return w != dragged && w->isVisible() && w->geometry().contains(p);
    };
    // The loops run over the document's own objects. The outline box and the selection frame have
    // numbers past the maximum and so are not taken for objects.
    for (int i = 1; i <= fieldCount(doc()); ++i) {
        if (under(view.prompt(i)) || under(view.fieldBox(i)))
            return true;
    }
    for (int j = 1; j <= doc().labelCount; ++j) {
        if (under(view.label(j)))
            return true;
    }
    for (int k = 1; k <= doc().boxCount; ++k) {
        if (under(view.box(k)))
            return true;
    }
    for (int m = 1; m <= doc().pictureCount; ++m) {
        if (under(view.picture(m)))
            return true;
    }
    return false;
}

// ---- mouse ----

bool Designer::eventFilter(QObject *watched, QEvent *event)
{
    // The text box is compared as kept: events still come while the window is torn down.
    if (watched == m_lineText) {
        // Focus is only watched here; the event still goes on to the text box.
        followLineTextFocus(event);
        return QObject::eventFilter(watched, event);
    }
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
        type != QEvent::MouseButtonRelease)
        return QObject::eventFilter(watched, event);
    if (!inDesignMode())
        return QObject::eventFilter(watched, event);
    auto *mouse = static_cast<QMouseEvent *>(event);
    // Page coordinates stay valid while the widget moves along with the pointer; its local
    // coordinates would shift with every step.
    const QPoint p = static_cast<QWidget *>(watched)->mapTo(page(), mouse->position().toPoint());
    switch (type) {
    case QEvent::MouseButtonPress: {
        if (mouse->button() != Qt::LeftButton)
            return true;
        const bool handled = onPress(watched, p);
        // A handle hides itself when pressed, and a hidden widget receives no more moves:
        // the page takes the pointer until the release. Other drags keep the pressed
        // widget, which a double click must still reach.
        if (m_drag == Drag::Handle || m_drag == Drag::FieldWidth)
            page()->grabMouse();
        return handled;
    }
    case QEvent::MouseMove:
        // No drag is running, for example after a press that was refused or that ended a
        // selection.
        if (m_drag == Drag::None)
            return QObject::eventFilter(watched, event);
        onMove(p);
        return true;
    default:
        // Releasing another button during a drag does not end it.
        if (mouse->button() != Qt::LeftButton || m_drag == Drag::None)
            return QObject::eventFilter(watched, event);
        onRelease(p);
        return true;
    }
}

bool Designer::onPress(QObject *watched, QPoint p)
{
    if (m_selection) {
        // While a selection stands the objects do not react: the press moves the group or
        // ends the selection.
        if (m_selection->frame.contains(toInches(p))) {
            m_drag = Drag::Group;
            const Point at = toInches(p);
            // The grab is the pointer's distance from the top left corner. With the frame's left
            // at 2.0 and a press at 2.5 it is 0.5; a release at 4.0 then puts the left at 3.5.
            m_grab = {at.x - m_selection->frame.left, at.y - m_selection->frame.top};
            m_current.kind = ObjectKind::Prompt;
        } else {
            // This press starts no drag, so the moves and the release after it do nothing here.
            endSelection();
        }
        return true;
    }
    for (int k = 1; k <= 8; ++k) {
        if (watched == m_handles[std::size_t(k - 1)]) {
            pressHandle(k);
            return true;
        }
    }
    if (watched == m_fieldHandle) {
        pressFieldWidthHandle();
        return true;
    }
    if (const std::optional<Hit> hit = objectOf(watched)) {
        pressObject(*hit, p);
        return true;
    }
    if (watched == page()) {
        pressPage(p);
        return true;
    }
    // A field box is never selected by itself.
    return true;
}

void Designer::onMove(QPoint p)
{
    switch (m_drag) {
    case Drag::Object: {
        const Point at = toInches(p);
        QWidget *dragged = widgetOf(m_dragged.kind, m_dragged.index);
        // Only the widget moves. The document keeps the old place until dropObject().
        dragged->move(toPixels(Point{at.x - m_grab.x, at.y - m_grab.y}));
        const Point size = toInches({dragged->width(), dragged->height()});
        showStatus(kindName(m_dragged.kind), m_dragged.index,
                   {at.x - m_grab.x, at.y - m_grab.y, size.x, size.y});
        break;
    }
    case Drag::Handle: {
        // The rectangle of the last move is what finishResize() stores; the release point itself
        // is not used. The anchor stays as it was at the press.
        m_resizeRect = resizedRect(m_resizeRect, m_handle, m_anchor, toInches(confined(p)));
        // A picture is hidden during the drag and the outline stands in for it; a box is reshaped
        // directly.
        QWidget *shown = m_dragged.kind == ObjectKind::Picture
                             ? m_window.pageView().box(kOutlineBox)
                             : widgetOf(m_dragged.kind, m_dragged.index);
        shown->setGeometry(pixelRect(m_resizeRect));
        showStatus(kindName(m_dragged.kind), m_dragged.index, m_resizeRect);
        break;
    }
    case Drag::FieldWidth:
        // Worked out anew from the document's unchanged field box on each move, so the steps do
        // not add up. Only the pointer's x counts.
        m_resizeRect.width =
            resizedFieldWidth(fieldBoxRect(doc(), m_dragged.index), toInches(confined(p)).x);
        m_window.pageView().box(kOutlineBox)->setGeometry(pixelRect(m_resizeRect));
        showStatus(QStringLiteral("Field Box"), m_dragged.index, m_resizeRect);
        break;
    case Drag::Rectangle:
        // Dragging up or to the left gives a negative width or height, which normalized() turns
        // round.
        m_band->setGeometry(QRect(m_rectangleStart, p).normalized());
        m_band->show();
        m_band->raise();
        // Tells finishRectangle() that the pointer moved; without it the press was a plain click.
        m_rectangleDrawn = true;
        break;
    case Drag::Group: {
        const Point at = toInches(p);
        m_window.pageView()
            .prompt(kSelectionFrame)
            ->move(toPixels(Point{at.x - m_grab.x, at.y - m_grab.y}));
        // A copy for the status line: the selection keeps its old frame, from which moveGroup()
        // starts on release.
        Rect frame = m_selection->frame;
        frame.left = at.x - m_grab.x;
        frame.top = at.y - m_grab.y;
        showStatus(QStringLiteral("Selection"), 0, frame);
        break;
    }
    case Drag::None: break;
    }
}

void Designer::onRelease(QPoint p)
{
    // The drag is over before its finishing method runs, so that method refreshes the page with
    // m_drag at None. The copy still says which one to call.
    const Drag drag = m_drag;
    m_drag = Drag::None;
    releasePointer();
    switch (drag) {
    case Drag::Object: dropObject(p); break;
    case Drag::Handle: finishResize(); break;
    case Drag::FieldWidth: finishFieldWidth(); break;
    case Drag::Rectangle: finishRectangle(p); break;
    case Drag::Group: finishGroupMove(p); break;
    case Drag::None: break;
    }
}

void Designer::pressObject(const Hit &hit, QPoint p)
{
    hideHandles();
    // The index and the kind are set before followWithLineText() and the signal, so that both meet
    // the new selection.
    currentIndex(hit.kind) = hit.index;
    m_current.kind = hit.kind;
    const Rect rect = objectRect(doc(), hit.kind, hit.index);
    const Point at = toInches(p);
    m_grab = {at.x - rect.left, at.y - rect.top};
    m_dragged = hit;
    m_drag = Drag::Object;
    doc().changed = true;
    followWithLineText();
    emit objectSelected();
    widgetOf(hit.kind, hit.index)->raise();
}

void Designer::dropObject(QPoint p)
{
    const QWidget *dragged = widgetOf(m_dragged.kind, m_dragged.index);
    const DropTarget target = overAnotherObject(p, dragged) ? DropTarget::Object : DropTarget::Page;
    const Point at = toInches(p);
    const float promptWidth =
        m_dragged.kind == ObjectKind::Prompt ? promptSize(m_dragged.index).width : 0.0f;
    // The layout gets the object's corner, not the pointer. A click without a move also ends here,
    // and the grab then leads back to the corner the object had.
    dorvane::dropObject(doc(), m_dragged.kind, m_dragged.index, {at.x - m_grab.x, at.y - m_grab.y},
                        target, promptWidth);
    afterChange();
    emit changeMade(QStringLiteral("Move ") + kindName(m_dragged.kind));
}

void Designer::pressHandle(int k)
{
    const ObjectKind kind = currentKind();
    // Prompts and labels are not resized by these handles. m_drag stays None, so eventFilter()
    // does not grab the mouse either.
    if (kind == ObjectKind::Prompt || kind == ObjectKind::Label) {
        m_platform.beep();
        return;
    }
    const int index = currentIndex(kind);
    hideHandles();
    m_window.toolStrip().lineText()->setEnabled(false);
    m_dragged = {kind, index};
    m_handle = k;
    m_resizeRect = objectRect(doc(), kind, index);
    // Taken from the rectangle just loaded, and kept for the whole drag.
    m_anchor = resizeAnchor(m_resizeRect, k);
    if (kind == ObjectKind::Picture) {
        m_window.pageView().picture(index)->hide();
        QFrame *outline = m_window.pageView().box(kOutlineBox);
        outline->setStyleSheet(QStringLiteral("border: 1px dashed black;"));
        outline->setGeometry(pixelRect(m_resizeRect));
        outline->show();
        outline->raise();
    }
    m_drag = Drag::Handle;
}

void Designer::finishResize()
{
    // Hidden for either kind, though only a picture had it shown.
    m_window.pageView().box(kOutlineBox)->hide();
    setObjectRect(doc(), m_dragged.kind, m_dragged.index, m_resizeRect);
    afterChange();
    emit changeMade(QStringLiteral("Resize ") + kindName(m_dragged.kind));
}

void Designer::pressFieldWidthHandle()
{
    const int i = m_current.field;
    m_window.toolStrip().lineText()->setEnabled(false);
    // A field box goes by the number of its prompt, hence the prompt kind.
    m_dragged = {ObjectKind::Prompt, i};
    // The starting rectangle also serves a release without a move, which stores the width the
    // field box already had.
    m_resizeRect = fieldBoxRect(doc(), i);
    m_window.pageView().fieldBox(i)->hide();
    QFrame *outline = m_window.pageView().box(kOutlineBox);
    outline->setStyleSheet(QStringLiteral("border: 1px dashed black;"));
    outline->setGeometry(pixelRect(m_resizeRect));
    outline->show();
    outline->raise();
    m_drag = Drag::FieldWidth;
}

void Designer::finishFieldWidth()
{
    m_window.pageView().box(kOutlineBox)->hide();
    // Only the width is written back; the position in m_resizeRect served the outline.
    setFieldBoxWidth(doc(), m_dragged.index, m_resizeRect.width);
    afterChange();
    emit changeMade(QStringLiteral("Field Width"));
}

// ---- selection rectangle ----

void Designer::pressPage(QPoint p)
{
    hideHandles();
    m_rectangleStart = p;
    // The band appears with the first move, so a press alone draws nothing.
    m_rectangleDrawn = false;
    m_drag = Drag::Rectangle;
    m_window.toolStrip().lineText()->setEnabled(false);
}

void Designer::finishRectangle(QPoint p)
{
    m_band->hide();
    if (!m_rectangleDrawn) {
        clickOnPage();
        return;
    }
    m_rectangleDrawn = false;
    // The sizes of the prompts are passed in along with the document, in inches like the corners.
    m_selection = selectByRectangle(doc(), toInches(m_rectangleStart), toInches(p), promptSizes());
    if (!m_selection)
        return;
    // Stays on while the selection stands; endSelection() and drawBox() turn it off again.
    m_window.setCommandLockOut(true);
    // A selection may hold no prompt at all, and front() on an empty vector is undefined.
    if (!m_selection->prompts.empty())
        m_current.field = m_selection->prompts.front();
    showSelectionFrame();
}

void Designer::showSelectionFrame()
{
    // The selection must be set before this is called, as it is read here without a check.
    showStatus(QStringLiteral("Selection"), 0, m_selection->frame);
    QLabel *frame = m_window.pageView().prompt(kSelectionFrame);
    frame->setText(QString());
    frame->setStyleSheet(QStringLiteral("background: transparent; border: 1px solid black;"));
    frame->setGeometry(pixelRect(m_selection->frame));
    frame->show();
    frame->raise();
}

void Designer::clickOnPage()
{
    // Comes first because the handles and the line text follow the current object: a label
    // selected before gives way to the current prompt.
    m_current.kind = ObjectKind::Prompt;
    placeHandles();
    followWithLineText();
    focusLineText();
}

void Designer::endSelection()
{
    m_window.pageView().prompt(kSelectionFrame)->hide();
    // Reset before clickOnPage(), which then selects the prompt with no selection standing.
    m_selection.reset();
    m_window.setCommandLockOut(false);
    clickOnPage();
}

void Designer::finishGroupMove(QPoint p)
{
    const Point at = toInches(p);
    // Takes the new corner of the frame, not a distance. The selection is not ended here, so the
    // group can be moved again.
    moveGroup(doc(), *m_selection, {at.x - m_grab.x, at.y - m_grab.y}, promptSizes());
    m_refresh();
    emit changeMade(QStringLiteral("Move Group"));
}

} // namespace dorvane
