/*
 * Carries out the object commands of the Design menu. run() picks the handler, which checks for
 * design mode and hands the change to a layout function whose result is a new index or a refusal.
 * After a success the current object is updated first and afterChange() comes last, so that what
 * follows the change sees the new selection. The grid command stands apart: it works in any mode
 * and touches the preferences, not the document.
 */
#include "Designer.h"

#include "CommandTable.h"
#include "DesignerObjects.h"
#include "MainWindow.h"
#include "PageView.h"
#include "ToolStrip.h"
#include "pictures/PictureRules.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>

namespace dorvane {

void Designer::toggleGridPoints()
{
    m_gridShown = !m_gridShown;
    m_window.commands().action(Command::DesignShowGrid)->setChecked(m_gridShown);
    m_window.pageView().setGridPoints(m_gridShown, doc().gridSize);
    // Remembered for the next run with the preferences, not in the document.
    Configuration configuration = storedConfiguration();
    // Only this field is replaced, so the other preferences are written back as
    // storedConfiguration() gave them.
    configuration.showGrid = m_gridShown;
    saveConfiguration(m_programFolder, configuration);
}

std::span<const Command> Designer::commands() const
{
    // Static because the returned span only points at the array; a local one would be gone on
    // return. It lists the same commands as the cases of run(), and the two must stay in step.
    static constexpr Command kRun[] = {Command::DesignAddLabel, Command::DesignAddPicture,
                                       Command::DesignDraw,     Command::DesignDeleteObject,
                                       Command::DesignCenter,   Command::DesignToFront,
                                       Command::DesignToBack,   Command::DesignShowGrid};
    return kRun;
}

bool Designer::run(Command command)
{
    switch (command) {
    case Command::DesignAddLabel: addLabel(); return true;
    case Command::DesignAddPicture: addPicture(); return true;
    case Command::DesignDraw: drawBox(); return true;
    case Command::DesignDeleteObject: deleteObject(); return true;
    case Command::DesignCenter: center(); return true;
    case Command::DesignToFront: stack(true); return true;
    case Command::DesignToBack: stack(false); return true;
    case Command::DesignShowGrid: toggleGridPoints(); return true;
    // False means the command belongs elsewhere. A handler that beeps and refuses still counts as
    // true.
    default: return false;
    }
}

void Designer::addLabel()
{
    if (!inDesignMode())
        return;
    // The qualified name is needed: inside the class, plain addLabel would find this member. An
    // index of 0 means that nothing was added.
    const int j = dorvane::addLabel(doc(), m_current.label, visibleTopLeft());
    if (j == 0) {
        m_platform.beep();
        return;
    }
    hideHandles();
    m_current.label = j;
    m_current.kind = ObjectKind::Label;
    afterChange();
    m_window.toolStrip().lineText()->selectAll();
}

void Designer::addPicture()
{
    if (!inDesignMode())
        return;
    // Checked before the dialog, so that nobody chooses a file for which there is no room.
    if (doc().pictureCount >= kMaxPictures) {
        m_platform.beep();
        return;
    }
    const FileDialogResult result = m_chooser.choose(
        fileDialogRequest(FileDialogMode::TemplatePicture, doc(), m_programFolder));
    if (result.chosenPath.empty())
        return;
    hideHandles();
    const std::string file = pictureFileOf(result.chosenPath);
    const QImage image(QString::fromStdString(file));
    // The picture's own size on this screen, whatever the zoom the page is shown at.
    const double dpi = m_platform.screen().logicalDpi;
    // At 96 dpi, an image 192 pixels wide is 2 inches wide. A file that Qt cannot read gives a
    // null image, whose width and height are 0.
    const Size natural{float(pixelsToInches(image.width(), dpi)),
                       float(pixelsToInches(image.height(), dpi))};
    const int m = dorvane::addPicture(doc(), file, natural, visibleTopLeft());
    if (m == 0)
        return;
    m_current.picture = m;
    m_current.kind = ObjectKind::Picture;
    afterChange();
}

void Designer::drawBox()
{
    if (!inDesignMode() || !m_selection) {
        m_platform.beep();
        return;
    }
    // On a refusal the selection is left standing, with its frame and the command lock-out.
    const int k = dorvane::drawBox(doc(), m_selection->frame);
    if (k == 0) {
        m_platform.beep();
        return;
    }
    m_current.box = k;
    m_current.kind = ObjectKind::Box;
    // The selection is taken down here and not by endSelection(), which goes through clickOnPage()
    // and would make the prompt current instead of the new box.
    m_window.pageView().prompt(kSelectionFrame)->hide();
    m_selection.reset();
    m_window.setCommandLockOut(false);
    afterChange();
}

void Designer::deleteObject()
{
    if (!inDesignMode())
        return;
    const ObjectKind kind = currentKind();
    const std::optional<int> current = dorvane::deleteObject(doc(), kind, currentIndex(kind));
    if (!current) {
        m_platform.beep();
        return;
    }
    // The saved kind says which index to replace; after that the selection goes over to the
    // current prompt.
    currentIndex(kind) = *current;
    m_current.kind = ObjectKind::Prompt;
    afterChange();
}

void Designer::center()
{
    if (!inDesignMode())
        return;
    const ObjectKind kind = currentKind();
    const int index = currentIndex(kind);
    // Objects count from 1: with three labels, 1 to 3 pass, while 0 and 4 beep.
    if (index < 1 || index > objectCount(doc(), kind)) {
        m_platform.beep();
        return;
    }
    const float pageWidth = m_window.pageView().toInches(page()->width());
    const float promptWidth = kind == ObjectKind::Prompt ? promptSize(index).width : 0.0f;
    centerObject(doc(), kind, index, pageWidth, promptWidth);
    afterChange();
}

void Designer::stack(bool toFront)
{
    if (!inDesignMode())
        return;
    const ObjectKind kind = currentKind();
    const std::optional<int> moved = toFront ? dorvane::toFront(doc(), kind, currentIndex(kind))
                                             : dorvane::toBack(doc(), kind, currentIndex(kind));
    if (!moved) {
        m_platform.beep();
        return;
    }
    // Restacking can give the object another index; taking it over keeps the same object selected.
    currentIndex(kind) = *moved;
    afterChange();
}

} // namespace dorvane
