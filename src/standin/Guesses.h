#pragma once

#include <chrono>
#include <functional>
#include <string>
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

/// The wrong codes of every account or address that has had any, on the stand-ins' one thread.
template <class Key>
class GuessBook {
public:
    using Clock = Guesses::Clock;

    bool IsLocked(const Key& key) const {
        const auto guesses = byKey.find(key);
        return guesses != byKey.end() && guesses->second.IsLocked(clock());
    }

    void Fail(const Key& key) {
        const Clock::time_point now = clock();
        // Those whose guesses are over are let go of once there are this many, so that the table stays small.
        constexpr size_t kept = 1024;
        if (byKey.size() >= kept)
            std::erase_if(byKey, [&](const auto& entry) { return entry.second.IsIdle(limits, now); });
        byKey[key].Fail(limits, now);
    }

    Clock::duration Delay(const Key& key) const {
        const auto guesses = byKey.find(key);
        return guesses == byKey.end() ? Clock::duration() : guesses->second.Delay(limits);
    }

    void Forget(const Key& key) { byKey.erase(key); }

    GuessLimits limits;
    std::function<Clock::time_point()> clock = Clock::now;

private:
    std::unordered_map<Key, Guesses> byKey;
};

/// An account's wrong codes slow their answers, and never bar it: the owner's own code, sent from elsewhere, would be
/// refused with them. A new login has a new code, so what was guessed of the old one counts no more.
using AccountGuesses = GuessBook<int32_t>;
/// Where the guesses come from: many connections from one address are one guesser.
using AddressGuesses = GuessBook<std::string>;

}  // namespace StandIn
