/*
 * Runs the three picture commands on the current record. Each one first asks shownPictureField()
 * for the field to work on and does nothing when it gets 0. Choosing a file writes to the document
 * and then refreshes the record view; copying takes the image from the record view, while viewing
 * loads the picture again from the stored value.
 */
#include "PictureCommands.h"

#include "DocumentSession.h"
#include "MainWindow.h"
#include "PictureLoader.h"
#include "PictureViewer.h"
#include "RecordView.h"

#include "common/Charset.h"
#include "editing/RecordEditing.h"
#include "files/FileSystem.h"

#include <QLabel>
#include <QPixmap>

namespace dorvane {

PictureCommands::PictureCommands(MainWindow &window, Platform &platform, FileChooser &chooser)
    : QObject(&window)
    , m_window(window)
    , m_platform(platform)
    , m_chooser(chooser)
{
}

std::span<const Command> PictureCommands::commands() const
{
    static constexpr Command kRun[] = {Command::EditPicture, Command::EditCopyPicture,
                                       Command::ViewPicture};
    return kRun;
}

// True means that the command belongs here, not that it did something: without a picture field it
// is still taken.
bool PictureCommands::run(Command command)
{
    switch (command) {
    case Command::EditPicture: changePicture(); return true;
    case Command::EditCopyPicture: copyPicture(); return true;
    case Command::ViewPicture: viewPicture(); return true;
    default: return false;
    }
}

int PictureCommands::shownPictureField() const
{
    const Document &doc = m_window.document();
    if (m_window.mode() != WindowMode::Data || doc.currentRecord < 1)
        return 0;
    // Fields count from 1, which leaves 0 free for "none"; with several picture fields the first
    // one wins.
    for (int i = 1; i <= fieldCount(doc); ++i)
        if (field(doc, i).type == FieldType::Picture)
            return i;
    return 0;
}

void PictureCommands::changePicture()
{
    const int i = shownPictureField();
    if (i == 0)
        return;
    Document &doc = m_window.document();
    const FileDialogResult result = m_chooser.choose(
        fileDialogRequest(FileDialogMode::FieldPicture, doc, m_window.session().programFolder()));
    if (result.chosenPath.empty())
        return;

    std::string chosen = result.chosenPath;
    // The extension is added as it stands, with no separator put in, when the name has a different
    // one or none.
    if (!sameExtension(extensionOf(chosen), result.extension))
        chosen += toUpperCp1252(result.extension);
    const int r = doc.currentRecord;
    // The old value goes in with the new name because one field value can hold more than the
    // picture: viewPicture() splits it and takes the picture part.
    setValue(doc, r, i, combinePictureValue(value(doc, r, i), chosen));
    doc.changed = true;
    // A sound leaves the picture as it is shown.
    if (isPictureFileName(chosen))
        m_window.recordView().showFieldPicture(i, true);
}

void PictureCommands::copyPicture()
{
    if (shownPictureField() == 0)
        return;
    // The clipboard is emptied, and the picture put on it as it is shown; a metafile as its
    // drawn image.
    m_platform.setClipboardImage(m_window.recordView().picture()->shownImage());
}

void PictureCommands::viewPicture()
{
    const int i = shownPictureField();
    if (i == 0)
        return;
    const Document &doc = m_window.document();
    m_platform.setBusy(true);
    const Picture picture =
        loadStoredPicture(splitPictureValue(value(doc, doc.currentRecord, i)).picture,
                          m_window.session().programFolder());
    PictureViewer viewer(picture, m_platform, &m_window);
    viewer.exec();
    m_platform.setBusy(false);
}

} // namespace dorvane
