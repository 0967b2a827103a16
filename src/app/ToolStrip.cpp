/*
 * Lays out a fixed-height strip of controls at twip positions and shows those that belong to the
 * window's mode. The constructor makes the buttons from one table, and setMode only shows or hides
 * them, so controls of different modes can share a place. A click goes through onButtonClicked,
 * which turns the sender into a ToolButton and emits buttonClicked; the strip runs no command
 * itself, and the pressed look comes back through setPressed. Long loops call beginProgress,
 * showProgress and endProgress in that order, and the bar covers the controls at the left end
 * meanwhile.
 */
#include "ToolStrip.h"

#include "RecordScrollerStyle.h"
#include "ToolStripIcons.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QToolButton>

#include <initializer_list>

namespace dorvane {

namespace {

// One row of the button table. Positions are in twips, 1440 to the inch: 375 twips are 25 pixels
// where a pixel is 15 twips.
struct ButtonInfo
{
    ToolButton button;
    const char *objectName;
    int leftTwips;
    int widthTwips;
    const char *toolTip;
    ToolPicture picture;
    const char *caption; ///< text buttons have a caption instead of a picture
};

constexpr int kTopTwips = 150;
constexpr int kSideTwips = 375;

// The rows stand in the order of ToolButton, because makeButton uses the enum value as the index:
// a row out of place would give a button another one's name, tip and picture. Lefts may repeat
// between modes, as Field and AddRecord do at 5700, since no mode shows both.
const std::array<ButtonInfo, kToolButtonCount> kButtons = {{
    {ToolButton::Lock, "ComLock", 4230, 585, "Lock Design", ToolPicture::Lock, nullptr},
    {ToolButton::OpenIt, "ComOpenIt", 4890, kSideTwips, "Open Dorvane", ToolPicture::Open, nullptr},
    {ToolButton::SaveIt, "ComSaveIt", 5250, kSideTwips, "Save Dorvane", ToolPicture::Save, nullptr},
    {ToolButton::Field, "ComField", 5700, kSideTwips, "Add Field", ToolPicture::Field, nullptr},
    {ToolButton::Label, "ComLabel", 6060, kSideTwips, "Add Label", ToolPicture::Label, nullptr},
    {ToolButton::Picture, "ComPicture", 6420, kSideTwips, "Add Picture", ToolPicture::Picture,
     nullptr},
    {ToolButton::Fonts, "ComFonts", 6870, 435, "Fonts", ToolPicture::Fonts, nullptr},
    {ToolButton::Bold, "ComBold", 7380, kSideTwips, "Bold", ToolPicture::Bold, nullptr},
    {ToolButton::Italic, "ComItalic", 7740, kSideTwips, "Italic", ToolPicture::Italic, nullptr},
    {ToolButton::Under, "ComUnder", 8100, kSideTwips, "UnderLine", ToolPicture::Underline, nullptr},
    {ToolButton::Center, "ComCenter", 8550, kSideTwips, "Center", ToolPicture::Center, nullptr},
    {ToolButton::Grid, "ComGrid", 8910, 405, "Snap To Grid", ToolPicture::Grid, nullptr},
    {ToolButton::AddRecord, "ComAddRecord", 5700, kSideTwips, "Add Record", ToolPicture::AddRecord,
     nullptr},
    {ToolButton::Query, "ComQuery", 6150, kSideTwips, "Edit or Apply the Query", ToolPicture::Query,
     nullptr},
    {ToolButton::QueryHist, "ComQueryHist", 6510, kSideTwips, "Query History",
     ToolPicture::QueryHistory, nullptr},
    {ToolButton::QueryClear, "ComQueryClear", 6870, kSideTwips, "Clear Current Query",
     ToolPicture::QueryClear, nullptr},
    {ToolButton::Search, "ComSearch", 7230, kSideTwips, "Search", ToolPicture::Search, nullptr},
    {ToolButton::Sort, "ComSort", 7590, kSideTwips, "Sort Records", ToolPicture::Sort, nullptr},
    {ToolButton::QueryCancel, "ComQueryCancel", 4860, 1305, "Exit Query Record", ToolPicture::Query,
     "Exit Query"},
    {ToolButton::QueryConditions, "ComQueryConditions", 7230, 1215, "Edit Query Field Conditions",
     ToolPicture::Query, "Conditions"},
}};

constexpr std::initializer_list<ToolButton> kDesignButtons = {
    ToolButton::Lock,   ToolButton::OpenIt,  ToolButton::SaveIt, ToolButton::Field,
    ToolButton::Label,  ToolButton::Picture, ToolButton::Fonts,  ToolButton::Bold,
    ToolButton::Italic, ToolButton::Under,   ToolButton::Center, ToolButton::Grid};

constexpr std::initializer_list<ToolButton> kDataButtons = {
    ToolButton::Lock,       ToolButton::OpenIt, ToolButton::SaveIt,
    ToolButton::AddRecord,  ToolButton::Query,  ToolButton::QueryHist,
    ToolButton::QueryClear, ToolButton::Search, ToolButton::Sort};

constexpr std::initializer_list<ToolButton> kQueryButtons = {
    ToolButton::Query, ToolButton::QueryHist, ToolButton::QueryClear, ToolButton::QueryCancel,
    ToolButton::QueryConditions};

bool contains(std::initializer_list<ToolButton> buttons, ToolButton button)
{
    for (ToolButton b : buttons) {
        if (b == button)
            return true;
    }
    return false;
}

} // namespace

ToolStrip::ToolStrip(const ScreenUnits &units, QWidget *parent)
    : QFrame(parent)
    , m_units(units)
{
    setObjectName(QStringLiteral("Frame3D1"));
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Raised);
    // The margins and the button height less 30 twips: 150 * 2 + 375 - 30 = 645, or 43 pixels at
    // 15 twips each.
    setFixedHeight(m_units.twipsToPixels(kTopTwips * 2 + kSideTwips - 30));

    m_lineText = new QLineEdit(this);
    m_lineText->setObjectName(QStringLiteral("LineText"));
    m_lineText->setGeometry(m_units.twipsToPixels(120), m_units.twipsToPixels(kTopTwips),
                            m_units.twipsToPixels(4035), m_units.twipsToPixels(360));
    m_lineText->setToolTip(tr("Text of the selected prompt or label"));
    m_lineText->setAccessibleName(tr("Text of the selected prompt or label"));

    m_recordScroller = new QScrollBar(Qt::Horizontal, this);
    m_recordScroller->setObjectName(QStringLiteral("ScrollRecord"));
    m_recordScroller->setAccessibleName(tr("Record"));
    m_recordScroller->setGeometry(m_units.twipsToPixels(120), m_units.twipsToPixels(kTopTwips),
                                  m_units.twipsToPixels(2600), m_units.twipsToPixels(360));
    m_recordScroller->setRange(1, 1);
    m_recordScroller->setSingleStep(1);
    m_recordScroller->setPageStep(15);
    auto *scrollerStyle = new RecordScrollerStyle();
    // setStyle does not take ownership of a style, so the strip becomes its parent and deletes it.
    scrollerStyle->setParent(this);
    m_recordScroller->setStyle(scrollerStyle);

    m_recordCounter = new QLabel(this);
    m_recordCounter->setObjectName(QStringLiteral("LabelRecordNum"));
    m_recordCounter->setAccessibleName(tr("Record number"));
    m_recordCounter->setAlignment(Qt::AlignCenter);
    m_recordCounter->setFrameShape(QFrame::StyledPanel);
    m_recordCounter->setFrameShadow(QFrame::Sunken);
    m_recordCounter->setGeometry(m_units.twipsToPixels(2800), m_units.twipsToPixels(kTopTwips),
                                 m_units.twipsToPixels(1350), m_units.twipsToPixels(360));
    // The widest count the counter shows fits whole: a smaller font where the box is too narrow.
    QFont counterFont = m_recordCounter->font();
    // Read after the frame and the geometry are set, since both decide the contents rectangle. A
    // font sized in pixels reports -1 points, so the loop leaves it as it is.
    const int room = m_recordCounter->contentsRect().width() - 2;
    while (counterFont.pointSizeF() > 6 &&
           QFontMetrics(counterFont).horizontalAdvance(QStringLiteral("32767 of 32767")) > room)
        counterFont.setPointSizeF(counterFont.pointSizeF() - 0.5);
    m_recordCounter->setFont(counterFont);

    for (const ButtonInfo &info : kButtons)
        makeButton(info.button, info.leftTwips, info.widthTwips);

    m_progressHolder = new QFrame(this);
    m_progressHolder->setObjectName(QStringLiteral("PicProgHolder"));
    m_progressHolder->setFrameShape(QFrame::Box);
    m_progressHolder->setGeometry(m_units.twipsToPixels(120), m_units.twipsToPixels(kTopTwips),
                                  m_units.twipsToPixels(4035), m_units.twipsToPixels(360));
    m_progressHolder->setAutoFillBackground(true);
    m_progress = new QFrame(m_progressHolder);
    m_progress->setObjectName(QStringLiteral("PicProgress"));
    m_progress->setStyleSheet(QStringLiteral("background-color: #2f6fc0;"));
    m_progress->setGeometry(0, 0, 0, m_progressHolder->height());
    m_progressHolder->hide();

    // Must come after the buttons and the left-end controls are made, since setMode uses their
    // pointers without a check.
    setMode(WindowMode::Design);
}

// Files the button in m_buttons under its enum value, where setMode and the click handler find it.
// Place and width come from the caller, the rest from the table row.
QToolButton *ToolStrip::makeButton(ToolButton which, int leftTwips, int widthTwips)
{
    const ButtonInfo &info = kButtons[std::size_t(which)];
    auto *button = new QToolButton(this);
    button->setObjectName(QString::fromLatin1(info.objectName));
    button->setGeometry(m_units.twipsToPixels(leftTwips), m_units.twipsToPixels(kTopTwips),
                        m_units.twipsToPixels(widthTwips), m_units.twipsToPixels(kSideTwips));
    button->setToolTip(tr(info.toolTip));
    // A picture alone says nothing to a screen reader: the button is named for its command.
    button->setAccessibleName(tr(info.toolTip));
    button->setFocusPolicy(Qt::NoFocus);
    if (info.caption) {
        button->setText(tr(info.caption));
    } else {
        button->setIcon(toolStripIcon(info.picture));
        // Taken from the common side and not from the button's own width, so pictures on wider
        // buttons such as Lock have the same size: 25 - 6 = 19 pixels at 15 twips each.
        const int side = m_units.twipsToPixels(kSideTwips) - 6;
        button->setIconSize(QSize(side, side));
    }
    if (which == ToolButton::Bold || which == ToolButton::Italic || which == ToolButton::Under ||
        which == ToolButton::Grid)
        button->setCheckable(true);
    connect(button, &QToolButton::clicked, this, &ToolStrip::onButtonClicked);
    m_buttons[std::size_t(which)] = button;
    return button;
}

// sender() is valid only while a signal is calling the slot, so this must stay connected to
// clicked and not be called directly.
void ToolStrip::onButtonClicked()
{
    auto *clicked = qobject_cast<QToolButton *>(sender());
    for (std::size_t i = 0; i < kToolButtonCount; ++i) {
        if (m_buttons[i] != clicked)
            continue;
        // The pressed look follows the state, not the click: the command sets it.
        if (clicked->isCheckable())
            clicked->setChecked(!clicked->isChecked());
        // By now Qt's own toggle is undone: a click on an unpressed Bold checked it, the lines
        // above unchecked it, and it stays so unless a listener calls setPressed.
        emit buttonClicked(ToolButton(i));
    }
}

// Changes visibility only; enabled and pressed states carry over between modes. In query mode the
// counter is the one left-end control shown, as both the text box and the scroller are hidden.
void ToolStrip::setMode(WindowMode mode)
{
    const auto &shown = mode == WindowMode::Design ? kDesignButtons
                        : mode == WindowMode::Data ? kDataButtons
                                                   : kQueryButtons;
    for (std::size_t i = 0; i < kToolButtonCount; ++i)
        m_buttons[i]->setVisible(contains(shown, ToolButton(i)));
    m_lineText->setVisible(mode == WindowMode::Design);
    m_recordScroller->setVisible(mode == WindowMode::Data);
    m_recordCounter->setVisible(mode != WindowMode::Design);
}

// Works for the four checkable buttons; Qt ignores setChecked on the others. It emits no clicked
// signal, so setting the look does not send buttonClicked again.
void ToolStrip::setPressed(ToolButton button, bool pressed)
{
    m_buttons[std::size_t(button)]->setChecked(pressed);
}

bool ToolStrip::isPressed(ToolButton button) const
{
    return m_buttons[std::size_t(button)]->isChecked();
}

// Hidden buttons are switched too, so a mode change during a lock-out brings up no enabled button.
void ToolStrip::setButtonsEnabled(bool enabled)
{
    for (QToolButton *button : m_buttons)
        button->setEnabled(enabled);
}

void ToolStrip::beginProgress()
{
    // Emptied before it is shown, or the width left from the last operation would appear first.
    m_progress->resize(0, m_progressHolder->height());
    m_progressHolder->show();
    m_progressHolder->raise();
}

// The 64-bit product keeps large counts from overflowing, and the division rounds down: in a
// holder 269 pixels wide, item 50 of 200 gives 13450 / 200 = 67. A count of zero or less leaves
// the bar as it is and avoids dividing by zero.
void ToolStrip::showProgress(int item, int count)
{
    if (count <= 0)
        return;
    // Called for every few records: the bar is touched only when it grows by a pixel.
    const int width = int(qint64(m_progressHolder->width()) * item / count);
    if (width != m_progress->width() || m_progress->height() != m_progressHolder->height())
        m_progress->resize(width, m_progressHolder->height());
}

void ToolStrip::endProgress()
{
    m_progressHolder->hide();
}

// False also while the strip's window is hidden, since isVisible takes in the parents.
bool ToolStrip::progressVisible() const
{
    return m_progressHolder->isVisible();
}

} // namespace dorvane
