#include "standin/Guesses.h"

#include <algorithm>

namespace StandIn {
namespace {

/// Accounts whose guesses are over are let go of once there are this many, so that the table stays small.
constexpr size_t accountsKept = 1024;

}  // namespace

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
    const auto doubled = limits.firstDelay * (int64_t{1} << std::min(delayed - 1, 30));
    return std::min<Clock::duration>(doubled, limits.longestDelay);
}

bool AccountGuesses::IsLocked(int32_t accountUID) const {
    const auto guesses = byAccount.find(accountUID);
    return guesses != byAccount.end() && guesses->second.IsLocked(clock());
}

void AccountGuesses::Fail(int32_t accountUID) {
    const Clock::time_point now = clock();
    if (byAccount.size() >= accountsKept)
        std::erase_if(byAccount, [&](const auto& account) { return account.second.IsIdle(limits, now); });
    byAccount[accountUID].Fail(limits, now);
}

AccountGuesses::Clock::duration AccountGuesses::Delay(int32_t accountUID) const {
    const auto guesses = byAccount.find(accountUID);
    return guesses == byAccount.end() ? Clock::duration() : guesses->second.Delay(limits);
}

}  // namespace StandIn
