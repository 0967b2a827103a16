#include "files/FileSystem.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace dorvane {
namespace {

TEST(ReadFile, ReadsExactlyTheFileWhateverItsStatedSize)
{
    const std::string path =
        (std::filesystem::temp_directory_path() / ("dorvane-read-" + std::to_string(::getpid())))
            .string();
    // Sizes around the block a file that grew is read on with.
    for (const std::size_t size : {std::size_t(0), std::size_t(1), std::size_t(4095),
                                   std::size_t(4096), std::size_t(70000)}) {
        std::string bytes(size, '\0');
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = char('a' + i % 26);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        EXPECT_EQ(readFileBytes(path), bytes) << size;
    }
    std::filesystem::remove(path);
    // A file of the system states no size and still holds its text.
    const std::optional<std::string> status = readFileBytes("/proc/self/status");
    ASSERT_TRUE(status);
    EXPECT_TRUE(status->starts_with("Name:"));
    EXPECT_NE(status->find("\nVmRSS:"), std::string::npos);
}

} // namespace
} // namespace dorvane
