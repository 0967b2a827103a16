#pragma once

#include "ScreenUnits.h"
#include "StyleConversion.h"
#include "WindowLayout.h"
#include "document/Document.h"
#include "layout/Layout.h"
#include "menus/MenuCommand.h"

#include <QObject>

#include <QPoint>
#include <QString>

#include <array>
#include <cstddef>
#include <string>
#include <vector>

class QFrame;
class QLabel;
class QScrollBar;
class QWidget;

namespace dorvane {

/// The grey viewport `PicHolder` with the page `PicEditor` inside it and the page scroll bar
/// `ScrollEdit`: shows a document's template objects, in design view with each field box
/// naming its field and type, in record view with the values of one record.
class PageView : public QObject
{
    Q_OBJECT

public:
    PageView(const ScreenUnits &units, QWidget *parent);

    /// Places the viewport (top in pixels) and the scroll bar as the window layout says.
    void applyLayout(const WindowLayout &layout, int topPixels);
    /// Shows the template of a document; in record view with the values of record r.
    void showDocument(const Document &doc, WindowMode mode, int r);
    /// Shows the current text of prompt i.
    void refreshPrompt(const Document &doc, int i);
    /// Shows the page colour.
    void setPageColour(Colour colour);
    /// Shows a label's text; the label takes the size of its text.
    void setLabelText(int j, const QString &text);
    /// The size label j takes on the page at the actual size, in inches, whatever the zoom.
    Size labelSize(int j) const;
    /// The size prompt i takes on the page at the actual size, in inches, whatever the zoom.
    Size promptSize(int i) const;
    /// The height a field box is shown with, in pixels: its stored height, or its font's line
    /// when that is taller.
    int fieldBoxPixelHeight(const FieldBox &spec) const;
    /// The page's pixels of a point, a length or a rectangle in inches, and back: the one
    /// place where the page's inches meet the screen's pixels.
    QPoint toPixels(Point inches) const;
    int toPixels(float inches) const;
    /// At least one pixel wide and high.
    QRect toPixels(const Rect &inches) const;
    Point toInches(QPoint pixels) const;
    float toInches(int pixels) const;
    Size toInches(QSize pixels) const;
    /// Draws (or stops drawing) the points of a grid of that size on the page; only design
    /// view shows them.
    void setGridPoints(bool shown, float gridSize);
    bool gridPointsShown() const { return m_gridShown; }

    /// Borders the prompts whose element (field i at i - 1) is set; the marks stay through
    /// later shows until they are set again.
    void setPromptMarks(const std::vector<bool> &marks);
    /// The folder whose copies of template pictures are used when a picture's own file is
    /// missing, as in the record view and in printing.
    void setProgramFolder(std::string folder) { m_programFolder = std::move(folder); }

    QFrame *viewport() const { return m_holder; }
    QWidget *page() const { return m_page; }
    QScrollBar *scrollBar() const { return m_scrollBar; }
    QLabel *prompt(int i) const { return m_prompts[std::size_t(i)]; }
    QLabel *fieldBox(int i) const { return m_fieldBoxes[std::size_t(i)]; }
    QLabel *label(int j) const { return m_labels[std::size_t(j)]; }
    QFrame *box(int k) const { return m_boxes[std::size_t(k)]; }
    QLabel *picture(int m) const { return m_pictures[std::size_t(m)]; }
    bool promptMarked(int i) const { return m_promptMarks[std::size_t(i)]; }

    /// The text a field box shows in design view: the field's name, ": " and its type word in
    /// the interface's language.
    static QString designText(const FieldDef &field);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Size actualSize(const QLabel *shown) const;
    void onScrolled(int value);
    void drawGridPoints();
    void placeFieldBox(const Document &doc, int i, WindowMode mode, int r);
    QRect inchRect(float left, float top, float width, float height) const;

    ScreenUnits m_units;
    std::string m_programFolder;
    bool m_gridShown = false;
    bool m_designView = true;
    float m_gridSize = 0.125f;
    QFrame *m_holder = nullptr;
    QWidget *m_page = nullptr;
    QScrollBar *m_scrollBar = nullptr;
    std::array<QLabel *, kMaxFields + 2> m_prompts{};
    std::array<QLabel *, kMaxFields + 2> m_fieldBoxes{};
    std::array<QLabel *, kMaxLabels + 2> m_labels{};
    std::array<QFrame *, kMaxBoxes + 2> m_boxes{};
    std::array<QLabel *, kMaxPictures + 2> m_pictures{};
    std::array<bool, kMaxFields + 2> m_promptMarks{};
};

/// The font of a control on the page (a list's "&Add" button): the control's own font, its
/// size following the zoom (scale).
QFont pageControlFont(const QWidget *control, double scale);

/// A widget of one of the page's pools (the template's objects, the record view's editors),
/// hidden until it is placed and named as element i of the pool: "PicFields(3)", "FldText(3)".
template<typename Widget>
Widget *makePoolWidget(QWidget *page, const QString &arrayName, std::size_t i)
{
    auto *widget = new Widget(page);
    widget->setObjectName(QStringLiteral("%1(%2)").arg(arrayName).arg(i));
    widget->hide();
    return widget;
}

} // namespace dorvane
