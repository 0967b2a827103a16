#include "Designer.h"

#include "Accessibility.h"
#include "CommandTable.h"
#include "MainWindow.h"
#include "PageView.h"
#include "TextConversion.h"
#include "ToolStrip.h"
#include "fields/AddField.h"

#include "files/FileSystem.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFrame>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMouseEvent>
#include <QRubberBand>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolButton>

#include <algorithm>

namespace dorvane {

namespace {

// Width of a sizing handle, in inches.
constexpr float kHandleWidth = 0.06f;
// The outline shown while a picture or a field box is resized, and the selection rectangle.
constexpr int kOutlineBox = kMaxBoxes + 1;
constexpr int kSelectionFrame = kMaxFields + 1;
// How far inside the visible page the pointer is kept while a handle is dragged, in pixels.
constexpr int kConfinementInset = 3;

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

// The picture file the dialog chose: it hands back the name without its extension, so the
// folder is looked through for a bitmap or metafile of that name in any letter case.
std::string pictureFileOf(const std::string &chosenPath)
{
    const QFileInfo chosen(QString::fromStdString(chosenPath));
    const QDir folder = chosen.dir();
    for (const QString &entry : folder.entryList(QDir::Files)) {
        const QFileInfo candidate(entry);
        const QString suffix = candidate.suffix().toUpper();
        if (candidate.completeBaseName() == chosen.fileName() &&
            (suffix == QLatin1String("BMP") || suffix == QLatin1String("WMF")))
            return folder.filePath(entry).toStdString();
    }
    return chosenPath + ".BMP";
}

// Sees every key of the application before its receiver and hands the presses on.
class KeyWatcher : public QObject
{
public:
    KeyWatcher(QObject *parent, std::function<bool(QObject *, const QKeyEvent &)> onKey)
        : QObject(parent)
        , m_onKey(std::move(onKey))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        return event->type() == QEvent::KeyPress &&
               m_onKey(watched, *static_cast<QKeyEvent *>(event));
    }

private:
    std::function<bool(QObject *, const QKeyEvent &)> m_onKey;
};

QString kindName(ObjectKind kind)
{
    switch (kind) {
    case ObjectKind::Picture: return QStringLiteral("Picture");
    case ObjectKind::Box: return QStringLiteral("Box");
    case ObjectKind::Label: return QStringLiteral("Label");
    case ObjectKind::Prompt: break;
    }
    return QStringLiteral("Prompt");
}

} // namespace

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
    new KeyWatcher(this,
                   [this](QObject *watched, const QKeyEvent &key) { return onKey(watched, key); });
    m_gridShown = storedConfiguration().showGrid;
    window.commands().action(Command::DesignShowGrid)->setChecked(m_gridShown);
    view.setGridPoints(m_gridShown, doc().gridSize);

    // The window starts in design mode: the handles go round the current prompt.
    modeApplied();
}

Configuration Designer::storedConfiguration() const
{
    const std::optional<std::string> bytes =
        readFileBytes(joinPath(dataFolder(m_programFolder), kConfigurationFileName));
    return bytes ? parseConfiguration(*bytes) : Configuration{};
}

void Designer::toggleGridPoints()
{
    m_gridShown = !m_gridShown;
    m_window.commands().action(Command::DesignShowGrid)->setChecked(m_gridShown);
    m_window.pageView().setGridPoints(m_gridShown, doc().gridSize);
    // Remembered for the next run with the preferences, not in the document.
    Configuration configuration = storedConfiguration();
    configuration.showGrid = m_gridShown;
    saveConfiguration(m_programFolder, configuration);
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

std::span<const Command> Designer::commands() const
{
    static constexpr Command kRun[] = {Command::DesignAddLabel, Command::DesignAddPicture,
                                       Command::DesignDraw,     Command::DesignDeleteObject,
                                       Command::DesignCenter,   Command::DesignToFront,
                                       Command::DesignToBack,   Command::DesignShowGrid};
    return kRun;
}

void Designer::run(Command command)
{
    switch (command) {
    case Command::DesignAddLabel: addLabel(); return;
    case Command::DesignAddPicture: addPicture(); return;
    case Command::DesignDraw: drawBox(); return;
    case Command::DesignDeleteObject: deleteObject(); return;
    case Command::DesignCenter: center(); return;
    case Command::DesignToFront: stack(true); return;
    case Command::DesignToBack: stack(false); return;
    case Command::DesignShowGrid: toggleGridPoints(); return;
    default: break;
    }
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

std::vector<Size> Designer::promptSizes() const
{
    std::vector<Size> sizes;
    for (int i = 1; i <= fieldCount(doc()); ++i)
        sizes.push_back(promptSize(i));
    return sizes;
}

Point Designer::visibleTopLeft() const
{
    // The scroll bars move the page inside the viewport: the zoom's horizontal one as well.
    return toInches(-page()->pos());
}

QPoint Designer::confined(QPoint p) const
{
    // The visible part of the page: the viewport's area in page coordinates.
    const QRect visible =
        QRect(-page()->pos(), m_window.pageView().viewport()->size())
            .intersected(page()->rect())
            .adjusted(kConfinementInset, kConfinementInset, -kConfinementInset, -kConfinementInset);
    if (visible.isEmpty())
        return p;
    return {std::clamp(p.x(), visible.left(), visible.right()),
            std::clamp(p.y(), visible.top(), visible.bottom())};
}

bool Designer::overAnotherObject(QPoint p, const QWidget *dragged) const
{
    const PageView &view = m_window.pageView();
    const auto under = [&](const QWidget *w) {
        return w != dragged && w->isVisible() && w->geometry().contains(p);
    };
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

void Designer::releasePointer()
{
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
    hideHandles();
    const ObjectKind kind = currentKind();
    const int index = currentIndex(kind);
    if (index < 1 || index > objectCount(doc(), kind))
        return;
    const Size size = kind == ObjectKind::Prompt ? promptSize(index) : Size{};
    const Rect rect = objectRect(doc(), kind, index, size);
    showStatus(kindName(kind), index, rect);
    const bool sizable = kind == ObjectKind::Box || kind == ObjectKind::Picture;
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
        handle->setCursor(sizable ? handleCursor(k) : Qt::ArrowCursor);
        handle->show();
        handle->raise();
    }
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

// ---- mouse ----

bool Designer::eventFilter(QObject *watched, QEvent *event)
{
    // The text box is compared as kept: events still come while the window is torn down.
    if (watched == m_lineText) {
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
        if (m_drag == Drag::None)
            return QObject::eventFilter(watched, event);
        onMove(p);
        return true;
    default:
        if (mouse->button() != Qt::LeftButton || m_drag == Drag::None)
            return QObject::eventFilter(watched, event);
        onRelease(p);
        return true;
    }
}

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
    // Only the key of the focused control of the main window in design mode.
    QWidget *focus = QApplication::focusWidget();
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

bool Designer::onPress(QObject *watched, QPoint p)
{
    if (m_selection) {
        // While a selection stands the objects do not react: the press moves the group or
        // ends the selection.
        if (m_selection->frame.contains(toInches(p))) {
            m_drag = Drag::Group;
            const Point at = toInches(p);
            m_grab = {at.x - m_selection->frame.left, at.y - m_selection->frame.top};
            m_current.kind = ObjectKind::Prompt;
        } else {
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
        dragged->move(toPixels(Point{at.x - m_grab.x, at.y - m_grab.y}));
        const Point size = toInches({dragged->width(), dragged->height()});
        showStatus(kindName(m_dragged.kind), m_dragged.index,
                   {at.x - m_grab.x, at.y - m_grab.y, size.x, size.y});
        break;
    }
    case Drag::Handle: {
        m_resizeRect = resizedRect(m_resizeRect, m_handle, m_anchor, toInches(confined(p)));
        QWidget *shown = m_dragged.kind == ObjectKind::Picture
                             ? m_window.pageView().box(kOutlineBox)
                             : widgetOf(m_dragged.kind, m_dragged.index);
        shown->setGeometry(pixelRect(m_resizeRect));
        showStatus(kindName(m_dragged.kind), m_dragged.index, m_resizeRect);
        break;
    }
    case Drag::FieldWidth:
        m_resizeRect.width =
            resizedFieldWidth(fieldBoxRect(doc(), m_dragged.index), toInches(confined(p)).x);
        m_window.pageView().box(kOutlineBox)->setGeometry(pixelRect(m_resizeRect));
        showStatus(QStringLiteral("Field Box"), m_dragged.index, m_resizeRect);
        break;
    case Drag::Rectangle:
        m_band->setGeometry(QRect(m_rectangleStart, p).normalized());
        m_band->show();
        m_band->raise();
        m_rectangleDrawn = true;
        break;
    case Drag::Group: {
        const Point at = toInches(p);
        m_window.pageView()
            .prompt(kSelectionFrame)
            ->move(toPixels(Point{at.x - m_grab.x, at.y - m_grab.y}));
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
    dorvane::dropObject(doc(), m_dragged.kind, m_dragged.index, {at.x - m_grab.x, at.y - m_grab.y},
                        target, promptWidth);
    afterChange();
    emit changeMade(QStringLiteral("Move ") + kindName(m_dragged.kind));
}

void Designer::pressHandle(int k)
{
    const ObjectKind kind = currentKind();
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
    m_window.pageView().box(kOutlineBox)->hide();
    setObjectRect(doc(), m_dragged.kind, m_dragged.index, m_resizeRect);
    afterChange();
    emit changeMade(QStringLiteral("Resize ") + kindName(m_dragged.kind));
}

void Designer::pressFieldWidthHandle()
{
    const int i = m_current.field;
    m_window.toolStrip().lineText()->setEnabled(false);
    m_dragged = {ObjectKind::Prompt, i};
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
    setFieldBoxWidth(doc(), m_dragged.index, m_resizeRect.width);
    afterChange();
    emit changeMade(QStringLiteral("Field Width"));
}

// ---- selection rectangle ----

void Designer::pressPage(QPoint p)
{
    hideHandles();
    m_rectangleStart = p;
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
    m_selection = selectByRectangle(doc(), toInches(m_rectangleStart), toInches(p), promptSizes());
    if (!m_selection)
        return;
    m_window.setCommandLockOut(true);
    if (!m_selection->prompts.empty())
        m_current.field = m_selection->prompts.front();
    showSelectionFrame();
}

void Designer::showSelectionFrame()
{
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
    m_current.kind = ObjectKind::Prompt;
    placeHandles();
    followWithLineText();
    focusLineText();
}

void Designer::endSelection()
{
    m_window.pageView().prompt(kSelectionFrame)->hide();
    m_selection.reset();
    m_window.setCommandLockOut(false);
    clickOnPage();
}

void Designer::finishGroupMove(QPoint p)
{
    const Point at = toInches(p);
    moveGroup(doc(), *m_selection, {at.x - m_grab.x, at.y - m_grab.y}, promptSizes());
    m_refresh();
    emit changeMade(QStringLiteral("Move Group"));
}

// ---- commands ----

void Designer::addLabel()
{
    if (!inDesignMode())
        return;
    const int j = dorvane::addLabel(doc(), m_current.label, visibleTopLeft());
    if (j == 0) {
        m_platform.beep();
        return;
    }
    hideHandles();
    m_current.label = j;
    m_current.kind = ObjectKind::Label;
    afterChange();
    m_window.toolStrip().lineText()->selectAll();
}

void Designer::addPicture()
{
    if (!inDesignMode())
        return;
    if (doc().pictureCount >= kMaxPictures) {
        m_platform.beep();
        return;
    }
    FileDialogRequest request;
    request.mode = FileDialogMode::TemplatePicture;
    request.extension = ".BMP";
    request.documentPath = doc().path;
    request.displayName = displayName(doc());
    request.description = doc().description;
    request.programFolder = m_programFolder;
    const FileDialogResult result = m_chooser.choose(request);
    if (result.chosenPath.empty())
        return;
    hideHandles();
    const std::string file = pictureFileOf(result.chosenPath);
    const QImage image(QString::fromStdString(file));
    // The picture's own size on this screen, whatever the zoom the page is shown at.
    const double dpi = m_platform.screen().logicalDpi;
    const Size natural{float(pixelsToInches(image.width(), dpi)),
                       float(pixelsToInches(image.height(), dpi))};
    const int m = dorvane::addPicture(doc(), file, natural, visibleTopLeft());
    if (m == 0)
        return;
    m_current.picture = m;
    m_current.kind = ObjectKind::Picture;
    afterChange();
}

void Designer::drawBox()
{
    if (!inDesignMode() || !m_selection) {
        m_platform.beep();
        return;
    }
    const int k = dorvane::drawBox(doc(), m_selection->frame);
    if (k == 0) {
        m_platform.beep();
        return;
    }
    m_current.box = k;
    m_current.kind = ObjectKind::Box;
    m_window.pageView().prompt(kSelectionFrame)->hide();
    m_selection.reset();
    m_window.setCommandLockOut(false);
    afterChange();
}

void Designer::deleteObject()
{
    if (!inDesignMode())
        return;
    const ObjectKind kind = currentKind();
    const std::optional<int> current = dorvane::deleteObject(doc(), kind, currentIndex(kind));
    if (!current) {
        m_platform.beep();
        return;
    }
    currentIndex(kind) = *current;
    m_current.kind = ObjectKind::Prompt;
    afterChange();
}

void Designer::center()
{
    if (!inDesignMode())
        return;
    const ObjectKind kind = currentKind();
    const int index = currentIndex(kind);
    if (index < 1 || index > objectCount(doc(), kind)) {
        m_platform.beep();
        return;
    }
    const float pageWidth = m_window.pageView().toInches(page()->width());
    const float promptWidth = kind == ObjectKind::Prompt ? promptSize(index).width : 0.0f;
    centerObject(doc(), kind, index, pageWidth, promptWidth);
    afterChange();
}

void Designer::stack(bool toFront)
{
    if (!inDesignMode())
        return;
    const ObjectKind kind = currentKind();
    const std::optional<int> moved = toFront ? dorvane::toFront(doc(), kind, currentIndex(kind))
                                             : dorvane::toBack(doc(), kind, currentIndex(kind));
    if (!moved) {
        m_platform.beep();
        return;
    }
    currentIndex(kind) = *moved;
    afterChange();
}

} // namespace dorvane
