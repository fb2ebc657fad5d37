#pragma once

#include <chrono>
#include <cstdint>

namespace Tolvenmark {

/// A calendar time as the servers count it: ticks of 100 ns since 0001-01-01, and the zone that they are in.
/// Comparisons and differences look at the ticks alone.
class DateTime {
public:
    enum class Kind : std::uint8_t { Unspecified, Utc, Local };
    using Span = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

    struct Calendar {
        int year, month, day, hour, minute, second;
    };

    static constexpr std::int64_t maxTicks = 3'155'378'975'999'999'999;  // the end of the year 9999

    DateTime() = default;
    /// Clamps to the years 1 to 9999.
    explicit DateTime(std::int64_t ticks, Kind kind = Kind::Unspecified);

    static DateTime Now();
    static DateTime UtcNow();
    static DateTime FromDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                             Kind kind = Kind::Unspecified);
    static DateTime FromSystemTime(std::chrono::system_clock::time_point time);
    /// From ticks since 1601-01-01 UTC, the unit of the real-time servers' clocks.
    static DateTime FromServerTicks(std::int64_t serverTicks);

    std::int64_t Ticks() const { return ticks; }
    Kind GetKind() const { return kind; }
    Calendar ToCalendar() const;
    std::int64_t ToServerTicks() const;

    /// An unspecified time is taken to be UTC.
    DateTime ToLocalTime() const;
    /// An unspecified time is taken to be local.
    DateTime ToUniversalTime() const;

    DateTime operator+(Span span) const { return DateTime(ticks + span.count(), kind); }
    DateTime operator-(Span span) const { return DateTime(ticks - span.count(), kind); }
    Span operator-(const DateTime& earlier) const { return Span(ticks - earlier.ticks); }
    bool operator==(const DateTime& other) const { return ticks == other.ticks; }
    auto operator<=>(const DateTime& other) const { return ticks <=> other.ticks; }

private:
    std::int64_t ticks = 0;
    Kind kind = Kind::Unspecified;
};

}  // namespace Tolvenmark
