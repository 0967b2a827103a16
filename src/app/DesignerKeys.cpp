#include "Designer.h"

#include "DesignerObjects.h"
#include "MainWindow.h"
#include "PageView.h"
#include "ToolStrip.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace dorvane {

namespace {

/// The distance an arrow key goes, left and up negative; nullopt for other keys.
std::optional<Point> arrowDirection(int key)
{
    switch (key) {
    case Qt::Key_Left: return Point{-1.0f, 0.0f};
    case Qt::Key_Right: return Point{1.0f, 0.0f};
    case Qt::Key_Up: return Point{0.0f, -1.0f};
    case Qt::Key_Down: return Point{0.0f, 1.0f};
    default: return std::nullopt;
    }
}

} // namespace

bool Designer::onKey(QObject *watched, const QKeyEvent &key)
{
    // Only the key of the focused control of the main window in design mode: the window's
    // focus widget, which gets the keys whether or not the window is the active one.
    QWidget *focus = m_window.focusWidget();
    if (!inDesignMode() || m_drag != Drag::None || !focus || watched != focus ||
        focus->window() != &m_window || QApplication::activePopupWidget())
        return false;
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    // In the text box the keys edit the text once its editing began (Tab still goes to the
    // next object); before, the keys act on the selected object as elsewhere.
    const bool inLineText = focus == m_window.toolStrip().lineText();
    if (inLineText && m_editingText) {
        if (endsTextEditing(key))
            return true;
        const bool tab = key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab;
        return tab && onPageKey(key, modifiers);
    }
    if (inLineText && startsTextEditing(key))
        return false;
    if (onPageKey(key, modifiers))
        return true;
    if (m_selection)
        return false;
    if (key.key() == Qt::Key_Delete && modifiers == Qt::NoModifier) {
        m_window.runCommand(Command::DesignDeleteObject);
        return true;
    }
    const std::optional<Point> direction = arrowDirection(key.key());
    if (!direction || (modifiers & ~(Qt::ShiftModifier | Qt::ControlModifier)))
        return false;
    // Ctrl makes the step a hundredth of an inch; Shift resizes instead of moving.
    const bool fine = modifiers & Qt::ControlModifier;
    const float step = nudgeStep(doc(), fine);
    const Point by{direction->x * step, direction->y * step};
    const ObjectKind kind = currentKind();
    const int index = currentIndex(kind);
    if (index < 1 || index > objectCount(doc(), kind)) {
        m_platform.beep();
        return true;
    }
    if (modifiers & Qt::ShiftModifier) {
        if (!resizeObjectByKey(doc(), kind, index, {by.x, by.y})) {
            m_platform.beep();
            return true;
        }
        m_refresh();
        placeHandles();
        emit changeMade(kind == ObjectKind::Prompt ? QStringLiteral("Field Width")
                                                   : QStringLiteral("Resize ") + kindName(kind));
        return true;
    }
    const float promptWidth = kind == ObjectKind::Prompt ? promptSize(index).width : 0.0f;
    nudgeObject(doc(), kind, index, by, fine, promptWidth);
    m_refresh();
    placeHandles();
    // The text box still holds the whole text, not being edited.
    if (focus == m_window.toolStrip().lineText())
        m_window.toolStrip().lineText()->selectAll();
    emit changeMade(QStringLiteral("Move ") + kindName(kind));
    return true;
}

bool Designer::onPageKey(const QKeyEvent &key, Qt::KeyboardModifiers modifiers)
{
    const bool tab = key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab;
    if (tab && !(modifiers & ~(Qt::ShiftModifier | Qt::ControlModifier))) {
        // Tab or Ctrl+Tab, with Shift backwards: the line text has no use for Tab.
        const bool backwards = key.key() == Qt::Key_Backtab || (modifiers & Qt::ShiftModifier);
        const ObjectKind kind = currentKind();
        selectByKey(nextPageObject(doc(), {kind, currentIndex(kind)}, backwards));
        return true;
    }
    if (key.key() == Qt::Key_F8 && modifiers == Qt::NoModifier) {
        extendSelectionByKey();
        return true;
    }
    if (!m_selection)
        return false;
    if (key.key() == Qt::Key_Escape && modifiers == Qt::NoModifier) {
        endSelection();
        return true;
    }
    const std::optional<Point> direction = arrowDirection(key.key());
    if (!direction || (modifiers != Qt::NoModifier && modifiers != Qt::ControlModifier))
        return false;
    const float step = nudgeStep(doc(), modifiers == Qt::ControlModifier);
    const Rect &frame = m_selection->frame;
    moveGroup(doc(), *m_selection,
              {frame.left + direction->x * step, frame.top + direction->y * step}, promptSizes());
    m_refresh();
    showSelectionFrame();
    placeHandles();
    emit changeMade(QStringLiteral("Move Group"));
    return true;
}

void Designer::selectByKey(PageObject object)
{
    hideHandles();
    currentIndex(object.kind) = object.index;
    m_current.kind = object.kind;
    emit objectSelected();
    placeHandles();
    if (m_selection) {
        // The line text stays off while a selection stands, as after drawing one.
        showSelectionFrame();
        return;
    }
    followWithLineText();
    focusLineText();
}

void Designer::extendSelectionByKey()
{
    const ObjectKind kind = currentKind();
    std::optional<Selection> extended =
        extendSelection(doc(), m_selection, {kind, currentIndex(kind)}, promptSizes());
    if (!extended) {
        m_platform.beep();
        return;
    }
    if (!m_selection) {
        // The keys go on reaching the page while the line text is off.
        page()->setFocus(Qt::OtherFocusReason);
        m_window.toolStrip().lineText()->setEnabled(false);
        m_window.setCommandLockOut(true);
    }
    m_selection = std::move(extended);
    showSelectionFrame();
    placeHandles();
}

} // namespace dorvane
