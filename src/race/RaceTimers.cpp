// Pages, cinema shots and the tutorial all slow the race; each files a request, and the slowest one holds.
#include "race/Race.h"

void Race::AddTimer(float timeScale, const std::string& reason) {
    reasonableTimer.emplace(reason, timeScale);
    _refresh_reasonable_timer();
}

void Race::ChangeTimer(float timeScale, const std::string& reason) {
    // The check matters because operator[] would otherwise file a request for a reason that has
    // none.
    if (ExistTimer(reason)) reasonableTimer[reason] = timeScale;
    _refresh_reasonable_timer();
}

void Race::RemoveTimer(const std::string& reason) {
    reasonableTimer.erase(reason);
    _refresh_reasonable_timer();
}

std::vector<std::string> Race::GetStoppedTimer() const {
    std::vector<std::string> reasons;
    for (const auto& [reason, scale] : reasonableTimer)
        if (scale <= 0) reasons.push_back(reason);
    return reasons;
}

void Race::_refresh_reasonable_timer() {
    // Starting from 1 means that no request leaves full speed, and that a scale above 1 has no
    // effect.
    reasonableMin = 1;
    for (const auto& [reason, scale] : reasonableTimer) reasonableMin = std::min(reasonableMin, scale);
}

void Race::AddTimer(float timeScale, float lengthRealtime) {
    // The start is stamped in real time, so the slowdown does not stretch its own length.
    limitedTimer.push_back({timeScale, lengthRealtime, Time::Real()});
}

void Race::AddTimerDelayed(float timeScale, float lengthRealtime, float delay) {
    Start(AddTimerAfter(timeScale, lengthRealtime, delay));
}

Routine Race::AddTimerAfter(float timeScale, float lengthRealtime, float delay) {
    co_await Seconds(delay);
    AddTimer(timeScale, lengthRealtime);
}

void Race::_OnTimer() {
    const auto expired = std::ranges::find_if(
        limitedTimer, [](const LimitedTimer& timer) { return Time::Real() - timer.start >= timer.length; });
    if (expired != limitedTimer.end()) limitedTimer.erase(expired);

    float scale = reasonableMin;
    for (const LimitedTimer& timer : limitedTimer) scale = std::min(scale, timer.scale);
    // The methods above only change the lists; the slowest scale of both kinds reaches Time here.
    Time::SetScale(scale);
}
