/*
 * Asks for confirmation and then runs the whole import inside the click handler of "Okay", on the
 * thread of the user interface. Progress comes back through callbacks that rewrite the label. When
 * the import returns, its status is stored, its messages are shown one after another and the
 * dialog closes. Cancel closes it with no status set.
 */
#include "ImportDialog.h"

#include "FormWidgets.h"

#include "TextConversion.h"
#include "layout/Units.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <chrono>
#include <functional>

namespace dorvane {
namespace {

// How often the dialog shows the record being read.
constexpr std::chrono::milliseconds kStepInterval{50};

// At 96 dpi, with 15 twips to a pixel, this is 337 by 121 pixels, before fixDesignSize() allows
// for a larger font.
constexpr int WindowWidthTwips = 5055;
constexpr int WindowHeightTwips = 1815;

} // namespace

// m_messagePath is computed from m_filePath, since the parameter has been moved from by then. This
// needs m_filePath to stay declared before it in the class.
ImportDialog::ImportDialog(Document &doc, std::string filePath, Platform &platform, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_doc(doc)
    , m_filePath(std::move(filePath))
    // Messages are Windows-1252 text; the path on disk is in the file system's encoding.
    , m_messagePath(toCp1252(QFile::decodeName(QByteArray::fromStdString(m_filePath))))
    , m_platform(platform)
{
    setObjectName("ImportForm");
    setWindowTitle(tr("Import ASCII File "));
    setModal(true);
    m_label = new QLabel(fromCp1252(importReadyText(m_messagePath)), this);
    m_label->setObjectName("Label1");
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
    // Keeps a path that looks like markup from being rendered as rich text.
    m_label->setTextFormat(Qt::PlainText);

    m_okay = new QPushButton(tr("Okay"), this);
    m_okay->setObjectName("Command1");
    m_okay->setDefault(true);
    m_cancel = new QPushButton(tr("Cancel"), this);
    m_cancel->setObjectName("Command2");
    m_cancel->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_okay);
    buttons->addWidget(m_cancel);
    buttons->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_label, 1);
    layout->addLayout(buttons);

    connect(m_okay, &QPushButton::clicked, this, &ImportDialog::okayClicked);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    const double dpi = logicalDpiX() > 0 ? logicalDpiX() : STANDARD_DPI;
    fixDesignSize(*this,
                  {roundedPixels(WindowWidthTwips, dpi), roundedPixels(WindowHeightTwips, dpi)});
}

void ImportDialog::showStep(const std::string &text)
{
    m_label->setText(fromCp1252(text));
    // No event loop runs during the import, so the painting that setText() schedules would wait
    // until the end; repaint() draws at once.
    m_label->repaint();
}

void ImportDialog::okayClicked()
{
    m_platform.setBusy(true);
    m_okay->hide();
    m_cancel->hide();
    ImportProgress progress;
    // Repainting the label for every record would cost more than reading the records.
    ProgressThrottle recordShown(
        [this](int record, int) { showStep(convertingRecordText(record)); }, kStepInterval);
    // std::ref passes the throttle itself, so its timing state is not copied. It is a local object
    // and lives until the import has returned.
    progress.recordRead = std::ref(recordShown);
    progress.creatingFields = [this] { showStep(std::string(kCreatingFieldsText)); };
    const ImportOutcome outcome = importAsciiFile(m_doc, m_filePath, progress, m_messagePath);
    m_platform.setBusy(false);
    // Every outcome ends in accept(), failures included, so callers must read status() and not the
    // dialog's result.
    m_status = outcome.status;
    for (const Message &note : outcome.notes)
        m_platform.showMessage(note);
    m_platform.showMessage(outcome.message);
    accept();
}

void ImportDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centred across the screen and somewhat above its middle.
    if (const QScreen *shownOn = screen()) {
        const QRect area = shownOn->availableGeometry();
        const QRect frame = frameGeometry();
        move(area.x() + (area.width() - frame.width()) / 2,
             area.y() + int((area.height() - frame.height()) / 1.7));
    }
}

} // namespace dorvane
