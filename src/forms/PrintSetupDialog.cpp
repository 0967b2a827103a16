/*
 * Asks for copies, margins, record range and colour before printing. The controls edit m_model, a
 * working state that openPrintConfig builds from the run's settings; text boxes write to it on
 * each change, whether typed or set by code. The rules for ranges, copies and margins are in the
 * functions of RecordPrinting, and this class passes texts to them and shows what comes back. The
 * event filter watches the three text boxes for focus changes and key presses. Closing goes
 * through printClicked or reject, which hand the outcome to the caller's settings, so these must
 * outlive the dialog.
 */
#include "PrintSetupDialog.h"

#include "Contrast.h"
#include "FormWidgets.h"

#include "TextConversion.h"
#include "layout/Units.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace dorvane {

namespace {

// Design size in twips: 237 by 394 pixels at 96 dpi.
constexpr int WindowWidthTwips = 3555;
constexpr int WindowHeightTwips = 5910;

const char *const AdviceText =
    "If your printer has problems printing .BMP pictures from Dorvane, be sure your Print "
    "Manager is sending graphics to the printer as \"RASTER\" or as \"BITMAPS\".  For example, "
    "HP Laserjet 4 users should be sure \"Graphics Mode:\" is set to  \"Raster\".";

// The text is set before a caller can connect to the box, so filling it does not write back to the
// model.
QLineEdit *textBox(QWidget *parent, const char *name, const std::string &text)
{
    auto *box = new QLineEdit(fromCp1252(text), parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

QLabel *caption(QWidget *parent, const char *name, const char *text)
{
    auto *label = new QLabel(QString::fromLatin1(text), parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

} // namespace

PrintSetupDialog::PrintSetupDialog(PrintSettings &settings, bool queryApplied, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_settings(settings)
    , m_model(openPrintConfig(settings, queryApplied))
{
    setObjectName(QStringLiteral("PrintConfig"));
    setWindowTitle(tr("Print Record"));
    setModal(true);

    auto *frame = new QGroupBox(tr("Configuration"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    m_copies = textBox(frame, "TextPages", m_model.copiesText);
    m_copies->setAlignment(Qt::AlignCenter);
    m_topMargin = textBox(frame, "TextTopMargin", m_model.topMarginText);
    m_leftMargin = textBox(frame, "TextLeftMargin", m_model.leftMarginText);
    // The copies box is filtered for blocked typing, the margin boxes for remembering and checking
    // their text.
    for (QLineEdit *box : {m_copies, m_topMargin, m_leftMargin})
        box->installEventFilter(this);
    // textChanged, unlike textEdited, also fires for setText, so a margin corrected by marginLeft
    // reaches the model as well.
    connect(m_copies, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_model.copiesText = toCp1252(text); });
    connect(m_topMargin, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_model.topMarginText = toCp1252(text); });
    connect(m_leftMargin, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_model.leftMarginText = toCp1252(text); });

    auto *numbers = new QFormLayout;
    numbers->addRow(caption(frame, "Label2", "Number of copies?"), m_copies);
    numbers->addRow(caption(frame, "Label1", "Top Margin:"), m_topMargin);
    numbers->addRow(caption(frame, "Label6", "Left Margin:"), m_leftMargin);
    // A screen reader would name each box for the frame round them.
    m_copies->setAccessibleName(tr("Number of copies?"));
    m_topMargin->setAccessibleName(tr("Top Margin:"));
    m_leftMargin->setAccessibleName(tr("Left Margin:"));

    auto *rangeFrame = new QGroupBox(frame);
    rangeFrame->setObjectName(QStringLiteral("Frame3D1"));
    m_current = new QRadioButton(tr("Print Current Record"), rangeFrame);
    m_current->setObjectName(QStringLiteral("Option3D1"));
    m_all = new QRadioButton(tr("Print All Records"), rangeFrame);
    m_all->setObjectName(QStringLiteral("Option3D2"));
    m_queried = new QRadioButton(tr("Print Queried Records"), rangeFrame);
    m_queried->setObjectName(QStringLiteral("Option3D3"));
    m_queried->setEnabled(m_model.queriedEnabled);
    // Checking a button in code does not emit idClicked, so rangeChosen runs only for a choice
    // made by the user.
    m_current->setChecked(true);
    auto *group = new QButtonGroup(this);
    // The ids are the PrintRange values, which lets the handler cast an id straight back to a
    // range.
    group->addButton(m_current, int(PrintRange::CurrentRecord));
    group->addButton(m_all, int(PrintRange::AllRecords));
    group->addButton(m_queried, int(PrintRange::QueriedRecords));
    connect(group, &QButtonGroup::idClicked, this, [this](int id) { rangeChosen(PrintRange(id)); });
    auto *ranges = new QVBoxLayout(rangeFrame);
    for (QRadioButton *option : {m_current, m_all, m_queried})
        ranges->addWidget(option);

    m_colour = new QCheckBox(tr("Print In Color"), frame);
    m_colour->setObjectName(QStringLiteral("Check3D1"));
    connect(m_colour, &QCheckBox::toggled, this, [this](bool on) { m_model.colour = on; });

    auto *inFrame = new QVBoxLayout(frame);
    inFrame->addLayout(numbers);
    inFrame->addWidget(rangeFrame);
    inFrame->addWidget(m_colour);

    auto *print = new QPushButton(tr("&Print"), this);
    print->setObjectName(QStringLiteral("Command1"));
    print->setDefault(true);
    auto *cancel = new QPushButton(tr("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("Command2"));
    cancel->setAutoDefault(false);
    connect(print, &QPushButton::clicked, this, &PrintSetupDialog::printClicked);
    connect(cancel, &QPushButton::clicked, this, &PrintSetupDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(print);
    buttons->addWidget(cancel);

    auto *advice = new QLabel(QString::fromLatin1(AdviceText), this);
    advice->setObjectName(QStringLiteral("Label4"));
    advice->setWordWrap(true);
    // Dark red, as light as a dark theme needs to read it.
    QPalette readable = advice->palette();
    // The colour is worked out against the window colour of the current palette, so it is fixed at
    // construction.
    readable.setColor(QPalette::WindowText,
                      readableOn(QColor(0x80, 0x00, 0x00), readable.color(QPalette::Window)));
    advice->setPalette(readable);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    layout->addWidget(advice, 1);

    const double dpi = logicalDpiX() > 0 ? logicalDpiX() : STANDARD_DPI;
    fixDesignSize(*this,
                  {roundedPixels(WindowWidthTwips, dpi), roundedPixels(WindowHeightTwips, dpi)});
}

void PrintSetupDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    centreOnScreen(*this);
    // The selection comes last because setText clears it; typing then replaces the number shown.
    m_copies->setText(fromCp1252(m_model.copiesText));
    m_copies->setFocus();
    m_copies->selectAll();
}

// Tells the margin boxes from other objects. The result is null for the copies box, for a button
// and for a null object, so printClicked can pass focusWidget() unchecked.
QLineEdit *PrintSetupDialog::marginBox(QObject *object) const
{
    if (object == m_topMargin)
        return m_topMargin;
    if (object == m_leftMargin)
        return m_leftMargin;
    return nullptr;
}

bool PrintSetupDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true swallows the key before the box sees it. Keys that carry no text, such as the
    // arrows, still pass, so the cursor can be moved.
    if (watched == m_copies && event->type() == QEvent::KeyPress && !copiesAcceptTyping(m_model)) {
        // While all or the queried records print, the copies stay at one.
        if (!static_cast<QKeyEvent *>(event)->text().isEmpty())
            return true;
    }
    if (watched == m_copies && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, m_copies, &QLineEdit::selectAll);
    // The focus event is only observed here and goes on to the box afterwards.
    if (QLineEdit *box = marginBox(watched)) {
        if (event->type() == QEvent::FocusIn)
            marginFocused(box);
        else if (event->type() == QEvent::FocusOut)
            marginLeft(box);
    }
    return QDialog::eventFilter(watched, event);
}

void PrintSetupDialog::marginFocused(QLineEdit *box)
{
    // Kept as the earlier text that marginAfterEditing receives together with the edited one when
    // the box is left.
    m_remembered = toCp1252(box->text());
    // A click places the cursor after the focus arrives; the selection follows it.
    QTimer::singleShot(0, box, &QLineEdit::selectAll);
}

void PrintSetupDialog::marginLeft(QLineEdit *box)
{
    // The result may differ from what was typed; setText then updates the model through the
    // textChanged connection.
    box->setText(fromCp1252(marginAfterEditing(m_remembered, toCp1252(box->text()))));
}

// The model changes first, then the copies box is refilled from it, since the range can affect the
// number of copies.
void PrintSetupDialog::rangeChosen(PrintRange range)
{
    choosePrintRange(m_model, range);
    m_copies->setText(fromCp1252(m_model.copiesText));
}

void PrintSetupDialog::printClicked()
{
    // Enter in a margin box prints without the box losing the focus; its text is checked
    // here as leaving the box would.
    if (QLineEdit *box = marginBox(focusWidget())) {
        // Has to run before acceptPrintConfig, which reads the margin from the model.
        marginLeft(box);
        // The checked text becomes the remembered one, so if the box loses the focus later, the
        // comparison starts from it.
        m_remembered = toCp1252(box->text());
    }
    acceptPrintConfig(m_settings, m_model);
    accept();
}

// Reached by "&Cancel" and by Escape. The settings are marked before the dialog closes, so the
// caller finds them up to date when it returns.
void PrintSetupDialog::reject()
{
    cancelPrintConfig(m_settings);
    QDialog::reject();
}

} // namespace dorvane
