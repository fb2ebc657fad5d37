#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Time.h"

namespace Tolvenmark {

/// Tells long work when it has had its share of a frame.
class YieldTick {
public:
    static constexpr float DELTA = 0.014f;  // seconds

    /// The first call of a frame starts the count. True once the share is used up, after which the next call starts
    /// anew. A count left from an earlier frame, which ended for some other reason, is no share of this one.
    bool Check() {
        if (!lastRelease || stampFrame != Time::Frame()) {
            lastRelease.emplace();
            stampFrame = Time::Frame();
            return false;
        }
        if (lastRelease->Seconds() <= DELTA) return false;
        lastRelease.reset();
        return true;
    }

private:
    std::optional<Stopwatch> lastRelease;
    int64_t stampFrame = -1;
};

}  // namespace Tolvenmark
