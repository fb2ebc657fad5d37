/*
 * Steers a beginner's race by polling: each tick compares the car's state with a set of occasions
 * and asks the talk player for the matching talk. Prepare waits for the race, switches the pedal
 * off, waits for the title and only then sets traceCar, the field that the checks depend on. The
 * tutorial race puts its own checks before the shared ones and clears traceCar at the finish,
 * which ends the asking. The tutorial and the story race send the back key to one handler, with
 * different questions.
 */
#include "race/UITutorialRace.h"

#include <strings.h>

#include "account/AccountDataStory.h"
#include "data/Data.h"
#include "data/DictTalkBox.h"
#include "data/STR.h"
#include "data/TextTools.h"
#include "engine/scene/Reflection.h"
#include "fx/TitleMsg.h"
#include "fx/TrackEvent.h"
#include "race/Handle.h"
#include "race/PageRace.h"
#include "race/Race.h"
#include "race/RaceInfo.h"
#include "race/TutoHandle.h"
#include "track/CarDriving.h"
#include "track/CarPhysic.h"
#include "ui/PageHooks.h"
#include "ui/PageMsgBox.h"
#include "ui/UITag.h"

using namespace Tolvenmark;

REGISTER_COMPONENT(UITutorialGuideRace, Component);
REGISTER_COMPONENT(UITutorialRace, UITutorialGuideRace);
REGISTER_COMPONENT(UIStoryRace, Component);

namespace {

constexpr float DistanceStepMetres = 10;
/// A talk that could not start at its place may still do so this much further on.
constexpr float DistanceWindowMetres = 40;

// Needs Race::single to be set; callers test it or traceCar first.
Handle& Pedal() { return *Race::single->handle; }

bool Ask(ETalkStartType type, const std::string& param = {}) { return PageOf::StartTalk(type, param); }

std::vector<float> UnheardDistances() {
    std::vector<float> distances;
    const DictTalkBox& talks = Data::Talks();
    const auto ids = talks.m_dicGroupByStartType.find(ETalkStartType::TutoRaceDistance);
    if (ids == talks.m_dicGroupByStartType.end()) return distances;

    for (const int16_t id : ids->second) {
        const VDictTalkGroup* group = talks.GetTalkGroup(id);
        if (!group || AccountData::Tutorial::CheckCompleted(id)) continue;
        if (const auto metres = TextTools::ToNumber<float>(group->m_listTalks.at(0).m_strParam.Text()))
            distances.push_back(*metres);
        else
            Log::Warning("Talk group {} names no distance", id);
    }
    // Each distance once, nearest first, whatever the order of the groups.
    std::ranges::sort(distances);
    // unique drops only equal neighbours, so the sort has to come first: 50, 20, 50 becomes 20,
    // 50.
    distances.erase(std::ranges::unique(distances).begin(), distances.end());
    return distances;
}

void TagHelicopters(const TrackEventMgr& events) {
    for (const Ref<TrackEvent> event : events.events)
        if (const auto helicopter = event->Owner()->Find("Helicopter")) {
            if (strcasecmp(event->Name().c_str(), "heli0") == 0) UITagStatic::AddTag(helicopter, "TagTutoHeli0");
            if (strcasecmp(event->Name().c_str(), "heli1") == 0) UITagStatic::AddTag(helicopter, "TagTutoHeli1");
        }
}

// A shown talk takes the key; otherwise a yes/no box asks before the race is left.
bool OnEscape(const std::string& questionKey) {
    if (PageOf::TalkShown()) {
        PageOf::EscapeTalk();
    } else if (const auto box = PageMgr::Add<PageMsgBox>()) {
        box->SetYesNo("TEXT_CINDER_VAULT", questionKey, PageRace::ExitRace);
        box->Owner()->AddComponent<HandleHolder>();
    }
    return true;
}

}  // namespace

void UITutorialGuideRace::OnCreate() {
    // Read once, so a talk finished during this race stays in the list; turning down a repeat is
    // up to the talk player.
    checkDists = UnheardDistances();
    Start(Prepare());
}

Routine UITutorialGuideRace::Prepare() {
    while (!Race::single || !Race::single->traceCar) co_await NextFrame();

    const Ref<Race> race = Race::single;
    if (race->evtMgr) TagHelicopters(*race->evtMgr);
    Pedal().inputDisable = true;
    while (!race->titleHuge->Owner()->ActiveSelf()) co_await NextFrame();

    // Until this is set, MayAsk and HasCrossedLine are false, so no talk is asked for before the
    // title is up.
    traceCar = race->traceCar;
    UITagStatic::AddTag(traceCar->Owner(), UITag::TUTORIAL_CAR);
}

float UITutorialGuideRace::roundDistance() const {
    if (!Race::single || !traceCar || !Pedal().isReady()) return 0;
    // 47 m becomes 50, and 43 m becomes 40.
    return Math::Round(traceCar->meter / DistanceStepMetres) * DistanceStepMetres;
}

bool UITutorialGuideRace::MayAsk() const { return traceCar && !PageOf::TalkShown(); }

bool UITutorialGuideRace::HasCrossedLine() const { return traceCar && traceCar->laps > 0 && traceCar->meter > 0; }

void UITutorialGuideRace::FixedTick() {
    // Written again at each fixed tick past the line, so switching the pedal off elsewhere would
    // not last while traceCar is set.
    if (HasCrossedLine()) Pedal().inputDisable = false;
}

void UITutorialGuideRace::Tick() {
    if (MayAsk() && !CheckDistance()) CheckSpeed0();
}

bool UITutorialGuideRace::CheckDistance() {
    // Stores the new step and goes on only if it differs from the last one, so talks are asked for
    // once per ten-metre step and not on every tick.
    if (!Pedal().isReady() || std::exchange(curDist, roundDistance()) == roundDistance()) return false;
    // Both bounds are exclusive: a talk for 100 m is tried at the steps 110, 120 and 130. The
    // first one that starts ends the search.
    return std::ranges::any_of(checkDists, [this](float metres) {
        return metres < curDist && curDist < metres + DistanceWindowMetres &&
               Ask(ETalkStartType::TutoRaceDistance, fmt::format("{}", metres));
    });
}

bool UITutorialGuideRace::CheckSpeed0() { return Pedal().IsIdling() && Ask(ETalkStartType::RaceSpeed0); }

void UITutorialRace::OnCreate() {
    single = this;
    UITagStatic::AddTag(Owner(), UITag::TUTORIAL_RACE);
    UITutorialGuideRace::OnCreate();
}

void UITutorialRace::OnActivate() {
    Page::AddEscape<PageRace>(this, [] { return OnEscape("UI_0111"); });
}

void UITutorialRace::OnDeactivate() { Page::RemoveEscape<PageRace>(this); }

void UITutorialRace::Tick() {
    // The first check that starts a talk ends the tick, so their order is their priority. Stopping
    // after Checkfinish is also needed because it has cleared traceCar, which the boost and drift
    // checks dereference.
    if (!MayAsk() || Checkfinish() || CheckStart() || CheckDistance() || CheckBoost() || CheckDrift()) return;
    CheckSpeed0();
}

bool UITutorialRace::Checkfinish() {
    if (!Race::single->curRaceInfo->isFinished() || !Ask(ETalkStartType::RaceFinish, UITag::TUTORIAL_MAP)) return false;
    // From here on MayAsk is false and FixedTick leaves the pedal alone. If the talk did not
    // start, the field is kept and the next tick tries again.
    traceCar = nullptr;
    return true;
}

bool UITutorialRace::CheckStart() {
    if (!HasCrossedLine()) return false;
    Pedal().inputDisable = false;
    if (!Ask(ETalkStartType::RaceStart, UITag::TUTORIAL_MAP)) return false;

    // A box that is still open, such as the exit question, is closed once the talk has started.
    PageMgr::Remove<PageMsgBox>();
    TutoHandle::Input::Enable(false);
    return true;
}

bool UITutorialRace::CheckBoost() const {
    const CarPhysic& car = *traceCar->physic;
    return Pedal().isReady() && car.boosterFilled >= 1 && !car.isBooster && Ask(ETalkStartType::BoostOn);
}

bool UITutorialRace::CheckDrift() const {
    const CarPhysic& car = *traceCar->physic;
    return Pedal().isReady() && car.isDrift && car.isContact && Ask(ETalkStartType::DriftStart);
}

void UIStoryRace::OnActivate() {
    Page::AddEscape<PageRace>(this, [] { return OnEscape("UI_0507"); });
}

void UIStoryRace::OnDeactivate() { Page::RemoveEscape<PageRace>(this); }
