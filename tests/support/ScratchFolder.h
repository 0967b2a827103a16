#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>

namespace dorvane::testing {

/// A folder of the system's temporary folder for the running test alone: named after the
/// process and the test, so that runs at the same time (ctest -j, two checkouts) never share
/// one, and one plain name, so that removing it removes all the test made. A parameterised
/// test's name holds "/", which would otherwise nest the folder and leave its parent behind.
inline std::filesystem::path scratchFolder(std::string_view prefix)
{
    const ::testing::TestInfo *info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(prefix) + "-" + std::to_string(::getpid());
    if (info)
        name += std::string("-") + info->test_suite_name() + "-" + info->name();
    std::replace(name.begin(), name.end(), '/', '-');
    return std::filesystem::temp_directory_path() / name;
}

} // namespace dorvane::testing
