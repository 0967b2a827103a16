/*
 * Checks what the command line says about itself and how it hands work to the separate program
 * dorvane-cli-media. The version, help and manual page tests compare the output with the command
 * table, so a command missing from either text fails. The media tests call setMediaProgram with a
 * path that does not exist or with a small shell script, then look at the status and the streams
 * that come back. Tests that depend on the media program set its path themselves before running a
 * command.
 */
#include "CliFixture.h"

#include "CliCommandTable.h"
#include "Manual.h"

#include <filesystem>
#include <fstream>

using dorvane::testing::CliFixture;
namespace cli = dorvane::cli;

class ProgramInfo : public CliFixture
{
};

TEST_F(ProgramInfo, VersionAndHelpGoToStandardOutput)
{
    EXPECT_EQ(cli({"--version"}), 0);
    EXPECT_EQ(out(), "dorvane-cli " + std::string(cli::programVersion()) + "\n");
    EXPECT_EQ(err(), "");
    // Help that was asked for goes to standard output with status 0; the same usage text for an
    // empty command line, below, goes to standard error with status 2.
    for (const char *option : {"--help", "-h", "help"}) {
        EXPECT_EQ(cli({option}), 0) << option;
        EXPECT_TRUE(out().starts_with("usage: dorvane-cli COMMAND [ARGUMENTS]\n")) << option;
        EXPECT_EQ(err(), "") << option;
    }
    EXPECT_EQ(cli({}), 2);
    EXPECT_EQ(out(), "");
    EXPECT_TRUE(err().starts_with("usage: dorvane-cli"));
}

namespace {

std::string asManualText(std::string_view text)
{
    std::string out;
    // In roff source a plain hyphen may be set as a typographic one and a backslash starts an
    // escape, so they are written as \- and \e. "dorvane-cli" becomes "dorvane\-cli".
    for (const char c : text)
        out += c == '-' ? std::string("\\-") : c == '\\' ? std::string("\\e") : std::string(1, c);
    return out;
}

} // namespace

TEST_F(ProgramInfo, ManualPagesListWhatTheHelpLists)
{
    const std::string commandPage =
        cli::manualPage(cli::ManualPage::CommandLine, cli::commandTexts(cli::allCommands()));
    ASSERT_TRUE(commandPage.starts_with(".TH dorvane\\-cli 1 "));
    ASSERT_EQ(cli({"help"}), 0);
    const std::string help = out();
    for (const cli::CliCommand &command : cli::allCommands()) {
        // Name and usage must stand together after two spaces, so a mention of the command
        // elsewhere in the help does not count.
        EXPECT_NE(help.find("  " + std::string(command.name) + ' ' + std::string(command.usage)),
                  std::string::npos);
        // The name and usage form one bold line and the summary must follow directly on the next,
        // each escaped as the page escapes them.
        EXPECT_NE(commandPage.find(".B " + asManualText(command.name) + ' ' +
                                   asManualText(command.usage) + '\n' +
                                   asManualText(command.summary) + '\n'),
                  std::string::npos)
            << command.name;
    }
    const std::string programPage = cli::manualPage(cli::ManualPage::DesktopProgram);
    EXPECT_TRUE(programPage.starts_with(".TH dorvane 1 "));
    // These are already in escaped form, because they are searched for in the roff text directly.
    for (const char *option : {"\\-\\-help", "\\-\\-version"}) {
        EXPECT_NE(programPage.find(std::string(".B ") + option), std::string::npos) << option;
        EXPECT_NE(commandPage.find(std::string(".B ") + option), std::string::npos) << option;
    }
}

TEST_F(ProgramInfo, HelpWithACommandNamePrintsThatCommand)
{
    for (const char *word : {"help", "--help"}) {
        EXPECT_EQ(cli({word, "import"}), 0) << word;
        EXPECT_EQ(out(), "usage: dorvane-cli import FILE DOC\n\nimports a comma-delimited FILE "
                         "(.TXT added when it has no extension) as the new document DOC\n")
            << word;
        EXPECT_EQ(err(), "") << word;
    }
    // A command of dorvane-cli-media is described without starting it.
    cli::setMediaProgram("/nonexistent/dorvane-cli-media");
    EXPECT_EQ(cli({"help", "print-history"}), 0);
    EXPECT_TRUE(out().starts_with("usage: dorvane-cli print-history FILE.DHF OUT.PDF"));
}

struct HelpUsageCase
{
    const char *name;
    std::vector<std::string> args;
    // Only the part that comes before the usage line; the test adds that line to each case.
    std::string err;
};

class HelpUsage : public CliFixture, public ::testing::WithParamInterface<HelpUsageCase>
{
};

TEST_P(HelpUsage, IsRefusedWithTheHelpUsage)
{
    EXPECT_EQ(cli(GetParam().args), 2);
    EXPECT_EQ(out(), "");
    // The usage shown is that of help alone, not the general list of commands.
    EXPECT_EQ(err(), GetParam().err + "usage: dorvane-cli help [COMMAND]\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HelpUsage,
    ::testing::Values(HelpUsageCase{"UnknownCommand",
                                    {"help", "frobnicate"},
                                    "dorvane-cli help: unknown command \"frobnicate\"\n"},
                      HelpUsageCase{"TwoCommands",
                                    {"help", "import", "export"},
                                    "dorvane-cli help: expects one command name\n"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ProgramInfo, MissingMediaProgramIsReportedNotRun)
{
    cli::setMediaProgram("/nonexistent/dorvane-cli-media");
    for (const char *command : {"sound", "picture", "print", "print-history"}) {
        // Neither IN nor OUT exists, yet the message is about the absent program, so that is what
        // the user hears of first.
        EXPECT_EQ(cli({command, path("IN"), path("OUT")}), 1) << command;
        EXPECT_EQ(out(), "");
        EXPECT_EQ(err(), "dorvane-cli: the " + std::string(command) +
                             " command needs dorvane-cli-media, which is not installed beside "
                             "dorvane-cli\n");
    }
}

namespace {

// A stand-in for dorvane-cli-media: a shell script with the given body.
std::string fakeMediaProgram(const std::string &path, const std::string &body)
{
    // The stream is a temporary, closed at the end of the statement; Linux refuses to run a file
    // that is still open for writing.
    std::ofstream(path) << "#!/bin/sh\n" << body << '\n';
    // A newly created file has no execute permission, and without it the script could not be
    // started.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path;
}

} // namespace

TEST_F(ProgramInfo, MediaCommandsPassTheirArgumentsOutputAndStatusOn)
{
    // The script prints its arguments, writes to both streams, leaves its last line unfinished and
    // ends with an unusual status, so each thing passed on can be told apart.
    cli::setMediaProgram(fakeMediaProgram(
        path("media"), "echo \"$@\"; echo \"to err\" >&2; printf 'no line break'; exit 3"));
    // The "--" and the option after it must arrive untouched, with the command's name placed in
    // front.
    EXPECT_EQ(cli({"print", "DOC", "OUT.PDF", "--", "--all"}), 3);
    EXPECT_EQ(out(), "print DOC OUT.PDF -- --all\nno line break");
    EXPECT_EQ(err(), "to err\n");
}

TEST_F(ProgramInfo, MediaProgramEndedBySignalIsAFailure)
{
    // $$ is the shell's own process number, so the script kills itself after printing. What it
    // printed before that must still arrive.
    cli::setMediaProgram(fakeMediaProgram(path("media"), "echo started; kill -SEGV $$"));
    // Death by a signal is reported as plain status 1, not as the 128 plus signal number that a
    // shell would give.
    EXPECT_EQ(cli({"sound", "IN.WAV", "OUT.WAV"}), 1);
    EXPECT_EQ(out(), "started\n");
    EXPECT_EQ(err(), "dorvane-cli: dorvane-cli-media was ended by signal 11 (Segmentation "
                     "fault)\n");
}
