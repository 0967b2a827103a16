/*
 * Turns the play and stop commands, and mouse presses on the record's picture, into sound. Both
 * ways of playing meet in play(), which splits the sound part off the current record's picture
 * value and hands it to the wave player or, as a series of command strings, to the MIDI device.
 * That device is built on the same player, so waves and songs share one output.
 */
#include "SoundCommands.h"

#include "DocumentSession.h"
#include "MainWindow.h"
#include "RecordView.h"

#include "editing/RecordEditing.h"
#include "sound/SoundRules.h"

#include <QEvent>
#include <QFrame>
#include <QMouseEvent>

namespace dorvane {

SoundCommands::SoundCommands(MainWindow &window, Platform &platform)
    : QObject(&window)
    , m_window(window)
    , m_platform(platform)
    , m_player(platform.audioOutput(), generalMidiLoader())
    , m_midi(m_player)
{
    // The filter sees presses on the picture before the picture's own widget does.
    m_window.recordView().pictureHolder()->installEventFilter(this);
}

SoundCommands::~SoundCommands() = default;

std::span<const Command> SoundCommands::commands() const
{
    static constexpr Command kRun[] = {Command::ViewPlay, Command::ViewStop};
    return kRun;
}

bool SoundCommands::run(Command command)
{
    switch (command) {
    case Command::ViewPlay: play(); return true;
    case Command::ViewStop: stopMidi(); return true;
    default: return false;
    }
}

bool SoundCommands::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        const auto button = static_cast<QMouseEvent *>(event)->button();
        if (button == Qt::LeftButton)
            play();
        else if (button == Qt::RightButton)
            stopPlayingSong();
    }
    // The press is not consumed: the base filter returns false, so the picture still receives it.
    return QObject::eventFilter(watched, event);
}

void SoundCommands::play()
{
    const Document &doc = m_window.document();
    // Record numbers run from 1 to recordCount, so record 0 or an empty document plays nothing.
    if (m_window.mode() != WindowMode::Data || doc.currentRecord < 1 ||
        doc.currentRecord > recordCount(doc))
        return;
    const int i = fieldOfSlot(doc, EditorPool::Picture, 1);
    if (i < 1)
        return;
    // Set only after the early returns, so that none of them leaves the busy state on.
    m_platform.setBusy(true);
    const std::string sound = splitPictureValue(value(doc, doc.currentRecord, i)).sound;
    const SoundKind kind = soundKind(sound);
    if (kind != SoundKind::None) {
        const std::string file = soundFileToPlay(sound, m_window.session().programFolder());
        // A wave goes to the player as one file; any other kind is sent as its command strings in
        // order, with their answers ignored.
        if (kind == SoundKind::Wave)
            m_player.playWave(file);
        else
            for (const std::string &command : midiPlayCommands(file))
                midiCommand(command);
    }
    m_platform.setBusy(false);
}

void SoundCommands::stopPlayingSong()
{
    m_platform.setBusy(true);
    // The device is asked for its status first, so a press while no song plays sends no close
    // command.
    if (midiPlaying())
        midiCommand(kMidiCloseAll);
    m_platform.setBusy(false);
}

void SoundCommands::stopMidi()
{
    m_platform.setBusy(true);
    midiCommand(kMidiCloseAll);
    m_platform.setBusy(false);
}

bool SoundCommands::midiPlaying()
{
    return statusSaysPlaying(midiCommand(kMidiStatus));
}

std::string SoundCommands::midiCommand(std::string_view command)
{
    MidiReply reply = m_midi.send(command);
    // The answer is at most 255 characters, as the device's return buffer holds.
    if (reply.text.size() > 255)
        reply.text.resize(255);
    return reply.text;
}

} // namespace dorvane
