/*
 * Keeps the server time last recorded next to the device time of that moment, and adds the device
 * time elapsed since to tell the server's time now.
 */
#include "net/ServerClock.h"

#include <algorithm>
#include <cmath>

namespace Tolvenmark {

std::optional<std::int64_t> ServerClock::TicksAt(DateTime now) const {
    if (m_nServerTime < 0) return std::nullopt;
    return m_nServerTime + (now - m_dRecordServerTime).count();
}

std::optional<double> ServerClock::Record(std::int64_t sample, int pingMs, DateTime now) {
    const std::int64_t measured = std::clamp<std::int64_t>(sample, 0, DateTime::maxTicks) + pingMs / 2 * ticksPerMs;
    const std::optional<std::int64_t> predicted = TicksAt(now);
    // Predicted 1,000,000 against measured 800,000 gives 100,000: the estimate becomes 900,000 and
    // 10 ms is returned.
    const double adjustTicks = predicted ? static_cast<double>(*predicted - measured) / 2 : 0;
    m_nServerTime = measured + std::llrint(adjustTicks);
    m_dRecordServerTime = now;
    if (!predicted) return std::nullopt;
    return adjustTicks / ticksPerMs;
}

}  // namespace Tolvenmark
