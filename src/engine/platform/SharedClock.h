#pragma once

#include <chrono>
#include <filesystem>
#include <optional>

/// A clock that one process sets and others read: a file that holds one time, mapped into each of them. A scripted
/// game keeps its stepped time there, so that the stand-ins that it starts see as much time pass as it does.
class SharedClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    /// Opens the file, or makes it holding no time yet. Throws where it cannot.
    explicit SharedClock(const std::filesystem::path& file);
    ~SharedClock();
    SharedClock(const SharedClock&) = delete;
    SharedClock& operator=(const SharedClock&) = delete;

    /// Nothing until some process has set it. Any thread.
    std::optional<TimePoint> Get() const;
    /// To the millisecond. Any thread.
    void Set(TimePoint time);

private:
    void* mapping = nullptr;
};
