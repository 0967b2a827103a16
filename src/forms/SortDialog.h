#pragma once

#include "document/Document.h"
#include "query/Sort.h"

#include <QDialog>

#include <array>
#include <string>
#include <vector>

class QComboBox;
class QRadioButton;

namespace dorvane {

/// The sort dialog: three key fields, the direction and the method. It shows the stored keys,
/// lets the core rules decide what each choice does, and hands the settings back on "&Okay".
class SortDialog : public QDialog
{
    Q_OBJECT

public:
    SortDialog(const Document &doc, const SortSettings &stored, QWidget *parent = nullptr);

    /// Starts over as a dialog just made for doc and stored shows itself, so that one dialog
    /// can serve every sort: the key lists offer doc's fields, the stored keys are chosen,
    /// direction and method are set as at opening and the first control takes the focus.
    void reopen(const Document &doc, const SortSettings &stored);

    /// Lets the closed dialog's window go as a deleted dialog's goes, so that it is no longer the
    /// active window where no window manager hands the keys back to the main window; the
    /// controls stay for the next opening.
    void releaseWindow();

    /// The settings as the dialog shows them; the caller sorts with them after "&Okay".
    SortSettings settings() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildControls();
    void showKeyEntries(const Document &doc);
    void ascendingClicked();
    void descendingClicked();
    void fastClicked();
    void slowClicked();
    void showChoices();

    SortSettings m_settings;
    std::array<QComboBox *, 3> m_keys{};
    std::vector<std::string> m_keyEntries;
    QRadioButton *m_ascending = nullptr;
    QRadioButton *m_descending = nullptr;
    QRadioButton *m_fast = nullptr;
    QRadioButton *m_slow = nullptr;
};

} // namespace dorvane
