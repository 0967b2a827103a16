#pragma once

#include "Platform.h"

#include "document/Document.h"
#include "fields/ListEditor.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <string>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace dorvane {

/// The list editor of a List or Data List field: the items of a List field's choice list or
/// of a Data List value in one record, with add, delete, copy and paste through the run's list
/// clipboard and, for Data List fields, date and time inserts. Every rule is the core's
/// ListEditor; "&Close" (and Escape, the editor has nothing to cancel) writes the list back.
class ListEditorDialog : public QDialog
{
    Q_OBJECT

public:
    /// The moment the insert buttons write; the wall clock unless a test sets another.
    using Clock = std::function<ClockTime()>;

    ListEditorDialog(Document &doc, int field, int record, Platform &platform,
                     ListClipboard &clipboard, Clock clock = {}, QWidget *parent = nullptr);

    /// The items being edited.
    const ListEditor &editor() const { return m_editor; }
    /// After "&Close": the choice a List field's drop-down is to select, if any.
    const std::optional<std::string> &choiceToSelect() const { return m_choice; }

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override;

private:
    void buildControls();
    void buildLayout();
    void connectControls();
    void showItems();

    void addClicked();
    void deleteClicked();
    void copyClicked();
    void pasteClicked();
    void insertText(const std::string &text);
    void closeClicked();

    Document &m_doc;
    Platform &m_platform;
    ListClipboard &m_clipboard;
    Clock m_clock;
    ListEditor m_editor;
    std::optional<std::string> m_choice;
    bool m_closed = false;
    bool m_updating = false;

    QListWidget *m_items = nullptr;
    QLabel *m_itemsLabel = nullptr;
    QLineEdit *m_itemText = nullptr;
    QLabel *m_itemTextLabel = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_delete = nullptr;
    QPushButton *m_copy = nullptr;
    QPushButton *m_paste = nullptr;
    QPushButton *m_date = nullptr;
    QPushButton *m_time = nullptr;
    QPushButton *m_dateTime = nullptr;
    QPushButton *m_close = nullptr;
    QLabel *m_blankHint = nullptr;
    QLabel *m_insertLabel = nullptr;
};

/// What the record view learns from the list editor of a field.
struct ListEditResult
{
    bool opened = false; ///< false: the query record is shown; the call only beeped
    /// A List field's choice to select in its drop-down, picked as a click on it would be
    /// (pickListChoice, then recalculation); a Data List value is already stored.
    std::optional<std::string> choice;
};

/// The "&Add" button beside a List or Data List field box: opens the list editor modally for
/// field i of record r and writes the edited list back when it closes. On the query record
/// (r == 0) it only beeps. Afterwards the caller shows record r again and gives the focus to
/// the field's drop-down.
ListEditResult editList(QWidget *parent, Platform &platform, Document &doc, int i, int r,
                        ListClipboard &clipboard);

} // namespace dorvane
