#pragma once

#include "fields/NumericSettings.h"

#include <QDialog>

#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace dorvane {

/// The digits dialog: how many decimals or leading zeros a number shows, or the value an
/// Incremental field starts at. It shows the core's DigitsChoice and records the choice in it;
/// the caller applies the result when the dialog was accepted.
class DigitsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit DigitsDialog(DigitsChoice model, QWidget *parent = nullptr);

    /// The dialog's state with the user's choice.
    const DigitsChoice &result() const { return m_model; }
    /// Option k (0..10) of the digit modes; only option 0 exists in start mode.
    QRadioButton *option(int k) const;

    /// Runs the dialog for field i in a mode and applies its result when "&Okay" closes it.
    static bool runForField(QWidget *parent, Document &doc, int i, DigitsMode mode);

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override;

private:
    DigitsChoice m_model;
    QLabel *m_question = nullptr;
    std::vector<QRadioButton *> m_options;
    QLineEdit *m_increment = nullptr;
    QPushButton *m_okay = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace dorvane
