#pragma once

#include <chrono>
#include <functional>
#include <unordered_map>

namespace StandIn {

/// How a login code that is wrong again and again is answered, as sign-in services answer passwords: a few at once,
/// then each later than the one before, and past the last none at all for a while, right or wrong.
struct GuessLimits {
    using Duration = std::chrono::steady_clock::duration;

    int freeFailures = 3;
    Duration firstDelay = std::chrono::milliseconds(250);
    Duration longestDelay = std::chrono::seconds(8);
    int mostFailures = 10;
    Duration lockout = std::chrono::minutes(15);
};

/// The wrong login codes of one account, or of one connection.
class Guesses {
public:
    using Clock = std::chrono::steady_clock;

    /// While it is, nothing is checked, so that a right code tells nothing either.
    bool IsLocked(Clock::time_point now) const { return now < lockedUntil; }
    /// Counts one more; those longer ago than a lockout are forgotten.
    void Fail(const GuessLimits& limits, Clock::time_point now);
    /// How long the answer to the latest waits.
    Clock::duration Delay(const GuessLimits& limits) const;
    bool IsIdle(const GuessLimits& limits, Clock::time_point now) const {
        return !IsLocked(now) && (failures == 0 || now - lastFailure > limits.lockout);
    }

private:
    int failures = 0;
    Clock::time_point lastFailure, lockedUntil;
};

/// The wrong codes of every account that has had any, on the stand-ins' one thread.
class AccountGuesses {
public:
    using Clock = Guesses::Clock;

    bool IsLocked(int32_t accountUID) const;
    void Fail(int32_t accountUID);
    Clock::duration Delay(int32_t accountUID) const;
    /// A new login has a new code, so what was guessed of the old one counts no more.
    void Forget(int32_t accountUID) { byAccount.erase(accountUID); }

    GuessLimits limits;
    std::function<Clock::time_point()> clock = Clock::now;

private:
    std::unordered_map<int32_t, Guesses> byAccount;
};

}  // namespace StandIn
