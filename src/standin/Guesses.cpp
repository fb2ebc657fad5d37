/*
 * Counts wrong login codes and turns the count into growing waits, then a lockout.
 */
#include "standin/Guesses.h"

#include <algorithm>

namespace StandIn {

void Guesses::Fail(const GuessLimits& limits, Clock::time_point now) {
    if (IsIdle(limits, now)) failures = 0;
    lastFailure = now;
    if (++failures < limits.mostFailures) return;
    failures = 0;
    lockedUntil = now + limits.lockout;
}

Guesses::Clock::duration Guesses::Delay(const GuessLimits& limits) const {
    const int delayed = failures - limits.freeFailures;
    if (delayed <= 0) return {};
    // By default the fourth failure waits 250 ms, the fifth 500 ms, the ninth the full 8 s.
    const auto doubled = limits.firstDelay * (int64_t{1} << std::min(delayed - 1, 30));
    return std::min<Clock::duration>(doubled, limits.longestDelay);
}

}  // namespace StandIn
