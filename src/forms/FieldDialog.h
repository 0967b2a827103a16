#pragma once

#include "Platform.h"

#include "document/Document.h"
#include "fields/FieldDefinition.h"
#include "fields/FormulaLanguage.h"

#include <QDialog>

#include <array>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace dorvane {

/// The field description dialog: name, type, tab order and, for a Formula field, the formula
/// editor of one field. The dialog shows the core's FieldDescription and hands every click and
/// keystroke to it; "&Okay" stores through okayFieldDescription, asking its questions through
/// the platform, and closes only when the definition was stored.
class FieldDialog : public QDialog
{
    Q_OBJECT

public:
    FieldDialog(Document &doc, int field, Platform &platform, QWidget *parent = nullptr);

    /// The working state the dialog shows.
    const FieldDescription &description() const { return m_model; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void buildLayout();
    void connectControls();
    QPushButton *addTokenButton(const char *name, const QString &caption, FormulaButton button);

    void showModel();
    void showFormula();
    void typeClicked(FieldType type);
    void spin(int direction);
    void insertToken(std::string_view text);
    void fieldListChosen(int index);
    void clearFormula();
    void okayClicked();
    void showMessages(const std::vector<Message> &messages);

    Document &m_doc;
    Platform &m_platform;
    FieldDescription m_model;
    bool m_updating = false;

    QLineEdit *m_name = nullptr;
    QGroupBox *m_typeGroup = nullptr;
    std::array<QRadioButton *, 8> m_typeOptions{};
    QLineEdit *m_tabOrder = nullptr;
    QWidget *m_spin = nullptr;
    QToolButton *m_spinUp = nullptr;
    QToolButton *m_spinDown = nullptr;
    QGroupBox *m_formulaGroup = nullptr;
    QPlainTextEdit *m_formula = nullptr;
    QComboBox *m_fieldList = nullptr;
    std::vector<QPushButton *> m_tokenButtons;
    QPushButton *m_clear = nullptr;
    QPushButton *m_okay = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace dorvane
