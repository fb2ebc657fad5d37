/*
 * Drives a traffic car along its lane, slides it to another now and then, and lets the player's
 * magnet take the item it may carry. _update_traffic moves nowLine toward targetLine and steers
 * for it through _trace, while ChooseLine picks the target. In a virtual drive that update stands
 * aside and OnVirtualDrive places the car straight onto the track, until EndVirtualDrive gives the
 * physics a speed and heading to go on from.
 */
#include "track/CarDriving.h"

#include "engine/core/Random.h"
#include "track/CarPhysic.h"
#include "track/CarPresence.h"
#include "track/DropItemType.h"
#include "track/RaceContext.h"
#include "track/Track.h"
#include "ui/Sounds.h"

namespace {

// Metres from the road's middle, negative to the left, with neighbours 4.2 apart.
constexpr std::array Lanes{-6.3f, -2.1f, 2.1f, 6.3f};
constexpr float LaneAimMetres = 10;
constexpr float EdgeMarginMetres = 2;
constexpr float MIN_TIME_CHANGE_LINE = 12;
constexpr float MAX_TIME_CHANGE_LINE = 24;
constexpr float SPD_CHANGE_LINE = 1;

/// A carried item trembles within so many reaches of the player's magnet.
constexpr float TrembleReaches = 3;
constexpr float MaxMagnetMetres = 30;
constexpr float TrembleMetres = 0.25f;
constexpr float LevelWithinMetres = 0.1f;

constexpr float StealVolume = 1.5f;

// Goes abs(line) metres from the middle toward the safe edge on that side: -6.3 lies 6.3 m to the
// left, and 0 is the middle itself.
Vector3 LanePoint(const Track& track, int idx, float rate, float line) {
    const Vector3 middle = track.C_SAFE(idx, rate);
    const Vector3 edge = line > 0 ? track.R_SAFE(idx, rate) : track.L_SAFE(idx, rate);
    return middle + (edge - middle).Normalized() * std::abs(line);
}

void SetChildrenActive(const SceneObject& object, bool active) {
    for (int index = 0; index < object.ChildCount(); ++index) object.Child(index)->SetActive(active);
}

}  // namespace

void CarDriving::_update_traffic() {
    if (race->stopTraffic || isVirtualDrive) return;
    physic->Accel();
    if (laden && race->magnetForLaden > 0) FeelMagnet();

    // F moves the index and rate it is given, so copies are passed to leave the car's own place
    // untouched.
    int idx = idxTrk;
    float rate = rateTrk;
    track->F(idx, rate, LaneAimMetres);
    traceTarget = LanePoint(*track, idx, rate, nowLine);
    const float leftWidth = Vector3::Distance(track->C_SAFE(idx, rate), track->L_SAFE(idx, rate));
    const float rightWidth = Vector3::Distance(track->C_SAFE(idx, rate), track->R_SAFE(idx, rate));
    const float ownWidth = nowLine > 0 ? rightWidth : leftWidth;

    // At this pace a move to the neighbouring lane takes 4.2 s.
    nowLine = Math::MoveTowards(nowLine, targetLine, SPD_CHANGE_LINE * Time::Delta());
    // At a nowLine of 6.3 the right side must be at least 8.3 m wide at the aim point. If no other
    // lane fits either, targetLine stays and the width is tested again next frame.
    if (ownWidth < std::abs(nowLine) + EdgeMarginMetres || Time::Level() > timeToChangeLine)
        ChooseLine(leftWidth, rightWidth);
    _trace();
}

void CarDriving::ScheduleLineChange() {
    timeToChangeLine = Time::Level() + Random::Range(MIN_TIME_CHANGE_LINE, MAX_TIME_CHANGE_LINE);
}

/// Another lane that fits the road, if there is one.
void CarDriving::ChooseLine(float leftWidth, float rightWidth) {
    ScheduleLineChange();
    std::array<float, Lanes.size()> candidateLine{};
    int count = 0;
    // With 9 m on the left and 5 m on the right, -6.3, -2.1 and 2.1 fit, less the current target;
    // 6.3 would need more than 8.3.
    for (const float lane : Lanes)
        if (lane != targetLine && (lane < 0 ? leftWidth : rightWidth) > std::abs(lane) + EdgeMarginMetres)
            candidateLine[count++] = lane;
    if (count > 0) targetLine = candidateLine[Random::Range(0, count)];
}

void CarDriving::FeelMagnet() {
    const Ref<CarDriving> player = race->traceCar;
    const float lead = meter - track->MeterNear(player->meter, meter);
    if (std::abs(lead) >= MaxMagnetMetres) return;

    // A magnet of 5 makes the item tremble within 15 m, one of 12 within the cap of 30. Inside the
    // magnet's reach the item is taken only once the player is about level or ahead; until then it
    // keeps its last offset.
    const float metres = Vector3::Distance(Car().LocalPosition(), player->Car().LocalPosition());
    if (metres > std::min(MaxMagnetMetres, TrembleReaches * race->magnetForLaden))
        laden->Owner()->SetLocalPosition(LADEN_POS);
    else if (metres > race->magnetForLaden)
        laden->Owner()->SetLocalPosition(LADEN_POS + Random::Stream().OnUnitSphere() * TrembleMetres);
    else if (lead < LevelWithinMetres)
        StolenBy(player);
}

void CarDriving::StartVirtualDrive() {
    isVirtualDrive = true;
    SetChildrenActive(Car(), false);
}

void CarDriving::OnVirtualDrive() {
    physic->isAbalone = false;
    // At 90 km/h and a frame of 0.02 s the car advances 0.5 m.
    track->F(idxTrk, rateTrk, physic->maxSpdKm * CarPhysic::KMeterHour2MeterSec * Time::Delta());
    Car().SetLocalPosition(LanePoint(*track, idxTrk, rateTrk, nowLine));
}

void CarDriving::EndVirtualDrive() {
    isVirtualDrive = false;
    CarPhysic& model = *physic;
    model.isAbalone = model.isDrift = false;
    model.isContact = true;
    model.steering = 0;
    const Vector3 ahead = track->V(idxTrk, rateTrk);
    model.prevSpd = model.spd = ahead * (model.maxSpdKm * CarPhysic::KMeterHour2MeterSec);
    Car().SetLocalRotation(Quaternion::LookRotation(ahead, track->U(idxTrk, rateTrk)));
    SetChildrenActive(Car(), true);
}

void CarDriving::Laden(DropItemType ladenItem) {
    const Ref<SceneObject> item = Instantiate(race->LadenTemplate(ladenItem), physic->body);
    item->SetLocalPosition(LADEN_POS);
    item->SetName("Laden");
    laden = item->GetComponent<CarriedItem>();
    physic->enableAbalone = false;
}

void CarDriving::StolenBy(Ref<CarDriving> /*thief*/) {
    FadeOut();
    Sounds::Play("flyitem", StealVolume);
    // The kind is read before laden is emptied below; with laden empty, _update_traffic stops
    // calling FeelMagnet.
    const DropItemType item = laden->ladenType;
    race->TakeLaden(item, *this);
    std::exchange(laden, nullptr)->Owner()->SetActive(false);
}
