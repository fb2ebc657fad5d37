#pragma once

#include <optional>

#include "engine/core/Time.h"

namespace Tolvenmark {

/// Tells long work when it has had its share of a frame.
class YieldTick {
public:
    static constexpr float DELTA = 0.014f;  // seconds

    /// The first call starts the count. True once the share is used up, after which the next call starts anew.
    bool Check() {
        if (!lastRelease) {
            lastRelease.emplace();
            return false;
        }
        if (lastRelease->Seconds() <= DELTA) return false;
        lastRelease.reset();
        return true;
    }

private:
    std::optional<Stopwatch> lastRelease;
};

}  // namespace Tolvenmark
