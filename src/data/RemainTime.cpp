/*
 * Keeps one timer for each type in a shared map and derives the time left from a fixed length
 * minus the time elapsed since the start. Setters create a missing timer; readers treat a missing
 * one as zero or as not due.
 */
#include "data/RemainTime.h"

#include "engine/scene/World.h"

namespace {

constexpr int VERSION_CHECK_SECONDS = 1200;
constexpr int CHAT_CHECK_SECONDS = 10;
constexpr int DYNAMIC_DATA_SECONDS = 900;
constexpr int ALARM_UPDATE_SECONDS = 120;

std::unordered_map<RemainTime::Type, RemainTime> dicTimer;

RemainTime* Find(RemainTime::Type type) {
    const auto found = dicTimer.find(type);
    return found == dicTimer.end() ? nullptr : &found->second;
}

RemainTime& FindOrAdd(RemainTime::Type type) { return dicTimer.try_emplace(type, 0, 0).first->second; }

// The timers count on the world's clock, which a reset starts again.
const OnWorldReset forget([] { dicTimer.clear(); });

}  // namespace

void RemainTime::InitRepeatTpye() {
    Set(Type::Repeat_CheckNewVersion, VERSION_CHECK_SECONDS);
    Set(Type::Repeat_CheckChatConnect, CHAT_CHECK_SECONDS);
    Set(Type::Repeat_DynamicDataUpdate, DYNAMIC_DATA_SECONDS);
    Set(Type::Repeat_AlarmInfoUpdate, ALARM_UPDATE_SECONDS);
}

void RemainTime::Set(Type type, int seconds) { FindOrAdd(type).Reset(seconds, 0); }

// Assigning a new timer also replaces the length. `Reset` alone would keep the old one when given
// 0.
void RemainTime::SetOrExpire(Type type, int seconds) { FindOrAdd(type) = RemainTime(seconds, 0); }

void RemainTime::SetLoop(Type type, int remainSec, int loopSec) {
    RemainTime& timer = FindOrAdd(type);
    timer.Reset(loopSec, 0);
    // Moves the start into the past: with 100 left of 300 it shifts by -200, so 200 seconds count
    // as elapsed. The 64-bit subtraction cannot overflow.
    timer.AddTime(static_cast<float>(int64_t{remainSec} - loopSec));
}

float RemainTime::GetF(Type type) {
    const RemainTime* timer = Find(type);
    return timer ? std::max(0.f, timer->GetRemain()) : 0.f;
}

int RemainTime::Get(Type type) { return WholeSeconds(GetF(type)); }

int RemainTime::WholeSeconds(double seconds) {
    return seconds > 0 ? static_cast<int>(std::min<double>(std::ceil(seconds), std::numeric_limits<int>::max())) : 0;
}

bool RemainTime::Check(Type type) {
    RemainTime* timer = Find(type);
    if (!timer || timer->GetRemain() > 0) return false;
    // Zero keeps the stored length, and any lateness is dropped.
    timer->Reset(0, 0);
    return true;
}

int RemainTime::GetLoop(Type type) {
    RemainTime* timer = Find(type);
    if (!timer || timer->remainSec == 0) return 0;

    const float elapsed = timer->Elapsed();
    const auto period = static_cast<float>(timer->remainSec);
    const int periods = static_cast<int>(std::floor(elapsed / period));
    // Only whole periods are taken, so the rest carries over: 650 elapsed at 300 gives 2 and
    // leaves 50.
    if (periods > 0) timer->AddTime(static_cast<float>(periods) * period);
    return periods;
}

RemainTime::RemainTime(int remain, int addStart) : TimeStamp(/*isGameTime*/ false) { Reset(remain, addStart); }

void RemainTime::Reset(int remain, int addStart) {
    TimeStamp::Reset();
    AddTime(static_cast<float>(addStart));
    if (remain > 0) remainSec = remain;
}
