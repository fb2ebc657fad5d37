#pragma once

#include <string>
#include <string_view>

/// A stopwatch, in seconds. The game clock follows the time scale and restarts with each scene; the real one does
/// neither.
class TimeStamp {
public:
    explicit TimeStamp(bool isGameTime) : isGameTime(isGameTime) { Reset(); }

    void Reset() { startTime = Now(); }
    float Elapsed() const { return Now() - startTime; }
    /// With as many decimals as the format has after its point, as in "0.00".
    std::string ElapsedStr(std::string_view format) const;
    /// Moves the start later, so that less time has elapsed.
    void AddTime(float add) { startTime += add; }

    float startTime = 0;

private:
    float Now() const;

    bool isGameTime;
};
