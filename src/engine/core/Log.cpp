#include "engine/core/Log.h"

#include <fmt/format.h>

#include <cstdio>
#include <mutex>
#include <set>
#include <vector>

namespace {

struct State {
    std::recursive_mutex mutex;
    LogLevel printFrom = LogLevel::Info;
    std::vector<const Log::Tap::Listener*> taps;
    std::set<std::string, std::less<>> unbuiltSeen;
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

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    State& log = TheLog();
    const std::lock_guard lock(log.mutex);
    if (level >= log.printFrom) {
        fmt::print(stderr, "{}{}\n", PrefixOf(level), text);
    }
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

void Unbuilt(std::string_view operation) {
    const std::lock_guard lock(TheLog().mutex);
    if (TheLog().unbuiltSeen.contains(operation)) return;
    TheLog().unbuiltSeen.emplace(operation);
    Log::Warning("{} is not built yet", operation);
}
