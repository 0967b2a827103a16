/*
 * Checks where the program looks for the files it comes with: its own folder first, then a shared
 * folder beside it. A temporary tree imitates an installed program, and small files placed in one
 * folder or both show which copy is chosen. The same lookup then supplies the example document
 * opened on a first start.
 */
#include "files/DataFolders.h"

#include "ScratchFolder.h"
#include "files/Configuration.h"
#include "files/FileSystem.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace dorvane;

namespace {

struct InstalledTree
{
    InstalledTree()
    {
        root = dorvane::testing::scratchFolder("dorvane-data");
        // Clears leftovers of an earlier run, which could otherwise be found in place of the files
        // a test creates.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "bin");
        std::filesystem::create_directories(root / "share" / "dorvane");
    }
    ~InstalledTree() { std::filesystem::remove_all(root); }

    std::string bin() const { return (root / "bin").string(); }
    std::string shared(const std::string &name) const
    {
        return (root / "share" / "dorvane" / name).string();
    }

    std::filesystem::path root;
};

} // namespace

TEST(DataFolders, AreTheProgramFolderThenTheSharedFolder)
{
    EXPECT_EQ(dataFolders("/usr/bin"),
              (std::vector<std::string>{"/usr/bin", "/usr/share/dorvane"}));
    // The trailing slash is kept in the first entry but must not shift the second one, which still
    // lies beside bin and not inside it. An empty program folder has no shared partner.
    EXPECT_EQ(dataFolders("/usr/bin/"),
              (std::vector<std::string>{"/usr/bin/", "/usr/share/dorvane"}));
    EXPECT_EQ(dataFolders(""), (std::vector<std::string>{""}));
}

TEST(DataFolders, FileIsFoundInTheProgramFolderFirstThenInTheSharedFolder)
{
    const InstalledTree tree;
    // Only in the shared folder, in another letter case.
    ASSERT_TRUE(writeFileAtomically(tree.shared("7example.DNF"), "x"));
    // The result carries the spelling found on disk, because the requested one would not open on a
    // case-sensitive file system.
    EXPECT_EQ(dataFile(tree.bin(), "7example.dnf"), tree.shared("7example.DNF"));
    // The program folder's copy wins.
    ASSERT_TRUE(writeFileAtomically(tree.bin() + "/7example.dnf", "y"));
    EXPECT_EQ(dataFile(tree.bin(), "7example.dnf"), tree.bin() + "/7example.dnf");
    // Found nowhere: the program folder's name, as before.
    EXPECT_EQ(dataFile(tree.bin(), "dorvane.hlp"), tree.bin() + "/dorvane.hlp");
}

TEST(DataFolders, FirstStartOpensTheInstalledExample)
{
    const InstalledTree tree;
    ASSERT_TRUE(writeFileAtomically(tree.shared("7example.DNF"), "x"));
    // The load result is filled in by hand, so no configuration file is read or written and only
    // the first-start flag differs between the two calls.
    ConfigurationLoad first;
    first.firstStart = true;
    EXPECT_EQ(startupDocument(first, "/home/ann/list.DNF", tree.bin()),
              tree.shared("7example.DNF"));
    ConfigurationLoad later;
    EXPECT_EQ(startupDocument(later, "/home/ann/list.DNF", tree.bin()), "/home/ann/list.DNF");
}
