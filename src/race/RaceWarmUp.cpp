// From a field that stands ready to the start signal.
#include "data/DictAffinity.h"
#include "data/DictMission.h"
#include "data/DictSupportPolice.h"
#include "engine/audio/AudioSource.h"
#include "fx/Laps.h"
#include "fx/MagnetOff.h"
#include "fx/NameTapes.h"
#include "fx/TitleMsg.h"
#include "net/VP2PClient.h"
#include "race/Handle.h"
#include "race/Headup.h"
#include "race/HudPanels.h"
#include "race/Minimap.h"
#include "race/Race.h"
#include "race/RaceGauges.h"
#include "race/RaceInfo.h"
#include "race/Racer.h"
#include "race/RacerList.h"
#include "race/RecordTime.h"
#include "race/TrackCamera.h"
#include "race/UIRaceSuggest.h"
#include "track/CarDriving.h"
#include "track/CarPhysic.h"
#include "ui/PageHooks.h"
#include "ui/SceneHooks.h"
#include "ui/Sounds.h"
#include "ui/tween/UITween.h"

using namespace Tolvenmark;

namespace {

// The bar stops here while the others load, and reaches 1 only after the wait below.
constexpr float WaitingForPeersProgress = 0.95f;
/// A field of this many gets the warm-up shot that runs along all of it.
constexpr size_t LargeField = 10;
constexpr float ReadyGoVolume = 3;

}  // namespace

// Brings a loaded race to its warm-up. A live race first reports that it has loaded and waits for
// the others; every race then waits for the loading screen to fade. Giving up returns early, so
// neither the warm-up starts nor `ready` is set.
Routine Race::AllReadyToStart() {
    const bool isLive = curRaceInfo->isP2PRace();
    if (isLive) {
        SceneChange::SetProgress(WaitingForPeersProgress);
        cam->SetEnabled(true);
        cam->WarmingUpOneTime();
        co_await NextFrame();
        // Cleared before the report goes out, since an all-ready signal that came in between would
        // otherwise be wiped and the wait below would go on.
        p2pAllReady = false;
        // The room may have gone on without us while the track was loading, or may do so yet.
        if (!VP2PClient::Obj().missedStart)
            VP2PClient::Obj().Common_LoadingComplete(curRaceInfo->type == ERaceType::PvP);
        // A lost connection also ends the wait, and the race then goes on to its warm-up.
        while (!p2pAllReady && VP2PClient::IsConnected()) {
            if (VP2PClient::Obj().missedStart) co_return GiveUp("UI_PVP_MISSED_START");
            co_await NextFrame();
        }
    }

    while (curRaceInfo->suggestID > 0 && SceneChange::Changing() && !SceneChange::SuggestClosed()) co_await NextFrame();
    // The bar fills only once a suggestion on the loading screen has been closed. Both waits also
    // end when no scene change is running.
    SceneChange::SetProgress(1);
    while (SceneChange::Changing() && !SceneChange::FadeoutStarted()) co_await NextFrame();

    // Started as a routine of its own and not awaited, so the lines below do not wait for the
    // warm-up to finish.
    Start(curRaceInfo->replayUsage == ReplayUsage::Exclusive ? WarmingReplay() : WarmingNormal());
    SetEnabled(true);
    // TrackCamera turns the listener on again in its first late tick, and does so once. In a live
    // race the camera has been enabled since before the wait, so a listener turned off here could
    // stay off.
    if (const auto ear = cam->GetComponent<AudioListener>(); ear && !isLive) ear->SetEnabled(false);
    ready = true;
}

void Race::SetP2PAllReady(float wait) { Start(IP2pAllReady(wait)); }

Routine Race::IP2pAllReady(float wait) {
    co_await RealSeconds(wait);
    p2pAllReady = true;
}

// Counted from its start, the handle comes at 3.5 seconds, READY and the panels at 3.6, the sound
// at 4, GO at 4.6, the start itself at 5 and `firstAccel` at 7.
Routine Race::WarmingNormal() {
    cam->SetEnabled(true);
    sortedRacer.size() < LargeField ? cam->WarmingUp() : cam->WarmingLots();
    introduce->StartTween();
    SetIntroduce();
    co_await Seconds(1);

    // Both `suggestion` and its `info` may be empty, so they are tested before the type is read.
    const bool mustAvoidGold = curRaceInfo->type == ERaceType::Normal && suggestion && suggestion->info &&
                               suggestion->info->m_eSuggetType() == ESuggestType::DropGoldGetLess;
    if (mustAvoidGold && magnetForDrop > 0) magnetOff->Owner()->SetActive(true);
    co_await Seconds(2.5f);

    handle->Show();
    co_await Seconds(0.1f);

    titleTiny->Show("READY");
    ShowPanels();
    co_await Seconds(0.4f);

    Sounds::Play("readygo", ReadyGoVolume);
    co_await Seconds(0.6f);

    titleHuge->Show("GO");
    co_await Seconds(0.4f);

    Go();
    PageOf::StartTalk(ETalkStartType::RaceStart, curRaceInfo->trackName);
    co_await Seconds(2);

    handle->firstAccel = true;
}

/// The arguments are the seconds by which the panels follow one another in.
void Race::ShowPanels() {
    btnMenu->SetActive(true);
    minimap->Show();
    record->Show(0.1f);
    if (isPoliceSupport) {
        distance->Set(criminalCar, curRaceInfo->myRacer()->car);
        distance->Show(0.4f);
        // The clock does not run before Go, and until then RecordTime's late tick leaves the
        // digits alone, so the full limit stays on show.
        record->SetTime(static_cast<float>(SupportPoliceInfo()->m_nLimitTime));
    } else {
        laps->Show(0.25f);
    }

    if (curRaceInfo->isP2PRace()) {
        racerList->Show(0.4f);
        // Comes after Show, because UpdateRank returns at once while the board is inactive.
        racerList->UpdateRank();
    } else if (!isPoliceSupport) {
        position->SetNumber(traceCar->posRacer);
        position->Show(0.4f);
        if (curRaceInfo->isRaceWithAllMyCars())
            grandprixPos->Show(0.45f);
        else if (suggestion && suggestion->HasPanel())
            suggestion->Show(0.45f);
    }
    booster->Show(0.55f);
}

// A replay has no READY or GO: the clock starts at once and the panels follow, the last of them
// half a second later.
Routine Race::WarmingReplay() {
    cam->SetEnabled(true);
    cam->WarmingReplay();
    introduce->StartTween();
    SetIntroduce();
    Go();
    co_await Seconds(0.1f);

    btnMenu->SetActive(true);
    minimap->Show();
    co_await Seconds(0.1f);
    record->Show(0);
    co_await Seconds(0.15f);
    laps->Show(0);
    co_await Seconds(0.15f);
    booster->Show(0);
}

void Race::Go() {
    const RaceInfo& info = *curRaceInfo;
    isGo = true;
    // The police limit goes before a story mission's. A limit of 0 makes the clock count up.
    const int limit = isPoliceSupport      ? SupportPoliceInfo()->m_nLimitTime
                      : info.isStoryRace() ? info.storyMissionInfo->m_nLimitTime
                                           : 0;
    record->Go(static_cast<float>(limit));
    nameTapes->EnableIfExist();

    using enum CarDriving::Identity;
    if (info.type == ERaceType::PvP)
        SendStartTime();
    else if (traceCar->identity == AI)
        traceCar->physic->accelAbility = CarDriving::ACCEL_PENALTY_AUTO_DRIVING;
    if (info.replayUsage == ReplayUsage::Exclusive) headup->Show();

    // A normal race is recorded only when the traced car is driven here, by the player or the AI;
    // a clan battle is recorded whoever drives.
    const bool isDriven = traceCar->identity == Control || traceCar->identity == AI;
    if ((info.type == ERaceType::Normal && isDriven) || info.type == ERaceType::ClanBattle) traceCar->StartRecord();
}
