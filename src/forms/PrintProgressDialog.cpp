/*
 * Runs a print job from inside its own modal dialog, on the same thread as the user interface. The
 * first show event queues runJob, which calls the job with the dialog as its argument and closes
 * the dialog when the job returns. Meanwhile the job has to call pollCancel regularly, since a
 * press of "&Cancel" is only noticed while events are processed. Cancelling just sets a flag that
 * the job reads; it never closes the dialog.
 */
#include "PrintProgressDialog.h"

#include "FormWidgets.h"

#include "TextConversion.h"
#include "layout/Units.h"
#include "output/RecordPrinting.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace dorvane {

namespace {

constexpr int WindowWidthTwips = 3945;
constexpr int WindowHeightTwips = 1815;

} // namespace

PrintProgressDialog::PrintProgressDialog(Job job, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint)
    , m_job(std::move(job))
{
    setObjectName(QStringLiteral("PrintInform"));
    setModal(true);

    auto *title = new QLabel(QStringLiteral("Dorvane"), this);
    title->setObjectName(QStringLiteral("Label2"));
    title->setAlignment(Qt::AlignCenter);
    QFont big = title->font();
    big.setPointSize(24);
    big.setBold(true);
    title->setFont(big);

    m_progress = new QLabel(fromCp1252(kPrintingIdleText), this);
    m_progress->setObjectName(QStringLiteral("Label1"));
    m_progress->setAlignment(Qt::AlignCenter);

    m_cancel = new QPushButton(tr("&Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("Command1"));
    // Keeps Enter from pressing the button.
    m_cancel->setAutoDefault(false);
    // The rest of the screen shows the busy pointer; the way out keeps the arrow.
    m_cancel->setCursor(Qt::ArrowCursor);
    connect(m_cancel, &QPushButton::clicked, this, &PrintProgressDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(m_progress);
    layout->addWidget(m_cancel, 0, Qt::AlignHCenter);

    const double dpi = logicalDpiX() > 0 ? logicalDpiX() : STANDARD_DPI;
    fixDesignSize(*this,
                  {roundedPixels(WindowWidthTwips, dpi), roundedPixels(WindowHeightTwips, dpi)});
}

void PrintProgressDialog::setProgressText(const std::string &text)
{
    m_progress->setText(fromCp1252(text));
    // Paints at once, because a running job does not return to the event loop that would otherwise
    // do it.
    m_progress->repaint();
}

bool PrintProgressDialog::pollCancel()
{
    QApplication::processEvents();
    return m_cancelRequested;
}

void PrintProgressDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (const QScreen *shownOn = screen()) {
        const QRect available = shownOn->availableGeometry();
        const QRect frame = frameGeometry();
        // Centred across, but below the middle: with 880 pixels of spare height the top is 550
        // down, not 440.
        move(available.left() + (available.width() - frame.width()) / 2,
             available.top() + int((available.height() - frame.height()) / 1.6));
    }
    m_cancelRequested = false;
    setProgressText(std::string(kPrintingRecordsText));
    // The job starts once, even if the dialog is shown again. The zero timer lets this show event
    // finish first.
    if (!m_started) {
        m_started = true;
        QTimer::singleShot(0, this, &PrintProgressDialog::runJob);
    }
}

void PrintProgressDialog::runJob()
{
    // An empty job closes the dialog straight away. The result is Accepted after a cancelled job
    // too, so cancelRequested() is what tells the two apart.
    if (m_job)
        m_job(*this);
    accept();
}

void PrintProgressDialog::reject()
{
    // Escape and "&Cancel" ask the job to stop; the dialog closes when the job has ended.
    m_cancelRequested = true;
}

} // namespace dorvane
