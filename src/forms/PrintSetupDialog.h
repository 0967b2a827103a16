#pragma once

#include "output/RecordPrinting.h"

#include <QDialog>

#include <string>

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace dorvane {

/// The print configuration dialog: copies, margins, which records and colour. It works on the
/// print settings of the run: "&Print" stores the choices, "&Cancel" marks the print cancelled.
class PrintSetupDialog : public QDialog
{
    Q_OBJECT

public:
    PrintSetupDialog(PrintSettings &settings, bool queryApplied, QWidget *parent = nullptr);

    /// The dialog's state as the user left it.
    const PrintConfigDialog &model() const { return m_model; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void reject() override;

private:
    void printClicked();
    void rangeChosen(PrintRange range);
    void marginFocused(QLineEdit *box);
    void marginLeft(QLineEdit *box);
    QLineEdit *marginBox(QObject *object) const;

    PrintSettings &m_settings;
    PrintConfigDialog m_model;
    std::string m_remembered; ///< the margin text when its box got the focus

    QLineEdit *m_copies = nullptr;
    QLineEdit *m_topMargin = nullptr;
    QLineEdit *m_leftMargin = nullptr;
    QRadioButton *m_current = nullptr;
    QRadioButton *m_all = nullptr;
    QRadioButton *m_queried = nullptr;
    QCheckBox *m_colour = nullptr;
};

} // namespace dorvane
