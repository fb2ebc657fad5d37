#pragma once

#include <cstdint>
#include <optional>

#include "wire/DateTime.h"

namespace Tolvenmark {

/// An estimate of a real-time server's clock, in ticks of 100 ns since 1601, carried forward on the device's clock.
class ServerClock {
public:
    static constexpr std::int64_t ticksPerMs = 10'000;

    /// Takes a sample that is half a ping old. The first sets the estimate; each later one halves its error, and the
    /// result is then how far, in milliseconds, the new estimate stays from the sample.
    std::optional<double> Record(std::int64_t sample, int pingMs, DateTime now);
    std::optional<std::int64_t> TicksAt(DateTime now) const;
    void Forget() { m_nServerTime = -1; }

private:
    std::int64_t m_nServerTime = -1;
    DateTime m_dRecordServerTime;
};

}  // namespace Tolvenmark
