// The steps that start a race, drive in it and watch how it goes.
#include <map>

#include "data/LocalSetting.h"
#include "data/Parse.h"
#include "playtest/Playtest.h"
#include "playtest/PracticeRace.h"
#include "race/Handle.h"
#include "race/Race.h"
#include "track/CarDriving.h"
#include "track/CarPhysic.h"

namespace {

using namespace Tolvenmark;

/// The longest race, with time to spare.
constexpr float RaceSeconds = 600;

using Moment = bool (*)(const Race&);

const std::map<std::string, Moment> moments{
    {"warm-up", [](const Race& race) { return race.ready; }},
    {"pedal", [](const Race& race) { return race.handle->isReady(); }},
    {"go", [](const Race& race) { return race.isGo; }},
    {"start-boost", [](const Race& race) { return race.traceCar->physic->isStartBooster; }},
    {"boost",
     [](const Race& race) { return race.traceCar->physic->isBooster && !race.traceCar->physic->isStartBooster; }},
    {"pickup", [](const Race& race) { return race.curRaceInfo->getGroundGold > 0; }},
    {"overtake", [](const Race& race) { return race.traceCar != race.CarByRacerOrder(-1); }},
    {"roll-over",
     [](const Race& race) {
         return std::ranges::any_of(race.sorted, [](auto car) { return car->physic->isAbalone; });
     }},
    {"last-lap", [](const Race& race) { return race.traceCar->laps >= race.curRaceInfo->maxLaps; }},
    {"arrest", [](const Race& race) { return race.arrested; }},
    {"finish", [](const Race& race) { return race.receivedTraceCarFinish; }},
    {"result", [](const Race& race) { return race.showPageResult; }},
};

template <NamedEnum E>
E Named(const std::string& name) {
    if (const auto value = EnumFromName<E>(name)) return *value;
    throw StepFailure(fmt::format("there is no {}", name));
}

bool IsRacing() { return Race::single && Race::single->ready; }

void Require(const std::string& name) {
    const auto moment = moments.find(name);
    if (moment == moments.end()) throw std::invalid_argument(fmt::format("a race has no moment \"{}\"", name));
    if (!IsRacing() || !moment->second(*Race::single)) throw StepFailure("the race did not get there");
}

/// A race with a side goal stops on the loading screen until the goal's talk is touched away, so it is only waited for
/// that far.
void StartRace(Playtest& play, const Step& step) {
    const Ref<Race> previous = Race::single;
    const bool hasSideGoal = HasSideGoal();
    StartPracticeRace(Named<ERaceType>(step.Word(0)), static_cast<int16_t>(step.Number(1)),
                      Named<ETrackDifficulty>(step.Word(2)));
    play.Retry(
        [&] {
            if (previous) throw StepFailure("the race before it is still running");
            if (!hasSideGoal) return Require("warm-up");
            if (!Race::single || !Race::single->curRaceInfo) throw StepFailure("the race did not get there");
        },
        RaceSeconds);
}

void WaitRace(Playtest& play, const Step& step) {
    play.Retry([&] { Require(step.Word(0)); }, step.NumberOr(1, RaceSeconds));
}

/// The finger stays down afterwards, so that a picture taken next shows the pedal pressed.
void Drive(Playtest& play, const Step& step) {
    static PracticeDriver driver;
    if (step.Word(0) == "off") return driver.Lift();

    const bool isTimed = !moments.contains(step.Word(0));
    const float until = isTimed ? Time::Real() + step.Number(0) : 0;
    play.Retry(
        [&] {
            if (IsRacing()) driver.Steer();
            if (!isTimed) Require(step.Word(0));
            if (Time::Real() < until) throw StepFailure("that is longer than any race");
        },
        RaceSeconds);
}

/// `remember-place NAME`: the place of the player's car in the race that runs or has just ended, written as the race
/// writes places ("6TH"), so that a result is checked against the race that it follows.
void RememberPlace(Playtest& play, const Step& step) {
    if (!IsRecallName(step.Word(0)))
        throw StepFailure(fmt::format("{} is no name: a letter, then letters or digits", step.Word(0)));
    if (!Race::single || !Race::single->traceCar) throw StepFailure("no race is there");
    const int place = Race::single->traceCar->posRacer + 1;
    play.remembered[step.Word(0)] = fmt::format("{}{}", place, Parse::OrderTailHigh(place - 1));
}

void SetControl(Playtest&, const Step& step) {
    for (const ERaceType type : EnumValues<ERaceType>())
        LocalSetting::SetInt(LSType::ControlType, step.Word(0) == "on", ToInt(type));
}

const StepKind startRace("start-race TYPE ID DIFFICULTY", 3, 3, StartRace);
const StepKind waitRace("wait-race MOMENT [SECONDS]", 1, 2, WaitRace);
const StepKind drive("drive SECONDS|MOMENT|off", 1, 1, Drive);
const StepKind rememberPlace("remember-place NAME", 1, 1, RememberPlace);
const StepKind chaseLimit("chase-limit SECONDS", 1, 1,
                          [](Playtest&, const Step& step) { SetChaseLimit(static_cast<int>(step.Number(0))); });
const StepKind autoDrive("auto-drive on|off", 1, 1, SetControl);
const StepKind sideGoal("side-goal ID VALUE", 2, 2, [](Playtest&, const Step& step) {
    SetSideGoal(static_cast<int16_t>(step.Number(0)), static_cast<int>(step.Number(1)));
});

}  // namespace
