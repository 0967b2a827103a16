/*
 * Draws a document's template on a scrollable page by keeping fixed pools of child widgets and
 * reusing them for each document. showDocument is the main path: it hides the pool elements the
 * document doesn't use, then styles, fills and places the others, with prompts and field boxes
 * going through refreshPrompt and placeFieldBox. Stored positions and sizes are in inches and pass
 * through the toPixels overloads, so the page scale reaches the geometry in one place. Label and
 * prompt sizes go back the other way through actualSize, which takes the scale out again. Grid
 * points aren't widgets; an event filter paints them on the page itself.
 */
#include "PageView.h"

#include "Accessibility.h"
#include "PictureLoader.h"
#include "TextConversion.h"
#include "common/Charset.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>
#include <QScrollBar>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace dorvane {

namespace {

// The width of a field box's frame, in pixels.
constexpr int kFieldBoxFrame = 1;

// The result ends in a semicolon so that callers can append further rules, such as a border,
// directly to it.
QString styleColours(Colour text, Colour back)
{
    return QStringLiteral("color: %1; background-color: %2;")
        .arg(toQColor(text).name(), toQColor(back).name());
}

} // namespace

// Starts from the application's font for this kind of control, not from the font now set on it, so
// calling it again after a change of zoom doesn't multiply one scale by another. Qt reports a
// point size of -1 for a font sized in pixels, which is why there are two branches. The pixel
// branch rounds and keeps at least 1: 13 pixels at scale 1.5 gives 19.5, set as 20.
QFont pageControlFont(const QWidget *control, double scale)
{
    QFont font = QApplication::font(control);
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * scale);
    else if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, int(std::lround(font.pixelSize() * scale))));
    return font;
}

// The box only shows the type word; nothing reads it back, so it may be translated.
QString PageView::designText(const FieldDef &field)
{
    // The type word is itself the lookup key for the translation, so a language without an entry
    // shows the word unchanged. The temporary std::string gives translate the null-terminated text
    // it needs and lives until the call is done.
    return fromCp1252(trimSpaces(field.name)) + QStringLiteral(": ") +
           QCoreApplication::translate("FieldType", std::string(typeWord(field.type)).c_str());
}

// Builds the widget tree once. The viewport and the scroll bar are children of the parent widget,
// the page is a child of the viewport, and the pools are children of the page, so Qt deletes them
// with their parents. The page has to exist before the event filter, the colour and the pools are
// set on it.
PageView::PageView(const ScreenUnits &units, QWidget *parent)
    : QObject(parent)
    , m_units(units)
{
    m_holder = new QFrame(parent);
    m_holder->setObjectName(QStringLiteral("PicHolder"));
    m_holder->setAutoFillBackground(true);
    QPalette grey = m_holder->palette();
    grey.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    m_holder->setPalette(grey);

    m_page = new DecoratedWidget(m_holder);
    m_page->setObjectName(QStringLiteral("PicEditor"));
    m_page->setAutoFillBackground(true);
    m_page->installEventFilter(this);
    m_page->setAccessibleName(tr("Page"));
    setPageColour(kLightGrey);

    m_scrollBar = new QScrollBar(Qt::Vertical, parent);
    m_scrollBar->setObjectName(QStringLiteral("ScrollEdit"));
    m_scrollBar->setAccessibleName(tr("Page position"));
    const int pageHeight = m_units.inchesToPixels(kPageHeight);
    m_scrollBar->setRange(0, pageHeight);
    m_scrollBar->setSingleStep(30);
    m_scrollBar->setPageStep(pageHeight / 3);
    connect(m_scrollBar, &QScrollBar::valueChanged, this, &PageView::onScrolled);

    // The pools hold every object the page can ever show; element 0 of each stays hidden.
    for (std::size_t i = 0; i < m_boxes.size(); ++i) {
        // Qt stacks later siblings above earlier ones, so the order of these five loops decides
        // what covers what: boxes lowest, then pictures, labels, prompts and, on top, field boxes.
        m_boxes[i] = makePoolWidget<QFrame>(m_page, QStringLiteral("PicBoxes"), i);
        m_boxes[i]->setFrameShape(QFrame::Box);
        m_boxes[i]->setLineWidth(1);
    }
    for (std::size_t i = 0; i < m_pictures.size(); ++i) {
        m_pictures[i] = makePoolWidget<QLabel>(m_page, QStringLiteral("PicPicture"), i);
        // The pixmap is stretched to the label, so the label's geometry alone decides the size
        // shown.
        m_pictures[i]->setScaledContents(true);
    }
    for (std::size_t i = 0; i < m_labels.size(); ++i) {
        m_labels[i] = makePoolWidget<QLabel>(m_page, QStringLiteral("PicShowLabels"), i);
        m_labels[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Text that happens to look like HTML is shown as it was typed.
        m_labels[i]->setTextFormat(Qt::PlainText);
    }
    for (std::size_t i = 0; i < m_prompts.size(); ++i)
        m_prompts[i] = makePoolWidget<QLabel>(m_page, QStringLiteral("PicPrompts"), i);
    for (std::size_t i = 0; i < m_fieldBoxes.size(); ++i) {
        m_fieldBoxes[i] = makePoolWidget<QLabel>(m_page, QStringLiteral("PicFields"), i);
        m_fieldBoxes[i]->setFrameShape(QFrame::Box);
        m_fieldBoxes[i]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_fieldBoxes[i]->setIndent(2);
        m_fieldBoxes[i]->setTextFormat(Qt::PlainText);
    }
}

// Returns early when nothing changed, which spares the page a repaint each time showDocument
// passes the document's grid size through here.
void PageView::setGridPoints(bool shown, float gridSize)
{
    if (shown == m_gridShown && gridSize == m_gridSize)
        return;
    m_gridShown = shown;
    m_gridSize = gridSize;
    m_page->update();
}

bool PageView::eventFilter(QObject *watched, QEvent *event)
{
    // The points go over the page's colour and under every object on it.
    if (watched == m_page && event->type() == QEvent::Paint && m_gridShown && m_designView)
        drawGridPoints();
    // The base class returns false, so the page still handles the paint event itself after the
    // points are drawn.
    return QObject::eventFilter(watched, event);
}

// Runs only inside the page's paint event, where Qt allows a painter on the widget. Points start
// at the page's top left corner and go on while they are within its size: a page 1 inch wide with
// a grid of 0.125 has columns 0 to 8, nine points a row.
void PageView::drawGridPoints()
{
    // A size of zero would keep both loops from ever ending. Written as a negation, the test also
    // turns away a NaN.
    if (!(m_gridSize > 0.0f))
        return;
    QPolygon points;
    const Size far = toInches(m_page->size());
    for (int row = 0; float(row) * m_gridSize <= far.height; ++row) {
        // Each position is multiplied out from its index rather than summed step by step, so
        // rounding errors don't build up across the page.
        for (int column = 0; float(column) * m_gridSize <= far.width; ++column)
            points << toPixels(Point{float(column) * m_gridSize, float(row) * m_gridSize});
    }
    QPainter painter(m_page);
    painter.setPen(QColor(0x40, 0x40, 0x40));
    painter.drawPoints(points);
}

void PageView::applyLayout(const WindowLayout &layout, int topPixels)
{
    // The viewport and the scroll bar are the window's; the page inside follows the zoom.
    const ScreenUnits screen = m_units.screenUnits();
    const int width = screen.inchesToPixels(layout.viewportWidth);
    const int height = screen.inchesToPixels(layout.viewportHeight);
    m_holder->setGeometry(screen.inchesToPixels(layout.viewportLeft), topPixels, width, height);
    m_page->resize(m_units.inchesToPixels(layout.pageWidth),
                   m_units.inchesToPixels(layout.pageHeight));
    m_scrollBar->setGeometry(screen.inchesToPixels(layout.scrollBarLeft), topPixels,
                             m_scrollBar->sizeHint().width(), height);
    const int pageHeight = m_units.inchesToPixels(kPageHeight);
    // If the new range is shorter than the present scroll value, Qt lowers the value and emits
    // valueChanged, and onScrolled then moves the page to match.
    m_scrollBar->setRange(0, pageHeight);
    m_scrollBar->setPageStep(pageHeight / 3);
}

// Scrolls by moving the page up inside the viewport, which clips it: a value of 300 puts the
// page's top 300 pixels above the viewport's. The horizontal position stays.
void PageView::onScrolled(int value)
{
    m_page->move(m_page->x(), -value);
}

void PageView::setPageColour(Colour colour)
{
    QPalette palette = m_page->palette();
    // The page fills its background from the Window role of its palette, so this is the colour
    // under the grid points and the objects.
    palette.setColor(QPalette::Window, toQColor(colour));
    m_page->setPalette(palette);
}

QRect PageView::inchRect(float left, float top, float width, float height) const
{
    return toPixels(Rect{left, top, width, height});
}

// Can be called again for another document, mode or record, since it goes through the whole of
// each pool and not just the part in use. Objects count from 1, as in the document's arrays, so
// element i of a pool shows object i.
void PageView::showDocument(const Document &doc, WindowMode mode, int r)
{
    setPageColour(doc.pageColour);
    // The page itself changes only with the view: the grid points show in design view alone.
    // Whatever else changes on it repaints itself.
    const bool designView = mode == WindowMode::Design;
    if (designView != m_designView) {
        m_designView = designView;
        m_page->update();
    }
    // Takes over the document's grid size but leaves the points switched on or off as they were.
    setGridPoints(m_gridShown, doc.gridSize);
    const int n = fieldCount(doc);
    for (int i = 0; i < int(m_prompts.size()); ++i) {
        // With 3 fields, elements 1 to 3 are shown, while 0 and those from 4 up are hidden,
        // including any left visible by a document with more fields.
        const bool used = i >= 1 && i <= n;
        m_prompts[std::size_t(i)]->setVisible(used);
        m_fieldBoxes[std::size_t(i)]->setVisible(used);
        if (!used)
            continue;
        refreshPrompt(doc, i);
        placeFieldBox(doc, i, mode, r);
    }
    for (int j = 0; j < int(m_labels.size()); ++j) {
        QLabel *label = m_labels[std::size_t(j)];
        const bool used = j >= 1 && j <= doc.labelCount;
        label->setVisible(used);
        if (!used)
            continue;
        const Label &spec = doc.labels[std::size_t(j)];
        setFontIfChanged(*label, toQFont(spec.font, m_units.pageScale()));
        setStyleSheetIfChanged(*label,
                               QStringLiteral("color: %1;").arg(toQColor(spec.textColour).name()));
        label->move(toPixels(Point{spec.left, spec.top}));
        // Comes after the font and the style sheet because the label takes its size from them as
        // well as from the text.
        setLabelText(j, fromCp1252(spec.text));
    }
    for (int k = 0; k < int(m_boxes.size()); ++k) {
        QFrame *box = m_boxes[std::size_t(k)];
        const bool used = k >= 1 && k <= doc.boxCount;
        box->setVisible(used);
        if (!used)
            continue;
        const Box &spec = doc.boxes[std::size_t(k)];
        setStyleSheetIfChanged(*box, spec.fill
                                         ? QStringLiteral("background-color: %1; border: 1px solid "
                                                          "black;")
                                               .arg(toQColor(spec.fillColour).name())
                                         : QStringLiteral("border: 1px solid black;"));
        box->setGeometry(inchRect(spec.left, spec.top, spec.width, spec.height));
        // Keeps boxes beneath the other objects on the page. As each one goes to the very bottom
        // in turn, box 1 ends up above box 2 where they overlap.
        box->lower();
    }
    for (int m = 0; m < int(m_pictures.size()); ++m) {
        QLabel *picture = m_pictures[std::size_t(m)];
        const bool used = m >= 1 && m <= doc.pictureCount;
        picture->setVisible(used);
        if (!used)
            continue;
        const TemplatePicture &spec = doc.pictures[std::size_t(m)];
        const QRect rect = inchRect(spec.left, spec.top, spec.width, spec.height);
        const Picture loaded = loadStoredPicture(spec.fileName, m_programFolder);
        // The widget may still hold the picture of an earlier document, so a picture that can't be
        // loaded has to clear it.
        if (loaded.isNull())
            picture->clear();
        else
            picture->setPixmap(
                QPixmap::fromImage(loaded.toImage(rect.size(), toQColor(spec.backColour))));
        picture->setGeometry(rect);
    }
}

void PageView::setLabelText(int j, const QString &text)
{
    // A label sizes itself to its text and font, as the printout shows it.
    QLabel *label = m_labels[std::size_t(j)];
    label->setText(text);
    // The minimum of one pixel keeps a label from shrinking to nothing.
    label->resize(label->sizeHint().expandedTo(QSize(1, 1)));
}

// Measures a hidden copy of the label with the page scale divided out of its font, then converts
// with the unzoomed units: a label shown at 18 points with scale 1.5 is measured at 12. The font
// must be sized in points for this to work.
Size PageView::actualSize(const QLabel *shown) const
{
    // Measured at the actual size: a font's text does not grow exactly with the zoom, and the
    // template must not change when the page is only shown larger or smaller.
    QFont font = shown->font();
    font.setPointSizeF(font.pointSizeF() / m_units.pageScale());
    QLabel measure;
    measure.setTextFormat(shown->textFormat());
    measure.setAlignment(shown->alignment());
    // Borders and other style rules add to the size hint, so the copy needs them too.
    measure.setStyleSheet(shown->styleSheet());
    measure.setFont(font);
    measure.setText(shown->text());
    const QSize size = measure.sizeHint().expandedTo(QSize(1, 1));
    const ScreenUnits actual = m_units.screenUnits();
    return {float(actual.pixelsToInches(size.width())),
            float(actual.pixelsToInches(size.height()))};
}

Size PageView::labelSize(int j) const
{
    return actualSize(m_labels[std::size_t(j)]);
}

Size PageView::promptSize(int i) const
{
    return actualSize(m_prompts[std::size_t(i)]);
}

int PageView::fieldBoxPixelHeight(const FieldBox &spec) const
{
    // A box is never lower than its font's line with the frame, so that its text shows whole;
    // a taller stored height stays as it is.
    const QFontMetrics metrics(toQFont(spec.font, m_units.pageScale()));
    // A font line of 15 pixels needs 15 + 2 + 2 = 19, so a stored height of 12 pixels is shown as
    // 19 and one of 30 stays 30.
    const int needed = metrics.height() + 2 * kFieldBoxFrame + 2;
    return std::max({1, toPixels(spec.height), needed});
}

int PageView::toPixels(float inches) const
{
    return m_units.inchesToPixels(inches);
}

QPoint PageView::toPixels(Point inches) const
{
    return {toPixels(inches.x), toPixels(inches.y)};
}

// Converts the width and height by themselves rather than as the difference of two converted
// edges, so objects of equal size stay equal in pixels wherever they are on the page.
QRect PageView::toPixels(const Rect &inches) const
{
    return QRect(toPixels(Point{inches.left, inches.top}),
                 QSize(std::max(1, toPixels(inches.width)), std::max(1, toPixels(inches.height))));
}

float PageView::toInches(int pixels) const
{
    return float(m_units.pixelsToInches(pixels));
}

Point PageView::toInches(QPoint pixels) const
{
    return {toInches(pixels.x()), toInches(pixels.y())};
}

Size PageView::toInches(QSize pixels) const
{
    return {toInches(pixels.width()), toInches(pixels.height())};
}

// Rebuilds the whole style sheet, so the mark's border has to be added again from m_promptMarks or
// it would be lost at each refresh. The size is adjusted last, once font, style and text are all
// set.
void PageView::refreshPrompt(const Document &doc, int i)
{
    QLabel *prompt = m_prompts[std::size_t(i)];
    const Prompt &spec = doc.prompts[std::size_t(i)];
    setFontIfChanged(*prompt, toQFont(spec.font, m_units.pageScale()));
    setStyleSheetIfChanged(*prompt, styleColours(spec.textColour, spec.backColour) +
                                        (m_promptMarks[std::size_t(i)]
                                             ? QStringLiteral(" border: 1px solid black;")
                                             : QString()));
    prompt->setText(fromCp1252(spec.text));
    prompt->adjustSize();
    prompt->move(toPixels(Point{spec.left, spec.top}));
}

// The vector counts fields from 0 and the pool from 1: {false, true} marks prompt 2 alone. Prompts
// beyond the end of the vector lose their mark, so an empty vector clears them all.
void PageView::setPromptMarks(const std::vector<bool> &marks)
{
    for (std::size_t i = 1; i < m_promptMarks.size(); ++i) {
        const bool marked = i <= marks.size() && marks[i - 1];
        if (marked == m_promptMarks[i])
            continue;
        m_promptMarks[i] = marked;
        QLabel *prompt = m_prompts[i];
        QString style = prompt->styleSheet();
        // Removes exactly the text that refreshPrompt and the next statement append, so the three
        // literals must stay identical.
        style.remove(QStringLiteral(" border: 1px solid black;"));
        setStyleSheetIfChanged(*prompt, marked ? style + QStringLiteral(" border: 1px solid black;")
                                               : style);
        // The mark's border takes room of its own: the prompt grows with it rather than
        // clipping its last letter.
        prompt->adjustSize();
    }
}

// Gives one field box its look, text and place. Field i, its prompt and its box share the same
// number.
void PageView::placeFieldBox(const Document &doc, int i, WindowMode mode, int r)
{
    QLabel *box = m_fieldBoxes[std::size_t(i)];
    const FieldBox &spec = doc.fieldBoxes[std::size_t(i)];
    setFontIfChanged(*box, toQFont(spec.font, m_units.pageScale()));
    setStyleSheetIfChanged(*box, styleColours(spec.textColour, spec.backColour) +
                                     QStringLiteral(" border: 1px solid #404040;"));
    const FieldDef &def = field(doc, i);
    if (mode == WindowMode::Design) {
        box->setText(designText(def));
    } else {
        // The record view proper arrives with the editors; until then values are shown as
        // read-only text.
        const int shown = (mode == WindowMode::QueryRecord) ? 0 : r;
        std::string text(value(doc, shown, i));
        // A list's items are stored in one string with separators between them; the copy in text
        // is changed for display and the document is left alone.
        if (def.type == FieldType::DataList)
            std::replace(text.begin(), text.end(), ITEM_SEP, ' ');
        box->setText(fromCp1252(text));
    }
    const bool note = def.type == FieldType::Note;
    // In design view the box holds the field's name and type rather than a number, so it stays
    // aligned to the left.
    const bool number = def.type == FieldType::Numeric && mode != WindowMode::Design;
    // Set again, the wrapping makes the box measure and repaint itself.
    if (box->wordWrap() != note)
        box->setWordWrap(note);
    box->setAlignment(note     ? Qt::AlignLeft | Qt::AlignTop
                      : number ? Qt::AlignRight | Qt::AlignVCenter
                               : Qt::AlignLeft | Qt::AlignVCenter);
    // A note box is shown 1 inch high whatever its stored height, and is left out of the minimum
    // for the font's line. Other boxes get their final height from fieldBoxPixelHeight.
    QRect rect = inchRect(spec.left, spec.top, spec.width, note ? 1.0f : spec.height);
    if (!note)
        rect.setHeight(fieldBoxPixelHeight(spec));
    box->setGeometry(rect);
}

} // namespace dorvane
