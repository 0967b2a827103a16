/*
 * Creates, fills, reads back and places the editors of table cells, choosing the widget by the
 * type of the column's field. Filling reads the stored bytes straight from the document rather
 * than from the model, while committing goes through the model's setData. Characters that a record
 * cannot hold are stopped twice: the event filter refuses them as keys, and the commit strips
 * those that came in another way, such as by pasting. A drop-down commits as soon as an entry is
 * chosen, and a note on plain Enter.
 */
#include "TableCellEditors.h"

#include "Accessibility.h"
#include "RecordTableModel.h"
#include "TextConversion.h"
#include "editing/RecordTable.h"
#include "fields/ListEditor.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>

namespace dorvane {

namespace {

// Tests one code point through its UTF-8 form, which can be several bytes: U+00E9 is passed as the
// two bytes C3 A9.
bool holdableCharacter(char32_t c)
{
    const QByteArray utf8 = QString::fromUcs4(&c, 1).toUtf8();
    return recordCanHold(std::string_view(utf8.constData(), std::size_t(utf8.size())));
}

/// True when the text of a key holds a character that no record can hold.
bool refusedKeyText(const QString &text)
{
    // Going by code points keeps a surrogate pair together as one character. Keys without text,
    // such as the arrows, run through no iteration and are accepted.
    for (const char32_t c : text.toUcs4()) {
        // Control characters (Tab, Enter, Escape) are the keys of the editor, not text.
        if (c >= 0x20 && c != 0x7f && !holdableCharacter(c))
            return true;
    }
    return false;
}

} // namespace

TableCellEditors::TableCellEditors(Document &doc, Platform &platform, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_doc(doc)
    , m_platform(platform)
{
}

// Falls back to Character, and so to a line editor, when the index belongs to another kind of
// model or its column maps to no field; field numbers start at 1.
FieldType TableCellEditors::typeOf(const QModelIndex &index) const
{
    const auto *records = qobject_cast<const RecordTableModel *>(index.model());
    const int i = records ? records->fieldOfColumn(index.column()) : 0;
    return i >= 1 && i <= fieldCount(m_doc) ? field(m_doc, i).type : FieldType::Character;
}

QWidget *TableCellEditors::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    const FieldType type = typeOf(index);
    QWidget *editor = nullptr;
    if (isListType(type)) {
        auto *list = new NamedList(parent);
        list->setObjectName(QStringLiteral("TableList"));
        // Choosing an entry ends the cell, as a click in the form's drop-down does.
        connect(list, &QComboBox::activated, this, [this, list] {
            // The commit must come before the close, since closing lets the view dispose of the
            // editor. The casts are needed because createEditor is const and the signals are not.
            emit const_cast<TableCellEditors *>(this)->commitData(list);
            emit const_cast<TableCellEditors *>(this)->closeEditor(list);
        });
        editor = list;
    } else if (type == FieldType::Note) {
        auto *note = new QPlainTextEdit(parent);
        note->setObjectName(QStringLiteral("TableNote"));
        // Without this, Tab would be typed into the note instead of leaving the cell.
        note->setTabChangesFocus(true);
        editor = note;
    } else {
        auto *line = new QLineEdit(parent);
        line->setObjectName(QStringLiteral("TableLine"));
        line->setFrame(false);
        line->setAlignment(option.displayAlignment);
        editor = line;
    }
    const auto *records = qobject_cast<const RecordTableModel *>(index.model());
    const int i = records ? records->fieldOfColumn(index.column()) : 0;
    if (i >= 1 && i <= fieldCount(m_doc))
        editor->setAccessibleName(fromCp1252(spokenFieldName(m_doc, i)));
    // Routes the editor's key presses through eventFilter, where refused characters and a note's
    // Enter are handled.
    editor->installEventFilter(const_cast<TableCellEditors *>(this));
    return editor;
}

void TableCellEditors::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    // The value as the record holds it: a round trip through a QString would read its item
    // separators as the letter that shares their code.
    const auto *records = qobject_cast<const RecordTableModel *>(index.model());
    const int r = records->recordOfRow(index.row());
    const int i = records->fieldOfColumn(index.column());
    // Record 0 is accepted here as well as the numbered records; a row or column outside the
    // document gives an empty text.
    const std::string stored = r >= 0 && r <= recordCount(m_doc) && i >= 1 && i <= fieldCount(m_doc)
                                   ? std::string(value(m_doc, r, i))
                                   : std::string();
    if (auto *list = qobject_cast<QComboBox *>(editor)) {
        const DropDown dropDown =
            listDropDown(m_doc, records->fieldOfColumn(index.column()), stored);
        // Clearing and refilling changes the current index, which would otherwise be signalled as
        // if the choice had changed.
        const QSignalBlocker quiet(list);
        list->clear();
        for (const std::string &entry : dropDown.entries)
            list->addItem(fromCp1252(entry));
        list->setCurrentIndex(dropDown.selected);
    } else if (auto *note = qobject_cast<QPlainTextEdit *>(editor)) {
        std::string lf = stored;
        // Leaves one line break per line: "a\r\nb" is shown from "a\nb".
        std::erase(lf, '\r');
        note->setPlainText(fromCp1252(lf));
        // As in a line cell, the first key typed replaces the whole note.
        note->selectAll();
    } else if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        line->setText(fromCp1252(stored));
    }
}

void TableCellEditors::setModelData(QWidget *editor, QAbstractItemModel *model,
                                    const QModelIndex &index) const
{
    if (auto *list = qobject_cast<QComboBox *>(editor)) {
        // With no entry selected the index is -1, and the stored value is left as it was rather
        // than overwritten with an empty text.
        if (list->currentIndex() >= 0)
            model->setData(index, list->currentText(), Qt::EditRole);
    } else if (auto *note = qobject_cast<QPlainTextEdit *>(editor)) {
        model->setData(index, holdable(note->toPlainText()), Qt::EditRole);
    } else if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        model->setData(index, holdable(line->text()), Qt::EditRole);
    }
}

void TableCellEditors::paint(QPainter *painter, const QStyleOptionViewItem &option,
                             const QModelIndex &index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    if (!(option.state & QStyle::State_HasFocus))
        return;
    painter->save();
    painter->setPen(QPen(option.palette.color(QPalette::HighlightedText), 2));
    painter->setBrush(Qt::NoBrush);
    // The pen is 2 pixels wide and centred on the rectangle's edge, so moving in by 1 keeps the
    // frame within the cell and off its neighbours.
    painter->drawRect(option.rect.adjusted(1, 1, -1, -1));
    painter->restore();
}

void TableCellEditors::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                            const QModelIndex &index) const
{
    QStyledItemDelegate::updateEditorGeometry(editor, option, index);
    if (!qobject_cast<QPlainTextEdit *>(editor))
        return;
    // A row shows one line: the note's editor opens over the rows below it, several lines
    // high, as wide as the column or wider.
    QRect area = option.rect;
    // Room for six lines plus 8 pixels: a line spacing of 16 gives 104 pixels, unless the cell is
    // already higher.
    area.setHeight(std::max(area.height(), editor->fontMetrics().lineSpacing() * 6 + 8));
    area.setWidth(std::max(area.width(), editor->fontMetrics().averageCharWidth() * 40));
    // The editor is moved, not shrunk. At 104 pixels high with its top at 250 in a 300-pixel
    // parent, its bottom would be 353; it is moved to 299, which puts the top at 196. In an
    // 80-pixel parent the larger value, 103, wins, so the top stays at 0 and the overflow falls
    // below.
    if (const QWidget *inside = editor->parentWidget()) {
        // Kept inside the table where the room allows, so that no line is cut off.
        if (area.bottom() >= inside->height())
            area.moveBottom(std::max(area.height() - 1, inside->height() - 1));
        if (area.right() >= inside->width())
            area.moveRight(std::max(area.width() - 1, inside->width() - 1));
    }
    editor->setGeometry(area);
    // The editor covers cells beyond its own, so it has to lie above its sibling widgets.
    editor->raise();
}

QString TableCellEditors::holdable(const QString &text) const
{
    QString kept;
    bool dropped = false;
    for (const char32_t c : text.toUcs4()) {
        // Line breaks are kept without asking whether a record can hold them, because a note's
        // lines depend on them.
        if (c == '\n' || holdableCharacter(c))
            kept += QString::fromUcs4(&c, 1);
        else
            dropped = true;
    }
    // One beep for the whole text, however many characters were dropped.
    if (dropped)
        m_platform.beep();
    return kept;
}

bool TableCellEditors::eventFilter(QObject *editor, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (refusedKeyText(key->text())) {
            // Returning true consumes the key, so the character never reaches the editor.
            m_platform.beep();
            return true;
        }
        auto *note = qobject_cast<QPlainTextEdit *>(editor);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (note && enter) {
            if (key->modifiers() & (Qt::AltModifier | Qt::ShiftModifier)) {
                // Inserted by hand because the event is consumed below; the text replaces a
                // selection, as typing does.
                note->insertPlainText(QStringLiteral("\n"));
            } else {
                // Committed before closing, while the editor still holds its text. NoHint asks the
                // view for no further step, such as opening the next cell's editor.
                emit commitData(note);
                emit closeEditor(note, QAbstractItemDelegate::NoHint);
            }
            return true;
        }
    }
    // Other keys, among them Tab and Escape, and other events such as loss of focus get the
    // standard delegate's handling.
    return QStyledItemDelegate::eventFilter(editor, event);
}

} // namespace dorvane
