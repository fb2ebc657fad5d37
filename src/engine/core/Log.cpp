#include "engine/core/Log.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <mutex>
#include <vector>

namespace {

struct State {
    std::recursive_mutex mutex;
    LogLevel printFrom = LogLevel::Info;
    int linesLost = 0;
    int lossReason = 0;
    std::vector<const Log::Tap::Listener*> taps;
};

State& TheLog() {
    static State& state = *new State;  // never destroyed: static destructors and late threads still write
    return state;
}

const char* PrefixOf(LogLevel level) {
    switch (level) {
        case LogLevel::Warning: return "warning: ";
        case LogLevel::Error: return "error: ";
        default: return "";
    }
}

/// Whether the whole line went out. Standard error takes each write at once, with no buffer to flush.
bool Print(std::string_view prefix, std::string_view text) {
    fmt::memory_buffer line;  // a short line stays in the buffer's own room
    fmt::format_to(std::back_inserter(line), "{}{}\n", prefix, text);
    return std::fwrite(line.data(), 1, line.size(), stderr) == line.size();
}

// A full disk, or a closed stream, costs the lines that it could not take, never the program: a server goes on serving.
// The first line that goes out again tells how many were lost.
void PrintKeepingCount(State& log, LogLevel level, std::string_view text) {
    if (log.linesLost > 0) {
        const std::string loss = fmt::format("the log lost {} line{} here: {}", log.linesLost,
                                             log.linesLost == 1 ? "" : "s", std::strerror(log.lossReason));
        if (Print(PrefixOf(LogLevel::Warning), loss)) log.linesLost = 0;
    }
    if (log.linesLost == 0 && Print(PrefixOf(level), text)) return;
    log.lossReason = errno;
    ++log.linesLost;
    std::clearerr(stderr);
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    State& log = TheLog();
    const std::lock_guard lock(log.mutex);
    if (level >= log.printFrom) PrintKeepingCount(log, level, text);
    for (const auto* tap : log.taps) (*tap)(level, text);
}

void Log::Format(LogLevel level, fmt::string_view format, fmt::format_args values) {
    char line[512];
    const auto written = fmt::vformat_to_n(line, sizeof line, format, values);
    if (written.size <= sizeof line)
        Write(level, {line, written.size});
    else
        Write(level, fmt::vformat(format, values));
}

void Log::PrintFrom(LogLevel level) {
    const std::lock_guard lock(TheLog().mutex);
    TheLog().printFrom = level;
}

Log::Tap::Tap(Listener listener) : listener(std::move(listener)) {
    const std::lock_guard lock(TheLog().mutex);
    TheLog().taps.push_back(&this->listener);
}

Log::Tap::~Tap() {
    const std::lock_guard lock(TheLog().mutex);
    std::erase(TheLog().taps, &listener);
}
