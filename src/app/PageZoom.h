#pragma once

#include "CommandPart.h"
#include "ScreenUnits.h"
#include "menus/MenuCommand.h"

#include <QObject>
#include <QPointer>

class QLabel;
class QScrollBar;
class QWidget;

namespace dorvane {

class MainWindow;

/// The zoom of the page ("Zoom &In", "Zoom &Out", "&Actual Size", Ctrl and the mouse wheel over
/// the page): 50 % to 300 % in steps, remembered for the user. It changes the scale of the page
/// units, so that the page, its fonts, pictures and editors are drawn larger or smaller while
/// every position stays in inches; a page wider than its viewport gets a horizontal scroll bar.
class PageZoom : public QObject, public CommandPart
{
    Q_OBJECT

public:
    /// Takes the zoom the user left last time.
    PageZoom(MainWindow &window, const ScreenUnits &pageUnits, QObject *parent = nullptr);

    std::span<const Command> commands() const override;
    bool run(Command command) override;
    /// The zoom in percent.
    int zoom() const { return m_zoom; }
    void setZoom(int percent);

    /// The page's horizontal scroll bar `ScrollEditH`, shown while the page is wider than the
    /// viewport.
    QScrollBar *horizontalBar() const { return m_horizontal; }
    /// The zoom as the status bar shows it, `LabelZoom`.
    QLabel *shownZoom() const { return m_shown; }

signals:
    /// The page is to be laid out and drawn again at the new zoom.
    void zoomChanged(int percent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeHorizontalBar();
    void showZoom();
    /// Scrolls the page sideways so that a widget on it that takes the focus is in view.
    void scrollToShow(const QWidget *widget);

    ScreenUnits m_units;
    // The viewport and the page, held apart from the window: events still arrive while the
    // window is being taken down.
    QPointer<QWidget> m_holder;
    QPointer<QWidget> m_page;
    QScrollBar *m_horizontal = nullptr;
    QLabel *m_shown = nullptr;
    int m_zoom = 100;
};

} // namespace dorvane
