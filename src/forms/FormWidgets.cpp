/*
 * Shared helpers for the forms: placing and sizing a window, and building controls whose object
 * names are set. The caller lays out the returned controls; their Qt parent owns them.
 */
#include "FormWidgets.h"

#include "TextConversion.h"

#include <QComboBox>
#include <QLayout>
#include <QPushButton>
#include <QScreen>

namespace dorvane {

void centreOnScreen(QWidget &window)
{
    if (const QScreen *shownOn = window.screen()) {
        // move() places the outer frame's corner, so the frame with its title bar is what gets
        // centred.
        QRect frame = window.frameGeometry();
        frame.moveCenter(shownOn->availableGeometry().center());
        window.move(frame.topLeft());
    }
}

void fixDesignSize(QWidget &window, QSize design)
{
    QSize size = design.expandedTo(window.minimumSizeHint());
    // Wrapped text needs more height at a narrow width, which minimumSizeHint() alone need not
    // cover.
    if (const QLayout *layout = window.layout(); layout && layout->hasHeightForWidth())
        size.setHeight(std::max(size.height(), layout->totalHeightForWidth(size.width())));
    window.setFixedSize(size);
}

QPushButton *pushButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *created = new QPushButton(caption, parent);
    created->setObjectName(QString::fromLatin1(name));
    created->setAutoDefault(false);
    return created;
}

QComboBox *fieldChoiceList(QWidget *parent, std::size_t k, const std::vector<std::string> &entries,
                           int chosen)
{
    auto *list = new QComboBox(parent);
    list->setObjectName(QStringLiteral("Combo1(%1)").arg(k));
    for (const std::string &entry : entries)
        list->addItem(fromCp1252(entry));
    // With no entries, Qt ignores index 0 and nothing is selected.
    list->setCurrentIndex(chosen >= 0 && chosen < list->count() ? chosen : 0);
    list->setMinimumContentsLength(14);
    return list;
}

} // namespace dorvane
