/*
 * Two small arrow labels are made once, hidden, as children of the page, and point at the field of
 * the match a search is showing. The search's signals drive them: occurrenceShown leads to showAt,
 * which finds the field's widget and places an arrow on each side, and occurrenceHidden hides
 * both. Positions are worked out afresh at each showing and are not updated in between.
 */
#include "OccurrenceMarkers.h"

#include "PageView.h"
#include "QueryDialogCommands.h"
#include "RecordView.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>

namespace dorvane {

namespace {

constexpr int kMarkerSize = 12;
constexpr int kMarkerGap = 2;

// A filled triangle pointing right (towards a box on its right) or left.
QPixmap arrow(bool pointsRight)
{
    QPixmap picture(kMarkerSize, kMarkerSize);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::red);
    // The last pixel index is 11 for a size of 12, so the right-pointing triangle has its corners
    // at (1, 1), (11, 5) and (1, 11).
    const int last = kMarkerSize - 1;
    const QPolygon shape =
        pointsRight ? QPolygon({QPoint(1, 1), QPoint(last, last / 2), QPoint(1, last)})
                    : QPolygon({QPoint(last - 1, 1), QPoint(0, last / 2), QPoint(last - 1, last)});
    painter.drawPolygon(shape);
    return picture;
}

QLabel *makeMarker(QWidget *page, int index, bool pointsRight)
{
    auto *marker = new QLabel(page);
    marker->setObjectName(QStringLiteral("ImgMarkers(%1)").arg(index));
    marker->setPixmap(arrow(pointsRight));
    marker->setFixedSize(kMarkerSize, kMarkerSize);
    // Clicks on an arrow go through to whatever lies under it on the page.
    marker->setAttribute(Qt::WA_TransparentForMouseEvents);
    marker->hide();
    return marker;
}

} // namespace

OccurrenceMarkers::OccurrenceMarkers(PageView &page, const RecordView &records,
                                     const QueryDialogCommands &commands, QObject *parent)
    : QObject(parent)
    , m_page(page)
    , m_records(records)
    , m_left(makeMarker(page.page(), 0, true))
    , m_right(makeMarker(page.page(), 1, false))
{
    connect(&commands, &QueryDialogCommands::occurrenceShown, this,
            [this](int, int field, qsizetype, qsizetype) { showAt(field); });
    connect(&commands, &QueryDialogCommands::occurrenceHidden, this, &OccurrenceMarkers::hide);
}

void OccurrenceMarkers::showAt(int field)
{
    // A visible editor takes precedence over the field's box. With neither at hand the arrows are
    // hidden, so they do not stay beside an earlier match.
    const QWidget *editor = m_records.editorOf(field);
    const QWidget *box = editor && editor->isVisible() ? editor : m_page.fieldBox(field);
    if (!box) {
        hide();
        return;
    }
    const QRect area = box->geometry();
    const int top = area.center().y() - kMarkerSize / 2;
    // QRect::right() is the last pixel inside the box, hence the extra 1 on the right side. A box
    // at x 100 with width 50 gets its arrows at 86 and 152, each with a gap of 2 pixels.
    m_left->move(area.left() - kMarkerSize - kMarkerGap, top);
    m_right->move(area.right() + 1 + kMarkerGap, top);
    for (QLabel *marker : {m_left, m_right}) {
        marker->show();
        marker->raise();
    }
}

void OccurrenceMarkers::hide()
{
    m_left->hide();
    m_right->hide();
}

} // namespace dorvane
