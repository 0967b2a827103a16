#pragma once

#include "CommandPart.h"
#include "Platform.h"
#include "SoundPlayer.h"
#include "menus/MenuCommand.h"
#include "sound/MidiDevice.h"

#include <QObject>

#include <string>
#include <string_view>

namespace dorvane {

class MainWindow;

/// The sound of the Pic/Sound field in data mode: a left press on its picture (or "&Play Sound
/// or Midi") plays the record's sound, a right press stops a song that plays, and "Stop
/// Playing &Midi" closes the MIDI device. Waves and songs play through the platform's one
/// sound output; nothing about sound is ever reported.
class SoundCommands : public QObject, public CommandPart
{
    Q_OBJECT

public:
    SoundCommands(MainWindow &window, Platform &platform);
    ~SoundCommands() override;

    std::span<const Command> commands() const override;
    bool run(Command command) override;

    /// Plays the sound part of the current record's Pic/Sound value; nothing while the query
    /// record is shown.
    void play();
    /// Closes the MIDI device when its song plays (a right press on the picture).
    void stopPlayingSong();
    /// Closes the MIDI device whatever it does ("Stop Playing &Midi").
    void stopMidi();
    /// True when the MIDI device says that its song plays.
    bool midiPlaying();

    /// Sends one command string to the MIDI device and returns its answer; its errors are not
    /// shown.
    std::string midiCommand(std::string_view command);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    MainWindow &m_window;
    Platform &m_platform;
    SoundPlayer m_player;
    MidiDevice m_midi;
};

} // namespace dorvane
