#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;

namespace dorvane {

/// The bar above the table of records: "Find" moves to the next cell holding the text as it is
/// typed (Enter the next, Shift+Enter the previous), "Filter" filters by the current column
/// when Enter is pressed. Escape in either box goes back to the table.
class TableSearchBar : public QWidget
{
    Q_OBJECT

public:
    explicit TableSearchBar(QWidget *parent);

    QLineEdit *findBox() const { return m_find; }
    QLineEdit *filterBox() const { return m_filter; }
    /// Names the field the filter box filters by.
    void setFilterField(const QString &name);
    /// Puts the typing into the find box, its text selected.
    void focusFind();

signals:
    /// The find text changed: the search starts at the current cell.
    void findTyped(const QString &text);
    /// Enter (the next cell) or Shift+Enter (the previous) in the find box.
    void findAgain(bool backwards);
    /// Enter in the filter box.
    void filterEntered(const QString &text);
    /// Escape: the keys go back to the table.
    void left();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *m_find;
    QLabel *m_filterLabel;
    QLineEdit *m_filter;
};

} // namespace dorvane
