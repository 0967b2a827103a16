/*
 * Lets the user compose an export in one of two layouts, a template editor with a reference list
 * or a pair of field lists, chosen once by the style given to the constructor. The state lives in
 * m_picker: a handler passes the user's action to it and then copies its answer back into the
 * widgets. m_updating marks the times when the code itself changes a widget, so that the template
 * handlers don't take this for user input. The caller reads the outcome through settings, which
 * merges the picker's value into the settings given at the start.
 */
#include "ExportDialog.h"

#include "FormWidgets.h"
#include "TextConversion.h"
#include "layout/Units.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace dorvane {

namespace {

// The design size is in twips, 1440 to the inch: at 96 dpi, 8055 by 4485 twips make 537 by 299
// pixels.
constexpr int WindowWidthTwips = 8055;
constexpr int WindowHeightTwips = 4485;

// The box shows the template's CR LF line breaks as plain line breaks.
QString shownTemplate(const std::string &templateText)
{
    return fromCp1252(templateText).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

// The custom window hints give a title bar without a close button. The picker is set up in the
// initialiser list because the body already asks it for the caption and the list entries.
ExportDialog::ExportDialog(const Document &doc, ExportStyle style, const ExportSettings &settings,
                           QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_settings(settings)
    , m_picker(doc, style, settings)
{
    setObjectName("AsciiForm");
    setWindowTitle(fromCp1252(m_picker.caption()));
    setModal(true);
    // The layout has to exist before either build method runs, since both fetch it with layout()
    // and cast it to QVBoxLayout. The button row is added after them and so ends up at the bottom.
    auto *layout = new QVBoxLayout(this);
    if (style == ExportStyle::LabelStyle)
        buildLabelStyle();
    else
        buildCommaDelimited();

    QPushButton *okay = pushButton(this, "ComOkay", tr("&Okay"));
    okay->setDefault(true);
    QPushButton *cancel = pushButton(this, "ComCancel", tr("&Cancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okay);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    connect(okay, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // A screen that reports no resolution falls back to the standard value, which keeps the window
    // from shrinking to nothing.
    const double dpi = logicalDpiX() > 0 ? logicalDpiX() : STANDARD_DPI;
    fixDesignSize(*this,
                  {roundedPixels(WindowWidthTwips, dpi), roundedPixels(WindowHeightTwips, dpi)});
}

void ExportDialog::buildLabelStyle()
{
    m_references = new QComboBox(this);
    m_references->setObjectName("Combo1");
    for (const std::string &entry : m_picker.referenceEntries())
        m_references->addItem(fromCp1252(entry));
    m_updating = true;
    m_references->setCurrentIndex(m_picker.referenceSelection());
    m_updating = false;

    m_design = new QPlainTextEdit(this);
    m_design->setObjectName("TextDesign");
    QFont fixed("Fixedsys");
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setFixedPitch(true);
    fixed.setPointSize(9);
    m_design->setFont(fixed);
    m_design->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_design->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_design->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The text goes in before textChanged is connected below, so filling the box doesn't reach
    // templateEdited.
    m_design->setPlainText(shownTemplate(m_picker.templateText()));
    m_design->installEventFilter(this);

    auto *layout = static_cast<QVBoxLayout *>(this->layout());
    layout->addWidget(m_references);
    layout->addWidget(m_design, 1);

    connect(m_references, &QComboBox::activated, this, &ExportDialog::referenceChosen);
    connect(m_design, &QPlainTextEdit::textChanged, this, &ExportDialog::templateEdited);
}

void ExportDialog::buildCommaDelimited()
{
    auto *sourceLabel = new QLabel(tr("Dorvane Fields"), this);
    sourceLabel->setObjectName("Label1");
    auto *destinationLabel = new QLabel(tr("Fields To Save In File:"), this);
    destinationLabel->setObjectName("Label2");
    m_source = new QListWidget(this);
    m_source->setObjectName("ListSource");
    m_destination = new QListWidget(this);
    m_destination->setObjectName("ListDest");
    sourceLabel->setBuddy(m_source);
    destinationLabel->setBuddy(m_destination);
    // A list is named by its own name only, never by its label.
    m_source->setAccessibleName(sourceLabel->text());
    m_destination->setAccessibleName(destinationLabel->text());

    m_add = pushButton(this, "ComAdd", tr("&Add ->"));
    m_remove = pushButton(this, "ComRemove", tr("<- &Remove"));
    m_addAll = pushButton(this, "ComAddAll", tr("&Add All ->"));
    m_clear = pushButton(this, "ComClear", tr("C&lear"));
    auto *middle = new QVBoxLayout;
    middle->addStretch();
    for (QPushButton *each : {m_add, m_remove, m_addAll, m_clear})
        middle->addWidget(each);
    // The stretch above and below the four buttons centres them between the lists.
    middle->addStretch();

    auto *grid = new QGridLayout;
    grid->addWidget(sourceLabel, 0, 0);
    grid->addWidget(destinationLabel, 0, 2);
    grid->addWidget(m_source, 1, 0);
    grid->addLayout(middle, 1, 1);
    grid->addWidget(m_destination, 1, 2);
    static_cast<QVBoxLayout *>(layout())->addLayout(grid, 1);

    // The source list is filled once here; showLists later changes just its selection, while it
    // rebuilds the destination list from the picker.
    for (const std::string &entry : m_picker.sourceEntries())
        m_source->addItem(fromCp1252(entry));
    showLists();

    connect(m_source, &QListWidget::itemClicked, this, &ExportDialog::sourceClicked);
    connect(m_destination, &QListWidget::itemClicked, this, &ExportDialog::destinationClicked);
    connect(m_add, &QPushButton::clicked, this, &ExportDialog::addClicked);
    connect(m_remove, &QPushButton::clicked, this, &ExportDialog::removeClicked);
    connect(m_addAll, &QPushButton::clicked, this, &ExportDialog::addAllClicked);
    connect(m_clear, &QPushButton::clicked, this, &ExportDialog::clearClicked);
}

// Brings both lists and the four buttons into line with the picker. The click handlers call it
// after the picker has changed, so that selection and enabled states come from one place.
void ExportDialog::showLists()
{
    m_updating = true;
    m_destination->clear();
    for (const std::string &entry : m_picker.destinationEntries())
        m_destination->addItem(fromCp1252(entry));
    // A negative selection from the picker means that nothing is selected; clearSelection then
    // removes a highlight left over from the click.
    m_source->setCurrentRow(m_picker.sourceSelection(), QItemSelectionModel::ClearAndSelect);
    if (m_picker.sourceSelection() < 0)
        m_source->clearSelection();
    m_destination->setCurrentRow(m_picker.destinationSelection(),
                                 QItemSelectionModel::ClearAndSelect);
    if (m_picker.destinationSelection() < 0)
        m_destination->clearSelection();
    m_add->setEnabled(m_picker.addEnabled());
    m_addAll->setEnabled(m_picker.addAllEnabled());
    m_remove->setEnabled(m_picker.removeEnabled());
    m_clear->setEnabled(m_picker.clearEnabled());
    m_updating = false;
}

// Inserts the chosen reference through the picker at the caret, then reloads the box from the
// picker's new text.
void ExportDialog::referenceChosen(int entry)
{
    if (m_updating)
        return;
    // The caret of the template box counts CR LF as two characters, the box as one.
    const QString shown = m_design->toPlainText();
    const int caret = m_design->textCursor().position();
    // With "Ab", a line break and "Cd" in the box and the caret after the C, the position is 4 and
    // one break precedes it, so the picker gets 5.
    const auto breaks = std::size_t(shown.left(caret).count(QLatin1Char('\n')));
    m_picker.chooseReference(entry, std::size_t(caret) + breaks);
    // setPlainText emits textChanged; the flag keeps templateEdited from sending the picker its
    // own text back.
    m_updating = true;
    m_design->setPlainText(shownTemplate(m_picker.templateText()));
    m_updating = false;
    m_design->setFocus();
    // Reloading puts the caret at the start, so it is moved to the end, ready for the next
    // reference.
    m_design->moveCursor(QTextCursor::End);
}

void ExportDialog::templateEdited()
{
    if (m_updating)
        return;
    m_picker.setTemplateText(toCp1252(m_design->toPlainText()));
}

// Watches the template box, on which buildLabelStyle installs it. In the comma-delimited layout
// m_design stays null and the test fails. The event type is checked before the cast, as only a
// FocusIn event may be read as a QFocusEvent. A mouse click is left out so that the caret stays
// where the user clicked.
bool ExportDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Keyboard focus puts the caret at the end of the template, where references go.
    if (watched == m_design && event->type() == QEvent::FocusIn &&
        static_cast<QFocusEvent *>(event)->reason() != Qt::MouseFocusReason)
        m_design->moveCursor(QTextCursor::End);
    return QDialog::eventFilter(watched, event);
}

// A click is reported to the picker first and the lists are redrawn after it, because the picker
// may answer with another selection or other button states.
void ExportDialog::sourceClicked()
{
    m_picker.clickSource(m_source->currentRow());
    showLists();
}

void ExportDialog::destinationClicked()
{
    m_picker.clickDestination(m_destination->currentRow());
    showLists();
}

// The picker's add takes no row: it works from the selection that earlier clicks have reported to
// it.
void ExportDialog::addClicked()
{
    m_picker.add();
    showLists();
}

void ExportDialog::addAllClicked()
{
    m_picker.addAll();
    showLists();
}

void ExportDialog::removeClicked()
{
    m_picker.remove();
    showLists();
}

void ExportDialog::clearClicked()
{
    m_picker.clear();
    showLists();
}

void ExportDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    centreOnScreen(*this);
}

} // namespace dorvane
