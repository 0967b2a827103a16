/*
 * Lists the kept copies in three columns and turns the user's pick into an index into the rows the
 * caller passed in. Open and an activated row both end in accept(), after which chosenRow() reads
 * the list's current item. The rows themselves are not stored, so the caller must keep its vector,
 * in the same order, to look the answer up.
 */
#include "RecoveryCopiesDialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace dorvane {

RecoveryCopiesDialog::RecoveryCopiesDialog(const std::vector<RecoveryCopyRow> &rows,
                                           QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("RecoveryCopies"));
    setWindowTitle(tr("Recover Unsaved Changes"));
    auto *layout = new QVBoxLayout(this);
    auto *caption = new QLabel(
        tr("Unsaved changes kept when Dorvane was not closed normally. The chosen changes open as "
           "an untitled document; the saved document stays as it is."),
        this);
    caption->setWordWrap(true);
    layout->addWidget(caption);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("ListCopies"));
    m_list->setRootIsDecorated(false);
    m_list->setColumnCount(3);
    m_list->setHeaderLabels({tr("Document"), tr("Folder"), tr("Kept at")});
    // Items are appended in the order of rows and sorting stays off, so item n stands for rows[n];
    // chosenRow() depends on that.
    for (const RecoveryCopyRow &row : rows)
        new QTreeWidgetItem(m_list, {row.document, row.folder, row.time});
    m_list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    if (!rows.empty())
        m_list->setCurrentItem(m_list->topLevelItem(0));
    layout->addWidget(m_list);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *open = new QPushButton(tr("&Open"), this);
    open->setObjectName(QStringLiteral("ComOkay"));
    open->setDefault(true);
    auto *cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("ComCancel"));
    buttons->addWidget(open);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(open, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_list, &QTreeWidget::itemActivated, this, &QDialog::accept);
    resize(640, 300);
}

int RecoveryCopiesDialog::chosenRow() const
{
    // A cancelled dialog still has a current item, so the result is tested as well; Open on an
    // empty list accepts without a current item and gives -1 too.
    if (result() != QDialog::Accepted || !m_list->currentItem())
        return -1;
    return m_list->indexOfTopLevelItem(m_list->currentItem());
}

} // namespace dorvane
