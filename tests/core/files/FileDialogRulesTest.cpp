/*
 * Checks the decisions behind a file dialog without opening a window: what OK does with the typed
 * name, how each mode is laid out, how names and patterns are treated, and which places and
 * folders are offered. Most tests are tables, in which a row supplies the input and the expected
 * answer to one parameterized test and its name becomes part of the test's name. The folder tests
 * work on real folders they make themselves. Where an error of the system is needed, FailingCall
 * is installed for the rest of the test body and makes the chosen call fail, so the outcome does
 * not depend on the machine or the user.
 */
#include "files/FileDialogRules.h"

#include "../exchange/ExchangeTestSupport.h"
#include "MessageAssert.h"
#include "ScratchFolder.h"
#include "files/FileSystem.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace dorvane {
namespace {

using Action = FileDialogOkOutcome::Action;

// One press of OK. The result is compared for Accept and ChangePattern only, so rows with another
// action leave it empty.
struct OkCase
{
    const char *name;
    FileDialogOkInput input;
    Action action;
    std::string result; ///< chosen path, or the new extension of a pattern
};

// Builds the input of an OK press in a fixed folder. Flags such as a highlighted folder or the
// selected export fields keep the defaults of the structure, and a test that needs others sets
// them afterwards.
FileDialogOkInput okInput(FileDialogKind kind, std::string text, std::string extension = ".DNF")
{
    FileDialogOkInput input;
    input.kind = kind;
    input.nameText = std::move(text);
    input.extension = std::move(extension);
    input.folder = "/home/ann/data";
    return input;
}

// Takes the input by value and returns the changed copy, so it can be wrapped around okInput
// inside a table row.
FileDialogOkInput withHighlightedFolder(FileDialogOkInput input)
{
    input.otherFolderHighlighted = true;
    return input;
}

FileDialogOkInput inFolder(FileDialogOkInput input, std::string folder)
{
    input.folder = std::move(folder);
    return input;
}

class FileDialogOkRule : public ::testing::TestWithParam<OkCase>
{
};

// Runs every row through decideOk. No row may produce a message; the action that shows one has a
// test of its own further down.
TEST_P(FileDialogOkRule, DecidesWhatOkDoes)
{
    const OkCase &row = GetParam();
    const FileDialogOkOutcome outcome = decideOk(row.input);
    // An ASSERT, because the action decides which field of the outcome holds the result, and the
    // checks below make no sense for a wrong one.
    ASSERT_EQ(outcome.action, row.action);
    if (row.action == Action::Accept) {
        EXPECT_EQ(outcome.chosenPath, row.result);
    }
    if (row.action == Action::ChangePattern) {
        EXPECT_EQ(outcome.extension, row.result);
    }
    EXPECT_FALSE(outcome.message.has_value());
}

// 251 characters and ".DNF" make the 255 the file system takes.
const std::string longName(251, 'n');

// Accepted paths carry no extension: "letter.dnf" and "letter" both give ".../letter", and
// "people.csv" gives ".../people", but the longer ending in "my.letter" belongs to the name. The
// length counts with the extension: 251 + 4 = 255 is accepted, 252 + 4 = 256 is not. A highlighted
// folder wins over a pattern or an empty name, and a plain name wins over the folder.
INSTANTIATE_TEST_SUITE_P(
    Names, FileDialogOkRule,
    ::testing::Values(
        OkCase{"AppendsTheExtension", okInput(FileDialogKind::SaveDocument, "letter"),
               Action::Accept, "/home/ann/data/letter"},
        OkCase{"TrimsSpaces", okInput(FileDialogKind::SaveDocument, "  letter  "), Action::Accept,
               "/home/ann/data/letter"},
        OkCase{"KeepsTheExtensionInAnyCase", okInput(FileDialogKind::OpenDocument, "letter.dnf"),
               Action::Accept, "/home/ann/data/letter"},
        OkCase{"KeepsAnotherThreeLetterExtension",
               okInput(FileDialogKind::AsciiImport, "people.csv", ".TXT"), Action::Accept,
               "/home/ann/data/people"},
        // A dot inside the name used to lose the end of the name when the extension was cut.
        OkCase{"DotInsideTheName", okInput(FileDialogKind::SaveDocument, "my.letter"),
               Action::Accept, "/home/ann/data/my.letter"},
        OkCase{"NamesLongerThanTwelveCharacters",
               okInput(FileDialogKind::SaveDocument, "verylongname"), Action::Accept,
               "/home/ann/data/verylongname"},
        OkCase{"NameAtTheFileSystemLimit", okInput(FileDialogKind::SaveDocument, longName),
               Action::Accept, "/home/ann/data/" + longName},
        OkCase{"NameBeyondTheFileSystemLimit",
               okInput(FileDialogKind::SaveDocument, longName + "x"), Action::Stay, ""},
        OkCase{"ExtensionAlone", okInput(FileDialogKind::SaveDocument, ".DNF"), Action::Stay, ""},
        OkCase{"OnlySpaces", okInput(FileDialogKind::SaveDocument, "   "), Action::Stay, ""},
        OkCase{"RootFolderGetsNoSecondSlash",
               inFolder(okInput(FileDialogKind::SaveHistory, "queries", ".DHF"), "/"),
               Action::Accept, "/queries"},
        OkCase{"FolderEndingInSlash",
               inFolder(okInput(FileDialogKind::SaveDocument, "letter"), "/home/ann/"),
               Action::Accept, "/home/ann/letter"},
        OkCase{"FullPathTyped", okInput(FileDialogKind::OpenDocument, "/tmp/other.DNF"),
               Action::Accept, "/tmp/other"},
        OkCase{"PatternChangesTheList", okInput(FileDialogKind::TemplatePicture, "*.WMF", ".BMP"),
               Action::ChangePattern, ".WMF"},
        OkCase{"PatternWithSpaces", okInput(FileDialogKind::TemplatePicture, " *.wmf ", ".BMP"),
               Action::ChangePattern, ".wmf"},
        OkCase{"OtherPatternDoesNothing", okInput(FileDialogKind::OpenDocument, "*.DN"),
               Action::Stay, ""},
        OkCase{"WildcardInsideName", okInput(FileDialogKind::OpenDocument, "let*er"), Action::Stay,
               ""},
        OkCase{"HighlightedFolderOpensFirst",
               withHighlightedFolder(okInput(FileDialogKind::OpenDocument, "*.WMF")),
               Action::OpenFolder, ""},
        OkCase{"HighlightedFolderWithEmptyName",
               withHighlightedFolder(okInput(FileDialogKind::OpenDocument, "")), Action::OpenFolder,
               ""},
        OkCase{"HighlightedFolderIgnoredForAName",
               withHighlightedFolder(okInput(FileDialogKind::OpenDocument, "letter")),
               Action::Accept, "/home/ann/data/letter"}),
    [](const ::testing::TestParamInfo<OkCase> &info) { return std::string(info.param.name); });

TEST(FileDialogOkExport, CommaDelimitedWithoutFieldsIsRefused)
{
    FileDialogOkInput input = okInput(FileDialogKind::AsciiExport, "people", ".TXT");
    // Nothing is selected and the label style keeps its default, which is the comma-delimited
    // export. That export needs fields, so a message appears instead of a path.
    input.exportFieldsSelected = false;
    const FileDialogOkOutcome outcome = decideOk(input);
    EXPECT_EQ(outcome.action, Action::ShowMessage);
    EXPECT_TRUE(
        testing::isMessage(outcome.message, "Cannot Save File.  No Fields Have Been Selected!"));
    EXPECT_EQ(outcome.message->title, "Dorvane");
}

TEST(FileDialogOkExport, LabelStyleNeedsNoSelectedFields)
{
    FileDialogOkInput input = okInput(FileDialogKind::AsciiExport, "labels", ".TXT");
    input.exportFieldsSelected = false;
    // With this style the same missing selection is no obstacle, and the path is accepted.
    input.labelStyle = 1;
    EXPECT_EQ(decideOk(input).chosenPath, "/home/ann/data/labels");
}

// In a field's picture dialog the typed extension decides the kind of file, even when the list
// shows another type. The other dialogs report no extension of their own.
TEST(FileDialogOkPicture, ATypedPictureOrSoundExtensionIsKeptWhateverTheTypeList)
{
    struct Row
    {
        FileDialogKind kind;
        const char *typed;
        // The extension the type list shows while the name is typed.
        const char *shown;
        const char *extension; ///< the chosen file's extension; "" for the shown one
    };
    // "tune.mid" comes back as ".MID", in capitals, whereas a typed pattern keeps its letters.
    // "cat" has no extension and takes the shown ".BMP". The last two rows type the same "S.WAV"
    // in other modes and get an empty extension.
    for (const Row &row : {Row{FileDialogKind::FieldPicture, "S.WAV", ".BMP", ".WAV"},
                           Row{FileDialogKind::FieldPicture, "tune.mid", ".BMP", ".MID"},
                           Row{FileDialogKind::FieldPicture, "CLIP.WMF", ".BMP", ".WMF"},
                           Row{FileDialogKind::FieldPicture, "cat", ".BMP", ".BMP"},
                           Row{FileDialogKind::TemplatePicture, "S.WAV", ".BMP", ""},
                           Row{FileDialogKind::OpenDocument, "S.WAV", ".DNF", ""}}) {
        const FileDialogOkOutcome outcome = decideOk(okInput(row.kind, row.typed, row.shown));
        EXPECT_EQ(outcome.action, Action::Accept) << row.typed;
        EXPECT_EQ(outcome.extension, row.extension) << row.typed;
    }
    // The recognised extension is reported separately and is cut from the path, so a caller has to
    // put the two together.
    EXPECT_EQ(decideOk(okInput(FileDialogKind::FieldPicture, "S.WAV", ".BMP")).chosenPath,
              "/home/ann/data/S");
}

TEST(FileDialogOkFolder, AFolderNameTypedOpensThatFolder)
{
    FileDialogOkInput input = okInput(FileDialogKind::FieldPicture, "pics", ".BMP");
    // The input itself says that the typed name is a folder. The name then opens that folder
    // instead of being accepted as a file.
    input.nameIsFolder = true;
    const FileDialogOkOutcome outcome = decideOk(input);
    EXPECT_EQ(outcome.action, Action::OpenFolder);
    // A relative name is joined to the folder shown, while the full path below replaces it.
    EXPECT_EQ(outcome.folder, "/home/ann/data/pics");
    input.nameText = "/srv/pics";
    EXPECT_EQ(decideOk(input).folder, "/srv/pics");
}

TEST(FileDialogOkExport, NameRuleComesBeforeTheFieldCheck)
{
    // The text is nothing but the extension, so no name is left. The dialog stays open without a
    // message, although the missing field selection would call for one.
    FileDialogOkInput input = okInput(FileDialogKind::AsciiExport, ".TXT", ".TXT");
    input.exportFieldsSelected = false;
    EXPECT_EQ(decideOk(input).action, Action::Stay);
}

// One mode of the dialog with its expected caption and the full list of file types, in order.
struct LayoutCase
{
    const char *name;
    FileDialogKind kind;
    std::string extension;
    std::string caption;
    std::vector<std::string> fileTypes;
};

class FileDialogModeLayout : public ::testing::TestWithParam<LayoutCase>
{
};

TEST_P(FileDialogModeLayout, HasItsCaptionAndFileTypes)
{
    const LayoutCase &row = GetParam();
    // The last argument is false in all these rows. It affects the offer to save the queried
    // records only, which is tested with the other extra controls.
    const FileDialogLayout layout = fileDialogLayout(row.kind, row.extension, false);
    EXPECT_EQ(layout.caption, row.caption);
    EXPECT_EQ(layout.fileTypes, row.fileTypes);
}

// Only the ASCII modes show a bare extension; the others show a label with a pattern. The
// template's picture list is the first half of the field's list, without the two sound types, and
// the tests of the picture types below depend on that order.
INSTANTIATE_TEST_SUITE_P(Modes, FileDialogModeLayout,
                         ::testing::Values(LayoutCase{"AsciiExport",
                                                      FileDialogKind::AsciiExport,
                                                      ".TXT",
                                                      "Save Dorvane File As ASCII",
                                                      {".TXT"}},
                                           LayoutCase{"AsciiImport",
                                                      FileDialogKind::AsciiImport,
                                                      ".TXT",
                                                      "Comma-delimited ASCII File To Import?",
                                                      {".TXT"}},
                                           LayoutCase{"FieldPicture",
                                                      FileDialogKind::FieldPicture,
                                                      ".BMP",
                                                      "Add Picture Or Sound File To Picture Field",
                                                      {"BitMap  :  *.BMP", "MetaFile:  *.WMF",
                                                       "Sound   :  *.WAV", "MidiSong:  *.MID"}},
                                           LayoutCase{"SaveDocument",
                                                      FileDialogKind::SaveDocument,
                                                      ".DNF",
                                                      "Save Dorvane File",
                                                      {"Dorvane :  *.DNF"}},
                                           LayoutCase{"OpenDocument",
                                                      FileDialogKind::OpenDocument,
                                                      ".DNF",
                                                      "Open Dorvane File",
                                                      {"Dorvane :  *.DNF"}},
                                           LayoutCase{"SaveHistory",
                                                      FileDialogKind::SaveHistory,
                                                      ".DHF",
                                                      "Save Query History",
                                                      {"Dorvane :  *.DHF"}},
                                           LayoutCase{"LoadHistory",
                                                      FileDialogKind::LoadHistory,
                                                      ".DHF",
                                                      "Load Query History",
                                                      {"Dorvane :  *.DHF"}},
                                           LayoutCase{"TemplatePicture",
                                                      FileDialogKind::TemplatePicture,
                                                      ".BMP",
                                                      "Add Picture Object To Template",
                                                      {"BitMap  :  *.BMP", "MetaFile:  *.WMF"}}),
                         [](const ::testing::TestParamInfo<LayoutCase> &info) {
                             return std::string(info.param.name);
                         });

// One mode with the extension its dialog starts with.
struct ExtensionCase
{
    const char *name;
    FileDialogKind kind;
    std::string extension;
};

class FileDialogDefaultExtension : public ::testing::TestWithParam<ExtensionCase>
{
};

TEST_P(FileDialogDefaultExtension, OpensWithTheExtensionOfItsFiles)
{
    EXPECT_EQ(defaultExtension(GetParam().kind), GetParam().extension);
}

// Covers the two SQLite modes as well, which have no row in the layout table above.
INSTANTIATE_TEST_SUITE_P(
    Modes, FileDialogDefaultExtension,
    ::testing::Values(ExtensionCase{"AsciiExport", FileDialogKind::AsciiExport, ".TXT"},
                      ExtensionCase{"AsciiImport", FileDialogKind::AsciiImport, ".TXT"},
                      ExtensionCase{"FieldPicture", FileDialogKind::FieldPicture, ".BMP"},
                      ExtensionCase{"SaveDocument", FileDialogKind::SaveDocument, ".DNF"},
                      ExtensionCase{"OpenDocument", FileDialogKind::OpenDocument, ".DNF"},
                      ExtensionCase{"SaveHistory", FileDialogKind::SaveHistory, ".DHF"},
                      ExtensionCase{"LoadHistory", FileDialogKind::LoadHistory, ".DHF"},
                      ExtensionCase{"TemplatePicture", FileDialogKind::TemplatePicture, ".BMP"},
                      ExtensionCase{"SqliteExport", FileDialogKind::SqliteExport, ".DB3"},
                      ExtensionCase{"SqliteImport", FileDialogKind::SqliteImport, ".DB3"}),
    [](const ::testing::TestParamInfo<ExtensionCase> &info) {
        return std::string(info.param.name);
    });

// Checks the controls that only some modes have. The answer depends on the kind, on the extension
// and, for the offer of queried records, on the last argument.
TEST(FileDialogModeLayout, ExtraControlsOfTheModes)
{
    EXPECT_TRUE(fileDialogLayout(FileDialogKind::SaveDocument, ".DNF", false).editsDescription);
    // Opening shows the description but does not let the user change it, while saving does.
    EXPECT_TRUE(fileDialogLayout(FileDialogKind::OpenDocument, ".DNF", false).showsDescription);
    EXPECT_FALSE(fileDialogLayout(FileDialogKind::OpenDocument, ".DNF", false).editsDescription);
    // The kind alone is not enough: with ".DHF" the same save dialog shows no description.
    EXPECT_FALSE(fileDialogLayout(FileDialogKind::SaveDocument, ".DHF", false).showsDescription);
    // Saving a document offers the queried records when the last argument is true and not when it
    // is false. Opening does not offer them even with true.
    EXPECT_TRUE(
        fileDialogLayout(FileDialogKind::SaveDocument, ".DNF", true).offersQueryRecordsOnly);
    EXPECT_FALSE(
        fileDialogLayout(FileDialogKind::SaveDocument, ".DNF", false).offersQueryRecordsOnly);
    EXPECT_TRUE(fileDialogLayout(FileDialogKind::AsciiExport, ".TXT", true).offersQueryRecordsOnly);
    EXPECT_FALSE(
        fileDialogLayout(FileDialogKind::OpenDocument, ".DNF", true).offersQueryRecordsOnly);
    EXPECT_TRUE(fileDialogLayout(FileDialogKind::AsciiExport, ".TXT", false).showsExportStyle);
    EXPECT_TRUE(fileDialogLayout(FileDialogKind::TemplatePicture, ".BMP", false).showsPreview);
    EXPECT_TRUE(fileDialogLayout(FileDialogKind::FieldPicture, ".BMP", false).showsPreview);
}

TEST(FileDialogPictureTypes, LastTypeIsKeptWhereTheModeHasIt)
{
    // The second argument is the position chosen last in a picture list. Position 2, a sound type,
    // exists among the field's four types and is kept.
    EXPECT_EQ(initialFileType(FileDialogKind::FieldPicture, 2), 2);
    EXPECT_EQ(initialFileType(FileDialogKind::TemplatePicture, 1), 1);
    // A sound type chosen for a field leaves the template's list without a selection.
    EXPECT_EQ(initialFileType(FileDialogKind::TemplatePicture, 2), -1);
    // A mode without picture types starts at its first entry, whatever the last picture choice
    // was.
    EXPECT_EQ(initialFileType(FileDialogKind::OpenDocument, 3), 0);
}

// Positions follow the order of the lists in the layout table. One past the end, 4 for a field or
// 2 for a template, falls back to ".BMP".
TEST(FileDialogPictureTypes, EntriesGiveTheirExtensions)
{
    EXPECT_EQ(pictureTypeExtension(FileDialogKind::FieldPicture, 0), ".BMP");
    EXPECT_EQ(pictureTypeExtension(FileDialogKind::FieldPicture, 1), ".WMF");
    EXPECT_EQ(pictureTypeExtension(FileDialogKind::FieldPicture, 2), ".WAV");
    EXPECT_EQ(pictureTypeExtension(FileDialogKind::FieldPicture, 3), ".MID");
    EXPECT_EQ(pictureTypeExtension(FileDialogKind::FieldPicture, 4), ".BMP");
    EXPECT_EQ(pictureTypeExtension(FileDialogKind::TemplatePicture, 1), ".WMF");
    EXPECT_EQ(pictureTypeExtension(FileDialogKind::TemplatePicture, 2), ".BMP");
}

// Saving a document starts with its current name and opening with a pattern for the extension.
TEST(FileDialogNameBox, FollowsTheMode)
{
    EXPECT_EQ(initialFileName(FileDialogKind::SaveDocument, "UNTITLED.DNF", ".DNF"),
              "UNTITLED.DNF");
    EXPECT_EQ(initialFileName(FileDialogKind::OpenDocument, "UNTITLED.DNF", ".DNF"), "*.DNF");
    EXPECT_EQ(fileNameAfterListChange(FileDialogKind::SaveDocument, "A.DNF", ".DNF"), "A.DNF");
    // No value comes back here, unlike an empty text, so the caller can tell that there is no new
    // name to show.
    EXPECT_EQ(fileNameAfterListChange(FileDialogKind::SaveHistory, "A.DNF", ".DHF"), std::nullopt);
    EXPECT_EQ(fileNameAfterListChange(FileDialogKind::TemplatePicture, "A.DNF", ".WMF"), "*.WMF");
}

// A long path keeps its last folder: the first example has 36 characters and becomes "/...
// /letters". A final slash is dropped, and the 21 characters that remain of the second example
// stay as they are.
TEST(FileDialogFolderText, LongFoldersAreAbbreviated)
{
    EXPECT_EQ(abbreviatedFolder("/home/ann/data/projects/1995/letters"), "/... /letters");
    EXPECT_EQ(abbreviatedFolder("/home/ann/documents/x/"), "/home/ann/documents/x");
    EXPECT_EQ(abbreviatedFolder(std::string(24, 'a').insert(0, "/")), "/" + std::string(24, 'a'));
    // Longer than the 25 characters above, but a single folder below the root has nothing in front
    // of it that could be left out.
    EXPECT_EQ(abbreviatedFolder("/" + std::string(30, 'a')), "/" + std::string(30, 'a'));
    EXPECT_EQ(abbreviatedFolder("/"), "/");
}

// Each number gets at most four characters including the point: 1.0416666 becomes "1.04" and
// 12.3456 becomes "12.3". Zeros that say nothing are dropped, so 2.0 is "2" and 0.5 is ".5".
TEST(FileDialogPreview, SizeLabelTakesFourCharacters)
{
    EXPECT_EQ(pictureSizeText(1.0416666, 2.0), "Size: 1.04 X2");
    EXPECT_EQ(pictureSizeText(0.5, 12.3456), "Size: .5 X12.3");
}

// A description is previewed only when a document is being opened and the name has the template's
// extension; the data file's ".dnv" does not count. Sound files have no picture preview.
TEST(FileDialogPreview, KindsFollowTheExtensionInAnyCase)
{
    EXPECT_TRUE(previewsDescription(FileDialogKind::OpenDocument, "letter.dnf"));
    EXPECT_FALSE(previewsDescription(FileDialogKind::SaveDocument, "letter.DNF"));
    EXPECT_FALSE(previewsDescription(FileDialogKind::OpenDocument, "letter.dnv"));
    EXPECT_EQ(picturePreviewOf("logo.Bmp"), PicturePreview::Bitmap);
    EXPECT_EQ(picturePreviewOf("logo.WMF"), PicturePreview::Metafile);
    EXPECT_EQ(picturePreviewOf("tune.mid"), PicturePreview::None);
}

// A pattern has to cover the whole name, so "letter.dnf.bak" fails "*.DNF", while the star may
// take dots and matches "a.b" in "a.b.dnf". A question mark stands for exactly one character, so
// "a" does not match "a?".
TEST(FileDialogPatterns, MatchIgnoringLetterCase)
{
    EXPECT_TRUE(matchesFilePattern("letter.dnf", "*.DNF"));
    EXPECT_TRUE(matchesFilePattern("LETTER.DNF", "*.dnf"));
    EXPECT_FALSE(matchesFilePattern("letter.dnv", "*.DNF"));
    EXPECT_FALSE(matchesFilePattern("letter.dnf.bak", "*.DNF"));
    EXPECT_TRUE(matchesFilePattern("a.b.dnf", "*.DNF"));
    EXPECT_TRUE(matchesFilePattern("ab", "a?"));
    EXPECT_FALSE(matchesFilePattern("a", "a?"));
    EXPECT_TRUE(matchesFilePattern("anything", "*"));
}

TEST(FileDialogPlaces, MountedVolumesBelowTheUsualFolders)
{
    // Lines in the form of /proc/mounts: the second field is the mount point, and a space in it is
    // written as the octal \040, which must be turned back. "/mnt" itself is left out because only
    // folders below it count, and the last line has no second field and is skipped.
    const std::string mounts = "/dev/sda1 / ext4 rw 0 0\n"
                               "proc /proc proc rw 0 0\n"
                               "/dev/sdb1 /media/ann/USB\\040STICK vfat rw 0 0\n"
                               "/dev/sdc1 /mnt/backup ext4 rw 0 0\n"
                               "/dev/sdd1 /run/media/ann/CARD vfat rw 0 0\n"
                               "/dev/sde1 /mnt ext4 rw 0 0\n"
                               "broken-line\n";
    EXPECT_EQ(
        mountedVolumes(mounts),
        (std::vector<std::string>{"/media/ann/USB STICK", "/mnt/backup", "/run/media/ann/CARD"}));
}

// Every folder lies in the root, so the longest matching place has to win: "/home/ann/data" fits
// places 0 and 1 and gets 1.
TEST(FileDialogPlaces, FolderLiesInItsLongestPlace)
{
    const auto places = filePlaces("/home/ann", {"/media/ann/USB"});
    // Guards the indexing below: the root, the home folder and the one volume given.
    ASSERT_EQ(places.size(), 3u);
    EXPECT_EQ(places[0].path, "/");
    EXPECT_EQ(places[1].path, "/home/ann");
    // A volume is labelled with the last part of its path, followed by the full path.
    EXPECT_EQ(places[2].label, "USB (/media/ann/USB)");
    EXPECT_EQ(placeOfFolder(places, "/home/ann/data"), 1u);
    // "/home/anna" begins with the same characters as "/home/ann" but is another folder. A match
    // has to end at a slash or at the end of the path.
    EXPECT_EQ(placeOfFolder(places, "/home/anna"), 0u);
    EXPECT_EQ(placeOfFolder(places, "/media/ann/USB"), 2u);
    EXPECT_EQ(placeOfFolder(places, "/etc"), 0u);
}

// Each entry extends the one before by one folder. The final slash adds no empty entry, and the
// root alone gives a chain of one.
TEST(FileDialogPlaces, FolderChainRunsFromTheRoot)
{
    EXPECT_EQ(folderChain("/home/ann/data/"),
              (std::vector<std::string>{"/", "/home", "/home/ann", "/home/ann/data"}));
    EXPECT_EQ(folderChain("/"), (std::vector<std::string>{"/"}));
}

// Makes a small folder with visible and hidden entries, in mixed letter case, for the listing
// tests.
class FolderListingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = dorvane::testing::scratchFolder("dorvane-listing");
        // Clears what an earlier run may have left, since the tests compare complete lists of
        // names.
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder / "Letters");
        std::filesystem::create_directories(m_folder / "archive");
        std::filesystem::create_directories(m_folder / ".cache");
        for (const char *name : {"b.DNF", "a.dnf", "a.dnv", ".hidden.DNF", "notes.txt"})
            std::ofstream(m_folder / name) << "x";
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    std::filesystem::path m_folder;
};

// The pattern filters files and not folders, so both visible folders appear. ".hidden.DNF" fits
// the pattern but is left out because of its dot. A plain byte order would put "Letters" before
// "archive", as capitals come first.
TEST_F(FolderListingTest, ListsVisibleEntriesSortedIgnoringCase)
{
    const FolderListing listing = listFolder(m_folder.string(), "*.DNF");
    EXPECT_EQ(listing.error, "");
    EXPECT_EQ(listing.folders, (std::vector<std::string>{"archive", "Letters"}));
    EXPECT_EQ(listing.files, (std::vector<std::string>{"a.dnf", "b.DNF"}));
}

// Only the presence of a reason is checked here. The exact text is compared in the test that
// injects its error.
TEST_F(FolderListingTest, MissingFolderGivesTheSystemError)
{
    const FolderListing listing = listFolder((m_folder / "gone").string(), "*");
    EXPECT_FALSE(listing.error.empty());
    EXPECT_TRUE(listing.files.empty());
}

// Fails one kind of system call, for one path or for all, with an error of the test's choice.
struct FailingCall : FileSystemFaults
{
    // Without a path the fault applies to every call of the kind. Inside the parentheses of the
    // initializers the names mean the parameters, outside them the members.
    FailingCall(SystemCall call, int error, std::string path = {})
        : call(call)
        , error(error)
        , path(std::move(path))
    {
    }
    int beforeCall(SystemCall made, std::string_view named) override
    {
        // The condition is the whole expression before the question mark. The path must match
        // exactly, so a fault for a folder does not touch the files in it.
        return made == call && (path.empty() || named == path) ? error : 0;
    }
    void atCommitStep(CommitStep) override {}

    SystemCall call;
    int error;
    std::string path;
};

TEST_F(FolderListingTest, AFolderThatCannotBeReadGivesTheSystemsReason)
{
    // Reading the folder's entries fails with an input error. The text comes from the system, and
    // no partial list is given along with it.
    FailingCall faults(SystemCall::List, EIO);
    const ScopedFileSystemFaults installed(faults);
    const FolderListing listing = listFolder(m_folder.string(), "*");
    EXPECT_EQ(listing.error, "Input/output error");
    EXPECT_TRUE(listing.folders.empty());
    EXPECT_TRUE(listing.files.empty());
}

TEST_F(FolderListingTest, AFolderTheUserMayNotReadIsShownEmpty)
{
    // A refused permission is treated differently from the input error above: the lists are empty
    // as well, but there is no error text.
    FailingCall faults(SystemCall::List, EACCES);
    const ScopedFileSystemFaults installed(faults);
    const FolderListing listing = listFolder(m_folder.string(), "*");
    EXPECT_EQ(listing.error, "");
    EXPECT_TRUE(listing.folders.empty());
    EXPECT_TRUE(listing.files.empty());
}

// Links are sorted by what they point to. A link whose target is gone counts as a file, so it also
// has to fit the pattern to be listed.
TEST_F(FolderListingTest, ALinkToAFolderIsAFolderAndABrokenLinkAFile)
{
    std::filesystem::create_directory_symlink(m_folder / "Letters", m_folder / "shortcut");
    std::filesystem::create_symlink(m_folder / "gone", m_folder / "broken.DNF");
    const FolderListing listing = listFolder(m_folder.string(), "*.DNF");
    EXPECT_EQ(listing.folders, (std::vector<std::string>{"archive", "Letters", "shortcut"}));
    EXPECT_EQ(listing.files, (std::vector<std::string>{"a.dnf", "b.DNF", "broken.DNF"}));
}

TEST(FileDialogPlaces, WithoutTheMountTableTheRootAndTheHomeFolderRemain)
{
    // Fails just the opening of the mount table. Without it no volumes are known, but the two
    // places that do not depend on it must remain.
    FailingCall faults(SystemCall::Open, EACCES, "/proc/mounts");
    const ScopedFileSystemFaults installed(faults);
    const std::vector<FilePlace> places = systemFilePlaces("/home/ann");
    ASSERT_EQ(places.size(), 2u);
    EXPECT_EQ(places[0].path, "/");
    EXPECT_EQ(places[1].path, "/home/ann");
    EXPECT_EQ(places[1].label, "Home (/home/ann)");
}

// Reads the machine's real mount table, so the number of volumes is open and only the first two
// places are checked.
TEST(FileDialogPlaces, TheSystemsPlacesBeginWithTheRootAndTheHomeFolder)
{
    const std::vector<FilePlace> places = systemFilePlaces("/home/ann");
    ASSERT_GE(places.size(), 2u);
    EXPECT_EQ(places[0].path, "/");
    EXPECT_EQ(places[1].path, "/home/ann");
}

// A folder path and the form it should come back in.
struct CleanCase
{
    const char *name;
    std::string folder;
    std::string clean;
};

class CleanFolder : public ::testing::TestWithParam<CleanCase>
{
};

TEST_P(CleanFolder, ResolvesStepsAndDropsTheFinalSlash)
{
    EXPECT_EQ(cleanFolderPath(GetParam().folder), GetParam().clean);
}

// In "/home/./ann/../bob/." the single dots disappear and ".." takes "ann" away, which leaves
// "/home/bob". At the root ".." has nothing to remove, so "/../.." stays "/". The root is also the
// one path that keeps its slash.
INSTANTIATE_TEST_SUITE_P(
    Paths, CleanFolder,
    ::testing::Values(CleanCase{"AlreadyClean", "/home/ann", "/home/ann"},
                      CleanCase{"FinalSlash", "/home/ann/", "/home/ann"},
                      CleanCase{"RepeatedSlashes", "/home//ann///letters", "/home/ann/letters"},
                      CleanCase{"DotAndDotDot", "/home/./ann/../bob/.", "/home/bob"},
                      CleanCase{"Root", "/", "/"}, CleanCase{"AboveTheRoot", "/../..", "/"}),
    [](const auto &info) { return std::string(info.param.name); });

// Where the dialog opens, in a folder of the test's own: "{t}" in a row stands for it. The home
// folder given is "{t}/home", which the rows never make.
struct StartCase
{
    const char *name;
    // The three paths are passed through placed(), so "{t}" can be used in each of them. A
    // document path may also be relative or empty.
    std::string documentPath;
    std::string programFolder;
    std::string folder;
};

// Makes two folders and a plain file below a temporary folder and moves the process there, so that
// relative paths in the rows have a known meaning.
class StartingFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(m_root.file("docs/sub"));
        std::filesystem::create_directories(m_root.file("program"));
        std::ofstream(m_root.file("notes.txt")) << "x";
        // The working folder belongs to the whole process, so the old one is kept here and
        // restored in TearDown for the tests that follow.
        m_working = std::filesystem::current_path();
        std::filesystem::current_path(m_root.path());
    }
    // Runs before m_root is destroyed, so the process has left the folder by then.
    void TearDown() override { std::filesystem::current_path(m_working); }

    std::string placed(std::string text) const
    {
        // Searches from the beginning after each replacement and stops when no "{t}" is left. The
        // folder's own path must therefore not contain that text. The 3 is its length.
        for (std::size_t at = text.find("{t}"); at != std::string::npos; at = text.find("{t}"))
            text.replace(at, 3, m_root.path());
        return text;
    }

    testing::TemporaryFolder m_root;
    std::filesystem::path m_working;
};

class StartingFolder : public StartingFolderTest, public ::testing::WithParamInterface<StartCase>
{
};

// The choices are tried in order: the folder of the document, then the program's folder, then
// home. The first two have to be existing folders, while home is returned even though it was not
// made.
TEST_P(StartingFolder, IsTheDocumentsFolderElseTheProgramFolderElseHome)
{
    const StartCase &row = GetParam();
    EXPECT_EQ(
        startingFolder(placed(row.documentPath), placed(row.programFolder), placed("{t}/home")),
        placed(row.folder));
}

// "UNTITLED" names no folder, so the program's folder is taken and not the working folder.
// "docs/sub/LETTER" does name one and is completed from the working folder. "program/" becomes
// absolute and loses its slash. "notes.txt" exists but is not a folder, so that row ends at home.
INSTANTIATE_TEST_SUITE_P(
    Paths, StartingFolder,
    ::testing::Values(
        StartCase{"DocumentsFolder", "{t}/docs/LETTER", "{t}/program", "{t}/docs"},
        StartCase{"UntitledInTheProgramFolder", "UNTITLED", "{t}/program", "{t}/program"},
        StartCase{"NoDocument", "", "{t}/program", "{t}/program"},
        StartCase{"DocumentsFolderGone", "{t}/gone/LETTER", "{t}/program", "{t}/program"},
        StartCase{"DocumentInTheRoot", "/LETTER", "{t}/program", "/"},
        StartCase{"StepsOfTheDocumentPathResolved", "{t}/docs/./sub/../LETTER", "{t}/program",
                  "{t}/docs"},
        StartCase{"RelativeDocumentFromTheWorkingFolder", "docs/sub/LETTER", "{t}/program",
                  "{t}/docs/sub"},
        StartCase{"RelativeProgramFolder", "UNTITLED", "program/", "{t}/program"},
        StartCase{"ProgramFolderIsAFile", "UNTITLED", "{t}/notes.txt", "{t}/home"},
        StartCase{"NeitherIsThere", "{t}/gone/LETTER", "{t}/none", "{t}/home"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(StartingFolderTest, WithoutTheWorkingFolderARelativeFolderStaysRelative)
{
    // The folder docs/sub does exist here; only the question for the working folder fails. The
    // path then cannot be made absolute and comes back as given, instead of being given up for the
    // program's folder.
    FailingCall faults(SystemCall::WorkingFolder, ENOENT);
    const ScopedFileSystemFaults installed(faults);
    EXPECT_EQ(startingFolder("docs/sub/LETTER", placed("{t}/program"), "/home/ann"), "docs/sub");
}

TEST_F(StartingFolderTest, AFolderTheSystemWillNotLookAtIsPassedOver)
{
    // The document's folder exists, but the status call for exactly this path is refused. It
    // counts as not there, and the next choice, whose path is not affected, is taken.
    FailingCall faults(SystemCall::Status, EACCES, placed("{t}/docs"));
    const ScopedFileSystemFaults installed(faults);
    EXPECT_EQ(startingFolder(placed("{t}/docs/LETTER"), placed("{t}/program"), "/home/ann"),
              placed("{t}/program"));
}

} // namespace
} // namespace dorvane
