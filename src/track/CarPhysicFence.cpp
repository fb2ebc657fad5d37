#include "track/CarPhysic.h"

#include "track/CarCamera.h"
#include "track/CarDriving.h"
#include "track/CarPresence.h"
#include "track/RaceContext.h"
#include "track/Track.h"
#include "ui/Damp.h"
#include "ui/Sounds.h"
#include "wire/MathV.h"

namespace {

/// How fast the nose turns along the fence, as a share of the angle a second.
constexpr float TurnAwayRate = 10;
/// Shares of the speed into the fence that a hit takes away.
constexpr float GroundAbsorption = 0.5f;
constexpr float AirAbsorption = 1.025f;
/// Above this speed a hit also costs up to a share of the speed along the fence.
constexpr float BrakingFromKm = 40;
constexpr float MaxBrakingShare = 0.1f;
constexpr float BoosterRelief = 0.5f;
/// Extra gravity for each m/s of scraping in the air.
constexpr float AirDragDown = 0.03f;

constexpr float CrashSpd = 4;
constexpr float CrashVolume = 0.5f;
constexpr float CrashVolumePerSpd = 0.1f;
constexpr float FrontQuakePerSpd = 0.03f;
constexpr float RearQuakePerSpd = 0.02f;
constexpr int SparkFrames = 2;

constexpr float ClosePassMetres = 1;
constexpr float ClosePassCleanSeconds = 1;
constexpr float ClosePassMaxAlignment = 0.85f;

}  // namespace

/// A corner of the car's box, and the fence abreast of it. `side` is 1 for the right fence and -1 for the left.
struct CarPhysic::FenceCorner {
    Vector3 corner;
    Vector3 fence;
    Vector3 direction;
    bool isOutside;
};

void CarPhysic::OnFence() {
    const SceneObject& car = Car();
    const Vector3 roadMiddle = track->M_SAFE(driving->idxTrk, driving->rateTrk);
    const Vector3 toRightFence = track->RF_SAFE(driving->idxTrk, driving->rateTrk) - roadMiddle;
    const float side = Vector3::Dot(toRightFence, car.LocalPosition() - roadMiddle) > 0 ? 1 : -1;

    const Vector3 extents = bounds.Extents();
    const Quaternion bodyRotation = body->Rotation();
    const Vector3 bodyForward = bodyRotation * Vector3::Forward;
    const Vector3 toMiddle = bodyRotation * Vector3(0, bounds.Center().y, 0);
    const Vector3 toFlank = toMiddle + bodyRotation * Vector3(extents.x * side, 0, 0);

    const FenceCorner rear = ProbeFence(car.LocalPosition() + toFlank - bodyForward * extents.z, side);
    const bool rearHit = rear.isOutside && PushInside(rear, side);
    FenceCorner front = ProbeFence(car.LocalPosition() + toFlank + bodyForward * extents.z, side);
    const bool frontHit = front.isOutside;
    if (frontHit) {
        TurnFromFence(front, car.LocalPosition() + toMiddle, side);
        const Vector3 toCorner = driftPivot->Rotation() * Vector3(extents.x * side, 0, extents.z);
        front = ProbeFence(car.LocalPosition() + toMiddle + toCorner, side);
        PushInside(front, side);
    } else {
        pushByFence = Vector3::Zero;
    }

    if (frontHit || rearHit) {
        const Vector3 towardFence = toRightFence.Normalized() * side;
        const float impact = Vector3::Dot(towardFence, spd);
        const float into = RubOnFence(front.direction, side);
        if (driving->visualSection && scalarForward > STANDING_SPD) {
            sparkEdge = driftPivot->Rotation() *
                        Vector3(extents.x * side, bounds.Center().y, frontHit ? extents.z : -extents.z);
            sparkCounter = SparkFrames;
            if (into > CrashSpd) CrashIntoFence(towardFence, impact, frontHit);
        }
        if (driving->isMyTeam) race->SuggestHit(Tolvenmark::ESuggestType::FenceCrashCntLess);
    } else {
        CheckClosePass(rear, roadMiddle, bodyForward, side);
    }
    EmitFenceSparks();
}

CarPhysic::FenceCorner CarPhysic::ProbeFence(Vector3 corner, float side) const {
    const Track& road = *track;
    int idx = 0;
    float rate = 0;
    road.Locate(driving->meter, corner, idx, rate);
    const Vector3 fence = side > 0 ? road.RF_SAFE(idx, rate) : road.LF_SAFE(idx, rate);
    const Vector3 direction = side > 0 ? road.VRF_SAFE(idx, rate) : road.VLF_SAFE(idx, rate);
    return {corner, fence, direction, side * MathV::Crossy(direction, corner - fence) > 0};
}

/// Moves the car so that the corner lies on the fence's line; false when it need not.
bool CarPhysic::PushInside(const FenceCorner& corner, float side) {
    const Vector3 beyond = corner.corner - corner.fence;
    const Vector3 back = MathV::PLANE3(MathV::ALIVE(corner.direction, beyond) - beyond);
    const Vector3 outward = Vector3::Cross(Vector3::Up, corner.direction) * side;
    if (Vector3::Dot(outward, back) >= 0) return false;
    Move(MathV::ALIVE(outward, back));
    return true;
}

/// Turns the car about its middle, towards where the corner would just touch the fence.
void CarPhysic::TurnFromFence(const FenceCorner& corner, Vector3 middle, float side) {
    const Vector2 along = corner.direction.XZ().Normalized();
    const Vector2 toFence = (corner.fence - middle).XZ();
    const Vector2 toFoot = toFence - MathV::ALIVE2(along, toFence);
    const Vector2 toCorner = (corner.corner - middle).XZ();
    // Nothing is left of the corner's reach when the middle itself is far beyond the fence.
    const float reachAlong = std::sqrt(std::max(0.f, toCorner.SqrLength() - toFoot.SqrLength()));
    const float angle = Vector2::Angle(toFoot + along * reachAlong, toCorner);
    Yaw(-side * angle * (1 + driving->boosterVal) * TurnAwayRate * Time::Delta());
}

/// Slows the car, and says how fast it was moving into the fence.
float CarPhysic::RubOnFence(Vector3 fenceDirection, float side) {
    timeToHitFence.Reset();
    driving->isHitForNet = true;
    const Vector3 along = MathV::ALIVE(fenceDirection, spd);
    const Vector3 outward = Vector3::Cross(upGround, fenceDirection) * side;
    const float into = Vector3::Dot(outward, spd);
    const float harshness = 1 - BoosterRelief * driving->boosterVal;

    if (into > 0) {
        spd -= outward * (into * (isContact ? GroundAbsorption : AirAbsorption));
        if (isContact && spdKm > BrakingFromKm)
            spd -=
                along.Normalized() * (std::min(along.Length() * MaxBrakingShare, into * GroundAbsorption) * harshness);
        pushByFence = outward;
    }
    spd -= along * Damp::World(harshness * FENCE_FRICTION);
    if (!isContact) spd.y -= Time::Delta() * GRAVITY * along.Length() * AirDragDown;

    freeTop = Car().LocalPosition();
    inertiaTop = Vector3::Zero;
    return into;
}

void CarPhysic::CrashIntoFence(Vector3 towardFence, float impact, bool frontHit) {
    const bool isPlayer = driving->IsTraceCar();
    if (impact > 0 && isPlayer) {
        if (sound) sound->Play3D("hitcar", impact * CrashVolumePerSpd + CrashVolume);
        race->RaceCamera()->Quake(towardFence * (impact * (frontHit ? FrontQuakePerSpd : RearQuakePerSpd)));
    }

    // The fence alone never turns a car over: it must have been shoved into it.
    const bool wasShoved = timeToHitCar.Elapsed() < STRONG_HIT_TIME_FOR_ABALONE;
    const bool isSpared = race->isPoliceSupport && driving->identity == CarDriving::Identity::Traffic;
    const bool mayFlip = enableAbalone && race->isGo && !isBooster && Time::Level() > enableAbaloneTime;
    const float strength = impact * GroundAbsorption;
    if (wasShoved && !isSpared && mayFlip && strength * CombinedHitFactor() > SPD_FOR_ABALONE)
        StartAbalone(GetAbaloneLv(strength), isPlayer);
}

float CarPhysic::CombinedHitFactor() const {
    return race->isPoliceSupport ? STRONG_FOR_ABALONE_ESCAPE_CAR : STRONG_FOR_ABALONE;
}

/// Applauds a wide drift whose tail just misses the fence.
void CarPhysic::CheckClosePass(const FenceCorner& rear, Vector3 roadMiddle, Vector3 bodyForward, float side) {
    if (!driving->enableCinema || !isDrift || std::abs(driftRate) <= 1) return;
    if (timeToHitFence.Elapsed() <= ClosePassCleanSeconds || !driving->cam->IsEnableCinema()) return;
    if (Vector3::Distance(rear.corner, rear.fence) >= ClosePassMetres) return;
    if (Vector3::Dot(rear.direction, bodyForward) >= ClosePassMaxAlignment) return;
    if (Vector3::Dot(roadMiddle - rear.corner, spd) <= 0) return;

    race->RaceCamera()->TryCinema(CinemaState::BackEdge, side > 0, nullptr);
    CarEffects::ShowSideMessage("NICE", "DRIVING", side > 0);
    Sounds::Play("nicedriving", 1);
}

void CarPhysic::EmitFenceSparks() {
    if (sparkCounter < 1) return;
    --sparkCounter;
    if (driving->visualSection)
        CarEffects::Spark.Show(driving->uid, CarEffects::Full, Car().LocalPosition() + sparkEdge);
}
