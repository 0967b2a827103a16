/*
 * Shows one picture at its natural size in a black modal window of fixed size and lets the user
 * scroll it. The constructor does nearly all the work: it renders the picture into a label, hands
 * the label's size in twips to viewerScrolling, and sets up the scroll bars from the answer.
 * Scrolling moves the label under the window, which clips it. Positions are kept in twips and
 * turned into pixels with the dpi read at construction. The busy pointer is switched off when the
 * window is shown and on again when "&Okay" closes it.
 */
#include "PictureViewer.h"

#include "layout/Units.h"
#include "pictures/PictureRules.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

#include <cmath>

namespace dorvane {

namespace {

// Positions and sizes in twips, 1440 to the inch. At 96 dpi a pixel is 15 twips, so the button's
// left edge 7560 becomes 504 pixels.
constexpr int kOkayLeft = 7560;
constexpr int kOkayTop = 5700;
constexpr int kOkayWidth = 1005;
constexpr int kOkayHeight = 345;
constexpr int kHorizontalTop = 6120;
constexpr int kHorizontalWidth = 8655;
constexpr int kVerticalLeft = 8640;
constexpr int kVerticalHeight = 6165;
constexpr int kCornerWidth = 315;

} // namespace

PictureViewer::PictureViewer(const Picture &picture, Platform &platform, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_platform(platform)
    , m_dpi(logicalDpiX() > 0 ? logicalDpiX() : STANDARD_DPI)
{
    setObjectName(QStringLiteral("PictureShow"));
    setWindowTitle(tr("Picture Field"));
    setModal(true);
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setFixedSize(pixels(kViewerWidthTwips), pixels(kViewerHeightTwips));

    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("Picture1"));
    m_picture->setStyleSheet(QStringLiteral("background-color: black; border: none;"));
    const QSize natural = picture.naturalSize(m_dpi);
    if (!picture.isNull())
        m_picture->setPixmap(QPixmap::fromImage(picture.toImage(natural, Qt::black)));
    // A null picture leaves an empty label, so viewerScrolling is asked about a size of 0 by 0.
    m_picture->setGeometry(QRect(QPoint(0, 0), picture.isNull() ? QSize(0, 0) : natural));

    m_horizontal = new QScrollBar(Qt::Horizontal, this);
    m_horizontal->setObjectName(QStringLiteral("HScroll1"));
    place(m_horizontal, 0, kHorizontalTop, kHorizontalWidth, kViewerScrollBarTwips);
    m_vertical = new QScrollBar(Qt::Vertical, this);
    m_vertical->setObjectName(QStringLiteral("VScroll1"));
    place(m_vertical, kVerticalLeft, 0, kViewerScrollBarTwips, kVerticalHeight);
    m_corner = new QPushButton(this);
    m_corner->setObjectName(QStringLiteral("Command2"));
    m_corner->setFocusPolicy(Qt::NoFocus);
    place(m_corner, kVerticalLeft, kHorizontalTop, kCornerWidth, kViewerScrollBarTwips);

    const ViewerScrolling scrolling =
        viewerScrolling(twips(m_picture->width()), twips(m_picture->height()));
    for (auto [bar, shown, maximum] :
         {std::tuple{m_horizontal, scrolling.horizontal, scrolling.horizontalMaximum},
          std::tuple{m_vertical, scrolling.vertical, scrolling.verticalMaximum}}) {
        // The upper end is held at 1 or more, so a maximum of 0 still gives a valid range. The
        // range is set before valueChanged is connected, so raising the value to 1 here leaves the
        // picture at the top left corner.
        bar->setRange(1, std::max(1, maximum));
        bar->setSingleStep(kViewerSmallChange);
        bar->setPageStep(kViewerLargeChange);
        bar->setVisible(shown);
    }
    m_corner->setVisible(scrolling.corner);
    // A scroll bar's value is how far, in twips, the picture is moved out of the window.
    connect(m_horizontal, &QScrollBar::valueChanged, this,
            [this](int value) { m_picture->move(-pixels(value), m_picture->y()); });
    connect(m_vertical, &QScrollBar::valueChanged, this,
            [this](int value) { m_picture->move(m_picture->x(), -pixels(value)); });

    auto *okay = new QPushButton(tr("&Okay"), this);
    okay->setObjectName(QStringLiteral("Command1"));
    okay->setDefault(true);
    place(okay, kOkayLeft, kOkayTop, kOkayWidth, kOkayHeight);
    connect(okay, &QPushButton::clicked, this, [this] {
        m_platform.setBusy(true);
        accept();
    });
    // The last one raised lies on top. The vertical bar reaches down to 6165 twips and the corner
    // starts at 6120, so the corner has to come after the bar to cover its end.
    for (QWidget *control :
         {static_cast<QWidget *>(m_horizontal), static_cast<QWidget *>(m_vertical),
          static_cast<QWidget *>(m_corner), static_cast<QWidget *>(okay)})
        control->raise();

    if (QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void PictureViewer::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // View Picture Field set the busy pointer before opening the viewer.
    m_platform.setBusy(false);
}

void PictureViewer::place(QWidget *widget, int left, int top, int width, int height)
{
    widget->setGeometry(pixels(left), pixels(top), pixels(width), pixels(height));
}

int PictureViewer::pixels(int twips) const
{
    return int(std::lround(twipsToPixels(twips, m_dpi)));
}

// Inverse of pixels() up to rounding: at 96 dpi, 100 pixels give 1500 twips.
int PictureViewer::twips(int pixels) const
{
    return int(std::lround(pixels * TWIPS_PER_INCH / m_dpi));
}

} // namespace dorvane
