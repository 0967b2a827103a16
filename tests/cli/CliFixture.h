#pragma once

#include "Cli.h"
#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace dorvane::testing {

/// Runs dorvane-cli commands in a fresh temporary folder and keeps their output.
class CliFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = dorvane::testing::scratchFolder("dorvane-cli");
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
        dorvane::cli::setMediaProgram(DORVANE_CLI_MEDIA_PATH);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    /// Runs one command; out() and err() hold what it printed.
    int cli(const std::vector<std::string> &args)
    {
        m_out.str({});
        m_err.str({});
        return dorvane::cli::run(args, m_out, m_err);
    }
    std::string out() const { return m_out.str(); }
    std::string err() const { return m_err.str(); }
    std::string path(const std::string &name) const { return (m_folder / name).string(); }

    std::filesystem::path m_folder;
    std::ostringstream m_out;
    std::ostringstream m_err;
};

} // namespace dorvane::testing
