/*
 * Runs the repetition as a set of routines on one holder object. Running starts a watcher beside
 * the loop for the chosen kind, and calls Stop when that loop returns. On each pass a loop looks
 * at the scene changer, then the race, then the pages, takes the step that fits and looks again.
 * Because pages can close during a pause, they are looked up anew after it and not held across it.
 */
#include "modes/AutoRepeater.h"

#include "account/AccountDataFuel.h"
#include "account/AccountDataItems.h"
#include "account/AccountDataPrompts.h"
#include "account/AccountDataPvp.h"
#include "account/PVPUserManager.h"
#include "engine/scene/Reflection.h"
#include "modes/PagePVPOffice.h"
#include "modes/PageRaceResult.h"
#include "modes/PageSelectCar.h"
#include "modes/RaceControlType.h"
#include "net/RequestState.h"
#include "race/Race.h"
#include "service/PageFacebookLinkage.h"
#include "startup/SceneChanger.h"
#include "story/PageTalkPlayer.h"
#include "ui/PageMgr.h"
#include "ui/PageWaiting.h"
#include "wire/AccountRecords.h"

REGISTER_COMPONENT(AutoRepeater, Component);

using Tolvenmark::EEventID;
using Tolvenmark::EItemType;

namespace {

/// The stretch of a race's loading in which its suggestion waits for a touch.
constexpr float SuggestFrom = 0.8f, SuggestUntil = 1.0f;

// Tag races draw on a fuel of their own; the other kinds asked about here share the normal PvP
// fuel. One unit is enough for a race.
bool HasFuel(AutoRepeater::Type type) {
    const auto& fuel =
        type == AutoRepeater::Type::Race_PvPTag ? AccountData::TPVPFuelInfo() : AccountData::NPVPFuelInfo();
    return fuel.m_sFuel >= 1;
}

// A level-up picks the new track for the race tab, unless an auto-repeat runs that keeps its own.
const bool answersTrackHold =
    (AccountData::autoRepeatHoldsTrack = [] { return AutoRepeater::IsRunning() && !AutoRepeater::autoSelectNewTrack; }, true);

}  // namespace

void AutoRepeater::Start(Type type, Ref<RaceControlType> controlType) {
    // The holder is made for the first run and reused by later ones.
    if (!obj) {
        const Ref<SceneObject> holder = SceneObject::Create("AutoRepeater");
        holder->KeepAcrossScenes();
        obj = holder->AddComponent<AutoRepeater>();
    }
    // Stop leaves the holder inactive. It must be active again before the routines start, since
    // CheckStop ends as soon as IsRunning answers false.
    obj->Owner()->SetActive(true);
    // Ends the loop of an earlier run first; otherwise two loops would press buttons side by side.
    obj->StopAllRoutines();
    // The base class must be named here, because the static Start of this class hides it.
    obj->Component::Start(obj->Running(type), "Running");
    if (controlType) controlType->AutoMode();
}

bool AutoRepeater::IsRunning() { return obj && obj->Owner()->ActiveSelf(); }

void AutoRepeater::Stop() {
    if (!obj) return;
    obj->StopAllRoutines();
    obj->Owner()->SetActive(false);
    PageMgr::Remove<PageWaiting>();
}

Routine AutoRepeater::Running(Type type) {
    // Runs beside the loop, so that it can end the run even while the loop is waiting for a page.
    Component::Start(CheckStop(), "CheckStop");
    RoutineHandle kind;
    switch (type) {
        case Type::Race_Normal: kind = Component::Start(Race_Normal(), "Race_Normal"); break;
        case Type::Race_PvP: kind = Component::Start(Race_PvP(), "Race_PvP"); break;
        case Type::Race_PvPTag: kind = Component::Start(Race_PvPTag(), "Race_PvPTag"); break;
        default: break;  // the grand prix kinds have no routine, so their run ends here
    }
    // The loop returns when it cannot go on, for instance without fuel, and the run is then closed
    // down like one the player stopped.
    co_await kind;
    Stop();
}

Routine AutoRepeater::CheckStop() {
    while (IsRunning()) {
        // Either of these pages ends the run for good; closing the page does not bring it back.
        if (Page::Obj<PageFacebookLinkage>() || Page::Obj<PageTalkPlayer>()) {
            Stop();
            co_return;
        }
        co_await NextFrame();
    }
}

Routine AutoRepeater::CheckWaitingPage() {
    // With the page already open there is no pause either, so passes after the first are not
    // slowed down.
    if (Page::Obj<PageWaiting>()) co_return;
    if (const auto page = PageMgr::Add<PageWaiting>()) page->ShowAutoRepeatSet("UI_0709");
    co_await RealSeconds(DELAY);
}

Routine AutoRepeater::CheckMainMenu(LobbyTab tab) {
    if (Lobby::CurrentTab() == tab) co_return;
    Lobby::Select(tab);
    co_await RealSeconds(DELAY);
}

// The race keeps a page of its own while it loads, and the real one is there while the race still ends behind it: the
// seconds count once the player can see it. It is looked up again after the wait, since the player may have left it or
// raced again meanwhile, and a new race's page must not be thrown away for the old one's.
Routine AutoRepeater::CheckFinishRace() {
    const Ref<PageRaceResult> seen = Page::Obj<PageRaceResult>();
    // Nothing to leave yet: no page, a page not yet registered, or a race that has not released
    // its result. The caller simply asks again on a later pass.
    if (!seen || !seen->registered || (Race::single && !Race::single->showPageResult)) co_return;
    co_await RealSeconds(ResultSeconds);
    const Ref<PageRaceResult> now = Page::Obj<PageRaceResult>();
    if (now && now == seen && now->registered && !SceneChanger::single) now->GoMain();
}

Routine AutoRepeater::WaitAck(EEventID eventID) {
    // Ends in whatever state follows the sending, a failure included. If no request was sent, it
    // returns at once and does not hold up the loop.
    while (Tolvenmark::RequestState::GetEvtState(eventID) == Tolvenmark::RequestState::EEvtState::eSendReq)
        co_await NextFrame();
}

// Has no time limit: if the page does not come, the wait lasts until the run is stopped.
template <class T>
Routine AutoRepeater::WaitPage() {
    while (!Page::Obj<T>()) co_await NextFrame();
}

Routine AutoRepeater::FollowSceneChange() {
    // The upper bound is excluded: at a progress of 0.85 the suggestion is passed, at 1.0 it is
    // not.
    if (const float progress = SceneChanger::progress; progress >= SuggestFrom && progress < SuggestUntil) {
        co_await RealSeconds(DELAY);
        // Checked after the pause, in which the scene change may have ended or its suggestion
        // gone.
        if (SceneChanger::single && SceneChanger::single->raceSuggest && SceneChanger::passSuggest)
            SceneChanger::passSuggest(*SceneChanger::single->raceSuggest);
    }
    // Gives up at least one frame on each call; without it the caller's loop would spin without
    // letting the scene change proceed.
    co_await NextFrame();
}

Routine AutoRepeater::Race_Normal() {
    while (true) {
        if (SceneChanger::single) {
            co_await FollowSceneChange();
            continue;
        }
        if (Race::single) {
            co_await CheckFinishRace();
            // CheckFinishRace may return at once, so this wait is what lets the race go on between
            // two looks.
            co_await NextFrame();
            continue;
        }
        co_await CheckWaitingPage();
        co_await CheckMainMenu(LobbyTab::Race);
        if (!Page::Obj<PageSelectCar>()) {
            // When no car choice can be opened for the race, the run ends.
            if (!Lobby::ChooseCarForRace()) co_return;
            co_await WaitPage<PageSelectCar>();
            co_await NextFrame();
            continue;
        }
        co_await RealSeconds(DELAY);
        // Asked before each start, with the message shown, so that the player learns why the run
        // ended.
        if (!AccountData::CheckEnoughMoney(EItemType::Fuel, 1, /*showMsg*/ true)) co_return;
        if (const auto page = Page::Obj<PageSelectCar>()) page->StartRace();
        // Keeps the loop from pressing start a second time while the first request is still under
        // way.
        co_await WaitAck(EEventID::eRaceStart_REQ);
        co_await NextFrame();
        co_await NextFrame();
    }
}

Routine AutoRepeater::Race_PvP() { return RacePvp(Type::Race_PvP); }
Routine AutoRepeater::Race_PvPTag() { return RacePvp(Type::Race_PvPTag); }

Routine AutoRepeater::RacePvp(Type type) {
    while (true) {
        // Unlike the normal run, this one leaves a suggestion during loading alone and just waits
        // for the scene.
        if (SceneChanger::single) {
            co_await NextFrame();
            continue;
        }
        if (Race::single) {
            co_await CheckFinishRace();
            co_await NextFrame();
            continue;
        }
        co_await CheckWaitingPage();
        co_await CheckMainMenu(LobbyTab::WorldMap);
        // A search for opponents is under way, so the loop must not press anything until it is
        // over.
        if (AccountData::PVPUsers().isWaiting()) {
            co_await NextFrame();
            continue;
        }
        const Ref<PagePVPOffice> lobby = Page::Obj<PagePVPOffice>();
        if (!lobby) {
            // Without fuel the office is not even opened.
            if (!HasFuel(type)) co_return;
            Lobby::OpenPvpOffice();
            co_await WaitPage<PagePVPOffice>();
            co_await NextFrame();
            continue;
        }
        if (lobby->ShowsOffice()) {
            co_await RealSeconds(DELAY);
            if (const auto page = Page::Obj<PagePVPOffice>()) page->OnStartMatching();
            if (!HasFuel(type)) co_return;
        }
        co_await NextFrame();
    }
}
