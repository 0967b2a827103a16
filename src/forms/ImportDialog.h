#pragma once

#include "Platform.h"
#include "document/Document.h"
#include "exchange/AsciiImport.h"

#include <QDialog>

#include <optional>
#include <string>

class QLabel;
class QPushButton;

namespace dorvane {

/// The import dialog: names the file and, on "Okay", imports it into the document (which the
/// caller has reset as New does), showing each record as it is read and the final message.
class ImportDialog : public QDialog
{
    Q_OBJECT

public:
    /// filePath is the ".TXT" file in the file system's encoding.
    ImportDialog(Document &doc, std::string filePath, Platform &platform,
                 QWidget *parent = nullptr);

    /// How the import ended; nullopt when the dialog was cancelled.
    const std::optional<ImportStatus> &status() const { return m_status; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void okayClicked();
    void showStep(const std::string &text);

    Document &m_doc;
    std::string m_filePath;
    std::string m_messagePath;
    Platform &m_platform;
    std::optional<ImportStatus> m_status;

    QLabel *m_label = nullptr;
    QPushButton *m_okay = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace dorvane
