/*
 * Converts between the system clock, server ticks, calendar dates and local time, with ticks since
 * year 1 as the common form. Every result is built through the constructor, which clamps it. Zone
 * changes go through LocalOffsetAt, which expects a UTC time.
 */
#include "wire/DateTime.h"

#include <algorithm>
#include <ctime>

#include "engine/core/Time.h"

namespace Tolvenmark {
namespace {

namespace chrono = std::chrono;
using Span = DateTime::Span;

constexpr chrono::sys_days yearOne = chrono::year(1) / 1 / 1;
constexpr Span unixEpoch = chrono::sys_days() - yearOne;
// 584388 days, or 504911232000000000 ticks.
constexpr Span serverEpoch = chrono::sys_days(chrono::year(1601) / 1 / 1) - yearOne;

Span LocalOffsetAt(Span utc) {
    const std::time_t seconds = chrono::floor<chrono::seconds>(utc - unixEpoch).count();
    std::tm local{};
    tzset();
    // tm_gmtoff is positive east of Greenwich, so it is added to UTC to get local time. If the
    // conversion fails, local time equals UTC.
    return localtime_r(&seconds, &local) ? chrono::seconds(local.tm_gmtoff) : Span::zero();
}

}  // namespace

DateTime::DateTime(std::int64_t ticks, Kind kind) : ticks(std::clamp<std::int64_t>(ticks, 0, maxTicks)), kind(kind) {}

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }
DateTime DateTime::UtcNow() { return FromSystemTime(Time::UtcNow()); }

DateTime DateTime::FromDate(int year, int month, int day, int hour, int minute, int second, Kind kind) {
    // A day past the month's end rolls over: 2017-02-30 becomes 2017-03-02. The month itself must
    // be 1 to 12.
    const chrono::sys_days date = chrono::year(year) / month / day;
    const Span time = chrono::hours(hour) + chrono::minutes(minute) + chrono::seconds(second);
    return DateTime((date - yearOne + time).count(), kind);
}

DateTime DateTime::FromSystemTime(chrono::system_clock::time_point time) {
    return DateTime((chrono::floor<Span>(time.time_since_epoch()) + unixEpoch).count(), Kind::Utc);
}

DateTime DateTime::FromServerTicks(std::int64_t serverTicks) {
    // The cap comes before the addition because a value near the int64 limit would overflow; the
    // constructor then clamps the sum.
    return DateTime(std::min(serverTicks, maxTicks) + serverEpoch.count(), Kind::Utc);
}

std::int64_t DateTime::ToServerTicks() const { return ToUniversalTime().ticks - serverEpoch.count(); }

DateTime::Calendar DateTime::ToCalendar() const {
    // Ticks are never negative, so the remainder is a time of day; fractions of a second are
    // dropped.
    const auto days = chrono::floor<chrono::days>(Span(ticks));
    const chrono::year_month_day date(yearOne + days);
    const chrono::hh_mm_ss time(Span(ticks) - days);
    return {static_cast<int>(date.year()),
            static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())),
            static_cast<int>(time.hours().count()),
            static_cast<int>(time.minutes().count()),
            static_cast<int>(time.seconds().count())};
}

DateTime DateTime::ToLocalTime() const {
    if (kind == Kind::Local) return *this;
    return DateTime(ticks + LocalOffsetAt(Span(ticks)).count(), Kind::Local);
}

DateTime DateTime::ToUniversalTime() const {
    if (kind == Kind::Utc) return *this;
    // The offset depends on the UTC time being sought; a second round settles it next to a change of clocks.
    const Span roughUtc = Span(ticks) - LocalOffsetAt(Span(ticks));
    // Where clocks go from +1 to +2 at 01:00 UTC, local 01:30 first gets +2, giving 23:30, whose
    // offset is +1, so the result is 00:30 UTC.
    return DateTime(ticks - LocalOffsetAt(roughUtc).count(), Kind::Utc);
}

}  // namespace Tolvenmark
