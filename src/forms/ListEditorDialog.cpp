/*
 * Lets the user edit the list of a field. The list itself lives in m_editor: the handlers pass
 * each action to it and, when it changes the items, showItems() refills the list box from it. Text
 * crosses between the controls and the editor as Windows-1252. The document gets the list back in
 * closeClicked(), which every way of closing goes through, so there is no cancelling. editList()
 * is the entry point that runs the dialog and reports the choice to select.
 */
#include "ListEditorDialog.h"

#include "FormWidgets.h"
#include "TextConversion.h"

#include "fields/FormulaLanguage.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTime>
#include <QVBoxLayout>

namespace dorvane {

namespace {

// Reads the time anew at each call. The date comes from the platform, the hour and minute from
// localNow(). The platform is captured by reference and must outlive the clock.
ListEditorDialog::Clock wallClock(Platform &platform)
{
    return [&platform] {
        const LocalTime now = localNow();
        return ClockTime{platform.today(), now.hour, now.minute};
    };
}

} // namespace

// An empty clock is replaced by wallClock(); a caller can pass its own to fix the time that gets
// inserted. m_editor is ready before the body runs, as buildControls() already asks it which
// controls to offer.
ListEditorDialog::ListEditorDialog(Document &doc, int field, int record, Platform &platform,
                                   ListClipboard &clipboard, Clock clock, QWidget *parent)
    : QDialog(parent)
    , m_doc(doc)
    , m_platform(platform)
    , m_clipboard(clipboard)
    , m_clock(clock ? std::move(clock) : wallClock(platform))
    , m_editor(doc, field, record)
{
    setObjectName(QStringLiteral("ADDTOLIS"));
    setWindowTitle(tr("Add To Field List"));
    setModal(true);

    buildControls();
    buildLayout();
    connectControls();
    showItems();
}

void ListEditorDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    centreOnScreen(*this);
    m_itemText->setFocus();
}

// Qt sends both Escape and the title bar's close button here.
void ListEditorDialog::reject()
{
    // Nothing in the editor can be cancelled: closing it any way writes the list back.
    closeClicked();
}

void ListEditorDialog::buildControls()
{
    m_items = new QListWidget(this);
    m_items->setObjectName(QStringLiteral("ListChoices"));
    m_items->setMinimumSize(220, 160);
    m_itemsLabel = new QLabel(tr("Current List:"), this);
    m_itemsLabel->setBuddy(m_items);
    m_items->setAccessibleName(m_itemsLabel->text());

    m_itemText = new QLineEdit(this);
    m_itemText->setObjectName(QStringLiteral("TextListChange"));
    m_itemTextLabel = new QLabel(tr("Item To Add:"), this);
    m_itemTextLabel->setBuddy(m_itemText);

    m_add = pushButton(this, "ComAdd", tr("&Add"));
    // Enter adds the typed item. pushButton() turns off autoDefault for the others, so the default
    // does not move to whichever button has the focus.
    m_add->setDefault(true);
    m_delete = pushButton(this, "ComDelete", tr("D&elete"));
    m_copy = pushButton(this, "Command1", tr("C&opy This List"));
    m_paste = pushButton(this, "Command2", tr("&Paste List"));
    m_date = pushButton(this, "ComDate", tr("&Date"));
    m_time = pushButton(this, "ComTime", tr("&Time"));
    m_dateTime = pushButton(this, "ComDataTime", tr("Date/Ti&me"));
    m_close = pushButton(this, "ComOkay", tr("&Close"));

    m_blankHint = new QLabel(tr("To add a blank item, type <<blank>> in the Item To "
                                "Add box."),
                             this);
    m_blankHint->setObjectName(QStringLiteral("Label3"));
    m_blankHint->setTextFormat(Qt::PlainText);
    m_blankHint->setWordWrap(true);
    m_insertLabel = new QLabel(tr("Insert:"), this);
    m_insertLabel->setObjectName(QStringLiteral("Label4"));

    const bool dataList = m_editor.isDataList();
    for (QPushButton *insert : {m_date, m_time, m_dateTime})
        insert->setEnabled(m_editor.insertButtonsEnabled());
    m_insertLabel->setVisible(dataList);
    m_blankHint->setVisible(m_editor.showsBlankHint());
}

void ListEditorDialog::buildLayout()
{
    auto *left = new QVBoxLayout;
    left->addWidget(m_itemsLabel);
    left->addWidget(m_items, 1);
    left->addWidget(m_itemTextLabel);
    left->addWidget(m_itemText);
    left->addWidget(m_blankHint);

    auto *inserts = new QHBoxLayout;
    inserts->addWidget(m_insertLabel);
    inserts->addWidget(m_date);
    inserts->addWidget(m_time);
    inserts->addWidget(m_dateTime);
    inserts->addStretch(1);
    left->addLayout(inserts);

    auto *right = new QVBoxLayout;
    // Pushes the buttons down by the height of the "Current List:" label, so that Add starts level
    // with the list box.
    right->addSpacing(m_itemsLabel->sizeHint().height());
    for (QPushButton *push : {m_add, m_delete, m_copy, m_paste})
        right->addWidget(push);
    right->addStretch(1);
    right->addWidget(m_close);

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(right);
}

void ListEditorDialog::connectControls()
{
    // Only row changes made by the user may reach the editor. Clearing and refilling the list box
    // also emits this signal, and would otherwise overwrite the editor's selection before
    // showItems() has read it.
    connect(m_items, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_updating)
            m_editor.select(row);
    });
    connect(m_add, &QPushButton::clicked, this, &ListEditorDialog::addClicked);
    connect(m_delete, &QPushButton::clicked, this, &ListEditorDialog::deleteClicked);
    connect(m_copy, &QPushButton::clicked, this, &ListEditorDialog::copyClicked);
    connect(m_paste, &QPushButton::clicked, this, &ListEditorDialog::pasteClicked);
    connect(m_date, &QPushButton::clicked, this, [this] { insertText(dateInsertText(m_clock())); });
    connect(m_time, &QPushButton::clicked, this, [this] { insertText(timeInsertText(m_clock())); });
    connect(m_dateTime, &QPushButton::clicked, this,
            [this] { insertText(dateTimeInsertText(m_clock())); });
    connect(m_close, &QPushButton::clicked, this, &ListEditorDialog::closeClicked);
}

// Rebuilds the list box from the editor, to be called after each change to the items. Without a
// selection the editor reports a negative index, and no row is left marked.
void ListEditorDialog::showItems()
{
    m_updating = true;
    m_items->clear();
    for (const std::string &item : m_editor.items())
        m_items->addItem(fromCp1252(item));
    m_items->setCurrentRow(m_editor.selected());
    if (m_editor.selected() < 0)
        m_items->clearSelection();
    m_updating = false;
}

void ListEditorDialog::addClicked()
{
    if (!m_editor.add(toCp1252(m_itemText->text()))) {
        // A refused item stays in the box, so that it can be corrected; only an added one is
        // cleared away. The focus returns to the box in both cases, ready for the next item.
        m_platform.beep();
    } else {
        m_itemText->clear();
        showItems();
    }
    m_itemText->setFocus();
}

void ListEditorDialog::deleteClicked()
{
    if (!m_editor.deleteSelected()) {
        m_platform.beep();
        return;
    }
    showItems();
}

void ListEditorDialog::copyClicked()
{
    // The editor returns a message when it has copied; without one the user hears a beep.
    if (const std::optional<Message> copied = m_editor.copyTo(m_clipboard))
        m_platform.showMessage(*copied);
    else
        m_platform.beep();
}

void ListEditorDialog::pasteClicked()
{
    m_editor.pasteFrom(m_clipboard);
    showItems();
}

// Caret positions count QChars in the box but bytes in the Windows-1252 text. The caret is
// therefore converted by measuring the text to its left in the other form, once on the way in and
// once on the way back.
void ListEditorDialog::insertText(const std::string &text)
{
    const QString boxText = m_itemText->text();
    const int caret = m_itemText->cursorPosition();
    const TextInsertion insertion =
        insertAtCaret(toCp1252(boxText), toCp1252(boxText.left(caret)).size(), text);
    m_itemText->setText(fromCp1252(insertion.text));
    // Must follow setText(), which moves the cursor to the end of the text.
    m_itemText->setCursorPosition(
        int(fromCp1252(std::string_view(insertion.text).substr(0, insertion.caret)).size()));
    m_itemText->setFocus();
}

void ListEditorDialog::closeClicked()
{
    // The list is written back once. A further call only accepts again and keeps the first
    // m_choice.
    if (!m_closed) {
        m_closed = true;
        m_choice = m_editor.close(m_doc);
    }
    accept();
}

ListEditResult editList(QWidget *parent, Platform &platform, Document &doc, int i, int r,
                        ListClipboard &clipboard)
{
    // Record 0 is turned away with a beep: no dialog opens, the document is untouched and a
    // default result is returned.
    if (r == 0) {
        platform.beep();
        return {};
    }
    ListEditorDialog dialog(doc, i, r, platform, clipboard, {}, parent);
    // The result of exec() says nothing here, since Escape ends in accept() too; a dialog that has
    // run is reported with true.
    dialog.exec();
    return ListEditResult{true, dialog.choiceToSelect()};
}

} // namespace dorvane
