#pragma once

#include "document/Document.h"
#include "exchange/AsciiExport.h"
#include "exchange/ExportFieldPicker.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace dorvane {

/// The export field picker: the label template with a list of field references in label
/// style, or the fields of the comma-delimited style and their order. It shows what the
/// picker model says and forwards every click to it.
class ExportDialog : public QDialog
{
    Q_OBJECT

public:
    ExportDialog(const Document &doc, ExportStyle style, const ExportSettings &settings,
                 QWidget *parent = nullptr);

    /// The export settings with this style's value taken from the picker ("&Okay").
    ExportSettings settings() const { return m_picker.okay(m_settings); }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLabelStyle();
    void buildCommaDelimited();
    void showLists();
    void referenceChosen(int entry);
    void templateEdited();
    void sourceClicked();
    void destinationClicked();
    void addClicked();
    void addAllClicked();
    void removeClicked();
    void clearClicked();

    ExportSettings m_settings;
    ExportFieldPicker m_picker;
    bool m_updating = false;

    QComboBox *m_references = nullptr;
    QPlainTextEdit *m_design = nullptr;
    QListWidget *m_source = nullptr;
    QListWidget *m_destination = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_remove = nullptr;
    QPushButton *m_addAll = nullptr;
    QPushButton *m_clear = nullptr;
};

} // namespace dorvane
