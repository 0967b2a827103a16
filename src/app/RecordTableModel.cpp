/*
 * Presents the document's records to a Qt view and writes cell edits back through the core's
 * editing functions. Rows and columns are turned into record and field numbers by recordOfRow()
 * and fieldOfColumn(), where 0 means there is none. The field list, the row count and the text
 * reader are taken at construction and go stale when the document changes. setData() renews the
 * reader after its own edits, and refresh() must be called after changes made elsewhere.
 */
#include "RecordTableModel.h"

#include "TextConversion.h"
#include "common/Charset.h"
#include "editing/RecordTable.h"

namespace dorvane {

RecordTableModel::RecordTableModel(Document &doc, Platform &platform, QObject *parent)
    : QAbstractTableModel(parent)
    , m_doc(doc)
    , m_platform(platform)
    , m_texts(std::make_unique<TableTextReader>(doc, platform.dateConventions()))
    , m_fields(tableFields(doc))
    , m_rows(tableRowCount(doc))
{
}

int RecordTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int RecordTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_fields.size()) + 1;
}

int RecordTableModel::fieldOfColumn(int column) const
{
    // With m_fields {3, 1}, column 1 gives field 3 and column 2 gives field 1; columns 0 and 3
    // give 0.
    return column >= 1 && column <= int(m_fields.size()) ? m_fields[std::size_t(column - 1)] : 0;
}

int RecordTableModel::recordOfRow(int row) const
{
    // The qualified name is needed because this method hides the free function of the same name.
    return row < m_rows ? dorvane::recordOfRow(m_doc, row) : 0;
}

QVariant RecordTableModel::data(const QModelIndex &index, int role) const
{
    const int r = recordOfRow(index.row());
    const int i = fieldOfColumn(index.column());
    // The field list may be older than the document, so a field number past the present count
    // yields an empty value until refresh() runs.
    if (r == 0 || (i == 0 && index.column() != 0) || i > fieldCount(m_doc))
        return {};
    switch (role) {
    case Qt::DisplayRole: {
        if (i == 0)
            return r;
        QString shown = fromCp1252(m_texts->text(m_doc, r, i));
        // A Note shows its first line; an ellipsis says that more lines follow.
        if (tableTextHasMoreLines(m_doc, r, i))
            shown += QStringLiteral(" \u2026");
        return shown;
    }
    case Qt::EditRole:
        if (i == 0)
            return r;
        // Editing starts from the stored value, not from the shown text, which for a Note is cut
        // to its first line.
        return fromCp1252(std::string(value(m_doc, r, i)));
    case Qt::TextAlignmentRole: {
        const bool right = i == 0 || tableCellIsNumber(m_doc, r, i, m_texts->text(m_doc, r, i));
        return QVariant::fromValue(Qt::AlignVCenter | (right ? Qt::AlignRight : Qt::AlignLeft));
    }
    default: return {};
    }
}

std::string RecordTableModel::shownText(int row, int column) const
{
    const int r = recordOfRow(row);
    const int i = fieldOfColumn(column);
    if (r == 0 || i == 0 || i > fieldCount(m_doc))
        return {};
    return m_texts->text(m_doc, r, i);
}

QVariant RecordTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical && role == Qt::DisplayRole) {
        const int r = recordOfRow(section);
        return r == 0 ? QVariant() : QVariant(r);
    }
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section == 0)
        return QStringLiteral("#");
    const int i = fieldOfColumn(section);
    return i == 0 ? QVariant() : fromCp1252(std::string(trimSpaces(field(m_doc, i).name)));
}

Qt::ItemFlags RecordTableModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (tableCellEditable(m_doc, recordOfRow(index.row()), fieldOfColumn(index.column())))
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool RecordTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    const int r = recordOfRow(index.row());
    const int i = fieldOfColumn(index.column());
    if (role != Qt::EditRole || !tableCellEditable(m_doc, r, i))
        return false;
    // The flag is cleared so that it tells whether this one edit changed anything, then joined
    // with its old state. If it was set before and the edit does nothing, edited is false and the
    // flag ends up set again.
    const bool wasChanged = m_doc.changed;
    m_doc.changed = false;
    const FieldType type = field(m_doc, i).type;
    LeftField left;
    if (isListType(type))
        chooseInCell(m_doc, r, i, toCp1252(value.toString()), m_platform.dateConventions());
    else
        left = typeIntoCell(m_doc, r, i, toCp1252(value.toString()),
                            EditContext{m_platform.dateConventions(), m_platform.today()});
    const bool edited = m_doc.changed;
    m_doc.changed = m_doc.changed || wasChanged;
    if (left.message)
        m_platform.showMessage(*left.message);
    if (!edited)
        return false;
    // The reader is renewed before the signals, since a view may ask for texts as soon as it hears
    // of the change.
    m_texts = std::make_unique<TableTextReader>(m_doc, m_platform.dateConventions());
    // Leaving the cell may have recalculated the formulas of the record: the whole row.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
    emit recordEdited(r);
    return true;
}

bool RecordTableModel::refresh()
{
    m_texts = std::make_unique<TableTextReader>(m_doc, m_platform.dateConventions());
    std::vector<int> fields = tableFields(m_doc);
    const int rows = tableRowCount(m_doc);
    // A reset makes views drop their selection and current cell, so it is kept for a changed
    // shape. Going from 10 to 11 rows with the same fields resets the model but still returns
    // false.
    if (fields != m_fields || rows != m_rows) {
        const bool columnsChanged = fields.size() != m_fields.size() || fields != m_fields;
        beginResetModel();
        m_fields = std::move(fields);
        m_rows = rows;
        endResetModel();
        return columnsChanged;
    }
    if (m_rows > 0)
        emit dataChanged(index(0, 0), index(m_rows - 1, columnCount() - 1));
    // A field can be renamed while its number stays the same, which the comparison above does not
    // notice.
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    return false;
}

} // namespace dorvane
