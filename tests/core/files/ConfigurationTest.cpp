/*
 * Checks how the program finds, reads and writes its configuration file, and how it settles on the
 * folder for saved documents. Each fixture test gets temporary program and home folders, with the
 * environment variables pointing into the latter, so the user's own settings stay out of play.
 * Loading first picks a data folder, then reads the file there or writes a default one, and the
 * result decides which document opens at start-up. Other tests enter folders for real, which
 * changes the working folder of the whole process, so the fixture puts it back. Refusals by the
 * system are imitated through hooks in the file layer.
 */
#include "files/Configuration.h"
#include "../exchange/ExchangeTestSupport.h"
#include "MessageAssert.h"
#include "files/FileSystem.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include <unistd.h>

using namespace dorvane;
using dorvane::testing::isMessage;
using dorvane::testing::TemporaryFolder;
namespace fs = std::filesystem;

namespace {

// Sets an environment variable for the life of the object and puts the old value back.
class ScopedEnvironment
{
public:
    // An empty optional removes the variable for the time being, which is different from setting
    // it to an empty string. Only the pointer to the name is kept, so the name must outlive the
    // object; string literals do.
    ScopedEnvironment(const char *name, const std::optional<std::string> &value)
        : m_name(name)
    {
        // The old value is copied before the change, because setenv or unsetenv may invalidate the
        // pointer getenv returned.
        if (const char *old = std::getenv(name))
            m_old = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnvironment()
    {
        // A variable that did not exist before is removed again rather than left behind empty.
        if (m_old)
            ::setenv(m_name, m_old->c_str(), 1);
        else
            ::unsetenv(m_name);
    }
    // A copy would restore the variable a second time, possibly after a later change.
    ScopedEnvironment(const ScopedEnvironment &) = delete;
    ScopedEnvironment &operator=(const ScopedEnvironment &) = delete;

private:
    const char *m_name;
    std::optional<std::string> m_old;
};

// Member order matters here: home must be constructed before the two variables whose values are
// built from it. The variables are also restored before the folders are destroyed, since members
// go in reverse order.
class ConfigurationFile : public ::testing::Test
{
protected:
    // Runs before the members are destroyed, so the process has left the temporary folders by the
    // time they go away.
    void TearDown() override { fs::current_path(m_startFolder); }

    TemporaryFolder program;
    TemporaryFolder home;
    ScopedEnvironment xdg{"XDG_CONFIG_HOME", home.file("config")};
    ScopedEnvironment homeVariable{"HOME", home.path()};
    std::string configFile() const { return program.file("dnfiles/configur.dnl"); }

private:
    // Taken during construction, before a test body can change the working folder.
    fs::path m_startFolder = fs::current_path();
};

TEST_F(ConfigurationFile, FirstStartWritesTwoEmptyLinesAndOpensTheExample)
{
    // Nothing exists yet, so loading creates the data folder and a file of two quoted empty lines,
    // and reports a first start. That makes the example win over the document passed in.
    const ConfigurationLoad load = loadConfiguration(program.path());
    EXPECT_TRUE(load.firstStart);
    EXPECT_EQ(load.dataFolder, program.file("dnfiles"));
    EXPECT_EQ(load.configuration, Configuration{});
    EXPECT_EQ(readFileBytes(configFile()), "\"\"\r\n\"\"\r\n");
    EXPECT_EQ(startupDocument(load, "/home/a/list.dnf", program.path()),
              program.file("7example.dnf"));

    // The file written by the first load is enough to end the first-start state, so the passed
    // document is opened this time.
    const ConfigurationLoad second = loadConfiguration(program.path());
    EXPECT_FALSE(second.firstStart);
    EXPECT_EQ(startupDocument(second, "/home/a/list.dnf", program.path()), "/home/a/list.dnf");
}

TEST_F(ConfigurationFile, EmptyFileCountsAsFirstStart)
{
    // The folder has to be made by hand, because no load or save has run yet to create it.
    fs::create_directory(program.file("dnfiles"));
    ASSERT_TRUE(writeFileAtomically(configFile(), ""));
    EXPECT_TRUE(loadConfiguration(program.path()).firstStart);
    EXPECT_EQ(readFileBytes(configFile()), "\"\"\r\n\"\"\r\n");
}

TEST_F(ConfigurationFile, SavedPreferencesReadBack)
{
    const Configuration saved{"/home/ann/lists", "Liberation Serif"};
    // Saving must create the data folder itself, as no load came before it.
    ASSERT_TRUE(saveConfiguration(program.path(), saved));
    EXPECT_EQ(readFileBytes(configFile()), "\"/home/ann/lists\"\r\n\"Liberation Serif\"\r\n");
    const ConfigurationLoad load = loadConfiguration(program.path());
    EXPECT_FALSE(load.firstStart);
    EXPECT_EQ(load.configuration, saved);
}

TEST_F(ConfigurationFile, UnwritableProgramFolderUsesTheUserConfigurationFolder)
{
    // Root may write anywhere, so it gets a program folder that no one can create folders in.
    std::string programFolder = program.path();
    // Without write permission the data folder cannot be created beside the program, which forces
    // the fallback.
    fs::permissions(programFolder, fs::perms::owner_read | fs::perms::owner_exec);
    if (::geteuid() == 0)
        programFolder = "/proc";
    const std::string expected = home.file("config/dorvane/dnfiles");
    EXPECT_EQ(dataFolder(programFolder), expected);
    // Asking for the data folder also creates it, including the missing levels above it.
    EXPECT_TRUE(fs::is_directory(expected));
    ASSERT_TRUE(saveConfiguration(programFolder, Configuration{"/srv", "Arial"}));
    EXPECT_EQ(readFileBytes(expected + "/configur.dnl"), "\"/srv\"\r\n\"Arial\"\r\n");

    // With this variable gone, the path is built from HOME and its .config folder. The fixture's
    // value returns when this object goes out of scope, before the fixture restores the original
    // one.
    ScopedEnvironment noXdg{"XDG_CONFIG_HOME", std::nullopt};
    EXPECT_EQ(dataFolder(programFolder), home.file(".config/dorvane/dnfiles"));
}

TEST_F(ConfigurationFile, InstalledProgramKeepsItsConfigurationOutOfItsBinFolder)
{
    // As /usr/bin beside /usr/share/dorvane, writable here as it is for root.
    const std::string bin = program.file("bin");
    fs::create_directories(bin);
    // This folder beside bin is what marks the program as installed; without it, the writable bin
    // would get the data folder.
    fs::create_directories(program.file("share/dorvane"));
    const std::string expected = home.file("config/dorvane/dnfiles");
    EXPECT_EQ(dataFolder(bin), expected);
    EXPECT_FALSE(fs::exists(bin + "/dnfiles"));
    EXPECT_TRUE(loadConfiguration(bin).firstStart);
    EXPECT_TRUE(fs::exists(expected + "/configur.dnl"));

    // A "dnfiles" someone made there on purpose is still used.
    fs::create_directory(bin + "/dnfiles");
    // The existing folder in bin wins even though a configuration was already written to the
    // user's folder above.
    EXPECT_EQ(dataFolder(bin), bin + "/dnfiles");
}

TEST_F(ConfigurationFile, InstalledProgramSavesFilesInTheHomeFolderByDefault)
{
    const std::string bin = program.file("bin");
    fs::create_directories(bin);
    fs::create_directories(program.file("share/dorvane"));
    // An empty setting and a folder that does not exist both lead to the home folder; an existing
    // folder such as /tmp is kept as it is.
    EXPECT_EQ(effectiveSavedFilesFolder(Configuration{"", ""}, bin), home.path());
    EXPECT_EQ(effectiveSavedFilesFolder(Configuration{home.file("none"), ""}, bin), home.path());
    EXPECT_EQ(effectiveSavedFilesFolder(Configuration{"/tmp", ""}, bin), "/tmp");

    // With no home folder to fall back on, even an installed program uses its own folder.
    ScopedEnvironment noHome{"HOME", std::nullopt};
    EXPECT_EQ(effectiveSavedFilesFolder(Configuration{"", ""}, bin), bin);
}

TEST_F(ConfigurationFile, SavedFilesFolderFallsBackToTheProgramFolder)
{
    // HOME is set here as well, but there is no shared folder beside the program, so the program
    // folder is the fallback instead.
    EXPECT_EQ(effectiveSavedFilesFolder(Configuration{"", ""}, program.path()), program.path());
    EXPECT_EQ(effectiveSavedFilesFolder(Configuration{home.file("none"), ""}, program.path()),
              program.path());
    EXPECT_EQ(effectiveSavedFilesFolder(Configuration{home.path(), ""}, program.path()),
              home.path());
}

struct ParseCase
{
    const char *name;
    std::string bytes;
    Configuration expected;
};

class ConfigurationLines : public ::testing::TestWithParam<ParseCase>
{
};

// The end characters are dropped without checking that they are quotes, so /home becomes hom, and
// a line of one character becomes empty.
TEST_P(ConfigurationLines, DropTheFirstAndLastCharacterOfEachLine)
{
    EXPECT_EQ(parseConfiguration(GetParam().bytes), GetParam().expected);
}

// A carriage return with a line feed counts as one break, otherwise the second value would be read
// from an empty line between them. Either character alone also ends a line, and a missing second
// line gives an empty value.
INSTANTIATE_TEST_SUITE_P(
    Configuration, ConfigurationLines,
    ::testing::Values(ParseCase{"Empty", "\"\"\r\n\"\"\r\n", {"", ""}},
                      ParseCase{"Both", "\"/a b\"\r\n\"Arial\"\r\n", {"/a b", "Arial"}},
                      ParseCase{"LineFeedsOnly", "\"/x\"\n\"Sans\"\n", {"/x", "Sans"}},
                      ParseCase{"CarriageReturnsOnly", "\"/x\"\r\"Sans\"\r", {"/x", "Sans"}},
                      ParseCase{"NoFinalBreak", "\"/x\"\r\n\"Sans\"", {"/x", "Sans"}},
                      ParseCase{"OnlyFirstLine", "\"/x\"\r\n", {"/x", ""}},
                      ParseCase{"LineTooShort", "x\r\n\"\r\n", {"", ""}},
                      ParseCase{"UnquotedLine", "/home\r\n", {"hom", ""}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ConfigurationFile, ExistingFolderTypedBecomesCurrentAndWorking)
{
    // The second argument is the previous working folder, which is returned when the typed one is
    // refused. Accepting a folder also makes it the current folder of the process.
    const SavedFilesFolderEdit edit = leaveSavedFilesFolder(home.path(), "/old");
    EXPECT_FALSE(edit.message);
    EXPECT_EQ(edit.workingFolder, home.path());
    EXPECT_EQ(edit.boxText, home.path());
    EXPECT_EQ(fs::current_path(), fs::path(home.path()));
}

TEST_F(ConfigurationFile, EmptiedBoxIsAcceptedAsTheProgramFolder)
{
    for (const std::string text : {"", "   "}) {
        const SavedFilesFolderEdit edit = leaveSavedFilesFolder(text, "/old");
        EXPECT_FALSE(edit.message);
        EXPECT_FALSE(edit.beep);
        // The text comes back untrimmed, so three blanks stay three blanks.
        EXPECT_EQ(edit.workingFolder, text);
    }
}

TEST_F(ConfigurationFile, MissingFolderIsRefused)
{
    const fs::path before = fs::current_path();
    // A refusal keeps the old working folder, empties the box and leaves the current folder of the
    // process alone.
    const SavedFilesFolderEdit edit = leaveSavedFilesFolder(home.file("no such"), "/old");
    EXPECT_TRUE(isMessage(edit.message, "Invalid Saved Label Path!"));
    EXPECT_EQ(edit.message->title, "Dorvane");
    EXPECT_TRUE(edit.beep);
    EXPECT_EQ(edit.workingFolder, "/old");
    EXPECT_EQ(edit.boxText, "");
    EXPECT_EQ(fs::current_path(), before);
}

// A folder that exists but cannot be entered (no search permission, say) is refused like a
// missing one: changing the working folder goes through the file layer, where a test fails it.
TEST_F(ConfigurationFile, StartUpEntersTheSavedFilesFolder)
{
    EXPECT_EQ(enterSavedFilesFolder(home.path(), program.path()), home.path());
    EXPECT_EQ(fs::current_path(), fs::path(home.path()));
}

// A saved-files folder start-up cannot enter gives way to the program folder, as the working
// folder and as the folder documents are saved in.
TEST_F(ConfigurationFile, StartUpFallsBackToTheProgramFolder)
{
    struct RefuseSavedFolder : FileSystemFaults
    {
        std::string refused;
        int beforeCall(SystemCall call, std::string_view path) override
        {
            // Returning 0 lets the call go ahead, and an error number makes it fail. Only the
            // saved folder is refused, so the following change to the program folder can still
            // succeed.
            return call == SystemCall::ChangeFolder && path == refused ? EACCES : 0;
        }
        void atCommitStep(CommitStep) override {}
    } faults;
    faults.refused = home.path();
    // Declared after the faults object, so it is destroyed first and does not outlast the hooks it
    // refers to.
    const ScopedFileSystemFaults installed(faults);
    EXPECT_EQ(enterSavedFilesFolder(home.path(), program.path()), program.path());
    EXPECT_EQ(fs::current_path(), fs::path(program.path()));
    // This path is not the refused one; it falls back because the folder does not exist.
    EXPECT_EQ(enterSavedFilesFolder(home.file("gone"), program.path()), program.path());
}

TEST_F(ConfigurationFile, FolderTheSystemWillNotEnterIsRefused)
{
    struct RefuseChangeFolder : FileSystemFaults
    {
        int beforeCall(SystemCall call, std::string_view) override
        {
            // Each folder change fails, so an existing folder must end in the same message, beep
            // and old folder as a missing one.
            return call == SystemCall::ChangeFolder ? EACCES : 0;
        }
        void atCommitStep(CommitStep) override {}
    } faults;
    const ScopedFileSystemFaults installed(faults);
    const fs::path before = fs::current_path();
    const SavedFilesFolderEdit edit = leaveSavedFilesFolder(home.path(), "/old");
    EXPECT_TRUE(isMessage(edit.message, "Invalid Saved Label Path!"));
    EXPECT_TRUE(edit.beep);
    EXPECT_EQ(edit.workingFolder, "/old");
    EXPECT_EQ(fs::current_path(), before);
}

} // namespace

TEST(ConfigurationGrid, ShownGridPointsAddAThirdLineOnly)
{
    // Off, the file stays the two lines every older reader knows.
    EXPECT_EQ(configurationFileBytes(Configuration{"/docs", "Arial", false}),
              "\"/docs\"\r\n\"Arial\"\r\n");
    // Shown grid points are stored as -1 in quotes; a missing third line or a 0 reads back as off.
    const std::string on = configurationFileBytes(Configuration{"/docs", "Arial", true});
    EXPECT_EQ(on, "\"/docs\"\r\n\"Arial\"\r\n\"-1\"\r\n");
    EXPECT_EQ(parseConfiguration(on), (Configuration{"/docs", "Arial", true}));
    EXPECT_FALSE(parseConfiguration("\"/docs\"\r\n\"Arial\"\r\n").showGrid);
    EXPECT_FALSE(parseConfiguration("\"/docs\"\r\n\"Arial\"\r\n\"0\"\r\n").showGrid);
}
