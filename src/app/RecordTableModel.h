#pragma once

#include "Platform.h"
#include "document/Document.h"
#include "editing/RecordTable.h"

#include <QAbstractTableModel>

#include <memory>
#include <string>
#include <vector>

namespace dorvane {

/// The records of the open document as a table: the record number, then one column per field
/// in tab order. Values are read from the document when the view asks for them; nothing is
/// copied, so the table of 32767 records costs what its visible rows cost. Typing into a cell
/// goes through the core's record editing, as typing into the form does.
class RecordTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    RecordTableModel(Document &doc, Platform &platform, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

    /// The field of a column (0 for the record number column).
    int fieldOfColumn(int column) const;
    /// The record of a row.
    int recordOfRow(int row) const;
    /// The text a cell shows (Windows-1252), as copied: "" for the record-number column.
    std::string shownText(int row, int column) const;
    /// Takes in changes made to the document elsewhere: the rows, the columns and the values.
    /// True when the columns changed (the view then lays them out again).
    bool refresh();

signals:
    /// A cell was typed into and the document changed.
    void recordEdited(int record);

private:
    Document &m_doc;
    Platform &m_platform;
    std::unique_ptr<TableTextReader> m_texts; ///< taken anew whenever the document changed
    std::vector<int> m_fields;                ///< field of column c + 1
    int m_rows = 0;
};

} // namespace dorvane
