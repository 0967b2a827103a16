#pragma once

#include "Command.h"
#include "ScreenUnits.h"
#include "WindowLayout.h"
#include "document/Document.h"

#include <QObject>

#include <array>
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

    /// The folder whose file of the same name stands in for a template picture that is missing,
    /// as when printing.
    void setProgramFolder(std::string folder) { m_programFolder = std::move(folder); }

    /// Places the viewport (top in pixels) and the scroll bar as the window layout says.
    void applyLayout(const WindowLayout &layout, int topPixels);
    /// Shows the template of a document; in record view with the values of record r.
    void showDocument(const Document &doc, WindowMode mode, int r);
    /// Shows the current text of prompt i.
    void refreshPrompt(const Document &doc, int i);
    /// Shows the page colour.
    void setPageColour(Colour colour);
    /// Borders the prompts whose element (field i at i - 1) is set; the marks stay through
    /// later shows until they are set again.
    void setPromptMarks(const std::vector<bool> &marks);

    QFrame *viewport() const { return m_holder; }
    QWidget *page() const { return m_page; }
    QScrollBar *scrollBar() const { return m_scrollBar; }
    QLabel *prompt(int i) const { return m_prompts[std::size_t(i)]; }
    QLabel *fieldBox(int i) const { return m_fieldBoxes[std::size_t(i)]; }
    QLabel *label(int j) const { return m_labels[std::size_t(j)]; }
    QFrame *box(int k) const { return m_boxes[std::size_t(k)]; }
    QLabel *picture(int m) const { return m_pictures[std::size_t(m)]; }
    bool promptMarked(int i) const { return m_promptMarks[std::size_t(i)]; }

    /// The text a field box shows in design view: the field's name, ": " and its type word.
    static std::string designText(const FieldDef &field);

private:
    void onScrolled(int value);
    void placeFieldBox(const Document &doc, int i, WindowMode mode, int r);
    QRect inchRect(float left, float top, float width, float height) const;

    ScreenUnits m_units;
    std::string m_programFolder;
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

/// A colour of the document as Qt's colour.
QColor toQColor(Colour colour);
/// A font of the document as Qt's font.
QFont toQFont(const FontSpec &font);

} // namespace dorvane
