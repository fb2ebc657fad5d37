// The race's frame, and its finish.
#include "account/AccountDataStory.h"
#include "fx/CriminalCarHP.h"
#include "fx/Laps.h"
#include "fx/TitleMsg.h"
#include "fx/TrackEvent.h"
#include "fx/TrackMsg.h"
#include "race/Handle.h"
#include "race/Headup.h"
#include "race/HudPanels.h"
#include "race/Minimap.h"
#include "race/Race.h"
#include "race/RaceGauges.h"
#include "race/RaceInfo.h"
#include "race/RacerList.h"
#include "race/RecordTime.h"
#include "race/TrackCamera.h"
#include "race/UIRaceSuggest.h"
#include "track/CarDriving.h"
#include "track/Track.h"
#include "ui/PageHooks.h"
#include "ui/Sounds.h"

namespace {

constexpr float OvertakingShotMetres = 5.5f;
constexpr float OvertakingVoiceDelay = 0.5f;
constexpr float FinalLapVolume = 8;
constexpr float ArrestShotSeconds = 3, BeforeStorySeconds = 2, BeforeResultSeconds = 1.8f;

using Cars = std::vector<Ref<CarDriving>>;

/// An insertion sort: the order barely changes between frames, equals keep their places, and nothing is allocated.
template <class Less>
void Resort(Cars& cars, Less less) {
    // Swaps only while the later car is strictly less, which is what keeps equals in place. With
    // an unchanged order it costs one comparison per car.
    for (size_t next = 1; next < cars.size(); ++next)
        for (size_t i = next; i > 0 && less(*cars[i], *cars[i - 1]); --i) std::swap(cars[i], cars[i - 1]);
}

/// Cars that have finished keep the order in which they did.
bool Leads(const CarDriving& car, const CarDriving& other) {
    // For two finished cars neither leads, so Resort does not swap them.
    return !(car.fixPosRacer && other.fixPosRacer) && car.CompareRaceTo(other) < 0;
}

/// The name of the voice whose turn it is.
std::string TakeVoice(std::string_view voice, int& variant, int variants) {
    // The exchange hands out the current number and stores the next one: with 3 variants the
    // suffixes run 0, 1, 2 and then 0 again. `variants` must not be 0.
    return fmt::format("{}{}", voice, std::exchange(variant, (variant + 1) % variants));
}

}  // namespace

// Sorting comes first, since the steps after it use this frame's places. The watchers then decide
// whether the race is over, before the messages and effects are updated.
void Race::Tick() {
    if (!ready) return;

    _SortCar();
    for (const Ref<CarDriving> car : sorted) {
        car->CheckVisualSection(cam->startVisible, cam->endVisible);
        car->CheckSoundSection(cam->startListenable, cam->endListenable);
    }
    if (curRaceInfo->isP2PRace()) WatchPvP();
    isPoliceSupport ? WatchChase() : WatchLaps();

    _OnFlare();
    _OnFlareNight();
    _OnTimer();
    if (syncServerTime) _OnSyncServerTime();
    if (!isPoliceSupport) _OnCheckMsg();
    _OnMenuButton();
    if (evtMgr) evtMgr->OnUpdate();
    if (isRainy) OnRainy();
    if (!cam->IsBlending()) _CheckRival();
}

int Race::GetNumExtraCar() const {
    return static_cast<int>(
        std::ranges::count_if(sortedRacer, [this](Ref<CarDriving> car) { return car->isMyTeam && car != traceCar; }));
}

// Writes places counted from 0, in race order, and stops when `orders` is full. Entries beyond the
// number of extra cars are left untouched, so GetNumExtraCar tells how many are valid.
void Race::GetOrderExtraCar(std::span<int> orders) const {
    for (size_t written = 0; const Ref<CarDriving> car : sortedRacer)
        if (car->isMyTeam && car != traceCar && written < orders.size()) orders[written++] = car->posRacer;
}

void Race::_SortCar() {
    Resort(sorted, [](const CarDriving& car, const CarDriving& other) { return car.CompareTo(other) < 0; });
    Resort(sortedRacer, Leads);
    for (int place = 0; const Ref<CarDriving> car : sorted) car->posAll = place++;

    // Kept before the loop overwrites it, because ShowOvertaking compares the old place with the
    // new one.
    const int oldPlace = traceCar->posRacer;
    bool changed = false, teamChanged = false;
    for (int place = 0; const Ref<CarDriving> car : sortedRacer) {
        if (std::exchange(car->posRacer, place) != place) {
            changed = true;
            teamChanged |= car->isMyTeam && car != traceCar;
        }
        ++place;
    }
    // The panels are refreshed only when some place has changed, which spares the work in most
    // frames.
    if (!changed) return;

    // Runs after the loop, when every racer has its new place; ShowOvertaking looks up the passed
    // car by that place.
    if (traceCar->posRacer != oldPlace) {
        ShowOvertaking(oldPlace);
        if (position->Owner()->ActiveSelf()) position->SetNumber(traceCar->posRacer);
    }
    racerList->UpdateRank();
    if (teamChanged && grandprixPos->Owner()->ActiveSelf()) grandprixPos->UpdateRank();
}

/// A close pass in the second half of the last lap earns a shot of its own.
void Race::ShowOvertaking(int oldPlace) {
    const CarDriving& car = *traceCar;
    // A smaller place is a better one. On a lap of 1000 m the pass must come after metre 500 of
    // the last lap.
    const bool isDecisive =
        car.posRacer < oldPlace && car.laps == curRaceInfo->maxLaps && car.meter > track->total_distance / 2;
    if (!enableCinema || isPoliceSupport || !isDecisive || !cam->IsEnableCinema()) return;

    // The traced car has just moved up, so there is a racer directly behind it.
    const Ref<SceneObject> passed = CarByRacerOrder(car.posRacer + 1)->Owner();
    if (Vector3::Distance(passed->Position(), car.Owner()->Position()) >= OvertakingShotMetres) return;

    cam->TryCinema(CinemaState::WithinRival, /*isRight*/ false, passed);
    TrackMsg::ShowSide("OVER", "TAKING", /*isRight*/ false);
    Sounds::PlayDelayed(OvertakingVoiceDelay, TakeVoice("overtaking", idxSoundOverTaking, MAX_SOUND_OVER_TAKING), 1);
}

// The two flags make each message appear once. While the final lap has not been announced the
// finish is not checked, so the finish follows in a later frame at the earliest. In a race of 3
// laps the counter reads 3 for the announcement and 4 for the finish.
void Race::WatchLaps() {
    if (showFinalLap) {
        if (traceCar->laps < curRaceInfo->maxLaps) return;
        showFinalLap = false;
        Sounds::Play("finallap", FinalLapVolume);
        titleTiny->Show("FINAL LAP");
    } else if (showFinish && traceCar->laps > curRaceInfo->maxLaps) {
        showFinish = false;
        TraceCarFinish(true);
        if (!curRaceInfo->isP2PRace()) SendFinish();
    }
}

void Race::SendFinish() {
    const float elapsed = record->GetElapsed();
    // Kept before sending, from the same elapsed time as the report. The cars drive on afterwards,
    // and a result worked out later could show other ranks and times.
    reportedResult = std::make_shared<const RaceResultInfo>(
        curRaceInfo->GetRaceResultInfo(elapsed, record->GetLapTimes(), track->total_distance));
    curRaceInfo->Finish(elapsed, record->GetLapTimes(), track->total_distance);
}

// The result shows what the server was told, which its answer's best, score and board keep, not the race as the answer
// came.
RaceResultInfo Race::GetRaceResultInfo() const {
    if (reportedResult) return *reportedResult;
    return curRaceInfo->GetRaceResultInfo(record->GetElapsed(), record->GetLapTimes(), track->total_distance);
}

/// The two titles take turns, so that one number fades while the next swings in.
void Race::ShowCount(int count) const { (count % 2 == 1 ? titleTiny : titleHuge)->Show(std::to_string(count)); }

// Only the first call has an effect, so a finish noticed both here and by the server does not
// start the closing sequence twice.
void Race::TraceCarFinish(bool success) {
    if (std::exchange(receivedTraceCarFinish, true)) return;

    if (curRaceInfo->replayUsage == ReplayUsage::Exclusive) {
        headup->Hide();
        Sounds::PlayMusic("sportsfreak", /*loop*/ true);
    } else {
        Start(_TraceCarFinish(success));
    }
}

// Plays the closing sequence over several frames and sets showPageResult as its last step, on the
// early exit too.
Routine Race::_TraceCarFinish(bool success) {
    // The server can end a live race that is still loading here.
    if (!traceCar) {
        showPageResult = true;
        co_return;
    }
    // The recording ends before the AI can take the wheel.
    replayForCaching = traceCar->EndRecord();
    HidePanels();
    if (isPoliceSupport) {
        cam->Arrest();
        traceCar->ControlByAI();
        co_await Seconds(ArrestShotSeconds);
    } else {
        cam->Finish();
    }
    handle->Hide();

    if (success) {
        Sounds::StopMusic();
        // For a story's chase the mission is completed here, and the loop holds the sequence until
        // the talk that may follow has closed.
        if (isPoliceSupport && curRaceInfo->isStoryRace()) {
            co_await Seconds(BeforeStorySeconds);
            AccountData::Story::CompleteMission();
            while (PageOf::TalkShown()) co_await NextFrame();
        }
        if (!isPoliceSupport) Sounds::Play(TakeVoice("finish", idxSoundFinish, MAX_SOUND_FINISH), 1);
        if (!curRaceInfo->isP2PRace()) titleHuge->Show("FINISH");
        Sounds::PlayMusic("sportsfreak", /*loop*/ false);
        if (!isPoliceSupport) traceCar->ControlByAI();
    } else {
        traceCar->ControlBySelf();
    }
    co_await Seconds(BeforeResultSeconds);
    showPageResult = true;
}

/// The arguments are the seconds by which the panels follow one another out.
void Race::HidePanels() {
    // The health bar and the suggestion may be missing and are checked; the other panels must
    // exist. P2P races hide the racer list in place of the position panel.
    rivalA->Hide();
    rivalB->Hide();
    minimap->Hide();
    if (criminalCarHP) criminalCarHP->Hide(0);
    btnMenu->SetActive(false);
    record->Hide(0.3f);
    distance->Hide(0.4f);
    laps->Hide(0.4f);
    curRaceInfo->isP2PRace() ? racerList->Hide(0.5f) : position->Hide(0.5f);
    booster->Hide(0.6f);
    if (suggestion) suggestion->Hide(0.7f);
    grandprixPos->Hide(0.7f);
}
