// Makes the cars of a race, one a frame so that the loading gauge moves, and chooses the one that the camera follows.
#include "account/AccountDataAffinity.h"
#include "account/AccountDataCar.h"
#include "account/AccountDataInventory.h"
#include "account/AccountDataLevel.h"
#include "account/AccountDataPvp.h"
#include "account/PVPUserManager.h"
#include "data/Data.h"
#include "data/DictCar.h"
#include "data/STR.h"
#include "data/VDictStaticInfo.h"
#include "engine/core/Random.h"
#include "fx/CarRendering.h"
#include "fx/Layers.h"
#include "fx/NameTapes.h"
#include "race/DropItem.h"
#include "race/GoldMeasure.h"
#include "race/Race.h"
#include "race/RaceInfo.h"
#include "race/Racer.h"
#include "race/TrackCamera.h"
#include "track/CarPhysic.h"
#include "track/ReplayInfo.h"
#include "track/Track.h"
#include "ui/Art.h"
#include "ui/SceneHooks.h"
#include "wire/CarRecords.h"

using namespace Tolvenmark;

namespace {

using Identity = CarDriving::Identity;

// Traffic cars take the quarters of the span in turn: cars 0 and 4 both land in the first.
constexpr int DIVIDE_SECTION = 4;
/// Traffic keeps this far ahead of the start mark, and this far behind the grid.
constexpr float TrafficLeadMetres = 200, TrafficTailMetres = 30;
// Making the cars moves the gauge from 0.4 to 0.8.
constexpr float SceneProgress = 0.4f, CarsProgress = 0.4f;
constexpr float MinSideFriction = 0.01f;
// A magnet of level 5 gives 7 for drops and 2.5 for laden cars.
constexpr float DropMagnetPerLevel = 1.4f, LadenMagnetPerLevel = 0.5f;

/// The stretch of the lap over which bonus and traffic cars are spread.
struct TrafficSpan {
    explicit TrafficSpan(const Track& track) : start(track.startMeter + TrafficLeadMetres) {
        // The start mark cancels out of the length, which is usually negative until a lap is
        // added. With a first grid mark of 0 and a lap of 2000 m it is -230, so 1770.
        length = track.startMeter + Race::meterStart[0] - TrafficTailMetres - start;
        if (length < 0) length += track.total_distance;
    }

    /// Somewhere in that one of so many parts, away from its ends.
    float Place(int part, int parts) const {
        // With 1770 m in 4 parts, part 1 gives 486.75 to 840.75 m past the start. The margins keep
        // cars of neighbouring parts at least a fifth of a part from each other.
        return start + length / static_cast<float>(parts) * (static_cast<float>(part) + Random::Range(0.1f, 0.9f));
    }

    float start, length;
};

// An unknown ID is logged here and comes back as null, which Spawn accepts. Callers may therefore
// test only the car: if there is one, the row exists too.
const VDictCarInfo* FindCarRow(int16_t carID) {
    const VDictCarInfo* row = Data::Car().GetCarInfo(carID);
    if (!row) Log::Error("Invalid CarID : {}", carID);
    return row;
}

Ref<CarDriving> Spawn(const VDictCarInfo* row) {
    if (!row) return {};
    const Ref<SceneObject> model = Art::InstantiateCar(row->m_strIcon);
    if (model) return model->AddComponent<CarDriving>();
    Log::Error("Fail to load '{}'", row->m_strIcon);
    return {};
}

// Leaves the fallback to the caller: a racer without a valid paint fails, while a traffic car
// turns white.
std::optional<Color> FindPaint(int16_t colorID) {
    if (const VDictCarColor* row = Data::Car().GetCarColor(colorID)) return row->GetColor();
    Log::Error("Invalid CarColorID : {}", colorID);
    return std::nullopt;
}

// Must run before LookOf is used on the car, since LookOf dereferences the render set here without
// a check.
CarRendering& AddLook(CarDriving& car) {
    const Ref<CarRendering> look = car.Owner()->AddComponent<CarRendering>();
    car.render = look;
    return *look;
}

CarRendering& LookOf(const CarDriving& car) { return *car.render.As<CarRendering>(); }

void MoveToLayer(const CarDriving& car, int layer) {
    car.Owner()->SetLayer(layer);
    for (const Wheel& wheel : car.physic->wheels) wheel.transform->SetLayer(layer);
    // Either body model may be absent, but the wheels and the look must already exist.
    for (const Ref<SceneObject> body : {LookOf(car).trBodySD, LookOf(car).trBodyHD})
        if (body) body->SetLayer(layer);
}

// Goes from the car back to its racer, because parts are listed by car UID. Racers with UID -1 are
// passed over, and a car with no racer or no magnet part gives level 0.
int MagnetLevel(const RaceInfo& info, Ref<CarDriving> car) {
    for (const auto& racer : info.racer) {
        if (!racer || racer->car != car || racer->GetCarUID() == -1) continue;
        for (const auto& part : AccountData::GetPartList(racer->GetCarUID()))
            if (part->m_byPartType == ToInt(ECarBaseStatType::Magnet)) return part->m_sUpgLv;
    }
    return 0;
}

// In a P2P race the figures come from the member with the racer's host ID, and tagNumber picks
// which of the member's cars is meant. False means that the member or the car was not found.
bool SetMemberAbility(const Racer& racer) {
    const auto member = AccountData::PVPUsers().GetUserForUI(racer.GetHostID());
    const auto car = member ? member->GetCar(racer.tagNumber) : nullptr;
    if (!car) return false;

    PartList parts = member->m_listPart;
    // The member's list covers more than one car, so parts fitted to others are dropped from the
    // local list before the ability is worked out.
    std::erase_if(parts, [&](const auto& part) { return part->m_nEquipCarUID != car->m_nUID; });
    racer.car->physic->SetAbility(*car, &parts, &member->m_dicAffinityLv, member->m_sAccountLv());
    return true;
}

// Does the same from the player's own account, where GetPartList is asked for this car's parts
// alone, so nothing has to be filtered out.
bool SetOwnAbility(const Racer& racer) {
    const auto car = AccountData::GetCar(racer.GetCarUID());
    if (!car) {
        Log::Error("Invalid CarUID : {}", racer.GetCarUID());
        return false;
    }
    const PartList parts = AccountData::GetPartList(car->m_nUID);
    const auto affinity = AccountData::GetAffinityLevel();
    racer.car->physic->SetAbility(*car, &parts, &affinity, AccountData::Level());
    return true;
}

}  // namespace

// Uses the fixed marks while they suffice, and otherwise spreads the starters evenly between the
// first and last mark. With 11 starters on a shorter table, slot 5 lies half-way. A slot must be
// from 0 to starters - 1, as at() throws beyond the table.
float Race::GridMeter(int slot, int starters) {
    if (starters <= std::ssize(meterStart)) return meterStart.at(slot);
    return Math::Lerp(meterStart.front(), meterStart.back(),
                      static_cast<float>(slot) / static_cast<float>(starters - 1));
}

void Race::ProgressCreateCar() {
    // Counts up before dividing, so the last of totalCarCreate cars brings the share to exactly 1.
    // Each creating routine calls this once a car, even for one that then fails, so the total has
    // to include them all.
    const float share = static_cast<float>(++curCarCreate) / static_cast<float>(totalCarCreate);
    SceneChange::SetProgress(SceneProgress + CarsProgress * share);
}

/// A racer whose car cannot be made is left without one, as are those after it.
Routine Race::_create_racer() {
    // Works on a copy, so dropping the empty entries leaves the race info's own list as it was.
    auto racers = curRaceInfo->racer;
    std::erase(racers, nullptr);
    // Only racers who wait for nobody need a place on the grid; tag partners are made at meter 0.
    const int starters = static_cast<int>(std::ranges::count(racers, nullptr, &Racer::waitOwnerForTagin));

    for (int next = 0; const auto& racer : racers) {
        ProgressCreateCar();
        float meter = 0;
        if (!racer->waitOwnerForTagin) {
            // In reverse order with 4 starters, the first racer gets slot 3 and the last slot 0.
            // Only starters advance next, so tag partners leave no gaps.
            meter = track->startMeter + GridMeter(curRaceInfo->IsReversePos() ? starters - 1 - next : next, starters);
            ++next;
        }
        // CreateRacerCar can fail after the car has been assigned, hence the reset. Leaving the
        // routine also skips the loop below, which needs a car for every waiting racer.
        if (!CreateRacerCar(*racer, meter)) {
            racer->car = nullptr;
            co_return;
        }
        co_await NextFrame();
    }

    for (const auto& racer : racers) {
        if (!racer->waitOwnerForTagin) continue;
        Log::Info("Deactivate Car '{}' for Waiting Tag", racer->car->Name());
        racer->car->Owner()->SetActive(false);
    }
}

// Builds one racer's car step by step: the model, Init, the network binding and name tape, then
// abilities and paint. False can come from any of the lookups, and what was done up to then is not
// undone here.
bool Race::CreateRacerCar(Racer& racer, float meter) {
    const VDictCarInfo* row = FindCarRow(racer.GetCarID());
    const Ref<CarDriving> car = racer.car = Spawn(row);
    if (!car) return false;

    // A tag partner takes identity and team from its owner's car, so the owner has to come earlier
    // in the racer list. If the owner has no car yet, the partner is treated as a starter in its
    // own right.
    const Ref<CarDriving> owner = racer.waitOwnerForTagin ? racer.waitOwnerForTagin->car : nullptr;
    if (owner) owner->nextTagin = car;
    car->replayIdx = racer.ghostIdx;
    car->Init(*this, row->m_sID, row->m_strName.Text(), owner ? owner->identity : racer.identity,
              owner ? owner->isMyTeam : racer.IsMyTeam(), meter, 0);
    if (curRaceInfo->isP2PRace()) BindToMember(racer);
    RegisterNameTape(racer);
    if (car->identity == Identity::Criminal) {
        cam->subTraceCar = criminalCar = car;
        car->physic->enableAbalone = false;
    }

    if (!SetAbility(racer, *row)) return false;
    // Lowers the friction after the abilities are set, and holds it at the floor: 0.05 less 0.1
    // would give 0.01. Cars from _create_traffic do not pass through here and keep theirs.
    if (isRainy) {
        float& friction = car->physic->sideFrictionNoBoosting;
        friction = std::max(MinSideFriction, friction - Data::Static().m_fDecreaseFrictionInRainy);
    }
    // A colour ID of -1 means that the racer carries the colour itself, so there is no row to look
    // up.
    const auto paint = racer.GetCarColorID() == -1 ? racer.GetCarColor() : FindPaint(racer.GetCarColorID());
    if (!paint) return false;
    AddLook(*car).SetColor(*paint, track->cubemap);

    // Waiting partners stay out of both standings, or one entrant would be ranked twice.
    if (!owner) {
        sorted.push_back(car);
        sortedRacer.push_back(car);
    }
    return true;
}

void Race::BindToMember(const Racer& racer) {
    racer.car->InitNet(racer.GetHostID(), racer.car->identity != Identity::FromNet);
    // There is one entry per host, so only the first car is entered; a later tag car would
    // overwrite it.
    if (racer.tagNumber == 0) racerByID[racer.GetHostID()] = racer.car;
}

// Only ghosts and cars from the net get a tape here. For a ghost, ghostIdx must be a valid index
// into curReplays. A net member who is not found is logged, but the tape is still registered under
// the net name.
void Race::RegisterNameTape(const Racer& racer) {
    if (racer.car->identity == Identity::Ghost) {
        const ReplayBaseInfo& replay = *curReplays.at(racer.ghostIdx);
        nameTapes->Register(replay.nick, racer.car, replay.profile, replay.countryCode, /*isGreen*/ true);
    } else if (racer.car->identity == Identity::FromNet) {
        const auto member = AccountData::PVPUsers().GetUserForUI(racer.GetHostID());
        if (!member) Log::Error("PVPUser = null, HostID = {}", racer.GetHostID());
        nameTapes->Register(racer.GetNetName(), racer.car, member ? member->m_strProfile : "",
                            member ? member->m_strNationCode : "", /*isGreen*/ false);
    }
}

// The order of the branches matters. Traffic comes first, so it is never looked up as a member,
// and P2P comes before the team test, so the player's own car there also uses the member's data. A
// car that matches no branch keeps the physics it has and counts as a success.
bool Race::SetAbility(const Racer& racer, const VDictCarInfo& carInfo) {
    CarDriving& car = *racer.car;
    if (car.identity == Identity::Traffic) {
        if (carInfo.m_strIcon == "scan") car.Laden(DropItemType::Thunder);
        car.physic->SetAbilityTraffic(curRaceInfo->trackRatio, AccountData::LevelRatio());
    } else if (curRaceInfo->isP2PRace()) {
        return SetMemberAbility(racer);
    } else if (racer.IsMyTeam()) {
        return SetOwnAbility(racer);
    } else if (car.identity == Identity::AI || car.identity == Identity::Criminal) {
        car.physic->SetAbilityAI(racer.AIAbilityRatio, racer.speedRatio, racer.anotherRatio);
    }
    return true;
}

Routine Race::_create_bonus_cars() {
    const RaceInfo& info = *curRaceInfo;
    if (info.bonusCarType == ERaceBonusType::LvUpGold) goldCarMeasure->maxGold = info.bonusCarCnt;

    // A negative count is raised to 0 because it becomes the size of the vector.
    const int bonusCars = std::max<int>(0, info.bonusCarCnt);
    std::vector items(bonusCars, info.GetDropItemType());
    // The thunder car comes on top of the others: five bonus cars then make six, and the span is
    // cut into six parts, one for each.
    if (info.thunderCar) items.insert(items.begin() + Random::Range(0, bonusCars), DropItemType::Thunder);

    const TrafficSpan span(*track);
    for (int i = 0, count = static_cast<int>(items.size()); i < count; ++i) {
        ProgressCreateCar();
        _create_traffic(Data::Static().m_sItemCarID, span.Place(i, count), items[i]);
        co_await NextFrame();
    }
}

Routine Race::_create_traffic_cars() {
    const TrafficSpan span(*track);
    for (int i = 0; i < curRaceInfo->trafficCarCnt; ++i) {
        ProgressCreateCar();
        const int16_t carID = Data::Car().GetRandomCarID(/*isTraffic*/ true, 0, 1);
        // Six cars go to quarters 0, 1, 2, 3, 0 and 1. Each place is drawn on its own, whatever
        // else is in that quarter.
        _create_traffic(carID, span.Place(i % DIVIDE_SECTION, DIVIDE_SECTION), DropItemType::None);
        co_await NextFrame();
    }
}

void Race::_create_traffic(int16_t carID, float meter, DropItemType itemType) {
    const VDictCarInfo* row = FindCarRow(carID);
    const Ref<CarDriving> car = Spawn(row);
    // A car that cannot be made is just left out; the calling loop goes on with the next, unlike
    // the one for racers.
    if (!car) return;

    car->Init(*this, carID, row->m_strName.Text(), Identity::Traffic, /*isMyTeam*/ false, meter, 0);
    car->physic->SetAbilityTraffic(curRaceInfo->trackRatio, AccountData::LevelRatio());
    // Comes after SetAbilityTraffic, so that whatever power that call gives is overridden.
    if (isPoliceSupport) car->physic->power = 0;

    CarRendering& look = AddLook(*car);
    if (itemType == DropItemType::None) {
        const int16_t colorID = Data::Car().GetRandomCarColorID(carID, /*isTraffic*/ true, -1);
        look.SetColor(FindPaint(colorID).value_or(Color::White), track->cubemap);
    } else {
        car->Laden(itemType);
        look.SetColor(CarRendering::GetLadenColor(itemType), track->cubemap);
    }
    // Traffic joins sorted but not sortedRacer, which CreateRacerCar fills with starters only.
    sorted.push_back(car);
}

void Race::_create_thirdparty_ghost() {
    if (curRaceInfo->replayUsage != ReplayUsage::ThirdParty || curReplays.empty()) return;

    // A clan battle races against all the loaded replays, other types against the first alone. The
    // early return above makes sure that there is a first one.
    const int count = curRaceInfo->type == ERaceType::ClanBattle ? static_cast<int>(curReplays.size()) : 1;
    for (int i = 0; i < count; ++i) {
        ReplayBaseInfo& replay = *curReplays[i];
        // A head that cannot be read is replaced by a default one, whose car ID still has to pass
        // FindCarRow.
        const auto head = replay.LoadHeadData(/*resetReadIdx*/ true).value_or(ReplayBaseInfo::Head());
        const VDictCarInfo* row = FindCarRow(head.carID);
        const Ref<CarDriving> car = Spawn(row);
        if (!car) return;

        car->replayIdx = i;
        car->Init(*this, head.carID, row->m_strIcon, Identity::Ghost, /*isMyTeam*/ false, 0, 0);
        CarRendering& look = AddLook(*car);
        look.isRedGhost = replay.isGhostRed;
        look.SetColor(head.color, track->cubemap);
        car->Owner()->SetActive(true);
        sorted.push_back(car);
        ghosts.push_back(car);
        // The tape is green exactly when the ghost is not red.
        nameTapes->Register(replay.nick, car, replay.profile, replay.countryCode, !replay.isGhostRed);
    }
}

void Race::_set_trace_car(Ref<CarDriving> car) {
    // Has to run before traceCar is replaced, since the light is handed on from the old car. The
    // first car followed makes its own, and choosing the same car again must not make it inherit
    // from itself.
    if (isNight && car != traceCar) {
        if (traceCar)
            LookOf(*car).InheritHeadLight(&LookOf(*traceCar));
        else
            LookOf(*car).MakeHeadLight();
    }
    cam->traceCar = traceCar = car;
    car->enableCinema = enableCinema;
    // In a police chase the followed car starts with the take-down flag lowered; DamageToEscapeCar
    // raises it on the criminal's car.
    if (isPoliceSupport) car->physic->enableAbalone = false;
    MoveToLayer(*car, Layers::MyCar);

    // Worked out anew for each followed car, as a tag partner may have a different magnet or none.
    const auto magnet = static_cast<float>(MagnetLevel(*curRaceInfo, car));
    magnetForDrop = magnet * DropMagnetPerLevel;
    magnetForLaden = magnet * LadenMagnetPerLevel;
}

void Race::ChangeTraceCar(Ref<CarDriving> car) {
    // Kept before _set_trace_car overwrites it. A car must already be followed, and the new one
    // must be a different car, since the last step puts the previous one back on the common layer.
    const Ref<CarDriving> previous = traceCar;
    _set_trace_car(car);
    // Both looks are refreshed only now, when traceCar already names the new car.
    LookOf(*previous).RefreshLOD();
    LookOf(*car).RefreshLOD();
    MoveToLayer(*previous, Layers::Car);
}
