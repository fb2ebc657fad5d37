#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

/// Another program, run for as long as this object lives. It also ends when this process does, however that happens.
class ChildProcess {
public:
    ChildProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    /// Reads its output up to that line. False when it ends, or stays silent for that long, first.
    bool WaitForLine(std::string_view wanted, std::chrono::milliseconds patience);
    bool IsRunning();

private:
    int id = 0;
    int output = -1;
};

/// The file this process was started from.
std::filesystem::path OwnProgram();

/// Replaces this process by a new run of the same program. Returns only by throwing.
[[noreturn]] void RunOwnProgramAgain(const std::vector<std::string>& arguments);
