#pragma once

#include <QDialog>
#include <QString>

#include <vector>

class QTreeWidget;

namespace dorvane {

/// One kept copy as the list shows it.
struct RecoveryCopyRow
{
    QString document; ///< "PEOPLE.DNF"
    QString folder;
    QString time; ///< when it was kept, in the user's format
};

/// File, Recover Unsaved Changes: the kept copies, newest first, to pick one to open.
class RecoveryCopiesDialog : public QDialog
{
    Q_OBJECT

public:
    explicit RecoveryCopiesDialog(const std::vector<RecoveryCopyRow> &rows,
                                  QWidget *parent = nullptr);

    /// The row chosen (the dialog accepted), or -1.
    int chosenRow() const;

private:
    QTreeWidget *m_list = nullptr;
};

} // namespace dorvane
