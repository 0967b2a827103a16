/*
 * Overrides the sort arrow that the base header puts into each section's style option, and lets
 * callers read back the arrow that results.
 */
#include "TableHeader.h"

namespace dorvane {

TableHeader::TableHeader(QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    setObjectName(QStringLiteral("TableFieldNames"));
}

QStyleOptionHeader::SortIndicator TableHeader::drawnIndicator(int section) const
{
    QStyleOptionHeader option;
    // Goes through the same override as painting, so the answer matches what is drawn.
    initStyleOptionForIndex(&option, section);
    return option.sortIndicator;
}

void TableHeader::initStyleOptionForIndex(QStyleOptionHeader *option, int section) const
{
    QHeaderView::initStyleOptionForIndex(option, section);
    // Sorted ascending by section 2, section 2 gets SortUp and section 1 gets None.
    if (!isSortIndicatorShown() || sortIndicatorSection() != section)
        option->sortIndicator = QStyleOptionHeader::None;
    else
        option->sortIndicator = sortIndicatorOrder() == Qt::AscendingOrder
                                    ? QStyleOptionHeader::SortUp
                                    : QStyleOptionHeader::SortDown;
}

} // namespace dorvane
