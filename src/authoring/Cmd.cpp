/*
 * Turns each authoring command into an argument list and passes it to Cmd::Run, which hands it to
 * the replacement runner if one is set, else starts a process and waits for it. The exit code is
 * logged and returned. P4 goes the same way, so a replacement runner sees its commands too.
 */
#include "authoring/Cmd.h"

#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <system_error>

#include "engine/core/Log.h"

namespace {

/// As shells report a program that a signal ended.
constexpr int signalExitBase = 128;
constexpr int secondsPerMinute = 60;

// Shared by the whole program and read on every run without a lock.
Cmd::Runner replacement;

int RunProcess(const Cmd::CommandLine& line) {
    std::vector<char*> arguments;
    // The pointers refer to the strings in line, which outlives the call; the list must end with a
    // null.
    for (const std::string& argument : line) arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    pid_t process = 0;
    if (const int error = posix_spawnp(&process, arguments[0], nullptr, nullptr, arguments.data(), environ))
        throw std::system_error(error, std::generic_category(), "Cannot start " + line[0]);
    int status = 0;
    // A signal handled here can interrupt the wait, so EINTR only means waiting again.
    while (waitpid(process, &status, 0) < 0)
        if (errno != EINTR) throw std::system_error(errno, std::generic_category(), "Lost " + line[0]);
    // A program that exits with 3 gives 3; one killed by signal 9 gives 128 + 9 = 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : signalExitBase + WTERMSIG(status);
}

/// So that no program takes it for an option.
std::string AsPath(const std::string& path) { return path.starts_with('-') ? "./" + path : path; }

}  // namespace

void Cmd::SetRunner(Runner runner) { replacement = std::move(runner); }

int Cmd::Run(const CommandLine& line) {
    // at throws std::out_of_range for an empty command line, before anything runs.
    const std::string& program = line.at(0);
    const int exitCode = replacement ? replacement(line) : RunProcess(line);
    Log::Info("({2})Excuted: {0} {1}", program, fmt::join(line.begin() + 1, line.end(), " "), exitCode);
    return exitCode;
}

// The program travels as $0 inside quotes, so spaces in its path survive, while the shell splits
// and expands option.
int Cmd::ShellExecute(const std::string& excutable, const std::string& option) {
    return Run({"sh", "-c", "\"$0\" " + option, excutable});
}

int Cmd::CMD(const std::string& option) { return Run({"sh", "-c", option}); }

int Cmd::Copy(const std::string& source, const std::string& target) {
    return Run({"cp", AsPath(source), AsPath(target)});
}

int Cmd::Del(const std::string& fileNamePath) { return Run({"rm", AsPath(fileNamePath)}); }

int Cmd::NotePad(const std::string& path) { return Run({"xdg-open", AsPath(path)}); }

// Rounds up: 60 gives (59 / 60) + 1 = 1 minute, 61 gives 2, and 0 or less means now.
int Cmd::Shutdown(int sec) {
    // The system counts in whole minutes, and never goes down sooner than was asked.
    return Run({"shutdown", "-h", sec < 1 ? "now" : fmt::format("+{}", (sec - 1) / secondsPerMinute + 1)});
}

int P4::Add(const std::string& strAddFilePath) { return Cmd::Run({"p4", "add", AsPath(strAddFilePath)}); }

int P4::Sync(const std::string& strP4Path, const std::string& strFilename) {
    return Cmd::Run({"p4", "sync", AsPath(strP4Path + strFilename)});
}

int P4::Open(const std::string& strP4Path, const std::string& strFilename) {
    return Cmd::Run({"p4", "open", AsPath(strP4Path + strFilename)});
}

int P4::Submit(const std::string& desc, const std::string& strP4Path, const std::string& strFilename) {
    return Cmd::Run({"p4", "submit", "-d", desc.empty() ? "." : desc, AsPath(strP4Path + strFilename)});
}

int P4::Revert(const std::string& strP4Path, const std::string& strFilename) {
    return Cmd::Run({"p4", "revert", "-a", AsPath(strP4Path + strFilename)});
}

int P4::Delete(const std::string& strP4FileNamePath) { return Cmd::Run({"p4", "delete", AsPath(strP4FileNamePath)}); }
