/*
 * Turns a wave or MIDI file into a 16-bit wave file by running the sound player without a sound
 * device. The player is given an output that accepts the start and does nothing, and the command
 * then pulls the samples itself, block by block. Wave files are handed to the player directly,
 * while a MIDI file goes through the command strings of a MIDI device. The length in seconds is
 * printed once the file is written.
 */
#include "CliSupport.h"
#include "MediaCommands.h"

#include "SoundPlayer.h"
#include "files/FileSystem.h"
#include "sound/MidiDevice.h"
#include "sound/SoundRules.h"
#include "sound/WaveFileBytes.h"

#include <cstdio>
#include <filesystem>
#include <ostream>

namespace dorvane::cli {
namespace {

/// A sound output that is always there and takes the sound only when the command pulls it.
class MemoryOutput : public AudioOutput
{
public:
    // Reports success without keeping the source: renderAll() asks the player for samples
    // directly.
    bool start(AudioSource &) override { return true; }
    void stop() override {}
};

/// Everything the player gives, up to the longest sound the program plays.
std::vector<std::int16_t> renderAll(SoundPlayer &player)
{
    constexpr std::size_t kBlockFrames = 16384;
    const auto limit = std::size_t(kLongestSoundMicroseconds / 1000000 * kAudioSampleRate);
    std::vector<std::int16_t> samples;
    std::size_t frames = 0;
    while (frames < limit) {
        // Room for one more block is made behind the samples so far. Resizing can move the
        // storage, so the span is taken anew each round.
        samples.resize((frames + kBlockFrames) * kAudioChannels);
        const std::size_t got = player.render(std::span(samples).subspan(frames * kAudioChannels));
        // render() counts frames, not samples. Results of 16384, 100 and 0 leave 16484 frames; the
        // short block does not end the loop, the zero does.
        frames += got;
        if (got == 0)
            break;
    }
    samples.resize(frames * kAudioChannels);
    return samples;
}

} // namespace

int soundCommand(Invocation &in)
{
    if (in.args.size() != 2)
        throw UsageError{"expects a sound file and the wave file to write"};
    const std::string &file = in.args[0];
    const std::string &outFile = in.args[1];
    const SoundKind kind = soundKind(file);
    if (kind == SoundKind::None) {
        in.err << file << ": not a sound file (its name must end in .WAV or .MID)\n";
        return kExitFailed;
    }

    // The program's own player, its output pulled here instead of by a sound device.
    MemoryOutput output;
    // The output is declared first so that it outlives the player using it. A wave file gets an
    // empty loader, as it needs no synthesizer.
    SoundPlayer player(output, kind == SoundKind::Midi ? generalMidiLoader() : SynthesizerLoader{});
    if (kind == SoundKind::Wave) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) {
            in.err << file << ": the file cannot be found or read\n";
            return kExitFailed;
        }
        if (!player.playWave(file)) {
            in.err << file << ": not a wave file that can be played\n";
            return kExitFailed;
        }
    } else {
        // The song is read before the soundfont is loaded, which takes a while.
        MidiDevice device(player);
        const auto commands = midiPlayCommands(file);
        for (std::size_t c = 0; c < commands.size(); ++c) {
            // Waits just before the last command: of three, the first two are sent at once, so an
            // error they report is shown without waiting.
            if (c + 1 == commands.size() && !player.waitForSynthesizer()) {
                in.err << "no General MIDI soundfont could be loaded: install fluid-soundfont-gm "
                          "or name one in DORVANE_SOUNDFONT\n";
                return kExitFailed;
            }
            const MidiReply reply = device.send(commands[c]);
            if (reply.error != 0) {
                in.err << file << ": " << MidiDevice::errorText(reply.error) << '\n';
                return kExitFailed;
            }
        }
    }

    const std::vector<std::int16_t> samples = renderAll(player);
    if (!writeFileAtomically(outFile, pcm16WaveBytes(samples))) {
        reportMessage(in.err,
                      "File Error! Check To Make Sure You Have A Disk In The Specified Drive.");
        return kExitFailed;
    }
    char seconds[32];
    // Dividing by the channels turns samples into frames; the cast keeps the fraction of a second.
    std::snprintf(seconds, sizeof seconds, "%.3f",
                  double(samples.size() / kAudioChannels) / kAudioSampleRate);
    in.out << seconds << '\n';
    return kExitOk;
}

} // namespace dorvane::cli
