/*
 * Shows sixteen swatches in two rows of eight and reports the index of the one clicked. The
 * swatches are plain labels without a click signal, so the dialog installs itself as their event
 * filter; a left press stores the index and accepts the dialog. choose() runs the whole exchange
 * on a dialog of its own and returns the index, or -1 when it was not accepted.
 */
#include "ColourDialog.h"

#include "TwipsForm.h"

#include "layout/FontsAndColours.h"
#include "layout/Units.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace dorvane {

namespace {

constexpr int WindowWidthTwips = 3975;
constexpr int WindowHeightTwips = 1665;
constexpr int SwatchWidthTwips = 435;
constexpr int SwatchHeightTwips = 405;
constexpr int SwatchGapTwips = 30;
constexpr int SwatchesPerRow = 8;

// The order must match kPalette, since a swatch takes its colour and its tooltip by the same
// index.
const std::array<const char *, 16> ColourNames = {
    "Black",     "Blue",          "Green",     "Cyan",       "Red",         "Magenta",
    "Brown",     "Light Grey",    "Dark Grey", "Light Blue", "Light Green", "Light Cyan",
    "Light Red", "Light Magenta", "Yellow",    "White"};

// Red is in the lowest byte, unlike in QRgb: 0x0000FF is red and 0xFF0000 is blue.
QColor qtColour(Colour colour)
{
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

} // namespace

ColourDialog::ColourDialog(Platform &platform, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_platform(platform)
{
    setObjectName(QStringLiteral("Colorform"));
    setModal(true);
    applyFormLook(*this);
    setFixedSize(formPixels(*this, WindowWidthTwips), formPixels(*this, WindowHeightTwips));

    auto *frame = new QGroupBox(tr("Select Color"), this);
    frame->setObjectName(QStringLiteral("Frame6"));
    frame->setStyleSheet(
        QStringLiteral("QGroupBox { border: 1px solid #808080; margin-top: 0.6em; }"
                       "QGroupBox::title { subcontrol-origin: margin; left: 6px;"
                       " padding: 0 2px; color: #800000; }"));
    placeInTwips(*this, frame, 90, 30, 3795, 1215);

    for (int i = 0; i < int(m_swatches.size()); ++i) {
        auto *swatch = new QLabel(frame);
        swatch->setObjectName(QStringLiteral("ImagePalette(%1)").arg(i));
        swatch->setFrameShape(QFrame::Box);
        swatch->setLineWidth(1);
        swatch->setAutoFillBackground(true);
        QPalette colours = swatch->palette();
        colours.setColor(QPalette::Window, qtColour(kPalette[std::size_t(i)]));
        // A plain box frame is drawn in this role, which gives each swatch a black outline.
        colours.setColor(QPalette::WindowText, Qt::black);
        swatch->setPalette(colours);
        swatch->setToolTip(QString::fromLatin1(ColourNames[std::size_t(i)]));
        swatch->setCursor(Qt::PointingHandCursor);
        const int column = i % SwatchesPerRow;
        const int row = i / SwatchesPerRow;
        // Swatch 10 is in column 2 of row 1, so its left is 60 + 2 * 465 = 990 and its top 270 +
        // 435 = 705. The last swatch ends at 3750 by 1110, inside the 3795 by 1215 frame.
        placeInTwips(*this, swatch, 60 + column * (SwatchWidthTwips + SwatchGapTwips),
                     270 + row * (SwatchHeightTwips + SwatchGapTwips), SwatchWidthTwips,
                     SwatchHeightTwips);
        swatch->installEventFilter(this);
        m_swatches[std::size_t(i)] = swatch;
    }

    auto *cancel = new QPushButton(tr("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("ComCancel"));
    // Without this the button could become the dialog's default, and Enter would cancel.
    cancel->setAutoDefault(false);
    placeInTwips(*this, cancel, 1470, 1290, 1125, 315);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

int ColourDialog::choose(Platform &platform, QWidget *parent)
{
    ColourDialog dialog(platform, parent);
    return dialog.exec() == QDialog::Accepted ? dialog.chosenSwatch() : -1;
}

bool ColourDialog::eventFilter(QObject *watched, QEvent *event)
{
    // The type is tested before the cast, which is valid only for mouse events.
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        for (int i = 0; i < int(m_swatches.size()); ++i) {
            if (watched == m_swatches[std::size_t(i)]) {
                // The index is stored before accept(), because choose() reads it once exec()
                // returns.
                m_chosen = i;
                accept();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ColourDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_platform.setBusy(false);
    if (screen()) {
        const QRect area = screen()->geometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
}

void ColourDialog::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    // Without a border of its own the window is edged white on top and left, black below.
    QPainter painter(this);
    const QRect edge = rect();
    // The black strips are painted last, so they own the top right and bottom left corners, where
    // they overlap the white ones.
    painter.fillRect(QRect(0, 0, edge.width(), 2), Qt::white);
    painter.fillRect(QRect(0, 0, 2, edge.height()), Qt::white);
    painter.fillRect(QRect(0, edge.height() - 2, edge.width(), 2), Qt::black);
    painter.fillRect(QRect(edge.width() - 2, 0, 2, edge.height()), Qt::black);
}

} // namespace dorvane
