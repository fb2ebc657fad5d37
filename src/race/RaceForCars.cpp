// What the race does when its cars tell it something, and what it lets them read.

#include "fx/IntroduceTag.h"
#include "fx/Laps.h"
#include "race/DropItem.h"
#include "race/DropItemMgr.h"
#include "race/GoldMeasure.h"
#include "race/Handle.h"
#include "race/Minimap.h"
#include "race/Race.h"
#include "race/RaceInfo.h"
#include "race/RacerList.h"
#include "race/RecordTime.h"
#include "race/TrackCamera.h"
#include "race/UIRaceSuggest.h"
#include "track/CarDriving.h"
#include "track/CarPhysic.h"

namespace {

/// How many flights the load of a bonus car makes.
int PiecesOf(DropItemType item) {
    // MakeLadenFlights and TakeLaden both count with this, so the flights prepared for an item
    // match those that one hit sends off. An item without a case of its own makes one.
    switch (item) {
        case DropItemType::GoldX4: return 4;
        case DropItemType::GoldX16: return 16;
        case DropItemType::GoldRich: return 10;
        default: return 1;
    }
}

}  // namespace

// Lends a plain pointer that curRaceInfo keeps owning; it is null while there is no race info.
const RaceRules* Race::FindRules() const { return curRaceInfo.get(); }

float Race::RaceClock() const { return record->GetElapsed(); }

const ClockDigits& Race::ShownClock() const { return *record; }

Ref<CarCamera> Race::RaceCamera() const { return cam; }

Ref<HandleInput> Race::Steering() const { return handle; }

void Race::TraceCarLap(int lap) {
    if (laps) laps->SetLaps(lap);
    // Lap 1 is only shown; recording times begins with lap 2.
    if (lap > 1) record->AddLapTime(lap);
}

void Race::SuggestLap(int lap, int place) { UIRaceSuggest::CheckLap(lap, place); }

void Race::SuggestBoost(int lap) { UIRaceSuggest::UseBoost(lap); }

void Race::SuggestHit(Tolvenmark::ESuggestType type) { UIRaceSuggest::HitCount(type); }

void Race::AbaloneByMe() { curRaceInfo->AbaloneByMe(); }

// The minimap, like the racer list and the tag panel below, may be missing from a race, so each is
// tested before use.
void Race::HandOver(Ref<CarDriving> from, Ref<CarDriving> to) {
    if (Minimap::single) Minimap::single->ReplaceOwner(from, to);
}

void Race::HandOverNet(int32_t hostId, Ref<CarDriving> to) {
    // The race and its racer list each keep their own link from host to car, so both must be told.
    NetReplaceCarDriving(hostId, to);
    if (racerList) racerList->NetReplaceCarDriving(hostId, to);
}

void Race::IntroduceTagIn(const std::string& carName, float delay, float seconds) {
    if (introduceTag) introduceTag->Show(carName, delay, seconds);
}

void Race::MakeLadenFlights() {
    if (curRaceInfo->bonusCarCnt > 0) {
        const DropItemType item = curRaceInfo->GetDropItemType();
        // Flights are made once per kind of item, however many bonus cars carry it.
        dropitems->MakeFlights(item, PiecesOf(item));
    }
    if (curRaceInfo->thunderCar) dropitems->MakeFlights(DropItemType::Thunder, PiecesOf(DropItemType::Thunder));
}

// The list is indexed by the item's number, and at() throws for an item that has no entry.
Ref<SceneObject> Race::LadenTemplate(DropItemType item) const { return dropitems->resLaden.at(ToInt(item)); }

void Race::TakeLaden(DropItemType item, const CarDriving& car) {
    curRaceInfo->HitBonusCar(item);
    if (item == DropItemType::GoldRich) goldCarMeasure->Add(1);

    const int pieces = PiecesOf(item);
    for (int piece = 0; piece < pieces; ++piece) {
        const Ref<DropItemFly> flight = dropitems->Fly(item);
        // When the flights run out, the rest of the pieces are dropped; the hit has been counted
        // by then.
        if (!flight) break;
        // The flight is moved to the car before it is fired, so that it sets out from there.
        flight->Owner()->SetPosition(car.Owner()->Position());
        flight->FireAt(car.physic->bounds, car.Owner(), pieces > 1);
    }
}

namespace {

// Set while the program's statics are initialised. The lambda reads Race::single at each call, so
// it follows the current race.
const bool hooked = (RaceContext::running = [] { return Ref<RaceContext>(Race::single); }, true);

}  // namespace
