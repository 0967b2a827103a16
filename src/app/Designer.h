#pragma once

#include "CommandPart.h"
#include "FileChooser.h"
#include "Platform.h"
#include "ScreenUnits.h"
#include "files/Configuration.h"
#include "layout/KeyboardDesign.h"
#include "layout/Layout.h"
#include "menus/MenuCommand.h"

#include <QObject>
#include <QPoint>

#include <array>
#include <functional>
#include <optional>
#include <string>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QRubberBand;
class QWidget;

namespace dorvane {

class MainWindow;

/// The current object of the designer: the window's run-time values, which the designer
/// changes as objects are pressed, added and deleted.
struct CurrentObject
{
    ObjectKind &kind;
    int &field;
    int &label;
    int &picture;
    int &box;
};

/// The template designer of design mode: selecting objects on the page by pressing them,
/// dragging them with grid snap, the sizing handles `ImageCorners` and the field-width handle
/// `ImageField`, the selection rectangle with its group move, and the object commands of the
/// Design menu. Every rule is the layout model's; this class turns mouse events into its calls
/// and shows the result. Its pointer, its keys and its commands are defined in DesignerDrag.cpp,
/// DesignerKeys.cpp and DesignerCommands.cpp.
class Designer : public QObject, public CommandPart
{
    Q_OBJECT

public:
    /// refresh shows the document again after a change (page, line text, caption).
    Designer(MainWindow &window, Platform &platform, FileChooser &chooser,
             std::string programFolder, CurrentObject current, std::function<void()> refresh);

    std::span<const Command> commands() const override;
    bool run(Command command) override;

    /// True while a selection rectangle stands on the page.
    bool selectionPresent() const { return m_selection.has_value(); }
    const std::optional<Selection> &selection() const { return m_selection; }
    /// Called after the window showed the document: outside design mode the handles and any
    /// selection go, in design mode the objects are stacked and the handles follow.
    void modeApplied();

signals:
    /// A press selected another object of the page.
    void objectSelected();
    /// The mouse, the keyboard or the line text changed the template: a change for Undo of
    /// that name; changes with one non-empty merge key in a row are one change.
    void changeMade(const QString &name, const QString &mergeKey = {});

public:
    /// Place handles around the current object (prompts also get the field-width handle).
    void placeHandles();
    /// Hides all eight handles and the field-width handle.
    void hideHandles();

    QLabel *handle(int k) const { return m_handles[std::size_t(k - 1)]; }
    QLabel *fieldWidthHandle() const { return m_fieldHandle; }
    /// The status bar's text: the selected object's kind, place and size.
    QLabel *statusText() const { return m_status; }
    /// True while "Show Grid" draws the grid's points.
    bool gridPointsShown() const { return m_gridShown; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Drag { None, Object, Handle, FieldWidth, Rectangle, Group };

    struct Hit
    {
        ObjectKind kind = ObjectKind::Prompt;
        int index = 0;
    };

    bool inDesignMode() const;
    Document &doc() const;
    QWidget *page() const;
    std::optional<Hit> objectOf(const QObject *watched) const;
    QWidget *widgetOf(ObjectKind kind, int index) const;
    int &currentIndex(ObjectKind kind) const;
    ObjectKind currentKind() const;
    Point toInches(QPoint pagePixels) const;
    QPoint toPixels(Point inches) const;
    QRect pixelRect(const Rect &rect) const;
    Size promptSize(int i) const;
    std::vector<Size> promptSizes() const;
    Point visibleTopLeft() const;
    QPoint confined(QPoint pagePixels) const;
    bool overAnotherObject(QPoint pagePixels, const QWidget *dragged) const;

    bool onKey(QObject *watched, const QKeyEvent &key);
    /// The keys of the text box while the selected prompt's or label's text is not being
    /// edited: true when the key starts the editing and goes on to the box.
    bool startsTextEditing(const QKeyEvent &key);
    /// Enter and Escape end the editing of the text: the object is selected as before.
    bool endsTextEditing(const QKeyEvent &key);
    void followLineTextFocus(QEvent *event);
    /// Tab, the selection key F8 and the keys of a standing selection.
    bool onPageKey(const QKeyEvent &key, Qt::KeyboardModifiers modifiers);
    void selectByKey(PageObject object);
    void extendSelectionByKey();
    bool onPress(QObject *watched, QPoint pagePixels);
    void onMove(QPoint pagePixels);
    void onRelease(QPoint pagePixels);
    void releasePointer();

    void pressObject(const Hit &hit, QPoint pagePixels);
    void pressHandle(int k);
    void pressFieldWidthHandle();
    void pressPage(QPoint pagePixels);
    void dropObject(QPoint pagePixels);
    void finishResize();
    void finishFieldWidth();
    void finishRectangle(QPoint pagePixels);
    void finishGroupMove(QPoint pagePixels);
    void endSelection();
    void clickOnPage();
    void showSelectionFrame();

    void followWithLineText();
    void focusLineText();
    void onLineTextEdited();
    void restack();
    void takeLabelSizes();
    void afterChange();

    Configuration storedConfiguration() const;
    void toggleGridPoints();
    void showStatus(const QString &kindName, int index, const Rect &rect);

    void addLabel();
    void addPicture();
    void drawBox();
    void deleteObject();
    void center();
    void stack(bool toFront);

    MainWindow &m_window;
    Platform &m_platform;
    FileChooser &m_chooser;
    std::string m_programFolder;
    CurrentObject m_current;
    std::function<void()> m_refresh;

    std::array<QLabel *, 8> m_handles{};
    QLabel *m_fieldHandle = nullptr;
    QRubberBand *m_band = nullptr;
    bool m_handlesShown = false;
    bool m_wasDesignMode = false;
    bool m_gridShown = false;
    /// The selected prompt's or label's text is being edited in the text box: the keys edit
    /// it. Otherwise the box holds the whole text selected, and Delete and the arrow keys act
    /// on the object.
    bool m_editingText = false;
    QLineEdit *m_lineText = nullptr; ///< the tool strip's text box
    QLabel *m_status = nullptr;

    Drag m_drag = Drag::None;
    Hit m_dragged;
    Point m_grab;
    Point m_anchor;
    int m_handle = 0;
    Rect m_resizeRect;
    QPoint m_rectangleStart;
    bool m_rectangleDrawn = false;
    std::optional<Selection> m_selection;
};

} // namespace dorvane
