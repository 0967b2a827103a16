#pragma once

#include "Platform.h"

#include "layout/FontsAndColours.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace dorvane {

/// The fonts dialog "Dorvane Fonts": typeface, size and style of the current prompt together
/// with its field box, or of the current label. It is made once for the run and only hidden
/// between openings, so its name list, the measured sizes and the pending font are kept. The
/// rules live in FontsDialogModel; the controls show it and pass the user's choices on.
class FontsDialog : public QDialog
{
    Q_OBJECT

public:
    /// The dialog over the platform's screen fonts; the platform also says which sizes a font
    /// really takes.
    explicit FontsDialog(Platform &platform, QWidget *parent = nullptr);

    const FontsDialogModel &model() const { return m_model; }

    /// Take object font: the lists, the boxes and the pending font follow the current object.
    void takeObjectFont(const Document &doc, const DesignSelection &selection);
    /// Gets the dialog ready for the current object, as opening it does.
    void prepare(const Document &doc, const DesignSelection &selection);
    /// Gives the current object the pending font, as "&Okay" does; sets the changed flag.
    std::optional<ObjectKind> apply(Document &doc, const DesignSelection &selection) const;
    /// Opens the dialog modally for the current object; true when "&Okay" changed the
    /// document. The caller shows the busy pointer first; the dialog removes it once shown.
    bool runFor(Document &doc, const DesignSelection &selection);

    QComboBox *nameList() const { return m_names; }
    QComboBox *sizeList() const { return m_sizes; }
    QCheckBox *styleBox(TextAttribute attribute) const;
    QLabel *sample() const { return m_sample; }

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void buildControls();
    void lightFrame(QWidget *around);
    void showModel();
    void showSizes();
    void drawSample();
    void onNameChosen(int entry);
    void onSizeChosen(int entry);
    void onStyleClicked(TextAttribute attribute, bool ticked);

    Platform &m_platform;
    FontsDialogModel m_model;
    QGroupBox *m_frame = nullptr;
    QComboBox *m_names = nullptr;
    QComboBox *m_sizes = nullptr;
    QCheckBox *m_bold = nullptr;
    QCheckBox *m_italic = nullptr;
    QCheckBox *m_under = nullptr;
    QLabel *m_sample = nullptr;
    QPushButton *m_okay = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace dorvane
