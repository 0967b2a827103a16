#include "Designer.h"

#include "Accessibility.h"
#include "CommandTable.h"
#include "DesignerObjects.h"
#include "MainWindow.h"
#include "PageView.h"
#include "TextConversion.h"
#include "ToolStrip.h"
#include "WindowKeyFilter.h"
#include "fields/AddField.h"

#include "files/FileSystem.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRubberBand>
#include <QStatusBar>
#include <QToolButton>

#include <algorithm>

namespace dorvane {

namespace {

// Width of a sizing handle, in inches.
constexpr float kHandleWidth = 0.06f;

// Handles that face each other share a cursor: 1 and 5, 2 and 6, 3 and 7, and, through the
// default, 4 and 8.
Qt::CursorShape handleCursor(int k)
{
    switch (k) {
    case 1:
    case 5: return Qt::SizeFDiagCursor;
    case 2:
    case 6: return Qt::SizeVerCursor;
    case 3:
    case 7: return Qt::SizeBDiagCursor;
    default: return Qt::SizeHorCursor;
    }
}

QLabel *makeHandle(QWidget *page, const QString &name)
{
    auto *handle = new QLabel(page);
    handle->setObjectName(name);
    handle->setAutoFillBackground(true);
    handle->setStyleSheet(QStringLiteral("background-color: black;"));
    setDecorative(*handle, true);
    handle->hide();
    return handle;
}

// Sees the keys of the window before their receiver and hands the presses on.
class KeyWatcher : public WindowKeyFilter
{
public:
    KeyWatcher(QWidget *window, QObject *parent,
               std::function<bool(QObject *, const QKeyEvent &)> onKey)
        : WindowKeyFilter(window, parent)
        , m_onKey(std::move(onKey))
    {
    }

protected:
    bool filterKey(QWidget *target, QKeyEvent &key) override
    {
        return key.type() == QEvent::KeyPress && m_onKey(target, key);
    }

private:
    std::function<bool(QObject *, const QKeyEvent &)> m_onKey;
};

} // namespace

QString kindName(ObjectKind kind)
{
    switch (kind) {
    case ObjectKind::Picture: return QStringLiteral("Picture");
    case ObjectKind::Box: return QStringLiteral("Box");
    case ObjectKind::Label: return QStringLiteral("Label");
    case ObjectKind::Prompt: break;
    }
    // Prompt leaves the switch by its break, so a value without a case of its own is also named
    // "Prompt".
    return QStringLiteral("Prompt");
}

Designer::Designer(MainWindow &window, Platform &platform, FileChooser &chooser,
                   std::string programFolder, CurrentObject current, std::function<void()> refresh)
    : QObject(&window)
    , m_window(window)
    , m_platform(platform)
    , m_chooser(chooser)
    , m_programFolder(std::move(programFolder))
    , m_current(current)
    , m_refresh(std::move(refresh))
{
    PageView &view = window.pageView();
    for (int k = 1; k <= 8; ++k)
        m_handles[std::size_t(k - 1)] =
            makeHandle(page(), QStringLiteral("ImageCorners(%1)").arg(k));
    m_fieldHandle = makeHandle(page(), QStringLiteral("ImageField"));
    m_fieldHandle->setCursor(Qt::SizeHorCursor);
    m_band = new QRubberBand(QRubberBand::Rectangle, page());
    m_band->setObjectName(QStringLiteral("SelectionOutline"));

    page()->installEventFilter(this);
    for (int i = 1; i <= kSelectionFrame; ++i)
        view.prompt(i)->installEventFilter(this);
    for (int i = 1; i <= kMaxFields; ++i)
        view.fieldBox(i)->installEventFilter(this);
    for (int j = 1; j <= kMaxLabels; ++j)
        view.label(j)->installEventFilter(this);
    for (int k = 1; k <= kMaxBoxes; ++k)
        view.box(k)->installEventFilter(this);
    for (int m = 1; m <= kMaxPictures; ++m)
        view.picture(m)->installEventFilter(this);
    for (QLabel *handle : m_handles)
        handle->installEventFilter(this);
    m_fieldHandle->installEventFilter(this);

    connect(window.toolStrip().lineText(), &QLineEdit::textEdited, this,
            &Designer::onLineTextEdited);
    m_lineText = window.toolStrip().lineText();
    m_lineText->installEventFilter(this);
    m_status = new QLabel(window.statusBar());
    m_status->setObjectName(QStringLiteral("LabelDesignStatus"));
    window.statusBar()->addWidget(m_status, 1);
    // The arrow keys and Delete reach the designer before the focused control.
    new KeyWatcher(&window, this,
                   [this](QObject *watched, const QKeyEvent &key) { return onKey(watched, key); });
    m_gridShown = storedConfiguration().showGrid;
    window.commands().action(Command::DesignShowGrid)->setChecked(m_gridShown);
    view.setGridPoints(m_gridShown, doc().gridSize);

    // The window starts in design mode: the handles go round the current prompt.
    modeApplied();
}

// Reads the file again at each call, so changes that others saved in the meantime are seen. A
// missing file gives the default values.
Configuration Designer::storedConfiguration() const
{
    const std::optional<std::string> bytes =
        readFileBytes(joinPath(dataFolder(m_programFolder), kConfigurationFileName));
    return bytes ? parseConfiguration(*bytes) : Configuration{};
}

void Designer::showStatus(const QString &kindName, int index, const Rect &rect)
{
    // The kind and the words of the line in the interface's language; the kind names and words
    // are the English texts when no translation is loaded.
    const auto word = [](const char *english) {
        return toCp1252(QCoreApplication::translate("DesignStatus", english));
    };
    const StatusWords words{word("Left"), word("Top"), word("Width"), word("Height")};
    const std::string kind =
        toCp1252(QCoreApplication::translate("DesignStatus", kindName.toUtf8().constData()));
    m_status->setText(fromCp1252(objectStatus(kind, index, rect, words)));
    // A screen reader hears which object the keys reach, and where it stands.
    page()->setAccessibleDescription(m_status->text());
}

// ---- helpers ----

bool Designer::inDesignMode() const
{
    return m_window.mode() == WindowMode::Design;
}

Document &Designer::doc() const
{
    return m_window.document();
}

QWidget *Designer::page() const
{
    return m_window.pageView().page();
}

// Looks among the objects the document has now, numbered from 1. The page's spare widgets, the
// field boxes, the handles and the page itself give nullopt.
std::optional<Designer::Hit> Designer::objectOf(const QObject *watched) const
{
    const PageView &view = m_window.pageView();
    for (int i = 1; i <= fieldCount(doc()); ++i) {
        if (watched == view.prompt(i))
            return Hit{ObjectKind::Prompt, i};
    }
    for (int j = 1; j <= doc().labelCount; ++j) {
        if (watched == view.label(j))
            return Hit{ObjectKind::Label, j};
    }
    for (int k = 1; k <= doc().boxCount; ++k) {
        if (watched == view.box(k))
            return Hit{ObjectKind::Box, k};
    }
    for (int m = 1; m <= doc().pictureCount; ++m) {
        if (watched == view.picture(m))
            return Hit{ObjectKind::Picture, m};
    }
    return std::nullopt;
}

QWidget *Designer::widgetOf(ObjectKind kind, int index) const
{
    const PageView &view = m_window.pageView();
    switch (kind) {
    case ObjectKind::Prompt: return view.prompt(index);
    case ObjectKind::Picture: return view.picture(index);
    case ObjectKind::Box: return view.box(index);
    case ObjectKind::Label: return view.label(index);
    }
    return nullptr;
}

// Returns a reference on purpose: pressObject, deleteObject and stack assign the new number
// through it. The value may be 0 or out of date, so callers that need an object check it against
// the count.
int &Designer::currentIndex(ObjectKind kind) const
{
    switch (kind) {
    case ObjectKind::Picture: return m_current.picture;
    case ObjectKind::Box: return m_current.box;
    case ObjectKind::Label: return m_current.label;
    case ObjectKind::Prompt: break;
    }
    return m_current.field;
}

ObjectKind Designer::currentKind() const
{
    return m_current.kind;
}

Point Designer::toInches(QPoint pagePixels) const
{
    return m_window.pageView().toInches(pagePixels);
}

QPoint Designer::toPixels(Point inches) const
{
    return m_window.pageView().toPixels(inches);
}

QRect Designer::pixelRect(const Rect &rect) const
{
    return m_window.pageView().toPixels(rect);
}

Size Designer::promptSize(int i) const
{
    return m_window.pageView().promptSize(i);
}

// The sizes are listed from field 1, so the size of field i stands at index i - 1.
std::vector<Size> Designer::promptSizes() const
{
    std::vector<Size> sizes;
    for (int i = 1; i <= fieldCount(doc()); ++i)
        sizes.push_back(promptSize(i));
    return sizes;
}

// A scrolled page has a negative position: at (0, -300) the visible part begins 300 pixels down
// the page. New labels and pictures are placed from this point.
Point Designer::visibleTopLeft() const
{
    // The scroll bars move the page inside the viewport: the zoom's horizontal one as well.
    return toInches(-page()->pos());
}

void Designer::releasePointer()
{
    // The page holds the pointer explicitly just for handle drags. In other drags Qt keeps sending
    // the moves to the pressed widget, and there is nothing to release.
    if (QWidget::mouseGrabber() == page())
        page()->releaseMouse();
}

// ---- handles ----

void Designer::hideHandles()
{
    for (QLabel *handle : m_handles)
        handle->hide();
    m_fieldHandle->hide();
    m_handlesShown = false;
}

void Designer::placeHandles()
{
    // Hiding first means that an invalid current object leaves no handles behind and
    // m_handlesShown false.
    hideHandles();
    const ObjectKind kind = currentKind();
    const int index = currentIndex(kind);
    if (index < 1 || index > objectCount(doc(), kind))
        return;
    // A prompt's size is measured on its widget and passed in; for the other kinds an empty size
    // is handed over.
    const Size size = kind == ObjectKind::Prompt ? promptSize(index) : Size{};
    const Rect rect = objectRect(doc(), kind, index, size);
    showStatus(kindName(kind), index, rect);
    const bool sizable = kind == ObjectKind::Box || kind == ObjectKind::Picture;
    // At 96 pixels to the inch 0.06 inches is just under 6 pixels, but at 32 it would be less than
    // 2. The minimum of 3 keeps a handle visible and possible to hit.
    const int w = std::max(3, m_window.pageView().toPixels(kHandleWidth));
    // The handles go round the object as it is shown, which the zoom's font may make a little
    // wider or narrower than its size at the actual size.
    Rect shown = rect;
    if (kind == ObjectKind::Prompt || kind == ObjectKind::Label) {
        const Size size = m_window.pageView().toInches(widgetOf(kind, index)->size());
        shown.width = size.width;
        shown.height = size.height;
    }
    const std::array<Point, 8> positions = handlePositions(shown, kHandleWidth);
    for (int k = 1; k <= 8; ++k) {
        QLabel *handle = m_handles[std::size_t(k - 1)];
        handle->setGeometry(QRect(toPixels(positions[std::size_t(k - 1)]), QSize(w, w)));
        // Prompts and labels get handles as a mark of being current, but a plain arrow, since
        // pressHandle refuses to resize them.
        handle->setCursor(sizable ? handleCursor(k) : Qt::ArrowCursor);
        handle->show();
        handle->raise();
    }
    // A prompt has a ninth handle, which sets the width of its field box.
    if (kind == ObjectKind::Prompt) {
        // At the box as it is shown, which a large font makes taller than its stored height.
        Rect box = fieldBoxRect(doc(), index);
        box.height = m_window.pageView().toInches(m_window.pageView().fieldBox(index)->height());
        const Point p = fieldWidthHandlePosition(box, kHandleWidth);
        m_fieldHandle->setGeometry(QRect(toPixels(p), QSize(w, w)));
        m_fieldHandle->show();
        m_fieldHandle->raise();
    }
    m_handlesShown = true;
}

void Designer::modeApplied()
{
    Document &d = doc();
    m_current.label = std::clamp(m_current.label, 0, d.labelCount);
    m_current.picture = std::clamp(m_current.picture, 0, d.pictureCount);
    m_current.box = std::clamp(m_current.box, 0, d.boxCount);
    if (!inDesignMode()) {
        m_drag = Drag::None;
        releasePointer();
        m_band->hide();
        if (m_selection) {
            m_selection.reset();
            m_window.pageView().prompt(kSelectionFrame)->hide();
            m_window.setCommandLockOut(false);
        }
        m_window.toolStrip().lineText()->setEnabled(true);
        hideHandles();
        // Cleared again, the label repaints the status bar.
        if (!m_status->text().isEmpty())
            m_status->clear();
        m_wasDesignMode = false;
        return;
    }
    takeLabelSizes();
    m_window.pageView().setGridPoints(m_gridShown, doc().gridSize);
    restack();
    if (m_selection)
        showSelectionFrame();
    // Entering design mode (at start-up and coming back from data mode) shows the handles
    // around the current prompt; later refreshes keep them as they were.
    const bool entered = !m_wasDesignMode;
    m_wasDesignMode = true;
    if (m_handlesShown || (entered && !m_selection))
        placeHandles();
}

void Designer::takeLabelSizes()
{
    // Labels size themselves to their text: the template keeps the size they show.
    for (int j = 1; j <= doc().labelCount; ++j) {
        const Size size = m_window.pageView().labelSize(j);
        doc().labels[std::size_t(j)].width = size.width;
        doc().labels[std::size_t(j)].height = size.height;
    }
}

void Designer::restack()
{
    // Field boxes and pictures stand above prompts, labels and boxes; within a kind the lower
    // position is in front. The page already keeps boxes at the bottom.
    const PageView &view = m_window.pageView();
    // The last widget raised is in front, so counting down leaves number 1 on top of its kind. For
    // the same reason the kinds are raised from back to front, and the handles last.
    for (int j = doc().labelCount; j >= 1; --j)
        view.label(j)->raise();
    for (int i = fieldCount(doc()); i >= 1; --i)
        view.prompt(i)->raise();
    for (int i = fieldCount(doc()); i >= 1; --i)
        view.fieldBox(i)->raise();
    for (int m = doc().pictureCount; m >= 1; --m)
        view.picture(m)->raise();
    for (QLabel *handle : m_handles)
        handle->raise();
    m_fieldHandle->raise();
}

// ---- the line text ----

void Designer::followWithLineText()
{
    // Loads the current prompt's or label's text for editing. Boxes and pictures have no text, so
    // the line is disabled.
    QLineEdit *lineText = m_window.toolStrip().lineText();
    const ObjectKind kind = currentKind();
    if (kind == ObjectKind::Prompt || kind == ObjectKind::Label) {
        const int index = currentIndex(kind);
        const std::string &text = kind == ObjectKind::Label
                                      ? doc().labels[std::size_t(index)].text
                                      : doc().prompts[std::size_t(index)].text;
        lineText->setEnabled(true);
        lineText->setText(fromCp1252(text));
    } else {
        lineText->setEnabled(false);
        // The focus is put on a tool button, away from the disabled line, so that the arrow keys
        // and Delete still reach onKey through a focused control.
        m_window.toolStrip().button(ToolButton::Picture)->setFocus();
    }
}

void Designer::onLineTextEdited()
{
    if (!inDesignMode())
        return;
    const ObjectKind kind = currentKind();
    if (kind == ObjectKind::Label && m_current.label >= 1 && m_current.label <= doc().labelCount &&
        doc().labels[std::size_t(m_current.label)].text.empty()) {
        // A label without text would be an invisible object of handles only: taking away its
        // last character deletes it, as Delete Current Object does, and Undo brings it back
        // with that character.
        m_window.runCommand(Command::DesignDeleteObject);
        return;
    }
    if (kind == ObjectKind::Label) {
        const int j = m_current.label;
        if (j >= 1 && j <= doc().labelCount) {
            m_window.pageView().setLabelText(j, fromCp1252(doc().labels[std::size_t(j)].text));
            takeLabelSizes();
        }
    } else if (kind == ObjectKind::Prompt) {
        const int i = m_current.field;
        dorvane::placeFieldBox(doc(), i, promptSize(i).width);
        const FieldBox &box = doc().fieldBoxes[std::size_t(i)];
        m_window.pageView().fieldBox(i)->move(toPixels({box.left, box.top}));
    }
    if (m_handlesShown)
        placeHandles();
    const int index = currentIndex(kind);
    emit changeMade(QStringLiteral("Typing"),
                    QStringLiteral("%1 %2").arg(kindName(kind)).arg(index));
}

// The order matters. The refresh brings the widgets up to date before placeHandles measures them,
// and the line text must be enabled by followWithLineText before it can take the focus.
void Designer::afterChange()
{
    m_refresh();
    placeHandles();
    followWithLineText();
    focusLineText();
}

void Designer::focusLineText()
{
    // Receiving the focus the box selects its whole text, so that typing replaces it.
    QLineEdit *lineText = m_window.toolStrip().lineText();
    if (!lineText->isVisible() || !lineText->isEnabled())
        return;
    lineText->setFocus();
    lineText->selectAll();
    m_editingText = false;
}

void Designer::followLineTextFocus(QEvent *event)
{
    // A click into the box edits the text where it lands; the focus given by a command or a
    // selection holds the text whole, not yet edited. Menus leave the state as it was.
    if (event->type() == QEvent::MouseButtonPress) {
        m_editingText = true;
        return;
    }
    if (event->type() != QEvent::FocusIn)
        return;
    const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
    if (reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason)
        return;
    m_editingText = reason == Qt::MouseFocusReason;
}

bool Designer::startsTextEditing(const QKeyEvent &key)
{
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    const bool typed = !key.text().isEmpty() && key.text().front().isPrint() &&
                       (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier);
    switch (key.key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Home:
    case Qt::Key_End: m_editingText = true; return true;
    case Qt::Key_F2: {
        // F2 edits the text with the cursor at its end; the key itself does nothing more.
        m_editingText = true;
        QLineEdit *lineText = m_window.toolStrip().lineText();
        lineText->deselect();
        lineText->end(false);
        return false;
    }
    default: break;
    }
    if (typed)
        m_editingText = true;
    return typed;
}

bool Designer::endsTextEditing(const QKeyEvent &key)
{
    const bool ending =
        key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter || key.key() == Qt::Key_Escape;
    if (!ending || (key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    m_editingText = false;
    m_window.toolStrip().lineText()->selectAll();
    return true;
}

} // namespace dorvane
