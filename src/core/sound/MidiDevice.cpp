/*
 * Carries out text commands on a single MIDI song and answers each with an error code and a text.
 * A command enters at send, which splits off the verb and the alias and checks that alias before
 * play, stop or status run. open turns a file into a shared, read-only song, and play hands that
 * song to the playback object. A non-empty alias is what marks a song as open, so alias and song
 * are set and cleared together.
 */
#include "MidiDevice.h"

#include "SoundRules.h"
#include "files/FileSystem.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace dorvane {

namespace {

std::string lowerAscii(std::string_view text)
{
    std::string lower(text);
    for (char &c : lower)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return lower;
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view trim(std::string_view text)
{
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

/// A word of a command and where it stands.
struct Word
{
    std::string_view text;
    std::size_t at = 0;
};

// The offset kept with each word lets open cut the command just before a word, with the spaces
// inside the file name intact.
std::vector<Word> wordsOf(std::string_view text)
{
    std::vector<Word> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isSpace(text[i]))
            ++i;
        const std::size_t start = i;
        while (i < text.size() && !isSpace(text[i]))
            ++i;
        if (i > start)
            words.push_back({text.substr(start, i - start), start});
    }
    return words;
}

/// The first word in lower case, and the rest of the command after it.
std::pair<std::string, std::string_view> splitFirst(std::string_view text)
{
    text = trim(text);
    std::size_t end = 0;
    while (end < text.size() && !isSpace(text[end]))
        ++end;
    // The rest keeps its letter case and is a view into the caller's text: "PLAY Tune from 500"
    // gives "play" and "Tune from 500".
    return {lowerAscii(text.substr(0, end)), trim(text.substr(end))};
}

bool isFlag(std::string_view word)
{
    const std::string lower = lowerAscii(word);
    return lower == "wait" || lower == "notify" || lower == "shareable";
}

MidiReply failure(MidiError error)
{
    return {int(error), {}};
}

} // namespace

MidiDevice::MidiDevice(MidiPlayback &playback)
    : m_playback(playback)
{
}

std::string MidiDevice::errorText(int error)
{
    switch (MidiError(error)) {
    case MidiError::None: return "The specified command was carried out.";
    case MidiError::UnknownCommand: return "Unknown command.";
    case MidiError::MissingParameter: return "A parameter is missing from the command.";
    case MidiError::UnknownDevice: return "The device name is not open.";
    case MidiError::FileNotFound: return "The file cannot be found or read.";
    case MidiError::InvalidFile: return "The file is not a MIDI song.";
    case MidiError::DeviceInUse: return "A song is open already.";
    case MidiError::CannotPlay: return "The song cannot be played on this machine.";
    case MidiError::BadParameter: return "A value of the command is not valid.";
    }
    return "Unknown error.";
}

MidiReply MidiDevice::send(std::string_view command)
{
    const auto [verb, rest] = splitFirst(command);
    // open takes the rest uncut, because its first word belongs to the file name and not to an
    // alias.
    if (verb == "open")
        return open(rest);
    const auto [alias, tail] = splitFirst(rest);
    // close comes before the alias checks since it also takes "all", which need not name an open
    // song.
    if (verb == "close")
        return close(alias);
    if (verb != "play" && verb != "stop" && verb != "status")
        return failure(MidiError::UnknownCommand);
    if (alias.empty())
        return failure(MidiError::MissingParameter);
    if (!isOpenAlias(alias))
        return failure(MidiError::UnknownDevice);
    if (verb == "play")
        return play(alias, tail);
    if (verb == "stop") {
        // Only the sound ends; the song stays open and can be played again.
        m_playback.stop();
        return {};
    }
    return status(alias, tail);
}

bool MidiDevice::isOpenAlias(std::string_view alias) const
{
    // m_alias is stored in lower case, so only the argument has to be folded. The empty test keeps
    // an empty name from matching when nothing is open.
    return !m_alias.empty() && lowerAscii(alias) == m_alias;
}

MidiReply MidiDevice::open(std::string_view rest)
{
    // The words at the end name the alias and the type; everything before them is the file,
    // which may hold spaces and even those words of its own. Each reading, from the fewest
    // words taken off to the most, is tried in turn, and the first whose file exists is taken.
    struct Reading
    {
        std::string_view file;
        std::string alias;
    };
    const auto fileOf = [](std::string_view text) {
        text = trim(text);
        if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
            text = text.substr(1, text.size() - 2);
        return text;
    };
    // For "my song.mid type sequencer alias Tune" the readings are the whole text, then "my
    // song.mid type sequencer" and "my song.mid", the last two with the alias "tune".
    std::vector<Reading> readings{{fileOf(rest), {}}};
    std::vector<Word> words = wordsOf(rest);
    std::string alias;
    while (!words.empty()) {
        const std::size_t n = words.size();
        std::size_t fileEnd = 0;
        if (isFlag(words[n - 1].text)) {
            fileEnd = words[n - 1].at;
            words.pop_back();
        } else if (const std::string key = n >= 2 ? lowerAscii(words[n - 2].text) : "";
                   key == "alias" || key == "type") {
            // Words are taken from the end, so with two aliases the one written last holds. The
            // value after "type" is dropped unread.
            if (key == "alias" && alias.empty())
                alias = lowerAscii(words[n - 1].text);
            fileEnd = words[n - 2].at;
            words.resize(n - 2);
        } else {
            break;
        }
        readings.push_back({fileOf(rest.substr(0, fileEnd)), alias});
    }
    // When no reading names an existing file, the one with the most words taken off stands.
    Reading chosen = readings.back();
    for (const Reading &reading : readings)
        if (!reading.file.empty() && resolveCaseInsensitive(std::string(reading.file))) {
            chosen = reading;
            break;
        }
    if (chosen.file.empty())
        return failure(MidiError::MissingParameter);
    if (chosen.alias.empty())
        chosen.alias = lowerAscii(chosen.file);
    // Checked before any file is read, so a refused open leaves the open song as it was.
    if (!m_alias.empty())
        return failure(MidiError::DeviceInUse);

    const std::optional<std::string> path = resolveCaseInsensitive(std::string(chosen.file));
    const std::optional<std::string> bytes =
        path ? readSoundFile(*path, kLargestMidiFileBytes) : std::nullopt;
    if (!bytes)
        return failure(MidiError::FileNotFound);
    std::optional<MidiSong> song = readMidiSong(*bytes);
    if (!song)
        return failure(MidiError::InvalidFile);
    m_song = std::make_shared<const MidiSong>(std::move(*song));
    // Set only after the song has been read, so a failed open leaves the device free for another
    // try.
    m_alias = chosen.alias;
    return {};
}

MidiReply MidiDevice::play(std::string_view, std::string_view rest)
{
    std::int64_t fromMilliseconds = 0;
    const std::vector<Word> words = wordsOf(rest);
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string key = lowerAscii(words[i].text);
        if (isFlag(key))
            continue;
        if (key == "from" && i + 1 < words.size()) {
            std::int64_t number = 0;
            const std::string_view digits = words[++i].text;
            const auto [end, ec] =
                std::from_chars(digits.data(), digits.data() + digits.size(), number);
            // The whole word must be a number: "500ms" stops at the "m" and is refused, as are
            // negative or overflowing values.
            if (ec != std::errc() || end != digits.data() + digits.size() || number < 0)
                return failure(MidiError::BadParameter);
            fromMilliseconds = number;
            continue;
        }
        return failure(key == "from" ? MidiError::MissingParameter : MidiError::BadParameter);
    }
    // This bound also keeps the multiplication by 1000 below from overflowing. A song of 2500900
    // microseconds accepts 2500 and refuses 2501.
    if (fromMilliseconds > m_song->lengthMicroseconds / 1000)
        return failure(MidiError::BadParameter);
    if (!m_playback.play(m_song, fromMilliseconds * 1000))
        return failure(MidiError::CannotPlay);
    return {};
}

MidiReply MidiDevice::status(std::string_view, std::string_view rest)
{
    const std::string item = lowerAscii(trim(rest));
    if (item.empty())
        return failure(MidiError::MissingParameter);
    if (item == "mode")
        return {0, m_playback.playing() ? "playing" : "stopped"};
    // Rounded down to whole milliseconds, as in the bound that play checks, so this value is
    // itself accepted after "from".
    if (item == "length")
        return {0, std::to_string(m_song->lengthMicroseconds / 1000)};
    return failure(MidiError::BadParameter);
}

MidiReply MidiDevice::close(std::string_view alias)
{
    if (alias.empty())
        return failure(MidiError::MissingParameter);
    if (lowerAscii(alias) != "all" && !isOpenAlias(alias))
        return failure(MidiError::UnknownDevice);
    // With nothing open, "close all" succeeds without reaching the playback.
    if (!m_alias.empty())
        m_playback.stop();
    m_alias.clear();
    m_song.reset();
    return {};
}

} // namespace dorvane
