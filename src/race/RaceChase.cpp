// The police chase: the criminal's hit points, take-downs, the time limit and the radio.
#include <numeric>

#include "data/Data.h"
#include "data/DictSupportPolice.h"
#include "data/RemainTime.h"
#include "data/VDictStaticInfo.h"
#include "engine/core/Random.h"
#include "fx/CriminalCarHP.h"
#include "fx/TitleMsg.h"
#include "race/Handle.h"
#include "race/HudPanels.h"
#include "race/Race.h"
#include "race/RecordTime.h"
#include "track/CarDriving.h"
#include "track/CarPhysic.h"
#include "ui/Sounds.h"

namespace {

/// A hit that is hard enough to be heard counts twenty times as much as a scrape.
constexpr float HitFactor = 10, ScrapeFactor = 0.5f;
// WatchChase starts the countdown at this mark, and OnTimeOverPoliceRace takes it as the number
// already shown, so at 9.98 left the first number on screen is 9.
constexpr int CountDownSeconds = 10;
constexpr int RadioCalls = 12;
constexpr float RadioVolume = 1.2f;
constexpr auto RadioTimer = RemainTime::Type::EscapeCarRacePlaySound;

std::string RadioCall(int number) { return fmt::format("Police{:02}", number); }

// Swaps from the back, each place with one at or before it. Range must leave out its upper bound:
// at i = 11 a 12 would index past the end.
std::vector<int> ShuffledRadioCalls() {
    std::vector<int> calls(RadioCalls);
    std::iota(calls.begin(), calls.end(), 0);
    for (int i = RadioCalls - 1; i > 0; --i) std::swap(calls[i], calls[Random::Range(0, i + 1)]);
    return calls;
}

}  // namespace

void Race::DamageToEscapeCar(float dmg) {
    if (!isGo || criminalCar->IsProtectCriminal()) return;

    // With a rate of 1, a dmg of 2 above hitSoundSpd takes 20 points, and at or below it only 1.
    // Emptying the points merely raises enableAbalone; the refill and the count belong to
    // OnAbalone.
    const float rate = CarPhysic::CalcDmgRate(criminalCar->originPower, traceCar->physic->power);
    const float factor = criminalCar->physic->hitSoundSpd < dmg ? HitFactor : ScrapeFactor;
    escapeCarRaceInfo.curHP -= factor * rate * dmg;
    if (escapeCarRaceInfo.curHP <= 0) criminalCar->physic->enableAbalone = true;
    if (criminalCarHP) criminalCarHP->RefreshHP();
}

void Race::OnAbalone() {
    CriminalCarRaceInfo& chase = escapeCarRaceInfo;
    // The count stops at 0, and the points are refilled even on the last take-down, which sets
    // arrested for WatchChase and GetResultStar to read.
    if (chase.remainAbaloneCount > 0) --chase.remainAbaloneCount;
    chase.curHP = chase.dict->m_fHP;
    if (chase.remainAbaloneCount == 0) {
        arrested = stopTraffic = true;
        handle->Hide();
    }

    // Lowered again so that the next take-down needs the refilled points to be used up first.
    criminalCar->physic->enableAbalone = false;
    criminalCar->ProtectCriminal();
    if (!criminalCarHP) return;
    criminalCarHP->SetLevel(chase.remainAbaloneCount);
    criminalCarHP->RefreshHP();
}

uint8_t Race::GetResultStar(float recordSec) const {
    if (!arrested) return 0;
    const Tolvenmark::VDictStaticInfo& rules = Data::Static();
    const bool wasQuick = recordSec <= SupportPoliceInfo()->m_nLimitTime * rules.m_fPoliceExStarTimeRate;
    const bool keptClose = DistEscapeCar() <= rules.m_nPoliceExStarDistance;
    // Each bool adds 0 or 1, so an arrest earns one to three stars.
    return 1 + wasQuick + keptClose;
}

void Race::WatchChase() {
    if (showFinish && showTimeOver) escapeCarRaceInfo.SetMaxDistance(distance->DistValue());

    if (showFinish && arrested) {
        showFinish = showTimeOver = false;
        // An arrest can come during the countdown, so the routine is stopped before it can send a
        // second finish. Both flags are down by now, which also keeps the block below from
        // starting it.
        policeTimeOver.Stop();
        TraceCarFinish(true);
        SendFinish();
    }
    if (showTimeOver && record->GetRemainTime() <= CountDownSeconds) {
        // Lowered first, so that later frames do not start the routine again.
        showTimeOver = false;
        policeTimeOver = Start(OnTimeOverPoliceRace());
    }
    CheckPlayPoliceSound();
}

Routine Race::OnTimeOverPoliceRace() {
    while (record->GetRemainTime() >= CountDownSeconds) co_await NextFrame();

    for (int shown = CountDownSeconds; shown > 1;) {
        const int left = Math::TruncateToInt(record->GetRemainTime());
        // Shows a number only when the whole second has changed; the loop ends once 1 or less has
        // been shown.
        if (std::exchange(shown, left) != left) ShowCount(left);
        co_await Seconds(1);
    }
    while (record->GetRemainTime() > 0) co_await NextFrame();

    titleHuge->Show("TIME OVER");
    showFinish = false;
    SendFinish();
    TraceCarFinish(false);
}

void Race::LoadRadio() {
    for (int number = 0; number < RadioCalls; ++number) Sounds::Caching(RadioCall(number));
}

void Race::CheckPlayPoliceSound() {
    if (curPlaySound) {
        if (curPlaySound->IsPlaying()) return;
        curPlaySound = nullptr;
        RemainTime::Set(RadioTimer, Random::Range(2, 12));
    }
    // After the last call of a round this timer replaces the pause set just above.
    if (policeSoundList.empty()) {
        RemainTime::Set(RadioTimer, Random::Range(4, 8));
        policeSoundList = ShuffledRadioCalls();
    }
    if (RemainTime::Get(RadioTimer) > 0) return;

    curPlaySound = Sounds::Play(RadioCall(policeSoundList.front()), RadioVolume);
    policeSoundList.erase(policeSoundList.begin());
}
