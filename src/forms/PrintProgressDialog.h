#pragma once

#include <QDialog>

#include <functional>
#include <string>

class QLabel;
class QPushButton;

namespace dorvane {

/// The printing dialog: shown while records print, it runs the print job once it is on the
/// screen, shows its progress, offers "&Cancel" and closes itself when the job ends.
class PrintProgressDialog : public QDialog
{
    Q_OBJECT

public:
    /// The print job; it reports progress and asks about cancelling through the dialog.
    using Job = std::function<void(PrintProgressDialog &dialog)>;

    explicit PrintProgressDialog(Job job, QWidget *parent = nullptr);

    /// The progress text under the title.
    void setProgressText(const std::string &text);
    /// Lets pending input through; true once "&Cancel" was pressed.
    bool pollCancel();
    bool cancelRequested() const { return m_cancelRequested; }

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override;

private:
    void runJob();

    Job m_job;
    bool m_cancelRequested = false;
    bool m_started = false;
    QLabel *m_progress = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace dorvane
