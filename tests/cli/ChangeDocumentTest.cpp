// The steps every command that changes a document goes through: open under the lock, change,
// save only when asked and only then report.
#include "CliFixture.h"

#include "CliCommandTable.h"
#include "CliSupport.h"
#include "files/FileSystem.h"

#include <cerrno>
#include <optional>

namespace {

using dorvane::Document;
using dorvane::cli::Change;

// One row of the table below. Its first three members set up a run, the rest say what must be true
// afterwards.
struct StepCase
{
    // Becomes the last part of the test's name, so GoogleTest needs it unique within the suite and
    // made of letters, digits or underscores.
    const char *name;
    Change asked;          ///< what the change returns
    bool saveFails;        ///< the file layer refuses to put the new files in place
    int exitCode;          ///< what the command returns
    bool fileChanged;      ///< the document's files hold the change afterwards
    bool reported;         ///< the report after saving ran
    const char *errorText; ///< a part of what err says ("" for nothing)
};

// Fails every rename, so that the new files of a save never replace the old ones.
struct FailRenames : dorvane::FileSystemFaults
{
    // A nonzero return stands for the errno of the failed call. ENOSPC is what yields the "No
    // space left on device" that the last row looks for.
    int beforeCall(dorvane::SystemCall call, std::string_view) override
    {
        return call == dorvane::SystemCall::Rename ? ENOSPC : 0;
    }
    void atCommitStep(dorvane::CommitStep) override {}
};

class ChangeDocumentSteps : public dorvane::testing::CliFixture,
                            public ::testing::WithParamInterface<StepCase>
{
};

TEST_P(ChangeDocumentSteps, SaveAndReportOnlyWhatTheChangeAsks)
{
    const StepCase &row = GetParam();
    ASSERT_EQ(cli({"new", path("DOC")}), 0);
    const auto before = dorvane::readFileBytes(path("DOC.DNF"));
    ASSERT_TRUE(before);

    FailRenames faults;
    // Optional, so that the faults are in force only for rows that ask for them, and only after
    // "new" has written DOC. It is declared after faults and so is destroyed before the object it
    // was given.
    std::optional<dorvane::ScopedFileSystemFaults> scope;
    if (row.saveFails)
        scope.emplace(faults);
    int changes = 0;
    int reports = 0;
    const int code = dorvane::cli::changeDocument(
        path("DOC"), m_err,
        [&](Document &doc) {
            ++changes;
            // The document in memory is altered in every row, also for Failed and Keep. A file
            // that stays as it was therefore shows that the returned value decides about saving,
            // not the changed flag.
            doc.description = "Changed by the command";
            doc.changed = true;
            return row.asked;
        },
        [&](const Document &doc) {
            ++reports;
            // The change set this flag, so finding it cleared here shows that the save came before
            // the report.
            EXPECT_FALSE(doc.changed) << "reported before it was saved";
        });
    scope.reset();

    EXPECT_EQ(code, row.exitCode);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(reports, row.reported ? 1 : 0);
    EXPECT_EQ(dorvane::readFileBytes(path("DOC.DNF")) != before, row.fileChanged);
    // An empty errorText demands that nothing at all was printed. In the Failed row,
    // changeDocument must therefore add no message of its own.
    if (*row.errorText) {
        EXPECT_NE(err().find(row.errorText), std::string::npos) << err();
    } else {
        EXPECT_EQ(err(), "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ChangeDocumentSteps,
    ::testing::Values(StepCase{"SavedThenReported", Change::Save, false, dorvane::cli::kExitOk,
                               true, true, ""},
                      StepCase{"FailedChangeIsNotSaved", Change::Failed, false,
                               dorvane::cli::kExitFailed, false, false, ""},
                      StepCase{"KeptDocumentIsNotSaved", Change::Keep, false, dorvane::cli::kExitOk,
                               false, false, ""},
                      StepCase{"FailedSaveIsNotReported", Change::Save, true,
                               dorvane::cli::kExitFailed, false, false, "No space left on device"}),
    [](const ::testing::TestParamInfo<StepCase> &info) { return std::string(info.param.name); });

using ChangeDocument = dorvane::testing::CliFixture;

TEST_F(ChangeDocument, DocumentThatCannotBeOpenedIsNeverChanged)
{
    bool changed = false;
    // The report is left out here, as a caller may do.
    const int code = dorvane::cli::changeDocument(path("MISSING"), m_err, [&](Document &) {
        changed = true;
        return Change::Save;
    });
    EXPECT_EQ(code, dorvane::cli::kExitFailed);
    EXPECT_FALSE(changed);
    EXPECT_NE(err(), "");
    // The failed open must not leave a new, empty document behind.
    EXPECT_FALSE(std::filesystem::exists(path("MISSING.DNF")));
}

TEST_F(ChangeDocument, ArgumentMayNameTheTemplateFile)
{
    ASSERT_EQ(cli({"new", path("DOC")}), 0);
    EXPECT_EQ(dorvane::cli::changeDocument(path("DOC.DNF"), m_err,
                                           [](Document &doc) {
                                               doc.description = "Named with its extension";
                                               doc.changed = true;
                                               return Change::Save;
                                           }),
              dorvane::cli::kExitOk)
        << err();
    // This file would appear if the extension were added to the argument without looking for one
    // already there.
    EXPECT_FALSE(std::filesystem::exists(path("DOC.DNF.DNF")));
    // Reads the document back by its bare name, which shows that both spellings lead to the same
    // files.
    EXPECT_EQ(cli({"info", path("DOC")}), 0);
    EXPECT_NE(out().find("Named with its extension"), std::string::npos) << out();
}

} // namespace
