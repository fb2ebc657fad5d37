/*
 * Steps the frame clocks and answers for the wall clock, which is the real one until `SetUtcNow`
 * gives it a time; from then on `Advance` moves that time along, until `Reset`.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <atomic>

namespace {

using WallClock = std::chrono::system_clock;

constexpr float MinFrameSeconds = 1e-5f;

/// Ticks of the wall clock that a test has set, or 0 to follow the real one.
std::atomic<WallClock::rep> steppedUtc = 0;

}  // namespace

WallClock::time_point Time::UtcNow() {
    const WallClock::rep stepped = steppedUtc;
    return stepped != 0 ? WallClock::time_point(WallClock::duration(stepped)) : WallClock::now();
}

void Time::SetUtcNow(WallClock::time_point time) { steppedUtc = time.time_since_epoch().count(); }

void Time::Advance(float realSeconds) {
    realSeconds = std::max(realSeconds, MinFrameSeconds);
    // A frame of 0.5 s gives a delta of 0.1 at scale 1, but adds the whole 0.5 to `real`.
    now.unscaledDelta = std::min(realSeconds, MaxFrameSeconds);
    now.delta = now.unscaledDelta * now.scale;
    now.scaled += now.delta;
    now.real += realSeconds;
    ++now.frame;
    if (steppedUtc != 0)
        steppedUtc += std::chrono::round<WallClock::duration>(std::chrono::duration<double>(realSeconds)).count();
}

void Time::Reset() {
    now = AtStart;
    steppedUtc = 0;
}
