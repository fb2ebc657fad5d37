/*
 * Runs another program with its standard output on a pipe, and can replace this process by a new
 * run of itself. The id is positive while the child has not been collected, and 0 afterwards. A
 * failing pipe or fork throws, whereas a program that cannot be executed shows only as a child
 * that ends with code 127.
 */
#include "engine/platform/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <system_error>

namespace {

constexpr int couldNotRun = 127;

[[noreturn]] void Fail(const std::string& what) { throw std::system_error(errno, std::generic_category(), what); }

/// Points into its parameters.
std::vector<char*> CommandLine(const std::filesystem::path& program, const std::vector<std::string>& arguments) {
    std::vector<char*> line{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments) line.push_back(const_cast<char*>(argument.c_str()));
    line.push_back(nullptr);
    return line;
}

}  // namespace

ChildProcess::ChildProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments) {
    // Built before the fork: in a process with threads, the child must not allocate, as another
    // thread may have held the heap's lock at that moment.
    const std::vector<char*> line = CommandLine(program, arguments);
    const pid_t parent = getpid();
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) Fail("Cannot start " + program.string());
    id = fork();
    if (id == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // If the parent died before prctl took effect, no signal would come; a changed parent id
        // reveals that. The copy made by dup2 is not close-on-exec, so it outlives execv while
        // both pipe ends close.
        if (getppid() == parent && dup2(ends[1], STDOUT_FILENO) >= 0) execv(line[0], line.data());
        _exit(couldNotRun);
    }
    // As long as this copy of the writing end stayed open, a reader would not see the output end.
    close(ends[1]);
    output = ends[0];
    if (id < 0) {
        close(output);
        Fail("Cannot start " + program.string());
    }
}

ChildProcess::~ChildProcess() {
    if (IsRunning()) {
        kill(id, SIGTERM);
        waitpid(id, nullptr, 0);
    }
    close(output);
}

bool ChildProcess::WaitForLine(std::string_view wanted, std::chrono::milliseconds patience) {
    std::string line;
    pollfd readable{.fd = output, .events = POLLIN};
    // The patience starts anew with each character, so it limits the silence and not the whole
    // wait.
    for (char next; poll(&readable, 1, static_cast<int>(patience.count())) > 0 && read(output, &next, 1) == 1;) {
        if (next == '\n' && line == wanted) return true;
        next == '\n' ? line.clear() : line.push_back(next);
    }
    return false;
}

bool ChildProcess::IsRunning() {
    // Clearing the id once the child is collected keeps the destructor from signalling a stranger
    // that was given the same number.
    if (id > 0 && waitpid(id, nullptr, WNOHANG) != 0) id = 0;
    return id > 0;
}

std::filesystem::path OwnProgram() { return std::filesystem::read_symlink("/proc/self/exe"); }

void RunOwnProgramAgain(const std::vector<std::string>& arguments) {
    const std::filesystem::path program = OwnProgram();
    // Text still in stdio's buffers would be lost when execv replaces the process.
    std::fflush(nullptr);
    close_range(STDERR_FILENO + 1, ~0u, CLOSE_RANGE_CLOEXEC);  // or the servers would see the old connections live on
    execv(program.c_str(), CommandLine(program, arguments).data());
    Fail("Cannot restart " + program.string());
}
