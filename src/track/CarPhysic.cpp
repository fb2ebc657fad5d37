/*
 * Sets a car up for driving: measures its wheels and box, hangs body and wheels under a drift
 * pivot, fills in its stats and puts it to rest at a place. OnCreate has to run before Reset,
 * which returns the wheels to the places measured there. Stats come as a list and are then
 * adjusted in place; for players and AI cars the last step takes handling away for speed and
 * acceleration, so it must see their final values.
 */
#include "track/CarPhysic.h"

#include "data/Data.h"
#include "data/DictCar.h"
#include "data/DictSupportPolice.h"
#include "engine/scene/Reflection.h"
#include "track/CarDriving.h"
#include "track/CarPresence.h"
#include "track/RaceContext.h"
#include "track/RaceRules.h"
#include "track/Track.h"
#include "wire/CarRecords.h"

using namespace Tolvenmark;

REGISTER_COMPONENT(CarPhysic, Component);

namespace {

/// Base points of handling that each base point of speed or acceleration costs.
constexpr float HandlingCostOfAPoint = 0.025f;
/// Characters of a car's name and a wheel's.
constexpr size_t SkidMarkNameRoom = 48;

// A missing row throws, so callers use the result without a null test.
const VDictCarStatInfo& StatRow(ECarFinalStatType type) {
    const VDictCarStatInfo* row = Data::Car().GetCarStatInfo(type);
    if (!row) throw std::runtime_error("the car stat table has no row for " + EnumName(type));
    return *row;
}

float Coefficient(const VDictCarStatInfo& row, ECarBaseStatType base) {
    const auto found = row.m_dicVal.find(base);
    return found == row.m_dicVal.end() ? 0 : found->second;
}

// Works back from a stat to the base points behind it: a value of 240 over a minimum of 200, at 2
// per point, gives 20. Values below the minimum count as 0 points, and a zero coefficient returns
// 0 instead of dividing.
float BasePointsIn(float value, ECarFinalStatType type, ECarBaseStatType base) {
    const VDictCarStatInfo& row = StatRow(type);
    const float perPoint = Coefficient(row, base);
    return perPoint == 0 ? 0 : std::max(0.f, value - row.m_fMin) / perPoint;
}

}  // namespace

void Wheel::Describe(Type<Wheel>& type) { type.Field("transform", &Wheel::transform); }

void Wheel::Prepare(int index) {
    // The index follows the order of the wheels array: 0 and 1 are the front pair, odd ones are on
    // the right.
    steering = index < 2;
    isRight = index % 2 == 1;
    radius = transform->LocalScale().x;
    originLocal = transform->LocalPosition();
    timeToContact.Reset();
}

void CarPhysic::Describe(Type<CarPhysic>& type) {
    type.Field("body", &CarPhysic::body).Field("wheels", &CarPhysic::wheels).Field("bounds", &CarPhysic::bounds);
    type.Field("idxMaterialBackLight", &CarPhysic::idxMaterialBackLight);
    type.Field("idxMaterialBackLightSD", &CarPhysic::idxMaterialBackLightSD);
    type.Field("headLight", &CarPhysic::headLight).Field("backLight", &CarPhysic::backLight);
    type.Field("sirenPos", &CarPhysic::sirenPos).Field("max_suspension", &CarPhysic::max_suspension);
}

void CarPhysic::OnCreate() {
    track = Track::single;
    skidMarkName.reserve(SkidMarkNameRoom);
    // The hops of the highest roll-over, so that a car's first makes nothing in its frame.
    scenarioAbalone.reserve(MAX_LV_ABALONE + 1);
    endPosAbalone.reserve(MAX_LV_ABALONE + 1);

    Vector3 sum;
    for (int index = 0; Wheel & wheel : wheels) {
        wheel.Prepare(index++);
        sum += wheel.originLocal;
    }
    // From the sum, not the mean: the suspension only compares the four with each other.
    for (Wheel& wheel : wheels) wheel.dirPlaneFromCenter = (wheel.originLocal - sum).WithY(0);
    centerWheels = sum / static_cast<float>(wheels.size());
    // Read from the right front wheel alone, so it counts on wheels that stand evenly about the
    // car's middle line.
    hHalfWithWheels = wheels[1].originLocal.x;
    vHalfWithWheels = (wheels[1].originLocal.z - wheels[3].originLocal.z) * 0.5f;
    // One turn covers the circumference, so a wheel of radius 0.35 m spins 360 / 2.199, about 164
    // degrees a metre.
    scalar2Angle = 360 / (2 * Math::Pi * wheels[0].transform->LocalScale().y);
    radiusAbout = (bounds.Extents().x + bounds.Extents().z) * 0.5f;
}

void CarPhysic::OnBegin() {
    driftPivot = SceneObject::Create("DriftPivot", Owner());
    body->SetParent(driftPivot);
    for (const Wheel& wheel : wheels) wheel.transform->SetParent(driftPivot);
    if (!race || !driving) return;

    // The speed and its inverse change as a pair and must stay reciprocal, here 4 and 0.25.
    if (race->isPoliceSupport) {
        hitSoundSpd = HIT_SOUND_SPD_POLICE;
        hitInvSoundSpd = HIT_SOUND_SPD_INVERT_POLICE;
    }
    const Ref<CarLook> render = GetComponent<CarLook>();
    if (race->isRainy && render && (driving->isRacer || race->Rules().replayUsage == ReplayUsage::Exclusive))
        render->MakeRainyWheels();
}

void CarPhysic::SetStat(const StatList& statList) {
    for (const auto& [type, value] : statList) SetStat(type, value);
}

void CarPhysic::SetStat(ECarFinalStatType type, float value) {
    using enum ECarFinalStatType;
    // Stats without a case are ignored, and one that is missing from a list keeps its former
    // value.
    switch (type) {
        case SpeedKM: maxSpdKm = value; break;
        case ECarFinalStatType::Accel: accel = value; break;
        case Handling: handling = value; break;
        case Power: power = value; break;
        case SideFriction: sideFrictionNoBoosting = value; break;
        case MaxScalarForSteering: maxScalarForSteering = value; break;
        case BoosterTime: boosterSec = value; break;
        case BoosterExtraTime: boosterExtraSec = value; break;
        case BoosterSpeed: maxSpdKmBoost = value; break;
        case BoosterAccel: accelBoost = value; break;
        case StartBoosterTime: startBoosterSec = value; break;
        default: break;
    }
}

void CarPhysic::SetAbility(const VCarInfo& carInfo, const PartList* partList, const AffinityLevels* dicAffinityLv,
                           int16_t accountLv) {
    SetStat(Data::GetFinalCarStatList(carInfo, partList, dicAffinityLv, track && track->offroad, accountLv));
    _HandlePenaltyBySpdAccel();
}

void CarPhysic::SetAbilityAI(float ratio, float speedRatio, float anotherRatio) {
    SetStat(Data::GetFinalCarStatList(ratio));
    if (speedRatio > 0) {
        maxSpdKm *= speedRatio;
        accel *= speedRatio;
    }
    if (anotherRatio > 0) {
        handling *= anotherRatio;
        power *= anotherRatio;
        maxScalarForSteering *= anotherRatio;
    }
    // Set after the scaling, so that this power replaces the AI's and is not multiplied by
    // anotherRatio.
    if (driving && driving->identity == CarDriving::Identity::Criminal && RaceContext::SupportPoliceInfo())
        power = RaceContext::SupportPoliceInfo()->m_fPower;
    _HandlePenaltyBySpdAccel();
}

void CarPhysic::SetAbilityTraffic(float trackRatio, float levelRatio) {
    SetStat(Data::GetFinalTrafficCarStatList());
    // Traffic pays no handling penalty. Unlike the other two ways of setting abilities, this one
    // needs a race.
    power = race->isPoliceSupport ? 0 : power * Data::GetAIAbilityRatio(trackRatio, levelRatio);
}

void CarPhysic::_HandlePenaltyBySpdAccel() {
    const float speedPoints = BasePointsIn(maxSpdKm, ECarFinalStatType::SpeedKM, ECarBaseStatType::Speed);
    const float accelPoints = BasePointsIn(accel, ECarFinalStatType::Accel, ECarBaseStatType::Accel);
    const float lostPoints = speedPoints * HandlingCostOfAPoint + accelPoints * HandlingCostOfAPoint;
    const VDictCarStatInfo& row = StatRow(ECarFinalStatType::Handling);
    handling = std::max(row.m_fMin, handling - lostPoints * Coefficient(row, ECarBaseStatType::Handle));
}

void CarPhysic::SetPos(Vector3 position) {
    // Moved first, because Reset places the body's top at the car's current position.
    Car().SetLocalPosition(position);
    Reset();
}

void CarPhysic::Reset() {
    isContact = isDrift = false;
    spd = prevSpd = forwardTop = inertiaTop = Vector3::Zero;
    // Left at the old place, the top would be dragged along by the springs after a jump to a new
    // position.
    freeTop = Car().LocalPosition();
    spdKm = scalarForward = 0;
    timeToAir.Reset();
    for (Wheel& wheel : wheels) {
        wheel.transform->SetLocalPosition(wheel.originLocal);
        wheel.isContactEffect = true;
    }
}

void CarPhysic::Yaw(float degrees) {
    // Multiplying from the left turns the car about its parent's vertical, not its own tilted one.
    // Normalizing keeps rounding errors from building up over many small turns.
    Car().SetLocalRotation((Quaternion::AngleAxis(degrees, Vector3::Up) * Car().LocalRotation()).Normalized());
}

bool CarPhysic::IsAudible() const { return sound && sound->Enabled(); }

float CarPhysic::GroundHeight(Vector3 point) const { return track->HEIGHT_BY_GRID(driving->meter, point); }

const CarEffect& CarPhysic::RoadSmoke() const { return track->offroad ? CarEffects::Dust : CarEffects::Smoke; }

void CarPhysic::RefreshSpray(bool forceRemove) const {
    if (driving->render) driving->render->RefreshWheelsRainy(forceRemove);
}
