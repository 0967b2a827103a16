/*
 * Checks how a picture-and-sound value leads to a sound file. splitPictureValue separates the
 * sound part, soundKind tells from the extension what it is, soundFileToPlay picks the stored file
 * or one of the same name in the program folder, and readSoundFile loads a file up to a size
 * limit. The file tests work in a scratch folder with a program and a sounds folder, made for each
 * test and removed after it.
 */
#include "sound/SoundRules.h"
#include "ScratchFolder.h"
#include "editing/RecordEditing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace dorvane {
namespace {

struct SoundPartCase
{
    const char *name;
    std::string value;
    std::string sound; ///< the sound part
    SoundKind kind;
};

class SoundPart : public ::testing::TestWithParam<SoundPartCase>
{
};

TEST_P(SoundPart, OfAPicSoundValue)
{
    const std::string sound = splitPictureValue(GetParam().value).sound;
    EXPECT_EQ(sound, GetParam().sound);
    EXPECT_EQ(soundKind(sound), GetParam().kind);
}

// A slash separates the two parts, but paths hold slashes too, so the cut falls after the
// picture's extension: /pics/cat.BMP//snd/tune.MID has the separator and then the first slash of
// /snd. With no picture in front, the whole value is the sound, as for /home/me/songs/tune.MID. A
// .TXT part is still returned, though its kind is None.
INSTANTIATE_TEST_SUITE_P(
    Values, SoundPart,
    ::testing::Values(
        SoundPartCase{"PictureAndWave", "C:\\PICS\\CAT.BMP/C:\\SND\\MEOW.WAV", "C:\\SND\\MEOW.WAV",
                      SoundKind::Wave},
        SoundPartCase{"WaveAlone", "C:\\SND\\MEOW.WAV", "C:\\SND\\MEOW.WAV", SoundKind::Wave},
        SoundPartCase{"PathsWithSlashes", "/pics/cat.BMP//snd/tune.MID", "/snd/tune.MID",
                      SoundKind::Midi},
        SoundPartCase{"SongAloneInAFolder", "/home/me/songs/tune.MID", "/home/me/songs/tune.MID",
                      SoundKind::Midi},
        SoundPartCase{"LowerCaseExtension", "/snd/meow.wav", "/snd/meow.wav", SoundKind::Wave},
        SoundPartCase{"MixedCaseMetafileAndSong", "/p/cat.Wmf//s/tune.Mid", "/s/tune.Mid",
                      SoundKind::Midi},
        SoundPartCase{"PictureAlone", "/pics/cat.BMP", "", SoundKind::None},
        SoundPartCase{"Empty", "", "", SoundKind::None},
        SoundPartCase{"NeitherPictureNorSound", "/docs/notes.TXT", "/docs/notes.TXT",
                      SoundKind::None},
        SoundPartCase{"PictureAndNoSound", "/p/cat.BMP//s/notes.TXT", "/s/notes.TXT",
                      SoundKind::None}),
    [](const ::testing::TestParamInfo<SoundPartCase> &info) { return info.param.name; });

class SoundFileToPlay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_root = dorvane::testing::scratchFolder("dorvane-sound");
        std::filesystem::create_directories(m_root / "program");
        std::filesystem::create_directories(m_root / "sounds");
        program = (m_root / "program").string();
    }
    void TearDown() override { std::filesystem::remove_all(m_root); }

    std::string write(const std::string &relative, const std::string &bytes)
    {
        const std::string path = (m_root / relative).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    std::filesystem::path m_root;
    std::string program;
};

TEST_F(SoundFileToPlay, TheStoredFileWhenItHasSound)
{
    const std::string stored = write("sounds/MEOW.WAV", "RIFF");
    write("program/MEOW.WAV", "RIFF");
    EXPECT_EQ(soundFileToPlay(stored, program), stored);
}

TEST_F(SoundFileToPlay, TheProgramFolderWhenTheStoredFileIsMissing)
{
    const std::string inProgram = write("program/MEOW.WAV", "RIFF");
    EXPECT_EQ(soundFileToPlay((m_root / "sounds/MEOW.WAV").string(), program), inProgram);
    // A name stored on the older platform is found there by its bare name.
    EXPECT_EQ(soundFileToPlay("C:\\SND\\MEOW.WAV", program), inProgram);
}

TEST_F(SoundFileToPlay, TheProgramFolderWhenTheStoredFileIsEmptyWhichStays)
{
    const std::string empty = write("sounds/MEOW.WAV", "");
    const std::string inProgram = write("program/MEOW.WAV", "RIFF");
    // An empty file is passed over like a missing one, and looking for a better one must not
    // delete it.
    EXPECT_EQ(soundFileToPlay(empty, program), inProgram);
    EXPECT_TRUE(std::filesystem::exists(empty));
}

TEST_F(SoundFileToPlay, LetterCaseOfTheNamesIsNotSignificant)
{
    const std::string onDisk = write("sounds/meow.wav", "RIFF");
    // The name as it stands on disk comes back, not the spelling asked for, so it can be opened on
    // a file system that tells case apart.
    EXPECT_EQ(soundFileToPlay((m_root / "sounds/meow.WAV").string(), program), onDisk);
    const std::string inProgram = write("program/tune.mid", "MThd");
    EXPECT_EQ(soundFileToPlay("/gone/TUNE.MID", program), inProgram);
}

TEST_F(SoundFileToPlay, NeitherFileExistsGivesTheProgramFolderName)
{
    // A path comes back even when there is no file, so a caller cannot take the result as proof
    // that one exists.
    EXPECT_EQ(soundFileToPlay("/gone/MEOW.WAV", program), program + "/MEOW.WAV");
    EXPECT_FALSE(std::filesystem::exists(program + "/MEOW.WAV"));
}

TEST_F(SoundFileToPlay, Windows1252NamesAreFileSystemPaths)
{
    // The disk holds the accented letter as UTF-8, the bytes C3 A9, while the stored value has the
    // single byte E9. The name has to be converted before it is looked up.
    const std::string onDisk = write("program/Caf\xC3\xA9.WAV", "RIFF");
    EXPECT_EQ(soundFileToPlay("/gone/Caf\xE9.WAV", program), onDisk);
}

TEST_F(SoundFileToPlay, OnlyOrdinaryFilesAreRead)
{
    const std::string song = write("sounds/tune.mid", "MThd");
    EXPECT_EQ(readSoundFile(song, 100), "MThd");
    // Four bytes exceed the limit of 3, and the file is refused instead of being cut. A folder and
    // a device are refused too; reading /dev/zero would never reach an end.
    EXPECT_FALSE(readSoundFile(song, 3));
    EXPECT_FALSE(readSoundFile((m_root / "sounds").string(), 100));
    EXPECT_FALSE(readSoundFile("/dev/zero", 100));
    EXPECT_FALSE(readSoundFile((m_root / "none.mid").string(), 100));
}

} // namespace
} // namespace dorvane
