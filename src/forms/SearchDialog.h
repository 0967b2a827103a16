#pragma once

#include "document/Document.h"
#include "query/SearchReplace.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace dorvane {

/// The search dialog: collects the strings and options of a search or a replace, then, cut to
/// its lower half, asks "Continue Searching?" (modeless, while the search waits) or "Replace
/// This Occurance?" (modal) at every occurrence.
class SearchDialog : public QDialog
{
    Q_OBJECT

public:
    SearchDialog(const Document &doc, int currentField, SearchDialogMode mode,
                 const SearchSettings &settings, QWidget *parent = nullptr);

    SearchDialogMode mode() const { return m_mode; }
    /// Switches to another mode (the questions of a running scan).
    void setMode(SearchDialogMode mode);

    /// The settings as "&Search" stored them.
    const SearchSettings &settings() const { return m_settings; }
    /// Set by "&Search" in a set-up mode when the scan may start.
    bool goOn() const { return m_goOn; }

    /// "Continue Searching?": shows the dialog without blocking the window and waits, taking
    /// user input, until "&Search" (continue) or "&Cancel" (stop) is pressed.
    SearchAnswer waitForAnswer();
    /// "Replace This Occurance?": asks modally.
    ReplaceAnswer askReplace();

    /// Where the dialog stands; the caller keeps it for the next dialog of the run.
    void placeAt(const std::optional<QPoint> &position) { m_position = position; }
    std::optional<QPoint> position() const { return m_position; }

public slots:
    void reject() override;

signals:
    /// The user answered "Continue Searching?".
    void answered(SearchAnswer answer);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls(const Document &doc, int currentField);
    void searchClicked();
    void replaceClicked();
    void skipClicked();

    SearchDialogMode m_mode;
    SearchSettings m_settings;
    bool m_goOn = false;
    std::optional<ReplaceAnswer> m_replaceAnswer;
    std::optional<QPoint> m_position;

    QLabel *m_searchLabel = nullptr;
    QLineEdit *m_search = nullptr;
    QLabel *m_replaceLabel = nullptr;
    QLineEdit *m_replacement = nullptr;
    QGroupBox *m_checks = nullptr;
    QGroupBox *m_through = nullptr;
    QCheckBox *m_wholeWord = nullptr;
    QCheckBox *m_matchCase = nullptr;
    QCheckBox *m_replaceAll = nullptr;
    QRadioButton *m_allFields = nullptr;
    QRadioButton *m_currentField = nullptr;
    QLabel *m_question = nullptr;
    QPushButton *m_searchButton = nullptr;
    QPushButton *m_replaceButton = nullptr;
    QPushButton *m_skipButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
};

} // namespace dorvane
