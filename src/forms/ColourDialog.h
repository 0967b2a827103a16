#pragma once

#include "Platform.h"

#include <QDialog>

#include <array>

class QGroupBox;
class QLabel;
class QPushButton;

namespace dorvane {

/// The colour dialog: sixteen swatches, one per colour of the palette, and "&Cancel". A click
/// on swatch i closes it with i chosen; what the colour goes to is the caller's colour target.
/// It is made at every opening and centres itself on the screen.
class ColourDialog : public QDialog
{
    Q_OBJECT

public:
    /// The dialog; the caller shows the busy pointer first and the dialog removes it once shown.
    explicit ColourDialog(Platform &platform, QWidget *parent = nullptr);

    /// The swatch clicked, or -1 while none was (Cancel).
    int chosenSwatch() const { return m_chosen; }
    /// Swatch `ImagePalette`(i), i = 0..15.
    QLabel *swatch(int i) const { return m_swatches[std::size_t(i)]; }

    /// Opens the dialog modally; the swatch clicked, or -1 when it was cancelled.
    static int choose(Platform &platform, QWidget *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Platform &m_platform;
    std::array<QLabel *, 16> m_swatches{};
    int m_chosen = -1;
};

} // namespace dorvane
