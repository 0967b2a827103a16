#pragma once

#include "Platform.h"
#include "document/Document.h"

#include <QStyledItemDelegate>

namespace dorvane {

/// The editors of the table's cells, one kind per field type as the form has them: a line for
/// Character, Numeric and Date fields, a drop-down of the field's choices (or items) for List
/// and Data List fields, a text of several lines for a Note. Keys of characters a record
/// cannot hold are refused with a beep. In a Note Enter commits the cell as in any other;
/// Alt+Enter or Shift+Enter begins a new line. The current cell is framed inside its selected
/// row, so that the user sees where typing goes.
class TableCellEditors : public QStyledItemDelegate
{
    Q_OBJECT

public:
    TableCellEditors(Document &doc, Platform &platform, QObject *parent);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

protected:
    bool eventFilter(QObject *editor, QEvent *event) override;

private:
    FieldType typeOf(const QModelIndex &index) const;
    /// The text without the characters a record cannot hold; beeps when any were dropped.
    QString holdable(const QString &text) const;

    Document &m_doc;
    Platform &m_platform;
};

} // namespace dorvane
