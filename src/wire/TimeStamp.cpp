/*
 * Reads the clock the stopwatch was made for and prints its elapsed seconds.
 */
#include "wire/TimeStamp.h"

#include <fmt/core.h>

#include "engine/core/Time.h"

float TimeStamp::Now() const { return isGameTime ? Time::Level() : Time::Real(); }

std::string TimeStamp::ElapsedStr(std::string_view format) const {
    // In "0.00" the point is at 1, so 4 - 1 - 1 gives 2 decimals.
    const std::size_t point = format.find('.');
    const std::size_t decimals = point == std::string_view::npos ? 0 : format.size() - point - 1;
    return fmt::format("{:.{}f}", Elapsed(), decimals);
}
