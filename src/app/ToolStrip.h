#pragma once

#include "ScreenUnits.h"
#include "menus/MenuCommand.h"

#include <QFrame>

#include <array>

class QLabel;
class QLineEdit;
class QScrollBar;
class QToolButton;

namespace dorvane {

/// The buttons of the tool strip.
enum class ToolButton {
    Lock,
    OpenIt,
    SaveIt,
    Field,
    Label,
    Picture,
    Fonts,
    Bold,
    Italic,
    Under,
    Center,
    Grid,
    AddRecord,
    Query,
    QueryHist,
    QueryClear,
    Search,
    Sort,
    QueryCancel,
    QueryConditions,
};

inline constexpr std::size_t kToolButtonCount = std::size_t(ToolButton::QueryConditions) + 1;

/// The tool strip `Frame3D1` across the top of the window: the prompt text box `LineText` or
/// the record scroller and counter at its left end, the picture buttons of the current mode,
/// and the progress bar of long operations.
class ToolStrip : public QFrame
{
    Q_OBJECT

public:
    ToolStrip(const ScreenUnits &units, QWidget *parent = nullptr);

    /// Shows the controls of a mode.
    void setMode(WindowMode mode);
    /// The pressed look of Bold, Italic, UnderLine and Grid.
    void setPressed(ToolButton button, bool pressed);
    bool isPressed(ToolButton button) const;
    /// Enables or disables every button (the command lock-out).
    void setButtonsEnabled(bool enabled);

    QToolButton *button(ToolButton button) const { return m_buttons[std::size_t(button)]; }
    QLineEdit *lineText() const { return m_lineText; }
    QScrollBar *recordScroller() const { return m_recordScroller; }
    QLabel *recordCounter() const { return m_recordCounter; }

    /// Progress of a loop over records: shown before the loop, item i of n, hidden after.
    void beginProgress();
    void showProgress(int item, int count);
    void endProgress();
    bool progressVisible() const;

signals:
    void buttonClicked(ToolButton button);

private:
    void onButtonClicked();
    QToolButton *makeButton(ToolButton which, int leftTwips, int widthTwips);

    ScreenUnits m_units;
    std::array<QToolButton *, kToolButtonCount> m_buttons{};
    QLineEdit *m_lineText = nullptr;
    QScrollBar *m_recordScroller = nullptr;
    QLabel *m_recordCounter = nullptr;
    QFrame *m_progressHolder = nullptr;
    QFrame *m_progress = nullptr;
};

} // namespace dorvane
