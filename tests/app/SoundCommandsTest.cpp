/*
 * Presses the picture and picks menu items in a real window, then judges the sound by the samples
 * a recording audio output was given. A test writes a wave or song into the program folder, stores
 * its path in field kPhoto of the current record and redraws the record before it sends any mouse
 * event. The fixture is rebuilt around every test, so the start, stop and message counts begin
 * afresh. Tests that need a song to play skip themselves when no soundfont is installed.
 */
#include "MidiBytes.h"
#include "RecordFixture.h"
#include "TestMessageFilter.h"

#include "FluidSynthesizer.h"
#include "SoundCommands.h"

#include <QFrame>
#include <QMenu>
#include <QMenuBar>

#include <memory>

using namespace dorvane;
using namespace dorvane::testing;

namespace {

constexpr int kPhoto = 2;

// Writes the low byte first: 44100 is 0xAC44, so four bytes come out as 44 AC 00 00. The shift
// must stay below 32, so bytes may be at most 4.
std::string littleEndian(std::uint32_t value, int bytes)
{
    std::string out;
    for (int i = 0; i < bytes; ++i)
        out += char((value >> (8 * i)) & 0xFF);
    return out;
}

/// A 16-bit stereo wave at 44.1 kHz of one level, so that the test can tell what it hears.
std::string constantWave(std::int16_t level, std::uint32_t frames)
{
    // Two channels of two bytes make four bytes a frame, so 4410 frames give 17640 bytes of data.
    // The RIFF size adds 36 for what stands between it and the samples: 4 for WAVE, 24 for the
    // format chunk and 8 for the data chunk's header.
    const std::uint32_t data = frames * 4;
    std::string bytes = "RIFF" + littleEndian(36 + data, 4) + "WAVEfmt " + littleEndian(16, 4) +
                        littleEndian(1, 2) + littleEndian(2, 2) + littleEndian(44100, 4) +
                        littleEndian(44100 * 4, 4) + littleEndian(4, 2) + littleEndian(16, 2) +
                        "data" + littleEndian(data, 4);
    // Each frame needs one sample per channel, hence twice the frames. The cast keeps the bit
    // pattern of a negative level: -900 becomes 0xFC7C and is written as 7C FC.
    for (std::uint32_t i = 0; i < frames * 2; ++i)
        bytes += littleEndian(std::uint16_t(level), 2);
    return bytes;
}

} // namespace

/// Playing and stopping the Pic/Sound field's sound from the window: presses on its picture,
/// a double click, and the two items of the View menu with their enabling.
class SoundCommandsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<RecordFixture> f;

    Document &doc() { return f->doc(); }
    RecordingAudioOutput &audio() { return f->platform.audio; }
    // The window must own a SoundCommands object, as the pointer found is dereferenced unchecked.
    SoundCommands &sound() { return *f->window->findChild<SoundCommands *>(); }
    std::string folder() { return f->programFolder(); }

    // Returns the path even if the write failed. The warning then explains why the checks of the
    // calling test go wrong.
    std::string writeFile(const std::string &name, const std::string &bytes)
    {
        const std::string path = joinPath(folder(), name);
        if (!writeFileAtomically(path, bytes))
            qWarning("could not write %s", path.c_str());
        return path;
    }
    // The value goes straight into the current record, past the form's editors, so the record has
    // to be shown again before a press can act on it.
    void showValue(const std::string &value)
    {
        setValue(doc(), doc().currentRecord, kPhoto, value);
        f->view().showRecord();
    }
    // Mouse events are sent to the native window, so the centre is mapped from the holder to
    // window coordinates.
    QPoint pictureCentre()
    {
        QFrame *holder = f->view().pictureHolder();
        return holder->mapTo(f->window.get(), holder->rect().center());
    }
    // Sending to the window instead of the holder lets Qt choose the widget under the point, as
    // for a real press. The release completes the press, so that a following one starts clean.
    void press(Qt::MouseButton button)
    {
        QTest::mousePress(f->window->windowHandle(), button, {}, pictureCentre());
        QTest::mouseRelease(f->window->windowHandle(), button, {}, pictureCentre());
    }
    /// The last frame the output was given, left channel.
    int lastHeard() { return audio().samples.empty() ? 0 : audio().samples.back(); }

    /// Opens a top-level menu by clicking its title in the menu bar.
    QMenu *openMenu(const char *name)
    {
        auto *menu = f->window->findChild<QMenu *>(name);
        QMenuBar *bar = f->window->menuBar();
        // The title's rectangle is in the menu bar's coordinates and must be mapped before the
        // window can be clicked there.
        const QPoint at =
            bar->mapTo(f->window.get(), bar->actionGeometry(menu->menuAction()).center());
        QTest::mouseClick(f->window->windowHandle(), Qt::LeftButton, {}, at);
        // Waiting runs the event loop until the popup shows. On a timeout the menu is still
        // returned, and the warning names it.
        if (!QTest::qWaitFor([menu] { return menu->isVisible(); }))
            qWarning("the menu %s did not open", name);
        return menu;
    }
    // Reads the state while the menu is open, as the user sees it. The menu is closed again before
    // returning, because an open popup would catch the next click meant for the window.
    bool itemEnabled(const char *menuName, const char *item)
    {
        QMenu *menu = openMenu(menuName);
        const bool enabled = f->window->findChild<QAction *>(item)->isEnabled();
        QTest::keyClick(menu, Qt::Key_Escape);
        if (!QTest::qWaitFor([menu] { return !menu->isVisible(); }))
            qWarning("the menu %s did not close", menuName);
        return enabled;
    }
    void chooseItem(const char *menuName, const char *item)
    {
        QMenu *menu = openMenu(menuName);
        QAction *action = f->window->findChild<QAction *>(item);
        // An open menu is a window of its own, so the click goes to its handle and the item's
        // rectangle needs no mapping.
        QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {},
                          menu->actionGeometry(action).center());
        if (!QTest::qWaitFor([menu] { return !menu->isVisible(); }))
            qWarning("the menu %s did not close", menuName);
    }
    std::string song() { return writeFile("SONG.MID", tempoChangeSong()); }
    bool haveSoundFont() { return findGeneralMidiSoundFont().has_value(); }

private slots:
    void init()
    {
        // QtTest calls init before each test and each data row, so nothing played in one can be
        // heard in the next.
        f = std::make_unique<RecordFixture>(2, photoDocument("Sounds"));
        QCOMPARE(f->window->mode(), WindowMode::Data);
    }
    void cleanup() { f.reset(); }

    void leftPressPlaysTheWaveAtOnce()
    {
        // The value joins a picture path and a sound path with a slash. At 44100 frames the wave
        // lasts one second.
        showValue("/pics/CAT.BMP/" + writeFile("MEOW.WAV", constantWave(1200, 44100)));
        press(Qt::LeftButton);
        QCOMPARE(audio().starts, 1);
        // The output took its first buffer as the press returned.
        QCOMPARE(audio().pulls.size(), std::size_t(1));
        QCOMPARE(lastHeard(), 1200);
        // A depth of zero after at least two calls shows that the busy state was entered and also
        // left.
        QCOMPARE(f->platform.busyDepth(), 0);
        QVERIFY(f->platform.busyCalls() >= 2);
        QVERIFY(f->platform.messages().empty());

        // A second wave replaces the first.
        showValue(writeFile("BARK.WAV", constantWave(-900, 4410)));
        press(Qt::LeftButton);
        // The first wave is long enough to be still running, so fresh frames are pulled to prove
        // that the second has taken its place.
        audio().pull(100);
        QCOMPARE(lastHeard(), -900);
    }

    void soundPartsThatDoNotPlay_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("empty") << "";
        QTest::newRow("picture-alone") << "/pics/CAT.BMP";
        QTest::newRow("not-a-sound") << "/docs/NOTES.TXT";
        QTest::newRow("missing-everywhere") << "/gone/NONE.WAV";
        QTest::newRow("damaged-wave") << "DAMAGED.WAV";
    }
    void soundPartsThatDoNotPlay()
    {
        QFETCH(QString, value);
        const std::string damaged = writeFile("DAMAGED.WAV", "RIFF\x10\x00\x00\x00WAVEjunk");
        // The rows are built before init creates the program folder, so the damaged row carries
        // only a name, which is exchanged here for the real path.
        showValue(value == "DAMAGED.WAV" ? damaged : value.toStdString());
        press(Qt::LeftButton);
        QCOMPARE(audio().samples.size(), std::size_t(0));
        QVERIFY(f->platform.messages().empty());
        QCOMPARE(f->platform.busyDepth(), 0);
    }

    void missingWaveIsFoundInTheProgramFolder()
    {
        writeFile("MEOW.WAV", constantWave(700, 4410));
        // The drive path leads nowhere here, so level 700 can only come from the file of the same
        // name in the program folder.
        showValue("/pics/CAT.BMP/C:\\SOUNDS\\MEOW.WAV");
        press(Qt::LeftButton);
        QCOMPARE(lastHeard(), 700);
    }

    void emptyWaveFallsBackAndIsKept()
    {
        // Both files share one name: the empty one lies in the home folder, the playable one in
        // the program folder. Level 500 tells that the second was used.
        const std::string empty = joinPath(f->home.path().toStdString(), "MEOW.WAV");
        QVERIFY(writeFileAtomically(empty, ""));
        writeFile("MEOW.WAV", constantWave(500, 4410));
        showValue(empty);
        press(Qt::LeftButton);
        QCOMPARE(lastHeard(), 500);
        // Not filled, yet still resolvable: the empty file was neither removed nor overwritten by
        // the fallback.
        QVERIFY(existsAndNotEmpty(empty) == false && resolveCaseInsensitive(empty).has_value());
    }

    void nothingPlaysWhileTheQueryRecordIsShown()
    {
        showValue(writeFile("MEOW.WAV", constantWave(1200, 4410)));
        f->window->runCommand(Command::ViewQueryEdit);
        QCOMPARE(f->window->mode(), WindowMode::QueryRecord);
        // Record 0 holds the query. It gets a playable wave too, so only the window's mode can be
        // what keeps it silent.
        setValue(doc(), 0, kPhoto, joinPath(folder(), "MEOW.WAV"));
        f->view().showRecord();
        press(Qt::LeftButton);
        QCOMPARE(audio().starts, 0);
        QVERIFY(!itemEnabled("MenuView", "MenuViewPlay"));
    }

    void doubleClickPlaysThenOpensTheFileDialog()
    {
        showValue(writeFile("MEOW.WAV", constantWave(1200, 44100)));
        QTest::mouseDClick(f->window->windowHandle(), Qt::LeftButton, {}, pictureCentre());
        // A double click begins with an ordinary press, so the sound may start more than once.
        QVERIFY(audio().starts >= 1);
        QCOMPARE(lastHeard(), 1200);
        QCOMPARE(f->chooser.requests().size(), std::size_t(1));
        QCOMPARE(f->chooser.requests()[0].mode, FileDialogMode::FieldPicture);
    }

    void playItemIsEnabledForARecordWithASound()
    {
        showValue("/pics/CAT.BMP");
        QVERIFY(!itemEnabled("MenuView", "MenuViewPlay"));
        QVERIFY(!itemEnabled("MenuView", "MenuViewStop"));
        showValue("/pics/CAT.BMP/" + writeFile("MEOW.WAV", constantWave(300, 4410)));
        QVERIFY(itemEnabled("MenuView", "MenuViewPlay"));
        chooseItem("MenuView", "MenuViewPlay");
        QCOMPARE(lastHeard(), 300);
        // A wave is no song: Stop stays disabled.
        QVERIFY(!itemEnabled("MenuView", "MenuViewStop"));
    }

    void songPlaysAndRightPressStopsIt()
    {
        if (!haveSoundFont())
            QSKIP("no General MIDI soundfont installed (fluid-soundfont-gm)");
        showValue("/pics/CAT.BMP/" + song());
        QVERIFY(!itemEnabled("MenuView", "MenuViewStop"));
        press(Qt::LeftButton);
        // The mode tells three states apart: "playing", "stopped" for a song that ran to its end,
        // and an empty answer once the song has been closed.
        QCOMPARE(sound().midiCommand("status midi mode"), std::string("playing"));
        QVERIFY(itemEnabled("MenuView", "MenuViewStop"));
        press(Qt::RightButton);
        QCOMPARE(sound().midiCommand("status midi mode"), std::string(""));
        QVERIFY(!itemEnabled("MenuView", "MenuViewStop"));
    }

    void rightPressLeavesAWavePlaying()
    {
        showValue(writeFile("MEOW.WAV", constantWave(800, 44100)));
        press(Qt::LeftButton);
        press(Qt::RightButton);
        // Only frames pulled after the right press can show that the wave goes on.
        audio().pull(100);
        QCOMPARE(lastHeard(), 800);
        QCOMPARE(audio().stops, 0);
    }

    void stopItemClosesTheSongAndLeavesTheWave()
    {
        if (!haveSoundFont())
            QSKIP("no General MIDI soundfont installed (fluid-soundfont-gm)");
        showValue(writeFile("MEOW.WAV", constantWave(800, 44100)));
        press(Qt::LeftButton);
        f->view().showRecord();
        // The record's value changes to the song while the wave is still sounding, so both are
        // active when Stop is chosen.
        showValue(song());
        chooseItem("MenuView", "MenuViewPlay");
        QVERIFY(itemEnabled("MenuView", "MenuViewStop"));
        chooseItem("MenuView", "MenuViewStop");
        QCOMPARE(sound().midiCommand("status midi mode"), std::string(""));
        QVERIFY(!itemEnabled("MenuView", "MenuViewStop"));
        // Forgets what was recorded so far, so that the last sample must come from after the Stop
        // command.
        audio().clear();
        audio().pull(100);
        QCOMPARE(lastHeard(), 800);
    }

    void stopItemIsDisabledOnceTheSongHasEnded()
    {
        if (!haveSoundFont())
            QSKIP("no General MIDI soundfont installed (fluid-soundfont-gm)");
        showValue(song());
        press(Qt::LeftButton);
        QVERIFY(itemEnabled("MenuView", "MenuViewStop"));
        // The output takes the whole song and the sound that dies away after it.
        for (int i = 0; i < 200 && sound().midiPlaying(); ++i) {
            // At most 200 pulls of 4096 frames are made, 819200 in all or about 18.6 seconds at
            // 44.1 kHz, so a song that never ends fails the check below instead of hanging. The
            // short wait lets pending events run between pulls.
            audio().pull(4096);
            QTest::qWait(5);
        }
        QVERIFY(!sound().midiPlaying());
        QCOMPARE(sound().midiCommand("status midi mode"), std::string("stopped"));
        QVERIFY(!itemEnabled("MenuView", "MenuViewStop"));
    }

    void withoutADeviceNothingPlaysAndNothingIsSaid()
    {
        // Must be set before the first press, which is when the output is started. No soundfont
        // check is needed, as silence is expected either way.
        audio().deviceAvailable = false;
        showValue(writeFile("MEOW.WAV", constantWave(800, 4410)));
        press(Qt::LeftButton);
        showValue(song());
        press(Qt::LeftButton);
        QCOMPARE(audio().samples.size(), std::size_t(0));
        QVERIFY(!sound().midiPlaying());
        QVERIFY(!itemEnabled("MenuView", "MenuViewStop"));
        press(Qt::RightButton);
        QVERIFY(f->platform.messages().empty());
        QCOMPARE(f->platform.beeps(), 0);
    }
};

// The .moc file has to be included after the class, because a class with Q_OBJECT defined in a
// source file has its meta-object code compiled here.
DORVANE_QTEST_MAIN(SoundCommandsTest)
#include "SoundCommandsTest.moc"
