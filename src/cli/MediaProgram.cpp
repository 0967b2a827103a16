// The sound, picture and print commands run in dorvane-cli-media, a program of their own:
// they need libsndfile, FluidSynth and Qt's drawing, which the document commands must not
// load. dorvane-cli starts it with the same arguments and passes its output and exit status on.
#include "Cli.h"
#include "CliCommandTable.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

// POSIX leaves this declaration to the program; it is handed to posix_spawn so that the child gets
// this process's environment.
extern char **environ;

namespace dorvane::cli {
namespace {

constexpr std::string_view kMediaProgramName = "dorvane-cli-media";

// Hands out a reference, so setMediaProgram writes the very string findMediaProgram reads. Empty
// means that no override is set.
std::string &mediaProgramOverride()
{
    static std::string path;
    return path;
}

// Beside dorvane-cli in the build tree and in a bin folder that holds both; in an installed
// tree, in libexec/dorvane beside the bin folder. Never looked up through PATH.
std::string findMediaProgram()
{
    std::vector<std::filesystem::path> candidates;
    // An override is the sole candidate: when it cannot be executed the lookup fails instead of
    // falling back to the usual places.
    if (!mediaProgramOverride().empty()) {
        candidates.push_back(mediaProgramOverride());
    } else {
        std::error_code ec;
        const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
        if (ec)
            return {};
        const std::filesystem::path folder = self.parent_path();
        // For /usr/bin/dorvane-cli the candidates are /usr/bin/dorvane-cli-media and then
        // /usr/libexec/dorvane/dorvane-cli-media; the first executable one wins.
        candidates = {folder / kMediaProgramName,
                      folder.parent_path() / "libexec" / "dorvane" / kMediaProgramName};
    }
    for (const std::filesystem::path &candidate : candidates) {
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate.string();
    }
    return {};
}

// Owns both descriptors of a pipe. Copying is ruled out because two owners would close the same
// descriptor numbers.
class Pipe
{
public:
    // O_CLOEXEC drops these descriptors in the child when it executes; the copies that dup2 makes
    // on standard output and error lack the flag and survive.
    Pipe() { m_ok = ::pipe2(m_ends.data(), O_CLOEXEC) == 0; }
    ~Pipe()
    {
        closeRead();
        closeWrite();
    }
    Pipe(const Pipe &) = delete;
    Pipe &operator=(const Pipe &) = delete;

    bool ok() const { return m_ok; }
    int readEnd() const { return m_ends[0]; }
    int writeEnd() const { return m_ends[1]; }
    void closeRead() { closeEnd(0); }
    void closeWrite() { closeEnd(1); }

private:
    // The -1 marks an end as closed, so the destructor can follow an explicit close without
    // closing a number that has since been reused.
    void closeEnd(int end)
    {
        if (m_ok && m_ends[std::size_t(end)] >= 0)
            ::close(m_ends[std::size_t(end)]);
        m_ends[std::size_t(end)] = -1;
    }

    std::array<int, 2> m_ends{-1, -1};
    bool m_ok = false;
};

// Copies what the program writes to its two pipes onto the two streams until both close.
void relayOutput(Pipe &outPipe, Pipe &errPipe, std::ostream &out, std::ostream &err)
{
    // Both pipes are watched together: reading one to its end first could hang if the child
    // meanwhile filled the other and blocked.
    std::array<pollfd, 2> fds{pollfd{outPipe.readEnd(), POLLIN, 0},
                              pollfd{errPipe.readEnd(), POLLIN, 0}};
    std::array<std::ostream *, 2> streams{&out, &err};
    char buffer[65536];
    int open = 2;
    while (open > 0) {
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        for (std::size_t i = 0; i < fds.size(); ++i) {
            // poll ignores entries with a negative descriptor, so a finished pipe stays in the
            // array without being reported again.
            if (fds[i].fd < 0 || fds[i].revents == 0)
                continue;
            const ssize_t got = ::read(fds[i].fd, buffer, sizeof buffer);
            if (got > 0) {
                streams[i]->write(buffer, got);
                streams[i]->flush();
            } else if (got == 0 || errno != EINTR) {
                // End of file or a real read error retires the pipe; an interrupted read just
                // waits for the next round. The descriptor itself is still closed by its Pipe.
                fds[i].fd = -1;
                --open;
            }
        }
    }
}

int runMediaProgram(std::string_view name, Invocation &in)
{
    const std::string program = findMediaProgram();
    if (program.empty()) {
        in.err << "dorvane-cli: the " << name << " command needs " << kMediaProgramName
               << ", which is not installed beside dorvane-cli\n";
        return kExitFailed;
    }
    std::vector<std::string> words{program, std::string(name)};
    words.insert(words.end(), in.args.begin(), in.args.end());
    // These pointers lead into the strings of words, which must stay unchanged until posix_spawn
    // has returned. A null pointer ends the list.
    std::vector<char *> argv;
    for (std::string &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    Pipe outPipe;
    Pipe errPipe;
    posix_spawn_file_actions_t actions;
    if (!outPipe.ok() || !errPipe.ok() || posix_spawn_file_actions_init(&actions) != 0) {
        in.err << "dorvane-cli: cannot start " << program << ": " << std::strerror(errno) << '\n';
        return kExitFailed;
    }
    posix_spawn_file_actions_adddup2(&actions, outPipe.writeEnd(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errPipe.writeEnd(), STDERR_FILENO);
    in.out.flush();
    in.err.flush();
    pid_t child = 0;
    const int spawned =
        posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns its error number, so the message is made from that value and not from
    // errno.
    if (spawned != 0) {
        in.err << "dorvane-cli: cannot start " << program << ": " << std::strerror(spawned) << '\n';
        return kExitFailed;
    }
    // While the parent holds a write end, read never reports end of file, and relayOutput would
    // wait forever after the child has exited.
    outPipe.closeWrite();
    errPipe.closeWrite();
    relayOutput(outPipe, errPipe, in.out, in.err);

    int status = 0;
    // The wait comes after the relay, since a child blocked on a full pipe would never exit.
    // Interrupted waits are repeated.
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            in.err << "dorvane-cli: lost " << program << ": " << std::strerror(errno) << '\n';
            return kExitFailed;
        }
    }
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    in.err << "dorvane-cli: " << kMediaProgramName << " was ended by signal " << WTERMSIG(status)
           << " (" << strsignal(WTERMSIG(status)) << ")\n";
    return kExitFailed;
}

// The handler keeps the name as a view, so the characters behind it must outlive the command;
// mediaCommands passes string literals.
CliCommand mediaCommand(std::string_view name, std::string_view usage, std::string_view summary)
{
    return {name, usage, summary, [name](Invocation &in) { return runMediaProgram(name, in); }};
}

} // namespace

void setMediaProgram(std::string path)
{
    mediaProgramOverride() = std::move(path);
}

// The entries differ in name and texts but share one handler, which passes the arguments on
// unchecked.
std::vector<CliCommand> mediaCommands()
{
    return {
        mediaCommand("sound", "FILE.WAV|FILE.MID OUT.WAV",
                     "decodes a wave file or plays a MIDI song as the program does and writes "
                     "what it sounds like as 16-bit stereo 44.1 kHz OUT.WAV; prints its length "
                     "in seconds"),
        mediaCommand("picture", "FILE OUT.PNG [--size WIDTHxHEIGHT]",
                     "draws a .BMP or .WMF file as the program draws it, into a PNG image"),
        mediaCommand("print",
                     "DOC OUT.PDF [--record N | --all | QUERY-OPTIONS] [--copies N] [--color] "
                     "[--top INCHES] [--left INCHES]",
                     "prints records to a PDF file as the program prints them"),
        mediaCommand("print-history", "FILE.DHF OUT.PDF [--header TEXT]",
                     "prints a query history file to a PDF file under an optional header"),
    };
}

} // namespace dorvane::cli
