// dorvane-cli's "show" of the 32767 x 50 benchmark document beside its "info" of the same
// document in the same run: both read the whole document, "show" then writes every value.
#include "BenchDocument.h"

#include "Cli.h"
#include "document/DocumentFile.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using namespace dorvane;

struct Fixture
{
    std::string documentPath;

    Fixture()
    {
        const auto folder = std::filesystem::temp_directory_path() / "dorvane-cli-bench";
        std::filesystem::create_directories(folder);
        documentPath = (folder / "BENCH").string();
        writeDocument(bench::makeBenchDocument(32767), documentPath);
    }
};

const Fixture &fixture()
{
    static const Fixture instance;
    return instance;
}

void runCli(benchmark::State &state, const char *command)
{
    const std::vector<std::string> args{command, fixture().documentPath};
    // Written to a real file, as a shell redirection would.
    std::ofstream out("/dev/null", std::ios::binary);
    std::ostringstream err;
    for (auto _ : state) {
        if (cli::run(args, out, err) != 0)
            state.SkipWithError("dorvane-cli failed");
    }
}

void BM_Info(benchmark::State &state)
{
    runCli(state, "info");
}

void BM_Show(benchmark::State &state)
{
    runCli(state, "show");
}

BENCHMARK(BM_Info)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Show)->Unit(benchmark::kMillisecond);

} // namespace
