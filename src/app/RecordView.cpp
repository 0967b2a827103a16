#include "RecordView.h"

#include "Accessibility.h"
#include "PageView.h"
#include "PictureLabel.h"
#include "PictureLoader.h"
#include "RecordViewEditors.h"
#include "TextConversion.h"
#include "ToolStrip.h"
#include "common/Charset.h"
#include "editing/RecordTable.h"
#include "fields/ListEditor.h"
#include "files/FileSystem.h"
#include "pictures/PictureRules.h"
#include "query/Conditions.h"
#include "query/QueryRecordMode.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>

#include <algorithm>
#include <cmath>
#include <utility>

namespace dorvane {

namespace {

constexpr int kListButtonWidthTwips = 435;
constexpr double kNoteHeightInches = 1.0;

QString editorColours(Colour text, Colour back)
{
    return QStringLiteral("color: %1; background-color: %2; border: none;")
        .arg(toQColor(text).name(), toQColor(back).name());
}

// Notes keep CR LF line ends in the record; the editor works with LF alone.
std::string noteFromEditor(const QString &text)
{
    return withRecordLineEnds(toCp1252(text));
}

// Whether a record can hold the character: the document decides, as for a table cell.
bool holdable(QChar c)
{
    if (c.unicode() < 0x80)
        return true;
    // Half of a surrogate pair means nothing alone. Both halves are refused, so a character
    // outside the basic plane disappears as a whole.
    if (c.isSurrogate())
        return false;
    const QByteArray utf8 = QString(c).toUtf8();
    return recordCanHold(std::string_view(utf8.constData(), std::size_t(utf8.size())));
}

// The text without the characters a record cannot hold.
QString holdableText(const QString &text)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        if (holdable(c))
            kept += c;
    }
    return kept;
}

} // namespace

QString noteForEditor(std::string_view value)
{
    return fromCp1252(withEditorLineEnds(value));
}

bool typedInBox(FieldType type)
{
    // The types without an editor of their own are typed in the field box itself.
    return traitsOf(type).pool == EditorPool::None;
}

RecordView::RecordView(Document &doc, Platform &platform, PageView &page, ToolStrip &strip,
                       const ScreenUnits &units, std::string programFolder, QObject *parent)
    : QObject(parent)
    , m_doc(doc)
    , m_platform(platform)
    , m_page(page)
    , m_strip(strip)
    , m_units(units)
    , m_programFolder(std::move(programFolder))
    , m_conventions(platform.dateConventions())
{
    createEditors();
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget *, QWidget *now) { onFocusChanged(now); });
}

void RecordView::createEditors()
{
    QWidget *page = m_page.page();
    // Element 0 of every pool stays hidden, as the field numbers and slots start at 1.
    for (std::size_t i = 0; i < m_boxEditors.size(); ++i) {
        QLineEdit *box = makePoolWidget<QLineEdit>(page, QStringLiteral("FldText"), i);
        box->setFrame(false);
        connect(box, &QLineEdit::textEdited, this,
                [this, box](const QString &text) { onTyped(fieldOf(box), text); });
        box->installEventFilter(this);
        m_boxEditors[i] = box;
    }
    for (std::size_t k = 0; k < m_numbers.size(); ++k) {
        QLineEdit *number = makePoolWidget<QLineEdit>(page, QStringLiteral("FldNum"), k);
        number->setFrame(false);
        number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        connect(number, &QLineEdit::textEdited, this,
                [this, number](const QString &text) { onTyped(fieldOf(number), text); });
        number->installEventFilter(this);
        m_numbers[k] = number;
    }
    for (std::size_t k = 0; k < m_lists.size(); ++k) {
        QComboBox *list = makePoolWidget<NamedList>(page, QStringLiteral("FldList"), k);
        list->setEditable(false);
        connect(list, &QComboBox::activated, this,
                [this, list](int index) { onListPicked(fieldOf(list), index); });
        list->installEventFilter(this);
        m_lists[k] = list;
        QPushButton *button = makePoolWidget<QPushButton>(page, QStringLiteral("FldCom"), k);
        button->setText(tr("&Add"));
        button->setFocusPolicy(Qt::ClickFocus); // the Tab key skips it
        connect(button, &QPushButton::clicked, this,
                [this, button] { onListButton(fieldOf(button)); });
        m_listButtons[k] = button;
    }
    for (std::size_t k = 0; k < m_notes.size(); ++k) {
        QPlainTextEdit *note = makePoolWidget<QPlainTextEdit>(page, QStringLiteral("FldNote"), k);
        note->setFrameShape(QFrame::NoFrame);
        note->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        note->setTabChangesFocus(true);
        connect(note, &QPlainTextEdit::textChanged, this,
                [this, note] { onTyped(fieldOf(note), note->toPlainText()); });
        note->installEventFilter(this);
        m_notes[k] = note;
    }
    m_pictureHolder = makePoolWidget<QFrame>(page, QStringLiteral("FldPicHolder"), 1);
    m_pictureHolder->setFocusPolicy(Qt::StrongFocus);
    m_pictureHolder->setFrameShape(QFrame::NoFrame);
    m_pictureHolder->installEventFilter(this);
    m_picture = new PictureLabel(m_pictureHolder);
    m_picture->setObjectName(QStringLiteral("FldPic(1)"));
    m_picture->setScaledContents(true);
    // A click on the picture gives the focus to its holder.
    m_picture->setFocusProxy(m_pictureHolder);
}

// ---- lay out and show ----

QRect RecordView::boxRect(int i, float height) const
{
    // The width is at least one pixel, and the height is never below what the page gives this
    // field box, even if the requested height is smaller.
    const FieldBox &spec = m_doc.fieldBoxes[std::size_t(i)];
    return QRect(m_units.inchesToPixels(spec.left), m_units.inchesToPixels(spec.top),
                 std::max(1, m_units.inchesToPixels(spec.width)),
                 std::max(m_page.fieldBoxPixelHeight(spec), m_units.inchesToPixels(height)));
}

void RecordView::hideEditors()
{
    m_guard = true;
    for (QLineEdit *box : m_boxEditors)
        box->hide();
    for (QLineEdit *number : m_numbers)
        number->hide();
    for (QComboBox *list : m_lists)
        list->hide();
    for (QPushButton *button : m_listButtons)
        button->hide();
    for (QPlainTextEdit *note : m_notes)
        note->hide();
    m_pictureHolder->hide();
    for (int i = 1; i <= kMaxFields; ++i) {
        setDecorative(*m_page.fieldBox(i), false);
        m_page.prompt(i)->setBuddy(nullptr);
    }
    m_guard = false;
    m_laidOut = false;
    m_fieldChanged = false;
    m_heldField = 0;
    m_page.setPromptMarks({});
}

void RecordView::nameEditor(int i, QWidget &editor)
{
    const QString name = fromCp1252(spokenFieldName(m_doc, i));
    if (editor.accessibleName() != name)
        editor.setAccessibleName(name);
    // A label with a buddy shows an "&" of its text as a mnemonic; such a prompt keeps its
    // text as typed and its editor only the name. A buddy given again makes the label measure
    // its text again.
    QLabel *prompt = m_page.prompt(i);
    QWidget *buddy = prompt->text().contains(QLatin1Char('&')) ? nullptr : &editor;
    if (prompt->buddy() != buddy)
        prompt->setBuddy(buddy);
}

void RecordView::layOut()
{
    m_page.scrollBar()->setFocus();
    m_platform.setBusy(true);
    m_conventions = m_platform.dateConventions();
    // The editors are placed anew without being hidden first: an editor that stays shown is
    // left standing, since hiding and showing it again, raising it or giving its prompt the
    // same buddy again makes Qt measure and repaint the whole page once more.
    m_guard = true;
    m_laidOut = false;
    m_fieldChanged = false;
    m_heldField = 0;
    std::vector<QWidget *> shown;
    for (int i = 1; i <= fieldCount(m_doc); ++i)
        placeEditor(i, shown);
    for (int i = fieldCount(m_doc) + 1; i <= kMaxFields; ++i) {
        setDecorative(*m_page.fieldBox(i), false);
        if (m_page.prompt(i)->buddy())
            m_page.prompt(i)->setBuddy(nullptr);
    }
    hideEditorsBut(shown);
    stackOnTop(*m_page.page(), shown);
    m_guard = false;
    m_laidOut = true;
    m_currentField = std::clamp(m_currentField, 1, fieldCount(m_doc));
    showRecord(true);
    setTabOrder();
    refreshPromptMarks();
    m_page.scrollBar()->setFocus();
    m_platform.setBusy(false);
}

void RecordView::showRecordsAgain()
{
    if (!m_laidOut) {
        layOut();
        return;
    }
    // As layOut() leaves it, without placing the editors again.
    m_page.scrollBar()->setFocus();
    m_platform.setBusy(true);
    m_conventions = m_platform.dateConventions();
    m_fieldChanged = false;
    m_heldField = 0;
    showRecord(true);
    refreshPromptMarks();
    m_page.scrollBar()->setFocus();
    m_platform.setBusy(false);
}

void RecordView::hideEditorsBut(const std::vector<QWidget *> &shown)
{
    const auto hide = [&shown](QWidget *editor) {
        if (!editor->isHidden() && std::find(shown.begin(), shown.end(), editor) == shown.end())
            editor->hide();
    };
    std::for_each(m_boxEditors.begin(), m_boxEditors.end(), hide);
    std::for_each(m_numbers.begin(), m_numbers.end(), hide);
    std::for_each(m_lists.begin(), m_lists.end(), hide);
    std::for_each(m_listButtons.begin(), m_listButtons.end(), hide);
    std::for_each(m_notes.begin(), m_notes.end(), hide);
    hide(m_pictureHolder);
}

void RecordView::stackOnTop(QWidget &page, const std::vector<QWidget *> &widgets)
{
    // Raised one after the other, the widgets lie over everything else in their order; when
    // they are already the last children in that order, raising them changes nothing.
    const QObjectList &children = page.children();
    const bool stacked =
        children.size() >= qsizetype(widgets.size()) &&
        std::equal(widgets.begin(), widgets.end(), children.end() - qsizetype(widgets.size()));
    if (stacked)
        return;
    for (QWidget *widget : widgets)
        widget->raise();
}

void RecordView::placeEditor(int i, std::vector<QWidget *> &shown)
{
    const FieldDef &def = field(m_doc, i);
    const FieldBox &spec = m_doc.fieldBoxes[std::size_t(i)];
    const int slot = editorSlot(m_doc, i);
    const QFont font = toQFont(spec.font, m_units.pageScale());
    const QString colours = editorColours(spec.textColour, spec.backColour);
    QLabel *box = m_page.fieldBox(i);
    box->setEnabled(true);
    QWidget *editor = editorOf(i);
    // The box's own text lies under an editor typed in the box and would be read a second time.
    const bool decorative = editor && typedInBox(def.type);
    if (isDecorative(*box) != decorative)
        setDecorative(*box, decorative);
    if (!editor) {
        if (m_page.prompt(i)->buddy())
            m_page.prompt(i)->setBuddy(nullptr);
        return;
    }
    if (editor->property("fieldNumber").toInt() != i)
        editor->setProperty("fieldNumber", i);
    nameEditor(i, *editor);
    if (typedInBox(def.type)) {
        // The field box keeps its frame; its editor fills the inside.
        QLineEdit *text = m_boxEditors[std::size_t(i)];
        setFontIfChanged(*text, font);
        setStyleSheetIfChanged(*text, colours);
        if (text->alignment() != (Qt::AlignLeft | Qt::AlignVCenter))
            text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        text->setGeometry(box->geometry().adjusted(1, 1, -1, -1));
        text->show();
        shown.push_back(text);
        return;
    }
    box->hide();
    switch (traitsOf(def.type).pool) {
    case EditorPool::Numeric:
        setFontIfChanged(*editor, font);
        setStyleSheetIfChanged(*editor, colours + QStringLiteral(" border: 1px solid #404040;"));
        editor->setGeometry(boxRect(i, spec.height));
        break;
    case EditorPool::List: {
        QPushButton *button = m_listButtons[std::size_t(slot)];
        if (button->property("fieldNumber").toInt() != i)
            button->setProperty("fieldNumber", i);
        const QString buttonName = tr("Add to %1").arg(editor->accessibleName());
        if (button->accessibleName() != buttonName)
            button->setAccessibleName(buttonName);
        // A part of the page: as wide as the zoom makes it.
        const int buttonWidth = m_units.inchesToPixels(twipsToInches(kListButtonWidthTwips));
        QRect rect = boxRect(i, spec.height);
        rect.setWidth(std::max(1, rect.width() - buttonWidth));
        setFontIfChanged(*editor, font);
        setStyleSheetIfChanged(
            *editor, QStringLiteral("QComboBox { color: %1; background-color: %2; }")
                         .arg(toQColor(spec.textColour).name(), toQColor(spec.backColour).name()));
        editor->setGeometry(rect);
        setFontIfChanged(*button, pageControlFont(button, m_units.pageScale()));
        button->setGeometry(rect.right() + 1, rect.top(), buttonWidth, rect.height());
        button->show();
        shown.push_back(button);
        break;
    }
    case EditorPool::Note:
        setFontIfChanged(*editor, font);
        setStyleSheetIfChanged(
            *editor, QStringLiteral("QPlainTextEdit { %1 }").arg(colours) +
                         QStringLiteral(" QPlainTextEdit { border: 1px solid #404040; }"));
        editor->setGeometry(boxRect(i, float(kNoteHeightInches)));
        break;
    case EditorPool::Picture: editor->move(boxRect(i, spec.height).topLeft()); break;
    case EditorPool::None: break;
    }
    editor->show();
    shown.push_back(editor);
}

// With printing true, a pending edit is left alone and the focus stays where it is. Otherwise
// finishField() comes first, so that the editors are refilled with the checked and formatted
// value.
void RecordView::showRecord(bool printing)
{
    if (!m_laidOut)
        return;
    if (!printing)
        finishField();
    m_platform.setBusy(true);
    const int r = shownRecord();
    const ShownRecord shown = dorvane::showRecord(m_doc, r, m_conventions);
    // Kept for undoRecordChanges(). Each showing replaces it, so undoing cannot go back past the
    // last time the record was shown.
    m_snapshot = shown.snapshot;
    m_guard = true;
    for (int i = 1; i <= fieldCount(m_doc); ++i)
        showValue(i);
    // The formula results come after the plain values, because they overwrite the stored text that
    // showValue() has just put into the formula boxes and also set the alignment.
    showFormulas(shown.formulas);
    m_guard = false;
    replaceLabelReferences();
    if (!printing)
        m_page.scrollBar()->setFocus();
    m_platform.setBusy(false);
}

void RecordView::showChangedRecord()
{
    std::string shownFirst = m_snapshot;
    showRecord(true);
    if (!shownFirst.empty())
        m_snapshot = std::move(shownFirst);
}

void RecordView::showValue(int i)
{
    const FieldDef &def = field(m_doc, i);
    const std::string stored(value(m_doc, shownRecord(), i));
    // Each kind of editor shows the value its own way.
    switch (traitsOf(def.type).pool) {
    case EditorPool::None:
        showBoxText(i, stored);
        setBoxReadOnly(i);
        break;
    case EditorPool::Numeric: {
        auto *number = static_cast<QLineEdit *>(editorOf(i));
        number->setText(fromCp1252(stored));
        number->setReadOnly(shownRecord() == 0 && !queryFieldAcceptsTyping(m_doc, i));
        break;
    }
    case EditorPool::List: showListValue(i); break;
    case EditorPool::Note: {
        auto *note = static_cast<QPlainTextEdit *>(editorOf(i));
        note->setPlainText(noteForEditor(stored));
        note->setReadOnly(shownRecord() == 0 && !queryFieldAcceptsTyping(m_doc, i));
        break;
    }
    case EditorPool::Picture: showPicture(i); break;
    }
}

void RecordView::showBoxText(int i, const std::string &text)
{
    const QString shown = fromCp1252(text);
    m_boxEditors[std::size_t(i)]->setText(shown);
    // A text longer than its box is shown from its beginning; setText() alone leaves the cursor,
    // and so the visible part, at the end.
    m_boxEditors[std::size_t(i)]->setCursorPosition(0);
    // The box under the editor holds the same text, so that it never shows an older value.
    m_page.fieldBox(i)->setText(shown);
}

// A Formula field is read-only on data records, where its value is calculated, yet takes typing on
// the query record unless that field refuses it there. Character and Date fields are read-only
// only in that last case.
void RecordView::setBoxReadOnly(int i)
{
    const bool query = shownRecord() == 0;
    const bool formulaOfData = !query && field(m_doc, i).type == FieldType::Formula;
    const bool marker = query && !queryFieldAcceptsTyping(m_doc, i);
    m_boxEditors[std::size_t(i)]->setReadOnly(formulaOfData || marker);
}

void RecordView::showListValue(int i)
{
    auto *list = static_cast<QComboBox *>(editorOf(i));
    const std::string stored(value(m_doc, shownRecord(), i));
    const DropDown dropDown = listDropDown(m_doc, i, stored);
    list->clear();
    for (const std::string &entry : dropDown.entries)
        list->addItem(fromCp1252(entry));
    list->setCurrentIndex(dropDown.selected);
    // A list cannot show free text: on the query record the box over it shows the marker.
    QLabel *box = m_page.fieldBox(i);
    // The box was hidden by placeEditor() and is laid exactly over the list while a marker is
    // shown. On leaving the query record this turns false, which hides the box and enables the
    // list again.
    const bool marker = shownRecord() == 0 && isConditionMarker(stored);
    if (marker) {
        box->setText(fromCp1252(stored));
        box->setGeometry(list->geometry().x(), list->geometry().y(), list->width(), list->height());
        box->raise();
    }
    box->setVisible(marker);
    list->setEnabled(!marker);
}

void RecordView::showFormulas(const std::vector<FormulaDisplay> &formulas)
{
    // The old guard state is put back instead of simply cleared, because showRecord() and leave()
    // call this with the guard already up and still need it afterwards.
    const bool guarded = m_guard;
    m_guard = true;
    for (const FormulaDisplay &display : formulas) {
        if (display.field < 1 || display.field > fieldCount(m_doc))
            continue;
        showBoxText(display.field, display.text);
        m_boxEditors[std::size_t(display.field)]->setAlignment(
            (display.rightAligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    m_guard = guarded;
}

void RecordView::showPicture(int i)
{
    showFieldPicture(i, false);
}

void RecordView::showFieldPicture(int i, bool newlyChosen)
{
    // The picture part is tried at its stored name, then by its file name in the program folder;
    // a picture that loads at neither leaves a small empty holder and the value untouched. A
    // metafile, and a newly chosen picture, takes the field's picture height.
    const std::string part = splitPictureValue(value(m_doc, shownRecord(), i)).picture;
    const Picture picture = loadStoredPicture(part, m_programFolder);
    QSize size = picture.naturalSize(m_units.dpi() * m_units.pageScale());
    if (!picture.isMetafile()) // a bitmap's pixels are its size at the actual size
        size = QSize(std::max(1, int(std::lround(size.width() * m_units.pageScale()))),
                     std::max(1, int(std::lround(size.height() * m_units.pageScale()))));
    if (picture.isMetafile() || newlyChosen) {
        const PictureInches natural{m_units.pixelsToInches(size.width()),
                                    m_units.pixelsToInches(size.height())};
        const PictureInches sized =
            pictureEditorInches(natural, picture.isMetafile(), newlyChosen, field(m_doc, i).format);
        size = QSize(std::max(1, m_units.inchesToPixels(sized.width)),
                     std::max(1, m_units.inchesToPixels(sized.height)));
    }
    if (picture.isNull()) {
        const int side = m_units.inchesToPixels(kEmptyPictureInches);
        size = QSize(side, side);
        m_picture->clearPicture();
    } else {
        // A picture larger than can be held is drawn straight onto the screen.
        m_picture->showPicture(picture, size,
                               toQColor(m_doc.fieldBoxes[std::size_t(i)].backColour));
    }
    m_picture->setGeometry(0, 0, size.width(), size.height());
    m_pictureHolder->resize(size);
}

void RecordView::replaceLabelReferences()
{
    for (int j = 1; j <= m_doc.labelCount; ++j) {
        // The text is taken from the document each time and not from the page, where the
        // references are already replaced, so they can be filled in anew for the next record.
        const std::string text =
            replaceFieldReferences(m_doc.labels[std::size_t(j)].text, m_doc, shownRecord());
        m_page.setLabelText(j, fromCp1252(text));
    }
}

void RecordView::refreshPromptMarks()
{
    m_page.setPromptMarks(promptMarks(m_doc));
}

void RecordView::setTabOrder()
{
    QWidget *previous = nullptr;
    for (int i : fieldsInTabOrder(m_doc)) {
        QWidget *editor = editorOf(i);
        if (previous && editor)
            QWidget::setTabOrder(previous, editor);
        if (editor)
            previous = editor;
    }
}

// ---- focus and typing ----

QWidget *RecordView::editorOf(int i) const
{
    if (i < 1 || i > fieldCount(m_doc))
        return nullptr;
    const FieldType type = field(m_doc, i).type;
    if (typedInBox(type))
        return m_boxEditors[std::size_t(i)];
    // Slots count from 1, so a pool's last usable slot equals its editor count and its array has
    // one element more. A field beyond that gets nullptr, as does a second picture.
    const int slot = editorSlot(m_doc, i);
    switch (poolOf(type)) {
    case EditorPool::Numeric:
        return slot <= kNumericEditors ? m_numbers[std::size_t(slot)] : nullptr;
    case EditorPool::List: return slot <= kListEditors ? m_lists[std::size_t(slot)] : nullptr;
    case EditorPool::Note: return slot <= kNoteEditors ? m_notes[std::size_t(slot)] : nullptr;
    case EditorPool::Picture: return slot == 1 ? m_pictureHolder : nullptr;
    case EditorPool::None: break;
    }
    return nullptr;
}

int RecordView::fieldOf(const QObject *editor) const
{
    // A widget not yet given a field has no such property, which reads as 0. A number above the
    // field count, left from an earlier layout, is also turned into 0, and callers ignore it.
    const int i = editor->property("fieldNumber").toInt();
    return i >= 1 && i <= fieldCount(m_doc) ? i : 0;
}

void RecordView::setCurrentField(int i)
{
    // Staying in the same field returns here, so currentFieldChanged is emitted only on a real
    // change.
    if (i < 1 || i > fieldCount(m_doc) || i == m_currentField)
        return;
    m_currentField = i;
    emit currentFieldChanged(i);
}

void RecordView::focusField(int i)
{
    setCurrentField(i);
    if (i < 1 || i > fieldCount(m_doc))
        return;
    const FieldType type = field(m_doc, i).type;
    // These two become the current field but are not given the focus here.
    if (type == FieldType::Picture || type == FieldType::Formula)
        return;
    if (QWidget *editor = editorOf(i); editor && editor->isVisible())
        editor->setFocus();
}

void RecordView::returnToField(int i)
{
    // Giving the focus runs onFocusIn(), which takes the value stored by now as the new focus
    // value. Putting the earlier one back lets undoFieldChange() still return to what the field
    // held when it was first entered.
    const std::string entered = m_focusValue;
    focusField(i);
    m_focusValue = entered;
}

void RecordView::focusFirstField()
{
    focusField(firstField(m_doc));
}

bool RecordView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pictureHolder && event->type() == QEvent::MouseButtonDblClick) {
        emit pictureDoubleClicked();
        return true;
    }
    if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut)
        return false;
    // Opening a menu, a context menu or the menu bar is not leaving the field: the field is
    // neither checked nor formatted, and its focus value is not taken again when the menu closes,
    // so "&Undo Field Change" from the menu still goes back to it. The field is held until the
    // focus goes elsewhere: a click on another field while the menu bar still has the keys
    // leaves it then.
    const Qt::FocusReason reason = static_cast<const QFocusEvent *>(event)->reason();
    auto *editor = qobject_cast<QWidget *>(watched);
    const int i = editor ? fieldOf(editor) : 0;
    if (!m_laidOut || i == 0)
        return false;
    if (reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason) {
        m_heldField = event->type() == QEvent::FocusOut ? i : 0;
        return false;
    }
    if (event->type() == QEvent::FocusIn) {
        const int held = std::exchange(m_heldField, 0);
        // Back in the field it was typing: it was never left.
        if (held == i)
            return false;
        if (held != 0)
            leave(held);
        onFocusIn(i, editor);
    } else {
        m_heldField = 0;
        onFocusOut(i, editor);
    }
    return false;
}

void RecordView::onFocusIn(int i, QWidget *editor)
{
    if (auto *line = qobject_cast<QLineEdit *>(editor); line && !line->text().isEmpty())
        line->selectAll();
    setCurrentField(i);
    if (editor == m_pictureHolder) {
        // A picture that fills the holder would cover its border: the picture draws it too.
        m_pictureHolder->setFrameShape(QFrame::Box);
        m_picture->setFrameShape(QFrame::Box);
    } else if (auto *list = qobject_cast<QComboBox *>(editor)) {
        // For a list the position is remembered as a number, since undoFieldChange() picks the
        // entry again by position. Other fields keep the value as the record stores it, which for
        // a note includes its CR LF line ends.
        m_focusValue = std::to_string(list->currentIndex());
    } else {
        m_focusValue = std::string(value(m_doc, shownRecord(), i));
    }
    scrollIntoView(i, editor);
}

void RecordView::onFocusOut(int i, QWidget *editor)
{
    if (editor == m_pictureHolder) {
        m_pictureHolder->setFrameShape(QFrame::NoFrame);
        m_picture->setFrameShape(QFrame::NoFrame);
    }
    if (!m_guard)
        leave(i);
}

void RecordView::onFocusChanged(QWidget *now)
{
    if (m_heldField == 0 || !now || qobject_cast<QMenuBar *>(now) || qobject_cast<QMenu *>(now))
        return;
    // A field's editor takes the held field over in its own focus event, which comes first.
    if (fieldOf(now) != 0 && now->parentWidget() == m_page.page())
        return;
    leave(std::exchange(m_heldField, 0));
}

void RecordView::scrollIntoView(int i, const QWidget *editor)
{
    // The page moves in single steps until the hidden edge comes inside. In a view 300 high at
    // position 0, with steps of 20, a bottom edge at 350 scrolls to 60, the first position where
    // 350 lies above the lower limit of 360. The bar's own limits end the loop when the edge
    // cannot be brought in.
    QScrollBar *bar = m_page.scrollBar();
    const int height = m_page.viewport()->height();
    // The field box's own edges: a box editor sits inside the box's frame, and a box at the
    // very top of the page must be seen to be there.
    const QRect area =
        typedInBox(field(m_doc, i).type) ? m_page.fieldBox(i)->geometry() : editor->geometry();
    const int top = area.top();
    const int bottom = area.bottom();
    auto inView = [&](int edge) { return edge > bar->value() && edge < bar->value() + height; };
    if (bottom > bar->value() + height) {
        while (!inView(bottom) && bar->value() < bar->maximum())
            bar->setValue(bar->value() + bar->singleStep());
    } else if (top < bar->value() && top > 0) {
        while (!inView(top) && bar->value() > bar->minimum())
            bar->setValue(bar->value() - bar->singleStep());
    }
}

void RecordView::onTyped(int i, const QString &text)
{
    if (m_guard || !m_laidOut || i == 0)
        return;
    const QString held = holdableText(text);
    // Characters are only ever removed, so equal lengths mean that nothing was refused.
    if (held.size() != text.size()) {
        // What the box shows is always what the record holds.
        m_platform.beep();
        refuseUnholdable(i);
    }
    const bool note = field(m_doc, i).type == FieldType::Note;
    storeAsTyped(i, note ? noteFromEditor(held) : toCp1252(held));
}

void RecordView::refuseUnholdable(int i)
{
    QWidget *editor = editorOf(i);
    m_guard = true;
    if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        // The cursor keeps its place among the remaining characters. If X is refused in "abXc"
        // with the cursor after it, the part before, "abX", shrinks to "ab" and the cursor goes to
        // 2.
        const QString before = line->text().left(line->cursorPosition());
        line->setText(holdableText(line->text()));
        line->setCursorPosition(int(holdableText(before).size()));
    } else if (auto *note = qobject_cast<QPlainTextEdit *>(editor)) {
        QTextCursor cursor = note->textCursor();
        const QString before = note->toPlainText().left(cursor.position());
        note->setPlainText(holdableText(note->toPlainText()));
        // Replacing the whole text moves the editor's cursor, so it is fetched again before it is
        // set.
        cursor = note->textCursor();
        cursor.setPosition(int(holdableText(before).size()));
        note->setTextCursor(cursor);
    }
    m_guard = false;
}

// Stores one keystroke's result without checking or formatting it. Raising m_fieldChanged is what
// makes leave() do that later; without it, leaving the field does nothing.
void RecordView::storeAsTyped(int i, const std::string &text)
{
    const int r = shownRecord();
    std::string typed = text;
    dropReserved(typed);
    const bool stored =
        r == 0 ? typeQueryValue(m_doc, i, typed) : storeTypedValue(m_doc, r, i, typed);
    if (!stored) {
        // Keys into a Formula field of a data record, or into a condition marker, are dropped.
        m_guard = true;
        showValue(i);
        m_guard = false;
        return;
    }
    if (typedInBox(field(m_doc, i).type))
        m_page.fieldBox(i)->setText(fromCp1252(typed));
    m_fieldChanged = true;
    setCurrentField(i);
    if (r == 0)
        refreshPromptMarks();
}

void RecordView::onListPicked(int i, int index)
{
    if (m_guard || !m_laidOut || i == 0)
        return;
    setCurrentField(i);
    auto *list = static_cast<QComboBox *>(editorOf(i));
    if (field(m_doc, i).type == FieldType::DataList) {
        // A data list shows its items; picking one of them changes nothing.
        m_guard = true;
        // Goes back to the first item, or to no selection when the list is empty.
        list->setCurrentIndex(list->count() > 0 ? 0 : -1);
        m_guard = false;
        return;
    }
    if (index < 0 || index >= list->count())
        return;
    pickChoice(i, toCp1252(list->itemText(index)));
}

void RecordView::pickChoice(int i, std::string_view choice)
{
    const int r = shownRecord();
    pickListChoice(m_doc, r, i, choice);
    m_fieldChanged = true;
    if (r == 0) {
        // A picked choice is complete at once, so the formulas are recalculated here without
        // waiting for the field to be left.
        refreshPromptMarks();
    } else if (formulaCount(m_doc) > 0) {
        showFormulas(recalculate(m_doc, r, m_conventions));
    }
}

void RecordView::onListButton(int i)
{
    if (i == 0)
        return;
    if (shownRecord() == 0) {
        m_platform.beep();
        return;
    }
    setCurrentField(i);
    if (!m_listEditor)
        return;
    // No value means that no choice was made. The record is shown again either way, which fills
    // the drop-down list anew, and since that moves the focus to the scroll bar, the list gets it
    // back last.
    if (const std::optional<std::string> choice = m_listEditor(i))
        pickChoice(i, *choice);
    showRecord();
    if (QWidget *list = editorOf(i))
        list->setFocus();
}

void RecordView::leave(int i)
{
    if (!m_laidOut || i < 1 || i > fieldCount(m_doc))
        return;
    const bool changed = m_fieldChanged;
    // The flag falls before the check runs, so a focus change caused by the message below finds
    // nothing to do and the same edit is not checked twice.
    m_fieldChanged = false;
    if (!changed)
        return;
    const int r = shownRecord();
    const LeftField left = leaveField(m_doc, r, i, changed, editContext());
    if (left.message)
        m_platform.showMessage(*left.message);
    m_guard = true;
    // Without a new text the editor keeps what was typed. With one, a box shows it directly, while
    // the other types are read again from the document.
    if (left.shown) {
        if (typedInBox(field(m_doc, i).type))
            showBoxText(i, *left.shown);
        else
            showValue(i);
    }
    showFormulas(left.formulas);
    m_guard = false;
    if (r == 0)
        refreshPromptMarks();
}

void RecordView::leaveTypedField()
{
    m_heldField = 0;
    if (m_laidOut && m_fieldChanged)
        leave(m_currentField);
}

void RecordView::finishField()
{
    m_heldField = 0;
    if (m_laidOut && m_fieldChanged)
        leave(m_currentField);
    m_page.scrollBar()->setFocus();
}

EditContext RecordView::editContext() const
{
    return EditContext{m_conventions, m_platform.today()};
}

} // namespace dorvane
