#pragma once

#include <QHeaderView>
#include <QStyleOptionHeader>

namespace dorvane {

/// The column headers of the table of records. Its sort indicator is drawn as the desktop's
/// style draws "up" for an ascending order (a plain header view draws the ascending order as
/// the style's "down").
class TableHeader : public QHeaderView
{
    Q_OBJECT

public:
    explicit TableHeader(QWidget *parent);

    /// The indicator drawn on a section.
    QStyleOptionHeader::SortIndicator drawnIndicator(int section) const;

protected:
    void initStyleOptionForIndex(QStyleOptionHeader *option, int section) const override;
};

} // namespace dorvane
