/*
 * Checks the choices made around opening, saving and emptying a document: which folder or file to
 * use, whether a name must be asked for, and the message texts. The startup tests write real files
 * into a folder made before each test and removed after it, so no test depends on another's files.
 * The other tests pass in paths or build a Document in memory, call the function and compare what
 * it returns or leaves in the document.
 */
#include "document/DocumentFlows.h"

#include "MessageAssert.h"
#include "files/FileSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>

namespace dorvane {
namespace {

namespace fs = std::filesystem;

// New never starts in a folder the user cannot write, such as an installed program's.
TEST(UntitledFolder, SavedFilesFolderElseHomeElseProgramFolder)
{
    const std::string temp = fs::temp_directory_path().string();
    const std::string missing = temp + "/dorvane-no-such-folder";
    EXPECT_EQ(untitledFolder(temp, "/home/ann", "/usr/lib/dorvane"), temp);
    EXPECT_EQ(untitledFolder(missing, temp, "/usr/lib/dorvane"), temp);
    EXPECT_EQ(untitledFolder("", temp, "/usr/lib/dorvane"), temp);
    // With neither folder present, the third argument comes back as the last resort; the test does
    // not create it.
    EXPECT_EQ(untitledFolder(missing, missing, "/usr/lib/dorvane"), "/usr/lib/dorvane");
    // Root can write to "/", so the next expectation would fail for that user. For others "/"
    // exists but is normally not writable, which shows that existence alone is not enough.
    if (::geteuid() != 0) {
        EXPECT_EQ(untitledFolder("/", temp, "/usr/lib/dorvane"), temp);
    }
}

class OpenableStartupDocumentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id keeps test programs running at the same time out of each other's folder.
        m_folder = fs::temp_directory_path() / ("dorvane-startup-" + std::to_string(::getpid()));
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    std::string at(const std::string &name) const { return (m_folder / name).string(); }

    fs::path m_folder;
};

TEST_F(OpenableStartupDocumentTest, ExtensionIsRemovedFromAnExistingDocument)
{
    ASSERT_TRUE(writeFileAtomically(at("FOO.DNF"), "x"));
    EXPECT_EQ(openableStartupDocument(at("FOO.DNF")), at("FOO"));
    // Blanks around the name are dropped before the file is looked up.
    EXPECT_EQ(openableStartupDocument("  " + at("FOO.DNF") + " "), at("FOO"));
}

TEST_F(OpenableStartupDocumentTest, MissingOrEmptyFileIsNotOpenedAndLeavesNoFile)
{
    EXPECT_EQ(openableStartupDocument(at("FOO")), std::nullopt);
    EXPECT_FALSE(fs::exists(at("FOO")));
    // This file exists but holds no bytes, and it is refused like a missing one.
    ASSERT_TRUE(writeFileAtomically(at("EMPTY.DNF"), ""));
    EXPECT_EQ(openableStartupDocument(at("EMPTY.DNF")), std::nullopt);
    EXPECT_EQ(openableStartupDocument(""), std::nullopt);
}

TEST_F(OpenableStartupDocumentTest, NameWithoutFourCharacterExtensionIsKeptWhole)
{
    // ".D" is two characters long, so nothing is cut off and the full name is returned.
    ASSERT_TRUE(writeFileAtomically(at("DATA.D"), "x"));
    EXPECT_EQ(openableStartupDocument(at("DATA.D")), at("DATA.D"));
}

TEST(DocumentFlows, SaveAsksForANameWhenUntitledOrSavedAs)
{
    Document doc = blankDocument(FontSpec{}, "/tmp");
    EXPECT_TRUE(saveNeedsDialog(doc, SaveMode::CurrentName));
    // A path alone does not count as a name: a numbered untitled document still asks.
    doc.path = "/tmp/untitled2";
    EXPECT_TRUE(saveNeedsDialog(doc, SaveMode::CurrentName));
    doc.path = "/tmp/report";
    EXPECT_FALSE(saveNeedsDialog(doc, SaveMode::CurrentName));
    EXPECT_TRUE(saveNeedsDialog(doc, SaveMode::ChosenName));
}

TEST(DocumentFlows, QuestionsAndNotices)
{
    EXPECT_TRUE(testing::isMessage(overwriteQuestion("/tmp/report", false),
                                   "/TMP/REPORT already exists.  Overwrite it?",
                                   MessageIcon::Question));
    EXPECT_EQ(overwriteQuestion("x", true).title, "File Exists");
    EXPECT_EQ(overwriteQuestion("x", true).defaultButton, 2);
    EXPECT_TRUE(testing::isMessage(queryRecordsSavedMessage("/tmp/m"),
                                   "Query Records Saved Under Filename: /TMP/M.DNF"));
    EXPECT_TRUE(testing::isMessage(queryMustBeClearedMessage(), "Query must first be cleared."));
}

TEST(DocumentFlows, KeepTemplateOnlyEmptiesRecordsOfEveryField)
{
    Document doc = newDocument();
    // A new document already has one field, so eleven more make the twelve checked below.
    for (int k = 0; k < 11; ++k) {
        FieldDef def;
        def.name = "F" + std::to_string(k);
        doc.fields.push_back(def);
    }
    // Entry 0 is the query record, so three entries are two data records. They are rebuilt with
    // twelve values because pushing into fields directly leaves the records as they were.
    doc.records = {emptyRecord(12), emptyRecord(12), emptyRecord(12)};
    setValue(doc, 2, 3, "kept?");
    doc.query.applied = true;
    doc.changed = true;
    keepTemplateOnly(doc, "/tmp");
    EXPECT_EQ(fieldCount(doc), 12);
    EXPECT_EQ(recordCount(doc), 1);
    EXPECT_EQ(doc.records[1], emptyRecord(12));
    EXPECT_FALSE(doc.query.applied);
    EXPECT_FALSE(doc.changed);
    EXPECT_EQ(displayName(doc), "UNTITLED.DNF");
    EXPECT_EQ(invariantViolation(doc), "");
}

} // namespace
} // namespace dorvane
