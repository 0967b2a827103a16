// The least a reader of a document can do, as the measure dorvane-cli is compared with: read
// both files into one buffer each, find the record lines and the values in them as views, and
// for "query" compare values of every record with the given texts (N=TEXT: value N, 1-based).
// No checks, no model.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr char kFieldSeparator = static_cast<char>(240);

std::string readAll(const std::string &path)
{
    std::string bytes;
    const int fd = ::open(path.c_str(), O_RDONLY);
    struct stat info
    {
    };
    if (fd < 0 || ::fstat(fd, &info) != 0)
        return bytes;
    bytes.resize(std::size_t(info.st_size));
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n <= 0)
            break;
        got += std::size_t(n);
    }
    bytes.resize(got);
    ::close(fd);
    return bytes;
}

std::vector<std::string_view> lines(std::string_view bytes)
{
    std::vector<std::string_view> out;
    while (!bytes.empty()) {
        const void *hit = std::memchr(bytes.data(), '\n', bytes.size());
        const std::size_t end =
            hit ? std::size_t(static_cast<const char *>(hit) - bytes.data()) : bytes.size();
        std::string_view line = bytes.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        out.push_back(line);
        bytes.remove_prefix(std::min(bytes.size(), end + 1));
    }
    return out;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: dorvane_minimal_reader open|query DOC [N=TEXT]...\n");
        return 2;
    }
    const std::string mode = argv[1];
    const std::string base = argv[2];
    const std::string templateBytes = readAll(base + ".DNF");
    const std::string dataBytes = readAll(base + ".DNV");
    std::vector<std::pair<std::size_t, std::string_view>> wanted;
    for (int a = 3; a < argc; ++a) {
        const std::string_view arg = argv[a];
        const std::size_t equals = arg.find('=');
        wanted.emplace_back(std::stoul(std::string(arg.substr(0, equals))) - 1,
                            arg.substr(equals + 1));
    }
    const std::vector<std::string_view> all = lines(dataBytes);
    // The record lines are the last ones: one per record and the query record.
    std::vector<std::string_view> values;
    long long fields = 0;
    long long matches = 0;
    const std::size_t first = all.size() > 32768 ? all.size() - 32768 : 0;
    for (std::size_t l = first; l < all.size(); ++l) {
        std::string_view rest = all[l];
        values.clear();
        while (!rest.empty()) {
            const void *hit = std::memchr(rest.data(), kFieldSeparator, rest.size());
            if (!hit)
                break;
            const std::size_t at = std::size_t(static_cast<const char *>(hit) - rest.data());
            values.push_back(rest.substr(0, at));
            rest.remove_prefix(at + 1);
        }
        fields += static_cast<long long>(values.size());
        bool match = mode == "query";
        for (const auto &[index, text] : wanted)
            match = match && index < values.size() && values[index] == text;
        matches += match ? 1 : 0;
    }
    std::printf("%zu %lld %lld\n", templateBytes.size(), fields, matches);
    return 0;
}
