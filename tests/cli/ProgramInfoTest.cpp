/*
 * Checks that the version, the help and the manual pages agree with the program's command table.
 * The help is taken from a run of the command and the manual pages from manualPage(), and both are
 * searched for the entries of allCommands().
 */
#include "CliFixture.h"

#include "CommandTable.h"
#include "Manual.h"

using dorvane::testing::CliFixture;
namespace cli = dorvane::cli;

class ProgramInfo : public CliFixture
{
};

TEST_F(ProgramInfo, VersionAndHelpGoToStandardOutput)
{
    EXPECT_EQ(cli({"--version"}), 0);
    // cli(...) calls the fixture's method while cli:: still means the namespace, because lookup
    // before :: ignores functions.
    EXPECT_EQ(out(), "dorvane-cli " + std::string(cli::programVersion()) + "\n");
    EXPECT_EQ(err(), "");
    for (const char *option : {"--help", "-h", "help"}) {
        EXPECT_EQ(cli({option}), 0) << option;
        EXPECT_TRUE(out().starts_with("usage: dorvane-cli COMMAND [ARGUMENTS]\n")) << option;
        EXPECT_EQ(err(), "") << option;
    }
    // Help that was asked for is a success on standard output; a missing command prints the usage
    // as an error.
    EXPECT_EQ(cli({}), 2);
    EXPECT_EQ(out(), "");
    EXPECT_TRUE(err().starts_with("usage: dorvane-cli"));
}

namespace {

std::string asManualText(std::string_view text)
{
    std::string out;
    // A backslash starts an escape in manual page source, so it is written \e, and a hyphen is
    // written \-: add-record becomes add\-record.
    for (const char c : text)
        out += c == '-' ? std::string("\\-") : c == '\\' ? std::string("\\e") : std::string(1, c);
    return out;
}

} // namespace

TEST_F(ProgramInfo, ManualPagesListWhatTheHelpLists)
{
    const std::string commandPage = cli::manualPage(cli::ManualPage::CommandLine);
    ASSERT_TRUE(commandPage.starts_with(".TH dorvane\\-cli 1 "));
    ASSERT_EQ(cli({"help"}), 0);
    const std::string help = out();
    for (const cli::Command &command : cli::allCommands()) {
        EXPECT_NE(help.find("  " + std::string(command.name) + ' ' + std::string(command.usage)),
                  std::string::npos);
        // The summary must come on the line right after the name and usage.
        EXPECT_NE(commandPage.find(".B " + asManualText(command.name) + ' ' +
                                   asManualText(command.usage) + '\n' +
                                   asManualText(command.summary) + '\n'),
                  std::string::npos)
            << command.name;
    }
    const std::string programPage = cli::manualPage(cli::ManualPage::DesktopProgram);
    EXPECT_TRUE(programPage.starts_with(".TH dorvane 1 "));
    for (const char *option : {"\\-\\-help", "\\-\\-version"}) {
        EXPECT_NE(programPage.find(std::string(".B ") + option), std::string::npos) << option;
        EXPECT_NE(commandPage.find(std::string(".B ") + option), std::string::npos) << option;
    }
}
