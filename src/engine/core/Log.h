#pragma once

#include <fmt/core.h>

#include <functional>
#include <string_view>

enum class LogLevel { Info, Warning, Error };

/// The program's log, on standard error. Any thread may write. An error fails a test or script that did not expect it.
namespace Log {

void Write(LogLevel level, std::string_view text);

/// Formats on the stack when the line fits, so that a short line costs no allocation: race frames log too.
void Format(LogLevel level, fmt::string_view format, fmt::format_args values);

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    Format(LogLevel::Info, format, fmt::make_format_args(args...));
}

template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Format(LogLevel::Warning, format, fmt::make_format_args(args...));
}

template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    Format(LogLevel::Error, format, fmt::make_format_args(args...));
}

/// Lines below this level still reach the taps, but are not printed.
void PrintFrom(LogLevel level);

/// Hears every line for as long as it lives. The listener runs on the writer's thread, one call at a time.
class Tap {
public:
    using Listener = std::function<void(LogLevel, std::string_view)>;
    explicit Tap(Listener listener);
    ~Tap();
    Tap(const Tap&) = delete;
    Tap& operator=(const Tap&) = delete;

private:
    Listener listener;
};

}  // namespace Log
