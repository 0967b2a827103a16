// Which file a picture name chosen without its extension stands for.
#include "pictures/PictureRules.h"
#include "files/FileSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

using namespace dorvane;
namespace fs = std::filesystem;

namespace {

/// What stands in the folder under a name.
enum class Entry { File, Folder, Fifo, LinkToFile, BrokenLink };

// Entry defaults to File, so a case can write {"LOGO.BMP"} for an ordinary file and spell out only
// the unusual kinds.
struct Placed
{
    const char *name;
    Entry entry = Entry::File;
};

struct ChoiceCase
{
    const char *name;
    std::vector<Placed> folder;
    const char *chosen;
    /// The file found in the folder; nullptr when the chosen name with ".BMP" is the answer.
    const char *found;
};

/// One folder of this process's own per test, removed afterwards.
class PictureFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A parameterised test's name contains a slash, as in
        // "FindsTheBitmapOrMetafileOfTheName/Fifo", which would otherwise read as a nested folder.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        m_folder = fs::temp_directory_path() /
                   ("dorvane-picture-" + std::to_string(::getpid()) + "-" + name);
        // Process numbers come round again, so a folder left by an earlier run could bear this
        // name and add files to the case.
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    void TearDown() override
    {
        // The overload with an error code does not throw, so a failed clean-up cannot fail the
        // test.
        std::error_code ec;
        fs::remove_all(m_folder, ec);
    }

    std::string at(std::string_view name) const { return (m_folder / name).string(); }

    void place(const Placed &placed) const
    {
        const std::string path = at(placed.name);
        switch (placed.entry) {
        // The temporary stream is closed at the end of the statement, so the bytes are on file
        // before the lookup runs.
        case Entry::File: std::ofstream(path) << "BM"; break;
        case Entry::Folder: fs::create_directory(path); break;
        // Opening a FIFO to read normally waits for a writer, so a lookup that opened its
        // candidates would hang here.
        case Entry::Fifo: ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); break;
        case Entry::LinkToFile:
            std::ofstream(at("target.bin")) << "BM";
            fs::create_symlink(at("target.bin"), path);
            break;
        // Nothing named "nowhere" is created, so the link is listed in the folder but leads to no
        // file.
        case Entry::BrokenLink: fs::create_symlink(at("nowhere"), path); break;
        }
    }

    fs::path m_folder;
};

class PictureChoice : public PictureFolder, public ::testing::WithParamInterface<ChoiceCase>
{
};

/// Fails every call of one kind.
class FailCalls : public FileSystemFaults
{
public:
    explicit FailCalls(SystemCall kind)
        : m_kind(kind)
    {
    }
    // A nonzero result is the errno the call fails with; 0 lets the other kinds of call go ahead.
    int beforeCall(SystemCall call, std::string_view) override
    {
        return call == m_kind ? EACCES : 0;
    }
    void atCommitStep(CommitStep) override {}

private:
    SystemCall m_kind;
};

} // namespace

TEST_P(PictureChoice, FindsTheBitmapOrMetafileOfTheName)
{
    for (const Placed &placed : GetParam().folder)
        place(placed);
    const std::string chosen = at(GetParam().chosen);
    const std::string expected = GetParam().found ? at(GetParam().found) : chosen + ".BMP";
    EXPECT_EQ(pictureFileOf(chosen), expected);
}

// The cases need a file system that tells letter case apart. In BitmapBeforeMetafile the metafile
// is placed first, so order of creation cannot explain the bitmap winning. Of "Shop.Wmf" and
// "Shop.WMF" the second is expected whatever order the folder lists them in; it sorts first by
// bytes, as 'M' comes before 'm'. ChosenWithAnExtension shows that an extension is added to the
// chosen name, never swapped: "x.bmp" finds "x.bmp.bmp".
INSTANTIATE_TEST_SUITE_P(
    Cases, PictureChoice,
    ::testing::Values(
        ChoiceCase{"BitmapInCapitals", {{"LOGO.BMP"}}, "LOGO", "LOGO.BMP"},
        ChoiceCase{"ExtensionInSmallLetters", {{"logo.bmp"}}, "logo", "logo.bmp"},
        ChoiceCase{"MetafileInMixedCase", {{"Shop.Wmf"}}, "Shop", "Shop.Wmf"},
        ChoiceCase{"BitmapBeforeMetafile", {{"LOGO.wmf"}, {"LOGO.bmp"}}, "LOGO", "LOGO.bmp"},
        ChoiceCase{"OneOfTwoSpellingsEveryTime", {{"Shop.Wmf"}, {"Shop.WMF"}}, "Shop", "Shop.WMF"},
        // Only the extension may differ in letter case: the name is the one chosen.
        ChoiceCase{"NameInAnotherCase", {{"logo.bmp"}}, "LOGO", nullptr},
        ChoiceCase{"OtherExtensions", {{"LOGO.png"}, {"LOGO.bmp.bak"}, {"LOGO"}}, "LOGO", nullptr},
        ChoiceCase{"NameWithDots", {{"two.dots.bmp"}, {"two.bmp"}}, "two.dots", "two.dots.bmp"},
        ChoiceCase{"ChosenWithAnExtension", {{"x.bmp"}, {"x.bmp.bmp"}}, "x.bmp", "x.bmp.bmp"},
        ChoiceCase{"HiddenFile", {{".hid.bmp"}}, ".hid", nullptr},
        ChoiceCase{"Folder", {{"pic.BMP", Entry::Folder}}, "pic", nullptr},
        ChoiceCase{"FolderPassedOver", {{"pic.BMP", Entry::Folder}, {"pic.wmf"}}, "pic", "pic.wmf"},
        ChoiceCase{"Fifo", {{"pic.bmp", Entry::Fifo}}, "pic", nullptr},
        ChoiceCase{"LinkToAFile", {{"pic.bmp", Entry::LinkToFile}}, "pic", "pic.bmp"},
        ChoiceCase{"BrokenLink", {{"pic.bmp", Entry::BrokenLink}}, "pic", nullptr},
        ChoiceCase{"Nothing", {}, "LOGO", nullptr}),
    [](const ::testing::TestParamInfo<ChoiceCase> &info) { return info.param.name; });

TEST_F(PictureFolder, NameWithoutAFolderIsLookedForInTheWorkingFolder)
{
    place({"LOGO.bmp"});
    const fs::path start = fs::current_path();
    fs::current_path(m_folder);
    const std::string found = pictureFileOf("LOGO");
    const std::string missing = pictureFileOf("SIGN");
    // The working folder belongs to the whole process, so it is put back before anything is
    // checked and before TearDown removes the folder.
    fs::current_path(start);
    // A file that is found gets "./" in front, while the fallback keeps the bare name.
    EXPECT_EQ(found, "./LOGO.bmp");
    EXPECT_EQ(missing, "SIGN.BMP");
}

TEST_F(PictureFolder, UnreadableFolderOrFileGivesTheNameWithBmp)
{
    place({"LOGO.wmf"});
    for (const SystemCall call : {SystemCall::List, SystemCall::Status}) {
        // The faults object is declared before the scope that uses it, so it is destroyed after
        // it; both end with each round of the loop.
        FailCalls faults(call);
        const ScopedFileSystemFaults scoped(faults);
        EXPECT_EQ(pictureFileOf(at("LOGO")), at("LOGO") + ".BMP");
    }
    // With the faults gone the same name finds the metafile, which shows that the failures caused
    // the fallback above.
    EXPECT_EQ(pictureFileOf(at("LOGO")), at("LOGO.wmf"));
}
