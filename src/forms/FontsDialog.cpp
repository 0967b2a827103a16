/*
 * Shows the font of the current design object and lets the user change its name, size and three
 * styles, with a live sample. The model holds the pending font and decides everything; the
 * controls display it and send user choices back through the handlers. Data therefore runs in two
 * directions: showModel copies model to controls with signals blocked, while a user's choice goes
 * from control to model and then to the sample. runFor ties one opening together: prepare, modal
 * run, then apply if the user accepted.
 */
#include "FontsDialog.h"

#include "TwipsForm.h"

#include "TextConversion.h"

#include "layout/Units.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace dorvane {

namespace {

// A twip is 1/1440 inch, so at 96 dpi 15 twips make a pixel: 5865 by 2445 twips is then 391 by 163
// pixels.
constexpr int WindowWidthTwips = 5865;
constexpr int WindowHeightTwips = 2445;
constexpr int WindowLeftTwips = 3030;
constexpr int WindowTopTwips = 1650;
const QColor CaptionRed(128, 0, 0);
const QColor LightLine(255, 255, 224);

QFont qtFont(const FontSpec &spec)
{
    QFont font(fromCp1252(spec.name));
    // Qt accepts only point sizes above zero, so a spec without one leaves the font at its default
    // size.
    if (spec.size > 0)
        font.setPointSizeF(spec.size);
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    return font;
}

QGroupBox *captionedFrame(QWidget *parent, const char *name, const QString &caption)
{
    auto *frame = new QGroupBox(caption, parent);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setStyleSheet(
        QStringLiteral("QGroupBox { border: 1px solid #808080; margin-top: 0.6em; }"
                       "QGroupBox::title { subcontrol-origin: margin; left: 6px;"
                       " padding: 0 2px; color: #800000; }"));
    return frame;
}

} // namespace

// The window hints leave a title bar without the usual close button. The size callback given to
// the model refers to the platform itself, so the platform must outlive the dialog.
FontsDialog::FontsDialog(Platform &platform, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_platform(platform)
    , m_model(platform.screenFonts(), [&platform](const std::string &family, float size) {
        return platform.realFontSize(family, size);
    })
{
    setObjectName(QStringLiteral("FontForm"));
    setWindowTitle(tr("Dorvane Fonts"));
    setModal(true);
    applyFormLook(*this);
    setFixedSize(formPixels(*this, WindowWidthTwips), formPixels(*this, WindowHeightTwips));
    buildControls();
}

// Call this only after the control has been placed: the band copies its geometry once and does not
// follow later moves. A control at 8,28 sized 199 by 20 gets a band at 6,26 sized 203 by 24. The
// band is a sibling stacked below the control, so it covers none of it.
void FontsDialog::lightFrame(QWidget *around)
{
    // A light band two pixels wide shows behind the control and frames it.
    auto *band = new QWidget(around->parentWidget());
    band->setAutoFillBackground(true);
    QPalette palette = band->palette();
    palette.setColor(QPalette::Window, LightLine);
    band->setPalette(palette);
    band->setGeometry(around->geometry().adjusted(-2, -2, 2, 2));
    band->stackUnder(around);
}

void FontsDialog::buildControls()
{
    m_frame = captionedFrame(this, "Frame3", tr("Fonts"));
    placeInTwips(*this, m_frame, 120, 90, 4545, 2205);

    auto *nameHeading = new QLabel(tr("Name"), m_frame);
    nameHeading->setObjectName(QStringLiteral("Label16"));
    placeInTwips(*this, nameHeading, 840, 210, 615, 255);
    m_names = new QComboBox(m_frame);
    m_names->setObjectName(QStringLiteral("Combo1"));
    // The first addItem moves the current index from -1 to 0. Nothing reacts, because the signals
    // are connected only at the end of this method.
    for (const std::string &name : m_model.names())
        m_names->addItem(fromCp1252(name));
    placeInTwips(*this, m_names, 120, 420, 2985, 300);
    lightFrame(m_names);

    auto *sizeHeading = new QLabel(tr("Size"), m_frame);
    sizeHeading->setObjectName(QStringLiteral("Label15"));
    placeInTwips(*this, sizeHeading, 3660, 210, 615, 255);
    m_sizes = new QComboBox(m_frame);
    m_sizes->setObjectName(QStringLiteral("Combo2"));
    // The size list stays empty here; showSizes fills it, since its entries depend on the chosen
    // font.
    placeInTwips(*this, m_sizes, 3300, 420, 1065, 300);
    lightFrame(m_sizes);

    QGroupBox *style = captionedFrame(m_frame, "Frame4", tr("Style"));
    placeInTwips(*this, style, 120, 780, 915, 1245);
    const auto styleBox = [&](const char *name, const QString &caption, int top) {
        auto *box = new QCheckBox(caption, style);
        box->setObjectName(QString::fromLatin1(name));
        // The narrow frame leaves room for the captions only in the regular weight.
        QFont regular = box->font();
        regular.setBold(false);
        box->setFont(regular);
        placeInTwips(*this, box, 60, top, 825, 255);
        return box;
    };
    m_bold = styleBox("Check1", tr("Bold"), 270);
    m_italic = styleBox("Check2", tr("Italic"), 570);
    m_under = styleBox("Check3", tr("Under"), 870);

    m_sample = new QLabel(tr("Sample Text"), m_frame);
    m_sample->setObjectName(QStringLiteral("PicFontSample"));
    m_sample->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_sample->setAutoFillBackground(true);
    QPalette samplePalette = m_sample->palette();
    samplePalette.setColor(QPalette::Window, Qt::white);
    samplePalette.setColor(QPalette::WindowText, Qt::black);
    m_sample->setPalette(samplePalette);
    placeInTwips(*this, m_sample, 1200, 870, 3195, 1155);
    lightFrame(m_sample);

    m_okay = new QPushButton(tr("&Okay"), this);
    m_okay->setObjectName(QStringLiteral("ComOkay"));
    m_okay->setDefault(true);
    placeInTwips(*this, m_okay, 4740, 330, 1005, 405);
    m_cancel = new QPushButton(tr("&Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("ComCancel"));
    // Without autoDefault, Cancel does not take over as default button when it gets the focus.
    m_cancel->setAutoDefault(false);
    placeInTwips(*this, m_cancel, 4740, 780, 1005, 405);

    // The tab order is set by hand and differs from the layout: Under comes before Bold and
    // Italic, although it stands below them.
    setTabOrder(m_names, m_sizes);
    setTabOrder(m_sizes, m_under);
    setTabOrder(m_under, m_bold);
    setTabOrder(m_bold, m_italic);
    setTabOrder(m_italic, m_okay);
    setTabOrder(m_okay, m_cancel);

    connect(m_names, &QComboBox::currentIndexChanged, this, &FontsDialog::onNameChosen);
    connect(m_sizes, &QComboBox::currentIndexChanged, this, &FontsDialog::onSizeChosen);
    connect(m_bold, &QCheckBox::toggled, this,
            [this](bool on) { onStyleClicked(TextAttribute::Bold, on); });
    connect(m_italic, &QCheckBox::toggled, this,
            [this](bool on) { onStyleClicked(TextAttribute::Italic, on); });
    connect(m_under, &QCheckBox::toggled, this,
            [this](bool on) { onStyleClicked(TextAttribute::Underline, on); });
    connect(m_okay, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QCheckBox *FontsDialog::styleBox(TextAttribute attribute) const
{
    switch (attribute) {
    case TextAttribute::Bold: return m_bold;
    case TextAttribute::Italic: return m_italic;
    case TextAttribute::Underline: return m_under;
    }
    // Reached only for a value that no case handles, so callers always get a valid box.
    return m_bold;
}

void FontsDialog::takeObjectFont(const Document &doc, const DesignSelection &selection)
{
    m_model.takeObjectFont(doc, selection);
    showModel();
}

// The model must read the object first, because showModel copies whatever the model holds at that
// moment.
void FontsDialog::prepare(const Document &doc, const DesignSelection &selection)
{
    m_model.open(doc, selection);
    showModel();
}

std::optional<ObjectKind> FontsDialog::apply(Document &doc, const DesignSelection &selection) const
{
    return m_model.okay(doc, selection);
}

// Rejecting the dialog returns before apply, so the choices made stay in the model and do not
// reach the document.
bool FontsDialog::runFor(Document &doc, const DesignSelection &selection)
{
    prepare(doc, selection);
    if (exec() != QDialog::Accepted)
        return false;
    apply(doc, selection);
    return true;
}

void FontsDialog::showModel()
{
    // The model has already done what the handlers would: the controls only follow it.
    {
        // A font the machine lacks is no entry of the list: the box shows its name.
        const QSignalBlocker guard(m_names);
        // With signals on, this would run onNameChosen and feed the model's own state back to it
        // as a user's choice. A negative index selects no entry, and only then does the box
        // display the placeholder; for a listed font the placeholder is emptied again.
        m_names->setCurrentIndex(m_model.selectedName());
        m_names->setPlaceholderText(m_model.selectedName() < 0 ? fromCp1252(m_model.pending().name)
                                                               : QString());
    }
    showSizes();
    for (const TextAttribute attribute :
         {TextAttribute::Bold, TextAttribute::Italic, TextAttribute::Underline}) {
        QCheckBox *box = styleBox(attribute);
        const QSignalBlocker guard(box);
        box->setChecked(m_model.ticked(attribute));
    }
    drawSample();
}

// Rebuilds the size list from the model. Unblocked, clear would report index -1 and the first
// addItem index 0, and onSizeChosen would pass both to the model before the right entry is
// selected.
void FontsDialog::showSizes()
{
    const QSignalBlocker guard(m_sizes);
    m_sizes->clear();
    for (const std::string &size : m_model.sizes())
        m_sizes->addItem(QString::fromStdString(size));
    m_sizes->setCurrentIndex(m_model.selectedSize());
}

void FontsDialog::drawSample()
{
    m_sample->setFont(qtFont(m_model.pending()));
}

// A new font can bring other sizes, so the list is refilled after the model has changed. showSizes
// keeps the size signal blocked, which is why the sample has to be redrawn here explicitly.
void FontsDialog::onNameChosen(int entry)
{
    m_platform.setBusy(true);
    m_model.chooseName(entry);
    showSizes();
    drawSample();
    m_platform.setBusy(false);
}

// The entry is a row of the list, which showSizes fills in the order of the model's sizes.
void FontsDialog::onSizeChosen(int entry)
{
    m_model.chooseSize(entry);
    drawSample();
}

// toggled also fires when code sets a box, hence the blocker in showModel.
void FontsDialog::onStyleClicked(TextAttribute attribute, bool ticked)
{
    m_model.setTicked(attribute, ticked);
    drawSample();
}

void FontsDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Ends the busy pointer the caller switched on before opening.
    m_platform.setBusy(false);
    // The dialog opens at its own place on the screen, not centred.
    const QRect area = screen() ? screen()->geometry() : QRect();
    // Adding the screen's origin keeps the offset right on a second monitor; without a screen the
    // origin is 0,0. At 96 dpi the offset is 202 by 110 pixels.
    move(area.x() + formPixels(*this, WindowLeftTwips),
         area.y() + formPixels(*this, WindowTopTwips));
    m_names->setFocus();
}

void FontsDialog::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    // Light lines on top and left and black ones on right and bottom raise the window.
    QPainter painter(this);
    const QRect edge = rect();
    painter.fillRect(QRect(0, 0, edge.width(), 2), LightLine);
    painter.fillRect(QRect(0, 0, 2, edge.height()), LightLine);
    // The black bands are painted after the light ones, so the top right and bottom left corners
    // end up black. In a window 391 pixels wide the right band covers columns 389 and 390.
    painter.fillRect(QRect(0, edge.height() - 2, edge.width(), 2), Qt::black);
    painter.fillRect(QRect(edge.width() - 2, 0, 2, edge.height()), Qt::black);
}

} // namespace dorvane
